// The customer's state machine: entry actions, per-frame work, reactions and the saved state.
#include "pirateship/sim/customer.h"

#include "ox/animatedtexture.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customeritem.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/tablelist.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "toolkit/audiomanager.h"
#include "toolkit/bezierunion.h"
#include "toolkit/fxsupport.h"
#include "toolkit/shelllink.h"
#include "toolkit/synchrosprite.h"

using namespace VT51;

namespace {

// Reactions never overwrite the saved state: they return to what they interrupted.
bool IsNeverSaved(int state)
{
    return state == TPSCustomer::kStateGladSeated || state == TPSCustomer::kStateMakingNoise ||
           state == TPSCustomer::kStateAnnoyedByNoise || state == TPSCustomer::kStatePleasedByNoise ||
           state == TPSCustomer::kStatePhotoWish;
}

// Without user data this answers false, so the menu and eating timers run at plain speed.
bool ApprenticeWorks()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress && progress->mLevelData.mApprenticeActive;
}

TPSItemInfo Item(int code)
{
    TPSItemInfo item;
    item.code = code;
    return item;
}

} // namespace

void TPSCustomer::PlaySound(const char* name)
{
    fx::PlaySound(str(name));
}

// A reaction answers with the state it interrupted: a guest annoyed by noise while in
// kStateReadyToPay still reports kStateReadyToPay, so SetItem can take the payment.
// kStatePhotoWish is deliberately not mapped, because SetItem needs to see it to take the photo.
int TPSCustomer::GetEffectiveState() const
{
    switch (mState)
    {
    case kStateGladStanding:
    case kStateGladSeated:
    case kStateMakingNoise:
    case kStateAnnoyedByNoise:
    case kStatePleasedByNoise:
    case kStateUnused24: return mOldState;
    default: return mState;
    }
}

// When one reaction follows another, the earlier saved state stays: waiting for the order, then
// glad, then making noise still leads back to waiting for the order.
void TPSCustomer::SetOldState(int state)
{
    if (!IsNeverSaved(state))
        mOldState = state;
}

// Does nothing while the game clock is paused or when the state is already set, so a caller can't
// count on the change having happened.
void TPSCustomer::SetState(int state)
{
    if (IsGameClockPaused() || state == mState)
        return;
    if (mState == kStatePhotoWish)
        mMoodFreeze = false;
    // The entry actions run while mState still holds the state being left, since several of them
    // save it through SetOldState. Assigning mState first would make them save the new state.
    EnterState(state);
    mState = state;
    if (state == kStateLeavingHappy || state == kStateLeavingTableAngry)
        RefreshNeighbourLinks();
    ChangeTexture();
}

void TPSCustomer::RefreshNeighbourLinks()
{
    // Without a table list (no level) nobody sits beside anybody: a new, empty list would link
    // no one and outlive its level.
    if (TPSPlaceHolder* tables = TPSPlaceHolder::GetInstance())
        tables->UpdateCustomerLinks();
}

// Returns to the interrupted state without EnterState, so no timer restarts and no order is made
// again: a meal broken off by noise goes on with the time it had left. It also skips the pause
// test of SetState.
void TPSCustomer::RestoreOldState()
{
    if (mState == kStatePhotoWish)
    {
        mMoodFreeze = false;
        mPlate->mEating = true;
        // Side 1 was moved by adding mPhotoLeftOffset, so the same offset is taken off. The other
        // side was placed relative to its partner and needs the position stored before the move.
        if (mPhotoSide == 1)
            SetPosition(GetPosition() - mPhotoLeftOffset, false);
        else
            SetPosition(mPositionBeforePhoto, false);
    }
    mState = mOldState;
    mOldState = kStateGreeting;
    ChangeTexture();
}

