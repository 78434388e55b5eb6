// The guest's state machine: entry actions, per-frame work, reactions and the saved state.
#include "restaurant/guests/customer.h"

#include "progress/metrics.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customeritem.h"
#include "restaurant/guests/placeholder.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/play/scoresys.h"
#include "toolkit/fxsupport.h"
#include "toolkit/shelllink.h"

using namespace VT51;

namespace {

// Reactions never overwrite the saved state: they return to what they interrupted.
bool IsNeverSaved(int state)
{
    return state == TLRCustomer::STATE_GLAD_AT_TABLE || state == TLRCustomer::STATE_MAKING_NOISE ||
           state == TLRCustomer::STATE_DISTURBED || state == TLRCustomer::STATE_DELIGHTED ||
           state == TLRCustomer::STATE_PHOTO;
}

bool ApprenticeWorks()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress && progress->mLevelData.mApprenticeActive;
}

} // namespace

int TLRCustomer::GetEffectiveState() const
{
    switch (mState)
    {
    case STATE_GLAD_IN_LINE:
    case STATE_GLAD_AT_TABLE:
    case STATE_MAKING_NOISE:
    case STATE_DISTURBED:
    case STATE_DELIGHTED: return mOldState;
    default: return mState;
    }
}

void TLRCustomer::SetOldState(int state)
{
    if (!IsNeverSaved(state))
        mOldState = state;
}

void TLRCustomer::SetState(int state)
{
    if (IsGameClockPaused() && state != STATE_APPEARING)
        return;
    if (state == mState)
        return;
    if (mState == STATE_PHOTO)
    {
        mPhotoGuard = false;
        LeavePhoto();
    }
    EnterState(state);
    mState = state;
    if (state == STATE_LEAVING_HAPPY || state == STATE_LEAVING_TABLE)
    {
        if (!TLRPlaceHolder::mInstance)
            TLRPlaceHolder::Create();
        TLRPlaceHolder::mInstance->UpdateCustomerLinks();
    }
    ChangeTexture();
}

void TLRCustomer::LeavePhoto()
{
    SetPosition(mPhotoPosition);
    SetLayer(mSavedLayer);
    mCloud->SetPhotoMode(false);
    mCloud->Hide();
}

