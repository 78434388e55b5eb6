// The customer's state machine: entry actions, per-frame work, reactions and the saved state.
#include "pirateship/sim/customer.h"

#include "ox/animatedtexture.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customeritem.h"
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
    return state == 9 || state == 20 || state == 21 || state == 22 || state == 23;
}

bool ApprenticeWorks()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress && progress->mLevelData.mApprenticeActive;
}

sPSItemInfo Item(int code)
{
    sPSItemInfo item;
    item.code = code;
    return item;
}

} // namespace

void TPSCustomer::PlaySound(const char* name)
{
    fx::PlaySound(str(name));
}

int TPSCustomer::GetEffectiveState() const
{
    switch (mState)
    {
    case 5: case 9: case 20: case 21: case 22: case 24: return mOldState;
    default: return mState;
    }
}

void TPSCustomer::SetOldState(int state)
{
    if (!IsNeverSaved(state))
        mOldState = state;
}

void TPSCustomer::SetState(int state)
{
    if (IsGameClockPaused() || state == mState)
        return;
    if (mState == 23)
        mMoodFreeze = false;
    EnterState(state);
    mState = state;
    if (state == 26 || state == 27)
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

void TPSCustomer::RestoreOldState()
{
    if (mState == 23)
    {
        mMoodFreeze = false;
        mPlate->mEating = true;
        if (mPhotoSide == 1)
            SetPosition(GetPosition() - mPhotoLeftOffset, false);
        else
            SetPosition(mPositionBeforePhoto, false);
    }
    mState = mOldState;
    mOldState = 3;
    ChangeTexture();
}

void TPSCustomer::UpdateStateCase()
{
    const int anger = mMood <= 2 ? 2 : (mMood <= 4 ? 1 : 0);
    if (mMood >= 3)
        mAngrySoundCountdown = 0.0f;
    if (anger == mAnger)
        return;
    mAnger = anger;
    if (mState != 3 && mState != 4 && mState != 5 && mState != 9)
        ChangeTexture();
}

void TPSCustomer::EnterState(int state)
{
    switch (state)
    {
    case 0:
        SetFadeAlpha(0.0f, false);
        mBody->SetVisible(true);
        mBodyMask->SetVisible(true);
        mMoodSprite->SetVisible(true);
        if (mCustomerType == kMaleCelebrity)
            if (TStatistics* statistics = TStatistics::GetInstance())
                statistics->CelebAppeared();
        break;
    case 1:
        mMoodSprite->SetVisible(false);
        ReportLeavingRow();
        break;
    case 2:
        fx::SetTranslation(*mMoodSprite, mStandHeartsOffset);
        mStandWait.Reset();
        break;
    case 3:
    case 4:
    case 5:
        mOldState = 2; // the greeting and the standing joy always end in the row
        break;
    case 6:
        if (mState != 5)
            SetOldState(mState);
        break;
    case 8:
        mSitWait.Reset();
        fx::SetTranslation(*mMoodSprite, mSitHeartsOffset);
        break;
    case 9:
        SetOldState(mState);
        if (mHappySound)
            PlaySound("audio/sfx/game/person_happy");
        mHappySound = true;
        break;
    case 10:
        mMenuReading.Reset();
        break;
    case 11:
        ChangeOrder();
        MakeOrder();
        mCloud->Show();
        mSitWait.Reset();
        break;
    case 12:
        mCloud->SetItem(sPSItemInfo(), false);
        mCloud->SetItem(Item(9), false);
        mCloud->Show();
        mCustomerItem->SetItem(9);
        mDessertWait.Reset();
        break;
    case 13: StartEating(mEatDessert); break;
    case 14: StartEating(mEatDish); StartPlate(); break;
    case 15: StartEating(mEatChili); StartPlate(); break;
    case 16: StartEating(mEatSuperChili); StartPlate(); break;
    case 17: StartEating(mEatSnack); mPlate->SetItem(100, false); break;
    case 18: StartEating(mEatYoghurt); mPlate->SetItem(100, false); break;
    case 19: StartEating(mEatDrink); break;
    case 20:
        SetOldState(mState);
        mEffectCountdown = 0.2f;
        mNoiseDuration.Reset();
        break;
    case 21:
    case 22:
        SetOldState(mState);
        break;
    case 23:
        mMoodFreeze = true;
        mPlate->mEating = false;
        mPhotoTaken = true;
        SetOldState(mState);
        if (mCustomerType == kMaleCelebrity)
        {
            mPhotoDuration.Reset();
            mSpecialDelay.Reset();
            if (mPhotoSide == 1)
            {
                mCloud->SetItem(sPSItemInfo(), false);
                mCloud->SetItem(Item(36), false);
                mCloud->Show();
            }
        }
        break;
    case 25:
        mCloud->Hide();
        mSitWait.Reset();
        mMoney->SetVisible(true);
        mMoney->Play(str("main"));
        if (mMood >= mBonusMood && mBonusKind != 0)
            ShowBonus(false);
        else
            mBonusKind = 0;
        break;
    case 26:
        mMoney->Stop();
        mMoney->SetVisible(false);
        if (mBonusShown)
            mBigBonusCurve->Start(true);
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        ReportLeavingHappy();
        break;
    case 27:
    {
        // A reaction over a state counts as that state: a guest annoyed while it waits for its
        // order still takes the order off the kitchen list.
        const int leftFrom = GetEffectiveState();
        mMoney->Stop();
        mMoney->SetVisible(false);
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        ReportLeavingTable(leftFrom);
        break;
    }
    case 28:
        HideFigure();
        break;
    case 29:
        mPlate->SetItem(0, false);
        HideFigure();
        break;
    default:
        break;
    }
}

void TPSCustomer::StartEating(sTimeInterval& interval)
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
    UpdateExitTimes(dt);
    if (mMood <= 0)
    {
        mMood = 0;
        if (mState <= 25 && mState != 1)
            SetState(mState > 8 ? 27 : 1);
    }
    if (IsGameClockPaused() || dt == 0.0f || mState == 29 || mState == 30)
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
    const int state = (mState == 5 || mState == 9 || mState == 20 || mState == 21 || mState == 22 || mState == 24)
                          ? mOldState
                          : mState;
    if (state > 27)
        return;
    mTimeInRestaurant += dt;
    if (state <= 8)
        mTimeStanding += dt;
    switch (state)
    {
    case 10: mTimeReadingMenu += dt; break;
    case 11: mTimeWaitingOrder += dt; break;
    case 12: mTimeWaitingDessert += dt; break;
    case 25: mTimeWaitingPay += dt; break;
    default: break;
    }
}

