/*
 * Wraps a flying picture as a pooled effect: Update passes it the clock step and, once it reports
 * the end, asks for removal and counts the dish.
 */
#include "minigames/hog/fxflyimage.h"

#include "minigames/hog/datakeys.h"
#include "progress/datacontainer.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

constexpr int kPictureLayer = 6000;

} // namespace

TVLHogFxFlyImage::TVLHogFxFlyImage(const str& picture, const TVec2& start, const TVec2& end, float trailPeriod,
                                   float startScale, float endScale, float delay)
    : mPicture(picture, start, end, trailPeriod, startScale, endScale, delay, kPictureLayer)
{
    fx::Enter(this);
}

TVLHogFxFlyImage::~TVLHogFxFlyImage() = default;

void TVLHogFxFlyImage::Update()
{
    if (!mPicture.Update(fx::Step()))
        return;
    fx::AskToGo(this);
    // Adds to the stored count, so several dishes landing before it is read are all kept; without
    // a container the landing goes uncounted.
    if (TDataContainer* data = TDataContainer::GetInstance())
        data->SetInt(hogkeys::kDishCollected, data->GetInt(hogkeys::kDishCollected, 0) + 1);
}
