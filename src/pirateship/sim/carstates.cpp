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

// An index past the last order gives the empty item: with one order left, asking for the second or
// third is valid.
TPSItemInfo Order(const std::vector<int>& orders, size_t index)
{
    return index < orders.size() ? TPSItemInfo{0, 0, orders[index], 0, 0} : TPSItemInfo{};
}

} // namespace

// ---- frame step ----

void TPSCar::Update(float dt)
{
    const int effective = GetEffectiveState();
    // The range test depends on the order of the state constants, from arriving up to pleased.
    // Both times are handed to the metrics when the car leaves.
    if (effective >= kStateArriving && effective <= kStatePleased)
        mTimePresent += dt;
    if (effective == kStateWaiting)
        mTimeWaiting += dt;
    if (mMood <= 0)
    {
        mMood = 0;
        // Repeated every frame, so a loss while paused is not forgotten; a car that already
        // leaves or has gone is not lost again (a gone car would drive off angry once more).
        if (mState == kStateArriving || mState == kStateWaiting || mState == kStatePleased)
            SetState(kStateLeavingAngry);
    }
    if (IsGameClockPaused() || dt == 0.0f || mState == kStateGone || mState == kStateNotArrived)
        return;
    UpdateAnger();
    UpdateHearts(dt);
    // The mask is a separate sprite, so its frame is copied from the body on every step to keep
    // the two aligned.
    mMask->SetCurrentFrame(mBody->GetCurrentFrame());
    mCloud->Update(dt);
    UpdateState(dt);
    // A guest without a gong interval (none configured) never rings: it would ring every frame.
    if (mState == kStateWaiting && mGong.maximum > 0.0f)
    {
        // Runs after UpdateState, so the time of a pleased guest does not count, and a car that
        // has just left the waiting state cannot ring.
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
    case kStateArriving:
        // Appear returns false once the drive-in is over; Disappear below works the same way for
        // the drive-out.
        if (!Appear(dt))
            SetState(kStateWaiting);
        break;
    case kStateWaiting:
        // An angry gesture has played to its end, so the normal waiting figure comes back.
        if (mGesture && !mBody->IsPlaying(kWholeFigure))
        {
            ChangeTexture();
            mGesture = false;
        }
        // Counts down only in the waiting state, so time spent pleased does not use up the fast
        // service bonus. It stops just below zero, and SetItem grants the bonus only above zero.
        if (mFastServiceTime >= 0.0f)
            mFastServiceTime -= dt;
        // One mood point is lost for each full interval waited.
        mSitWait.Advance(dt);
        if (mSitWait.Elapsed())
        {
            DecreaseMood(1);
            mSitWait.Reset();
        }
        break;
    case kStatePleased:
        if (!mBody->IsPlaying(0))
            RestoreOldState();
        break;
    case kStateLeavingHappy:
    case kStateLeavingAngry:
        if (!Disappear(dt))
            SetState(kStateGone);
        break;
    default: break;
    }
}

// ---- states ----

void TPSCar::SetState(int state)
{
    // A request made while the clock is paused is dropped, not queued. Asking for the current
    // state does nothing, so entering a state cannot run its effects twice in a row.
    if (IsGameClockPaused() || state == mState)
        return;
    // Must run before mState changes: the pleased case saves the old state, and the angry case
    // checks whether the guest was waiting.
    EnterState(state);
    mState = state;
    ChangeTexture();
}

