// The pirate-ship rules on item codes that the heroine, her apprentice and the stations share:
// which part may join a dish in hand, which order a partial dish can still grow into, which raw
// food a dish part is cooked from, and how a dish splits into its parts.
//
//   psdish::Stackable({0, 0, 1100, 0, 0}, {0, 0, 10000, 0, 0});   // true: a right part joins
//   psdish::MatchesOrder(1011100, 1100);                           // true: it can grow into it
#pragma once

#include <array>
#include <cstddef>
#include <list>

#include "pirateship/sim/iteminfo.h"

namespace psdish {

// The code carries the plate: a dish or the bare plate (hundreds digit 1, no tens or ones).
bool HasPlate(int code);
// A dish that holds no cooked part yet: only a centre part and a sauce, or nothing, on the plate.
bool HasNoCookedPart(int code);
// Whether the added item may join the held one. A plate carries either one centre part alone or
// a left and a right part, each at most once, and at most one sauce; the centre part must come
// first. A chili may join a dish without chili; simple items never join anything.
bool Stackable(const TPSItemInfo& held, const TPSItemInfo& added);
// The order could be served with the code or with what the code grows into: equal; or a dish
// every part of which (left, right, centre, sauce) is the order's part there; or a cola or a
// glass of ice for a cola with ice. Any other simple item (or the bare plate) fits only the order
// for it, and order 0 matches nothing.
bool MatchesOrder(int order, int code);
// The raw food the dish part (1000, 10000 or 20000) is cooked from.
bool ExactSameRawMaterials(int part, int raw);
// The raw food some part of the order (a dish code) is cooked from, or 0 for none: the right
// part is looked at first.
bool OrderNeedsRaw(int order, int raw);
// The code's parts: a cola gives itself; of a dish, the sauce, centre, right and left parts that
// are not 0, in that order; anything else up to the plate gives nothing. Held in place (at most
// four), so that planning every frame allocates nothing.
class TOrderParts
{
public:
    explicit TOrderParts(int code);
    const int* begin() const { return mParts.data(); }
    const int* end() const { return mParts.data() + mCount; }

private:
    std::array<int, 4> mParts{};
    size_t mCount = 0;
};
// Appends the code's parts (those of TOrderParts).
void DecomposeOrder(std::list<int>& parts, int code);

} // namespace psdish
