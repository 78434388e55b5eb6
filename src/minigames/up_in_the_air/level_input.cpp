// The up-in-the-air taps: the hover search, right and wrong products, and the completed set.
#include "minigames/up_in_the_air/level.h"

#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/object.h"
#include "ox/drawspec.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

int TVLUaLevel::OnMouseMove(const TPoint& point)
{
    HitObjects(point);
    return 1;
}

int TVLUaLevel::OnMouseUp(const TPoint&)
{
    return 1;
}

// The first object in mObjects order whose outline takes the point wins. While the tutorial locks
// the objects, all but mTutorialTarget are passed over, so with no target set nothing is hovered.
void TVLUaLevel::HitObjects(const TPoint& point)
{
    mHovered = nullptr;
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    const bool onlyTarget = tutorial && tutorial->LockedObjects();
    const TDrawSpec spec;
    for (TVLUaObject* object : mObjects)
    {
        if (onlyTarget && object != mTutorialTarget)
            continue;
        if (object->HitTest(point, spec))
        {
            mHovered = object;
            return;
        }
    }
}

int TVLUaLevel::OnMouseDown(const TPoint& point)
{
    // Searches afresh at the tap's own point, so a tap needs no mouse move before it.
    HitObjects(point);
    TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (tutorial)
        tutorial->AddClick();
    if (mHovered && mHovered->HitTest(point, TDrawSpec()) && mState == kPlay)
    {
        if (IsNeeded(mHovered->GetType()))
        {
            if (mTutorialTarget)
            {
                if (tutorial)
                    tutorial->SkipStep(false);
                // Cleared so that the next right tap does not skip another step before
                // UpdateTutorialStep has chosen a new target.
                mTutorialTarget = nullptr;
            }
            fx::PlaySound("audio/sfx/minigame_up_in_the_air/right");
            mHovered->Lock();
            // Erased before the tests below: with 2 and 5 still needed, tapping 2 leaves 5 and
            // asks NoNeededLeft, then tapping 5 empties the set and completes it.
            mStillNeeded.erase(mHovered->GetType());
            if (mStillNeeded.empty())
                CompleteSet();
            else if (NoNeededLeft())
                // None of the products still needed is in view: the wave ends.
                for (TVLUaObject* object : mObjects)
                    if (object->GetState() != TVLUaObject::kCollected)
                        object->StartHide();
        }
        else if (mHovered->GetType() != 0)
        {
            // Type 0, the recipe's empty slot, does not get here, so a tap on it changes nothing
            // in the wave.
            fx::PlaySound("audio/sfx/minigame_up_in_the_air/wrong");
            // The shown products fall; the collected ones fall back unseen, and the set keeps
            // its progress.
            for (TVLUaObject* object : mObjects)
                object->StartHide();
        }
    }
    mHovered = nullptr;
    return 1;
}

void TVLUaLevel::CompleteSet()
{
    ++mSets;
    uakeys::WriteInt(uakeys::kCurrSubs, mSets);
    for (TVLUaObject* object : mObjects)
    {
        if (object->GetState() == TVLUaObject::kCollected)
            object->RunEffect();
        else
            object->StartHide();
    }
    uakeys::WriteInt(uakeys::kUpdateSubs, 0);
    uakeys::WriteInt(uakeys::kRunSubsEffect, 1);
    // UpdateObjects reads this to hold back the next wave; Update clears it when that wave starts.
    mSetPending = true;
    InitNeedProducts();
}
