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
    return mState == kStateLeavingRowAngry || mState >= kStateLeavingHappy;
}

// ---- raising and lowering ----

void TPSCustomer::IncreaseMood(int n, bool silent)
{
    if (mState <= kStateLeavingRowAngry || (mState >= kStateLeavingHappy && mState <= kStateGone))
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
    if (silent || IsOneOf(mState, {kStateGreeting, kStateLoweringHand, kStateGladStanding, kStateGladSeated,
                                   kStateMakingNoise, kStatePhotoWish}))
        return;
    SetState(mState >= kStateHeld ? kStateGladSeated : kStateGladStanding);
}

void TPSCustomer::DecreaseMood(int n)
{
    if (mMoodFreeze || mNoMoodLoss ||
        IsOneOf(mState, {kStateAppearing, kStateLeavingRowAngry, kStateMakingNoise, kStateLeavingHappy,
                         kStateLeavingTableAngry}))
        return;
    mMood -= n;
    if (mMood > 0)
    {
        mMoodSprite->SetCurrentFrame(mMood);
        UpdateStateCase();
        if (mAnger != 0 && mState == kStateReadyToPay)
        {
            // The ready-to-pay guest flares up once and keeps waiting (UpdateAngryPose).
            ChangeTextureToState(kStateLeavingTableAngry, 2);
            mAngryPoseShowing = true;
        }
        return;
    }
    mMood = 0;
    if (mState <= kStateReadyToPay)
        SetState(mState > kStateHeld ? kStateLeavingTableAngry : kStateLeavingRowAngry);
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
        SetState(kStateUpsetStanding);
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
    guests::RiseHeart(mRandom, GetPosition() + (mState < kStateHeld ? mStandHeadOffset : mSitHeadOffset));
}

void TPSCustomer::UpdateAnger()
{
    const bool puffing = mSteamLeft->IsPlaying(0);
    mSteamLeft->SetVisible(puffing);
    mSteamRight->SetVisible(puffing);
    if (mAnger == 0)
        return;
    const bool veryAngry = mAnger == 2;
    if (mState == kStateWaitingInRow || mState == kStateUpsetStanding)
        mSteamFrame = veryAngry ? mStandVeryAngrySteamFrame : mStandAngrySteamFrame;
    else if (IsOneOf(mState, {kStateHeld, kStateWaitingForOrder, kStateWaitingForDessert, kStateReadyToPay}))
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
        if (mState == kStateReadyToPay)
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
