/*
 * Shows a timed hint for each feature that is new in this level, one after another. OnStart works
 * out four flags from the saved progress; Process counts down the current hint, marks it as seen,
 * saves, and moves on to the next frame whose flag is set. The feature table, the flags and the
 * frame numbers share one order, so they have to be changed together.
 */
#include "pirateship/play/tutorial_coffee.h"

#include "pirateship/play/level.h"
#include "progress/leveldata.h"
#include "progress/userdata.h"

namespace {

constexpr float kStartTime = 2.0f;
constexpr float kHintTime = 9.0f;

// One feature of the hint frames, in frame order: its upgrade level in a record and its hint flag.
struct TFeature
{
    int TLevelData::*upgrade;
    int TModeInfo::*hintShown;
};

constexpr TFeature kFeatures[] = {
    {&TLevelData::mUpgCoffee, &TModeInfo::mCoffeeTutorialShowed},
    {&TLevelData::mUpgJukebox, &TModeInfo::mJukeboxTutorialShowed},
    {&TLevelData::mUpgChili, &TModeInfo::mChiliTutorialShowed},
    {&TLevelData::mUpgHeater, &TModeInfo::mHeaterTutorialShowed},
};

} // namespace

bool* TPSTutorial_Coffee::NewFlag(int frame)
{
    bool* flags[kFeatureCount] = {&mNewCoffee, &mNewJukebox, &mNewChili, &mNewHeater};
    return frame >= 1 && frame <= kFeatureCount ? flags[frame - 1] : nullptr;
}

// This tutorial leaves the wrong-click count alone and writes no record.

void TPSTutorial_Coffee::OnStart()
{
    if (!mLevel)
        return;
    mLevel->SetLockAll(true);
    mStepTime = kStartTime;
    mLevel->SetLockCustomerQueue(true);
    const TUserData* progress = TUserData::GetInstance();
    for (int frame = 1; frame <= kFeatureCount; ++frame)
    {
        // New means a higher upgrade than in the previous level: 2 after 1 counts, 2 after 2 does
        // not. Without progress data all four flags become false and no hint shows.
        const TFeature& feature = kFeatures[frame - 1];
        *NewFlag(frame) = progress && progress->mLevelInWorld > 1 &&
                          progress->mLevelData.*feature.upgrade > progress->mPrevLevelData.*feature.upgrade &&
                          progress->Mode().*feature.hintShown != 1;
    }
    mLevel->SetTimeFrozen(true);
}

void TPSTutorial_Coffee::OnEnd()
{
    if (!mLevel)
        return;
    mLevel->SetLockCustomerQueue(false);
    mLevel->SetTimeFrozen(false);
    mLevel->SetLockAll(false);
}

void TPSTutorial_Coffee::PassOverOldFeatures()
{
    // If chili alone is new, frames 1 and 2 are stepped over and the loop stops at 3 with 9.0 on
    // the timer. If nothing is new it runs on to frame 5, where NewFlag returns null.
    while (const bool* isNew = NewFlag(mFrame))
    {
        if (*isNew)
        {
            mStepTime = kHintTime;
            return;
        }
        NextFrame();
    }
}

void TPSTutorial_Coffee::Process()
{
    // Its frame time is not counted: the base's Process is not called.
    if (!mLevel)
        return;
    if (mFrame > kFeatureCount)
        return;
    if (mFrame >= 1 && !*NewFlag(mFrame))
        return PassOverOldFeatures();
    if (!CountDown())
        return;
    if (mFrame >= 1)
    {
        *NewFlag(mFrame) = false;
        if (TUserData* progress = TUserData::GetInstance())
        {
            progress->Mode().*kFeatures[mFrame - 1].hintShown = 1;
            progress->Save();
        }
    }
    // The step comes first because NewFlag returns null for frame 0: passing over from there would
    // not move at all.
    NextFrame();
    PassOverOldFeatures();
}
