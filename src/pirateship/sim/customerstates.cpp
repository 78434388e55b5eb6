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
    return state == TPSCustomer::STATE_GLAD_SEATED || state == TPSCustomer::STATE_MAKING_NOISE ||
           state == TPSCustomer::STATE_ANNOYED_BY_NOISE || state == TPSCustomer::STATE_PLEASED_BY_NOISE ||
           state == TPSCustomer::STATE_PHOTO_WISH;
}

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

int TPSCustomer::GetEffectiveState() const
{
    switch (mState)
    {
    case STATE_GLAD_STANDING:
    case STATE_GLAD_SEATED:
    case STATE_MAKING_NOISE:
    case STATE_ANNOYED_BY_NOISE:
    case STATE_PLEASED_BY_NOISE:
    case STATE_UNUSED_24: return mOldState;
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
    if (mState == STATE_PHOTO_WISH)
        mMoodFreeze = false;
    EnterState(state);
    mState = state;
    if (state == STATE_LEAVING_HAPPY || state == STATE_LEAVING_TABLE_ANGRY)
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
    if (mState == STATE_PHOTO_WISH)
    {
        mMoodFreeze = false;
        mPlate->mEating = true;
        if (mPhotoSide == 1)
            SetPosition(GetPosition() - mPhotoLeftOffset, false);
        else
            SetPosition(mPositionBeforePhoto, false);
    }
    mState = mOldState;
    mOldState = STATE_GREETING;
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
    if (!IsOneOf(mState, {STATE_GREETING, STATE_LOWERING_HAND, STATE_GLAD_STANDING, STATE_GLAD_SEATED}))
        ChangeTexture();
}

void TPSCustomer::EnterState(int state)
{
    switch (state)
    {
    case STATE_APPEARING:
        SetFadeAlpha(0.0f, false);
        mBody->SetVisible(true);
        mBodyMask->SetVisible(true);
        mMoodSprite->SetVisible(true);
        if (mCustomerType == kMaleCelebrity)
            if (TStatistics* statistics = TStatistics::GetInstance())
                statistics->CelebAppeared();
        break;
    case STATE_LEAVING_ROW_ANGRY:
        mMoodSprite->SetVisible(false);
        ReportLeavingRow();
        break;
    case STATE_WAITING_IN_ROW:
        fx::SetTranslation(*mMoodSprite, mStandHeartsOffset);
        mStandWait.Reset();
        break;
    case STATE_GREETING:
    case STATE_LOWERING_HAND:
    case STATE_GLAD_STANDING:
        mOldState = STATE_WAITING_IN_ROW; // the greeting and the standing joy always end in the row
        break;
    case STATE_UPSET_STANDING:
        if (mState != STATE_GLAD_STANDING)
            SetOldState(mState);
        break;
    case STATE_HELD:
        mSitWait.Reset();
        fx::SetTranslation(*mMoodSprite, mSitHeartsOffset);
        break;
    case STATE_GLAD_SEATED:
        SetOldState(mState);
        if (mHappySound)
            PlaySound("audio/sfx/game/person_happy");
        mHappySound = true;
        break;
    case STATE_READING_MENU: mMenuReading.Reset(); break;
    case STATE_WAITING_FOR_ORDER:
        ChangeOrder();
        MakeOrder();
        mCloud->Show();
        mSitWait.Reset();
        break;
    case STATE_WAITING_FOR_DESSERT:
        mCloud->SetItem(TPSItemInfo(), false);
        mCloud->SetItem(Item(psitems::kDessert), false);
        mCloud->Show();
        mCustomerItem->SetItem(psitems::kDessert);
        mDessertWait.Reset();
        break;
    case STATE_EATING_DESSERT: StartEating(mEatDessert); break;
    case STATE_EATING:
        StartEating(mEatDish);
        StartPlate();
        break;
    case STATE_EATING_FAST:
        StartEating(mEatChili);
        StartPlate();
        break;
    case STATE_EATING_VERY_FAST:
        StartEating(mEatSuperChili);
        StartPlate();
        break;
    case STATE_EATING_SNACK:
        StartEating(mEatSnack);
        mPlate->SetItem(psitems::kPlate, false);
        break;
    case STATE_EATING_YOGHURT:
        StartEating(mEatYoghurt);
        mPlate->SetItem(psitems::kPlate, false);
        break;
    case STATE_DRINKING: StartEating(mEatDrink); break;
    case STATE_MAKING_NOISE:
        SetOldState(mState);
        mEffectCountdown = 0.2f;
        mNoiseDuration.Reset();
        break;
    case STATE_ANNOYED_BY_NOISE:
    case STATE_PLEASED_BY_NOISE: SetOldState(mState); break;
    case STATE_PHOTO_WISH:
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
                mCloud->SetItem(TPSItemInfo(), false);
                mCloud->SetItem(Item(psitems::kPhoto), false);
                mCloud->Show();
            }
        }
        break;
    case STATE_READY_TO_PAY:
        mCloud->Hide();
        mSitWait.Reset();
        mMoney->SetVisible(true);
        mMoney->Play(str("main"));
        if (mMood >= mBonusMood && mBonusKind != 0)
            ShowBonus(false);
        else
            mBonusKind = 0;
        break;
    case STATE_LEAVING_HAPPY:
        mMoney->Stop();
        mMoney->SetVisible(false);
        if (mBonusShown)
            mBigBonusCurve->Start(true);
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        ReportLeavingHappy();
        break;
    case STATE_LEAVING_TABLE_ANGRY:
        mMoney->Stop();
        mMoney->SetVisible(false);
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        ReportLeavingTable();
        break;
    case STATE_GONE_DISHES_LEFT: HideFigure(); break;
    case STATE_GONE:
        mPlate->SetItem(psitems::kEmpty, false);
        HideFigure();
        break;
    default: break;
    }
}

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
        if (mState <= STATE_READY_TO_PAY && mState != STATE_LEAVING_ROW_ANGRY)
            SetState(mState > STATE_HELD ? STATE_LEAVING_TABLE_ANGRY : STATE_LEAVING_ROW_ANGRY);
    }
    if (IsGameClockPaused() || dt == 0.0f || mState == STATE_GONE || mState == STATE_NOT_STARTED)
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
    const int state = GetEffectiveState();
    if (state > STATE_LEAVING_TABLE_ANGRY)
        return;
    mTimeInRestaurant += dt;
    if (state <= STATE_HELD)
        mTimeStanding += dt;
    switch (state)
    {
    case STATE_READING_MENU: mTimeReadingMenu += dt; break;
    case STATE_WAITING_FOR_ORDER: mTimeWaitingOrder += dt; break;
    case STATE_WAITING_FOR_DESSERT: mTimeWaitingDessert += dt; break;
    case STATE_READY_TO_PAY: mTimeWaitingPay += dt; break;
    default: break;
    }
}

