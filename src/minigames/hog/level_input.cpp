// The hidden-object taps: the hover search over the pickable wanted objects and the find.
#include "minigames/hog/level.h"

#include "minigames/framework/tutorial.h"
#include "minigames/hog/datakeys.h"
#include "minigames/hog/fxcollectimage.h"
#include "minigames/hog/object.h"
#include "progress/datacontainer.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

// A found object's picture turns here on its way to the status panel.
const TVec2 kCollectMiddle(612.0f, 386.0f);

} // namespace

bool TVLHogLevel::OnMouseMove(const TPoint& point)
{
    HitObjects(point);
    return true;
}

bool TVLHogLevel::OnMouseUp(const TPoint&)
{
    return true;
}

bool TVLHogLevel::MayPick(TVLHogObject* object)
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (tutorial && tutorial->LockedObjects() && object != mTutorialObject)
        return false;
    return mPickFilter(object->GetLabel());
}

void TVLHogLevel::HitObjects(const TPoint& point)
{
    mHovered = nullptr;
    // Lowest layer first; the outline test is the cheap one, so it goes before the filter.
    for (const auto& [layer, object] : mWantedObjects)
        if (object->HitTest(point) && MayPick(object))
        {
            mHovered = object;
            return;
        }
}

bool TVLHogLevel::OnMouseDown(const TPoint& point)
{
    HitObjects(point);
    TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (tutorial)
        tutorial->AddClick();
    if (mState == kPlay && mHovered && mHovered->IsEnabled())
    {
        Find(mHovered);
        HitObjects(point);
    }
    return true;
}

void TVLHogLevel::Find(TVLHogObject* object)
{
    if (mTutorialObject)
    {
        if (TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance())
            tutorial->SkipStep(false);
        mTutorialObject = nullptr;
    }
    if (TDataContainer* data = TDataContainer::GetInstance())
        data->SetStr(hogkeys::kFoundObject, object->GetLabel());
    new TVLHogFxCollectImage(
        object->GetPicture(), object->GetPosition(), kCollectMiddle,
        TVec2(hogkeys::ReadFloat(hogkeys::kCollectTargetX), hogkeys::ReadFloat(hogkeys::kCollectTargetY)));
    fx::PlaySound("audio/sfx/minigame_hog/right");
    object->SetHitted();
    const auto [first, last] = mWantedObjects.equal_range(object->GetLayer());
    for (auto it = first; it != last; ++it)
        if (it->second == object)
        {
            mWantedObjects.erase(it);
            break;
        }
}
