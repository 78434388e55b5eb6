/*
 * Runs the bonus dish through its phases, with Update as the only driver. Both sprites are made at
 * once but stay transparent through the delay; the curves then drive their alpha, and their
 * completion hands the picture over to a separate flight effect. The sprites are released with
 * this object, while the stars are only told to stop, through a handle that may already be empty.
 */
#include "minigames/hog/fxbonusdish.h"

#include "minigames/hog/fxflyimage.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

constexpr int kDishLayer = 5998;
constexpr int kFlashLayer = 5999;
constexpr int kStarsLayer = 5997;
constexpr int kAdditiveBlend = 2;
constexpr const char* kFlashTexture = "minigame_hog/bonus_flash";
constexpr const char* kCurves = "config/curves/fx_mg_hog_bonus_dish.xml";
constexpr const char* kStarsScript = "fx/mg_hog_bonus_dish.lua";
constexpr const char* kSound = "audio/sfx/minigame_hog/bonus_dish";
// The dish flight the flash sends off: trail period, scales at both ends, no delay.
constexpr float kFlightTrailPeriod = 0.05f;

TSpritePtr HiddenSprite(int layer, const str& texture, const TVec2& at)
{
    TSpritePtr sprite = fx::OverlaySprite(layer, texture);
    sprite->mDrawSpec.mAlpha = 0.0f;
    fx::SetTranslation(*sprite, at);
    return sprite;
}

} // namespace

TVLHogFxBonusDish::TVLHogFxBonusDish(const str& picture, const TVec2& position, const TVec2& target, float delay)
    : mPicture(picture), mDelay(delay), mPosition(position), mTarget(target), mCurves(fx::StartCurves(kCurves))
{
    fx::Enter(this);
    mDish = HiddenSprite(kDishLayer, picture, position);
    mFlash = HiddenSprite(kFlashLayer, kFlashTexture, position);
    mFlash->mDrawSpec.mBlendMode = kAdditiveBlend;
}

TVLHogFxBonusDish::~TVLHogFxBonusDish()
{
    fx::ReleaseSprite(mDish);
    fx::ReleaseSprite(mFlash);
    if (TVLMgFxStars* stars = mStars.get())
        stars->Stop();
}

void TVLHogFxBonusDish::Update()
{
    const float dt = fx::Step();
    // A standing game clock holds the dish where it is.
    if (dt <= 0.0f)
        return;
    if (mPhase == kWaiting)
    {
        mDelay -= dt;
        if (mDelay > 0.0f)
            return;
        auto* stars = new TVLMgFxStars(kStarsScript, kStarsLayer);
        stars->SetPosition(mPosition);
        mStars = TVLMgFxStars::THandle(stars);
        mPhase = kFlashing;
        fx::PlaySound(kSound);
        // The curves take their first step on the next update, not on the one that ends the delay.
        return;
    }
    if (mPhase != kFlashing)
        return;
    mCurves->Advance(dt);
    if (mCurves->IsComplete())
    {
        fx::AskToGo(this);
        new TVLHogFxFlyImage(mPicture, mPosition, mTarget, kFlightTrailPeriod, 1.0f, 1.0f, 0.0f);
        // Leaving kFlashing keeps a further update from sending a second dish while this effect
        // waits to be removed.
        mPhase = kSent;
    }
    // A curve set without these curves shows the dish fully and the flash not at all. The
    // completing update still passes here, so the curves' last values are applied.
    mDish->mDrawSpec.mAlpha = mCurves->getValue("dish_alpha", 1.0f);
    mFlash->mDrawSpec.mAlpha = mCurves->getValue("flash_alpha", 0.0f);
    if (TVLMgFxStars* stars = mStars.get())
        stars->Update();
}
