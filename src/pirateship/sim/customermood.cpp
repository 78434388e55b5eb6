// The guest's mood in hearts: what raises and lowers it, the hearts and ear steam that show it,
// the celebrities' bonus icon, and the reports a guest makes when it leaves.
#include "pirateship/sim/customer.h"

#include <algorithm>

#include "ox/str.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/scoresys.h"
#include "progress/metrics.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "toolkit/bezierunion.h"
#include "toolkit/guestsprites.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

bool TPSCustomer::IsLeaving() const
{
    return mState == STATE_LEAVING_ROW_ANGRY || mState >= STATE_LEAVING_HAPPY;
}

// ---- raising and lowering ----

void TPSCustomer::IncreaseMood(int n, bool silent)
{
    if (mState <= STATE_LEAVING_ROW_ANGRY || (mState >= STATE_LEAVING_HAPPY && mState <= STATE_GONE))
        return;
    mHeartsToSpawn = guests::kHeartsPerGain;
    mEffectCountdown = guests::kHeartSpacing;
    if (n == 0)
        n = mFastServicePoints;
    const int before = mMood;
    mMood = std::min(kMaxMood, mMood + n);
    mHeartsGained += mMood - before;
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    if (silent || IsOneOf(mState, {STATE_GREETING, STATE_LOWERING_HAND, STATE_GLAD_STANDING, STATE_GLAD_SEATED,
                                   STATE_MAKING_NOISE, STATE_PHOTO_WISH}))
        return;
    SetState(mState >= STATE_HELD ? STATE_GLAD_SEATED : STATE_GLAD_STANDING);
}

void TPSCustomer::DecreaseMood(int n)
{
    if (mMoodFreeze || mNoMoodLoss ||
        IsOneOf(mState, {STATE_APPEARING, STATE_LEAVING_ROW_ANGRY, STATE_MAKING_NOISE, STATE_LEAVING_HAPPY,
                         STATE_LEAVING_TABLE_ANGRY}))
        return;
    mMood -= n;
    if (mMood > 0)
    {
        mMoodSprite->SetCurrentFrame(mMood);
        UpdateStateCase();
        if (mAnger != 0 && mState == STATE_READY_TO_PAY)
        {
            // The ready-to-pay guest flares up once and keeps waiting (UpdateAngryPose).
            ChangeTextureToState(STATE_LEAVING_TABLE_ANGRY, 2);
            mAngryPoseShowing = true;
        }
        return;
    }
    mMood = 0;
    if (mState <= STATE_READY_TO_PAY)
        SetState(mState > STATE_HELD ? STATE_LEAVING_TABLE_ANGRY : STATE_LEAVING_ROW_ANGRY);
    mMoodSprite->SetCurrentFrame(0);
    UpdateStateCase();
}

void TPSCustomer::DirectorDecreaseMood()
{
    if (mDirectorNoiseReaction == 0)
        return;
    DecreaseMood(mDirectorNoiseReaction);
    // A guest the noise has just driven out shows no upset pose: returning from it would start
    // its walk out a second time, with a second penalty.
    if (mMood > 0 && !IsLeaving())
        SetState(STATE_UPSET_STANDING);
}

void TPSCustomer::UpdateAngryPose()
{
    if (!mAngryPoseShowing || !AnimationEnded())
        return;
    ChangeTexture();
    mAngryPoseShowing = false;
}

// ---- hearts and steam ----

void TPSCustomer::UpdateHearts(float dt)
{
    if (mHeartsToSpawn <= 0)
        return;
    mEffectCountdown -= dt;
    if (mEffectCountdown > 0.0f)
        return;
    --mHeartsToSpawn;
    mEffectCountdown = guests::kHeartSpacing;
    guests::RiseHeart(mRandom, GetPosition() + (mState < STATE_HELD ? mStandHeadOffset : mSitHeadOffset));
}