void TPSCustomer::UpdateStateCase()
{
    // A mood up to 2 gives anger 2, up to 4 gives 1, and above that 0.
    const int anger = mMood <= 2 ? 2 : (mMood <= 4 ? 1 : 0);
    // Clearing the countdown lets the angry sound play at once when the mood next falls to 2,
    // instead of after the rest of an old delay.
    if (mMood >= 3)
        mAngrySoundCountdown = 0.0f;
    if (anger == mAnger)
        return;
    mAnger = anger;
    // These poses keep their texture for now; the new anger is picked up by the ChangeTexture call
    // made when the state ends.
    if (!IsOneOf(mState, {kStateGreeting, kStateLoweringHand, kStateGladStanding, kStateGladSeated}))
        ChangeTexture();
}

void TPSCustomer::EnterState(int state)
{
    switch (state)
    {
    case kStateAppearing:
        SetFadeAlpha(0.0f, false);
        mBody->SetVisible(true);
        mBodyMask->SetVisible(true);
        mMoodSprite->SetVisible(true);
        if (mCustomerType == kMaleCelebrity)
            if (TStatistics* statistics = TStatistics::GetInstance())
                statistics->CelebAppeared();
        break;
    case kStateLeavingRowAngry:
        mMoodSprite->SetVisible(false);
        ReportLeavingRow();
        break;
    case kStateWaitingInRow:
        fx::SetTranslation(*mMoodSprite, mStandHeartsOffset);
        mStandWait.Reset();
        break;
    case kStateGreeting:
    case kStateLoweringHand:
    case kStateGladStanding:
        mOldState = kStateWaitingInRow; // the greeting and the standing joy always end in the row
        break;
    case kStateUpsetStanding:
        // Joy in the row has already saved kStateWaitingInRow. Saving the joy itself would send
        // the guest back to it after being upset.
        if (mState != kStateGladStanding)
            SetOldState(mState);
        break;
    case kStateHeld:
        mSitWait.Reset();
        fx::SetTranslation(*mMoodSprite, mSitHeartsOffset);
        break;
    case kStateGladSeated:
        SetOldState(mState);
        if (mHappySound)
            PlaySound("audio/sfx/game/person_happy");
        // Switching the sound off lasts for one entry only; the next joy is heard again.
        mHappySound = true;
        break;
    case kStateReadingMenu: mMenuReading.Reset(); break;
    case kStateWaitingForOrder:
        // The dish of the day must replace mOrder before MakeOrder, which shows, lists and prices
        // whatever mOrder holds at that moment.
        ChangeOrder();
        MakeOrder();
        mCloud->Show();
        mSitWait.Reset();
        break;
    // The dessert bypasses MakeOrder, so the kitchen list and mPrice stay as the order left them.
    case kStateWaitingForDessert:
        mCloud->SetItem(TPSItemInfo(), false);
        mCloud->SetItem(Item(psitems::kDessert), false);
        mCloud->Show();
        mCustomerItem->SetItem(psitems::kDessert);
        mDessertWait.Reset();
        break;
    case kStateEatingDessert: StartEating(mEatDessert); break;
    case kStateEating:
        StartEating(mEatDish);
        StartPlate();
        break;
    case kStateEatingFast:
        StartEating(mEatChili);
        StartPlate();
        break;
    case kStateEatingVeryFast:
        StartEating(mEatSuperChili);
        StartPlate();
        break;
    case kStateEatingSnack:
        StartEating(mEatSnack);
        mPlate->SetItem(psitems::kPlate, false);
        break;
    case kStateEatingYoghurt:
        StartEating(mEatYoghurt);
        mPlate->SetItem(psitems::kPlate, false);
        break;
    case kStateDrinking: StartEating(mEatDrink); break;
    case kStateMakingNoise:
        SetOldState(mState);
        // The first burst comes 0.2 after the start, sooner than the interval NoiseStep sets
        // between later ones.
        mEffectCountdown = 0.2f;
        mNoiseDuration.Reset();
        break;
    case kStateAnnoyedByNoise:
    case kStatePleasedByNoise: SetOldState(mState); break;
    case kStatePhotoWish:
        mMoodFreeze = true;
        mPlate->mEating = false;
        mPhotoTaken = true;
        SetOldState(mState);
        if (mCustomerType == kMaleCelebrity)
        {
            mPhotoDuration.Reset();
            mSpecialDelay.Reset();
            // Only the one on side 1 shows the photo bubble. When that is the partner,
            // StartCustomerPhoto fills its cloud instead, so the pair has one bubble.
            // UpdateCelebrityMale must therefore set mPhotoSide before this state is entered.
            if (mPhotoSide == 1)
            {
                mCloud->SetItem(TPSItemInfo(), false);
                mCloud->SetItem(Item(psitems::kPhoto), false);
                mCloud->Show();
            }
        }
        break;
    case kStateReadyToPay:
        mCloud->Hide();
        mSitWait.Reset();
        mMoney->SetVisible(true);
        mMoney->Play(str("main"));
        // The mood on reaching payment decides whether a bonus is offered. Pay tests the mood
        // again, so hearts lost while waiting to pay can still forfeit it.
        if (mMood >= mBonusMood && mBonusKind != 0)
            ShowBonus(false);
        else
            mBonusKind = 0;
        break;
    case kStateLeavingHappy:
        mMoney->Stop();
        mMoney->SetVisible(false);
        if (mBonusShown)
            mBigBonusCurve->Start(true);
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        ReportLeavingHappy();
        break;
    case kStateLeavingTableAngry:
        mMoney->Stop();
        mMoney->SetVisible(false);
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        ReportLeavingTable();
        break;
    case kStateGoneDishesLeft: HideFigure(); break;
    case kStateGone:
        mPlate->SetItem(psitems::kEmpty, false);
        HideFigure();
        break;
    default: break;
    }
}

