// The paced player's eyes and hands on the pirate ship (world 1): the parties by the door, the
// guests' wishes, what the stations, counters and the heroine's hands hold. For each thing on
// the screen it asks the heroine's own rules, on copies of what her hands hold, what a visit
// there would change (a trial: nothing in the level moves), and makes the visit that brings an
// order nearest: a dish to the guest who wants it, the money, a stove's turn, what an order
// needs, the dirty dishes, the bin.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "level_run.h"
#include "paced_player.h"
#include "screen_queries.h"
#include "pirateship/play/feedpoints.h"
#include "pirateship/play/gameloop.h"
#include "pirateship/play/level.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/dishrules.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/table.h"
#include "progress/userdata.h"

namespace VT51::Testing {
namespace {

constexpr int kShipRightHand = 0;
constexpr int kShipLeftHand = 1;
// A visit that changes nothing in her hands (a word to the cook, a tap that starts a station)
// is not made again at once: a player sees it under way.
constexpr float kRepeatSeconds = 8.0f;
// A visit that changed nothing, repeated with the same hands, waits twice as long each time, up to
// 8 times as long.
constexpr int kMostBackOffs = 3;
// Visits a player keeps queued ahead of her (a visit that does nothing drops the rest).
constexpr size_t kShipMostQueued = 3;

// Her hands full and nothing to do with them for this long: a player bins what she holds.
constexpr float kJammedSeconds = 12.0f;

enum eWorth
{
    kWorthNothing = 0,
    kWorthUnjam = 10,
    kWorthStart = 20,
    kWorthClear = 40,
    kWorthNeeded = 60,
    // What nobody wants, or a dirty dish, takes a hand an order needs.
    kWorthBin = 65,
    kWorthClearForAParty = 66,
    kWorthCook = 70,
    kWorthFinish = 75,
    kWorthTurn = 80,
    // A cooked part ready on a stove burns unless it is taken soon.
    kWorthRescue = 85,
    kWorthMoney = 90,
    kWorthServe = 100,
};

class TPirateShipBrain : public TPacedBrain
{
public:
    explicit TPirateShipBrain(bool careless) : mCareless(careless) {}

    bool Choose(const TDrawnScene& /*scene*/, TPacedMove& move) override
    {
        mLevel = TPSLevel::m_this;
        if (!mLevel || !mLevel->GetKetta())
            return false;
        mHeroine = mLevel->GetKetta();
        // A player queues a visit or two ahead while she walks, planned on what her hands will
        // hold after the queued ones (each tried on copies of her hands, as the hands then show).
        const size_t queued = mHeroine->GetQueue().size() + (mHeroine->GetTarget() ? 1 : 0);
        if (queued >= kShipMostQueued || CookingStoveAhead())
            return SeatAParty(move);
        PlanTheHands();
        TPSGameObject* best = nullptr;
        int bestWorth = kWorthNothing;
        int bestMood = TPSCustomer::kMaxMood + 1;
        for (TPSGameObject* object : mLevel->GetObjects())
        {
            const int worth = Worth(*object);
            // Among visits worth the same, the guest closest to leaving comes first.
            const int mood = Mood(*object);
            if (worth > bestWorth || (worth == bestWorth && worth != kWorthNothing && mood < bestMood))
            {
                best = object;
                bestWorth = worth;
                bestMood = mood;
            }
        }
        // A stove that asks for its turn or holds a part about to burn comes before the party
        // by the door, which waits far longer.
        if (bestWorth < kWorthTurn && SeatAParty(move))
            return true;
        TPoint at;
        if (!best || !Aim(*best, at))
            return false;
        if (std::getenv("OX_PACED_LOG"))
        {
            const TPSGameObject* under = mLevel->ObjectUnder(at);
            std::printf("  ship: kind %d worth %d hands %d/%d planned %d/%d under %d%s\n", best->GetObjectID(),
                        bestWorth, mHeroine->GetHand(kShipRightHand)->GetItem().code,
                        mHeroine->GetHand(kShipLeftHand)->GetItem().code, Hand(kShipRightHand).code,
                        Hand(kShipLeftHand).code, under ? under->GetObjectID() : -1, under == best ? "" : " (MISSED)");
        }
        // A visit that changes nothing in her hands (a word to the cook, a station started) is
        // tried again later each time while her hands stay as they are: once after a while,
        // then ever more rarely.
        const bool sameHands = mLastHands[kShipRightHand].code == Hand(kShipRightHand).code &&
                               mLastHands[kShipLeftHand].code == Hand(kShipLeftHand).code;
        if (!sameHands)
            mFruitless.clear();
        const int tries = bestWorth == kWorthStart ? std::min(mFruitless[best]++, kMostBackOffs) : 0;
        mRecent[best] = kRepeatSeconds * float(1 << tries);
        mLastHands[kShipRightHand] = Hand(kShipRightHand);
        mLastHands[kShipLeftHand] = Hand(kShipLeftHand);
        move = TPacedMove{false, at, at, "visit"};
        return true;
    }

