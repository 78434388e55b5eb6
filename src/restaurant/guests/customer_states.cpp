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

bool IsReaction(int state)
{
    return state == 9 || state == 20 || state == 21 || state == 22 || state == 23;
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
    case 5: case 9: case 20: case 21: case 22: return mOldState;
    default: return mState;
    }
}

void TLRCustomer::SetOldState(int state)
{
    if (!IsReaction(state))
        mOldState = state;
}

void TLRCustomer::SetState(int state)
{
    if (IsGameClockPaused() && state != 0)
        return;
    if (state == mState)
        return;
    if (mState == 23)
    {
        mPhotoGuard = false;
        LeavePhoto();
    }
    EnterState(state);
    mState = state;
    if (state == 26 || state == 27)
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
    case 0:
        SetFadeAlpha(0.0f, false);
        for (TSprite* sprite : {static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mMask.get()),
                                static_cast<TSprite*>(mMoodSprite.get())})
            sprite->SetVisible(true);
        if (mKind == KIND_CELEBRITY)
            TStatistics::GetInstance()->CelebAppeared();
        break;
    case 1:
        LeaveAngry(true);
        if (TUserData* progress = TUserData::GetInstance())
            ++progress->mLevelData.mCustomersLostOnQueue; // with or without the penalty
        break;
    case 2:
        fx::SetTranslation(*mMoodSprite, mOffsets.standMood);
        mStandWait.Reset();
        break;
    case 3: case 4: case 5:
        mOldState = 2;
        break;
    case 8:
        mSitWait.Reset();
        fx::SetTranslation(*mMoodSprite, mOffsets.sitMood);
        break;
    case 9:
        if (mState != 9)
        {
            SetOldState(mState);
            if (mHappySound)
                kitchen::PlaySound("audio/sfx/game/person_happy");
            mHappySound = true;
        }
        break;
    case 10:
        mReadTime.Reset();
        kitchen::CompleteTutorialSteps({TUTORIAL_GM_BEGIN, TUTORIAL_TT_BEGIN, TUTORIAL_SUB_HAM_BEGIN, TUTORIAL_SUB_BEGIN,
                                        TUTORIAL_HH_EYES_BEGIN, TUTORIAL_HH_PASTA_BEGIN, TUTORIAL_CELEBRITY_SIT2,
                                        TUTORIAL_CELEBRITY_SIT, TUTORIAL_LR_SOUP_BEGIN, TUTORIAL_LR_SANDWICH_BEGIN});
        break;
    case 11:
        ChangeOrder();
        MakeOrder();
        mCloud->Show();
        mSitWait.Reset();
        kitchen::CompleteTutorialSteps({TUTORIAL_GM_SIT, TUTORIAL_TT_PRE_WANTS, TUTORIAL_TT_SIT, TUTORIAL_SUB_HAM_SIT,
                                        TUTORIAL_SUB_SIT, TUTORIAL_HH_EYES_SIT, TUTORIAL_HH_PASTA_SIT,
                                        TUTORIAL_LR_SOUP_SIT, TUTORIAL_LR_SANDWICH_SIT});
        break;
    case 12:
        mCloud->SetItem(TLROrder(PRODUCT_DESSERT));
        mCloud->Show();
        mItem->SetProduct(PRODUCT_DESSERT);
        mDessertWait.Reset();
        break;
    case 13: case 17:
        mCloud->Hide();
        mMeal = state == 13 ? &mEatDessert : &mEatSnack;
        mMeal->Reset();
        mPlate->ForceEmptyPlate();
        break;
    case 14: case 15:
        mCloud->Hide();
        mMeal = state == 14 ? &mEatDish : &mEatChili;
        mMeal->Reset();
        if (!mPlate->mEating)
        {
            MakePlate();
            mPlate->SetEatTime(mMeal->length);
            mPlate->StartEat();
        }
        if (state == 14)
            kitchen::CompleteTutorialSteps({TUTORIAL_LR_SOUP_PUT_ORDER});
        break;
    case 19:
        mCloud->Hide();
        mMeal = &mEatDrink;
        mMeal->Reset();
        break;
    case 20:
        if (mState != 20)
            SetOldState(mState);
        mEffectTimer = 0.2f;
        mNoiseTime.Reset();
        break;
    case 21: case 22:
        SetOldState(mState);
        break;
    case 23:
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
    case 25:
        mCloud->Hide();
        mSitWait.Reset();
        mMoney->SetVisible(true);
        mMoney->Play("main");
        mPlate->SetScale(0.75f);
        mState = 25; // the bonus display reads the state it enters
        ShowBonus(false);
        break;
    case 26:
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
    case 27:
        mMoney->Stop();
        mMoney->SetVisible(false);
        // From a reaction or a photo over the dish wait too: the order must not stay open all level.
        if ((mState == 23 ? mOldState : GetEffectiveState()) == 11 && !mOrder.empty())
            if (TLRCookingManager* manager = TLRCookingManager::m_this)
                manager->RemoveOrder(mOrder);
        mCloud->Hide();
        LeaveAngry(false);
        if (TUserData* progress = TUserData::GetInstance(); progress && mPenalty)
            ++progress->mLevelData.mCustomersLostOnTable;
        break;
    case 28: case 29:
        if (state == 29)
            mPlate->Setup(TLROrder());
        for (TSprite* sprite : {static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mMask.get()),
                                static_cast<TSprite*>(mLegs.get()), static_cast<TSprite*>(mLegsMask.get()),
                                static_cast<TSprite*>(mMoodSprite.get())})
            sprite->SetVisible(false);
        break;
    default:
        break;
    }
}