void TPSCustomer::UpdateState(float dt)
{
    switch (mState)
    {
    case STATE_APPEARING:
        if (!Appear(dt))
            SetState(STATE_WAITING_IN_ROW);
        break;
    case STATE_LEAVING_ROW_ANGRY:
    case STATE_LEAVING_HAPPY:
    case STATE_LEAVING_TABLE_ANGRY:
        if (!Disappear(dt))
        {
            const int code = GetItem().code;
            const bool dishLeft = code == psitems::kDirtyPlate || code == psitems::kDirtyGlass;
            SetState(dishLeft ? STATE_GONE_DISHES_LEFT : STATE_GONE);
        }
        break;
    case STATE_WAITING_IN_ROW:
    case STATE_GREETING: WaitStep(mStandWait, dt); break;
    case STATE_LOWERING_HAND:
        WaitStep(mStandWait, dt);
        if (mState == STATE_LOWERING_HAND && AnimationEnded())
            RestoreOldState();
        break;
    case STATE_GLAD_STANDING:
    case STATE_UPSET_STANDING:
    case STATE_GLAD_SEATED:
        if (AnimationEnded())
            RestoreOldState();
        break;
    case STATE_HELD: WaitStep(mSitWait, dt); break;
    case STATE_READING_MENU: MenuStep(dt); break;
    case STATE_WAITING_FOR_ORDER:
        if (mDeliveryWindow >= 0.0f)
            mDeliveryWindow -= dt;
        WaitStep(mSitWait, dt);
        break;
    case STATE_WAITING_FOR_DESSERT:
        if (!mDessertWaitLock)
            mDessertWait.Advance(dt);
        if (mDessertWait.Elapsed())
            SetState(STATE_READY_TO_PAY);
        break;
    case STATE_EATING_DESSERT:
    case STATE_EATING:
    case STATE_EATING_FAST:
    case STATE_EATING_VERY_FAST:
    case STATE_EATING_SNACK:
    case STATE_EATING_YOGHURT:
    case STATE_DRINKING: EatingStep(dt); break;
    case STATE_MAKING_NOISE: NoiseStep(dt); break;
    case STATE_ANNOYED_BY_NOISE:
        if (AnimationEnded())
        {
            RestoreOldState();
            DecreaseMood(mNoiseReaction);
        }
        break;
    case STATE_PLEASED_BY_NOISE:
        if (AnimationEnded())
        {
            RestoreOldState();
            IncreaseMood(mHappyNoiseReaction, true);
        }
        break;
    case STATE_PHOTO_WISH:
        if (mCustomerType == kMaleCelebrity)
            PhotoStep(dt);
        break;
    case STATE_READY_TO_PAY:
        if (mPaymentWindow >= 0.0f)
            mPaymentWindow -= dt;
        UpdateAngryPose();
        WaitStep(mSitWait, dt);
        if (mState == STATE_READY_TO_PAY && mBonusShown)
            AnimateBonus(*mBonusCurve, dt);
        break;
    case STATE_GONE_DISHES_LEFT:
        if (mBonusShown)
            AnimateBonus(*mBigBonusCurve, dt);
        if (GetItem().code == psitems::kEmpty)
        {
            SetState(STATE_GONE);
            mBonusSprite->SetVisible(false);
        }
        break;
    default: break;
    }
}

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
        if (!mNoOrder)
        {
            PlaySound("audio/sfx/game/person_menu_down");
            SetState(STATE_WAITING_FOR_ORDER);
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
    mPlate->SetItem(psitems::kEmpty, false);
    if (mState == STATE_DRINKING)
    {
        mPlate->SetItem(psitems::kDirtyGlass, false);
        mPlate->SetLayer(mMoney->GetLayer() + 1);
    }
    else if (mState != STATE_EATING_YOGHURT)
        mPlate->SetItem(psitems::kDirtyPlate, false); // a yoghurt leaves nothing
    if (mMood >= mDessertMood && mWantsDessert)
    {
        mWantsDessert = false;
        SetState(STATE_WAITING_FOR_DESSERT);
    }
    else if (mCustomerType == kBigGuest && mMood > mSecondOrderMood && !mSecondOrderMade)
    {
        MakeSecondOrder();
        SetState(STATE_WAITING_FOR_ORDER);
    }
    else
        SetState(STATE_READY_TO_PAY);
}

void TPSCustomer::UpdateAngrySound(float dt)
{
    if (mAnger != 2 || mState == STATE_GONE_DISHES_LEFT || mState == STATE_GONE)
        return;
    mAngrySoundCountdown -= dt;
    if (mAngrySoundCountdown > 0.0f)
        return;
    mAngrySoundCountdown = mAngrySoundDelay;
    PlaySound("audio/sfx/game/person_angry");
}

void TPSCustomer::UpdateCustomerItem()
{
    if (!IsOneOf(mState, {STATE_EATING_DESSERT, STATE_EATING_SNACK, STATE_EATING_YOGHURT}))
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
