/*
 * Moves one shared time along a curve set's argument range and reads the set's curves at that
 * time.
 */
#include "toolkit/bezierunion.h"

#include "toolkit/bezierset.h"
#include "toolkit/resourcemanager.h"

TBezierFunctionUnion::TBezierFunctionUnion(const VT51::str& path)
{
    if (TResourceManager* manager = TResourceManager::GetInstance())
        mSet = manager->GetBSet(path);
}

void TBezierFunctionUnion::Start(bool loop)
{
    mLoop = loop;
    mTime = mSet ? mSet->getMinArg() : 0.0f;
}

void TBezierFunctionUnion::Advance(float step)
{
    mTime += step;
    // The overshoot is kept, so the loop stays even: with a range of 0 to 2, time 1.9 and step 0.3
    // give 2.2, which wraps to 0.2.
    if (mSet && mLoop && mTime >= mSet->getMaxArg())
        mTime = mTime - mSet->getMaxArg() + mSet->getMinArg();
}

bool TBezierFunctionUnion::IsComplete() const
{
    return !mSet || mTime >= mSet->getMaxArg();
}

float TBezierFunctionUnion::getValue(TCurveName name, float fallback) const
{
    return mSet ? mSet->getValue(name, mTime, fallback) : fallback;
}
