// The heroine's service: her queue of objects with its check marks, what she does on arrival at
// each kind of object with her two hands, the blinking of the orders she can serve and the two
// power-ups. A dry-run visit decides on the planned hands and changes no object.
#include "restaurant/play/ketta.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "restaurant/guests/car.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/chili.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/helpcaller.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/place.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/kitchen/trashbin.h"
#include "restaurant/kitchen/trigger.h"
#include "restaurant/play/level.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/localstring.h"

using namespace VT51;

namespace {

constexpr const char* kTakeSound = "audio/sfx/game/ketta_take";
constexpr const char* kPowerUpCurves = "config/curves/fx_message_powerup.xml";
constexpr int kPowerUpLayer = 1000;
const TVec2 kPowerUpOffset(-20.0f, -90.0f);
const TVec2 kPowerUpBox(300.0f, 200.0f);
constexpr int kHeartsMood = 4;
constexpr float kBinDropAbove = 50.0f;

// The steps her successful visits end, in the order they are reported.
const std::initializer_list<eTutorial> kArrivalSteps = {
    kTutorialGmToCustomer,
    kTutorialGmTakeSouse,
    kTutorialGmTakeBiscuit,
    kTutorialGmTakeProduct,
    kTutorialGmOrder,
    kTutorialTtToCustomer,
    kTutorialTtTakeProduct,
    kTutorialTtPutToStove2,
    kTutorialTtPutToStove1,
    kTutorialTtTakeMeat2,
    kTutorialTtMakeKebab,
    kTutorialTtTakeMeat,
    kTutorialTtPutToMeatchopper,
    kTutorialTtTakeRaw,
    kTutorialSubTakeProduct,
    kTutorialSubTakeTomato,
    kTutorialSubTakeBread,
    kTutorialSubPutToStove,
    kTutorialSubTakeRaw,
    kTutorialSubHamTakeHam,
    kTutorialSubHamTakeBread,
    kTutorialHhPastaTakeSouce,
    kTutorialHhPastaTakeProduct,
    kTutorialHhPastaPutToStove,
    kTutorialHhPastaTakeRaw,
    kTutorialHhEyesMake,
    kTutorialHhEyesTakeProd,
    kTutorialHhEyesPutToStove,
    kTutorialHhEyesTakeRaw,
    kTutorialLrSandwichTakeCutlet,
    kTutorialLrSandwichTakeBread,
    kTutorialLrSandwichPutCutletRaw,
    kTutorialLrSandwichTakeCutletRaw,
    kTutorialLrSandwichMeatToMeatchopper,
    kTutorialLrSandwichTakeMeat,
    kTutorialLrSoupTakeSoup,
    kTutorialLrSoupTakeBread,
    kTutorialLrSoupOrder,
};

constexpr eProduct kNeverSpiced[] = {kProductCola,    kProductIce,   kProductDirtyPlate, kProductDirtyGlass,
                                     kProductDessert, kProductSnack, kProductCoffee};
constexpr eProduct kSpiceable[] = {
    kProductSouseWhite, kProductSouseRed,   kProductPotato,    kProductMeat,      kProductCutlet,     kProductSoupClam,
    kProductSoupTomato, kProductSpaghetti,  kProductBrownEyes, kProductGreenEyes, kProductSaladGreen, kProductSaladRed,
    kProductWhiteBread, kProductBrownBread, kProductRice,      kProductDicedPork, kProductKebab,      kProductMeatballs,
};

template <size_t N>
bool ContainsAny(const TLROrder& order, const eProduct (&products)[N])
{
    return std::any_of(std::begin(products), std::end(products), [&](eProduct p) { return order.FindProduct(p); });
}

bool Holds(const TLRDish& dish, eProduct product)
{
    return dish.size() == 1 && dish.FindProduct(product);
}

bool IsDirty(const TLRDish& dish)
{
    return Holds(dish, kProductDirtyPlate) || Holds(dish, kProductDirtyGlass);
}

// The cooking manager's verdict on adding the product to one of the two dishes; without a
// manager nothing may be taken.
bool PerformAction(TLRDish& first, TLRDish& second, eProduct product)
{
    TLRCookingManager* cooking = TLRCookingManager::m_this;
    return cooking && cooking->PerformAction(first, second, product, false);
}

bool PerformAction(TLRDish& first, TLRDish& second, const TLRDish& dish)
{
    TLRCookingManager* cooking = TLRCookingManager::m_this;
    return cooking && cooking->PerformAction(first, second, dish);
}

// The level's stove whose turn trigger the object is, else null.
TLRStove* StoveOfTurn(const TLRObject* trigger)
{
    if (const TLRLevel* level = TLRLevel::m_this)
        for (TLRObject* object : level->GetObjects())
            if (object->IsObjectID(kObjStove) && static_cast<TLRStove*>(object)->GetQualityTrigger() == trigger)
                return static_cast<TLRStove*>(object);
    return nullptr;
}

// The guest seated at a serving place that is a table seat, else null.
TLRCustomer* SeatedGuest(TLRObject* place)
{
    return place->IsObjectID(kObjCustomerPlace) ? static_cast<TLRCustomerPlace*>(place)->GetCustomer() : nullptr;
}

// The car standing at a serving place that is the car window, else null.
TLRCar* CarAtWindow(TLRObject* place)
{
    return place->IsObjectID(kObjCarPlace) ? static_cast<TLRCarPlace*>(place)->GetCar() : nullptr;
}

bool CarOrdered(const TLRCar& car, const TLROrder& order)
{
    const std::vector<TLROrder>& orders = car.GetOrders();
    return std::any_of(orders.begin(), orders.end(),
                       [&](const TLROrder& ordered) { return !ordered.empty() && ordered.Compare(order); });
}

constexpr int kRight = TLRKetta::kRight;
constexpr int kLeft = TLRKetta::kLeft;

// A product taken into the hands (the real ones, or the planned ones on a dry run) as the cooking
// manager allows it on copies. A real take then calls take, which must give the product, lets
// quality adjust the copies against the hands as they were, and plays the take sound.
template <class TTake, class TQuality>
bool TakeInto(TLRDish* hands, eProduct product, bool dryRun, TTake take, TQuality quality)
{
    TLRDish right = hands[kRight], left = hands[kLeft];
    if (!PerformAction(right, left, product))
        return false;
    if (!dryRun)
    {
        if (take() != product)
            return false;
        quality(right, left, hands);
        kitchen::PlaySound(kTakeSound);
    }
    hands[kRight] = right;
    hands[kLeft] = left;
    return true;
}

// A dish offered by a holder or the dish-of-the-day counter: merged into what a hand holds when a
// recipe allows, else into the first empty hand. take moves it (or one portion) out of its
// object; a dry run only fills the hands.
template <class TTake>
bool ReceiveDish(TLRDish* hands, const TLRDish& offered, bool dryRun, TTake take)
{
    TLRDish right = hands[kRight], left = hands[kLeft];
    if (PerformAction(right, left, offered))
    {
        hands[kRight] = right;
        hands[kLeft] = left;
        if (!dryRun)
        {
            TLRDish scratch;
            take(scratch);
        }
        return true;
    }
    for (TLRDish& hand : {std::ref(hands[kRight]), std::ref(hands[kLeft])})
        if (hand.empty())
        {
            if (dryRun)
                hand = offered;
            else
            {
                take(hand);
                kitchen::PlaySound(kTakeSound);
            }
            return true;
        }
    return false;
}

} // namespace

