/*
 * Answers questions about dishes by reading item codes as decimal digits, without any stored
 * state. In 1011100 the digits from the left are sauce 1, centre 0, right 1 and left 1, followed
 * by 100 for the plate. Joining, matching and raw-food checks compare these digits, while
 * TOrderParts splits a code into separate part codes for callers that need a list. Codes below the
 * left unit have no part digits and are handled by special cases.
 */
#include "pirateship/sim/dishrules.h"

#include "pirateship/sim/itemcodes.h"

namespace psdish {
namespace {

using namespace psitems;

// The decimal digit of the code at the unit (1000, 10000, 100000).
int Digit(int code, int unit)
{
    // Digit(1011100, 10000) is 101 % 10, which gives 1.
    return code / unit % 10;
}

// The part rule on two codes: the held dish a, the added part b.
bool PartFits(int a, int b)
{
    if (a < kPlate)
        return false;
    const int held = a - kPlate;
    if (b >= kDirtyGlass && b <= kLeftBurnt2)
        return false; // simple items join nothing
    // Each block strips its own digit from b and passes the rest on, so a part with several digits
    // is checked digit by digit. Adding 11000 to 1100 passes the right check, then fails on the
    // left digit that is already taken.
    if (b >= kSauceUnit)
    {
        b %= kSauceUnit;
        // The remainder drops anything above the sauce digit, so this is true when the held dish
        // already has a sauce.
        if (held % (10 * kSauceUnit) >= kSauceUnit)
            return false;
    }
    if (b >= kCentreUnit)
    {
        b %= kCentreUnit;
        if (Digit(held, kCentreUnit) || Digit(held, kRightUnit) || Digit(held, kLeftUnit))
            return false;
    }
    if (b >= kRightUnit)
    {
        b %= kRightUnit;
        if (Digit(held, kRightUnit) || Digit(held, kCentreUnit))
            return false;
    }
    // What remains has no part digit and so nothing to clash with.
    if (b < kLeftUnit)
        return true;
    return !Digit(held, kLeftUnit) && !Digit(held, kCentreUnit);
}

} // namespace

bool HasPlate(int code)
{
    return code >= kPlate && code % kLeftUnit == kPlate;
}

bool HasNoCookedPart(int code)
{
    // The list covers centre and sauce digits of 1 or 2; a code with a left or right part falls to
    // the default.
    switch (code)
    {
    case kEmpty:
    case kPlate + kCentreUnit:
    case kPlate + 2 * kCentreUnit:
    case kPlate + kSauceUnit:
    case kPlate + 2 * kSauceUnit:
    case kPlate + kSauceUnit + kCentreUnit:
    case kPlate + kSauceUnit + 2 * kCentreUnit:
    case kPlate + 2 * kSauceUnit + kCentreUnit:
    case kPlate + 2 * kSauceUnit + 2 * kCentreUnit: return true;
    default: return false;
    }
}

bool Stackable(const TPSItemInfo& held, const TPSItemInfo& added)
{
    if (added.chili >= 1)
    {
        // An empty hand takes an item together with its chili, but not a chili without an item.
        if (held.code == kEmpty)
            return added.code != kEmpty;
        if (held.code > kPlate)
        {
            // A plain sauce dish takes no chili at all.
            if (held.code == kPlate + kSauceUnit || held.code == kPlate + 2 * kSauceUnit)
                return false;
            // This is a chili on its own, which needs a dish without one; an item that brings a
            // chili goes on to the part rule.
            if (added.code == kEmpty)
                return held.chili == 0;
        }
        return PartFits(held.code, added.code);
    }
    if (held.code == kEmpty)
        return true;
    return PartFits(held.code, added.code);
}

bool MatchesOrder(int order, int code)
{
    // This must come before the equality test, or an empty order would match an empty hand.
    if (order == kEmpty)
        return false;
    if (order == code)
        return true;
    // A simple item has no parts to grow by: only the drinks that make a cola with ice are on
    // their way to another order.
    if (code < kLeftUnit)
        return order == kColaIce && (code == kCola || code == kEmptyGlass);
    // A missing part still fits, a different one does not: for order 1011100, code 1100 matches,
    // while 2100 fails on its left digit.
    const auto fits = [](int codeDigit, int orderDigit) { return codeDigit == 0 || codeDigit == orderDigit; };
    return fits(code / kSauceUnit, order / kSauceUnit) && fits(Digit(code, kCentreUnit), Digit(order, kCentreUnit)) &&
           fits(Digit(code, kRightUnit), Digit(order, kRightUnit)) &&
           fits(Digit(code, kLeftUnit), Digit(order, kLeftUnit));
}

bool ExactSameRawMaterials(int part, int raw)
{
    return (part == kLeftUnit && raw == kLeftRaw) || (part == kRightUnit && raw == kRightRaw) ||
           (part == 2 * kRightUnit && raw == kLeftRaw2);
}

bool OrderNeedsRaw(int order, int raw)
{
    if (order <= kPlate)
        return false;
    // For 1011100 this leaves 11000: 10000 is compared as the right part, then 1000 as the left.
    const int parts = (order - kPlate) % kSauceUnit;
    if (parts >= kRightUnit && ExactSameRawMaterials(parts - parts % kRightUnit, raw))
        return true;
    const int lower = parts % kRightUnit;
    return lower >= kLeftUnit && ExactSameRawMaterials(lower - lower % kLeftUnit, raw);
}

TOrderParts::TOrderParts(int code)
{
    if (code == kCola || code == kColaIce)
    {
        mParts[mCount++] = code;
        return;
    }
    if (code <= kPlate)
        return;
    int rest = code - kPlate;
    for (const int unit : {kSauceUnit, kCentreUnit, kRightUnit, kLeftUnit})
    {
        // 1011100 yields 1000000, 10000 and 1000. The sauce takes the whole quotient, as no higher
        // unit follows; each of the four units adds at most one part, so mParts cannot overflow.
        const int part = unit == kSauceUnit ? rest / unit * unit : Digit(rest, unit) * unit;
        if (part != 0)
            mParts[mCount++] = part;
        rest -= part;
    }
}

void DecomposeOrder(std::list<int>& parts, int code)
{
    for (int part : TOrderParts(code))
        parts.push_back(part);
}

} // namespace psdish