void TPSCustomer::UpdateState(float dt)
{
    switch (mState)
    {
    case 0:
        if (!Appear(dt))
            SetState(2);
        break;
    case 1:
    case 26:
    case 27:
        if (!Disappear(dt))
        {
            const int code = GetItem().code;
            SetState(code == 3 || code == 2 ? 28 : 29);
        }
        break;
    case 2:
    case 3:
        WaitStep(mStandWait, dt);
        break;
    case 4:
        WaitStep(mStandWait, dt);
        if (mState == 4 && AnimationEnded())
            RestoreOldState();
        break;
    case 5:
    case 6:
    case 9:
        if (AnimationEnded())
            RestoreOldState();
        break;
    case 8:
        WaitStep(mSitWait, dt);
        break;
    case 10:
        MenuStep(dt);
        break;
    case 11:
        if (mDeliveryWindow >= 0.0f)
            mDeliveryWindow -= dt;
        WaitStep(mSitWait, dt);
        break;
    case 12:
        if (!mDessertWaitLock)
            mDessertWait.Advance(dt);
        if (mDessertWait.Elapsed())
            SetState(25);
        break;
    case 13: case 14: case 15: case 16: case 17: case 18: case 19:
        EatingStep(dt);
        break;
    case 20:
        NoiseStep(dt);
        break;
    case 21:
        if (AnimationEnded())
        {
            RestoreOldState();
            DecreaseMood(mNoiseReaction);
        }
        break;
    case 22:
        if (AnimationEnded())
        {
            RestoreOldState();
            IncreaseMood(mHappyNoiseReaction, true);
        }
        break;
    case 23:
        if (mCustomerType == kMaleCelebrity)
            PhotoStep(dt);
        break;
    case 25:
        if (mPaymentWindow >= 0.0f)
            mPaymentWindow -= dt;
        UpdateAngryPose();
        WaitStep(mSitWait, dt);
        if (mState == 25 && mBonusShown)
            AnimateBonus(*mBonusCurve, dt);
        break;
    case 28:
        if (mBonusShown)
            AnimateBonus(*mBigBonusCurve, dt);
        if (GetItem().code == 0)
        {
            SetState(29);
            mBonusSprite->SetVisible(false);
        }
        break;
    default:
        break;
    }
}

void TPSCustomer::WaitStep(sTimeInterval& wait, float dt)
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
        if (!mNoOrder)
        {
            PlaySound("audio/sfx/game/person_menu_down");
            SetState(11);
        }
        return;
    }
    mMenuReading.Advance(ApprenticeWorks() ? dt * mApprenticeMenuFactor : dt);
}

void TPSCustomer::EatingStep(float dt)
{
    mCurrentEating->Advance(ApprenticeWorks() ? dt * mApprenticeEatFactor : dt);
    if (!mCurrentEating->Elapsed())
        return;
    mPlate->SetItem(0, false);
    if (mState == 19)
    {
        mPlate->SetItem(2, false);
        mPlate->SetLayer(mMoney->GetLayer() + 1);
    }
    else if (mState <= 17)
        mPlate->SetItem(3, false);
    if (mMood >= mDessertMood && mWantsDessert)
    {
        mWantsDessert = false;
        SetState(12);
    }
    else if (mCustomerType == kBigGuest && mMood > mSecondOrderMood && !mSecondOrderMade)
    {
        MakeSecondOrder();
        SetState(11);
    }
    else
        SetState(25);
}

void TPSCustomer::UpdateAngrySound(float dt)
{
    if (mAnger != 2 || mState == 28 || mState == 29)
        return;
    mAngrySoundCountdown -= dt;
    if (mAngrySoundCountdown > 0.0f)
        return;
    mAngrySoundCountdown = mAngrySoundDelay;
    PlaySound("audio/sfx/game/person_angry");
}

void TPSCustomer::UpdateCustomerItem()
{
    if (mState != 13 && mState != 17 && mState != 18)
    {
        mCustomerItem->SetVisible(false);
        return;
    }
    static const str sAnchor("donut");
    int x = 0, y = 0;
    const TAnimatedTexturePtr& texture = mBody->GetAnimatedTexture();
    const bool anchored = texture && texture->GetAnchorPoint(mBody->GetCurrentFrame(), sAnchor, &x, &y);
    const TVec2 body(mBody->mDrawSpec.mMatrix[2].x, mBody->mDrawSpec.mMatrix[2].y);
    mCustomerItem->SetPosition(body + TVec2(mFacingLeft ? -float(x) : float(x), float(y)));
    mCustomerItem->SetVisible(anchored);
}
