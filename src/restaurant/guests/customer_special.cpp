// The special guests: the celebrity's photo wish with a neighbour, the cell guy's phone noise
// that annoys both neighbours and the female celebrity's chatter that delights them.
#include "restaurant/guests/customer.h"

#include "restaurant/guests/cloud.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/play/tutorialsteps.h"
#include "toolkit/curveeffects.h"
#include "toolkit/gamerandom.h"

using namespace VT51;

namespace {

// Mood points for each of the two guests when the photo is shot.
constexpr int kPhotoMood = 2;
// Seconds between two bursts of noise marks.
constexpr float kNoiseEffectInterval = 0.3f;

// One mark of a loud burst. The values go to the effect as they are; x and y are not added to its
// start position.
struct TNoiseMark
{
    bool first;
    float x, y;
};
// Two sets of four that share their x values, the second with y mirrored.
constexpr TNoiseMark kLoudMarks[] = {{true, -3, -6}, {true, -15, 0},  {true, 7, -6}, {true, 19, 0},
                                     {false, -3, 6}, {false, -15, 0}, {false, 7, 6}, {false, 19, 0}};

} // namespace

bool TLRCustomer::IsOneOf(int state, std::initializer_list<int> states)
{
    for (int s : states)
        if (s == state)
            return true;
    return false;
}

// Guests waiting for food are left out because the end of a photo empties and hides the bubble,
// and PutCustomerOrder would then refuse their dish.
bool TLRCustomer::CanAcceptPhoto() const
{
    return CanAcceptInteraction() && mState != kStateWaitingForDish && mState != kStateWaitingForDessert &&
           mKind <= kKindGenerous;
}

TLRCustomer* TLRCustomer::GetPhotoPartner() const
{
    // Only a guest still linked beside this one is known to exist: the seat deletes one that left.
    const bool beside = mPhotoPartner && (mPhotoPartner == mNeighbourUp || mPhotoPartner == mNeighbourDown);
    return beside ? mPhotoPartner : nullptr;
}

// Runs the delay toward the one photo wish, only in the listed states, and picks the neighbour to
// pose with.
void TLRCustomer::UpdateCelebrityMale(float seconds)
{
    if (mKind != kKindCelebrity || mPhotoDone ||
        !IsOneOf(mState, {kStateReadingMenu, kStateEatingDessert, kStateEatingDish, kStateEatingSpicedDish,
                          kStateEatingSnack, kStateWaitingToPay}))
        return;
    mSpecialDelay.Advance(seconds);
    if (!mSpecialDelay.Elapsed())
        return;
    // Reset before the search, so without a willing neighbour the next try comes a full delay
    // later.
    mSpecialDelay.Reset();
    TLRCustomer* lower = mNeighbourDown && mNeighbourDown->CanAcceptPhoto() ? mNeighbourDown : nullptr;
    TLRCustomer* upper = mNeighbourUp && mNeighbourUp->CanAcceptPhoto() ? mNeighbourUp : nullptr;
    TLRCustomer* partner = lower ? lower : upper;
    // The unhappier neighbour is chosen, and at equal moods the lower one.
    if (lower && upper && upper->GetMood() < lower->GetMood())
        partner = upper;
    if (!partner)
        return;
    kitchen::PlaySound("audio/sfx/game/person_shoot");
    StartCelebrityPhoto();
    partner->StartCustomerPhoto(partner == lower, TVec2());
    // Both guests point to each other, so EndPhoto can be run from either side.
    mPhotoPartner = partner;
    partner->mPhotoPartner = this;
    mPhotoDone = true;
}

void TLRCustomer::StartCelebrityPhoto()
{
    SetState(kStatePhoto);
    EnterPhotoPose();
}

// Both arguments are ignored; the pose follows from the guest's own mLeft.
void TLRCustomer::StartCustomerPhoto(bool /*side*/, const TVec2& /*offset*/)
{
    SetState(kStatePhoto);
    EnterPhotoPose();
}

// Remembers the seat before moving, since leaving the photo puts the guest back there. It must run
// after SetState, which does the entry work of the photo.
void TLRCustomer::EnterPhotoPose()
{
    mPhotoPosition = GetPosition();
    SetPosition(mPhotoPosition + (mLeft ? mPhotoRight : mPhotoLeft));
    // Of the two facing guests only the one facing right shows the camera bubble.
    if (!mLeft)
    {
        mCloud->Show();
        mCloud->SetPhotoMode(true);
    }
    SetLayer(mPhotoLayer);
}

