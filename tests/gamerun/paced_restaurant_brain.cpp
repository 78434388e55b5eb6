// The paced player's eyes and hands in the restaurant worlds (2 to 5): what the bubbles ask, what
// the stations, the cooks' tables and the heroine's hands hold, and the one tap or drag that
// brings the next order nearer. It asks the kitchen's own rules (the cooking manager) whether a
// product would go into what she holds, as the hands on the screen then show it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "lesson_hints.h"
#include "level_run.h"
#include "paced_player.h"
#include "progress/userdata.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/heatstation.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/kitchen/meatchopper.h"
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
// A tap is aimed at the middle of the object's picture, else at points of rings around it out to
// the picture's edge.
constexpr int kAimRings = 3;
// A guest with fewer hearts than this gets a coffee when the machine has one.
constexpr int kCoffeeMood = 7;
// Game time with nothing worth doing after which a player bins what blocks her hands.
constexpr float kStuckSeconds = 12.0f;
// A party waiting by the door (or a car at the window) with no more hearts than this gets a tune
// from the jukebox, which keeps them from leaving; the walk there for hearts lost sooner costs
// more service than the tune brings back.
constexpr int kJukeboxMood = 1;
// The cups of coffee a guest has while nothing is cooked for her.
constexpr int kCupsWhileNothingCooks = 2;
// Steps of cooking and joining a raw product is followed through towards a bubble.
constexpr int kNeedDepth = 3;

class TRestaurantBrain : public TPacedBrain
{
public:
    explicit TRestaurantBrain(bool careless) : mCareless(careless) {}

    bool Choose(const TDrawnScene& /*scene*/, TPacedMove& move) override
    {
        mLevel = GameWindow() ? GameWindow()->GetLevel() : nullptr;
        mCooking = TLRCookingManager::m_this;
        if (!mLevel || !mLevel->GetKetta() || !mCooking)
            return false;
        mHeroine = mLevel->GetKetta();
        LookAtTheKitchen();
        ForgetGuestsWhoLeft();
        // A player queues a few errands ahead (she walks while the dishes cook) and plans them
        // on what her hands will hold once the queued visits are made, as the hands show it.
        const size_t queued = mHeroine->GetQueue().size() + (mHeroine->GetTarget() ? 1 : 0);
        mHands[kRightHand] = queued ? mHeroine->GetPlannedHand(kRightHand) : mHeroine->GetHand(kRightHand);
        mHands[kLeftHand] = queued ? mHeroine->GetPlannedHand(kLeftHand) : mHeroine->GetHand(kLeftHand);
        // Any visit queued after the jukebox would call her away before its tune starts.
        const bool atTheJukebox = JukeboxVisited();
        if ((!CarelessNow() && queued < kMostQueued && !atTheJukebox && SaveFromBurning(move)) || SeatAParty(move))
            return true;
        if (queued >= kMostQueued || atTheJukebox)
            return false;
        const bool chosen = CarelessNow()
                                ? CarelessErrand(move)
                                : Serve(move) || PutRawOnAStation(move) || TakeMoney(move) || PlayTheJukebox(move) ||
                                      BinWhatOnlyTheBinTakes(move) || TakeFromAStation(move) || ClearABurntPan(move) ||
                                      AssembleAnOrder(move) || UnblockTheKitchen(move) ||
                                      TakeFromAStation(move, true) || OrderFromACook(move) || TakeAProduct(move) ||
                                      TakeADish(move) || ClearATable(move) || EmptyTheHands(move) ||
                                      AnswerATurn(move) || ClearAStation(move) || FollowTheLesson(move);
        if (std::getenv("OX_PACED_LOG"))
            std::printf("  %s%s\n", chosen ? "for this: " : "", Seen(queued).c_str());
        if (chosen)
        {
            mIdleSeconds = 0.0f;
            mLastObject = mChosen;
            mLastHands[kRightHand] = mHands[kRightHand];
            mLastHands[kLeftHand] = mHands[kLeftHand];
        }
        return chosen;
    }

    // What she holds and what the bubbles ask, for the run's log.
    std::string Seen(size_t queued) const
    {
        std::string text = "hands:";
        for (const TLRDish& hand : mHands)
        {
            text += " [";
            for (eProduct product : hand.GetAdditionOrder())
                text += std::string(TTags<eProduct>::getTag(product).get_utf8()) + " ";
            text += "]";
        }
        text += " orders:";
        for (const TLROrder& order : mCooking->GetOrders())
        {
            text += " (";
            for (auto product : order.GetProducts())
                text += std::string(TTags<eProduct>::getTag(product).get_utf8()) + ",";
            text += ")";
        }
        if (const TLRCar* car = mLevel->GetCarPlace() ? mLevel->GetCarPlace()->GetCar() : nullptr)
        {
            text += " car " + std::to_string(car->GetEffectiveState()) + ":";
            for (const TLROrder& order : car->GetOrders())
                text += " " + std::to_string(order.size());
        }
        text += " stations:";
        for (TLRStation* station : Stations())
            text += std::string(" ") + TTags<eProduct>::getTag(station->GetProductType()).get_utf8() +
                    (station->IsWork() ? "*" : "");
        for (TLRGrannyCook* cook : Cooks())
        {
            text += " cook " + std::string(TTags<eProduct>::getTag(cook->GetCurrentProduct()).get_utf8()) + " <";
            for (eProduct queuedProduct : cook->GetQueue())
                text += std::string(TTags<eProduct>::getTag(queuedProduct).get_utf8()) + " ";
            text += ">";
        }
        for (TLRSource* place : CookSlots())
            text += std::string(" place ") + TTags<eProduct>::getTag(place->GetProductType()).get_utf8();
        return text + " step " + CurrentStep() + " queued " + std::to_string(queued);
    }