void TPSCustomer::UpdateAnger()
{
    const bool puffing = mSteamLeft->IsPlaying(0);
    mSteamLeft->SetVisible(puffing);
    mSteamRight->SetVisible(puffing);
    if (mAnger == 0)
        return;
    const bool veryAngry = mAnger == 2;
    if (mState == STATE_WAITING_IN_ROW || mState == STATE_UPSET_STANDING)
        mSteamFrame = veryAngry ? mStandVeryAngrySteamFrame : mStandAngrySteamFrame;
    else if (IsOneOf(mState, {STATE_HELD, STATE_WAITING_FOR_ORDER, STATE_WAITING_FOR_DESSERT, STATE_READY_TO_PAY}))
        mSteamFrame = veryAngry ? mSitVeryAngrySteamFrame : mSitAngrySteamFrame;
    else
        return;
    if (mBody->GetCurrentFrame() == mSteamFrame && !puffing)
        guests::PuffSteam(*mSteamLeft, *mSteamRight);
}

// ---- the celebrities' bonus ----

void TPSCustomer::ShowBonus(bool big)
{
    if (mBonusShown)
        return;
    const char* picture = mBonusKind == 2 ? "restaurants/common/ketta_speed_bonus" : "restaurants/common/hearts_bonus";
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mBonusSprite->SetTexture(resources->GetAnimTexture(picture));
    mBonusSprite->Play(str("main"));
    mBonusSprite->SetLayer(mBody->GetLayer() + 7, true);
    mBonusSprite->mDrawSpec.mAlpha = 0.0f;
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
    (big ? mBigBonusCurve : mBonusCurve)->Start(true);
    mBonusSprite->SetVisible(true);
    mBonusShown = true;
    if (TStatistics* statistics = TStatistics::GetInstance())
        statistics->PowerupAppeared();
}

void TPSCustomer::AnimateBonus(TBezierFunctionUnion& curve, float dt)
{
    if (!mBonusShown || mBonusKind == 0)
        return;
    if (curve.IsComplete())
    {
        mBonusKind = 0;
        if (mState == STATE_READY_TO_PAY)
            mBonusSprite->SetVisible(false);
        return;
    }
    static const str sScale("scale"), sAlpha("alpha"); // read every frame: made once
    curve.Advance(dt);
    guests::SetUniformScale(*mBonusSprite, curve.getValue(sScale, 1.0f));
    if (mBonusSprite->mDrawSpec.mAlpha < 1.0f)
        mBonusSprite->mDrawSpec.mAlpha = curve.getValue(sAlpha, 1.0f);
}

// ---- leaving reports ----

void TPSCustomer::ReportExit(bool fromRow)
{
    if (TStatistics* statistics = TStatistics::GetInstance())
        statistics->CustomerLeft(fromRow, mMood);
    TMetrics::CustomerExit(mPartySize, 0, mMood, mTimeInRestaurant, mTimeStanding, mTimeReadingMenu, mTimeWaitingOrder,
                           mTimeWaitingDessert, mTimeWaitingPay, mHeartsGained);
}

void TPSCustomer::ReportPenalty()
{
    TPSScoreSys* score = TPSScoreSys::GetInstance();
    if (!score || !mPenalty)
        return;
    if (GetColor() == 0)
        score->AddVipPenalty(GetPosition());
    else
        score->AddPenalty(GetPosition());
}

void TPSCustomer::ReportLeavingRow()
{
    ReportExit(true);
    ReportPenalty();
    if (TUserData* progress = TUserData::GetInstance())
        ++progress->mLevelData.mCustomersLostOnQueue; // with or without the penalty
    LeaveUnserved();
    PlaySound("audio/sfx/game/person_exit_angry");
}

void TPSCustomer::ReportLeavingTable()
{
    // Whatever state it leaves from (the order wait itself, or a coffee's joy or a neighbour's
    // noise over it), an order still listed would stay on the kitchen list all level.
    UnlistOrder();
    ReportPenalty();
    if (TUserData* progress = TUserData::GetInstance(); progress && mPenalty)
        ++progress->mLevelData.mCustomersLostOnTable;
    LeaveUnserved();
    PlaySound("audio/sfx/game/person_exit_angry");
    ReportExit(false);
}

void TPSCustomer::ReportLeavingHappy()
{
    PlaySound("audio/sfx/game/person_exit_happy");
    ReportExit(false);
    if (TUserData* progress = TUserData::GetInstance())
        ++progress->mLevelData.mCustomersServed;
    ForgetPhotoPartner();
}

void TPSCustomer::LeaveUnserved()
{
    FreeDishDayOrder(); // a portion it reserved and never ate goes back to the counter
    ForgetPhotoPartner();
}
