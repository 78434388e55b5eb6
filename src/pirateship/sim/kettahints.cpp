// The heroine's order hints: which tables and which car at the drive-up window blink because
// she holds, or will hold after her planned visits, what they ordered.
#include "pirateship/sim/ketta.h"

#include <algorithm>
#include <array>

#include "pirateship/sim/car.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/table.h"

using namespace psitems;

namespace {

// Nothing ordered, and the leftovers a guest leaves, are no wish.
bool IsWish(int code)
{
    return code != kEmpty && code != kDirtyGlass && code != kDirtyPlate;
}

// A place's wanted codes; a car orders at most three items, a table one.
struct TWanted
{
    std::array<int, TPSCar::kMaxOrders> codes{};
    size_t count = 0;

    void Add(int code)
    {
        if (IsWish(code) && count < codes.size())
            codes[count++] = code;
    }
    bool Has(int code) const
    {
        return std::find(codes.begin(), codes.begin() + long(count), code) != codes.begin() + long(count);
    }
    bool Has(const TPSItemInfo& right, const TPSItemInfo& left) const { return Has(right.code) || Has(left.code); }
};

TWanted WantedBy(TPSGameObject* place)
{
    TWanted wanted;
    if (place->GetObjectID() == kPsObjectCarPlace)
    {
        if (const TPSCar* car = static_cast<TPSCarPlace*>(place)->GetCar())
            for (const int code : car->GetOrders())
                wanted.Add(code);
    }
    else
        wanted.Add(place->GetItem().code);
    return wanted;
}

// The table's guest or the car at the window ordered the code.
bool Orders(TPSGameObject* place, int code)
{
    if (place->GetObjectID() == kPsObjectCarPlace)
        return static_cast<TPSCarPlace*>(place)->FindItem(code);
    return place->GetObjectID() == kPsObjectCustomerPlace && place->GetItem().code == code;
}

void SetBlink(TPSGameObject* place, bool blink)
{
    if (place->GetObjectID() == kPsObjectCarPlace)
        static_cast<TPSCarPlace*>(place)->SetOrderBlink(blink);
    else if (place->GetObjectID() == kPsObjectCustomerPlace)
        static_cast<TPSCustomerPlace*>(place)->SetOrderBlink(blink);
}

} // namespace

void TPSKetta::SetOrdersBlink()
{
    for (TPSGameObject* place : mServingTargets)
    {
        const TWanted wanted = WantedBy(place);
        if (wanted.count == 0)
            continue;
        TPSItemInfo right = mRightHand->GetItem();
        TPSItemInfo left = mLeftHand->GetItem();
        int previousRight = right.code;
        int previousLeft = left.code;
        bool blink = wanted.Has(right, left);
        bool stop = false;
        const auto playVisit = [&](TPSGameObject* visit) {
            // Past a table with a wanted item in hand, later visits switch the hint on but not off.
            if (visit->GetObjectID() == kPsObjectCustomerPlace && wanted.Has(right, left))
                stop = true;
            else if (!stop && blink && visit->GetObjectID() == kPsObjectTrashSt)
                blink = false; // thrown away before it reaches the place
            ProcessObject(visit, right, left, true);
            if (left.code > kPlate && left.code != previousLeft && !stop)
            {
                BlinkOff(previousLeft);
                if (right.code == previousLeft)
                    BlinkOn(previousLeft);
                blink = false;
            }
            if (right.code > kPlate && right.code != previousRight && !stop)
            {
                BlinkOff(previousRight);
                if (left.code == previousRight)
                    BlinkOn(previousRight);
                blink = false;
            }
            previousRight = right.code;
            previousLeft = left.code;
            if (wanted.Has(right, left))
                blink = true;
        };
        if (mTarget)
            playVisit(mTarget);
        for (TPSGameObject* visit : mQueue)
            playVisit(visit);
        SetBlink(place, blink);
    }
}

void TPSKetta::BlinkOn(int code)
{
    for (TPSGameObject* place : mServingTargets)
        if (Orders(place, code) && (place->GetObjectID() != kPsObjectCustomerPlace || IsWish(code)))
            SetBlink(place, true);
}

void TPSKetta::BlinkOff(int code)
{
    for (TPSGameObject* place : mServingTargets)
        if (Orders(place, code))
            SetBlink(place, false);
}