    void Tick(float seconds) override
    {
        for (auto& [object, wait] : mRecent)
            wait -= seconds;
        mClock += seconds;
        const TPSKetta* heroine = TPSLevel::m_this ? TPSLevel::m_this->GetKetta() : nullptr;
        const auto holds = [heroine](int hand) {
            TPSItem* item = heroine->GetHand(hand);
            return item && item->GetItem().code != psitems::kEmpty;
        };
        const bool fullAndIdle = heroine && !heroine->GetTarget() && heroine->GetQueue().empty() &&
                                 holds(kShipRightHand) && holds(kShipLeftHand);
        mFullAndIdle = fullAndIdle ? mFullAndIdle + seconds : 0.0f;
        if (std::getenv("OX_PACED_LOG") && int(mClock * 10) % 50 == 0 && TPSLevel::m_this)
        {
            const TUserData* progress = TUserData::GetInstance();
            std::printf("  ship %.0f s (score %u):", double(mClock), progress ? progress->GetLevelScore() : 0u);
            for (TPSCustomerPlace* seat : TPSLevel::m_this->GetTables())
                if (const TPSCustomer* guest = seat->GetCustomer())
                    std::printf(" [seat %d st %d mood %d order %d]", seat->GetNumber(), guest->GetState(),
                                guest->GetMood(), guest->GetOrder());
            if (TPSCustomerQueue* line = TPSLevel::m_this->GetQueue())
                for (int place = 0; place < line->GetPlaceCount(); ++place)
                    if (const TPSCustomerGroup* party = line->GetGroup(place); party && !party->GetCustomers().empty())
                        std::printf(" [line %d st %d mood %d]", place, party->GetCustomers().front()->GetState(),
                                    party->GetCustomers().front()->GetMood());
            std::printf("\n");
        }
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

    // The mood of the guest at a table, else above any guest's.
    static int Mood(const TPSGameObject& object)
    {
        const auto* seat = dynamic_cast<const TPSCustomerPlace*>(&object);
        const TPSCustomer* guest = seat ? seat->GetCustomer() : nullptr;
        return guest ? guest->GetMood() : TPSCustomer::kMaxMood + 1;
    }

    TPSItemInfo Hand(int hand) const { return mPlanned[hand]; }

    // What her hands will hold after her target and the queued visits.
    void PlanTheHands()
    {
        for (int hand : {kShipRightHand, kShipLeftHand})
        {
            TPSItem* item = mHeroine->GetHand(hand);
            mPlanned[hand] = item ? item->GetItem() : TPSItemInfo();
        }
        const auto plan = [this](TPSGameObject* object) {
            if (object)
                mHeroine->ProcessObject(object, mPlanned[kShipRightHand], mPlanned[kShipLeftHand], true);
        };
        plan(mHeroine->GetTarget());
        for (TPSGameObject* object : mHeroine->GetQueue())
            plan(object);
    }

    // A visit to a cooking stove is under way: by the time she gets there it may hand her its part
    // (a turn asked for becomes the done part), which the trial on the stove cannot tell. A player
    // sees what she comes back with before planning the next visit, lest the part land on a plate
    // she carries for another order.
    bool CookingStoveAhead() const
    {
        const auto cooking = [](const TPSGameObject* object) {
            const auto* stove = dynamic_cast<const TPSMainSt*>(object);
            return stove && stove->GetState() == TPSMainSt::kStateCooking;
        };
        const std::list<TPSGameObject*>& queue = mHeroine->GetQueue();
        return cooking(mHeroine->GetTarget()) || std::any_of(queue.begin(), queue.end(), cooking);
    }

    bool Queued(const TPSGameObject& object) const
    {
        const std::list<TPSGameObject*>& queue = mHeroine->GetQueue();
        return mHeroine->GetTarget() == &object || std::find(queue.begin(), queue.end(), &object) != queue.end();
    }

    // The orders open now: the guests' at the tables and the car's at the window, as their
    // bubbles show them. A guest's order she is already on her way to serve (her planned hands
    // no longer hold the dish) is no longer open: nothing more is fetched for it.
    std::vector<int> OpenOrders() const
    {
        std::vector<int> orders;
        for (TPSGameObject* target : mHeroine->GetServingTargets())
        {
            if (target->GetObjectID() == kPsObjectCustomerPlace && Queued(*target))
                continue;
            orders.push_back(target->GetItem().code);
            if (auto* window = dynamic_cast<TPSCarPlace*>(target))
            {
                orders.push_back(window->GetItem2().code);
                orders.push_back(window->GetItem3().code);
            }
        }
        return orders;
    }

    // The item is, or grows into, what the order asks: a dish on its way to the ordered one, the
    // raw food one of its parts is cooked from, the glass of ice and the cola of a cola with
    // ice, else the very drink or snack.
    static bool Fits(int order, int code)
    {
        if (order <= psitems::kDirtyPlate)
            return false;
        if (code >= psitems::kPlate)
            return order >= psitems::kPlate && psdish::MatchesOrder(order, code);
        switch (code)
        {
        case psitems::kLeftRaw:
        case psitems::kLeftRaw2: return psdish::OrderNeedsRaw(order, code);
        // Dipped in batter it becomes the other pot's raw food.
        case psitems::kRightRaw:
            return psdish::OrderNeedsRaw(order, code) || psdish::OrderNeedsRaw(order, psitems::kLeftRaw2);
        case psitems::kEmptyGlass: return order == psitems::kColaIce;
        case psitems::kCola: return order == psitems::kCola || order == psitems::kColaIce;
        default: return order == code;
        }
    }

    // The item leads to an order no other thing in her hands is on its way to: a player does not
    // pick up a second glass for one cola.
    bool Leads(int code, const TPSItemInfo& otherHand) const
    {
        if (code == psitems::kEmpty)
            return false;
        int asked = 0;
        for (int order : OpenOrders())
            asked += Fits(order, code) ? 1 : 0;
        // Raw food for the grill is also what the batter turns into the pot's second raw food.
        const int dipped = code == psitems::kRightRaw ? OnTheStoves(psitems::kLeftRaw2, otherHand) : 0;
        return asked > (otherHand.code == code ? 1 : 0) + OnTheStoves(code, otherHand) + dipped;
    }

    // The part a pot or a grill cooks the raw food into, else 0.
    static int CookedFrom(int raw)
    {
        switch (raw)
        {
        case psitems::kLeftRaw: return TPSMainSt::kLeftCooked1;
        case psitems::kLeftRaw2: return TPSMainSt::kLeftCooked2;
        case psitems::kRightRaw: return TPSMainSt::kRightCooked;
        default: return 0;
        }
    }

    // More open orders want the part the raw food cooks into than the stoves and the other hand
    // already hold.
    bool CookedWanted(int raw, const TPSItemInfo& otherHand) const
    {
        const int cooked = CookedFrom(raw);
        if (cooked == 0)
            return true;
        const int unit = cooked < psitems::kRightUnit ? psitems::kLeftUnit : psitems::kRightUnit;
        int asked = 0;
        for (int order : OpenOrders())
            asked += order >= psitems::kPlate && (order - psitems::kPlate) / unit % 10 == cooked / unit ? 1 : 0;
        return asked > OnTheStoves(raw, otherHand);
    }

    // For raw food: the parts it cooks into already on the stoves or in the other hand (a second
    // pot of the same for one order is not cooked).
    int OnTheStoves(int raw, const TPSItemInfo& otherHand) const
    {
        int cooked = 0;
        switch (raw)
        {
        case psitems::kLeftRaw: cooked = TPSMainSt::kLeftCooked1; break;
        case psitems::kLeftRaw2: cooked = TPSMainSt::kLeftCooked2; break;
        case psitems::kRightRaw: cooked = TPSMainSt::kRightCooked; break;
        default: return 0;
        }
        const int unit = cooked < psitems::kRightUnit ? psitems::kLeftUnit : psitems::kRightUnit;
        const auto holds = [raw, cooked, unit](int code) {
            return code == raw || code == cooked ||
                   (code >= psitems::kPlate && (code - psitems::kPlate) / unit % 10 == cooked / unit);
        };
        int made = otherHand.code != raw && holds(otherHand.code) ? 1 : 0;
        // Raw food in her hands now that her queued visits put on a stove.
        for (int hand : {kShipRightHand, kShipLeftHand})
        {
            TPSItem* item = mHeroine->GetHand(hand);
            if (item && item->GetItem().code == raw && Hand(kShipRightHand).code != raw &&
                Hand(kShipLeftHand).code != raw)
                ++made;
        }
        for (TPSGameObject* object : mLevel->GetObjects())
            if (object->GetObjectID() == kPsObjectMainSt && holds(object->GetItem().code))
                ++made;
        return made;
    }

    int Worth(TPSGameObject& object)
    {
        const int kind = object.GetObjectID();
        if (kind == kPsObjectKetta || kind == kPsObjectRoom || kind == kPsObjectCustomerQueue || object.mLocked ||
            Queued(object))
            return kWorthNothing;
        if (const auto* station = dynamic_cast<const TPSMainSt*>(&object); station && station->IsOperationRequested())
            return CarelessNow() ? kWorthNothing : kWorthTurn;
        const TPSItemInfo beforeRight = Hand(kShipRightHand), beforeLeft = Hand(kShipLeftHand);
        TPSItemInfo right = beforeRight, left = beforeLeft;
        if (!mHeroine->ProcessObject(&object, right, left, true))
            return kWorthNothing;
        const bool guest = kind == kPsObjectCustomerPlace || kind == kPsObjectCarPlace;
        const int heldBefore = Count(beforeRight, beforeLeft), heldAfter = Count(right, left);
        if (guest)
        {
            if (CarelessNow())
                return kWorthNothing;
            if (heldAfter < heldBefore)
                return kWorthServe;
            if (heldAfter == heldBefore)
                return Recent(object) ? kWorthNothing : kWorthMoney;
            // The dirty dishes: a table for the party by the door.
            return PartyWaits() ? kWorthClearForAParty : kWorthClear;
        }
        if (kind == kPsObjectTrashSt)
        {
            if (CarelessNow())
                return kWorthNothing;
            const auto useless = [this](const TPSItemInfo& item, const TPSItemInfo& other) {
                return item.code != psitems::kEmpty && (item.isDirty() || !Leads(item.code, other));
            };
            // The bin takes what it takes from both hands: never a dish on its way to an order.
            const bool rightGoes = right.code != beforeRight.code, leftGoes = left.code != beforeLeft.code;
            if ((rightGoes && !useless(beforeRight, beforeLeft)) || (leftGoes && !useless(beforeLeft, beforeRight)))
                return mFullAndIdle > kJammedSeconds ? kWorthUnjam : kWorthNothing;
            return rightGoes || leftGoes ? kWorthBin : kWorthNothing;
        }
        if (heldAfter < heldBefore)
        {
            // Her raw food went onto a station: worth it when an order still wants what it cooks into.
            const bool rightGone = right.code != beforeRight.code;
            const TPSItemInfo& gone = rightGone ? beforeRight : beforeLeft;
            const TPSItemInfo& kept = rightGone ? beforeLeft : beforeRight;
            if (kind == kPsObjectMainSt && !CookedWanted(gone.code, kept))
                return kWorthNothing;
            // A food holder only keeps what she puts there: no step nearer an order.
            if (kind == kPsObjectHolderSt)
                return kWorthNothing;
            return kWorthCook;
        }
        if (heldAfter == heldBefore && right.code == beforeRight.code && left.code == beforeLeft.code)
            return Recent(object) || !CookWanted(object) || !DrinkWanted(object) ? kWorthNothing : kWorthStart;
        // Her hands' items only changed places: a walk for nothing.
        if (right.code == beforeLeft.code && left.code == beforeRight.code)
            return kWorthNothing;
        // Something new in her hands: worth it when it leads to an order.
        const bool rightNew = right.code != beforeRight.code, leftNew = left.code != beforeLeft.code;
        if ((rightNew && !Leads(right.code, left)) || (leftNew && !Leads(left.code, right)))
            return kWorthNothing;
        if (Recent(object))
            return kWorthNothing;
        const auto* stove = dynamic_cast<const TPSMainSt*>(&object);
        const bool cooked =
            stove && (stove->GetState() == TPSMainSt::kStateReady || stove->GetState() == TPSMainSt::kStateOvercooking);
        // The careless player leaves what is cooked on the stove until it burns.
        if (cooked)
            return CarelessNow() ? kWorthNothing : kWorthRescue;
        // A dish made whole for a guest waiting for it comes before starting another.
        const auto ordered = [this](int code) {
            const std::vector<int> orders = OpenOrders();
            return code >= psitems::kPlate && std::find(orders.begin(), orders.end(), code) != orders.end();
        };
        return (rightNew && ordered(right.code)) || (leftNew && ordered(left.code)) ? kWorthFinish : kWorthNeeded;
    }

    // A word to the cook at a centre supply: worth it while more open orders ask for her part than
    // her queue (the icons over her), the counters and the hands already hold. Other visits pass.
    bool CookWanted(TPSGameObject& object) const
    {
        const int part = object.GetObjectID() == kPsObjectSupplySt ? object.GetItem().code : 0;
        if (part < psitems::kCentreUnit || part >= psitems::kSauceUnit)
            return true;
        const auto holds = [part](int code) {
            return code >= psitems::kPlate &&
                   (code - psitems::kPlate) % psitems::kSauceUnit / psitems::kCentreUnit == part / psitems::kCentreUnit;
        };
        int asked = 0, made = 0;
        for (int order : OpenOrders())
            asked += holds(order) ? 1 : 0;
        if (const TPSCook* cook = mLevel->GetCook())
            for (int queued : cook->GetOrders())
                made += queued == part ? 1 : 0;
        for (int number : {1, 2})
            if (TPSItemPlace* counter = mLevel->GetItemPlace(number))
                made += holds(counter->GetItem().code) ? 1 : 0;
        for (int hand : {kShipRightHand, kShipLeftHand})
            made += holds(Hand(hand).code) ? 1 : 0;
        return asked > made;
    }

    // A cola or coffee machine is started only while an open order asks for its drink.
    bool DrinkWanted(const TPSGameObject& object) const
    {
        const int kind = object.GetObjectID();
        if (kind != kPsObjectColaSt && kind != kPsObjectCoffeeSt)
            return true;
        for (int order : OpenOrders())
            if (kind == kPsObjectCoffeeSt ? order == psitems::kCoffee
                                          : order == psitems::kCola || order == psitems::kColaIce)
                return true;
        return false;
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
            if (state < TPSCustomer::kStateWaitingInRow || state > TPSCustomer::kStateUpsetStanding)
                continue;
            std::string error;
            TPSGameObject* front = FindPSFeedObject("line" + std::to_string(place + 1), error);
            TRect body;
            if (!front || !PSObjectPicture(*front, body))
                continue;
            // A lesson opens the table it points at only once the party is taken from the line:
            // then a player drags to the empty table the hint shows.
            for (const bool lessonTable : {false, true})
            {
                if (lessonTable && !LessonRuns())
                    break;
                const auto open = [lessonTable](const TPSCustomerPlace* seat) {
                    return seat && !seat->GetCustomer() && (!seat->mLocked || lessonTable);
                };
                for (TPSCustomerPlace* seat : mLevel->GetTables())
                {
                    const int mate = seat->GetNumber() % 2 == 1 ? seat->GetNumber() + 1 : seat->GetNumber() - 1;
                    if (!open(seat) || (party->GetCustomers().size() > 1 && !open(Seat(mate))))
                        continue;
                    TRect chair;
                    if (!PSObjectPicture(*seat, chair))
                        continue;
                    move = TPacedMove{true, TPoint((body.left + body.right) / 2, (body.top + body.bottom) / 2),
                                      TPoint((chair.left + chair.right) / 2, (chair.top + chair.bottom) / 2),
                                      "seat a party"};
                    return true;
                }
            }
        }
        return false;
    }

