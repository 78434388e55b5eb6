// The heroine's arrival at objects and her two hands: serving an object, taking and combining
// items, matching them against the orders, bonuses and the apprentice's list.
#include "pirateship/sim/ketta.h"

#include <utility>
#include <vector>

#include "pirateship/sim/car.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/dishrules.h"
#include "pirateship/sim/dishwords.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/foodwords.h"
#include "toolkit/fxsupport.h"
#include "toolkit/localstring.h"

using namespace VT51;
using namespace psitems;

namespace {

constexpr int kBonusItem = 1;
constexpr int kBonusHearts = 1;
constexpr int kBonusSpeed = 2;
constexpr int kHeartsMood = 4;
constexpr int kPowerUpLayer = 1000;
constexpr const char* kPowerUpCurves = "config/curves/fx_message_powerup.xml";
const TVec2 kPowerUpOffset(-20.0f, -90.0f);
const TVec2 kPowerUpBox(300.0f, 200.0f);
// The flying dish lands this far above the bin's position.
constexpr float kBinDropAbove = 50.0f;

bool IsColaOrGlass(int code)
{
    return code == kCola || code == kColaIce || code == kEmptyGlass;
}

// The cola with ice a hand ends up with.
TPSItemInfo ColaWithIce(int quality)
{
    return TPSItemInfo{0, 0, kColaIce, 0, quality};
}

// A simple item as it goes into a hand: the offered one's chili and quality.
TPSItemInfo Simple(int code, const TPSItemInfo& offered)
{
    return TPSItemInfo{offered.chili, 0, code, 0, offered.quality};
}

// An empty right hand takes the left hand's item: the right hand is always filled first.
void FillRightFirst(TPSItemInfo& right, TPSItemInfo& left)
{
    if (right.code == kEmpty)
    {
        right = left;
        left = TPSItemInfo();
    }
}

// The held item is not the order yet but grows into it: a dish short of some of its parts, or a
// cola or the ice glass towards a cola with ice.
bool OnItsWayTo(int order, int held)
{
    if (order == kColaIce)
        return held == kCola || held == kEmptyGlass;
    return order > kPlate && held > kPlate && psdish::MatchesOrder(order, held);
}

} // namespace

// ---- arrival ----

void TPSKetta::Action()
{
    ClearCheckMarks();
    TPSItemInfo right = mRightHand->GetItem();
    TPSItemInfo left = mLeftHand->GetItem();
    const bool handsFull = right.code != kEmpty && left.code != kEmpty && mTarget->GetItem().code != kEmpty;
    // A visit that cannot be carried out is said where it was asked for, and only that tap is
    // dropped: the taps queued after it still count.
    if (!ProcessObject(mTarget, right, left, false))
    {
        mRefusal.Show(mTargetAt, WhyNotTaken(mTarget));
        if (handsFull)
            ShowFullHandsFeedback();
    }
    mTarget = nullptr;
    SetState(kStateStand);
    SetPosition(GetPosition());
    ResetCheckMarks();
}

bool TPSKetta::ProcessObject(TPSGameObject* object, TPSItemInfo& right, TPSItemInfo& left, bool trial)
{
    // The object looks at the first hand first: offer it the raw food an order needs.
    if (OrdersContainRawItem(left.code) && !OrdersContainRawItem(right.code))
        std::swap(right, left);
    const bool handled = object->AquireKettaItem(right, left, trial);
    const TPSItemInfo offered = object->GetItem();
    bool result = handled;
    if (!handled)
    {
        const int kind = object->GetObjectID();
        const bool servesGuests = kind == kPsObjectCustomerPlace || kind == kPsObjectCarPlace;
        bool taken = false;
        if ((!servesGuests && kind != kPsObjectHolderSt) || (offered.code >= kBonusItem && offered.code <= kDirtyPlate))
        {
            FillRightFirst(right, left);
            taken = TakeItem(right, left, offered, false);
            if (taken && !trial)
                TookFrom(object, offered);
        }
        result = taken || (kind == kPsObjectHolderSt && TakeFromHolder(object, offered, right, left, trial));
    }
    FillRightFirst(right, left);
    if (!trial)
    {
        ShowInHand(*mRightHand, right);
        ShowInHand(*mLeftHand, left);
    }
    return result;
}

