/*
 * Moves a found object's picture along two curve-driven legs, with a turning phase between them.
 * Each update takes the clock step, advances the current phase, then leaves a trail copy if one is
 * due and places the sprite and its stars at the new position. Landing hides the picture, asks for
 * removal and raises the shared counter of collected items. The position and scale set by StartFly
 * and Fly are what the trail and the drawing read, so those two come last.
 */
#include "minigames/hog/fxcollectimage.h"

#include "minigames/hog/datakeys.h"
#include "progress/datacontainer.h"
#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"

using namespace VT51;

namespace {

constexpr int kCollectPictureLayer = 6000;
constexpr int kCollectStarsLayer = 251;
const char* const kStarScripts[2] = {"fx/mg_hog_star_1.lua", "fx/mg_hog_star_2.lua"};
constexpr const char* kFirstLegCurves = "config/curves/fx_mg_hog_collect_start.xml";
constexpr const char* kSecondLegCurves = "config/curves/fx_mg_hog_collect_finish.xml";
// Trail copies: alpha and scale lost per second.
constexpr float kTrailFade = 10.0f;
constexpr float kTrailShrink = 1.0f;

// A curve read in percent; a set without the curve reads as the leg's end.
float Percent(const TBezierFunctionUnion& curves, const char* name)
{
    // A curve value of 25 gives 0.25; a missing curve gives 1, the full way or the natural size.
    return curves.getValue(name, 100.0f) / 100.0f;
}

} // namespace

TVLHogFxCollectImage::TVLHogFxCollectImage(const str& picture, const TVec2& start, const TVec2& middle,
                                           const TVec2& target)
    : mPicture(picture), mPosition(start), mStart(start), mMiddle(middle), mTarget(target),
      mFirstLeg(fx::StartCurves(kFirstLegCurves)), mSecondLeg(fx::StartCurves(kSecondLegCurves))
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(kCollectPictureLayer, picture);
    for (int i = 0; i < 2; ++i)
        mStars[i] = TVLMgFxStars::THandle(new TVLMgFxStars(kStarScripts[i], kCollectStarsLayer));
    StartFly(mStart, mMiddle, mFirstLeg.get());
    UpdateDrawspec();
}

TVLHogFxCollectImage::~TVLHogFxCollectImage()
{
    fx::ReleaseSprite(mSprite);
    // The stars may have gone before the picture, so each handle is checked before use.
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->Stop();
}

void TVLHogFxCollectImage::StartFly(const TVec2& from, const TVec2& /*to*/, TBezierFunctionUnion* curves)
{
    curves->Start(false);
    mPosition = from;
    mScale = Percent(*curves, "scale");
}

bool TVLHogFxCollectImage::Fly(const TVec2& from, const TVec2& to, TBezierFunctionUnion* curves, float dt)
{
    curves->Advance(dt);
    // From x 100 to x 300 with "pos_x" at 25, the picture stands at 100 + 0.25 * 200 = 150. As x
    // and y follow separate curves, the path need not be straight.
    mPosition.x = from.x + Percent(*curves, "pos_x") * (to.x - from.x);
    mPosition.y = from.y + Percent(*curves, "pos_y") * (to.y - from.y);
    mScale = Percent(*curves, "scale");
    return curves->IsComplete();
}

void TVLHogFxCollectImage::Update()
{
    const float dt = fx::Step();
    // A standing game clock moves nothing and leaves no copy.
    if (dt <= 0.0f)
        return;
    switch (mPhase)
    {
    case kFirstLeg:
        if (Fly(mStart, mMiddle, mFirstLeg.get(), dt))
            mPhase = kTurning;
        break;
    // Takes one update of its own: the picture is set exactly on the middle point with the second
    // set's first scale, and the second leg starts moving on the update after.
    case kTurning:
        mPhase = kSecondLeg;
        StartFly(mMiddle, mTarget, mSecondLeg.get());
        break;
    case kSecondLeg:
        if (Fly(mMiddle, mTarget, mSecondLeg.get(), dt))
        {
            // No case handles kLanded, so further updates before the removal cannot count the item
            // again.
            mPhase = kLanded;
            // Hides the picture at once, since the object may outlast the landing; the code below
            // still uses the sprite.
            mSprite->mDrawSpec.mAlpha = 0.0f;
            fx::AskToGo(this);
            if (TDataContainer* data = TDataContainer::GetInstance())
                data->SetInt(hogkeys::kItemCollected, data->GetInt(hogkeys::kItemCollected, 0) + 1);
        }
        break;
    default: break;
    }
    UpdateMotionBlur(dt);
    UpdateDrawspec();
}

void TVLHogFxCollectImage::UpdateMotionBlur(float dt)
{
    mTrailTimer -= dt;
    if (mTrailTimer > 0.0f)
        return;
    // The timer restarts from the full period and drops any overshoot, so an update leaves one
    // copy at most. With a period of 0.04 and steps of 0.03, a copy appears on every second
    // update.
    mTrailTimer = mTrailPeriod;
    new TFxMoution(mPicture, mPosition, mRotation, kTrailFade, kTrailShrink, TFxMoution::TrailLabel(), mScale);
}

void TVLHogFxCollectImage::UpdateDrawspec()
{
    fx::Place(*mSprite, mPosition, mScale, mScale, mRotation);
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->SetPosition(mPosition);
}
