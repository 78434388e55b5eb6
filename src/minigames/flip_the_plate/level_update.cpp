// The flip-the-plate level's frame: the countdown, play time and the end of play, the time bar,
// and the tutorial's pointer at the next plate to tap.
#include "minigames/flip_the_plate/level.h"

#include <algorithm>

#include "levelui/panelsupport.h"
#include "minigames/flip_the_plate/datakeys.h"
#include "minigames/flip_the_plate/flyimage.h"
#include "minigames/flip_the_plate/plate.h"
#include "minigames/framework/timebar.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/framework/tutorial.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "toolkit/flytext.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

const TVec2 kTextPosition(360.0f, 370.0f);
const TVec2 kTextBox(800.0f, 200.0f);
constexpr int kTextLayer = 5000;
constexpr int kTutorialLevel = 4;

// The new text is not kept here; the level later asks FlyTextAlive whether any text is still in
// the storage holder.
void FlyText(const str& label, const str& argument, const char* curves)
{
    new TVLFlyText(kTextLayer, levelui::Label(label, argument), kTextPosition, curves, kTextBox);
}

bool FlyTextAlive()
{
    return !TStorage<TVLFlyText>::mHolder.empty();
}

} // namespace

// The state step runs before the plates, so the frame that ends the countdown can already start
// the first wave, and the frame that runs out of time starts none. Plates move in every state,
// which lets flips finish after time is up.
void TVLFpLevel::Update(float dt)
{
    // The game clock stands still: nothing moves, not even the effects.
    if (dt == 0.0f)
        return;
    mSets = fpkeys::ReadInt(fpkeys::kCurrSubs);
    switch (mState)
    {
    case kCountdown: UpdateCountdown(); break;
    case kPlay: UpdatePlay(dt); break;
    case kTimeUp: UpdateTimeUp(); break;
    default: break;
    }
    const bool waveOver = UpdatePlates(dt);
    if (mState == kPlay && waveOver)
        Swap();
    // The status panel takes the new set count only while this is 1, so the counter waits until no
    // collected plate is in flight.
    if (TDataContainer* data = TDataContainer::GetInstance())
        data->SetInt(fpkeys::kUpdateSubs, TStorage<TVLFpFxFlyImage>::mHolder.empty() ? 1 : 0);
    UpdateTime();
    UpdateEffects();
}

// True when each plate is idle or locked. The state is read after the plate's own update, so a
// plate that comes to rest in this frame counts at once; a collected plate holds the next wave
// back until it has popped in again.
bool TVLFpLevel::UpdatePlates(float dt)
{
    bool allResting = true;
    for (TVLFpObject* plate : mPlates)
    {
        plate->Update(dt);
        if (plate->GetState() != TVLFpObject::kIdle && plate->GetState() != TVLFpObject::kLocked)
            allResting = false;
    }
    return allResting;
}

// Takes one step whenever the last text is gone and the tutorial is not active. From 3 it shows 3,
// 2, 1, then the go text at 0, and the step at -1 starts play.
void TVLFpLevel::UpdateCountdown()
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if ((tutorial && tutorial->Active()) || FlyTextAlive())
        return;
    if (mCountdown > 0)
        FlyText("mg_fp_go_count", str::getFormatted("%d", mCountdown), "config/curves/fx_mg_begin_text.xml");
    else if (mCountdown == 0)
        FlyText("mg_fp_go", str(), "config/curves/fx_mg_begin_text.xml");
    else
        mState = kPlay;
    --mCountdown;
}

void TVLFpLevel::UpdatePlay(float dt)
{
    if (mWaitingForFirstShow)
    {
        // The play time of the first wave runs from the moment its plates are all shown.
        mWaitingForFirstShow = std::any_of(mPlates.begin(), mPlates.end(), [](const TVLFpObject* plate) {
            return plate->GetState() == TVLFpObject::kFlippingUp;
        });
        if (!mWaitingForFirstShow)
        {
            mPlayMilliseconds = 0;
            mLastTapResult = kTapNone;
        }
    }
    else
        mPlayMilliseconds += int(dt * 1000.0f);

    mTimeLeft -= dt;
    mTimeWarning->Update(mTimeLeft, dt);
    // The end text must exist before the next frame, because UpdateTimeUp treats the absence of
    // texts as the end of the level. Clamping to zero keeps the progress below at 1 or less and
    // gives the time bar no negative time.
    if (mTimeLeft < 0.0f)
    {
        FlyText("mg_fp_time_is_up", str(), "config/curves/fx_mg_end_text.xml");
        mState = kTimeUp;
        mTimeLeft = 0.0f;
        mTimeWarning->Stop();
    }

    const bool flipping = std::any_of(mPlates.begin(), mPlates.end(), [](const TVLFpObject* plate) {
        return plate->GetState() == TVLFpObject::kFlippingUp;
    });
    // The pointer waits for the flips to end, since HitTest accepts a plate only once it is fully
    // shown.
    if (mWavesStarted && !flipping)
        UpdateTutorialStep();

    // Progress grows as time drains: 15 s left of 60 gives 0.75, so a start of 3 plates and a
    // range of 4 make 6. A level time of zero counts as fully progressed and avoids the division.
    // Swap uses the results for the next wave.
    const float progress = mLevelTime > 0.0f ? 1.0f - mTimeLeft / mLevelTime : 1.0f;
    mPlatesPerWave = mPlatesPerWaveStart + mPlatesPerWaveRange * progress;
    mShowTime = mShowTimeStart + mShowTimeRange * progress;

    // No plate of the needed type is left to tap: the wave ends.
    const bool neededLeft = std::any_of(mPlates.begin(), mPlates.end(), [this](const TVLFpObject* plate) {
        return plate->GetState() != TVLFpObject::kLocked && plate->GetType() == mNeededType;
    });
    // This repeats in each frame of play while no needed plate is left. StartHide ignores a plate
    // that is still flipping up, and a later frame catches it once it is shown.
    if (!neededLeft)
        for (TVLFpObject* plate : mPlates)
            if (plate->GetState() != TVLFpObject::kLocked)
                plate->StartHide();
}

// Waits for the end text, then moves to kDone first, so the result is stored once.
void TVLFpLevel::UpdateTimeUp()
{
    if (FlyTextAlive())
        return;
    mState = kDone;
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    TLevelData* record = progress->GetHighLevelDataForWorld(unsigned(progress->mWorld));
    record->mDishDay1Count = fpkeys::ReadInt(fpkeys::kCurrSubs);
    // The lesson level always hands the next level at least one dish of the day.
    if (progress->GetCurrLevelNum() == kTutorialLevel && progress->GetCurrGameMode() == 0 &&
        record->mDishDay1Count == 0)
        record->mDishDay1Count = 1;
    // Called after the count is final, including the minimum of one for the lesson level.
    progress->UpdateDishDay();
}

void TVLFpLevel::UpdateTime()
{
    mTimeBar->Update(mTimeLeft, mLevelTime, fpkeys::ReadFloat(fpkeys::kCurrTimeBonus));
}

// Covers tutorial steps 0 to 2. The target is chosen afresh on each call, as the previous one may
// have been tapped or hidden; it stays null when no untapped plate of the needed type exists.
void TVLFpLevel::UpdateTutorialStep()
{
    TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (!tutorial || tutorial->GetCurrentStep() > 2)
        return;
    mTutorialTarget = nullptr;
    for (TVLFpObject* plate : mPlates)
        if (plate->GetState() != TVLFpObject::kLocked && plate->GetType() == mNeededType)
        {
            mTutorialTarget = plate;
            tutorial->Resume();
            return;
        }
}