// EatingStep advances the interval through mCurrentEating, so an eating state has to be entered
// through here before its first step.
void TPSCustomer::StartEating(TTimeInterval& interval)
{
    mCloud->Hide();
    mCurrentEating = &interval;
    interval.Reset();
}

void TPSCustomer::StartPlate()
{
    if (mPlate->mEating)
        return; // a plate already counting keeps its countdown
    MakePlate();
    // Needs StartEating to have run first: the plate's eating time is the length of the interval
    // chosen there.
    mPlate->SetEatTime(mCurrentEating->length);
    mPlate->mEating = true;
}

void TPSCustomer::HideFigure()
{
    for (const TAnimatedSpritePtr& sprite : {mBody, mLegs, mLegsMask, mMoodSprite})
        sprite->SetVisible(false);
    mBodyMask->SetVisible(false);
}

bool TPSCustomer::AnimationEnded() const
{
    return !mBody->IsPlaying(0);
}

void TPSCustomer::Update(float dt)
{
    // Comes before the pause test below, which therefore doesn't stop these counters.
    UpdateExitTimes(dt);
    if (mMood <= 0)
    {
        mMood = 0;
        // The choice rests on the order of the state numbers: above kStateHeld the guest leaves a
        // table, otherwise the row. States numbered after kStateReadyToPay are left to finish.
        if (mState <= kStateReadyToPay && mState != kStateLeavingRowAngry)
            SetState(mState > kStateHeld ? kStateLeavingTableAngry : kStateLeavingRowAngry);
    }
    if (IsGameClockPaused() || dt == 0.0f || mState == kStateGone || mState == kStateNotStarted)
        return;
    UpdateCelebrityMale(dt);
    UpdateCelebrityFemale(dt);
    UpdateCellGuy(dt);
    UpdateAnger();
    UpdateHearts(dt);
    mCloud->Update(dt);
    mPlate->Update(dt);
    UpdateState(dt);
    UpdateAngrySound(dt);
    UpdateCustomerItem();
}

