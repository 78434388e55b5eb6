// The paced player's eyes and hands in the restaurant worlds (2 to 5): what the bubbles ask, what
// the stations, the cooks' tables and the heroine's hands hold, and the one tap or drag that
// brings the next order nearer. It asks the kitchen's own rules (the cooking manager) whether a
// product would go into what she holds, as the hands on the screen then show it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <list>
#include <set>
#include <vector>

#include "lesson_hints.h"
#include "level_run.h"
#include "paced_player.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/place.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/kitchen/trashbin.h"
#include "restaurant/kitchen/trigger.h"
#include "restaurant/play/feedpoints.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"

namespace VT51::Testing {
namespace {

constexpr int kRightHand = TLRKetta::kRight;
constexpr int kLeftHand = TLRKetta::kLeft;
// Visits a player keeps queued ahead of her: enough to fetch, cook and carry while she walks,
// few enough to remember.
constexpr size_t kMostQueued = 3;
// How long a raw product put on a station counts as cooking there before the station shows it.
constexpr float kPutOnSeconds = 12.0f;

class TRestaurantBrain : public TPacedBrain
{
public:
    explicit TRestaurantBrain(bool careless) : mCareless(careless) {}

    bool Choose(TPacedMove& move) override
    {
        mLevel = GameWindow() ? GameWindow()->GetLevel() : nullptr;
        mCooking = TLRCookingManager::m_this;
        if (!mLevel || !mLevel->GetKetta() || !mCooking)
            return false;
        mHeroine = mLevel->GetKetta();
        if (SeatAParty(move))
            return true;
        // A player queues a few errands ahead (she walks while the dishes cook) and plans them
        // on what her hands will hold once the queued visits are made, as the hands show it.
        const size_t queued = mHeroine->GetQueue().size() + (mHeroine->GetTarget() ? 1 : 0);
        if (queued >= kMostQueued)
            return false;
        mHands[kRightHand] = queued ? mHeroine->GetPlannedHand(kRightHand) : mHeroine->GetHand(kRightHand);
        mHands[kLeftHand] = queued ? mHeroine->GetPlannedHand(kLeftHand) : mHeroine->GetHand(kLeftHand);
        const bool chosen = mCareless ? CarelessErrand(move)
                                      : Serve(move) || TakeMoney(move) || TakeFromAStation(move) ||
                                            PutRawOnAStation(move) || OrderFromACook(move) || TakeAProduct(move) ||
                                            TakeADish(move) || ClearATable(move) || EmptyTheHands(move) ||
                                            AnswerATurn(move) || ClearAStation(move) || FollowTheLesson(move);
        if (!chosen && std::getenv("OX_PACED_LOG"))
        {
            std::string text = "  hands:";
            for (const TLRDish& hand : mHands)
            {
                text += " [";
                for (eProduct product : hand.GetAdditionOrder())
                    text += std::to_string(int(product)) + " ";
                text += "]";
            }
            text += " orders:";
            for (const TLROrder& order : mCooking->GetOrders())
            {
                text += " (";
                for (auto product : order.GetProducts())
                    text += std::to_string(int(product)) + ",";
                text += ")";
            }
            text += " queued " + std::to_string(queued);
            std::printf("%s\n", text.c_str());
        }
        if (chosen)
        {
            mLastObject = mChosen;
            mLastHands[kRightHand] = mHands[kRightHand];
            mLastHands[kLeftHand] = mHands[kLeftHand];
        }
        return chosen;
    }

    void Tick(float seconds) override
    {
        for (sPutOn& put : mPutOn)
            put.seconds -= seconds;
        mPutOn.erase(std::remove_if(mPutOn.begin(), mPutOn.end(),
                                    [](const sPutOn& put) { return put.seconds <= 0.0f || put.station->IsWork(); }),
                     mPutOn.end());
    }

private:
    // A raw product on its way to a station (the visit queued): what it will cook into.
    struct sPutOn
    {
        const TLRStation* station;
        eProduct cooked;
        float seconds;
    };

    // ---- what a player sees ----