// Ends the pose through RestoreOldState, so the interrupted state goes on without its entry
// actions.
void TLRCustomer::EndPhotoPose()
{
    mCloud->Hide();
    mCloud->SetItem(TLROrder());
    RestoreOldState();
}

// Ends the photo for both guests, with a mood gain only if it was shot. The partner is looked up
// first and may be null if no longer linked as a neighbour.
void TLRCustomer::EndPhoto(bool shot)
{
    TLRCustomer* partner = GetPhotoPartner();
    EndPhotoPose();
    const auto gain = [](TLRCustomer& guest) {
        const bool happySound = guest.mHappySound;
        guest.mHappySound = false;
        guest.IncreaseMood(kPhotoMood, false);
        guest.mHappySound = happySound;
    };
    // The gain comes after the pose has ended: in kStatePhoto, IncreaseMood would raise the mood
    // without starting the joy.
    if (shot)
        gain(*this);
    // The partner may have left the photo in the meantime; then its state must not be restored.
    if (partner && partner->GetState() == kStatePhoto)
    {
        partner->EndPhotoPose();
        if (shot)
            gain(*partner);
        partner->SetLayer(mSavedLayer);
    }
    SetLayer(mSavedLayer);
    mPhotoPartner = nullptr;
    if (partner)
        partner->mPhotoPartner = nullptr;
}

// Works on either guest of the pair and does nothing for one who is not posing.
void TLRCustomer::PhotoShot()
{
    if (GetEffectiveState() != kStatePhoto)
        return;
    kitchen::PlaySound("audio/sfx/game/ketta_shoot");
    kitchen::CompleteTutorialSteps({kTutorialCelebrityPhoto});
    EndPhoto(true);
}

void TLRCustomer::UpdateCelebrityFemale(float seconds)
{
    if (mKind == kKindFemaleCelebrity)
        UpdateNoise(seconds, true);
}

void TLRCustomer::UpdateCellGuy(float seconds)
{
    if (mKind == kKindCellGuy)
        UpdateNoise(seconds, false);
}

// Counts the delay only while the guest waits, then lets both neighbours react and starts the
// noise. The delay is not reset here but when the noise ends, so the noise itself does not shorten
// the next pause.
void TLRCustomer::UpdateNoise(float seconds, bool happy)
{
    if (!IsOneOf(mState, {kStateWaitingForDish, kStateWaitingForDessert, kStateWaitingToPay}))
        return;
    mSpecialDelay.Advance(seconds);
    if (!mSpecialDelay.Elapsed())
        return;
    for (TLRCustomer* neighbour : {mNeighbourDown, mNeighbourUp})
        if (neighbour)
            happy ? neighbour->ReceiveHappyNoise() : neighbour->ReceiveNoise();
    StartNoise();
}

void TLRCustomer::StartNoise()
{
    SetState(kStateMakingNoise);
}

// A reaction value of 0 marks a guest whom the noise leaves cold. The mood itself changes later,
// when UpdateState sees the disturbed animation end.
void TLRCustomer::ReceiveNoise()
{
    if (CanAcceptInteraction() && mNoiseReaction != 0)
        SetState(kStateDisturbed);
}

// Mirrors ReceiveNoise with its own reaction value; the gain likewise follows the animation.
void TLRCustomer::ReceiveHappyNoise()
{
    if (CanAcceptInteraction() && mHappyNoiseReaction != 0)
        SetState(kStateDelighted);
}

void TLRCustomer::MakeNoiseEffects(float seconds)
{
    mEffectTimer -= seconds;
    if (mEffectTimer > 0.0f)
        return;
    mEffectTimer = kNoiseEffectInterval;
    TVec2 base = GetPosition() + mOffsets.sitMood;
    if (!mLoudNoise)
    {
        base.y += 30.0f;
        new TVLFXNoise(base, true, false, 0.0f, 0.0f); // the pool owns the effects
        new TVLFXNoise(base, false, false, 0.0f, 0.0f);
        return;
    }
    for (const TNoiseMark& mark : kLoudMarks)
    {
        const float sign = TGameRandom::RandRange(0, 1) == 1 ? 1.0f : -1.0f;
        // The height varies at random around 30 below the base: a RandFloat of 0.5 gives 15 or 45,
        // depending on the sign.
        const TVec2 position(base.x, base.y + TGameRandom::RandFloat() * sign * 30.0f + 30.0f);
        new TVLFXNoise(position, mark.first, true, mark.x, mark.y);
    }
}
