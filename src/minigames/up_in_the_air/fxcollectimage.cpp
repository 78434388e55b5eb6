#include "minigames/up_in_the_air/fxcollectimage.h"

#include <deque>

#include "minigames/up_in_the_air/datakeys.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr int kImageLayer = 250;
constexpr int kShadowLayer = 99;
constexpr float kSpeed = 1200.0f;  // pixels a second along the straight way
constexpr float kSpin = 10.0f;     // radians a second
constexpr float kNoTrail = 1.0e9f; // seconds between trail copies: none
constexpr float kShadowAlpha = 0.2f;
const TVec2 kShadowOffset(30.0f, 50.0f);

// The numbers of the flights that landed while the panel had not taken the last one.
std::deque<int>& Waiting()
{
    static std::deque<int> waiting;
    return waiting;
}

} // namespace

TVLUaFxCollectImage::TVLUaFxCollectImage(int product, const str& texture, const TVec2& from, const TVec2& to,
                                         float startScale, float endScale, float delay)
    : mProduct(product),
      mFlight(TVLMgBowedPath::OneSided(from, to, kSpeed), startScale, endScale, delay, kSpin, kNoTrail)
{
    fx::Enter(this);
    mImage = fx::OverlaySprite(kImageLayer, texture);
    mShadow = fx::OverlaySprite(kShadowLayer, "minigame_up_in_the_air/{world}/shadow");
    mImage->mDrawSpec.mAlpha = 0.0f;
    mShadow->mDrawSpec.mAlpha = 0.0f;
    UpdateDrawspec();
}

TVLUaFxCollectImage::~TVLUaFxCollectImage()
{
    fx::ReleaseSprite(mImage);
    fx::ReleaseSprite(mShadow);
    // Only a flight that reached the ticket fills its slot: one cut short by the end of its
    // level must not fill the ticket of the next.
    if (!mFlight.IsLanded())
        return;
    if (uakeys::ReadInt(uakeys::kCollectedProduct) == 0 && Waiting().empty())
        uakeys::WriteInt(uakeys::kCollectedProduct, mProduct);
    else
        Waiting().push_back(mProduct);
}

void TVLUaFxCollectImage::Update()
{
    const TVLMgFlightMotion::TStep step = mFlight.Step(fx::Step());
    if (step.started)
    {
        mImage->mDrawSpec.mAlpha = 1.0f;
        mShadow->mDrawSpec.mAlpha = kShadowAlpha;
    }
    if (!step.moved)
        return;
    if (step.landed)
    {
        mImage->mDrawSpec.mAlpha = 0.0f;
        mShadow->mDrawSpec.mAlpha = 0.0f;
        fx::AskToGo(this);
    }
    UpdateDrawspec();
}

void TVLUaFxCollectImage::UpdateDrawspec()
{
    const float scale = mFlight.GetScale();
    fx::Place(*mImage, mFlight.GetPosition(), scale, scale, mFlight.GetAngle());
    fx::Place(*mShadow, mFlight.GetPosition() + kShadowOffset * scale, scale, scale, mFlight.GetAngle());
}

void TVLUaFxCollectImage::DeliverLanded()
{
    if (Waiting().empty() || uakeys::ReadInt(uakeys::kCollectedProduct) != 0)
        return;
    uakeys::WriteInt(uakeys::kCollectedProduct, Waiting().front());
    Waiting().pop_front();
}

bool TVLUaFxCollectImage::NoneWaiting()
{
    return Waiting().empty();
}

void TVLUaFxCollectImage::ClearLanded()
{
    Waiting().clear();
}
