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

// The direction turned a quarter turn one way, (-y, x), and the other, (y, -x); on the screen,
// whose y grows downwards, the first turns clockwise.
TVec2 TurnedClockwise(const TVec2& d)
{
    return TVec2(-d.y, d.x);
}
TVec2 TurnedAnticlockwise(const TVec2& d)
{
    return TVec2(d.y, -d.x);
}

} // namespace

TVLMgFxBonus::TVLMgFxBonus(const str& texture, const TVec2& start, const TVec2& end, float trailPeriod,
                           float startScale, float endScale, float delay)
    : mTexture(texture), mPosition(start), mScale(startScale), mStart(start), mEnd(end), mStartScale(startScale),
      mEndScale(endScale), mDelay(delay), mTrailTimer(trailPeriod), mTrailPeriod(trailPeriod)
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(kBonusLayer, texture);
    mSprite->mDrawSpec.mAlpha = 0.0f;

    mDirection = end - start;
    mPathLength = mDirection.Length();
    mDirection.Normalize();
    const TVec2 middle = (start + end) / 2.0f;
    const float bow = mPathLength / 3.0f;
    const TVec2 clockwise = middle + TurnedClockwise(mDirection) * bow;
    const TVec2 anticlockwise = middle + TurnedAnticlockwise(mDirection) * bow;
    // The side nearer the middle of the screen; on a tie the clockwise one.
    mControl = (anticlockwise - kScreenMiddle).LengthSquared() < (clockwise - kScreenMiddle).LengthSquared()
                   ? anticlockwise
                   : clockwise;

    UpdateDrawspec();
}

TVLMgFxBonus::~TVLMgFxBonus()
{
    fx::ReleaseSprite(mSprite);
}

TVec2 TVLMgFxBonus::GetCurveValue(const TVec2& start, const TVec2& control, const TVec2& end, float t)
{
    const float u = 1.0f - t;
    return start * (u * u) + control * (2.0f * t * u) + end * (t * t);
}

void TVLMgFxBonus::Update()
{
    if (mArrived)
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
    // A standing game clock moves nothing, leaves no copy and lands nothing, not even a bonus
    // that has no way to go.
    if (dt <= 0.0f)
        return;
    // A bonus that starts where it ends has no way to go: it arrives at once.
    const auto progress = [this] { return mPathLength > 0.0f ? mTravelled / mPathLength : 1.0f; };
    mScale = mStartScale + (mEndScale - mStartScale) * progress();
    mTravelled += mSpeed * dt;
    const TVec2 next = GetCurveValue(mStart, mControl, mEnd, progress());
    if (mTravelled >= mPathLength)
        Arrive();
    mAngle += dt * mSpin;
    mPosition = next;
    mTrailTimer -= dt;
    if (mTrailTimer <= 0.0f)
    {
        mTrailTimer = mTrailPeriod;
        new cFxMoution(mTexture, mPosition, mAngle, kTrailFade, kTrailShrink, "effect", 1.0f);
    }
    UpdateDrawspec();
}

void TVLMgFxBonus::Arrive()
{
    mArrived = true;
    mSprite->mDrawSpec.mAlpha = 0.0f;
    fx::AskToGo(this);
    cDataContainer* data = cDataContainer::GetInstance();
    if (data && !mKey.empty())
        data->SetFloat(mKey, data->GetFloat(mKey, 0.0f) - mValue);
}

void TVLMgFxBonus::UpdateDrawspec()
{
    fx::Place(*mSprite, mPosition, mScale, mScale, mAngle);
}

void SendTimeBonus(const str& heartTexture, float seconds, const sMgTimeBonusKeys& keys)
{
    cDataContainer* data = cDataContainer::GetInstance();
    if (!data)
        return;
    data->SetFloat(keys.inFlight, data->GetFloat(keys.inFlight, 0.0f) + seconds);
    TVLMgFxBonus* heart = new TVLMgFxBonus(
        heartTexture, TVec2(data->GetFloat(keys.beginX, 0.0f), data->GetFloat(keys.beginY, 0.0f)),
        TVec2(data->GetFloat(keys.endX, 0.0f), data->GetFloat(keys.endY, 0.0f)), 0.05f, 1.0f, 1.0f, 0.0f);
    heart->SetValue(seconds);
    heart->SetKey(keys.inFlight);
}