void TLRCustomer::RestoreOldState()
{
    if (mState == 23)
    {
        mPhotoGuard = false;
        mPlate->StartEat();
        SetPosition(mPhotoPosition);
        mCloud->SetPhotoMode(false);
    }
    mState = mOldState;
    mOldState = 3;
    ChangeTexture();
}

void TLRCustomer::SetOver(bool over)
{
    if (over && mState == 2)
        SetState(3);
    else if (!over && mState == 3)
        SetState(4);
}

bool TLRCustomer::CanAcceptInteraction() const
{
    switch (mState)
    {
    case 9: case 20: case 21: case 22: case 23: case 24: case 28: case 29: return false;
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
    if (effective <= 27)
        mTimes.present += seconds;
    if (effective <= 8)
        mTimes.line += seconds;
    switch (effective)
    {
    case 10: mTimes.reading += seconds; break;
    case 11: mTimes.dish += seconds; break;
    case 12: mTimes.dessert += seconds; break;
    case 25: mTimes.pay += seconds; break;
    default: break;
    }
}

void TLRCustomer::Update(float seconds)
{
    UpdateTimes(seconds);
    if (mMood <= 0)
    {
        mMood = 0;
        if (mState <= 25 && mState != 1)
            SetState(mState > 8 ? 27 : 1);
    }
    if (IsGameClockPaused() || seconds == 0.0f || mState == 29 || mState == 30)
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
    const auto wait = [&](sTimeInterval& interval) {
        interval.Advance(seconds);
        if (interval.Elapsed())
        {
            DecreaseMood(1);
            interval.Reset();
        }
    };
    switch (mState)
    {
    case 0:
        if (!Appear(seconds))
            SetState(2);
        break;
    case 1: case 26: case 27:
        if (!Disappear(seconds))
        {
            const TLROrder& left = mPlate->GetOrder();
            SetState(left.Compare(TLROrder(PRODUCT_DIRTY_PLATE)) || left.Compare(TLROrder(PRODUCT_DIRTY_GLASS)) ? 28 : 29);
        }
        break;
    case 2: case 3:
        wait(mStandWait);
        break;
    case 4:
        wait(mStandWait);
        if (mState == 4 && !IsBodyPlaying())
            RestoreOldState();
        break;
    case 5: case 9:
        if (!IsBodyPlaying())
            RestoreOldState();
        break;
    case 8:
        wait(mSitWait);
        break;
    case 10:
        if (!mReadTime.Elapsed())
            mReadTime.Advance(seconds * (ApprenticeWorks() ? mApprenticeReadFactor : 1.0f) * (mDenyOrder ? 0.0f : 1.0f));
        if (mReadTime.Elapsed() && !mDenyOrder)
        {
            kitchen::PlaySound("audio/sfx/game/person_menu_down");
            SetState(11);
        }
        break;
    case 11:
        if (mServeBonusTime >= 0.0f)
            mServeBonusTime -= seconds;
        wait(mSitWait);
        break;
    case 12:
        mDessertWait.Advance(seconds);
        if (mDessertWait.Elapsed())
            SetState(25);
        break;
    case 13: case 14: case 15: case 17: case 19:
        if (mMeal)
        {
            mMeal->Advance(seconds * (ApprenticeWorks() ? mApprenticeEatFactor : 1.0f));
            if (mMeal->Elapsed())
                EndMeal();
        }
        break;
    case 20:
        MakeNoiseEffects(seconds);
        if (mNoiseTime.Elapsed())
        {
            RestoreOldState();
            mSpecialDelay.Reset();
        }
        else
            mNoiseTime.Advance(seconds);
        break;
    case 21:
        if (!IsBodyPlaying())
        {
            RestoreOldState();
            DecreaseMood(mNoiseReaction);
        }
        break;
    case 22:
        if (!IsBodyPlaying())
        {
            RestoreOldState();
            IncreaseMood(mHappyNoiseReaction, true);
        }
        break;
    case 23:
        if (mKind == KIND_CELEBRITY)
        {
            mPhotoTime.Advance(seconds);
            // The wish lapses unshot, but never while the tutorial holds orders back.
            if (mPhotoTime.Elapsed() && !mDenyOrder)
                EndPhoto(false);
        }
        break;
    case 25:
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
    case 28:
        if (mBonusShown)
            AnimateBonus(*mBigBonusCurve, seconds);
        if (mPlate->GetOrder().empty())
        {
            SetState(29);
            mBonusSprite->SetVisible(false);
        }
        break;
    default:
        break;
    }
}

void TLRCustomer::UpdateAngrySound(float seconds)
{
    if (mMoodCase != 2 || mState == 28 || mState == 29)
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
    if (mState != 13 && mState != 17)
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
