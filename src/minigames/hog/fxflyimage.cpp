#include "minigames/hog/fxflyimage.h"

#include "minigames/hog/datakeys.h"
#include "progress/datacontainer.h"
#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"

using namespace VT51;

namespace {

constexpr int kPictureLayer = 6000;
constexpr int kStarsLayer = 251;
const char* const kStarScripts[2] = {"fx/mg_star_1.lua", "fx/mg_star_2.lua"};
constexpr float kSpeed = 800.0f; // pixels a second along the straight way
constexpr float kSpin = 10.0f;   // radians a second
// Trail copies: alpha and scale lost per second.
constexpr float kTrailFade = 10.0f;
constexpr float kTrailShrink = 1.0f;

} // namespace

TVLHogFxFlyImage::TVLHogFxFlyImage(const str& picture, const TVec2& start, const TVec2& end, float trailPeriod,
                                   float startScale, float endScale, float delay)
    : mPicture(picture),
      mMotion(TVLMgBowedPath::OneSided(start, end, kSpeed), startScale, endScale, delay, kSpin, trailPeriod)
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(kPictureLayer, picture);
    mSprite->mDrawSpec.mAlpha = 0.0f;
    for (int i = 0; i < 2; ++i)
        mStars[i] = TVLMgFxStars::THandle(new TVLMgFxStars(kStarScripts[i], kStarsLayer));
    UpdateDrawspec();
}

TVLHogFxFlyImage::~TVLHogFxFlyImage()
{
    fx::ReleaseSprite(mSprite);
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->Stop();
}

void TVLHogFxFlyImage::Update()
{
    const TVLMgFlightMotion::sStep step = mMotion.Step(fx::Step());
    if (step.started)
        mSprite->mDrawSpec.mAlpha = 1.0f;
    if (!step.moved)
        return;
    if (step.landed)
    {
        mSprite->mDrawSpec.mAlpha = 0.0f;
        fx::AskToGo(this);
        if (cDataContainer* data = cDataContainer::GetInstance())
            data->SetInt(hogkeys::kDishCollected, data->GetInt(hogkeys::kDishCollected, 0) + 1);
    }
    if (step.trail)
        new cFxMoution(mPicture, GetPosition(), GetRotation(), kTrailFade, kTrailShrink, "effect", 1.0f);
    UpdateDrawspec();
}

void TVLHogFxFlyImage::UpdateDrawspec()
{
    fx::Place(*mSprite, GetPosition(), GetScale(), GetScale(), GetRotation());
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->SetPosition(GetPosition());
}
