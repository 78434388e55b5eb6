// The car guest's state machine, mood and what it takes at the window.
#include "pirateship/sim/car.h"

#include <algorithm>

#include "pirateship/sim/carcloud.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/scoresys.h"
#include "progress/metrics.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/guestsprites.h"
#include "toolkit/shelllink.h"

using namespace VT51;

namespace {

// The figure comes forward this much with a quality delivery, so both texts stay readable.
const TVec2 kQualityDeliverShift(60, 0);
// Deep enough to take in every sprite below the figure (mask, ear steam).
constexpr int kWholeFigure = 4;


void AddKitchenOrder(int code)
{
    if (TPSKitchenProcessor* kitchen = TPSKitchenProcessor::GetInstance())
        kitchen->AddOrder(code);
}

void RemoveKitchenOrder(int code)
{
    if (TPSKitchenProcessor* kitchen = TPSKitchenProcessor::GetInstance())
        kitchen->RemoveOrder(code);
}

sPSItemInfo Order(const std::vector<int>& orders, size_t index)
{
    return index < orders.size() ? sPSItemInfo{0, 0, orders[index], 0, 0} : sPSItemInfo{};
}

} // namespace

// ---- frame step ----

void TPSCar::Update(float dt)
{
    const int effective = GetEffectiveState();
    if (effective >= 0 && effective <= 2)
        mTimePresent += dt;
    if (effective == 1)
        mTimeWaiting += dt;
    if (mMood <= 0)
    {
        mMood = 0;
        // Repeated every frame, so a loss while paused is not forgotten; a car that already
        // leaves or has gone is not lost again (a gone car would drive off angry once more).
        if (mState == 0 || mState == 1 || mState == 2)
            SetState(4);
    }
    if (IsGameClockPaused() || dt == 0.0f || mState == 5 || mState == 6)
        return;
    UpdateAnger();
    UpdateHearts(dt);
    mMask->SetCurrentFrame(mBody->GetCurrentFrame());
    mCloud->Update(dt);
    UpdateState(dt);
    // A guest without a gong interval (none configured) never rings: it would ring every frame.
    if (mState == 1 && mGong.maximum > 0.0f)
    {
        mGong.Advance(dt);
        if (mGong.Elapsed())
        {
            fx::PlaySound("audio/sfx/game/car_gong");
            mGong.Reset();
            mGongReady = true;
        }
    }
}

void TPSCar::UpdateState(float dt)
{
    switch (mState)
    {
    case 0:
        if (!Appear(dt))
            SetState(1);
        break;
    case 1:
        if (mGesture && !mBody->IsPlaying(kWholeFigure))
        {
            ChangeTexture();
            mGesture = false;
        }
        if (mFastServiceTime >= 0.0f)
            mFastServiceTime -= dt;
        mSitWait.Advance(dt);
        if (mSitWait.Elapsed())
        {
            DecreaseMood(1);
            mSitWait.Reset();
        }
        break;
    case 2:
        if (!mBody->IsPlaying(0))
            RestoreOldState();
        break;
    case 3:
    case 4:
        if (!Disappear(dt))
            SetState(5);
        break;
    default:
        break;
    }
}

// ---- states ----

void TPSCar::SetState(int state)
{
    if (IsGameClockPaused() || state == mState)
        return;
    EnterState(state);
    mState = state;
    ChangeTexture();
}

void TPSCar::EnterState(int state)
{
    switch (state)
    {
    case 0:
        SetPartsVisible(true);
        mCurves->Start(false);
        break;
    case 1:
        MakeOrder();
        mCloud->Show();
        mSitWait.Reset();
        fx::PlaySound("audio/sfx/game/car_appear");
        mGongReady = true;
        break;
    case 2:
        mSavedState = mState;
        if (mHappySound)
            fx::PlaySound("audio/sfx/game/person_happy");
        mHappySound = true;
        break;
    case 3:
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        fx::PlaySound("audio/sfx/game/car_exit_happy");
        if (TUserData* progress = TUserData::GetInstance())
            ++progress->mLevelData.mCustomersServed;
        StartLeaving();
        break;
    case 4:
        // Waiting, or pleased while waiting: the orders must not stay on the kitchen list all level.
        if (GetEffectiveState() == 1)
            for (int code : mOrders)
                RemoveKitchenOrder(code);
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        if (TPSScoreSys* score = TPSScoreSys::GetInstance())
        {
            const TVec2 penalty(kPenaltyX, kPenaltyY);
            GetColor() == 0 ? score->AddVipPenalty(penalty) : score->AddPenalty(penalty);
        }
        if (TUserData* progress = TUserData::GetInstance())
            ++progress->mLevelData.mCustomersLostOnDriveThrough;
        fx::PlaySound("audio/sfx/game/car_exit_angry");
        mGongReady = true;
        StartLeaving();
        break;
    case 5:
        SetPartsVisible(false);
        break;
    default:
        break;
    }
}

void TPSCar::StartLeaving()
{
    if (TStatistics* statistics = TStatistics::GetInstance())
        statistics->CustomerLeft(false, mMood);
    TMetrics::CustomerExit(1, 1, mMood, mTimePresent, 0, 0, mTimeWaiting, 0, 0, mMoodGained);
    mCurves->Start(false);
}

void TPSCar::RestoreOldState()
{
    mState = mSavedState;
    ChangeTexture();
}

// ---- mood ----