void TLRCustomer::EnterState(int state)
{
    switch (state)
    {
    case STATE_APPEARING:
        SetFadeAlpha(0.0f, false);
        for (TSprite* sprite : {static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mMask.get()),
                                static_cast<TSprite*>(mMoodSprite.get())})
            sprite->SetVisible(true);
        if (mKind == KIND_CELEBRITY)
            TStatistics::GetInstance()->CelebAppeared();
        break;
    case STATE_LEAVING_LINE:
        LeaveAngry(true);
        if (TUserData* progress = TUserData::GetInstance())
            ++progress->mLevelData.mCustomersLostOnQueue; // with or without the penalty
        break;
    case STATE_WAITING_IN_LINE:
        fx::SetTranslation(*mMoodSprite, mOffsets.standMood);
        mStandWait.Reset();
        break;
    case STATE_GREETING:
    case STATE_LOWERING_HAND:
    case STATE_GLAD_IN_LINE:
        mOldState = STATE_WAITING_IN_LINE; // the greeting and the joy in line always end in line
        break;
    case STATE_OVER_TABLE:
        mSitWait.Reset();
        fx::SetTranslation(*mMoodSprite, mOffsets.sitMood);
        break;
    case STATE_GLAD_AT_TABLE:
        if (mState != STATE_GLAD_AT_TABLE)
        {
            SetOldState(mState);
            if (mHappySound)
                kitchen::PlaySound("audio/sfx/game/person_happy");
            mHappySound = true;
        }
        break;
    case STATE_READING_MENU:
        mReadTime.Reset();
        kitchen::CompleteTutorialSteps(
            {TUTORIAL_GM_BEGIN, TUTORIAL_TT_BEGIN, TUTORIAL_SUB_HAM_BEGIN, TUTORIAL_SUB_BEGIN, TUTORIAL_HH_EYES_BEGIN,
             TUTORIAL_HH_PASTA_BEGIN, TUTORIAL_CELEBRITY_SIT2, TUTORIAL_CELEBRITY_SIT, TUTORIAL_LR_SOUP_BEGIN,
             TUTORIAL_LR_SANDWICH_BEGIN,
             // The special guests' lessons: their guest is seated.
             TUTORIAL_CUSTOMER_FEMALE_CELEBRITY_1, TUTORIAL_CUSTOMER_MASCOT_1, TUTORIAL_CUSTOMER_STUDENT_1,
             TUTORIAL_CUSTOMER_CELLGUY_1, TUTORIAL_CUSTOMER_BOOKWORM_1});
        break;
    case STATE_WAITING_FOR_DISH:
        ChangeOrder();
        MakeOrder();
        mCloud->Show();
        mSitWait.Reset();
        kitchen::CompleteTutorialSteps({TUTORIAL_GM_SIT, TUTORIAL_TT_PRE_WANTS, TUTORIAL_TT_SIT, TUTORIAL_SUB_HAM_SIT,
                                        TUTORIAL_SUB_SIT, TUTORIAL_HH_EYES_SIT, TUTORIAL_HH_PASTA_SIT,
                                        TUTORIAL_LR_SOUP_SIT, TUTORIAL_LR_SANDWICH_SIT});
        break;
    case STATE_WAITING_FOR_DESSERT:
        mCloud->SetItem(TLROrder(PRODUCT_DESSERT));
        mCloud->Show();
        mItem->SetProduct(PRODUCT_DESSERT);
        mDessertWait.Reset();
        break;
    case STATE_EATING_DESSERT:
    case STATE_EATING_SNACK:
        mCloud->Hide();
        mMeal = state == STATE_EATING_DESSERT ? &mEatDessert : &mEatSnack;
        mMeal->Reset();
        mPlate->ForceEmptyPlate();
        break;
    case STATE_EATING_DISH:
    case STATE_EATING_SPICED_DISH:
        mCloud->Hide();
        mMeal = state == STATE_EATING_DISH ? &mEatDish : &mEatChili;
        mMeal->Reset();
        if (!mPlate->mEating)
        {
            MakePlate();
            mPlate->SetEatTime(mMeal->length);
            mPlate->StartEat();
        }
        if (state == STATE_EATING_DISH)
            kitchen::CompleteTutorialSteps({TUTORIAL_LR_SOUP_PUT_ORDER});
        break;
    case STATE_DRINKING:
        mCloud->Hide();
        mMeal = &mEatDrink;
        mMeal->Reset();
        break;
    case STATE_MAKING_NOISE:
        if (mState != STATE_MAKING_NOISE)
            SetOldState(mState);
        mEffectTimer = 0.2f;
        mNoiseTime.Reset();
        break;
    case STATE_DISTURBED:
    case STATE_DELIGHTED: SetOldState(mState); break;
    case STATE_PHOTO:
        kitchen::CompleteTutorialSteps({TUTORIAL_CELEBRITY_ORDER});
        mPhotoGuard = true;
        mPhotoPosition = GetPosition(); // where the guest returns when the photo ends
        mPlate->StopEat();
        mPhotoDone = true;
        SetOldState(mState);
        if (mKind == KIND_CELEBRITY)
        {
            mPhotoTime.Reset();
            mSpecialDelay.Reset();
        }
        break;
    case STATE_WAITING_TO_PAY:
        mCloud->Hide();
        mSitWait.Reset();
        mMoney->SetVisible(true);
        mMoney->Play("main");
        mPlate->SetScale(0.75f);
        mState = STATE_WAITING_TO_PAY; // the bonus display reads the state it enters
        ShowBonus(false);
        break;
    case STATE_LEAVING_HAPPY:
        mMoney->Stop();
        mMoney->SetVisible(false);
        if (mBonusShown)
            mBigBonusCurve->Start(true);
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        kitchen::PlaySound("audio/sfx/game/person_exit_happy");
        ReportExit(false);
        if (TUserData* progress = TUserData::GetInstance())
            ++progress->mLevelData.mCustomersServed;
        break;
    case STATE_LEAVING_TABLE:
        mMoney->Stop();
        mMoney->SetVisible(false);
        // From a reaction or a photo over the dish wait too: the order must not stay open all level.
        if ((mState == STATE_PHOTO ? mOldState : GetEffectiveState()) == STATE_WAITING_FOR_DISH && !mOrder.empty())
            if (TLRCookingManager* manager = TLRCookingManager::m_this)
                manager->RemoveOrder(mOrder);
        mCloud->Hide();
        LeaveAngry(false);
        if (TUserData* progress = TUserData::GetInstance(); progress && mPenalty)
            ++progress->mLevelData.mCustomersLostOnTable;
        break;
    case STATE_GONE_DISHES_LEFT:
    case STATE_GONE:
        if (state == STATE_GONE)
            mPlate->Setup(TLROrder());
        for (TSprite* sprite : {static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mMask.get()),
                                static_cast<TSprite*>(mLegs.get()), static_cast<TSprite*>(mLegsMask.get()),
                                static_cast<TSprite*>(mMoodSprite.get())})
            sprite->SetVisible(false);
        break;
    default: break;
    }
}

