/*
 * Short-lived sprite effects driven by curve files. A constructor enters the effect with fx::Enter
 * and prepares its sprite and curve player; each Update advances the player by fx::Step(), reads
 * the named curves at the new time and writes the sprite's placement and alpha. When the player is
 * complete the effect asks to go, and its destructor releases the sprite. Advancing comes before
 * reading, so a frame shows the curves at its own time.
 */
#include "toolkit/curveeffects.h"

#include "ox/matrix.h"
#include "ox/platform.h"
#include "toolkit/fxsupport.h"
#include "toolkit/gamerandom.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"
#include "toolkit/timer.h"

using namespace VT51;

namespace {

// Curve names, made once: effects read them every frame.
const str kOffX("off_x"), kOffY("off_y"), kAlpha("alpha"), kRotation("rotation"), kScale("scale"), kScaleX("scale_x"),
    kScaleY("scale_y"), kPosX("posX"), kPosY("posY");

// A negative axis scale means the file has no curve for it: take "scale", else 1.
float AxisScale(float axis, float uniform)
{
    // An axis value of 0 is kept. With axis -1, a uniform scale of 0.5 gives 0.5, and with both at
    // -1 the result is 1.
    if (axis >= 0.0f)
        return axis;
    return uniform > 0.0f ? uniform : 1.0f;
}

// The particles' rule: advance, then scale, turn, offset and fade by the curves.
void PlaceParticle(TSprite& sprite, TBezierFunctionUnion& curves, const TVec2& base)
{
    curves.Advance(fx::Step());
    // The -1 fallbacks mark missing scale curves for AxisScale. A file without an "alpha" curve
    // leaves the particle invisible, since that fallback is 0.
    const float scale = curves.getValue(kScale, -1.0f);
    const float scaleX = AxisScale(curves.getValue(kScaleX, -1.0f), scale);
    const float scaleY = AxisScale(curves.getValue(kScaleY, -1.0f), scale);
    const TVec2 at(base.x + curves.getValue(kOffX, 0.0f), base.y + curves.getValue(kOffY, 0.0f));
    fx::Place(sprite, at, scaleX, scaleY, curves.getValue(kRotation, 0.0f));
    sprite.mDrawSpec.mAlpha = curves.getValue(kAlpha, 0.0f);
}

uint32_t PlatformOrGameSeed()
{
    if (TPlatform* platform = TPlatform::GetInstance())
        return platform->Rand();
    // Without a platform the seed comes from the game's own random numbers, so notes still differ
    // from each other.
    return uint32_t(TGameRandom::RandRange(0, 0x7FFFFFFF));
}

} // namespace

// Only the shared sprite and player are made here; the derived constructors enter the effect
// themselves.
TVLFXCurveParticle::TVLFXCurveParticle(const TVec2& position, int layer, const str& texture, const str& curves)
    : mSprite(fx::OverlaySprite(layer, texture)), mPosition(position), mCurves(fx::StartCurves(curves))
{
}

TVLFXCurveParticle::~TVLFXCurveParticle()
{
    fx::ReleaseSprite(mSprite);
}

// Returns true once the curves have run out, after placing the sprite for that last frame, so the
// caller decides when to leave.
bool TVLFXCurveParticle::Place()
{
    PlaceParticle(*mSprite, *mCurves, mPosition);
    return mCurves->IsComplete();
}

TVLFXColoredParticle::TVLFXColoredParticle(const TVec2& position, const str& texture, const str& curves,
                                           const TColor& color, int layer)
    : TVLFXCurveParticle(position, layer, texture, curves)
{
    fx::Enter(this);
    mSprite->mDrawSpec.mTint = color;
    mSprite->mDrawSpec.mBlendMode = 2;
}

void TVLFXColoredParticle::Update()
{
    if (Place())
        fx::AskToGo(this);
}

// The plain variant: layer 1000, with the tint and blend mode left as the sprite was created.
TVLFXParticle::TVLFXParticle(const TVec2& position, const str& texture, const str& curves)
    : TVLFXCurveParticle(position, 1000, texture, curves)
{
    fx::Enter(this);
}

void TVLFXParticle::Update()
{
    if (Place())
        fx::AskToGo(this);
}

TVLFXHippieHeart::TVLFXHippieHeart(const TVec2& position, const str& curves, int layer) : mPosition(position)
{
    fx::Enter(this);
    mSprite = TAnimatedSprite::Create(layer);
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mSprite->SetTexture(resources->GetAnimTexture("customers/heart"));
    // With a game timer at hand, the heart's animation runs on that timer's clock.
    if (const TTimer* timer = GetShellLink().gameTimer)
        mSprite->SetClock(timer->GetClock());
    mSprite->Play("main");
    mSprite->mDrawSpec.mBlendMode = 0;
    // This sprite is created directly rather than through fx::OverlaySprite, so it has to be added
    // to the holder here.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mSprite);
    mCurves = fx::StartCurves(curves);
    // Must come last, as it uses both the sprite and the curves. It also advances the curves, so
    // the heart starts out one step in.
    Place();
}

void TVLFXHippieHeart::Rise(TRandom& random, TVec2 position, int layer)
{
    const float r = random.RandFloat();
    // A draw of 0.45 picks curve 1. If draws are even over 0 to 1, curves 2, 1 and 3 get shares of
    // 30, 30 and 40 percent.
    const int curve = r < 0.3f ? 2 : (r < 0.6f ? 1 : 3);
    // Spreads the hearts up to 20 to either side: a draw of 0.75 gives 0.75 * 40 - 20 = 10.
    position.x += random.RandFloat() * 40.0f - 20.0f;
    // the pool owns it
    new TVLFXHippieHeart(position, str::getFormatted("config/curves/fx_hippie_heart%d.xml", curve), layer);
}