void TPSCustomer::UpdateExitTimes(float dt)
{
    // With the effective state, time spent in a reaction counts towards the wait it interrupted.
    const int state = GetEffectiveState();
    if (state > kStateLeavingTableAngry)
        return;
    mTimeInRestaurant += dt;
    if (state <= kStateHeld)
        mTimeStanding += dt;
    switch (state)
    {
    case kStateReadingMenu: mTimeReadingMenu += dt; break;
    case kStateWaitingForOrder: mTimeWaitingOrder += dt; break;
    case kStateWaitingForDessert: mTimeWaitingDessert += dt; break;
    case kStateReadyToPay: mTimeWaitingPay += dt; break;
    default: break;
    }
}

void TPSCustomer::UpdateState(float dt)
{
    switch (mState)
    {
    case kStateAppearing:
        if (!Appear(dt))
            SetState(kStateWaitingInRow);
        break;
    case kStateLeavingRowAngry:
    case kStateLeavingHappy:
    case kStateLeavingTableAngry:
        if (!Disappear(dt))
        {
            // Asked while the guest is still in its leaving state, because GetItem's answer
            // depends on the state. A dirty plate or glass keeps the table occupied until it is
            // cleared; with nothing left, as after a yoghurt, the guest is gone at once.
            const int code = GetItem().code;
            const bool dishLeft = code == psitems::kDirtyPlate || code == psitems::kDirtyGlass;
            SetState(dishLeft ? kStateGoneDishesLeft : kStateGone);
        }
        break;
    case kStateWaitingInRow:
    case kStateGreeting: WaitStep(mStandWait, dt); break;
    case kStateLoweringHand:
        WaitStep(mStandWait, dt);
        // The state is tested again because the restore must not overwrite one that a lost heart
        // has just set.
        if (mState == kStateLoweringHand && AnimationEnded())
            RestoreOldState();
        break;
    case kStateGladStanding:
    case kStateUpsetStanding:
    case kStateGladSeated:
        if (AnimationEnded())
            RestoreOldState();
        break;
    case kStateHeld: WaitStep(mSitWait, dt); break;
    case kStateReadingMenu: MenuStep(dt); break;
    case kStateWaitingForOrder:
        // Counts down until just below zero. ServeOrder rewards the delivery only while the window
        // is above zero.
        if (mDeliveryWindow >= 0.0f)
            mDeliveryWindow -= dt;
        WaitStep(mSitWait, dt);
        break;
    case kStateWaitingForDessert:
        // This wait costs no hearts; when it runs out the guest gives up the dessert and goes on
        // to pay. The lock holds it indefinitely.
        if (!mDessertWaitLock)
            mDessertWait.Advance(dt);
        if (mDessertWait.Elapsed())
            SetState(kStateReadyToPay);
        break;
    case kStateEatingDessert:
    case kStateEating:
    case kStateEatingFast:
    case kStateEatingVeryFast:
    case kStateEatingSnack:
    case kStateEatingYoghurt:
    case kStateDrinking: EatingStep(dt); break;
    case kStateMakingNoise: NoiseStep(dt); break;
    case kStateAnnoyedByNoise:
        if (AnimationEnded())
        {
            // Restored before the mood changes, so that a state set by the mood change isn't
            // overwritten by the restore.
            RestoreOldState();
            DecreaseMood(mNoiseReaction);
        }
        break;
    case kStatePleasedByNoise:
        if (AnimationEnded())
        {
            RestoreOldState();
            IncreaseMood(mHappyNoiseReaction, true);
        }
        break;
    case kStatePhotoWish:
        // Only the celebrity times the photo; EndPhoto then releases both guests.
        if (mCustomerType == kMaleCelebrity)
            PhotoStep(dt);
        break;
    case kStateReadyToPay:
        if (mPaymentWindow >= 0.0f)
            mPaymentWindow -= dt;
        UpdateAngryPose();
        WaitStep(mSitWait, dt);
        if (mState == kStateReadyToPay && mBonusShown)
            AnimateBonus(*mBonusCurve, dt);
        break;
    case kStateGoneDishesLeft:
        if (mBonusShown)
            AnimateBonus(*mBigBonusCurve, dt);
        if (GetItem().code == psitems::kEmpty)
        {
            SetState(kStateGone);
            mBonusSprite->SetVisible(false);
        }
        break;
    default: break;
    }
}