    // The careless player does what a running lesson asks (the lesson, and the level's clock with
    // it, waits for that), and is careless otherwise.
    bool CarelessNow() const { return mCareless && !LessonRuns(); }

    // A party stands in the line, free to be taken.
    bool PartyWaits() const
    {
        const TPSCustomerQueue* line = mLevel->GetQueue();
        for (int place = 0; line && place < line->GetPlaceCount(); ++place)
            if (const TPSCustomerGroup* party = line->GetGroup(place); party && !party->GetCustomers().empty())
                return true;
        return false;
    }

    // A lesson runs on the deck (its panel holds one).
    static bool LessonRuns()
    {
        const TWindow* window = InAnyModal("ps_paneltutorial");
        const auto* panel = window ? window->GetCast<TPSPanelTutorial>() : nullptr;
        return panel && panel->GetCurrentTutorial();
    }

    bool mCareless;
    float mClock = 0.0f;
    float mFullAndIdle = 0.0f; // how long her hands have been full with no errand under way
    TPSLevel* mLevel = nullptr;
    TPSKetta* mHeroine = nullptr;
    std::map<const TPSGameObject*, float> mRecent;
    TPSItemInfo mPlanned[2];
    TPSItemInfo mLastHands[2];
    std::map<const TPSGameObject*, int> mFruitless; // visits that changed nothing, by object
};

} // namespace

std::unique_ptr<TPacedBrain> MakePirateShipBrain(bool careless)
{
    return std::make_unique<TPirateShipBrain>(careless);
}

} // namespace VT51::Testing
