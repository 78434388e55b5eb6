#include "minigames/flip_the_plate/flyimage.h"

#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr int kImageLayer = 250;
constexpr int kStarsLayer = 251;
const char* const kStarScripts[2] = {"fx/mg_star_1.lua", "fx/mg_star_2.lua"};
constexpr float kSpeed = 800.0f; // pixels a second along the straight way

} // namespace

TVLFpFxFlyImage::TVLFpFxFlyImage(const str& image, const TVec2& start, const TVec2& target, float trailPeriod,
                                 float startScale, float endScale, float delay)
    : mImage(image), mPosition(start),
      mPath(start, TVLMgBowedPath::BowedControl(start, target, TVLMgBowedPath::BowSide(TVLMgBowedPath::Direction(start, target))),
            target, kSpeed),
      mStartScale(startScale), mEndScale(endScale), mDelay(delay), mTrailTimer(trailPeriod), mTrailPeriod(trailPeriod)
{
    fx::Enter(this);
    mSprite = TSprite::Create(kImageLayer, fx::Texture(image));
    for (int i = 0; i < 2; ++i)
        mStars[i] = TVLMgFxStars::THandle(new TVLMgFxStars(kStarScripts[i], kStarsLayer));
    mSprite->mDrawSpec.mAlpha = 0.0f;
    mScale = startScale;
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mSprite);
    UpdateDrawspec();
}

TVLFpFxFlyImage::~TVLFpFxFlyImage()
{
    fx::ReleaseSprite(mSprite);
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->Stop();
}

void TVLFpFxFlyImage::Update()
{
    const float tick = fx::Step();
    mDelay -= tick;
    if (mDelay > 0.0f)
        return;
    if (!mStarted)
    {
        mStarted = true;
        mSprite->mDrawSpec.mAlpha = 1.0f;
    }
    // A flight of no length has arrived at once.
    mScale = mPath.GetLength() > 0.0f ? mStartScale + (mEndScale - mStartScale) * mPath.Progress() : mEndScale;
    const TVec2 next = mPath.Advance(tick);
    if (mPath.IsDone())
    {
        mSprite->mDrawSpec.mAlpha = 0.0f;
        fx::AskToGo(this);
    }
    mAngle += tick * mSpin;
    mPosition = next;
    mTrailTimer -= tick;
    if (mTrailTimer <= 0.0f)
    {
        mTrailTimer = mTrailPeriod;
        new cFxMoution(mImage, mPosition, mAngle, 10.0f, 1.0f, "effect", 1.0f);
    }
    UpdateDrawspec();
}

void TVLFpFxFlyImage::UpdateDrawspec()
{
    fx::Place(*mSprite, mPosition, mScale, mScale, mAngle);
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->SetPosition(mPosition);
}