    void Tick(float seconds) override
    {
        // Idle: she stands with nothing to walk to.
        const bool walking = mHeroine && (mHeroine->GetTarget() || !mHeroine->GetQueue().empty());
        mIdleSeconds = walking ? 0.0f : mIdleSeconds + seconds;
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

    // Where on its picture a tap reaches the object, as a player sees by the pointer (the hover
    // highlight): the middle first, then points further out; false when no point of the picture
    // reaches it (another object's touch area lies over all of it).
    bool AimAtWhatATapReaches(const TLRObject& object, TPoint& at) const
    {
        TRect picture;
        if (!RestaurantObjectPicture(object, picture))
            return false;
        const int width = picture.right - picture.left, height = picture.bottom - picture.top;
        for (int ring = 0; ring <= kAimRings; ++ring)
            for (int dy = -ring; dy <= ring; ++dy)
                for (int dx = -ring; dx <= ring; ++dx)
                {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring)
                        continue;
                    at = TPoint((picture.left + picture.right) / 2 + dx * width / (2 * kAimRings + 2),
                                (picture.top + picture.bottom) / 2 + dy * height / (2 * kAimRings + 2));
                    mLevel->OnMouseMove(at);
                    if (mLevel->GetHoverObject() == &object)
                        return true;
                }
        return false;
    }

    bool Tap(const TLRObject& object, const char* what, TPacedMove& move) const
    {
        TPoint at;
        if (object.mLocked || Repeats(object) || Queued(object) || !AimAtWhatATapReaches(object, at))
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
               mHands[kLeftHand].Compare(mLastHands[kLeftHand]) && object.GetObjectID() != kObjSource;
    }

    // Already her target or in her queue (sources give as often as they are visited; a cook's
    // order button takes one order a visit, so it counts as queued).
    bool Queued(const TLRObject& object) const
    {
        if (object.GetObjectID() == kObjSource)
            return false;
        const std::list<TLRObject*>& queue = mHeroine->GetQueue();
        return mHeroine->GetTarget() == &object || std::find(queue.begin(), queue.end(), &object) != queue.end();
    }

    template <class TKind>
    std::vector<TKind*> All(eObjectID kind) const
    {
        std::vector<TKind*> found;
        Collect(kind, found);
        return found;
    }

    template <class TKind>
    void Collect(eObjectID kind, std::vector<TKind*>& found) const
    {
        found.clear();
        for (TLRObject* object : mLevel->GetObjects())
            if (object->IsObjectID(kind))
                if (auto* cast = dynamic_cast<TKind*>(object))
                    found.push_back(cast);
    }

    // The kitchen's objects of the kinds most questions go over, gathered once a choice.
    const std::vector<TLRStation*>& Stations() const { return mSeen.stations; }
    const std::vector<TLRStation*>& Choppers() const { return mSeen.choppers; }
    const std::vector<TLRMincedMeat*>& Trays() const { return mSeen.trays; }
    const std::vector<TLRSource*>& Sources() const { return mSeen.sources; }

    // Nothing in the game moves while a choice is made, so what the kitchen holds and what its
    // rules answer for a product are worked out once a choice: the chains of questions below
    // (NeededRaw, Joined, Supplied) otherwise ask the same ones thousands of times a level.
    void LookAtTheKitchen()
    {
        Collect(kObjStation, mSeen.stations);
        Collect(kObjMeatChopper, mSeen.choppers);
        Collect(kObjMincedMeat, mSeen.trays);
        Collect(kObjSource, mSeen.sources);
        mSeen.cooks.clear();
        for (TLRObject* object : mLevel->GetObjects())
            if (auto* cook = dynamic_cast<TLRGrannyCook*>(object))
                mSeen.cooks.push_back(cook);
        mSeen.cookSlots.clear();
        for (TLRGrannyCook* cook : mSeen.cooks)
            for (const TLRGrannyCook::TSlot& slot : cook->GetSlots())
                if (auto* source = dynamic_cast<TLRSource*>(slot.object))
                    mSeen.cookSlots.push_back(source);
        mSeen.joined.fill(kUnknown);
        mSeen.supplied.fill(kUnknown);
        for (auto& answers : mSeen.neededRaw)
            answers.fill(kUnknown);
        for (auto& answers : mSeen.wouldTake)
            answers.fill(kUnknown);
    }

    // The answer kept for the product, worked out by the call when there is none yet; products
    // outside the kitchen's range are never kept.
    template <class TAnswer, class TWork>
    static int Kept(TAnswer& answers, eProduct product, TWork work)
    {
        if (product < 0 || size_t(product) >= answers.size())
            return work();
        if (answers[size_t(product)] == kUnknown)
            answers[size_t(product)] = typename TAnswer::value_type(work());
        return answers[size_t(product)];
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
        return Kept(mSeen.supplied, product, [&] { return SuppliedNow(product); });
    }

    int SuppliedNow(eProduct product) const
    {
        int count = 0;
        // A dish on its way to a bubble still counts until it is served (the hands as planned
        // are empty of it already).
        for (int side : {kRightHand, kLeftHand})
        {
            const TLRDish& hand = mHands[side];
            count += hand.FindProduct(product) || mHeroine->GetHand(side).FindProduct(product) ||
                             (hand.size() == 1 && Becomes(*hand.GetProducts().begin(), product))
                         ? 1
                         : 0;
        }
        // A working station shows what it cooks (the raw product on it), which becomes one
        // product; its other lines make nothing now.
        for (TLRStation* station : Stations())
        {
            const eProduct on = station->GetProductType();
            count += (station->IsWork() ? station->WhatCook(on) : on) == product ? 1 : 0;
        }
        for (TLRGrannyCook* cook : Cooks())
        {
            for (eProduct queued : cook->GetQueue())
                count += Becomes(queued, product) ? 1 : 0;
            count += Becomes(cook->GetCurrentProduct(), product) ? 1 : 0;
        }
        for (TLRSource* source : CookSlots())
            count += source->GetProductType() == product ? 1 : 0;
        for (const sPutOn& put : mPutOn)
            count += put.cooked == product ? 1 : 0;
        return count + OnItsWay(product);
    }

