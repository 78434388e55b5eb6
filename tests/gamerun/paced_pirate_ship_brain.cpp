// The paced player's eyes and hands on the pirate ship (world 1): the parties by the door, the
// guests' wishes, what the stations, counters and the heroine's hands hold. For each thing on
// the screen it asks the heroine's own rules, on copies of what her hands hold, what a visit
// there would change (a trial: nothing in the level moves), and makes the visit that brings an
// order nearest: a dish to the guest who wants it, the money, a stove's turn, what an order
// needs, the dirty dishes, the bin.
#include <map>
#include <string>

#include "level_run.h"
#include "paced_player.h"
#include "pirateship/play/feedpoints.h"
#include "pirateship/play/gameloop.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/table.h"

namespace VT51::Testing {
namespace {

constexpr int kShipRightHand = 0;
constexpr int kShipLeftHand = 1;
// A visit that changes nothing in her hands (a word to the cook, a tap that starts a station)
// is not made again at once: a player sees it under way.
constexpr float kRepeatSeconds = 8.0f;

enum eWorth
{
    kWorthNothing = 0,
    kWorthBin = 10,
    kWorthStart = 20,
    kWorthClear = 40,
    kWorthNeeded = 60,
    kWorthCook = 70,
    kWorthTurn = 80,
    kWorthMoney = 90,
    kWorthServe = 100,
};

class TPirateShipBrain : public TPacedBrain
{
public:
    explicit TPirateShipBrain(bool careless) : mCareless(careless) {}

    bool Choose(TPacedMove& move) override
    {
        mLevel = TPSLevel::m_this;
        if (!mLevel || !mLevel->GetKetta())
            return false;
        mHeroine = mLevel->GetKetta();
        if (SeatAParty(move))
            return true;
        if (mHeroine->GetTarget() || !mHeroine->GetQueue().empty())
            return false;
        TPSGameObject* best = nullptr;
        int bestWorth = kWorthNothing;
        for (TPSGameObject* object : mLevel->GetObjects())
        {
            const int worth = Worth(*object);
            if (worth > bestWorth)
            {
                best = object;
                bestWorth = worth;
            }
        }
        TPoint at;
        if (!best || !Aim(*best, at))
            return false;
        mRecent[best] = kRepeatSeconds;
        move = TPacedMove{false, at, at, "visit"};
        return true;
    }