void TLRCustomer::RestoreOldState()
{
    if (mState == STATE_PHOTO)
    {
        mPhotoGuard = false;
        mPlate->StartEat();
        SetPosition(mPhotoPosition);
        mCloud->SetPhotoMode(false);
    }
    mState = mOldState;
    mOldState = STATE_GREETING;
    ChangeTexture();
}

void TLRCustomer::SetOver(bool over)
{
    if (over && mState == STATE_WAITING_IN_LINE)
        SetState(STATE_GREETING);
    else if (!over && mState == STATE_GREETING)
        SetState(STATE_LOWERING_HAND);
}

bool TLRCustomer::CanAcceptInteraction() const
{
    switch (mState)
    {
    case STATE_GLAD_AT_TABLE:
    case STATE_MAKING_NOISE:
    case STATE_DISTURBED:
    case STATE_DELIGHTED:
    case STATE_PHOTO:
    case STATE_UNUSED_24:
    case STATE_GONE_DISHES_LEFT:
    case STATE_GONE: return false;
    default: return true;
    }
}

bool TLRCustomer::IsBodyPlaying() const
{
    return mBody->IsPlaying(0);
}

void TLRCustomer::UpdateTimes(float seconds)
{
    const int effective = GetEffectiveState();
    if (effective <= STATE_LEAVING_TABLE)
        mTimes.present += seconds;
    if (effective <= STATE_OVER_TABLE)
        mTimes.line += seconds;
    switch (effective)
    {
    case STATE_READING_MENU: mTimes.reading += seconds; break;
    case STATE_WAITING_FOR_DISH: mTimes.dish += seconds; break;
    case STATE_WAITING_FOR_DESSERT: mTimes.dessert += seconds; break;
    case STATE_WAITING_TO_PAY: mTimes.pay += seconds; break;
    default: break;
    }
}

void TLRCustomer::Update(float seconds)
{
    UpdateTimes(seconds);
    if (mMood <= 0)
    {
        mMood = 0;
        if (mState <= STATE_WAITING_TO_PAY && mState != STATE_LEAVING_LINE)
            SetState(mState > STATE_OVER_TABLE ? STATE_LEAVING_TABLE : STATE_LEAVING_LINE);
    }
    if (IsGameClockPaused() || seconds == 0.0f || mState == STATE_GONE || mState == STATE_NOT_STARTED)
        return;
    // The special guests act before the state's own work: a noise or photo they start runs its
    // first frame at once, and a wait that begins in this frame's state work is counted from the
    // next frame on.
    UpdateCelebrityMale(seconds);
    UpdateCelebrityFemale(seconds);
    UpdateCellGuy(seconds);
    UpdateAnger();
    UpdateHearts(seconds);
    mCloud->Update(seconds);
    mPlate->Update(seconds);
    UpdateState(seconds);
    UpdateAngrySound(seconds);
    UpdateTableItem();
}

