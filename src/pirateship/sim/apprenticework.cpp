// The apprentice's errands: planning from the kitchen order list, the arrival, and how the items
// he meets go into his hands.
#include <algorithm>
#include <array>
#include <functional>

#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/dishrules.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/mainst.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

using sSlots = std::array<std::reference_wrapper<TPSItemInfo>, 4>;

// Each empty slot takes the next occupied slot's content, keeping their order.
void Pack(const sSlots& slots)
{
    // The slots are references, so the caller's own items move. Codes 0, 5, 0, 7 become 5, 7, 0,
    // 0, with filled counting the slots already settled at the front.
    size_t filled = 0;
    for (size_t index = 0; index < slots.size(); ++index)
        if (slots[index].get().code != 0)
        {
            // An item already in its place must be left alone, since the copy would be followed by
            // clearing that very slot.
            if (index != filled)
            {
                slots[filled].get() = slots[index].get();
                slots[index].get() = TPSItemInfo();
            }
            ++filled;
        }
}

// Unlike the heroine's hands, only a bare plate with a sauce counts as holding no cooked part.
bool HasNoCookedPart(const TPSItemInfo& slot)
{
    return slot.code == 0 || slot.code == psitems::kPlate + psitems::kSauceUnit ||
           slot.code == psitems::kPlate + 2 * psitems::kSauceUnit;
}

// The added item joins the slot under its new code.
void Merge(TPSItemInfo& slot, const TPSItemInfo& added, int code)
{
    const int x = added.code;
    // Only cooked parts touch the flag; a sauce lies outside this range and leaves it as it was.
    if (x >= psitems::kLeftUnit && x < psitems::kSauceUnit)
    {
        // With a cooked part already there, the flag survives only if both carry it: 1 joined by 0
        // gives 0. A slot without a cooked part takes the added flag, so a plate with just sauce
        // and flag 0 gets 1 from a flagged part.
        if (slot.flag && added.flag)
            slot.flag = 1;
        else
            slot.flag = HasNoCookedPart(slot) ? added.flag : 0;
    }
    if (slot.code == 0)
        slot.quality = added.quality;
    else
        slot.AddQuality(added.quality);
    if (slot.chili == 0)
        slot.chili = added.chili;
    // The code is replaced last, because the flag and quality steps above still judge the slot by
    // its old code.
    slot.code = code;
}

} // namespace

// ---- errands ----

void TPSKettaApprentice::AddObject(TPSGameObject* object)
{
    // Null is ignored, so callers may pass station pointers unchecked. While he is locked and has
    // a target, nothing is added.
    if (!object || (mLocked && mTarget))
        return;
    mQueue.push_back(object);
}

void TPSKettaApprentice::AddCustomerPlace(TPSGameObject* object)
{
    // Null is kept out here because the order checks below call GetItem on these entries without
    // testing them.
    if (object)
        mServingTargets.push_back(object);
}

bool TPSKettaApprentice::CanBeQueued(TPSGameObject* object) const
{
    // The current target and objects already waiting in the queue are refused, so planning again
    // does not pick the same station twice.
    return object && object != mTarget && std::find(mQueue.begin(), mQueue.end(), object) == mQueue.end() &&
           object->IsAIReady();
}

bool TPSKettaApprentice::RequestsOperation(TPSGameObject* object)
{
    // The ID is compared before the cast, which is unchecked and valid for a main station only.
    return object && object->GetObjectID() == kPsObjectMainSt &&
           static_cast<TPSMainSt*>(object)->IsOperationRequested();
}

bool TPSKettaApprentice::IsServiceable(TPSGameObject* object)
{
    // The object must not be null. A main station that asks to be operated counts even when it is
    // not ready otherwise.
    return object->IsAIReady() || RequestsOperation(object);
}

TPSGameObject* TPSKettaApprentice::FirstQueueable(std::initializer_list<TPSGameObject*> stations) const
{
    // The order of the list is the preference: the first station that passes wins, and null
    // entries are skipped by CanBeQueued.
    for (TPSGameObject* station : stations)
        if (CanBeQueued(station))
            return station;
    return nullptr;
}

// Turns one wanted code into errands: the raw food first, then the station that cooks it. The
// station is chosen before anything is queued, so a false return leaves the queue untouched and
// the caller can try the next code.
bool TPSKettaApprentice::PlanCode(int code)
{
    TPSGameObject* station = nullptr;
    switch (code)
    {
    case psitems::kLeftUnit:
        if (!(station = FirstQueueable({mMainLeft1, mMainLeft2})))
            return false;
        AddObject(mRawLeft1);
        break;
    case psitems::kCola:
    case psitems::kColaIce:
        // A cola needs no raw food, so the machine is the whole errand.
        if (!(station = FirstQueueable({mColaLeft, mColaRight})))
            return false;
        break;
    case psitems::kRightUnit:
        if (!(station = FirstQueueable({mMainRight1, mMainRight2, mMainRight3})))
            return false;
        AddObject(mRawRight1);
        break;
    case 2 * psitems::kRightUnit:
        // The battered right part fries in a left station.
        if (!(station = FirstQueueable({mMainLeft1, mMainLeft2})))
            return false;
        AddObject(mRawRight1);
        AddObject(mBatter);
        break;
    default: return false;
    }
    // The station goes in last, so he reaches it with the raw food already in hand.
    AddObject(station);
    return true;
}