// Takes one heart for each full interval and starts the interval again, so the guest goes on
// losing hearts as long as it waits.
void TPSCustomer::WaitStep(TTimeInterval& wait, float dt)
{
    wait.Advance(dt);
    if (!wait.Elapsed())
        return;
    wait.Reset();
    DecreaseMood(1);
}

void TPSCustomer::MenuStep(float dt)
{
    if (mMenuReading.Elapsed())
    {
        // Under this lock the guest keeps the menu. The interval stays elapsed, so the order
        // follows on the first step after the lock is lifted.
        if (!mNoOrder)
        {
            PlaySound("audio/sfx/game/person_menu_down");
            SetState(kStateWaitingForOrder);
        }
        return;
    }
    // The factor stretches the time step, not the interval: with a factor of 1.5, a reading time
    // of 3 would pass in 2.
    mMenuReading.Advance(ApprenticeWorks() ? dt * mApprenticeMenuFactor : dt);
}

void TPSCustomer::EatingStep(float dt)
{
    mCurrentEating->Advance(ApprenticeWorks() ? dt * mApprenticeEatFactor : dt);
    if (!mCurrentEating->Elapsed())
        return;
    mPlate->SetItem(psitems::kEmpty, false);
    if (mState == kStateDrinking)
    {
        mPlate->SetItem(psitems::kDirtyGlass, false);
        mPlate->SetLayer(mMoney->GetLayer() + 1);
    }
    else if (mState != kStateEatingYoghurt)
        mPlate->SetItem(psitems::kDirtyPlate, false); // a yoghurt leaves nothing
    // Dessert comes before a second order, and each flag allows its branch once. The limits
    // differ: a mood equal to mDessertMood is enough, while the second order needs more than
    // mSecondOrderMood.
    if (mMood >= mDessertMood && mWantsDessert)
    {
        mWantsDessert = false;
        SetState(kStateWaitingForDessert);
    }
    else if (mCustomerType == kBigGuest && mMood > mSecondOrderMood && !mSecondOrderMade)
    {
        // The new mOrder must be chosen before the state change, whose entry action shows and
        // prices it again.
        MakeSecondOrder();
        SetState(kStateWaitingForOrder);
    }
    else
        SetState(kStateReadyToPay);
}

void TPSCustomer::UpdateAngrySound(float dt)
{
    if (mAnger != 2 || mState == kStateGoneDishesLeft || mState == kStateGone)
        return;
    mAngrySoundCountdown -= dt;
    if (mAngrySoundCountdown > 0.0f)
        return;
    mAngrySoundCountdown = mAngrySoundDelay;
    PlaySound("audio/sfx/game/person_angry");
}

void TPSCustomer::UpdateCustomerItem()
{
    if (!IsOneOf(mState, {kStateEatingDessert, kStateEatingSnack, kStateEatingYoghurt}))
    {
        mCustomerItem->SetVisible(false);
        return;
    }
    static const str sAnchor("donut");
    int x = 0, y = 0;
    const TAnimatedTexturePtr& texture = mBody->GetAnimatedTexture();
    // The item follows the anchor point of the current body frame; on a frame without one it is
    // hidden.
    const bool anchored = texture && texture->GetAnchorPoint(mBody->GetCurrentFrame(), sAnchor, &x, &y);
    const TVec2 body(mBody->mDrawSpec.mMatrix[2].x, mBody->mDrawSpec.mMatrix[2].y);
    // The sideways offset is mirrored for a guest facing left: with the body at (200, 100) and the
    // anchor at (12, 30), the item goes to (188, 130) instead of (212, 130).
    mCustomerItem->SetPosition(body + TVec2(mFacingLeft ? -float(x) : float(x), float(y)));
    mCustomerItem->SetVisible(anchored);
}