// ---- queue and check marks ----

void TLRKetta::AddObject(TLRObject* object)
{
    const TPoint centre = object ? object->GetTouchCentre() : TPoint();
    AddObject(object, TVec2(float(centre.x), float(centre.y)));
}

void TLRKetta::AddObject(TLRObject* object, const TVec2& tappedAt)
{
    // The level queues only objects the lesson leaves usable; each of them counts, also while
    // she walks through a lesson's step.
    if (object)
    {
        mQueue.push_back(object);
        mQueuedAt.push_back(tappedAt);
        UpdateOrdersBlink();
    }
    ClearCheckMarks();
    ResetCheckMarks();
}

void TLRKetta::AddCustomerPlace(TLRObject* place)
{
    if (place)
        mServingPlaces.push_back(place);
}

void TLRKetta::ClearCheckMarks()
{
    if (mTarget)
        mTarget->SetPointer(false, 0);
    for (TLRObject* object : mQueue)
        object->SetPointer(false, 0);
}

void TLRKetta::ResetCheckMarks()
{
    int number = 1;
    if (mTarget)
        mTarget->SetPointer(true, number++);
    for (TLRObject* object : mQueue)
        object->SetPointer(true, number++);
}

void TLRKetta::FalseCheckpoint()
{
    ClearCheckMarks();
    mQueue.clear();
    mQueuedAt.clear();
    UpdateOrdersBlink();
}

