// The special guests and their neighbours at the tables beside them: the cell guy's noise that
// annoys them, the female celebrity's happy noise that pleases them, and the male celebrity's
// photo with one of them.
#include "pirateship/sim/customer.h"

#include "pirateship/sim/cloud.h"
#include "pirateship/sim/itemcodes.h"
#include "toolkit/curveeffects.h"

using namespace VT51;

namespace {

constexpr int kPhotoHearts = 2;
constexpr float kNoiseBurstInterval = 0.3f;
// The lower half of a burst starts this far below the upper one.
constexpr float kLowerBurstDrop = 45.0f;

// One puff of a noise burst: upper or lower half, its sideways and vertical offsets.
struct TNoisePuff
{
    bool upper;
    float x, y;
};
constexpr TNoisePuff kCellGuyBurst[] = {{true, 0, 0}, {false, 0, 0}};
constexpr TNoisePuff kCelebrityBurst[] = {{true, -3, -6}, {true, -15, 0},  {true, 7, -6}, {true, 19, 0},
                                          {false, -3, 6}, {false, -15, 0}, {false, 7, 6}, {false, 19, 0}};

} // namespace

bool TPSCustomer::IsOneOf(int state, std::initializer_list<int> states)
{
    for (int s : states)
        if (s == state)
            return true;
    return false;
}

// ---- neighbours ----

void TPSCustomer::SetNeighbourUp(TPSCustomer* customer)
{
    // A male celebrity looks one way only: facing right, at the table below.
    mNeighbourUp = mCustomerType == kMaleCelebrity && !mFacingLeft ? nullptr : customer;
}

void TPSCustomer::SetNeighbourDown(TPSCustomer* customer)
{
    mNeighbourDown = mCustomerType == kMaleCelebrity && mFacingLeft ? nullptr : customer;
}

bool TPSCustomer::CanAcceptInteraction() const
{
    return !IsOneOf(mState, {kStateGladSeated, kStateMakingNoise, kStateAnnoyedByNoise, kStatePleasedByNoise,
                             kStatePhotoWish, kStateUnused24, kStateGoneDishesLeft, kStateGone});
}

bool TPSCustomer::CanAcceptPhoto() const
{
    return CanAcceptInteraction() && mState != kStateWaitingForOrder && mState != kStateWaitingForDessert &&
           mCustomerType <= kBigGuest;
}

// ---- noise ----

void TPSCustomer::UpdateCellGuy(float dt)
{
    if (mCustomerType == kCellGuy)
        NoiseDelayStep(dt, false);
}

void TPSCustomer::UpdateCelebrityFemale(float dt)
{
    if (mCustomerType == kFemaleCelebrity)
        NoiseDelayStep(dt, true);
}

void TPSCustomer::NoiseDelayStep(float dt, bool happy)
{
    if (!IsOneOf(mState, {kStateWaitingForOrder, kStateWaitingForDessert, kStateReadyToPay}))
        return;
    mSpecialDelay.Advance(dt);
    if (!mSpecialDelay.Elapsed())
        return;
    for (TPSCustomer* neighbour : {mNeighbourDown, mNeighbourUp})
        if (neighbour)
            happy ? neighbour->ReceiveHappyNoise() : neighbour->ReceiveNoise();
    StartNoise();
}

void TPSCustomer::StartNoise()
{
    SetState(kStateMakingNoise);
}

void TPSCustomer::ReceiveNoise()
{
    if (CanAcceptInteraction() && mNoiseReaction != 0)
        SetState(kStateAnnoyedByNoise);
}

void TPSCustomer::ReceiveHappyNoise()
{
    if (CanAcceptInteraction() && mHappyNoiseReaction != 0)
        SetState(kStatePleasedByNoise);
}

void TPSCustomer::NoiseStep(float dt)
{
    mEffectCountdown -= dt;
    if (mEffectCountdown <= 0.0f)
    {
        mEffectCountdown = kNoiseBurstInterval;
        NoiseBurst();
    }
    if (mNoiseDuration.Elapsed())
    {
        RestoreOldState();
        mSpecialDelay.Reset();
    }
    else
        mNoiseDuration.Advance(dt);
}

void TPSCustomer::NoiseBurst()
{
    const TVec2 at = GetPosition() + mSitHeartsOffset;
    const TVec2 below = at + TVec2(0.0f, kLowerBurstDrop);
    if (mBigNoise)
        for (const TNoisePuff& puff : kCelebrityBurst)
            new TVLFXNoise(puff.upper ? at : below, puff.upper, true, puff.x, puff.y); // the pool owns it
    else
        for (const TNoisePuff& puff : kCellGuyBurst)
            new TVLFXNoise(puff.upper ? at : below, puff.upper, false, puff.x, puff.y);
}