void TPSKettaApprentice::PrepareQueue()
{
    // No new errands are planned once the shift has run out.
    if (mShiftLeft <= 0.0f)
        return;
    mWanted.clear();
    if (TPSKitchenProcessor* orders = TPSKitchenProcessor::GetInstance())
        orders->DumpOrders(mWanted);
    // The filters run before planning, so the loop below works on the list they leave.
    for (TPSGameObject* object : {mMainLeft1, mMainLeft2, mMainRight1, mMainRight2, mMainRight3, mColaLeft, mColaRight,
                                  mHolder1, mHolder2, mCook, mKetta})
        if (object)
            object->FilterApprenticeList(mWanted);

    const size_t before = mQueue.size();
    // One wanted code is planned per call: the first whose station is available. Codes that cannot
    // be planned now are passed over.
    for (int code : mWanted)
        if (PlanCode(code))
            break;
    for (TPSGameObject* station : {mMainLeft1, mMainLeft2, mMainRight1, mMainRight2, mMainRight3})
        if (RequestsOperation(station))
            AddObject(station);
    // The size from before is compared, so errands that were already waiting do not count as new
    // ones.
    if (mQueue.size() == before)
        MoveToHome();
}

void TPSKettaApprentice::Action()
{
    // The plan's next errand must still be possible, or the whole plan is dropped here.
    if (!mQueue.empty() && !IsServiceable(mQueue.front()))
    {
        mTarget = nullptr;
        mQueue.clear();
        return;
    }
    // The two spare slots start empty and give ProcessObject room to rearrange; what should stay
    // with him has to end up in a or b.
    TPSItemInfo a = mRightHand->GetItem(), b = mLeftHand->GetItem(), c, d;
    // If the object neither took nor gave anything, the errands after it have lost their basis and
    // are dropped too.
    if (!ProcessObject(mTarget, a, b, c, d, false))
        mQueue.clear();
    mTarget = nullptr;
    // Standing again, with the picture for what his hands now hold.
    SetState(kStateStand);
    SetPosition(GetPosition());
}

// ---- serving an object ----

bool TPSKettaApprentice::ProcessObject(TPSGameObject* object, TPSItemInfo& a, TPSItemInfo& b, TPSItemInfo& c,
                                       TPSItemInfo& d, bool trial)
{
    // The references let the swap, Pack and TakeItem all work on the caller's four items. In a
    // trial only these change, while the hands and the sound are left alone.
    const sSlots slots{a, b, c, d};
    if (!IsServiceable(object))
    {
        // The station got busy meanwhile: the raw food he brought is no use any more.
        a = TPSItemInfo();
        if (!trial)
            mRightHand->SetItem(TPSItemInfo());
        // True keeps the remaining queue alive in Action, although nothing was handed over.
        return true;
    }
    // The raw food an order needs goes first.
    const bool firstNeeded = OrdersContainRawItem(a.code);
    // Skipped when the first item is needed already; otherwise the first needed one found changes
    // places with it.
    for (size_t index = 1; index < slots.size() && !firstNeeded; ++index)
        if (OrdersContainRawItem(slots[index].get().code))
        {
            std::swap(a, slots[index].get());
            break;
        }

    bool result = object->AquireKettaItem(a, b, trial);
    const TPSItemInfo offered = object->GetItem();
    const int kind = object->GetObjectID();
    // Picking up is tried only after the object refused the hand-over. At a customer place GetItem
    // gives the order, as ItemIsOrdered reads it, so nothing but codes 1 to 3 may be picked up
    // there.
    if (!result && (kind != kPsObjectCustomerPlace || (offered.code >= 1 && offered.code <= 3)))
    {
        // The raw food that makes the offered part goes back to the station in its place.
        TPSItemInfo saved;
        for (const auto& slot : slots)
            if (SameRawMaterials(offered.code, slot.get().code))
            {
                saved = slot.get();
                slot.get() = TPSItemInfo();
                break;
            }
        Pack(slots);
        result = TakeItem(a, b, c, d, offered, false);
        if (result && !trial)
        {
            // The station is emptied before the saved raw food goes in, so the finished part and
            // the new raw item do not meet.
            object->SetItem(TPSItemInfo());
            if (saved.code != 0)
                object->SetItem(saved);
            fx::PlaySound(kTakeSound);
        }
    }
    // TakeItem may have filled a spare slot; packing moves items forward, because only a and b
    // reach the hands.
    Pack(slots);
    if (!trial)
        for (auto [hand, value] : {std::pair{mRightHand, a}, std::pair{mLeftHand, b}})
        {
            // Just code and chili are compared, so a hand whose item keeps both is not set again.
            const TPSItemInfo shown = hand->GetItem();
            if (shown.code != value.code || shown.chili != value.chili)
            {
                hand->SetItem(TPSItemInfo());
                hand->SetItem(value);
            }
        }
    return result;
}