void TLRKetta::DropChain()
{
    ClearCheckMarks();
    FalseCheckpoint();
    mTarget = nullptr;
    mWalker.Stop();
    SetState(kStateStand);
    SetPosition(GetPosition());
    ResetCheckMarks();
}

void TLRKetta::Action()
{
    ClearCheckMarks();
    if (ProcessObject(mTarget, false))
    {
        // What she throws away is put nowhere a lesson step asks for.
        if (!mTarget->IsObjectID(kObjTrashbin))
            kitchen::CompleteTutorialSteps(kArrivalSteps);
    }
    else
    {
        // Said where it was asked for, and why; only this tap is dropped.
        mRefusal.Show(mTargetAt, WhyRefused(mTarget));
    }
    mTarget = nullptr;
    if (mState != kStateJukebox)
        SetState(kStateStand);
    SetPosition(GetPosition());
    UpdateOrdersBlink();
    ResetCheckMarks();
}

// ---- visits ----

bool TLRKetta::ProcessObject(TLRObject* object, bool dryRun)
{
    if (!object)
        return false;
    if (object->GetObjectID() == kObjJukebox)
    {
        if (dryRun || !static_cast<TLRJukeBox*>(object)->Interact())
            return false;
        SetState(kStateJukebox);
        mJukeboxAt = mTargetAt;
        return true;
    }
    if (mState == kStateJukebox)
    {
        // Any other visit, even one foreseen, ends her turn at the jukebox.
        SetState(kStateStand);
        UpdateDishes();
    }

    bool ok = false;
    if (object->IsObjectID(kObjHelpCaller))
    {
        // Only a ringing phone has an apprentice to call: a visit to it at any other time does
        // nothing, and is refused.
        auto* phone = static_cast<TLRHelpCaller*>(object);
        ok = phone->GetState() == TLRHelpCaller::kStateReady;
        if (ok && !dryRun)
            phone->Call();
    }
    else if (object->IsObjectID(kObjTrigger))
    {
        auto* trigger = static_cast<TLRTrigger*>(object);
        // A turn no longer asked for, or an order her cook has no room for, is a visit that does
        // nothing: refused, unless the stove's finished product comes along.
        ok = trigger->Active() && !trigger->IsFull();
        if (ok && !dryRun)
            trigger->Interact();
        // A stove's turn lies at its foot, under her when she stands there: what the stove has
        // finished comes along, as a visit of the stove would take it.
        if (TLRStove* stove = StoveOfTurn(object))
            ok = TakeFromStation(stove, dryRun) || ok;
    }
    else if (object->IsObjectID(kObjChili))
        ok = !dryRun && VisitChili(object);
    else if (object->IsObjectID(kObjStation))
        ok = ProcessStation(static_cast<TLRStation*>(object), dryRun);
    else if (object->IsObjectID(kObjSource) || object->IsObjectID(kObjMincedMeat))
        ok = TakeProduct(object, dryRun);
    else if (object->IsObjectID(kObjCustomerPlace))
        ok = ProcessTable(static_cast<TLRCustomerPlace*>(object), dryRun);
    else if (object->IsObjectID(kObjCarPlace))
        ok = !dryRun && ServeCar(static_cast<TLRCarPlace*>(object));
    else if (object->IsObjectID(kObjTrashbin))
    {
        if (dryRun)
        {
            // The plan keeps what the visit will keep (a dish beside a dirty plate).
            const auto [rightThrown, leftThrown] =
                TLRTrashbin::HandsThrown(mPlannedHands[kRight], mPlannedHands[kLeft]);
            if (rightThrown)
                mPlannedHands[kRight] = TLRDish();
            if (leftThrown)
                mPlannedHands[kLeft] = TLRDish();
        }
        else
            ok = static_cast<TLRTrashbin*>(object)->PutItems(mHands[kRight], mHands[kLeft]);
    }
    else if (object->IsObjectID(kObjFoodHolder))
        ok = VisitHolder(object, dryRun);
    else if (object->IsObjectID(kObjDishOfTheDay))
        ok = VisitDishOfTheDay(object, dryRun);
    UpdateDishes();
    return ok;
}

bool TLRKetta::VisitChili(TLRObject* object)
{
    auto* chili = static_cast<TLRChili*>(object);
    if (!chili->IsFilled())
        return false;
    for (TLRDish& hand : mHands)
        if (CanTakeChili(hand) && chili->Take())
        {
            hand.mSpiced = true;
            kitchen::PlaySound(kTakeSound);
            return true;
        }
    return false;
}