    // Visits she has queued to a cook's order buttons: until she gets there nothing else shows
    // the order, and a second visit would only burn a second pot.
    int OnItsWay(eProduct product) const
    {
        std::list<TLRObject*> visits = mHeroine->GetQueue();
        if (mHeroine->GetTarget())
            visits.push_back(mHeroine->GetTarget());
        int count = 0;
        for (const TLRObject* visit : visits)
            if (const auto* button = dynamic_cast<const TLRTrigger*>(visit))
                count += Becomes(button->GetProductType(), product) ? 1 : 0;
        return count;
    }

    // The product is the one asked, or a station cooks it into that.
    bool Becomes(eProduct made, eProduct product) const
    {
        if (made == kProductNone)
            return false;
        if (made == product)
            return true;
        for (TLRStation* station : Stations())
            if (station->WhatCook(made) == product && made != product)
                return true;
        return false;
    }

    // What a hand holding only the product becomes when she takes a product a shelf or a tray
    // offers into it, as the kitchen's rules make it: one product new to both (a skewer and raw
    // pork make a raw kebab); none when no offer joins it so.
    eProduct Joined(eProduct product) const
    {
        return eProduct(Kept(mSeen.joined, product, [&] { return int(JoinedNow(product)); }));
    }

    eProduct JoinedNow(eProduct product) const
    {
        if (product == kProductNone)
            return kProductNone;
        for (TLRObject* object : mLevel->GetObjects())
        {
            const bool tray = object->IsObjectID(kObjMincedMeat);
            if (!tray && !object->IsObjectID(kObjSource))
                continue;
            const eProduct offered = tray ? static_cast<const TLRMincedMeat*>(object)->GetProductType()
                                          : static_cast<const TLRSource*>(object)->GetProductType();
            if (offered == kProductNone || offered == product)
                continue;
            TLRDish hand, other;
            hand.AddToOrder(product);
            if (!mCooking->PerformAction(hand, other, offered, false) || !other.empty() || hand.size() != 1)
                continue;
            const eProduct made = *hand.GetProducts().begin();
            if (made != product && made != offered)
                return made;
        }
        return kProductNone;
    }

    // The dish is what an open order asks, whole.
    bool Whole(const TLROrder& dish) const
    {
        const std::list<TLROrder>& orders = mCooking->GetOrders();
        return std::any_of(orders.begin(), orders.end(),
                           [&dish](const TLROrder& order) { return order.Compare(dish); });
    }

    // Hands, as planned and as they are now, holding the product.
    int Carried(eProduct product) const
    {
        int count = 0;
        for (int side : {kRightHand, kLeftHand})
            count += mHands[side].FindProduct(product) || mHeroine->GetHand(side).FindProduct(product) ? 1 : 0;
        return count;
    }

    // More bubbles ask for the product than the kitchen has under way.
    bool Needed(eProduct product) const { return product != kProductNone && Asked(product) > Supplied(product); }

    // The raw product becomes, on some station (in a few steps), a product the bubbles need.
    bool NeededRaw(eProduct raw, int depth = kNeedDepth) const
    {
        if (raw == kProductNone || depth <= 0)
            return false;
        if (depth > kNeedDepth)
            return NeededRawNow(raw, depth);
        return Kept(mSeen.neededRaw[size_t(depth)], raw, [&] { return int(NeededRawNow(raw, depth)); }) != 0;
    }

    bool NeededRawNow(eProduct raw, int depth) const
    {
        if (ChopperToFeed(raw, depth))
            return true;
        for (TLRStation* station : Stations())
        {
            const eProduct cooked = station->WhatCook(raw);
            if (cooked != kProductNone && cooked != raw && (Needed(cooked) || NeededRaw(cooked, depth - 1)))
                return true;
        }
        const eProduct joined = Joined(raw);
        return joined != kProductNone && NeededRaw(joined, depth - 1);
    }

    // The meat chopper to put the raw product on: it fills the empty tray beside it with raw
    // products (cutlets) that a bubble needs, and is neither chopping nor about to be fed.
    const TLRStation* ChopperToFeed(eProduct raw, int depth) const
    {
        const std::vector<TLRMincedMeat*>& trays = Trays();
        const bool trayEmpty =
            std::all_of(trays.begin(), trays.end(), [](const TLRMincedMeat* tray) { return tray->GetPortions() == 0; });
        if (trays.empty() || !trayEmpty || !NeededRaw(trays.front()->GetProductType(), depth - 1))
            return nullptr;
        for (TLRStation* chopper : Choppers())
        {
            const bool fed = std::any_of(mPutOn.begin(), mPutOn.end(),
                                         [chopper](const sPutOn& put) { return put.station == chopper; });
            if (chopper->IsRawType(raw) && !chopper->IsWork() && !fed)
                return chopper;
        }
        return nullptr;
    }

    // The station the raw product is worth putting on: one that cooks it into what a bubble needs
    // (or a step towards it), or the chopper that fills the empty tray.
    bool LeadsToAnOrder(const TLRStation& station, eProduct raw) const
    {
        if (station.IsObjectID(kObjMeatChopper))
            return ChopperToFeed(raw, kNeedDepth) == &station;
        const eProduct cooked = station.WhatCook(raw);
        return cooked != kProductNone && (Needed(cooked) || Asked(cooked) > 0 || NeededRaw(cooked, kNeedDepth - 1));
    }

    const std::vector<TLRGrannyCook*>& Cooks() const { return mSeen.cooks; }

    // Where the cooks leave what they made for her to take: the places on their tables and the
    // blenders, whatever their kind.
    const std::vector<TLRSource*>& CookSlots() const { return mSeen.cookSlots; }

    bool IsCookSlot(const TLRObject& object) const
    {
        const std::vector<TLRSource*>& slots = CookSlots();
        return std::find(slots.begin(), slots.end(), &object) != slots.end();
    }

