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

} // namespace

TVLFpFxFlyImage::TVLFpFxFlyImage(const str& image, const TVec2& start, const TVec2& target, float trailPeriod,
                                 float startScale, float endScale, float delay)
    : mImage(image), mFlight(start, target, startScale, endScale, delay, trailPeriod)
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
    const TVLMgCurveFlight::sStep step = mFlight.Fly(fx::Step(), *mSprite, mImage);
    if (step.arrived)
        fx::AskToGo(this);
    if (step.moved)
        UpdateDrawspec();
}

void TVLFpFxFlyImage::UpdateDrawspec()
{
    mFlight.Place(*mSprite);
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->SetPosition(mFlight.GetPosition());
}