bool TLRKetta::TakeProduct(TLRObject* object, bool dryRun)
{
    auto* tray = object->IsObjectID(kObjMincedMeat) ? static_cast<TLRMincedMeat*>(object) : nullptr;
    auto* source = tray ? nullptr : static_cast<TLRSource*>(object);
    if (tray && tray->GetPortions() <= 0)
        return false;
    const eProduct product = tray ? tray->GetProductType() : source->GetProductType();
    if (product == kProductNone)
        return false;

    // A fresh product from a place or a blender earns the dish it went into a quality point.
    bool quality = false;
    if (object->IsObjectID(OBJ_GRANNY_PLACE) || object->IsObjectID(OBJ_BLENDER))
        quality = static_cast<TLRHeldProduct*>(object)->IsQuality();
    return TakeInto(
        HandsFor(dryRun), product, dryRun, [&] { return tray ? tray->Take() : source->Take(); },
        [quality](TLRDish& right, TLRDish& left, const TLRDish* before) {
            if (!quality)
                return;
            if (!right.Compare(before[kRight]))
                ++right.mQuality;
            else if (!left.Compare(before[kLeft]))
                ++left.mQuality;
        });
}

bool TLRKetta::ProcessStation(TLRStation* station, bool dryRun)
{
    TLRDish* hands = HandsFor(dryRun);
    bool ok = false;
    bool took = false;
    if (!station->IsWork())
    {
        // One visit puts her single raw product in and takes the finished product out; only the
        // first hand holding one product the station cooks is tried.
        bool rawInHand = false;
        for (int hand : {kRight, kLeft})
        {
            const TLRAdditionOrder& added = hands[hand].GetAdditionOrder();
            if (added.size() != 1 || !station->IsRawType(added.front()))
                continue;
            rawInHand = true;
            const eProduct raw = added.front();
            const TLRDish keep = hands[hand];
            hands[hand] = TLRDish();
            if (station->IsEmpty())
                ok = true;
            else
                ok = took = TakeFromStation(station, dryRun);
            if (!ok)
                hands[hand] = keep;
            else if (!dryRun)
                station->Run(raw);
            break;
        }
        if (!rawInHand && station->IsRawType(kProductNone) && station->IsEmpty() && !dryRun)
        {
            station->Run(kProductNone);
            ok = true;
        }
    }
    // A station whose time is up finishes now, and what it holds is taken (unless this visit
    // took it already).
    station->Update(0.0f);
    if (!took && TakeFromStation(station, dryRun))
        ok = true;
    return ok;
}

bool TLRKetta::TakeFromStation(TLRStation* station, bool dryRun)
{
    if (station->IsWork() || station->IsEmpty())
        return false;
    const int quality = station->IsQuality() ? 1 : 0;
    return TakeInto(
        HandsFor(dryRun), station->GetProductType(), dryRun, [station] { return station->Take(); },
        [quality](TLRDish& right, TLRDish& left, const TLRDish* before) {
            if (quality + before[kRight].mQuality > 0 && !right.Compare(before[kRight]))
                right.mQuality = before[kRight].mQuality + quality;
            else if (quality + before[kLeft].mQuality > 0 && !left.Compare(before[kLeft]))
                left.mQuality = before[kLeft].mQuality + quality;
        });
}

