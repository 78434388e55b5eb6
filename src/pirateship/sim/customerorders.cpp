// The guest's order and what it takes from the heroine: the order shown and listed for the
// kitchen, a dish of the day instead when a portion is free, the big guest's second order, and the
// service, dessert, payment and clearing that the heroine brings through its table.
#include "pirateship/sim/customer.h"

#include "pirateship/play/level.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customeritem.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/scoresys.h"
#include "progress/workingrecord.h"

using namespace VT51;

namespace {

// A delivered item is compared with the order below the ten-millions digit.
constexpr int kOrderModulus = 10000000;
constexpr float kPlateOnTableScale = 0.75f;

int Cost(int entry)
{
    const TPSScoreSys* score = TPSScoreSys::GetInstance();
    return score ? score->GetCost(entry) : 0;
}

} // namespace

// ---- making the order ----

void TPSCustomer::ChangeOrder()
{
    TPSLevel* level = TPSLevel::m_this;
    if (mDishDayOrder == 0 || mDishDayReserved || !level)
        return;
    if (level->CanChangeOrder() && level->ReserveDishOfTheDay())
    {
        mDishDayReserved = true;
        mOrder = mDishDayOrder;
    }
}

void TPSCustomer::FreeDishDayOrder()
{
    // Only a portion this guest reserved goes back, and only once.
    if (!mDishDayReserved)
        return;
    mDishDayReserved = false;
    if (TPSLevel* level = TPSLevel::m_this)
        level->FreeDishOfTheDay();
}

void TPSCustomer::MakeOrder()
{
    // Emptied first: a picture never goes over another one (a second order after the first).
    mCloud->SetItem(TPSItemInfo(), true);
    mCloud->SetItem(TPSItemInfo{.code = mOrder}, true);
    if (!mOrderRegistered)
    {
        if (TPSKitchenProcessor* kitchen = TPSKitchenProcessor::GetInstance())
            kitchen->AddOrder(mOrder);
        mOrderRegistered = true;
        mListedOrder = mOrder;
    }
    // Priced and eaten by the order itself: the bubble answers nothing while it fades in.
    mPrice = Cost(PriceIndex(mOrder));
    switch (mOrder)
    {
    case psitems::kSnack:
        mEatingState = kStateEatingSnack;
        mCustomerItem->SetItem(mOrder);
        break;
    case psitems::kCola:
    case psitems::kColaIce:
        mEatingState = kStateDrinking;
        mCustomerItem->SetItem(mOrder);
        break;
    case psitems::kDessert:
        mEatingState = kStateEatingDessert;
        mCustomerItem->SetItem(mOrder);
        break;
    default: mEatingState = kStateEating; break;
    }
}

int TPSCustomer::PriceIndex(int code)
{
    switch (code)
    {
    case psitems::kSnack: return TPSScoreSys::kCostSnack;
    case psitems::kCola:
    case psitems::kColaIce: return TPSScoreSys::kCostCola;
    case psitems::kDessert: return TPSScoreSys::kDessert;
    default: return TPSScoreSys::kCostDish;
    }
}

void TPSCustomer::MakeSecondOrder()
{
    mSecondOrderMade = true;
    static constexpr int kSecondOrders[] = {psitems::kCentreUnit, psitems::kSnack, psitems::kCola};
    mOrder = kSecondOrders[mRandom.RandRange(1, 3) - 1];
    MakeOrder();
}

void TPSCustomer::UnlistOrder()
{
    if (mListedOrder == 0)
        return;
    if (TPSKitchenProcessor* kitchen = TPSKitchenProcessor::GetInstance())
        kitchen->RemoveOrder(mListedOrder);
    mListedOrder = 0;
}

void TPSCustomer::MakePlate()
{
    mPlate->SetItem(mOrder, true);
    mPlate->SetScale(kPlateOnTableScale);
}

void TPSCustomer::SetOrderBlink(bool blink)
{
    mCloud->SetOrderBlink(blink);
}

bool TPSCustomer::IsOrderBlinking() const
{
    return mCloud->IsBlinking();
}

// ---- what the guest wants ----

TPSItemInfo TPSCustomer::GetItem()
{
    const TPSItemInfo shown = mCloud->GetItem();
    if (shown.code != 0)
        return shown;
    // The glad and noise reactions ask for what the state they interrupted asks for.
    const bool reacting =
        IsOneOf(mState, {kStateGladStanding, kStateGladSeated, kStateMakingNoise, kStateAnnoyedByNoise});
    const int s = reacting ? mOldState : mState;
    const int dish = mPlate->GetItem().code;
    const bool dirty = dish == psitems::kDirtyPlate || dish == psitems::kDirtyGlass;
    if (s == kStateReadyToPay)
        return TPSItemInfo{.code = psitems::kPayment, .extra = dirty ? 0 : mBonusKind};
    if ((s == kStateLeavingHappy || s == kStateGoneDishesLeft) && mBonusKind != 0)
        return TPSItemInfo{.code = dish, .extra = mBonusKind};
    if (s >= kStateLeavingHappy && s <= kStateGoneDishesLeft && dirty)
        return TPSItemInfo{.code = dish};
    return TPSItemInfo();
}

