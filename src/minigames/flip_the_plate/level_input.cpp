// The flip-the-plate taps: the hover search, right and wrong plates, and the completed set with
// its combo bonus.
#include "minigames/flip_the_plate/level.h"

#include "minigames/flip_the_plate/datakeys.h"
#include "minigames/flip_the_plate/plate.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/tutorial.h"
#include "ox/drawspec.h"
#include "progress/datacontainer.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

// Hovering and tapping share one search: OnMouseDown calls this too, so mHoveredPlate is set the
// same way for both.
int TVLFpLevel::OnMouseMove(const TPoint& point)
{
    HitObjects(point);
    return 1;
}

int TVLFpLevel::OnMouseUp(const TPoint&)
{
    return 1;
}

// The first plate in mPlates order that reports a hit wins and ends the search. HitTest also
// switches the plate's highlight, so this changes what is drawn as well as mHoveredPlate.
void TVLFpLevel::HitObjects(const TPoint& point)
{
    mHoveredPlate = nullptr;
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    const bool onlyTarget = tutorial && tutorial->LockedObjects();
    const TDrawSpec spec;
    for (TVLFpObject* plate : mPlates)
    {
        // While the tutorial locks the objects, the plate chosen by UpdateTutorialStep is the sole
        // candidate; without a target nothing can be hit.
        if (onlyTarget && plate != mTutorialTarget)
            continue;
        if (plate->HitTest(point, spec))
        {
            mHoveredPlate = plate;
            return;
        }
    }
}

int TVLFpLevel::OnMouseDown(const TPoint& point)
{
    OnMouseMove(point);
    TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (tutorial)
        tutorial->AddClick();
    if (!mHoveredPlate)
    {
        mLastTapResult = kTapNothing;
        return 1;
    }
    if (mHoveredPlate->HitTest(point, TDrawSpec()) && mState == kPlay)
    {
        if (mHoveredPlate->GetType() == mNeededType)
        {
            if (mTutorialTarget)
            {
                if (tutorial)
                    tutorial->SkipStep(false);
                mTutorialTarget = nullptr;
            }
            mLastTapResult = kTapRight;
            ++mRightTaps;
            fx::PlaySound("audio/sfx/minigame_flip_the_plate/right");
            // With three taps per set the first right tap shows 2 and the last shows 0. Lock must
            // precede CompleteSet, which collects plates by their locked state.
            mHoveredPlate->Lock(mTapsPerSet - mRightTaps);
            if (mRightTaps >= mTapsPerSet)
                CompleteSet();
        }
        else if (mHoveredPlate->GetType() != 0)
        {
            mLastTapResult = kTapWrong;
            fx::PlaySound("audio/sfx/minigame_flip_the_plate/wrong");
            // A wrong tap ends the wave but not the set: locked plates stay, and mRightTaps keeps
            // its count.
            for (TVLFpObject* plate : mPlates)
                if (plate->GetState() != TVLFpObject::kLocked)
                    plate->StartHide();
        }
        // This follows CompleteSet, so a finished set stores 0 points and the new set count.
        // Update reads mSets back from here; an increment not stored would be lost.
        if (TDataContainer* data = TDataContainer::GetInstance())
        {
            data->SetInt(fpkeys::kCurrPoints, mRightTaps);
            data->SetInt(fpkeys::kCurrSubs, mSets);
        }
    }
    mHoveredPlate = nullptr;
    return 1;
}

void TVLFpLevel::CompleteSet()
{
    mRightTaps = 0;
    ++mSets;
    // RunEffect reads the combo break and may raise the combo bonus, so the loop must run before
    // those values are cleared and read below.
    for (TVLFpObject* plate : mPlates)
    {
        if (plate->GetState() == TVLFpObject::kLocked)
            plate->RunEffect();
        else
            plate->StartHide();
    }
    TDataContainer* data = TDataContainer::GetInstance();
    if (!data)
        return;
    data->SetInt(fpkeys::kUpdateSubs, 0);
    data->SetInt(fpkeys::kComboBreak, 0);
    if (data->GetInt(fpkeys::kComboBonus, 0) != 1)
        return;
    data->SetInt(fpkeys::kComboBonus, 0);
    // A show time of 2 s and a factor of 0.5 would add 1 s to the clock.
    const float bonus = mShowTime * mComboBonusFactor;
    mTimeLeft += bonus;
    SendTimeBonus(
        "minigame_flip_the_plate/heart", bonus,
        {fpkeys::kCurrTimeBonus, fpkeys::kBonusBeginX, fpkeys::kBonusBeginY, fpkeys::kBonusEndX, fpkeys::kBonusEndY});
}
