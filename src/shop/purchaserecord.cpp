/*
 * Applies one upgrade id to the level record the caller passes in. A single switch picks the field
 * or fields: some ids move a value up one step through RaiseStep, which stops at that field's last
 * value, while others write a fixed value whatever was there. An id without a case leaves the
 * record as it was.
 */
#include "shop/purchaserecord.h"

namespace {

// One more step, unless it would pass the line's last (read as unsigned, so a broken negative
// value is left alone too).
void RaiseStep(int& value, int last)
{
    // With last 2, a value of 1 becomes 2, and a value of 2 stays because 3 is past the limit.
    if (unsigned(value + 1) <= unsigned(last))
        value += 1;
}

} // namespace

void purchase_record::Raise(TLevelData& r, int id)
{
    switch (id)
    {
    case 0: r.mUpgKetta = 3; break;
    case 36: r.mUpgKetta = 2; break;
    case 1: RaiseStep(r.mUpgMorva, 2); break;
    case 2:
    case 12: RaiseStep(r.mUpgCoffee, 2); break;
    case 3: RaiseStep(r.mUpgVegetPlace, 1); break;
    case 4: RaiseStep(r.mUpgGarnishSt2, 2); break;
    // Each field stops at its own limit: with St1 at 2 and St2 at 0, the first stays and the
    // second becomes 1.
    case 5:
        RaiseStep(r.mUpgGarnishSt1, 2);
        RaiseStep(r.mUpgGarnishSt2, 2);
        break;
    case 6: RaiseStep(r.mUpgMeatSt2, 2); break;
    case 7: RaiseStep(r.mUpgMeatSt3, 2); break;
    case 8:
        RaiseStep(r.mUpgMeatSt1, 2);
        RaiseStep(r.mUpgMeatSt2, 2);
        RaiseStep(r.mUpgMeatSt3, 2);
        break;
    case 9: RaiseStep(r.mCounters, 2); break;
    case 10:
    case 26: RaiseStep(r.mUpgJukebox, 2); break;
    case 11:
    case 25: RaiseStep(r.mUpgChili, 2); break;
    // A plain assignment lets a later choice replace an earlier one: id 14 after id 15 takes the
    // floor from 2 back to 1.
    case 14: r.mUpgFloor = 1; break;
    case 15: r.mUpgFloor = 2; break;
    case 17: r.mUpgWall = 1; break;
    case 18: r.mUpgWall = 2; break;
    case 20: r.mUpgFloorKitchen = 1; break;
    case 21: r.mUpgFloorKitchen = 2; break;
    case 23: r.mUpgFloorDecor = 1; break;
    case 24: r.mUpgFloorDecor = 2; break;
    case 27: RaiseStep(r.mUpgMeatChopper, 2); break;
    case 28: RaiseStep(r.mUpgMeatPlace, 2); break;
    case 29:
    case 31: RaiseStep(r.mUpgHeater, 2); break;
    case 30: RaiseStep(r.mUpgApprentice, 1); break;
    case 32:
    case 33: RaiseStep(r.mUpgMcFreshBox, 1); break;
    case 34: RaiseStep(r.mUpgStoveSafeFlames, 1); break;
    case 35: RaiseStep(r.mUpgMrBakeware, 1); break;
    case 37:
    case 47: RaiseStep(r.mUpgCola, 2); break;
    case 38: RaiseStep(r.mUpgInterior01, 2); break;
    case 39: r.mUpgInterior01 = 1; break;
    case 40: r.mUpgInterior01 = 2; break;
    case 42: r.mUpgInterior02 = 1; break;
    case 43: r.mUpgInterior02 = 2; break;
    case 45: r.mUpgInterior03 = 1; break;
    case 46: r.mUpgInterior03 = 2; break;
    default: break; // the decoration headers change nothing
    }
}