// ---- the male celebrity's photo ----

void TPSCustomer::UpdateCelebrityMale(float dt)
{
    if (mCustomerType != kMaleCelebrity || mPhotoTaken ||
        !IsOneOf(mState, {kStateReadingMenu, kStateEatingDessert, kStateEating, kStateEatingFast, kStateEatingVeryFast,
                          kStateEatingSnack, kStateEatingYoghurt, kStateReadyToPay}))
        return;
    mSpecialDelay.Advance(dt);
    if (!mSpecialDelay.Elapsed())
        return;
    mSpecialDelay.Reset();
    TPSCustomer* lower = mNeighbourDown && mNeighbourDown->CanAcceptPhoto() ? mNeighbourDown : nullptr;
    TPSCustomer* upper = mNeighbourUp && mNeighbourUp->CanAcceptPhoto() ? mNeighbourUp : nullptr;
    TPSCustomer* partner = lower ? lower : upper;
    if (lower && upper && upper->mMood < lower->mMood)
        partner = upper; // the one with fewer hearts; the lower one on a tie
    if (!partner)
        return;
    PlaySound("audio/sfx/game/person_shoot");
    // Remembered both ways: the links may change while the photo lasts.
    mPhotoPartner = partner;
    partner->mPhotoPartner = this;
    mPhotoSide = partner == lower ? 1 : 0;
    partner->StartCustomerPhoto(partner == lower, GetPosition());
    StartCelebrityPhoto();
    mPhotoTaken = true;
}

void TPSCustomer::StartCustomerPhoto(bool isLower, const TVec2& celebrityPosition)
{
    SetState(kStatePhotoWish);
    if (isLower)
    {
        mPhotoSide = 0;
        mPositionBeforePhoto = GetPosition();
        SetPosition(celebrityPosition + mPhotoRightOffset, false);
    }
    else
    {
        mPhotoSide = 1;
        SetPosition(GetPosition() + mPhotoLeftOffset, false);
        mCloud->SetItem(TPSItemInfo(), false);
        mCloud->SetItem(TPSItemInfo{.code = psitems::kPhoto}, false);
        mCloud->Show();
    }
    SetLayer(mPhotoLayer);
}

void TPSCustomer::StartCelebrityPhoto()
{
    SetState(kStatePhotoWish);
    if (mPhotoSide == 1)
        SetPosition(GetPosition() + mPhotoLeftOffset, false);
    else
    {
        // Beside the upper partner, at its seat moved by the right offset.
        mPositionBeforePhoto = GetPosition();
        TVec2 beside = mPhotoPartner ? mPhotoPartner->GetPosition() : GetPosition();
        beside.x += mPhotoRightOffset.x - mPhotoLeftOffset.x;
        SetPosition(beside, false);
    }
    SetLayer(mPhotoLayer);
}

void TPSCustomer::PhotoStep(float dt)
{
    if (mCustomerType != kMaleCelebrity)
        return;
    mPhotoDuration.Advance(dt);
    if (!mPhotoDuration.Elapsed() || mNoOrder)
        return; // under the tutorial lock only the heroine's tap ends it
    EndPhoto(false);
}

void TPSCustomer::TakePhoto()
{
    PlaySound("audio/sfx/game/ketta_shoot");
    EndPhoto(true);
}

void TPSCustomer::EndPhoto(bool taken)
{
    TPSCustomer* partner = mPhotoPartner;
    mPhotoPartner = nullptr;
    if (partner)
        partner->mPhotoPartner = nullptr;
    for (TPSCustomer* customer : {this, partner})
    {
        if (!customer || customer->mState != kStatePhotoWish)
            continue; // a partner that has walked out is left alone
        EndPhotoOf(*customer);
        if (!taken)
            continue;
        const bool happySound = customer->mHappySound;
        customer->mHappySound = false; // the photo has its own sound
        customer->IncreaseMood(kPhotoHearts, false);
        customer->mHappySound = happySound;
    }
}

void TPSCustomer::EndPhotoOf(TPSCustomer& customer)
{
    customer.RestoreOldState();
    customer.mCloud->Hide();
    customer.mCloud->SetItem(TPSItemInfo(), false);
    // Each goes back to its own seat layer, not the other's.
    customer.SetLayer(customer.mLayerBeforePhoto);
}

void TPSCustomer::ForgetPhotoPartner()
{
    TPSCustomer* partner = mPhotoPartner;
    if (!partner)
        return;
    mPhotoPartner = nullptr;
    partner->mPhotoPartner = nullptr;
    if (partner->mState == kStatePhotoWish)
        EndPhotoOf(*partner);
}