str TPSKetta::WhyNotTaken(TPSGameObject* place) const
{
    // What the guest there waits for: a table's order, or the car's up to three.
    int wanted[3] = {kEmpty, kEmpty, kEmpty};
    if (place->GetObjectID() == kPsObjectCustomerPlace)
    {
        TPSCustomer* guest = static_cast<TPSCustomerPlace*>(place)->GetCustomer();
        if (!guest)
            return str();
        wanted[0] = guest->GetItem().code;
    }
    else if (place == mCarWindow && mCarWindow->GetCar())
    {
        wanted[0] = mCarWindow->GetItem().code;
        wanted[1] = mCarWindow->GetItem2().code;
        wanted[2] = mCarWindow->GetItem3().code;
    }
    else
        return str();
    // Payment and the dishes to clear are no order; food is snack and up.
    const auto food = [](int code) { return code >= kSnack; };
    int first = kEmpty;
    for (int order : wanted)
        if (first == kEmpty && food(order))
            first = order;
    if (first == kEmpty)
        return str();
    // The dish in a hand that needs the fewest more foods for one of the orders.
    std::vector<const char*> lacking;
    bool carried = false;
    for (TPSItem* hand : {mRightHand, mLeftHand})
    {
        const int held = hand->GetItem().code;
        if (!food(held))
            continue;
        carried = true;
        for (int order : wanted)
        {
            // The very dish ordered, not taken now: the cross says it.
            if (food(order) && order == held)
                return str();
            if (food(order) && OnItsWayTo(order, held))
                if (const auto missing = psdish::LackingTags(order, held);
                    !missing.empty() && (lacking.empty() || missing.size() < lacking.size()))
                    lacking = missing;
        }
    }
    const auto names = [](const std::vector<const char*>& tags) {
        std::vector<str> list;
        for (const char* tag : tags)
            list.push_back(FoodName(tag));
        return FoodList(list);
    };
    if (!lacking.empty())
        return LocalString("refusal_not_finished", names(lacking));
    return LocalString(carried ? "refusal_not_ordered" : "refusal_bring", names(psdish::FoodTags(first)));
}

bool TPSKetta::CanServe(TPSGameObject* object)
{
    TPSItemInfo right = mRightHand->GetItem();
    TPSItemInfo left = mLeftHand->GetItem();
    return object && ProcessObject(object, right, left, true);
}

bool TPSKetta::WouldHandOver(TPSGameObject* object)
{
    TPSItemInfo right = mRightHand->GetItem();
    TPSItemInfo left = mLeftHand->GetItem();
    const auto held = [](const TPSItemInfo& a, const TPSItemInfo& b) {
        return (a.code != kEmpty ? 1 : 0) + (b.code != kEmpty ? 1 : 0);
    };
    const int before = held(right, left);
    return object && ProcessObject(object, right, left, true) && held(right, left) < before;
}

void TPSKetta::TookFrom(TPSGameObject* object, const TPSItemInfo& offered)
{
    // The fly texts' pool owns the message.
    const auto message = [this](const char* label) {
        new TVLFlyText(kPowerUpLayer, LocalString(label), GetPosition() + kPowerUpOffset, kPowerUpCurves, kPowerUpBox);
    };
    if (offered.extra == kBonusHearts)
    {
        message("powerup_hearts");
        IncreaseMood(kHeartsMood);
    }
    else if (offered.extra == kBonusSpeed)
    {
        message("powerup_ketta_speed");
        StartSpeedBonus();
    }
    object->SetItem(TPSItemInfo());
    const bool bonusDish = offered.extra != 0 && offered.isDirty();
    fx::PlaySound(bonusDish ? "audio/sfx/game/ketta_take_power_up" : "audio/sfx/game/ketta_take");
    if (mAutoDishes && offered.isDirty())
        BinDirtyDish(offered.code);
}

