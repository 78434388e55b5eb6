/*
 * Moves a sprite along a Bezier curve from one point to another once a delay has run out. Each
 * Update calls Advance, which turns elapsed time into distance travelled, asks the subclass's
 * PathPoint for the position and lets AfterMove adjust the speed for the next frame. When Advance
 * reports arrival the flight asks to go, and its destructor releases the sprite and runs the
 * callback.
 */
#include "toolkit/flights.h"

#include <algorithm>
#include <cmath>

#include "toolkit/audiomanager.h"
#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr int kFlightLayer = 2000;

void PlayNamed(const str& name)
{
    if (name.empty())
        return;
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW(name);
}

TVec2 Mix(std::initializer_list<std::pair<float, TVec2>> terms)
{
    TVec2 sum;
    for (const auto& [weight, point] : terms)
        sum = TVec2(sum.x + weight * point.x, sum.y + weight * point.y);
    return sum;
}

} // namespace

TFxFlight::TFxFlight(const str& texture, const TVec2& start, const TVec2& end, const str& startSound,
                     const str& endSound, TFlightCallback callback, unsigned identifier, float delay, float speed,
                     float trailInterval)
    : mStart(start), mEnd(end), mSpeed(speed), mCallback(callback), mTexture(texture), mPosition(start),
      mTrailInterval(trailInterval), mTrailCountdown(trailInterval), mStartSound(startSound), mEndSound(endSound),
      mIdentifier(identifier), mDelay(delay)
{
    mSprite = TSprite::Create(kFlightLayer, fx::Texture(texture));
    const TVec2 way(end.x - start.x, end.y - start.y);
    mDistance = std::sqrt(way.x * way.x + way.y * way.y);
    // A flight to its own start has no direction: it arrives on its first frame.
    if (mDistance > 0.0f)
        mDirection = TVec2(way.x / mDistance, way.y / mDistance);
    fx::Place(*mSprite, start, 1.0f, 1.0f, mAngle);
    mSprite->mDrawSpec.mAlpha = 0.0f;
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mSprite);
}

TFxFlight::~TFxFlight()
{
    fx::ReleaseSprite(mSprite);
    if (mCallback)
        mCallback(int(mIdentifier));
}

bool TFxFlight::Advance()
{
    const float dt = fx::Step();
    mDelay -= dt;
    if (mDelay > 0.0f)
        return false;
    // The delay keeps falling below zero after the start, so this flag is what limits the start
    // sound to one.
    if (!mStarted)
    {
        mStarted = true;
        mSprite->mDrawSpec.mAlpha = 1.0f;
        PlayNamed(mStartSound);
    }
    mTrailCountdown -= dt;
    if (mTrailCountdown <= 0.0f)
    {
        // The countdown restarts in full, so a frame leaves at most one trail image, however long
        // it was.
        mTrailCountdown = mTrailInterval;
        new TFxMoution(mTexture, mPosition, mAngle, 12.0f, 1.0f, TFxMoution::TrailLabel(), 1.0f);
    }
    const float directionLength = std::sqrt(mDirection.x * mDirection.x + mDirection.y * mDirection.y);
    mTravelled += directionLength * mSpeed * dt;
    const float oldY = mPosition.y;
    // Progress is measured against the straight distance, not the curve's length: 150 of 600
    // pixels gives t = 0.25. On the last frame t can pass 1, but the sprite is hidden then.
    mPosition = PathPoint(mDistance > 0.0f ? mTravelled / mDistance : 1.0f);
    AfterMove(oldY, mPosition.y, dt);
    const bool arrived = mDistance <= mTravelled;
    if (arrived)
    {
        PlayNamed(mEndSound);
        mSprite->mDrawSpec.mAlpha = 0.0f;
    }
    mAngle += dt * mSpin;
    fx::Place(*mSprite, mPosition, 1.0f, 1.0f, mAngle);
    return arrived;
}

TFxFlyImage::TFxFlyImage(const str& texture, const TVec2& start, const TVec2& end, const str& startSound,
                         const str& endSound, TFlightCallback callback, unsigned identifier, float delay)
    : TFxFlight(texture, start, end, startSound, endSound, callback, identifier, delay, 600.0f, 0.003f)
{
    fx::Enter(this);
    // distance / 3 from the screen origin towards (512, 384): the path bows that way.
    mControl = TVec2(0.8f * mDistance / 3.0f, 0.6f * mDistance / 3.0f);
}

TVec2 TFxFlyImage::PathPoint(float t) const
{
    const float u = 1.0f - t;
    // A quadratic Bezier: at t = 0.5 the weights are 0.25, 0.5 and 0.25, so the control point
    // pulls the path without lying on it.
    return Mix({{u * u, mStart}, {2.0f * t * u, mControl}, {t * t, mEnd}});
}

void TFxFlyImage::Update()
{
    if (Advance())
        fx::AskToGo(this);
}

TFxFlyPlate::TFxFlyPlate(const str& texture, const TVec2& start, const TVec2& end, const str& startSound,
                         const str& endSound, TFlightCallback callback, unsigned identifier, float delay)
    : TFxFlight(texture, start, end, startSound, endSound, callback, identifier, delay, 0.0f, 9999990.0f),
      mControl1(start.x, start.y - 200.0f), mControl2(end.x, end.y - 200.0f)
{
    fx::Enter(this);
    // The distance is known only after the base constructor, which therefore gets speed 0. 400
    // pixels give speed 600, losing 380 per second while rising and gaining 300 while falling; 50
    // pixels would give 75, raised to 100.
    mSpeed = std::max(1.5f * mDistance, kMinSpeed);
    mSpeedChange = TVec2(-300.0f - mDistance / 5.0f, 300.0f);
}

TVec2 TFxFlyPlate::PathPoint(float t) const
{
    const float u = 1.0f - t;
    // With both ends at y 400 the controls lie at 200, and t = 0.5 gives 0.25 x 400 + 0.75 x 200 =
    // 250, the top of the arc.
    return Mix({{u * u * u, mStart}, {3.0f * t * u * u, mControl1}, {3.0f * t * t * u, mControl2}, {t * t * t, mEnd}});
}

void TFxFlyPlate::AfterMove(float oldY, float newY, float dt)
{
    // Screen y grows downwards, so a smaller new y means rising.
    if (oldY > newY)
        mSpeed += dt * mSpeedChange.x;
    else if (oldY < newY)
        mSpeed += dt * mSpeedChange.y;
    mSpeed = std::max(mSpeed, kMinSpeed);
}

void TFxFlyPlate::Update()
{
    if (Advance())
        fx::AskToGo(this);
}
