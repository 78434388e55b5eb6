// What a visit does to the heroine's two hands on the pirate ship, as a player who has learnt the
// game's rules reckons it from what the screen shows: the spot visited as read (ps_drawn_reading.h),
// what her hands hold and the orders the bubbles show. It plans; it changes nothing.
//
//   TPSHands hands{look.hands[0], look.hands[1]};
//   if (PSVisit(spot, orders, hands)) ... hands now holds what she would carry after the visit ...
#pragma once

#include <vector>

namespace VT51::Testing {

struct TPSSpot;

// Her first (right) and second (left) hand's item codes; 0 for empty.
struct TPSHands
{
    int first = 0;
    int second = 0;

    int Count() const { return (first != 0 ? 1 : 0) + (second != 0 ? 1 : 0); }
    bool operator==(const TPSHands& other) const { return first == other.first && second == other.second; }
};

// Whether some open order is the code or can grow from it (a dish short of parts, a cola or an
// empty glass on the way to a cola with ice).
bool PSOrdered(const std::vector<int>& orders, int code);

// What the visit to the spot does to the hands, by the rules; false when she could do nothing
// there (the game shows its refusal then), with the hands left as they were.
bool PSVisit(const TPSSpot& spot, const std::vector<int>& orders, TPSHands& hands);

} // namespace VT51::Testing