    // What the hands would hold after taking the product, as the kitchen allows; false when it
    // refuses or the result leads to no bubble.
    // made: the product is already made (on a station, a cook's place), so only whether it leads
    // to a bubble counts, not whether more of it is needed.
    bool WouldTake(eProduct product, bool made = false) const
    {
        return Kept(mSeen.wouldTake[made ? 1 : 0], product, [&] { return int(WouldTakeNow(product, made)); }) != 0;
    }

    bool WouldTakeNow(eProduct product, bool made) const
    {
        TLRDish right = mHands[kRightHand], left = mHands[kLeftHand];
        // The recipes of the dishes ordered first: a step only some other recipe allows (the
        // sauce on the potatoes before the meat) makes a dish nobody ordered and nothing finishes.
        const bool ordered = mCooking->PerformAction(right, left, product, true);
        if (!ordered)
        {
            right = mHands[kRightHand];
            left = mHands[kLeftHand];
            if (!mCooking->PerformAction(right, left, product, false))
                return false;
        }
        if (!KeepsAWayOut(right, left))
            return false;
        for (const TLRDish* changed : {&right, &left})
        {
            const TLRDish& before = changed == &right ? mHands[kRightHand] : mHands[kLeftHand];
            if (changed->Compare(before))
                continue;
            if (!ordered && !before.empty())
                return false;
            // A new dish of a made product only while more bubbles ask for it than her hands
            // carry (a dish on its way to its guest still counts).
            // The last free hand is kept for carrying raw food to the stoves, unless the dish
            // started there is whole.
            const TLRDish& other = changed == &right ? left : right;
            if (mCooking->ContainOrder(*changed) && before.empty() && !other.empty() && !Whole(*changed))
                return false;
            if (mCooking->ContainOrder(*changed) && !before.empty())
                return FollowsARecipe(before, product);
            if (mCooking->ContainOrder(*changed))
                return (made && Asked(product) > Carried(product)) || Needed(product);
            // Half of a pair that joins in her hand (a skewer for the raw pork): one at a time.
            if (Joined(product) != kProductNone && Carried(product) > 0)
                return false;
            // Made already: worth carrying when a bubble (or a step towards one) asks for it,
            // or when it is coffee for a guest whose hearts run low. What counts is what the hand
            // then holds: raw pork taken into a hand with a skewer is a raw kebab, wanted or not.
            if (changed->size() != 1)
                return false;
            const eProduct held = *changed->GetProducts().begin();
            return made ? Asked(held) > 0 || NeededRaw(held) || CoffeeWanted(held) : NeededRaw(held);
        }
        return false;
    }

    // Both hands full, one of them still leaves her hands by itself: a raw product for a station,
    // dirty or burnt food for the bin, coffee or a whole dish for a guest, or a dish whose every
    // missing product is made or cooking. Else neither dish can be finished, for want of a hand to
    // carry the raw food it lacks.
    bool KeepsAWayOut(const TLRDish& right, const TLRDish& left) const
    {
        return right.empty() || left.empty() || OnItsWayOut(right) || OnItsWayOut(left);
    }

    bool OnItsWayOut(const TLRDish& hand) const
    {
        if (Whole(hand) || TLRTrashbin::FirstChanceDrop(hand) ||
            (hand.size() == 1 &&
             (hand.FindProduct(kProductCoffee) || RawWithSomewhereToGo(*hand.GetProducts().begin()))))
            return true;
        for (const TLROrder& order : mCooking->GetOrders())
        {
            if (!order.Contain(hand))
                continue;
            bool reachable = true;
            for (eProduct product : order.GetProducts())
                reachable = reachable && (hand.FindProduct(product) || ReadyAt(product) || Cooking(product));
            if (reachable)
                return true;
        }
        return false;
    }

    // A raw product a bubble needs that leaves a full pair of hands by itself: a station that
    // cooks it stands empty and idle (one still holding its last dish gives that only into a free
    // hand), the chopper takes it, or it joins a product from a shelf in its own hand.
    bool RawWithSomewhereToGo(eProduct raw) const
    {
        if (!NeededRaw(raw))
            return false;
        if (Joined(raw) != kProductNone || ChopperToFeed(raw, kNeedDepth))
            return true;
        for (TLRStation* station : Stations())
        {
            const bool fed = std::any_of(mPutOn.begin(), mPutOn.end(),
                                         [station](const sPutOn& put) { return put.station == station; });
            if (station->IsRawType(raw) && !station->IsWork() && station->IsEmpty() && !fed)
                return true;
        }
        return false;
    }

    // A station or a cook makes the product now.
    bool Cooking(eProduct product) const
    {
        for (TLRStation* station : Stations())
            if (station->IsWork() && station->WhatCook(station->GetProductType()) == product)
                return true;
        for (TLRGrannyCook* cook : Cooks())
        {
            if (Becomes(cook->GetCurrentProduct(), product))
                return true;
            for (eProduct queued : cook->GetQueue())
                if (Becomes(queued, product))
                    return true;
        }
        return std::any_of(mPutOn.begin(), mPutOn.end(),
                           [product](const sPutOn& put) { return put.cooked == product; });
    }

    // The seated guest a coffee cheers up most: the one with the fewest hearts, below
    // kCoffeeMood, who takes it now (not while paying or waiting for dessert); null for none.
    // A guest waiting for a dish not yet under way has two cups at most: cup after cup only holds
    // her while nothing is cooked for her (a level had gone by in coffees while one potato waited).
    // After closing time a coffee only buys time for a dish on its way, and only once for a guest
    // (the closed level waits for her).
    TLRCustomerPlace* GuestForCoffee() const
    {
        const TUserData* progress = TUserData::GetInstance();
        const bool closed = progress && progress->GetLevelTime() <= 0.0f;
        for (TLRCustomerPlace* seat : ByPatience())
        {
            const TLRCustomer* guest = seat->GetCustomer();
            const auto cups = guest ? mCoffees.find(guest) : mCoffees.end();
            const int had = cups == mCoffees.end() ? 0 : cups->second;
            const bool again = had > 0;
            const bool underWay = guest && (!guest->WaitsForFood() || WithinReach(guest->GetOrder()));
            if (guest && !(closed && again) && guest->GetMood() < kCoffeeMood &&
                guest->GetState() >= TLRCustomer::kStateReadingMenu &&
                guest->GetState() != TLRCustomer::kStateWaitingForDessert &&
                guest->GetState() < TLRCustomer::kStateWaitingToPay &&
                (underWay || (!closed && had < kCupsWhileNothingCooks)))
                return seat;
        }
        return nullptr;
    }