void TLRCustomer::UpdateState(float seconds)
{
    const auto wait = [&](TTimeInterval& interval) {
        interval.Advance(seconds);
        if (interval.Elapsed())
        {
            DecreaseMood(1);
            interval.Reset();
        }
    };
    switch (mState)
    {
    case STATE_APPEARING:
        if (!Appear(seconds))
            SetState(STATE_WAITING_IN_LINE);
        break;
    case STATE_LEAVING_LINE:
    case STATE_LEAVING_HAPPY:
    case STATE_LEAVING_TABLE:
        if (!Disappear(seconds))
        {
            const TLROrder& left = mPlate->GetOrder();
            const bool dishLeft =
                left.Compare(TLROrder(PRODUCT_DIRTY_PLATE)) || left.Compare(TLROrder(PRODUCT_DIRTY_GLASS));
            SetState(dishLeft ? STATE_GONE_DISHES_LEFT : STATE_GONE);
        }
        break;
    case STATE_WAITING_IN_LINE:
    case STATE_GREETING: wait(mStandWait); break;
    case STATE_LOWERING_HAND:
        wait(mStandWait);
        if (mState == STATE_LOWERING_HAND && !IsBodyPlaying())
            RestoreOldState();
        break;
    case STATE_GLAD_IN_LINE:
    case STATE_GLAD_AT_TABLE:
        if (!IsBodyPlaying())
            RestoreOldState();
        break;
    case STATE_OVER_TABLE: wait(mSitWait); break;
    case STATE_READING_MENU:
        if (!mReadTime.Elapsed())
            mReadTime.Advance(seconds * (ApprenticeWorks() ? mApprenticeReadFactor : 1.0f) *
                              (mDenyOrder ? 0.0f : 1.0f));
        if (mReadTime.Elapsed() && !mDenyOrder)
        {
            kitchen::PlaySound("audio/sfx/game/person_menu_down");
            SetState(STATE_WAITING_FOR_DISH);
        }
        break;
    case STATE_WAITING_FOR_DISH:
        if (mServeBonusTime >= 0.0f)
            mServeBonusTime -= seconds;
        wait(mSitWait);
        break;
    case STATE_WAITING_FOR_DESSERT:
        mDessertWait.Advance(seconds);
        if (mDessertWait.Elapsed())
            SetState(STATE_WAITING_TO_PAY);
        break;
    case STATE_EATING_DESSERT:
    case STATE_EATING_DISH:
    case STATE_EATING_SPICED_DISH:
    case STATE_EATING_SNACK:
    case STATE_DRINKING:
        if (mMeal)
        {
            mMeal->Advance(seconds * (ApprenticeWorks() ? mApprenticeEatFactor : 1.0f));
            if (mMeal->Elapsed())
                EndMeal();
        }
        break;
    case STATE_MAKING_NOISE:
        MakeNoiseEffects(seconds);
        if (mNoiseTime.Elapsed())
        {
            RestoreOldState();
            mSpecialDelay.Reset();
        }
        else
            mNoiseTime.Advance(seconds);
        break;
    case STATE_DISTURBED:
        if (!IsBodyPlaying())
        {
            RestoreOldState();
            DecreaseMood(mNoiseReaction);
        }
        break;
    case STATE_DELIGHTED:
        if (!IsBodyPlaying())
        {
            RestoreOldState();
            IncreaseMood(mHappyNoiseReaction, true);
        }
        break;
    case STATE_PHOTO:
        if (mKind == KIND_CELEBRITY)
        {
            mPhotoTime.Advance(seconds);
            // The wish lapses unshot, but never while the tutorial holds orders back.
            if (mPhotoTime.Elapsed() && !mDenyOrder)
                EndPhoto(false);
        }
        break;
    case STATE_WAITING_TO_PAY:
        if (mPayBonusTime >= 0.0f)
            mPayBonusTime -= seconds;
        if (mRetexturePending && !IsBodyPlaying())
        {
            ChangeTexture();
            mRetexturePending = false;
        }
        wait(mSitWait);
        if (mBonusShown)
            AnimateBonus(*mBonusCurve, seconds);
        break;
    case STATE_GONE_DISHES_LEFT:
        if (mBonusShown)
            AnimateBonus(*mBigBonusCurve, seconds);
        if (mPlate->GetOrder().empty())
        {
            SetState(STATE_GONE);
            mBonusSprite->SetVisible(false);
        }
        break;
    default: break;
    }
}

void TLRCustomer::UpdateAngrySound(float seconds)
{
    if (mMoodCase != 2 || mState == STATE_GONE_DISHES_LEFT || mState == STATE_GONE)
        return;
    mAngrySoundTimer -= seconds;
    if (mAngrySoundTimer <= 0.0f)
    {
        mAngrySoundTimer = mAngrySoundDelay;
        kitchen::PlaySound("audio/sfx/game/person_angry");
    }
}

void TLRCustomer::UpdateTableItem()
{
    if (mState != STATE_EATING_DESSERT && mState != STATE_EATING_SNACK)
    {
        mItem->SetVisible(false);
        return;
    }
    static const str sDonut("donut"); // read every frame: made once
    const TAnimatedTexturePtr& texture = mBody->GetAnimatedTexture();
    int x = 0, y = 0;
    const bool held = texture && texture->GetAnchorPoint(mBody->GetCurrentFrame(), sDonut, &x, &y);
    mItem->SetVisible(held);
    if (held)
    {
        const TVec2 body(mBody->mDrawSpec.mMatrix[2].x, mBody->mDrawSpec.mMatrix[2].y);
        mItem->SetPosition(TVec2(body.x + float(mLeft ? -x : x), body.y + float(y)));
    }
}

void TLRCustomer::ReportExit(bool fromLine)
{
    TStatistics::GetInstance()->CustomerLeft(fromLine, mMood);
    TMetrics::CustomerExit(mPartySize, 0, mMood, mTimes.present, mTimes.line, mTimes.reading, mTimes.dish,
                           mTimes.dessert, mTimes.pay, mMoodGained);
}

void TLRCustomer::LeaveAngry(bool fromLine)
{
    ReportExit(fromLine);
    mMoodSprite->SetVisible(false);
    TLRScoreSys* score = TLRScoreSys::GetInstance();
    if (score && mPenalty)
    {
        if (mColor == COLOR_GRAY)
            score->AddVipPenalty(GetPosition());
        else
            score->AddPenalty(GetPosition());
    }
    FreeDishDayOrder();
    kitchen::PlaySound("audio/sfx/game/person_exit_angry");
}