bool TLRKetta::ProcessCustomer(TLRCustomerPlace* place, bool dryRun)
{
    TLRDish* hands = HandsFor(dryRun);
    if (place->HaveDirtyItem())
    {
        TLRDish* empty = hands[kRight].empty() ? &hands[kRight] : hands[kLeft].empty() ? &hands[kLeft] : nullptr;
        if (!empty)
            return false;
        TLRDish dirty;
        if (dryRun)
        {
            // The plan holds what the visit will take (the guest's plate shows it), unless the
            // bin takes it at once.
            if (!(mAutoTrash && mTrashbin) && place->GetCustomer())
            {
                empty->SetOrder(place->GetCustomer()->GetPlate().GetOrder());
            }
            return true;
        }
        dirty.SetOrder(place->GetDirtyItem());
        if (mAutoTrash && mTrashbin)
        {
            // The bin takes it at once; the flight only shows it going there.
            const bool plate = dirty.FindProduct(kProductDirtyPlate);
            new TFxFlyPlate(plate ? "restaurants/{world}/items/dirty_plate" : "restaurants/{world}/items/dirty_glass01",
                            GetPosition(), mTrashbin->GetPosition() - TVec2(0.0f, kBinDropAbove), "", "", nullptr, 0,
                            0.0f);
            TLRDish none;
            mTrashbin->PutItems(dirty, none);
        }
        else
            *empty = dirty;
        return true;
    }
    TLRCustomer* guest = place->GetCustomer();
    if (place->IsNeedDessert())
        for (TLRDish& hand : {std::ref(hands[kRight]), std::ref(hands[kLeft])})
            if (Holds(hand, kProductDessert))
            {
                // Handed over whatever the guest answers.
                if (!dryRun)
                    place->PutCustomerOrder(hand);
                hand = TLRDish();
                return true;
            }
    if (!dryRun)
    {
        if (place->IsNeedGetMoney())
        {
            place->PutCustomerOrder(TLRDish());
            return true;
        }
        if (guest && guest->GetState() == TLRCustomer::kStatePhoto)
        {
            guest->PhotoShot();
            return true;
        }
        for (TLRDish& hand : {std::ref(hands[kRight]), std::ref(hands[kLeft])})
            if (place->PutCustomerOrder(hand))
            {
                hand = TLRDish();
                return true;
            }
        return false;
    }
    if (guest && guest->WaitsForFood())
        for (TLRDish& hand : {std::ref(hands[kRight]), std::ref(hands[kLeft])})
            if (hand.Compare(guest->GetOrder()))
            {
                hand = TLRDish();
                return true;
            }
    return false;
}

bool TLRKetta::ProcessTable(TLRCustomerPlace* place, bool dryRun)
{
    if (ProcessCustomer(place, dryRun))
        return true;
    TLRCustomerPlace* mate = TableMateOf(*place);
    return mate && ProcessCustomer(mate, dryRun);
}

TLRCustomerPlace* TLRKetta::TableMateOf(const TLRCustomerPlace& seat) const
{
    const int mate = seat.GetTableMateNumber();
    for (TLRObject* other : mServingPlaces)
        if (other->IsObjectID(kObjCustomerPlace) && static_cast<TLRCustomerPlace*>(other)->GetNumber() == mate)
            return static_cast<TLRCustomerPlace*>(other);
    return nullptr;
}

bool TLRKetta::ServeCar(TLRCarPlace* window)
{
    TLRCar* car = window->GetCar();
    if (!car)
        return false;
    // Both hands are offered as they stand: a dish the car takes leaves its hand empty, and the
    // left dish must not move right in between (the car's payment changes the open orders, whose
    // event refreshes the blinking and with it the hands).
    mDelivering = true;
    bool served = false;
    car->SetDeliverySlot(0);
    if (car->PutCustomerOrder(mHands[kRight]))
    {
        mHands[kRight] = TLRDish();
        car->SetDeliverySlot(1);
        served = true;
    }
    if (car->PutCustomerOrder(mHands[kLeft]))
    {
        mHands[kLeft] = TLRDish();
        served = true;
    }
    mDelivering = false;
    return served;
}

bool TLRKetta::VisitHolder(TLRObject* object, bool dryRun)
{
    auto* holder = static_cast<TLRHolder*>(object);
    TLRDish* hands = HandsFor(dryRun);
    if (holder->IsEmpty())
    {
        for (TLRDish& hand : {std::ref(hands[kRight]), std::ref(hands[kLeft])})
            if (!hand.empty())
            {
                if (!dryRun)
                    holder->PutItem(hand);
                hand = TLRDish();
                return true;
            }
        return false;
    }
    if (ReceiveDish(hands, *holder->GetDish(), dryRun, [holder](TLRDish& dish) { holder->GetItem(dish); }))
        return true;
    // Both hands full: the right dish goes in, the left moves right, the holder's comes left.
    TLRDish fromHolder = *holder->GetDish();
    if (!dryRun)
    {
        holder->GetItem(fromHolder);
        holder->PutItem(hands[kRight]);
    }
    hands[kRight] = hands[kLeft];
    hands[kLeft] = fromHolder;
    return true;
}

bool TLRKetta::VisitDishOfTheDay(TLRObject* object, bool dryRun)
{
    auto* counter = static_cast<TLRDishOfTheDay*>(object);
    // Queued twice for its last portion, the counter is empty at the second visit: it gives
    // nothing, so the visit fails (rather than a dish merged in for free).
    if (counter->IsEmpty())
        return false;
    TLRDish* hands = HandsFor(dryRun);
    return ReceiveDish(hands, *counter->GetDish(), dryRun, [counter](TLRDish& dish) { counter->GetItem(dish); });
}

// ---- hands ----

