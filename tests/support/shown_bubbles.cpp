/*
 * Reduces a level's XML to its places and car line, as a short key or as a new level without
 * guests, and checks drawn bubbles against each other and the 1024 by 768 screen.
 */
#include "support/shown_bubbles.h"

#include <gtest/gtest.h>

#include "support/screen_rects.h"

namespace VT51::Testing {

std::string SeatsLayout(const TiXmlElement& level)
{
    // Counts every child of places, whatever its tag; five of them with a line7 element give "5
    // car", without it "5". The level must have a places element.
    int seats = 0;
    for (const TiXmlElement* place = level.FirstChildElement("places")->FirstChildElement(); place;
         place = place->NextSiblingElement())
        ++seats;
    return std::to_string(seats) + (level.FirstChildElement("line7") ? " car" : "");
}

std::string SeatsAndCar(const TiXmlElement& level, const char* levelAttributes, const char* placeTag, const char* car)
{
    std::string xml = std::string("<level1 ") + levelAttributes + "><places>";
    // Only the tag changes; x, y and type are copied as text, so each place must carry all three.
    for (const TiXmlElement* place = level.FirstChildElement("places")->FirstChildElement(); place;
         place = place->NextSiblingElement())
        xml += std::string("<") + placeTag + " x=\"" + place->Attribute("x") + "\" y=\"" + place->Attribute("y") +
               "\" type=\"" + place->Attribute("type") + "\"/>";
    xml += "</places>";
    if (level.FirstChildElement("line7"))
        xml += car;
    return xml + "</level1>";
}

void ExpectApartAndOnScreen(const std::vector<TShownBubble>& bubbles, const std::string& where)
{
    // Starting b after a compares each pair once: three bubbles give 0-1, 0-2 and 1-2.
    for (size_t a = 0; a < bubbles.size(); ++a)
        for (size_t b = a + 1; b < bubbles.size(); ++b)
            if (bubbles[a].seat != bubbles[b].seat)
                EXPECT_FALSE(Overlap(bubbles[a].drawn, bubbles[b].drawn))
                    << where << bubbles[a].whose << " " << Text(bubbles[a].drawn) << " and " << bubbles[b].whose << " "
                    << Text(bubbles[b].drawn);
    for (const TShownBubble& bubble : bubbles)
        EXPECT_TRUE(Within(bubble.drawn, TRect(0, 0, 1024, 768)))
            << where << bubble.whose << " " << Text(bubble.drawn) << " leaves the screen";
}

} // namespace VT51::Testing