// ---- what the heroine hands over ----

bool TPSCustomer::SetItem(TPSItemInfo item)
{
    const int s = GetEffectiveState();
    if (item.code == psitems::kCoffee && s != kStateReadyToPay && s != kStateWaitingForDessert)
    {
        if (IsLeaving())
            return false; // no cup for a guest on its way out
        PlaySound("audio/sfx/game/ketta_bring_coffee");
        const int points = progress::WorkingUpgrade(&TLevelData::mUpgCoffee) <= 1 ? mCoffeePoints1 : mCoffeePoints2;
        const bool happySound = mHappySound;
        mHappySound = false; // the coffee has its own sound
        IncreaseMood(points, false);
        mHappySound = happySound;
        SetState(kStateGladSeated);
        return true;
    }
    switch (s)
    {
    case kStateWaitingForOrder:
        if (mCloud->GetItem().code == 0)
            return ClearTable(item); // the bubble is fading: nothing to serve yet
        if (item % kOrderModulus != mCloud->GetItem().code)
            return false;
        ServeOrder(item);
        return true;
    case kStateWaitingForDessert:
        if (item.code == psitems::kDessert)
            ServeDessert();
        else
            Pay(); // tapped without a dessert: it pays and goes without
        return true;
    case kStateReadyToPay: Pay(); return true;
    case kStatePhotoWish:
        if (item.code == psitems::kEmpty)
        {
            TakePhoto();
            return false;
        }
        return ClearTable(item);
    default: return ClearTable(item);
    }
}

void TPSCustomer::ServeOrder(const TPSItemInfo& item)
{
    FreeDishDayOrder(); // served the dish of the day: the reserved portion is used
    mCloud->SetOrderBlink(false);
    if (mDeliveryWindow > 0.0f)
        IncreaseMood(0, false);
    UnlistOrder();
    if (TPSScoreSys* score = TPSScoreSys::GetInstance())
        score->AddDeliver(GetPosition(), item.quality, false);
    if (item.quality != 0)
        IncreaseMood(mHeartPoints, false);
    PlaySound("audio/sfx/game/ketta_bring");
    if (item.chili == 1)
        mEatingState = kStateEatingFast;
    else if (item.chili == 2)
        mEatingState = kStateEatingVeryFast;
    SetState(mEatingState);
    if (mEatingState == kStateDrinking)
        PlaySound("audio/sfx/game/person_drink");
    else if (mEatingState != kStateEatingDessert)
        PlaySound(item.chili > 0 ? "audio/sfx/game/person_eat_fast" : "audio/sfx/game/person_eat");
}

void TPSCustomer::ServeDessert()
{
    mCloud->SetOrderBlink(false);
    if (TPSScoreSys* score = TPSScoreSys::GetInstance())
        score->AddDeliver(GetPosition(), 0, true);
    PlaySound("audio/sfx/game/ketta_bring");
    PlaySound("audio/sfx/game/person_eat");
    SetState(kStateEatingDessert);
}

void TPSCustomer::Pay()
{
    if (mPaymentWindow > 0.0f)
        IncreaseMood(0, false);
    if (TPSScoreSys* score = TPSScoreSys::GetInstance())
        score->AddMoney(GetPosition(), mPrice, mMood);
    // The bonus stays with the dirty plate for the clearing; a glass or nothing carries none.
    if (mPlate->GetItem().code != psitems::kDirtyPlate)
        mBonusKind = 0;
    if (mMood >= mBonusMood && mBonusKind != 0)
        ShowBonus(true);
    else
        mBonusKind = 0;
    SetState(kStateLeavingHappy);
}

bool TPSCustomer::ClearTable(const TPSItemInfo& item)
{
    const int wanted = GetItem().code;
    if ((wanted != psitems::kDirtyPlate && wanted != psitems::kDirtyGlass) || item.code != psitems::kEmpty)
        return false;
    mBonusSprite->SetVisible(false);
    if (TPSScoreSys* score = TPSScoreSys::GetInstance())
        score->AddClear(GetPosition());
    PlaySound("audio/sfx/game/ketta_clear");
    mPlate->SetItem(psitems::kEmpty, false);
    SetState(kStateGone);
    return !mBonusShown;
}