void TPSKetta::BinDirtyDish(int code)
{
    // Without a bin (its file missing) the dish is simply gone.
    if (!mTrashBin)
        return;
    TPSItemInfo dish{0, 0, code, 0, 0};
    TPSItemInfo none;
    mTrashBin->AquireKettaItem(dish, none, false);
    const char* picture = code == kDirtyPlate ? "restaurants/pirate_ship/items/dirty_plate01"
                                              : "restaurants/pirate_ship/items/dirty_glass01";
    // The flights' pool owns it.
    new TFxFlyPlate(picture, GetPosition(), mTrashBin->GetPosition() - TVec2(0.0f, kBinDropAbove), "", "", nullptr, 0,
                    0.0f);
}

void TPSKetta::BinDirtyDishes()
{
    TPSItemInfo right = mRightHand->GetItem();
    TPSItemInfo left = mLeftHand->GetItem();
    for (TPSItemInfo* hand : {&right, &left})
        if (hand->isDirty())
        {
            BinDirtyDish(hand->code);
            *hand = TPSItemInfo();
        }
    FillRightFirst(right, left);
    ShowInHand(*mRightHand, right);
    ShowInHand(*mLeftHand, left);
}

bool TPSKetta::TakeFromHolder(TPSGameObject* holder, const TPSItemInfo& held, TPSItemInfo& right, TPSItemInfo& left,
                              bool trial)
{
    // An empty holder that took nothing gives nothing either.
    if (held.code == kEmpty)
        return false;
    TPSItemInfo bare = held;
    if (psdish::HasPlate(bare.code))
        bare.code -= kPlate;
    const auto grows = [this, &bare](const TPSItemInfo& hand) {
        return psdish::Stackable(hand, bare) && ItemIsOrdered(hand.code + bare.code);
    };
    if (right.code == kEmpty)
        right = held;
    else if (grows(right))
        right.code += bare.code;
    else if (left.code == kEmpty)
        left = held;
    else if (grows(left))
        left.code += bare.code;
    else
    {
        // Both hands stay full: the right hand's item goes onto the holder in exchange.
        if (!trial)
        {
            holder->SetItem(TPSItemInfo());
            TPSItemInfo given = right;
            TPSItemInfo none;
            if (!holder->AquireKettaItem(given, none, false))
            {
                // The holder refuses that item: keep everything where it was, nothing is lost.
                holder->SetItem(held);
                return false;
            }
        }
        right = left;
        left = held;
        return true;
    }
    if (!trial)
        holder->SetItem(TPSItemInfo());
    return true;
}

void TPSKetta::ShowInHand(TPSItem& hand, const TPSItemInfo& item)
{
    const TPSItemInfo shown = hand.GetItem();
    if (shown.code == item.code && shown.chili == item.chili)
        return;
    // A dish set over a dish only adds pictures: start from the empty hand.
    hand.SetItem(TPSItemInfo());
    hand.SetItem(item);
}

// ---- taking an item ----

bool TPSKetta::TakeItem(TPSItemInfo& right, TPSItemInfo& left, TPSItemInfo offered, bool /*unused*/)
{
    const int code = offered.code;
    if (code == kBonusItem)
        return true;
    if (offered.isDirty() && mAutoDishes)
        return true;
    if (code == kCola && TakeCola(right, left, offered))
        return true;
    if (code == kEmptyGlass && TakeGlass(right, left))
        return true;
    if (code == kLeftRaw2)
    {
        // Raw food dipped in batter.
        for (TPSItemInfo* hand : {&right, &left})
            if (hand->code == kRightRaw)
            {
                *hand = Simple(kLeftRaw2, offered);
                return true;
            }
        return false;
    }
    if (code >= kDirtyGlass && code < kPlate)
    {
        for (TPSItemInfo* hand : {&right, &left})
            if (hand->code == kEmpty)
            {
                *hand = Simple(code, offered);
                return true;
            }
        return false;
    }
    if ((code <= kEmpty || code == kPlate) && offered.chili < 1)
        return false;
    return Combine(right, left, offered);
}

