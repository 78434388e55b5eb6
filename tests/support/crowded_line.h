// A level for the waiting line's checks: a level of a pack with the most seats, its guest lines
// replaced by a crowd, twice as many parties as any line has places, all due at once.
#pragma once

#include <string>

#include "ox/xml.h"

namespace VT51::Testing {

// Twice as many parties as any line has places, alternately of two and of one, all due at once.
inline std::string CrowdedLine()
{
    std::string line = "<line1>";
    int entry = 0;
    for (int party = 0; party < 10; ++party)
    {
        const int size = party % 2 == 0 ? 2 : 1;
        for (int member = 0; member < size; ++member)
        {
            ++entry;
            line += "<customer" + std::to_string(entry) + " type=\"1\" color=\"" + std::to_string(1 + entry % 5) +
                    "\" count=\"" + std::to_string(member == 0 ? size : 1) + "\" time=\"0.5\" abs_time=\"" +
                    std::to_string(entry) + "\" order_1=\"2\"/>";
        }
    }
    return line + "</line1>";
}

// The story level of the world with the most seats, its guest lines replaced by the crowd.
inline std::string CrowdedLevel(const TiXmlElement& pack)
{
    const TiXmlElement* widest = nullptr;
    int most = 0;
    for (const TiXmlElement* level = pack.FirstChildElement(); level; level = level->NextSiblingElement())
    {
        int seats = 0;
        if (const TiXmlElement* places = level->FirstChildElement("places"))
            for (const TiXmlElement* place = places->FirstChildElement(); place; place = place->NextSiblingElement())
                ++seats;
        if (seats > most)
        {
            most = seats;
            widest = level;
        }
    }
    if (!widest)
        return "";
    const auto attributes = [](const TiXmlElement& element) {
        std::string text;
        for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
            text += std::string(" ") + attribute->Name() + "=\"" + attribute->Value() + "\"";
        return text;
    };
    std::string xml = "<level1" + attributes(*widest) + "><places>";
    for (const TiXmlElement* place = widest->FirstChildElement("places")->FirstChildElement(); place;
         place = place->NextSiblingElement())
        xml += "<place" + attributes(*place) + "/>";
    return xml + "</places>" + CrowdedLine() + "</level1>";
}

} // namespace VT51::Testing
