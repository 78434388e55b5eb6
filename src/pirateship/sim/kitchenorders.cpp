/*
 * Keeps one shared list of the cooked parts that open orders wait for. Adding, removing and asking
 * split an order code into centre, right and left parts with the same helper, and then work on the
 * list part by part. The listed drinks bypass the split and are handled whole. The instance is
 * null before Create and again after Destroy.
 */
#include "pirateship/sim/kitchenorders.h"

#include <algorithm>
#include <array>

#include "pirateship/sim/gameobject.h"
#include "pirateship/sim/itemcodes.h"

TPSKitchenProcessor* TPSKitchenProcessor::mInstance = nullptr;

namespace {

// The cooked parts of a dish code (the plate's 100 already taken off, or below it): centre,
// right and left, 0 where the dish has none. The sauce digit is dropped.
std::array<int, 3> CookedParts(int dish)
{
    // For 2021100 the sauce goes first and leaves 21100: centre 0, right 20000, then 1000 from the
    // remaining 1100. The plate's 100 is lost in the last division.
    int rest = dish % psitems::kSauceUnit;
    const int centre = rest / psitems::kCentreUnit * psitems::kCentreUnit;
    rest -= centre;
    const int right = rest / psitems::kRightUnit * psitems::kRightUnit;
    rest -= right;
    const int left = rest / psitems::kLeftUnit * psitems::kLeftUnit;
    return {centre, right, left};
}

bool IsListedDrink(int code)
{
    return code == psitems::kCola || code == psitems::kColaIce;
}

} // namespace

TPSKitchenProcessor* TPSKitchenProcessor::Create()
{
    delete mInstance;
    mInstance = new TPSKitchenProcessor();
    return mInstance;
}

void TPSKitchenProcessor::Destroy()
{
    delete mInstance;
    mInstance = nullptr;
}

void TPSKitchenProcessor::AddOrder(int code)
{
    if (IsListedDrink(code))
    {
        mOrders.push_back(code);
        return;
    }
    if (code <= psitems::kPlate)
        return;
    for (int part : CookedParts(code))
        if (part != 0)
            mOrders.push_back(part);
}

void TPSKitchenProcessor::RemoveOrder(int code)
{
    if (IsListedDrink(code))
    {
        RemoveItem(code);
        return;
    }
    if (code <= psitems::kPlate)
        return;
    for (int part : CookedParts(code - psitems::kPlate))
        if (part != 0)
            RemoveItem(part);
}

void TPSKitchenProcessor::RemoveItem(int code)
{
    TPSGameObject::ExcludeItemFromList(code, mOrders);
}

bool TPSKitchenProcessor::IsInList(int code) const
{
    return std::find(mOrders.begin(), mOrders.end(), code) != mOrders.end();
}

bool TPSKitchenProcessor::NeedsDish(int code) const
{
    if (IsListedDrink(code))
        return IsInList(code);
    if (code <= psitems::kPlate)
        return false;
    // Parts of one dish sit in different decimal places and cannot be equal, so one entry of each
    // is enough. The flag turns a code without parts into a no.
    bool anyPart = false;
    for (int part : CookedParts(code))
    {
        if (part == 0)
            continue;
        if (!IsInList(part))
            return false;
        anyPart = true;
    }
    return anyPart;
}