bool TPSKetta::TakeCola(TPSItemInfo& right, TPSItemInfo& left, const TPSItemInfo& cola)
{
    const bool iceOrdered = ItemIsOrdered(kColaIce);
    TPSItemInfo* glass = nullptr;
    if (right.code == kEmptyGlass && iceOrdered)
        glass = &right;
    else if (left.code == kEmptyGlass && iceOrdered)
        glass = &left;
    else if (right.code == kEmptyGlass && IsColaOrGlass(left.code))
        glass = &right;
    else if (IsColaOrGlass(right.code) && left.code == kEmptyGlass)
        glass = &left;
    if (!glass)
        return false;
    *glass = ColaWithIce(cola.quality);
    return true;
}

bool TPSKetta::TakeGlass(TPSItemInfo& right, TPSItemInfo& left)
{
    const bool iceOrdered = ItemIsOrdered(kColaIce);
    const bool colaOrdered = ItemIsOrdered(kCola);
    TPSItemInfo* cola = nullptr;
    if (right.code == kCola && iceOrdered)
        cola = &right;
    else if (left.code == kCola && iceOrdered)
        cola = &left;
    else if (right.code == kCola && !colaOrdered)
        cola = &right;
    else if (left.code == kCola && !colaOrdered)
        cola = &left;
    else if (right.code == kCola && IsColaOrGlass(left.code))
        cola = &right;
    else if ((right.code == kColaIce || right.code == kEmptyGlass) && left.code == kCola)
        cola = &left;
    if (!cola)
        return false;
    *cola = ColaWithIce(cola->quality);
    return true;
}

bool TPSKetta::Combine(TPSItemInfo& right, TPSItemInfo& left, const TPSItemInfo& offered)
{
    // The offered part leaves its plate behind; an empty hand gets a plate under it.
    int part = offered.code;
    if (psdish::HasPlate(part))
        part -= kPlate;
    const int plateRight = right.code == kEmpty ? kPlate : 0;
    const int plateLeft = left.code == kEmpty ? kPlate : 0;
    const bool fitsRight = psdish::Stackable(right, offered);
    const bool fitsLeft = psdish::Stackable(left, offered);
    TPSItemInfo* hand = nullptr;
    int code = 0;
    if (fitsRight && ItemIsOrdered(right.code + part + plateRight))
        hand = &right, code = right.code + part + plateRight;
    else if (fitsLeft && ItemIsOrdered(left.code + part + plateLeft))
        hand = &left, code = left.code + part + plateLeft;
    else if (fitsRight && !ItemIsOrdered(right.code + plateRight))
        hand = &right, code = right.code + part + plateRight;
    else if (fitsLeft && !ItemIsOrdered(left.code + plateLeft))
        hand = &left, code = left.code + part + plateLeft;
    else if (fitsRight)
        hand = &right, code = right.code + part;
    else if (fitsLeft)
        hand = &left, code = left.code + part;
    if (!hand)
        return false;
    MergeInto(*hand, offered, part);
    hand->code = code;
    return true;
}

void TPSKetta::MergeInto(TPSItemInfo& hand, const TPSItemInfo& offered, int part)
{
    const bool wasEmpty = hand.code == kEmpty;
    if (part >= kLeftUnit && part < kSauceUnit)
    {
        if (hand.flag && offered.flag)
            hand.flag = 1;
        else if (psdish::HasNoCookedPart(hand.code))
            hand.flag = part <= 2 * kCentreUnit ? offered.flag : 1;
        else
            hand.flag = 0;
    }
    if (wasEmpty)
        hand.quality = offered.quality;
    else
        hand.AddQuality(offered.quality);
    if (hand.chili == 0)
        hand.chili = offered.chili;
}

// ---- orders ----

bool TPSKetta::DoCheckItemIsOrdered(int order, int code)
{
    return psdish::MatchesOrder(order, code);
}

bool TPSKetta::ItemIsOrdered(int code)
{
    if (code == kPlate)
        return false;
    if (TPSCarPlace* window = mCarWindow)
        if (DoCheckItemIsOrdered(window->GetItem().code, code) || DoCheckItemIsOrdered(window->GetItem2().code, code) ||
            DoCheckItemIsOrdered(window->GetItem3().code, code))
            return true;
    for (TPSGameObject* target : mServingTargets)
        if (DoCheckItemIsOrdered(target->GetItem().code, code))
            return true;
    return false;
}