TVLFXHippieHeart::~TVLFXHippieHeart()
{
    fx::ReleaseSprite(mSprite);
}

void TVLFXHippieHeart::Place()
{
    mCurves->Advance(fx::Step());
    fx::SetTranslation(
        *mSprite, TVec2(mPosition.x + mCurves->getValue(kOffX, 0.0f), mPosition.y + mCurves->getValue(kOffY, 0.0f)));
    mSprite->mDrawSpec.mAlpha = mCurves->getValue(kAlpha, 0.0f);
}

void TVLFXHippieHeart::Update()
{
    Place();
    if (mCurves->IsComplete())
        fx::AskToGo(this);
}

TVLFXNoise::TVLFXNoise(const TVec2& position, bool mirrorSign, bool heart, float speedX, float speedY)
    : mSpeed(speedX, speedY), mSign(mirrorSign ? 1 : -1), mPosition(position)
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(900, heart ? "customers/hippie_heart" : "customers/noise");
    mSprite->mDrawSpec.mBlendMode = 0;
    if (heart)
        mSprite->mDrawSpec.mFlags |= TDrawSpec::kMirrorVertical;
    mCurves = fx::StartCurves("config/curves/fx_noise.xml");
    // Places the sprite before the first Update, and needs the curves and sprite set above.
    Move();
}

TVLFXNoise::~TVLFXNoise()
{
    fx::ReleaseSprite(mSprite);
}

void TVLFXNoise::Move()
{
    const float dt = fx::Step();
    mCurves->Advance(dt);
    const float sign = float(mSign);
    // The sign flips both offsets and, below, both scales. With sign -1, an offset of (12, -5)
    // becomes (-12, 5) and a scale of 0.5 becomes -0.5, which amounts to a half turn of the
    // picture and its path.
    const TVec2 offset(mCurves->getValue(kOffX, 0.0f) * sign, mCurves->getValue(kOffY, 0.0f) * sign);
    const float scale = mCurves->getValue(kScale, 0.0f) * sign;
    // Only the steady speed accumulates in mPosition; the curve offset is added afresh each frame.
    // A speed of 40 over a step of 0.05 moves the base by 2.
    mPosition = TVec2(mPosition.x + mSpeed.x * dt, mPosition.y + mSpeed.y * dt);
    fx::Place(*mSprite, TVec2(mPosition.x + offset.x, mPosition.y + offset.y), scale, scale, 0.0f);
    mSprite->mDrawSpec.mAlpha = mCurves->getValue(kAlpha, 0.0f);
}

void TVLFXNoise::Update()
{
    Move();
    if (mCurves->IsComplete())
        fx::AskToGo(this);
}

TVLFXNote::TVLFXNote()
{
    fx::Enter(this);
    mRandom.Seed(PlatformOrGameSeed());
    // Scales a 32-bit draw to a sideways speed between 0 and 40: 2147483648 is half the range and
    // gives 20. The next draw chooses its direction.
    mDrift = float(double(mRandom.Rand32()) / 4294967296.0 * 40.0);
    if (mRandom.RandRange(0, 1) == 0)
        mDrift = -mDrift;
    mSprite = fx::OverlaySprite(900, "restaurants/note");
    // The constructor does not place the note, so it stays invisible until the first Update.
    mSprite->mDrawSpec.mAlpha = 0.0f;
    mSprite->mDrawSpec.mBlendMode = 0;
    const bool treeTops = GetShellLink().currentWorld == 5;
    mCurves = fx::StartCurves(treeTops ? "config/curves/fx_note_tt.xml" : "config/curves/fx_note.xml");
}

TVLFXNote::~TVLFXNote()
{
    fx::ReleaseSprite(mSprite);
}

void TVLFXNote::Update()
{
    const float dt = fx::Step();
    mElapsed += dt;
    mCurves->Advance(dt);
    // The position curves give the place itself, not an offset from a base. The drift grows with
    // time: at 20, after 0.5 it adds 10 to x.
    fx::SetTranslation(*mSprite,
                       TVec2(mCurves->getValue(kPosX, 0.0f) + mDrift * mElapsed, mCurves->getValue(kPosY, 0.0f)));
    mSprite->mDrawSpec.mAlpha = mCurves->getValue(kAlpha, 0.0f);
    if (mCurves->IsComplete())
        fx::AskToGo(this);
}

TVLFXSnowflake::TVLFXSnowflake(const TVec2& position, float angle) : mPosition(position), mAngle(angle)
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(100, "restaurants/cola_particle");
    mSprite->mDrawSpec.mAlpha = 0.0f;
    mSprite->mDrawSpec.mBlendMode = 2;
    mCurves = fx::StartCurves("config/curves/fx_snowflake.xml");
}

TVLFXSnowflake::~TVLFXSnowflake()
{
    fx::ReleaseSprite(mSprite);
}

void TVLFXSnowflake::Update()
{
    mCurves->Advance(fx::Step());
    // Turning the curve's offset by the flake's angle lets one curve file serve flakes flying in
    // different directions. The picture itself is not turned, as the rotation passed below is 0.
    const TVec2 offset =
        TVec2(mCurves->getValue(kPosX, 0.0f), mCurves->getValue(kPosY, 0.0f)) * TMat3::GetRotation(mAngle);
    const float scale = mCurves->getValue(kScale, 0.0f);
    fx::Place(*mSprite, TVec2(mPosition.x + offset.x, mPosition.y + offset.y), scale, scale, 0.0f);
    mSprite->mDrawSpec.mAlpha = mCurves->getValue(kAlpha, 0.0f);
    if (mCurves->IsComplete())
        fx::AskToGo(this);
}