    // The cups are counted by guest while she sits: a guest who has gone is forgotten, since a
    // guest who comes later may be given the same address.
    void ForgetGuestsWhoLeft()
    {
        const std::vector<TLRCustomerPlace*>& seats = mLevel->GetPlaces();
        std::erase_if(mCoffees, [&seats](const auto& cups) {
            return std::none_of(seats.begin(), seats.end(),
                                [&cups](const TLRCustomerPlace* seat) { return seat->GetCustomer() == cups.first; });
        });
    }

    bool CoffeeWanted(eProduct product) const
    {
        const bool carried = std::any_of(std::begin(mHands), std::end(mHands),
                                         [](const TLRDish& hand) { return hand.FindProduct(kProductCoffee); });
        return product == kProductCoffee && !carried && GuestForCoffee() != nullptr;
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
            if (state < TLRCustomer::kStateWaitingInLine || state > TLRCustomer::kStateGladInLine)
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

    // She walks to the jukebox or stands there while its tune starts.
    bool JukeboxVisited() const
    {
        const TLRJukeBox* jukebox = mLevel->GetJukeBox();
        return jukebox && (Queued(*jukebox) || jukebox->GetState() == TLRJukeBox::kStateStarting);
    }

    // The jukebox, ready, while someone waiting to be seated or served at the window is about to
    // leave: its tune raises the mood of them all at once.
    bool PlayTheJukebox(TPacedMove& move) const
    {
        TLRJukeBox* jukebox = mLevel->GetJukeBox();
        if (!jukebox || jukebox->GetState() != TLRJukeBox::kStateReady)
            return false;
        int lowest = TLRCustomer::kMaxMood;
        if (TLRCustomerQueue* line = mLevel->GetCustomerQueue())
            for (int index = 0; index < line->GetPlaceCount(); ++index)
                if (const TLRCustomerGroup* party = line->GetGroup(index); party && !party->GetCustomers().empty())
                {
                    const TLRCustomer* front = party->GetCustomers().front();
                    const int state = front->GetState();
                    if (state >= TLRCustomer::kStateWaitingInLine && state <= TLRCustomer::kStateGladInLine)
                        lowest = std::min(lowest, front->GetMood());
                }
        TLRCarPlace* window = mLevel->GetCarPlace();
        if (const TLRCar* car = window ? window->GetCar() : nullptr)
            lowest = std::min(lowest, car->GetMood());
        return lowest <= kJukeboxMood && Tap(*jukebox, "play the jukebox", move);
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
            if (seat->IsNeedDessert() && HoldsFor(TLROrder(kProductDessert)) && Tap(*seat, "dessert", move))
                return true;
            if (guest->GetState() == TLRCustomer::kStatePhoto && Tap(*seat, "photo", move))
                return true;
        }
        if (HoldsFor(TLROrder(kProductCoffee)))
            if (TLRCustomerPlace* seat = GuestForCoffee(); seat && Tap(*seat, "coffee", move))
            {
                ++mCoffees[seat->GetCustomer()];
                return true;
            }
        TLRCarPlace* window = mLevel->GetCarPlace();
        const TLRCar* car = window ? window->GetCar() : nullptr;
        if (car && car->GetEffectiveState() == TLRCar::kStateAtWindow)
            for (const TLROrder& order : car->GetOrders())
                if (HoldsFor(order) && Tap(*window, "serve the car", move))
                    return true;
        return false;
    }