void TPSCar::EnterState(int state)
{
    switch (state)
    {
    case kStateArriving:
        SetPartsVisible(true);
        mCurves->Start(false);
        break;
    case kStateWaiting:
        MakeOrder();
        mCloud->Show();
        mSitWait.Reset();
        fx::PlaySound("audio/sfx/game/car_appear");
        mGongReady = true;
        break;
    case kStatePleased:
        // SetState has already turned away a change from pleased to pleased, so the saved state is
        // the one to go back to.
        mSavedState = mState;
        if (mHappySound)
            fx::PlaySound("audio/sfx/game/person_happy");
        // The mute lasts for one entry; SetItem uses it for coffee, which has its own sound.
        mHappySound = true;
        break;
    case kStateLeavingHappy:
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        fx::PlaySound("audio/sfx/game/car_exit_happy");
        if (TUserData* progress = TUserData::GetInstance())
            ++progress->mLevelData.mCustomersServed;
        StartLeaving();
        break;
    case kStateLeavingAngry:
        // Waiting, or pleased while waiting: the orders must not stay on the kitchen list all level.
        if (GetEffectiveState() == kStateWaiting)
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
    case kStateGone: SetPartsVisible(false); break;
    default: break;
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
    // Sets the state directly instead of calling SetState. Entering the waiting state again would
    // append the orders to the bubble a second time, replay the arrival sound and ring the bell.
    mState = mSavedState;
    ChangeTexture();
}

// ---- mood ----

void TPSCar::IncreaseMood(int points, bool quiet)
{
    if (mState == kStateArriving || mState >= kStateLeavingHappy)
        return;
    // A new gain restarts the count instead of adding to it, and the first heart rises one spacing
    // later.
    mHeartsToEmit = guests::kHeartsPerGain;
    mHeartTimer = guests::kHeartSpacing;
    // Zero stands for the fast service points, not for no gain.
    if (points == 0)
        points = mFastServicePoints;
    const int before = mMood;
    mMood += points;
    // Counts only what fits under the maximum: one point below it, a gain of 3 adds 1 to
    // mMoodGained.
    mMoodGained += std::min(mMood, kMaxMood) - before;
    mMood = std::min(mMood, kMaxMood);
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    if (!quiet && mState != kStatePleased)
        SetState(kStatePleased);
}

void TPSCar::DecreaseMood(int points)
{
    const bool moving = mState == kStateArriving || mState == kStateLeavingHappy || mState == kStateLeavingAngry;
    if (mNoMoodLoss || moving)
        return;
    mMood -= points;
    if (mMood <= 0)
    {
        // If the clock is paused this call has no effect, and Update asks again from the mood of
        // 0.
        mMood = 0;
        SetState(kStateLeavingAngry);
    }
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    // Comes after UpdateStateCase, whose ChangeTexture would replace the gesture. A guest at 0 is
    // already leaving and gets none.
    if (mMood > 0 && mAnger != 0)
    {
        ChangeTextureToState(kStateLeavingAngry, 2); // the very angry figure's "exit" once, as a gesture
        mGesture = true;
    }
}

void TPSCar::UpdateStateCase()
{
    // Mood 5 and up is calm, 3 and 4 angry, 2 and below very angry. A drop from 5 to 4 changes the
    // figure, a drop from 4 to 3 does not.
    const int anger = mMood <= 2 ? 2 : (mMood <= 4 ? 1 : 0);
    if (anger == mAnger)
        return;
    mAnger = anger;
    // The pleased figure is left alone; RestoreOldState refreshes the texture when it ends.
    if (mState != kStatePleased)
        ChangeTexture();
}

void TPSCar::UpdateHearts(float dt)
{
    if (mHeartsToEmit <= 0)
        return;
    // At most one heart rises per call, even after a long frame.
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
    if (mAnger == 0 || mState != kStateWaiting)
        return;
    mSteamFrame = mAnger == 2 ? mVeryAngrySteamFrame : mAngrySteamFrame;
    // The puff is tied to one frame of the body animation. That frame can last several updates,
    // and the check for a running puff keeps it from starting over on each of them.
    if (mBody->GetCurrentFrame() == mSteamFrame && !puffing)
        guests::PuffSteam(*mSteam1, *mSteam2);
}

// ---- orders and the window ----

void TPSCar::MakeOrder()
{
    mCloud->SetOrders(mOrders);
    // The kitchen list gets the orders once per car, however often this is called.
    if (mOrdersAnnounced)
        return;
    mOrdersAnnounced = true;
    for (int code : mOrders)
        AddKitchenOrder(code);
}

TPSItemInfo TPSCar::GetItem()
{
    // Looks at the plain state, so a pleased guest reports no order here, although SetItem still
    // accepts items through the effective state.
    return mState == kStateWaiting ? Order(mOrders, 0) : TPSItemInfo{};
}

TPSItemInfo TPSCar::GetItem2()
{
    return mState == kStateWaiting ? Order(mOrders, 1) : TPSItemInfo{};
}

TPSItemInfo TPSCar::GetItem3()
{
    return mState == kStateWaiting ? Order(mOrders, 2) : TPSItemInfo{};
}

bool TPSCar::SetItem(TPSItemInfo item)
{
    if (item.code == 0)
    {
        // An empty item delivers nothing but ends the pleased state early.
        if (mState == kStatePleased)
            RestoreOldState();
        return false;
    }
    // Only at the window: a car on its way takes nothing, coffee included (a car driving off
    // would stop to be pleased, and a gone one would show again).
    if (GetEffectiveState() != kStateWaiting)
        return false;
    if (item.code == kCoffee)
    {
        fx::PlaySound("audio/sfx/game/ketta_bring_coffee");
        // Entering the pleased state sets mHappySound back to true, so the earlier value is kept
        // here and restored after the gain.
        const bool happySound = mHappySound;
        mHappySound = false;
        const TUserData* progress = TUserData::GetInstance();
        const bool strongCoffee = progress && progress->mLevelData.mUpgCoffee > 1;
        IncreaseMood(strongCoffee ? mCoffeePoints2 : mCoffeePoints1, false);
        mHappySound = happySound;
        SetState(kStatePleased);
        return true;
    }
    const auto found = std::find(mOrders.begin(), mOrders.end(), item.code);
    if (found == mOrders.end())
        return false;
    mCloud->SetOrderBlink(false);
    mCloud->EraseOrder(item.code);
    // The bonus comes before Pay, so the mood passed with a final payment already includes it.
    if (mFastServiceTime > 0.0f)
        IncreaseMood(mFastServicePoints, false);
    RemoveKitchenOrder(item.code);
    // Must come before Pay, which takes an empty list as the sign of the last order.
    mOrders.erase(found);
    Pay(item, item.code);
    fx::PlaySound("audio/sfx/game/ketta_bring");
    // The gains above may have made the guest pleased; this replaces that state, and the car
    // drives off at once.
    if (mOrders.empty())
        SetState(kStateLeavingHappy);
    return true;
}

void TPSCar::Pay(const TPSItemInfo& item, int code)
{
    const TVec2 payment = TVec2(kPayX, kPayY) + mPaymentOffsets[mPaymentSlot == 1 ? 1 : 0];
    if (TPSScoreSys* score = TPSScoreSys::GetInstance())
    {
        // Only the payment for the last order carries the mood: with two orders the first passes 0
        // and the second the mood at that moment. The quality gain below comes too late to count
        // in it.
        score->AddMoney(payment, score->GetCost(PriceIndex(code)), mOrders.empty() ? mMood : 0);
        score->AddDeliver(item.quality != 0 ? payment + kQualityDeliverShift : payment, item.quality, false);
    }
    if (item.quality != 0)
        IncreaseMood(item.quality, false);
}

// Cola with and without ice share one price, and every code not named here is charged as a dish.
// Coffee never gets this far, because SetItem returns before paying.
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
    // The blink is ignored while the car drives in and after it has gone.
    if (mState == kStateArriving || mState == kStateGone)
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
    // Reading clears the signal, so several rings before the next call count as one.
    mGongReady = false;
    return ready;
}