void TPSCar::IncreaseMood(int points, bool quiet)
{
    if (mState == 0 || mState >= 3)
        return;
    mHeartsToEmit = guests::kHeartsPerGain;
    mHeartTimer = guests::kHeartSpacing;
    if (points == 0)
        points = mFastServicePoints;
    const int before = mMood;
    mMood += points;
    mMoodGained += std::min(mMood, kMaxMood) - before;
    mMood = std::min(mMood, kMaxMood);
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    if (!quiet && mState != 2)
        SetState(2);
}

void TPSCar::DecreaseMood(int points)
{
    if (mNoMoodLoss || mState == 0 || mState == 3 || mState == 4)
        return;
    mMood -= points;
    if (mMood <= 0)
    {
        mMood = 0;
        SetState(4);
    }
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    if (mMood > 0 && mAnger != 0)
    {
        ChangeTextureToState(4, 2); // the very angry figure's "exit" once, as a gesture
        mGesture = true;
    }
}

void TPSCar::UpdateStateCase()
{
    const int anger = mMood <= 2 ? 2 : (mMood <= 4 ? 1 : 0);
    if (anger == mAnger)
        return;
    mAnger = anger;
    if (mState != 2)
        ChangeTexture();
}

void TPSCar::UpdateHearts(float dt)
{
    if (mHeartsToEmit <= 0)
        return;
    mHeartTimer -= dt;
    if (mHeartTimer > 0.0f)
        return;
    --mHeartsToEmit;
    mHeartTimer = guests::kHeartSpacing;
    guests::RiseHeart(mRandom, GetPosition() + mGuestOffset);
}

void TPSCar::UpdateAnger()
{
    const bool puffing = mSteam1->IsPlaying(0);
    mSteam1->SetVisible(puffing);
    mSteam2->SetVisible(puffing);
    if (mAnger == 0 || mState != 1)
        return;
    mSteamFrame = mAnger == 2 ? mVeryAngrySteamFrame : mAngrySteamFrame;
    if (mBody->GetCurrentFrame() == mSteamFrame && !puffing)
        guests::PuffSteam(*mSteam1, *mSteam2);
}

// ---- orders and the window ----

void TPSCar::MakeOrder()
{
    mCloud->SetOrders(mOrders);
    if (mOrdersAnnounced)
        return;
    mOrdersAnnounced = true;
    for (int code : mOrders)
        AddKitchenOrder(code);
}

sPSItemInfo TPSCar::GetItem()
{
    return mState == 1 ? Order(mOrders, 0) : sPSItemInfo{};
}

sPSItemInfo TPSCar::GetItem2()
{
    return mState == 1 ? Order(mOrders, 1) : sPSItemInfo{};
}

sPSItemInfo TPSCar::GetItem3()
{
    return mState == 1 ? Order(mOrders, 2) : sPSItemInfo{};
}

bool TPSCar::SetItem(sPSItemInfo item)
{
    if (item.code == 0)
    {
        if (mState == 2)
            RestoreOldState();
        return false;
    }
    // Only at the window: a car on its way takes nothing, coffee included (a car driving off
    // would stop to be pleased, and a gone one would show again).
    if (GetEffectiveState() != 1)
        return false;
    if (item.code == kCoffee)
    {
        fx::PlaySound("audio/sfx/game/ketta_bring_coffee");
        const bool happySound = mHappySound;
        mHappySound = false;
        const TUserData* progress = TUserData::GetInstance();
        const bool strongCoffee = progress && progress->mLevelData.mUpgCoffee > 1;
        IncreaseMood(strongCoffee ? mCoffeePoints2 : mCoffeePoints1, false);
        mHappySound = happySound;
        SetState(2);
        return true;
    }
    const auto found = std::find(mOrders.begin(), mOrders.end(), item.code);
    if (found == mOrders.end())
        return false;
    mCloud->SetOrderBlink(false);
    mCloud->EraseOrder(item.code);
    if (mFastServiceTime > 0.0f)
        IncreaseMood(mFastServicePoints, false);
    RemoveKitchenOrder(item.code);
    mOrders.erase(found);
    Pay(item, item.code);
    fx::PlaySound("audio/sfx/game/ketta_bring");
    if (mOrders.empty())
        SetState(3);
    return true;
}

void TPSCar::Pay(const sPSItemInfo& item, int code)
{
    const TVec2 payment = TVec2(kPayX, kPayY) + mPaymentOffsets[mPaymentSlot == 1 ? 1 : 0];
    if (TPSScoreSys* score = TPSScoreSys::GetInstance())
    {
        score->AddMoney(payment, score->GetCost(PriceIndex(code)), mOrders.empty() ? mMood : 0);
        score->AddDeliver(item.quality != 0 ? payment + kQualityDeliverShift : payment, item.quality, false);
    }
    if (item.quality != 0)
        IncreaseMood(item.quality, false);
}

int TPSCar::PriceIndex(int code)
{
    switch (code)
    {
    case psitems::kSnack: return TPSScoreSys::kCostSnack;
    case psitems::kCola:
    case psitems::kColaIce: return TPSScoreSys::kCostCola;
    default: return TPSScoreSys::kCostDish;
    }
}

void TPSCar::SetOrderBlink(bool on)
{
    if (mState == 0 || mState == 5)
        return;
    mCloud->SetOrderBlink(on);
}

bool TPSCar::IsOrderBlinking() const
{
    return mCloud->IsBlinking();
}

bool TPSCar::IsGongReady()
{
    const bool ready = mGongReady;
    mGongReady = false;
    return ready;
}