bool TLRKetta::CanTakeChili(const TLRDish& dish)
{
    if (dish.empty() || dish.mSpiced || ContainsAny(dish, kNeverSpiced))
        return false;
    return ContainsAny(dish, kSpiceable);
}

void TLRKetta::FilterProducts(TLROrder& order) const
{
    TLROrder kept;
    for (eProduct product : order.GetProducts())
        if (product != kProductNone && !mHands[kRight].FindProduct(product) && !mHands[kLeft].FindProduct(product))
            kept.AddToOrder(product);
    order = kept;
}

bool TLRKetta::HaveDirtyItems() const
{
    return IsDirty(mHands[kRight]) || IsDirty(mHands[kLeft]);
}

void TLRKetta::BinDirtyDishes()
{
    for (TLRDish& hand : mHands)
        if (IsDirty(hand))
        {
            if (mTrashbin)
            {
                const bool plate = hand.FindProduct(kProductDirtyPlate);
                // The flights' pool owns it.
                new TFxFlyPlate(
                    plate ? "restaurants/{world}/items/dirty_plate" : "restaurants/{world}/items/dirty_glass01",
                    GetPosition(), mTrashbin->GetPosition() - TVec2(0.0f, kBinDropAbove), "", "", nullptr, 0, 0.0f);
                TLRDish none;
                mTrashbin->PutItems(hand, none);
            }
            hand = TLRDish();
        }
    UpdateDishes();
    UpdateOrdersBlink();
}

void TLRKetta::UpdateDishes()
{
    if (mDelivering)
        return;
    for (TLRDish* hands : {mHands, mPlannedHands})
        if (hands[kRight].empty() && !hands[kLeft].empty())
        {
            hands[kRight] = hands[kLeft];
            hands[kLeft] = TLRDish();
        }
    // At the jukebox her hands look empty until she leaves it.
    if (mState == kStateJukebox)
        return;
    for (int hand : {kRight, kLeft})
        mHandVisuals[hand].Setup(mHands[hand]);
}

// ---- order blinking ----

void TLRKetta::ResetOrdersBlink()
{
    for (TLRObject* place : mServingPlaces)
        if (TLRCustomer* guest = SeatedGuest(place))
            guest->SetOrderBlink(false);
        else if (TLRCar* car = CarAtWindow(place))
            car->SetOrderBlink(false);
}

void TLRKetta::Blink(const TLROrder& order)
{
    if (order.empty())
        return;
    for (TLRObject* place : mServingPlaces)
        if (TLRCustomer* guest = SeatedGuest(place))
        {
            if (guest->WaitsForFood() && guest->GetOrder().Compare(order))
                guest->SetOrderBlink(true);
        }
        else if (TLRCar* car = CarAtWindow(place))
        {
            if (car->GetState() == TLRCar::kStateAtWindow && CarOrdered(*car, order))
                car->SetOrderBlink(true);
        }
}

void TLRKetta::UpdateOrdersBlink()
{
    ResetOrdersBlink();
    Blink(mHands[kRight]);
    Blink(mHands[kLeft]);
    mPlannedHands[kRight] = mHands[kRight];
    mPlannedHands[kLeft] = mHands[kLeft];
    auto foresee = [this](TLRObject* object) {
        ProcessObject(object, true);
        Blink(mPlannedHands[kRight]);
        Blink(mPlannedHands[kLeft]);
    };
    if (mTarget)
        foresee(mTarget);
    for (TLRObject* object : mQueue)
        foresee(object);
}

// ---- power-ups ----

void TLRKetta::PowerUpMessage(const char* label)
{
    // The fly texts' pool owns it.
    new TVLFlyText(kPowerUpLayer, LocalString(label), GetPosition() + kPowerUpOffset, kPowerUpCurves, kPowerUpBox);
}

void TLRKetta::HeartUp()
{
    PowerUpMessage("powerup_hearts");
    // Every seated guest, the waiting line left out.
    for (TLRObject* place : mServingPlaces)
        if (TLRCustomer* guest = SeatedGuest(place))
            if (!guest->HasLeftSeat())
                guest->IncreaseMood(kHeartsMood, false);
}

void TLRKetta::SpeedUp()
{
    PowerUpMessage("powerup_ketta_speed");
    mSpeedBonusTimeLeft = mSpeedBonusDuration;
    mSpeedBonus->SetVisible(true);
    mSpeedBonus->Play("main");
    kitchen::CompleteTutorialSteps({kTutorialCelebrityBonus});
}