bool TPSKetta::OrdersContainRawItem(int raw)
{
    for (TPSGameObject* target : mServingTargets)
        if (psdish::OrderNeedsRaw(target->GetItem().code, raw))
            return true;
    return false;
}

std::array<int, 2> TPSKetta::UnwantedHeld()
{
    const std::array<int, 2> held = {mRightHand->GetItem().code, mLeftHand->GetItem().code};
    // A simple item serves only its own order (the dish rules would match it to any simple order).
    const auto serves = [](int order, int code) {
        return order > kDirtyPlate && code != kEmpty && (order == code || OnItsWayTo(order, code));
    };
    // How many orders each hand's item serves, and how many serve both: two items that only one
    // order takes between them are one too many.
    std::array<int, 2> orders = {0, 0};
    int both = 0;
    const auto count = [&](int order) {
        const bool first = serves(order, held[0]);
        const bool second = serves(order, held[1]);
        orders[0] += first ? 1 : 0;
        orders[1] += second ? 1 : 0;
        both += first && second ? 1 : 0;
    };
    for (TPSGameObject* target : mServingTargets)
        if (target != mCarWindow)
            count(target->GetItem().code);
    if (mCarWindow)
        for (const int order : {mCarWindow->GetItem().code, mCarWindow->GetItem2().code, mCarWindow->GetItem3().code})
            count(order);

    std::array<bool, 2> forAnOrder = {false, false};
    std::array<int, 2> unwanted = {kEmpty, kEmpty};
    for (size_t hand = 0; hand < held.size(); ++hand)
    {
        const int code = held[hand];
        // Tools and photos belong to a step that asks for them.
        const bool tool = code == kPhoto || (code >= kSalt && code <= kPaddle);
        if (code == kEmpty || tool || OrdersContainRawItem(code))
            continue;
        forAnOrder[hand] = orders[hand] > 0 && !TPSTrashSt::FirstChanceDrop(code);
        if (!forAnOrder[hand])
            unwanted[hand] = code;
    }
    if (forAnOrder[0] && forAnOrder[1] && orders[0] + orders[1] - both < 2)
        unwanted[1] = held[1];
    return unwanted;
}

bool TPSKetta::ExactSameRawMaterials(int part, int raw)
{
    return psdish::ExactSameRawMaterials(part, raw);
}

bool TPSKetta::Stackable(TPSItemInfo held, TPSItemInfo added)
{
    return psdish::Stackable(held, added);
}

// ---- bonuses ----

void TPSKetta::IncreaseMood(int amount)
{
    for (TPSGameObject* target : mServingTargets)
        if (target->GetObjectID() == kPsObjectCustomerPlace)
            if (TPSCustomer* guest = static_cast<TPSCustomerPlace*>(target)->GetCustomer())
                guest->IncreaseMood(amount, false);
}

// ---- queries on the hands ----

TPSItemInfo TPSKetta::GetItem(int index)
{
    if (index == 0)
        return mRightHand->GetItem();
    if (index == 1)
        return mLeftHand->GetItem();
    return TPSItemInfo();
}

bool TPSKetta::HasItem(int code)
{
    return mRightHand->GetItem().code == code || mLeftHand->GetItem().code == code;
}

int TPSKetta::ItemCount(bool skipDirty)
{
    int count = 0;
    for (TPSItem* hand : {mRightHand, mLeftHand})
    {
        const TPSItemInfo item = hand->GetItem();
        if (item.code != kEmpty && !(skipDirty && item.isDirty()))
            ++count;
    }
    return count;
}

void TPSKetta::FilterApprenticeList(std::vector<int>& codes)
{
    for (TPSItem* hand : {mRightHand, mLeftHand})
        for (const int part : psdish::TOrderParts(hand->GetItem().code))
            ExcludeItemFromList(part, codes);
}

void TPSKetta::DecomposeOrder(std::list<int>& parts, int code)
{
    psdish::DecomposeOrder(parts, code);
}

void TPSKetta::StartSpeedBonus()
{
    // A new bonus restarts the full time.
    mBonusLeft = mBonusTime;
    if (mBonusSprite)
    {
        mBonusSprite->SetVisible(true);
        mBonusSprite->Play("main");
    }
}