    bool TakeMoney(TPacedMove& move) const
    {
        for (TLRCustomerPlace* seat : mLevel->GetPlaces())
            if (seat->GetCustomer() && seat->GetCustomer()->GetState() == TLRCustomer::kStateWaitingToPay &&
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

    // ---- putting a dish together ----

    // The open orders, the least patient first: the seated guests' and each of the car's, which
    // loses hearts as they do (a car left last whatever its hearts drives off unserved).
    std::vector<TLROrder> OrdersByPatience() const
    {
        std::vector<std::pair<int, TLROrder>> waiting;
        // A guest she is on her way to serve has had her attention already.
        for (TLRCustomerPlace* seat : ByPatience())
            if (const TLRCustomer* guest = seat->GetCustomer(); guest && guest->WaitsForFood() && !Queued(*seat))
                waiting.emplace_back(guest->GetMood(),
                                     seat->IsNeedDessert() ? TLROrder(kProductDessert) : guest->GetOrder());
        TLRCarPlace* window = mLevel->GetCarPlace();
        if (const TLRCar* car = window ? window->GetCar() : nullptr)
            for (const TLROrder& order : car->GetOrders())
                waiting.emplace_back(car->GetMood(), order);
        std::stable_sort(waiting.begin(), waiting.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<TLROrder> orders;
        for (const auto& [mood, order] : waiting)
            orders.push_back(order);
        return orders;
    }

    // What of the order her hands hold already (the hand holding most of it); empty for none.
    TLROrder BegunPart(const TLROrder& order) const
    {
        TLROrder begun;
        for (const TLRDish& hand : mHands)
            if (!hand.empty() && order.Contain(hand) && hand.size() > begun.size())
                begun = hand;
        return begun;
    }

    // The product is ready to be taken now: a source gives it, or a station or a cook's table
    // holds it made.
    const TLRObject* ReadyAt(eProduct product) const
    {
        for (TLRStation* station : Stations())
            if (!station->IsWork() && !station->IsEmpty() && station->GetProductType() == product)
                return station;
        for (TLRSource* place : CookSlots())
            if (place->GetProductType() == product)
                return place;
        for (TLRSource* source : Sources())
            if (source->GetProductType() == product)
                return source;
        return nullptr;
    }

    // Every product the order still lacks is ready or under way, so what is begun now is
    // finished and served soon instead of filling a hand while the rest is still to be cooked.
    bool WithinReach(const TLROrder& order) const
    {
        const TLROrder begun = BegunPart(order);
        for (eProduct product : order.GetProducts())
            if (!begun.FindProduct(product) && !ReadyAt(product) && Supplied(product) == 0)
                return false;
        return true;
    }

    // Taking the product puts it into the hand that holds the order's begun part, or into an
    // empty hand, and the dish there stays a part of the order (the kitchen allows that step now).
    bool AddsTowards(const TLROrder& order, eProduct product) const
    {
        TLRDish right = mHands[kRightHand], left = mHands[kLeftHand];
        if (!mCooking->PerformAction(right, left, product, true))
            return false;
        for (const TLRDish* changed : {&right, &left})
        {
            const TLRDish& before = changed == &right ? mHands[kRightHand] : mHands[kLeftHand];
            if (!changed->Compare(before))
                return order.Contain(*changed) && (before.empty() || order.Contain(before)) &&
                       FollowsTheRecipe(before, product, order) && KeepsAWayOut(right, left);
        }
        return false;
    }

    // The product goes onto the begun dish in the order the order's own recipe takes it (the
    // rice and the pork before their sauce): a step only another guest's recipe allows makes a
    // dish that can no longer become this one.
    bool FollowsTheRecipe(const TLRDish& begun, eProduct product, const TLROrder& order) const
    {
        if (begun.empty())
            return true;
        TLRCookingManager::TRecipes own;
        for (const TLRRecipe& recipe : mCooking->GetRecipes())
            if (recipe.GetProducts().Compare(order))
                own.insert(recipe);
        return own.empty() || mCooking->Permit(begun, product, own);
    }

    // Some open order the begun dish grows towards takes the product at this step of its recipe.
    bool FollowsARecipe(const TLRDish& begun, eProduct product) const
    {
        TLROrder grown = begun;
        grown.AddToOrder(product);
        const std::list<TLROrder>& orders = mCooking->GetOrders();
        return std::any_of(orders.begin(), orders.end(), [&](const TLROrder& order) {
            return order.Contain(grown) && FollowsTheRecipe(begun, product, order);
        });
    }

    // For the least patient guest whose order can be put together now (its products made, under
    // way or on the shelves), the next product the dish takes: the base before what goes on it.
    // A player works for the order in front of her, not for the product a shelf happens to offer.
    bool AssembleAnOrder(TPacedMove& move) const
    {
        for (const TLROrder& order : OrdersByPatience())
        {
            if (HoldsFor(order) || !WithinReach(order))
                continue;
            const TLROrder begun = BegunPart(order);
            for (eProduct product : order.GetProducts())
            {
                const TLRObject* at = begun.FindProduct(product) ? nullptr : ReadyAt(product);
                if (at && AddsTowards(order, product) && Tap(*at, "put a dish together", move))
                    return true;
            }
        }
        return false;
    }

    // ---- the kitchen ----

    // A stove whose dish is done and will burn within moments: a player takes it off first of
    // all, when a bubble wants it and her hands take it.
    bool SaveFromBurning(TPacedMove& move) const
    {
        for (TLRHeatStation* stove : All<TLRHeatStation>(kObjStation))
        {
            const int state = stove->GetState();
            if (state >= TLRHeatStation::kStateCooked && state < TLRHeatStation::kStateBurnt && !stove->IsEmpty() &&
                WouldTake(stove->GetProductType(), true) && Tap(*stove, "save from burning", move))
                return true;
        }
        return false;
    }

    // What a station has made for a bubble; a coffee for the guest with the fewest hearts only
    // when asked for it (coffee: true), after the orders' own errands.
    bool TakeFromAStation(TPacedMove& move, bool coffee = false) const
    {
        for (TLRStation* station : Stations())
            if (!station->IsWork() && !station->IsEmpty() && (station->GetProductType() == kProductCoffee) == coffee &&
                WouldTake(station->GetProductType(), true) && Tap(*station, "take from a station", move))
                return true;
        return false;
    }

    bool PutRawOnAStation(TPacedMove& move) const
    {
        for (TLRStation* station : Stations())
        {
            // A station done with its last product takes the raw one as she takes that out.
            if (station->IsWork() || (!station->IsEmpty() && !HasEmptyHand()))
                continue;
            for (const TLRDish& hand : mHands)
            {
                const std::vector<eProduct>& added = hand.GetAdditionOrder();
                if (added.size() == 1 && station->IsRawType(added.front()) && LeadsToAnOrder(*station, added.front()) &&
                    Tap(*station, "cook", move))
                {
                    mPutOn.push_back({station, station->WhatCook(added.front()), kPutOnSeconds});
                    return true;
                }
            }
            // A station that starts from nothing (a tap, a blender).
            if (station->IsRawType(kProductNone) && Needed(station->WhatCook(kProductNone)) &&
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

    // The product is in the order, or a station (or the chopper's tray, or the product it joins
    // in her hand) makes it, in a few steps, into a product of the order.
    bool LeadsTo(eProduct product, const TLROrder& order, int depth = kNeedDepth) const
    {
        if (product == kProductNone || depth == 0)
            return false;
        if (order.FindProduct(product))
            return true;
        for (TLRStation* station : Stations())
            if (const eProduct cooked = station->WhatCook(product);
                cooked != kProductNone && cooked != product && LeadsTo(cooked, order, depth - 1))
                return true;
        for (TLRStation* chopper : Choppers())
            if (chopper->IsRawType(product))
                for (TLRMincedMeat* tray : Trays())
                    if (LeadsTo(tray->GetProductType(), order, depth - 1))
                        return true;
        return LeadsTo(Joined(product), order, depth - 1);
    }

    // How soon the product is wanted: first what a dish begun in her hands still lacks (that
    // hand stays taken until the dish is served), then by the place in OrdersByPatience of the
    // first order it leads to (past the end for none), and for one order what still has to cook
    // before what goes on the plate as it is.
    size_t Urgency(eProduct product, const std::vector<TLROrder>& orders) const
    {
        for (const TLROrder& order : orders)
        {
            const TLROrder begun = BegunPart(order);
            if (!begun.empty())
                for (eProduct missing : order.GetProducts())
                    if (!begun.FindProduct(missing) && LeadsTo(product, TLROrder(missing)))
                        return 0;
        }
        for (size_t rank = 0; rank < orders.size(); ++rank)
            if (LeadsTo(product, orders[rank]))
                return 1 + 2 * rank + (orders[rank].FindProduct(product) ? 1 : 0);
        return 1 + 2 * orders.size();
    }

    // From the shelves, the trays and the cooks' tables, what the least patient guest's order
    // needs first (the start of its longest chain as much as its last step).
    bool TakeAProduct(TPacedMove& move) const
    {
        struct sOffer
        {
            TLRObject* object;
            eProduct product;
            bool made;
            size_t urgency;
        };
        const std::vector<TLROrder> orders = OrdersByPatience();
        std::vector<sOffer> offers;
        for (TLRObject* object : mLevel->GetObjects())
        {
            if (object->IsObjectID(kObjTrigger))
                continue;
            eProduct product = kProductNone;
            if (object->IsObjectID(kObjMincedMeat))
            {
                const auto* tray = static_cast<const TLRMincedMeat*>(object);
                product = tray->GetPortions() > 0 ? tray->GetProductType() : kProductNone;
            }
            else if (object->IsObjectID(kObjSource))
                product = static_cast<const TLRSource*>(object)->GetProductType();
            // What a cook has put on her table is made already.
            if (product != kProductNone)
                offers.push_back({object, product, IsCookSlot(*object), Urgency(product, orders)});
        }
        std::stable_sort(offers.begin(), offers.end(),
                         [](const sOffer& a, const sOffer& b) { return a.urgency < b.urgency; });
        for (const sOffer& offer : offers)
            if (WouldTake(offer.product, offer.made) && Tap(*offer.object, "take a product", move))
                return true;
        return false;
    }

    // A holder's or the dish-of-the-day counter's dish, when it is what a bubble asks.
    bool TakeADish(TPacedMove& move) const
    {
        for (TLRHolder* holder : All<TLRHolder>(kObjFoodHolder))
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

    // A hand of dirty dishes or burnt food is of no use but to the bin, which takes it alone:
    // with both hands taken she frees that one before the next errand.
    // Only what her hands hold now counts: a dirty plate she only plans to pick up may not come
    // (the guest is still paying), and the bin then takes the dish in the other hand too.
    bool BinWhatOnlyTheBinTakes(TPacedMove& move) const
    {
        if (HasEmptyHand() || (!TLRTrashbin::FirstChanceDrop(mHeroine->GetHand(kRightHand)) &&
                               !TLRTrashbin::FirstChanceDrop(mHeroine->GetHand(kLeftHand))))
            return false;
        for (TLRTrashbin* bin : All<TLRTrashbin>(kObjTrashbin))
            if (Tap(*bin, "bin what only the bin takes", move))
                return true;
        return false;
    }

    // The hand holds one product that a shelf gives.
    bool FromAShelf(const TLRDish& hand) const
    {
        if (hand.size() != 1)
            return false;
        const eProduct product = *hand.GetProducts().begin();
        const std::vector<TLRSource*>& shelves = Sources();
        return std::any_of(shelves.begin(), shelves.end(),
                           [product](const TLRSource* shelf) { return shelf->GetProductType() == product; });
    }

    // Dirty dishes go to the bin; so does what no bubble asks for any more. The bin takes only
    // the dirty or burnt hand when one is, else both hands: she does not go there while that would
    // throw away a dish on its way to a bubble.
    bool EmptyTheHands(TPacedMove& move) const
    {
        bool useful[2] = {false, false};
        bool useless = false;
        for (int side : {kRightHand, kLeftHand})
        {
            const TLRDish& hand = mHands[side];
            if (hand.empty())
                continue;
            const bool dirty = hand.FindProduct(kProductDirtyPlate) || hand.FindProduct(kProductDirtyGlass);
            const bool coffee = hand.size() == 1 && hand.FindProduct(kProductCoffee) && GuestForCoffee();
            useful[side] = !dirty && (coffee || mCooking->ContainOrder(hand) ||
                                      (hand.size() == 1 && NeededRaw(*hand.GetProducts().begin())));
            useless = useless || !useful[side];
        }
        // A lone product from a shelf is taken again in one visit: losing it costs less than
        // a hand kept full of what nobody wants.
        // Stuck so long that a hand of nothing useful blocks all else: that hand goes, and with it
        // whatever the bin takes from the other.
        const bool stuck = mIdleSeconds >= kStuckSeconds;
        const bool bothFull = !mHands[kRightHand].empty() && !mHands[kLeftHand].empty();
        const auto costly = [&](int side) { return useful[side] && !FromAShelf(mHands[side]) && !stuck; };
        if (stuck && bothFull && !Whole(mHands[kRightHand]) && !Whole(mHands[kLeftHand]))
            useless = true; // two begun dishes and nothing to do: neither can be finished
        const auto [rightThrown, leftThrown] = TLRTrashbin::HandsThrown(mHands[kRightHand], mHands[kLeftHand]);
        if (!useless || (rightThrown && costly(kRightHand)) || (leftThrown && costly(kLeftHand)))
            return false;
        for (TLRTrashbin* bin : All<TLRTrashbin>(kObjTrashbin))
            if (Tap(*bin, "empty the hands", move))
                return true;
        return false;
    }

    // A stove asking for its turn.
    bool AnswerATurn(TPacedMove& move) const
    {
        for (TLRStove* stove : All<TLRStove>(kObjStove))
            if (TLRTrigger* turn = stove->GetQualityTrigger(); turn && turn->Active() && Tap(*turn, "turn", move))
                return true;
        return false;
    }

    // A burnt product blocks its burner for every dish to come: a player takes it off as soon as
    // a hand is free for it, before fetching more to cook.
    bool ClearABurntPan(TPacedMove& move) const
    {
        for (TLRStation* station : Stations())
        {
            const eProduct held = station->GetProductType();
            if (!station->IsWork() && !station->IsEmpty() && TLRTrashbin::FirstChanceDrop(TLROrder(held)) &&
                GoesIntoAFreeHand(held) && Tap(*station, "clear a burnt pan", move))
                return true;
        }
        return false;
    }

    // A station holding what no bubble wants any more (or burnt) is emptied into her free hand,
    // for the bin: it blocks the station (and the cook who waits for that burner). The other hand
    // may hold a begun dish, as long as what comes off goes into the free hand, not onto it.
    bool ClearAStation(TPacedMove& move) const
    {
        for (TLRStation* station : Stations())
            if (!station->IsWork() && !station->IsEmpty() && !station->IsRawType(kProductNone) &&
                !WouldTake(station->GetProductType(), true) && GoesIntoAFreeHand(station->GetProductType()) &&
                Tap(*station, "clear a station", move))
                return true;
        // A cook whose orders wait for a free place (a blender) while her places hold what
        // nobody asks for any more: one of them is emptied the same way.
        for (TLRGrannyCook* cook : Cooks())
        {
            if (cook->GetQueue().empty() || cook->GetCurrentProduct() != kProductNone)
                continue;
            for (const TLRGrannyCook::TSlot& slot : cook->GetSlots())
            {
                const auto* place = dynamic_cast<const TLRSource*>(slot.object);
                const eProduct held = place ? place->GetProductType() : kProductNone;
                if (held != kProductNone && !WouldTake(held, true) && GoesIntoAFreeHand(held) &&
                    Tap(*slot.object, "clear a cook's place", move))
                    return true;
            }
        }
        return false;
    }

    // A burnt pot blocks its burner for every dish after it, and a dish nobody wants on a cook's
    // table keeps her from putting down the next one: a player clears either as soon as a hand is
    // free, before fetching more raw food, not once there is nothing else to do.
    bool UnblockTheKitchen(TPacedMove& move) const
    {
        for (TLRHeatStation* stove : All<TLRHeatStation>(kObjStation))
            if (stove->GetState() == TLRHeatStation::kStateBurnt && !stove->IsEmpty() &&
                GoesIntoAFreeHand(stove->GetProductType()) && Tap(*stove, "clear a burnt stove", move))
                return true;
        const std::vector<TLRSource*> places = All<TLRSource>(OBJ_GRANNY_PLACE);
        for (TLRGrannyCook* cook : Cooks())
        {
            if (cook->GetCurrentProduct() == kProductNone && cook->GetQueue().empty())
                continue;
            for (TLRSource* place : places)
            {
                const eProduct product = place->GetProductType();
                if (product != kProductNone && !WouldTake(product, true) && GoesIntoAFreeHand(product) &&
                    Tap(*place, "clear a cook's table", move))
                    return true;
            }
        }
        return false;
    }

    bool GoesIntoAFreeHand(eProduct product) const
    {
        TLRDish right = mHands[kRightHand], left = mHands[kLeftHand];
        if (!mCooking->PerformAction(right, left, product, false))
            return false;
        return (mHands[kRightHand].empty() && !right.empty() && left.Compare(mHands[kLeftHand])) ||
               (mHands[kLeftHand].empty() && !left.empty() && right.Compare(mHands[kRightHand]));
    }

    // While a lesson step waits for a tap and nothing above is worth doing, the tap the lesson
    // leaves open: what it has not locked.
    bool FollowTheLesson(TPacedMove& move) const
    {
        if (CurrentStep() == "none")
            return false;
        for (TLRObject* object : mLevel->GetObjects())
            if (!object->mLocked && !object->IsObjectID(kObjCustomerPlace) && !object->IsObjectID(kObjTrashbin) &&
                !object->IsObjectID(kObjKetta) && Usable(*object) && Tap(*object, "follow the lesson", move))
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

    // The careless player does what a running lesson asks (the lesson, and the level's clock with
    // it, waits for that), and is careless otherwise.
    bool CarelessNow() const { return mCareless && CurrentStep() == "none"; }

    // An answer not worked out yet this choice.
    static constexpr int8_t kUnknown = -1;
    struct sSeen
    {
        std::vector<TLRStation*> stations;
        std::vector<TLRStation*> choppers;
        std::vector<TLRMincedMeat*> trays;
        std::vector<TLRSource*> sources;
        std::vector<TLRGrannyCook*> cooks;
        std::vector<TLRSource*> cookSlots;
        std::array<int8_t, kProductCount> joined;
        std::array<int16_t, kProductCount> supplied;
        std::array<std::array<int8_t, kProductCount>, kNeedDepth + 1> neededRaw;
        std::array<std::array<int8_t, kProductCount>, 2> wouldTake; // by whether the product is made
    };

    bool mCareless;
    mutable sSeen mSeen;
    TLRLevel* mLevel = nullptr;
    TLRCookingManager* mCooking = nullptr;
    TLRKetta* mHeroine = nullptr;
    TLRDish mHands[2];
    mutable const TLRObject* mChosen = nullptr;
    mutable std::vector<sPutOn> mPutOn;
    mutable std::map<const TLRCustomer*, int> mCoffees; // the cups each guest was served
    const TLRObject* mLastObject = nullptr;
    float mIdleSeconds = 0.0f;
    TLRDish mLastHands[2];
};

} // namespace

std::unique_ptr<TPacedBrain> MakeRestaurantBrain(bool careless)
{
    return std::make_unique<TRestaurantBrain>(careless);
}

} // namespace VT51::Testing
