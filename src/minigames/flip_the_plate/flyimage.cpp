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
constexpr float kSpin = 10.0f;   // radians a second

} // namespace

TVLFpFxFlyImage::TVLFpFxFlyImage(const str& image, const TVec2& start, const TVec2& target, float trailPeriod,
                                 float startScale, float endScale, float delay)
    : mImage(image), mMotion(TVLMgBowedPath::OneSided(start, target, kSpeed), startScale, endScale, delay, kSpin,
                             trailPeriod)
{
    fx::Enter(this);
    mSprite = TSprite::Create(kImageLayer, fx::Texture(image));
    for (int i = 0; i < 2; ++i)
        mStars[i] = TVLMgFxStars::THandle(new TVLMgFxStars(kStarScripts[i], kStarsLayer));
    mSprite->mDrawSpec.mAlpha = 0.0f;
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
    const TVLMgFlightMotion::sStep step = mMotion.Step(fx::Step());
    if (step.started)
        mSprite->mDrawSpec.mAlpha = 1.0f;
    if (!step.moved)
        return;
    if (step.landed)
    {
        mSprite->mDrawSpec.mAlpha = 0.0f;
        fx::AskToGo(this);
    }
    if (step.trail)
        new cFxMoution(mImage, GetPosition(), GetAngle(), 10.0f, 1.0f, "effect", 1.0f);
    UpdateDrawspec();
}

void TVLFpFxFlyImage::UpdateDrawspec()
{
    fx::Place(*mSprite, GetPosition(), GetScale(), GetScale(), GetAngle());
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->SetPosition(GetPosition());
}
