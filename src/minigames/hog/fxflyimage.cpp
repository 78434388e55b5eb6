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
    : mPicture(picture), mPosition(start), mScale(startScale),
      mPath(start, TVLMgBowedPath::BowedControl(start, end, TVLMgBowedPath::BowSide(TVLMgBowedPath::Direction(start, end))), end, kSpeed),
      mStartScale(startScale), mEndScale(endScale), mDelay(delay), mTrailTimer(trailPeriod), mTrailPeriod(trailPeriod)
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
    // A dish lands once: a pool that updates it again before deleting it counts nothing twice.
    if (mLanded)
        return;
    const float dt = fx::Step();
    mDelay -= dt;
    if (mDelay > 0.0f)
        return;
    if (!mStarted)
    {
        mStarted = true;
        mSprite->mDrawSpec.mAlpha = 1.0f;
    }
    // A standing game clock moves nothing, leaves no copy and lands nothing.
    if (dt <= 0.0f)
        return;
    // The scale of the share travelled before this step; a flight that starts where it ends
    // lands in its first flying frame.
    mScale = mStartScale + (mEndScale - mStartScale) * mPath.Progress();
    const TVec2 next = mPath.Advance(dt);
    if (mPath.IsDone())
    {
        mLanded = true;
        mSprite->mDrawSpec.mAlpha = 0.0f;
        fx::AskToGo(this);
        if (cDataContainer* data = cDataContainer::GetInstance())
            data->SetInt(hogkeys::kDishCollected, data->GetInt(hogkeys::kDishCollected, 0) + 1);
    }
    mRotation += kSpin * dt;
    mPosition = next;
    mTrailTimer -= dt;
    if (mTrailTimer <= 0.0f)
    {
        mTrailTimer = mTrailPeriod;
        new cFxMoution(mPicture, mPosition, mRotation, kTrailFade, kTrailShrink, "effect", 1.0f);
    }
    UpdateDrawspec();
}

void TVLHogFxFlyImage::UpdateDrawspec()
{
    fx::Place(*mSprite, mPosition, mScale, mScale, mRotation);
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->SetPosition(mPosition);
}