    // The middle of what is drawn for the object, where a player aims; false when nothing is.
    static bool Aim(const TLRObject& object, TPoint& at)
    {
        TRect picture;
        if (!RestaurantObjectPicture(object, picture))
            return false;
        at = TPoint((picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2);
        return true;
    }

    bool Tap(const TLRObject& object, const char* what, TPacedMove& move) const
    {
        TPoint at;
        if (object.mLocked || Repeats(object) || Queued(object))
            return false;
        if (object.IsObjectID(OBJ_CAR_PLACE))
            at = object.GetTouchCentre(); // the window's counter, where the car stops
        else if (!Aim(object, at))
            return false;
        move = TPacedMove{false, at, at, what};
        mChosen = &object;
        return true;
    }

    // The same visit as the last one with the same hands: it changed nothing a player sees, so
    // it is not made again at once.
    bool Repeats(const TLRObject& object) const
    {
        return &object == mLastObject && mHands[kRightHand].Compare(mLastHands[kRightHand]) &&
               mHands[kLeftHand].Compare(mLastHands[kLeftHand]) && object.GetObjectID() != OBJ_SOURCE;
    }

    // Already her target or in her queue (sources give as often as they are visited).
    bool Queued(const TLRObject& object) const
    {
        if (object.IsObjectID(OBJ_SOURCE))
            return false;
        const std::list<TLRObject*>& queue = mHeroine->GetQueue();
        return mHeroine->GetTarget() == &object || std::find(queue.begin(), queue.end(), &object) != queue.end();
    }

    template <class TKind>
    std::vector<TKind*> All(eObjectID kind) const
    {
        std::vector<TKind*> found;
        for (TLRObject* object : mLevel->GetObjects())
            if (object->IsObjectID(kind))
                if (auto* cast = dynamic_cast<TKind*>(object))
                    found.push_back(cast);
        return found;
    }

    // Open orders (the bubbles of the seated guests and the car) holding the product.
    int Asked(eProduct product) const
    {
        int count = 0;
        for (const TLROrder& order : mCooking->GetOrders())
            count += order.FindProduct(product) ? 1 : 0;
        return count;
    }

    // The product is made or on its way: in her hands, on a station, on a cook's table or queued.
    int Supplied(eProduct product) const
    {
        int count = 0;
        for (const TLRDish& hand : mHands)
            count += hand.FindProduct(product) ? 1 : 0;
        for (TLRStation* station : All<TLRStation>(OBJ_STATION))
        {
            std::set<eProduct> working;
            if (station->IsWork())
                station->GetWorkProducts(working);
            count += station->GetProductType() == product || working.count(product) ? 1 : 0;
        }
        for (TLRGrannyCook* cook : Cooks())
        {
            for (eProduct queued : cook->GetQueue())
                count += Becomes(queued, product) ? 1 : 0;
            count += Becomes(cook->GetCurrentProduct(), product) ? 1 : 0;
        }
        for (TLRSource* source : All<TLRSource>(OBJ_GRANNY_PLACE))
            count += source->GetProductType() == product ? 1 : 0;
        for (const sPutOn& put : mPutOn)
            count += put.cooked == product ? 1 : 0;
        return count;
    }

    // The product is the one asked, or a station cooks it into that.
    bool Becomes(eProduct made, eProduct product) const
    {
        if (made == PRODUCT_NONE)
            return false;
        if (made == product)
            return true;
        for (TLRStation* station : All<TLRStation>(OBJ_STATION))
            if (station->WhatCook(made) == product && made != product)
                return true;
        return false;
    }

    // More bubbles ask for the product than the kitchen has under way.
    bool Needed(eProduct product) const { return product != PRODUCT_NONE && Asked(product) > Supplied(product); }

    // The raw product becomes, on some station (in a few steps), a product the bubbles need.
    bool NeededRaw(eProduct raw, int depth = 3) const
    {
        if (raw == PRODUCT_NONE || depth == 0)
            return false;
        for (TLRStation* station : All<TLRStation>(OBJ_STATION))
        {
            const eProduct cooked = station->WhatCook(raw);
            if (cooked != PRODUCT_NONE && cooked != raw && (Needed(cooked) || NeededRaw(cooked, depth - 1)))
                return true;
        }
        return false;
    }

    std::vector<TLRGrannyCook*> Cooks() const
    {
        std::vector<TLRGrannyCook*> cooks;
        for (TLRObject* object : mLevel->GetObjects())
            if (auto* cook = dynamic_cast<TLRGrannyCook*>(object))
                cooks.push_back(cook);
        return cooks;
    }

    // What the hands would hold after taking the product, as the kitchen allows; false when it
    // refuses or the result leads to no bubble.
    // made: the product is already made (on a station, a cook's place), so only whether it leads
    // to a bubble counts, not whether more of it is needed.
    bool WouldTake(eProduct product, bool made = false) const
    {
        TLRDish right = mHands[kRightHand], left = mHands[kLeftHand];
        if (!mCooking->PerformAction(right, left, product, false))
            return false;
        for (const TLRDish* changed : {&right, &left})
        {
            const TLRDish& before = changed == &right ? mHands[kRightHand] : mHands[kLeftHand];
            if (changed->Compare(before))
                continue;
            if (mCooking->ContainOrder(*changed))
                return made || Needed(product) || !before.empty();
            return changed->size() == 1 && (made || NeededRaw(product));
        }
        return false;
    }

    bool HasEmptyHand() const { return mHands[kRightHand].empty() || mHands[kLeftHand].empty(); }

    // ---- the party by the door ----

    bool SeatAParty(TPacedMove& move) const
    {
        TLRCustomerQueue* line = mLevel->GetCustomerQueue();
        if (!line)
            return false;
        for (int index = 0; index < line->GetPlaceCount(); ++index)
        {
            const TLRCustomerGroup* party = line->GetGroup(index);
            if (!party || party->GetCustomers().empty())
                continue;
            const TLRCustomer* front = party->GetCustomers().front();
            const int state = front->GetState();
            if (state < TLRCustomer::STATE_WAITING_IN_LINE || state > TLRCustomer::STATE_GLAD_IN_LINE)
                continue;
            TLRCustomerPlace* seat = FreeTable(party->GetCustomers().size());
            TPoint from, to;
            if (!seat || !Aim(*front, from) || !Aim(*seat, to))
                continue;
            move = TPacedMove{true, from, to, "seat a party"};
            return true;
        }
        return false;
    }

    TLRCustomerPlace* Seat(int number) const
    {
        for (TLRCustomerPlace* seat : mLevel->GetPlaces())
            if (seat->GetNumber() == number)
                return seat;
        return nullptr;
    }

    // A seat of a table with room for the party (a pair takes both chairs of a table).
    TLRCustomerPlace* FreeTable(size_t size) const
    {
        for (TLRCustomerPlace* seat : mLevel->GetPlaces())
        {
            if (!seat->TakesAGuest() || seat->mLocked)
                continue;
            const TLRCustomerPlace* mate = Seat(seat->GetTableMateNumber());
            if (size == 1 || (mate && mate->TakesAGuest() && !mate->mLocked))
                return seat;
        }
        return nullptr;
    }

    // ---- the tables and the car ----

    bool HoldsFor(const TLROrder& order) const
    {
        return !order.empty() && std::any_of(std::begin(mHands), std::end(mHands),
                                             [&](const TLRDish& hand) { return hand.Compare(order); });
    }

    // The seats by their guests' patience, the least patient first (the fewest hearts shown).
    std::vector<TLRCustomerPlace*> ByPatience() const
    {
        std::vector<TLRCustomerPlace*> seats = mLevel->GetPlaces();
        std::stable_sort(seats.begin(), seats.end(), [](const TLRCustomerPlace* a, const TLRCustomerPlace* b) {
            const int moodA = a->GetCustomer() ? a->GetCustomer()->GetMood() : 1000;
            const int moodB = b->GetCustomer() ? b->GetCustomer()->GetMood() : 1000;
            return moodA < moodB;
        });
        return seats;
    }

    bool Serve(TPacedMove& move) const
    {
        for (TLRCustomerPlace* seat : ByPatience())
        {
            const TLRCustomer* guest = seat->GetCustomer();
            if (!guest)
                continue;
            if (guest->WaitsForFood() && HoldsFor(guest->GetOrder()) && Tap(*seat, "serve", move))
                return true;
            if (seat->IsNeedDessert() && HoldsFor(TLROrder(PRODUCT_DESSERT)) && Tap(*seat, "dessert", move))
                return true;
            if (guest->GetState() == TLRCustomer::STATE_PHOTO && Tap(*seat, "photo", move))
                return true;
        }
        TLRCarPlace* window = mLevel->GetCarPlace();
        const TLRCar* car = window ? window->GetCar() : nullptr;
        if (car && car->GetEffectiveState() == TLRCar::STATE_AT_WINDOW)
            for (const TLROrder& order : car->GetOrders())
                if (HoldsFor(order) && Tap(*window, "serve the car", move))
                    return true;
        return false;
    }

    bool TakeMoney(TPacedMove& move) const
    {
        for (TLRCustomerPlace* seat : mLevel->GetPlaces())
            if (seat->GetCustomer() && seat->GetCustomer()->GetState() == TLRCustomer::STATE_WAITING_TO_PAY &&
                Tap(*seat, "take the money", move))
                return true;
        return false;
    }

    bool ClearATable(TPacedMove& move) const
    {
        if (!HasEmptyHand())
            return false;
        for (TLRCustomerPlace* seat : mLevel->GetPlaces())
            if (seat->HaveDirtyItem() && Tap(*seat, "clear the table", move))
                return true;
        return false;
    }

    // ---- the kitchen ----

    bool TakeFromAStation(TPacedMove& move) const
    {
        for (TLRStation* station : All<TLRStation>(OBJ_STATION))
            if (!station->IsWork() && !station->IsEmpty() && WouldTake(station->GetProductType(), true) &&
                Tap(*station, "take from a station", move))
                return true;
        return false;
    }

    bool PutRawOnAStation(TPacedMove& move) const
    {
        for (TLRStation* station : All<TLRStation>(OBJ_STATION))
        {
            // A station done with its last product takes the raw one as she takes that out.
            if (station->IsWork() || (!station->IsEmpty() && !HasEmptyHand()))
                continue;
            for (const TLRDish& hand : mHands)
            {
                const std::vector<eProduct>& added = hand.GetAdditionOrder();
                if (added.size() == 1 && station->IsRawType(added.front()) && Tap(*station, "cook", move))
                {
                    mPutOn.push_back({station, station->WhatCook(added.front()), kPutOnSeconds});
                    return true;
                }
            }
            // A station that starts from nothing (a tap, a blender).
            if (station->IsRawType(PRODUCT_NONE) && Needed(station->WhatCook(PRODUCT_NONE)) &&
                Tap(*station, "start a station", move))
                return true;
        }
        return false;
    }

    bool OrderFromACook(TPacedMove& move) const
    {
        for (TLRGrannyCook* cook : Cooks())
            for (const TLRGrannyCook::TTrigger& button : cook->GetOrderButtons())
                if (button.button && button.button->Active() &&
                    (Needed(button.button->GetProductType()) || NeededRaw(button.button->GetProductType())) &&
                    Tap(*button.button, "order from a cook", move))
                    return true;
        return false;
    }

    bool TakeAProduct(TPacedMove& move) const
    {
        for (TLRObject* object : mLevel->GetObjects())
        {
            if (object->IsObjectID(OBJ_TRIGGER))
                continue;
            eProduct product = PRODUCT_NONE;
            if (object->IsObjectID(OBJ_MINCED_MEAT))
            {
                const auto* tray = static_cast<const TLRMincedMeat*>(object);
                product = tray->GetPortions() > 0 ? tray->GetProductType() : PRODUCT_NONE;
            }
            else if (object->IsObjectID(OBJ_SOURCE))
                product = static_cast<const TLRSource*>(object)->GetProductType();
            // What a cook has put on her table is made already.
            const bool made = object->IsObjectID(OBJ_GRANNY_PLACE);
            if (product != PRODUCT_NONE && WouldTake(product, made) && Tap(*object, "take a product", move))
                return true;
        }
        return false;
    }

    // A holder's or the dish-of-the-day counter's dish, when it is what a bubble asks.
    bool TakeADish(TPacedMove& move) const
    {
        for (TLRHolder* holder : All<TLRHolder>(OBJ_FOOD_HOLDER))
            if (!holder->IsEmpty() && HasEmptyHand() && mCooking->ContainOrder(*holder->GetDish()) &&
                Tap(*holder, "take from the holder", move))
                return true;
        if (TLRDishOfTheDay* counter = mLevel->GetDishOfTheDay())
            if (!counter->IsEmpty() && HasEmptyHand() && !mCooking->GetOrders().empty() &&
                mCooking->ContainOrder(*counter->GetDish()) && !HoldsFor(*counter->GetDish()) &&
                Tap(*counter, "take the dish of the day", move))
                return true;
        return false;
    }

    // Dirty dishes go to the bin; so does what no bubble asks for any more.
    bool EmptyTheHands(TPacedMove& move) const
    {
        bool useless = false;
        for (const TLRDish& hand : mHands)
        {
            if (hand.empty())
                continue;
            const bool dirty = hand.FindProduct(PRODUCT_DIRTY_PLATE) || hand.FindProduct(PRODUCT_DIRTY_GLASS);
            const bool leads =
                mCooking->ContainOrder(hand) || (hand.size() == 1 && NeededRaw(*hand.GetProducts().begin()));
            useless = useless || dirty || !leads;
        }
        if (!useless)
            return false;
        for (TLRTrashbin* bin : All<TLRTrashbin>(OBJ_TRASHBIN))
            if (Tap(*bin, "empty the hands", move))
                return true;
        return false;
    }

    // A stove asking for its turn.
    bool AnswerATurn(TPacedMove& move) const
    {
        for (TLRStove* stove : All<TLRStove>(OBJ_STOVE))
            if (TLRTrigger* turn = stove->GetQualityTrigger(); turn && turn->Active() && Tap(*turn, "turn", move))
                return true;
        return false;
    }

    // A station holding what no bubble wants any more (or burnt) is emptied into her hand, for
    // the bin.
    bool ClearAStation(TPacedMove& move) const
    {
        if (!mHands[kRightHand].empty() || !mHands[kLeftHand].empty())
            return false;
        for (TLRStation* station : All<TLRStation>(OBJ_STATION))
            if (!station->IsWork() && !station->IsEmpty() && !WouldTake(station->GetProductType(), true) &&
                Tap(*station, "clear a station", move))
                return true;
        return false;
    }

    // While a lesson step waits for a tap and nothing above is worth doing, the tap the lesson
    // leaves open: what it has not locked.
    bool FollowTheLesson(TPacedMove& move) const
    {
        if (CurrentStep() == "none")
            return false;
        for (TLRObject* object : mLevel->GetObjects())
            if (!object->mLocked && !object->IsObjectID(OBJ_CUSTOMER_PLACE) && !object->IsObjectID(OBJ_TRASHBIN) &&
                !object->IsObjectID(OBJ_KETTA) && Usable(*object) && Tap(*object, "follow the lesson", move))
                return true;
        return false;
    }

    // An order button or a level button answers only while it is active.
    static bool Usable(const TLRObject& object)
    {
        if (const auto* trigger = dynamic_cast<const TLRTrigger*>(&object))
            return trigger->Active();
        if (const auto* button = dynamic_cast<const TLRButton*>(&object))
            return button->Active();
        return true;
    }

    // ---- the careless player ----

    // Seats the parties (above), takes what the bubbles ask and starts cooking, and does nothing
    // else: the stoves keep what they cook, her hands what they hold, the guests wait until they go.
    bool CarelessErrand(TPacedMove& move) const
    {
        return PutRawOnAStation(move) || OrderFromACook(move) || TakeAProduct(move);
    }

    bool mCareless;
    TLRLevel* mLevel = nullptr;
    TLRCookingManager* mCooking = nullptr;
    TLRKetta* mHeroine = nullptr;
    TLRDish mHands[2];
    mutable const TLRObject* mChosen = nullptr;
    mutable std::vector<sPutOn> mPutOn;
    const TLRObject* mLastObject = nullptr;
    TLRDish mLastHands[2];
};

} // namespace

std::unique_ptr<TPacedBrain> MakeRestaurantBrain(bool careless)
{
    return std::make_unique<TRestaurantBrain>(careless);
}

} // namespace VT51::Testing
