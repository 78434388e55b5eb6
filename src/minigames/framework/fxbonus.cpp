#include "minigames/framework/fxbonus.h"

#include "progress/datacontainer.h"
#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"

using namespace VT51;

namespace {

constexpr int kBonusLayer = 6000;
// The path bows towards this point, the middle of the screen.
const TVec2 kScreenMiddle(512.0f, 386.0f);
// Trail copies: alpha and scale lost per second.
constexpr float kTrailFade = 7.0f;
constexpr float kTrailShrink = 1.0f;
constexpr float kBonusSpeed = 800.0f; // pixels a second along the straight way

// The control point of the two quarter turns of the direction that lies nearer the middle of
// the screen; on a tie the clockwise one ((-y, x): on the screen, whose y grows downwards, that
// turns clockwise).
TVec2 ControlTowardsMiddle(const TVec2& start, const TVec2& end)
{
    const TVec2 d = TVLMgBowedPath::Direction(start, end);
    const TVec2 clockwise = TVLMgBowedPath::BowedControl(start, end, TVec2(-d.y, d.x));
    const TVec2 anticlockwise = TVLMgBowedPath::BowedControl(start, end, TVec2(d.y, -d.x));
    return (anticlockwise - kScreenMiddle).LengthSquared() < (clockwise - kScreenMiddle).LengthSquared() ? anticlockwise
                                                                                                         : clockwise;
}

} // namespace

TVLMgFxBonus::TVLMgFxBonus(const str& texture, const TVec2& start, const TVec2& end, float trailPeriod,
                           float startScale, float endScale, float delay)
    : mTexture(texture), mMotion(TVLMgBowedPath(start, ControlTowardsMiddle(start, end), end, kBonusSpeed), startScale,
                                 endScale, delay, 0.0f, trailPeriod)
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(kBonusLayer, texture);
    mSprite->mDrawSpec.mAlpha = 0.0f;
    UpdateDrawspec();
}

TVLMgFxBonus::~TVLMgFxBonus()
{
    fx::ReleaseSprite(mSprite);
}

void TVLMgFxBonus::Update()
{
    if (mArrived)
        return;
    const TVLMgFlightMotion::TStep step = mMotion.Step(fx::Step());
    if (step.started)
        mSprite->mDrawSpec.mAlpha = 1.0f;
    if (!step.moved)
        return;
    if (step.landed)
        Arrive();
    if (step.trail)
        new TFxMoution(mTexture, GetPosition(), mMotion.GetAngle(), kTrailFade, kTrailShrink, TFxMoution::TrailLabel(),
                       1.0f);
    UpdateDrawspec();
}

void TVLMgFxBonus::Arrive()
{
    mArrived = true;
    mSprite->mDrawSpec.mAlpha = 0.0f;
    fx::AskToGo(this);
    TDataContainer* data = TDataContainer::GetInstance();
    if (data && !mKey.empty())
        data->SetFloat(mKey, data->GetFloat(mKey, 0.0f) - mValue);
}

void TVLMgFxBonus::UpdateDrawspec()
{
    fx::Place(*mSprite, GetPosition(), mMotion.GetScale(), mMotion.GetScale(), mMotion.GetAngle());
}

void SendTimeBonus(const str& heartTexture, float seconds, const TMgTimeBonusKeys& keys)
{
    TDataContainer* data = TDataContainer::GetInstance();
    if (!data)
        return;
    data->SetFloat(keys.inFlight, data->GetFloat(keys.inFlight, 0.0f) + seconds);
    TVLMgFxBonus* heart = new TVLMgFxBonus(
        heartTexture, TVec2(data->GetFloat(keys.beginX, 0.0f), data->GetFloat(keys.beginY, 0.0f)),
        TVec2(data->GetFloat(keys.endX, 0.0f), data->GetFloat(keys.endY, 0.0f)), 0.05f, 1.0f, 1.0f, 0.0f);
    heart->SetValue(seconds);
    heart->SetKey(keys.inFlight);
}