    void Tick(float seconds) override
    {
        for (auto& [object, wait] : mRecent)
            wait -= seconds;
    }

private:
    bool Aim(TPSGameObject& object, TPoint& at) const
    {
        TPoint reach;
        TRect picture;
        if (object.mLocked || !PSTapPoint(*mLevel, object, reach) || !PSObjectPicture(object, picture))
            return false;
        at = TPoint((picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2);
        return true;
    }

    TPSItemInfo Hand(int hand) const
    {
        TPSItem* item = mHeroine->GetHand(hand);
        return item ? item->GetItem() : TPSItemInfo();
    }

    // The item leads to an order: a dish or drink some guest wants or can grow into, or the raw
    // food a wanted dish is cooked from.
    bool Leads(int code) const
    {
        return code != psitems::kEmpty && (mHeroine->ItemIsOrdered(code) || mHeroine->OrdersContainRawItem(code));
    }

    int Worth(TPSGameObject& object)
    {
        const int kind = object.GetObjectID();
        if (kind == PS_OBJECT_KETTA || kind == PS_OBJECT_ROOM || kind == PS_OBJECT_CUSTOMER_QUEUE || object.mLocked)
            return kWorthNothing;
        if (const auto* station = dynamic_cast<const TPSMainSt*>(&object); station && station->IsOperationRequested())
            return mCareless ? kWorthNothing : kWorthTurn;
        const TPSItemInfo beforeRight = Hand(kShipRightHand), beforeLeft = Hand(kShipLeftHand);
        TPSItemInfo right = beforeRight, left = beforeLeft;
        if (!mHeroine->ProcessObject(&object, right, left, true))
            return kWorthNothing;
        const bool guest = kind == PS_OBJECT_CUSTOMER_PLACE || kind == PS_OBJECT_CAR_PLACE;
        const int heldBefore = Count(beforeRight, beforeLeft), heldAfter = Count(right, left);
        if (guest)
        {
            if (mCareless)
                return kWorthNothing;
            if (heldAfter < heldBefore)
                return kWorthServe;
            if (heldAfter == heldBefore)
                return Recent(object) ? kWorthNothing : kWorthMoney;
            return kWorthClear;
        }
        if (kind == PS_OBJECT_TRASH_ST)
        {
            if (mCareless)
                return kWorthNothing;
            const auto useless = [this](const TPSItemInfo& item) {
                return item.code != psitems::kEmpty && (item.isDirty() || !Leads(item.code));
            };
            return useless(beforeRight) || useless(beforeLeft) ? kWorthBin : kWorthNothing;
        }
        if (heldAfter < heldBefore)
            return kWorthCook; // her raw food went onto a station
        if (heldAfter == heldBefore && right.code == beforeRight.code && left.code == beforeLeft.code)
            return Recent(object) ? kWorthNothing : kWorthStart;
        // Something new in her hands: worth it when it leads to an order.
        const bool rightNew = right.code != beforeRight.code, leftNew = left.code != beforeLeft.code;
        if ((rightNew && !Leads(right.code)) || (leftNew && !Leads(left.code)))
            return kWorthNothing;
        return Recent(object) ? kWorthNothing : kWorthNeeded;
    }

    static int Count(const TPSItemInfo& right, const TPSItemInfo& left)
    {
        return (right.code != psitems::kEmpty ? 1 : 0) + (left.code != psitems::kEmpty ? 1 : 0);
    }

    bool Recent(TPSGameObject& object) const
    {
        const auto found = mRecent.find(&object);
        return found != mRecent.end() && found->second > 0.0f;
    }

    // ---- the party by the door ----

    TPSCustomerPlace* Seat(int number) const
    {
        for (TPSCustomerPlace* seat : mLevel->GetTables())
            if (seat->GetNumber() == number)
                return seat;
        return nullptr;
    }

    bool Free(const TPSCustomerPlace* seat) const { return seat && !seat->GetCustomer() && !seat->mLocked; }

    bool SeatAParty(TPacedMove& move)
    {
        TPSCustomerQueue* line = mLevel->GetQueue();
        // A lesson locks the line object itself and leaves the party it asks for free.
        if (!line)
            return false;
        for (int place = 0; place < line->GetPlaceCount(); ++place)
        {
            const TPSCustomerGroup* party = line->GetGroup(place);
            if (!party || party->mLocked || party->GetCustomers().empty() || party->GetCustomers().front()->mLocked)
                continue;
            const int state = party->GetCustomers().front()->GetState();
            if (state < TPSCustomer::STATE_WAITING_IN_ROW || state > TPSCustomer::STATE_UPSET_STANDING)
                continue;
            std::string error;
            TPSGameObject* front = FindPSFeedObject("line" + std::to_string(place + 1), error);
            TRect body;
            if (!front || !PSObjectPicture(*front, body))
                continue;
            for (TPSCustomerPlace* seat : mLevel->GetTables())
            {
                if (!Free(seat))
                    continue;
                const int mate = seat->GetNumber() % 2 == 1 ? seat->GetNumber() + 1 : seat->GetNumber() - 1;
                if (party->GetCustomers().size() > 1 && !Free(Seat(mate)))
                    continue;
                TRect chair;
                if (!PSObjectPicture(*seat, chair))
                    continue;
                move =
                    TPacedMove{true, TPoint((body.left + body.right) / 2, (body.top + body.bottom) / 2),
                               TPoint((chair.left + chair.right) / 2, (chair.top + chair.bottom) / 2), "seat a party"};
                return true;
            }
        }
        return false;
    }

    bool mCareless;
    TPSLevel* mLevel = nullptr;
    TPSKetta* mHeroine = nullptr;
    std::map<const TPSGameObject*, float> mRecent;
};

} // namespace

std::unique_ptr<TPacedBrain> MakePirateShipBrain(bool careless)
{
    return std::make_unique<TPirateShipBrain>(careless);
}

} // namespace VT51::Testing
