// The order bubbles a level shows at one time, for the pack checks that no two are drawn over one
// another: the level's seats (and a car at the window, where the level brings cars) without its
// guests, and the check over every bubble of every kind of guest at every seat.
#pragma once

#include <string>
#include <vector>

#include "ox/rect.h"
#include "ox/xml.h"

namespace VT51::Testing {

struct TShownBubble
{
    int seat; // 0 for the car
    std::string whose;
    TRect drawn;
};

// Where a seat's bubble is drawn depends on the number of the level's seats alone, and the car's
// on whether cars come: a pack check looks once at each "<seats>[ car]".
std::string SeatsLayout(const TiXmlElement& level);

// The level's places written as `placeTag` elements under the goals given, and `car` where the
// level has a car line, without its guests.
std::string SeatsAndCar(const TiXmlElement& level, const char* levelAttributes, const char* placeTag, const char* car);

// Fails for two bubbles of different seats that overlap (a seat holds one guest at a time) and
// for a bubble that leaves the screen, each message starting with `where`.
void ExpectApartAndOnScreen(const std::vector<TShownBubble>& bubbles, const std::string& where);

} // namespace VT51::Testing