bool TPSKettaApprentice::TakeItem(TPSItemInfo& a, TPSItemInfo& b, TPSItemInfo& c, TPSItemInfo& d, TPSItemInfo offered,
                                  bool /*unused*/)
{
    const sSlots slots{a, b, c, d};
    const int x = offered.code;
    // Code 1 is accepted without entering a slot; on a real visit ProcessObject then clears it
    // from the object.
    if (x == 1)
        return true;
    if (x == psitems::kLeftRaw2)
    {
        // The batter does not take a slot of its own: it turns a held kRightRaw into kLeftRaw2,
        // and is refused when there is none.
        for (const auto& slot : slots)
            if (slot.get().code == psitems::kRightRaw)
            {
                slot.get() = TPSItemInfo{offered.chili, 0, psitems::kLeftRaw2, 0, offered.quality};
                return true;
            }
        return false;
    }
    // These codes are not combined with anything and need a slot of their own.
    if (x >= 2 && x <= 99)
    {
        for (const auto& slot : slots)
            if (slot.get().code == 0)
            {
                slot.get() = TPSItemInfo{offered.chili, 0, x, offered.extra, 0};
                return true;
            }
        return false;
    }
    // Nothing, a bare plate and codes above the second sauce are refused, unless the offer brings
    // chili, which may come with code 0.
    if ((x <= 0 || x == psitems::kPlate || x > 2 * psitems::kSauceUnit) && offered.chili == 0)
        return false;

    // A part put into an empty slot gets a plate under it: 0 + x + kPlate.
    auto plate = [](const TPSItemInfo& slot) { return slot.code == 0 ? psitems::kPlate : 0; };
    // Three passes, from best to worst. This one looks for a slot where the part completes a dish
    // that is on order.
    for (const auto& slot : slots)
        if (ItemIsOrdered(slot.get().code + x + plate(slot.get())) && Stackable(slot.get(), offered))
            return Merge(slot.get(), offered, slot.get().code + x + plate(slot.get())), true;
    // Next comes a slot whose present dish is not on order, so a finished one is not spoiled. An
    // empty slot counts as a bare plate here, which ItemIsOrdered rejects, so it qualifies.
    for (const auto& slot : slots)
        if (Stackable(slot.get(), offered) && !ItemIsOrdered(slot.get().code + plate(slot.get())))
            return Merge(slot.get(), offered, slot.get().code + x + plate(slot.get())), true;
    // Last, any slot that can hold it. No plate is added, since every empty slot that could take
    // the part was used by the pass before.
    for (const auto& slot : slots)
        if (Stackable(slot.get(), offered))
            return Merge(slot.get(), offered, slot.get().code + x), true;
    return false;
}

// ---- item rules ----

bool TPSKettaApprentice::Stackable(const TPSItemInfo& held, const TPSItemInfo& added)
{
    // Chili needs something on the plate and goes on once; the two literal codes are refused as
    // well.
    if (added.chili >= 1)
        return held.code > psitems::kPlate && held.code != 1000100 && held.code != 2000100 && held.chili == 0;
    if (held.code == 0)
        return true;
    if (held.code < psitems::kPlate)
        return false;
    // Each kind of part has its own decimal digit, which must still be 0. With parts equal to 2 *
    // kRightUnit the right digit is 2, so another right part is refused. The sauce check takes no
    // remainder, as no digit above it is expected.
    const int parts = held.code - psitems::kPlate;
    switch (added.code)
    {
    case psitems::kLeftUnit: return parts / psitems::kLeftUnit % 10 == 0;
    case psitems::kRightUnit:
    case 2 * psitems::kRightUnit: return parts / psitems::kRightUnit % 10 == 0;
    case psitems::kSauceUnit:
    case 2 * psitems::kSauceUnit: return parts / psitems::kSauceUnit == 0;
    default: return true;
    }
}

bool TPSKettaApprentice::ItemIsOrdered(int code) const
{
    // TakeItem relies on this to treat empty slots as free for a new dish.
    if (code == psitems::kPlate)
        return false;
    for (TPSGameObject* target : mServingTargets)
    {
        // A free table orders nothing: only an open order wants a code.
        if (psdish::MatchesOrder(target->GetItem().code, code))
            return true;
    }
    return false;
}

bool TPSKettaApprentice::OrdersContainRawItem(int raw) const
{
    for (TPSGameObject* target : mServingTargets)
        if (psdish::OrderNeedsRaw(target->GetItem().code, raw))
            return true;
    return false;
}

bool TPSKettaApprentice::SameRawMaterials(int part, int raw)
{
    if (part == psitems::kLeftUnit)
        return raw == psitems::kLeftRaw;
    // Plain and battered right parts both accept either raw form. Parts not listed here, such as
    // sauces, match nothing, so no raw food goes back for them.
    if (part == psitems::kRightUnit || part == 2 * psitems::kRightUnit)
        return raw == psitems::kRightRaw || raw == psitems::kLeftRaw2;
    return false;
}
