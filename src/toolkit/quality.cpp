#include "toolkit/quality.h"

#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

const TVec2 kHeartOffset(0.0f, -32.0f);

} // namespace

TFxQuality::TFxQuality()
{
    fx::Enter(this);
    mHeart = TSprite::Create(1);
    mHeart->SetTexture(fx::Texture("customers/quality_heart", true));
    fx::SetTranslation(*mHeart, kHeartOffset);
    mCircle = TSprite::Create(0);
    mCircle->SetTexture(fx::Texture("customers/quality_circle", true));
    mCircle->AddChild(mHeart, false);
    mCircle->SetVisible(false);
    fx::Place(*mCircle, mPosition, 1.0f, 1.0f, 0.0f);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mCircle);
}

TFxQuality::~TFxQuality()
{
    mHeart.reset();
    fx::ReleaseSprite(mCircle);
}

void TFxQuality::Release(TFxQuality* mark, uint64_t serial)
{
    // The pool's markers are alive: only then may the serial be read.
    if (TStorage<TFxQuality>::mHolder.count(mark) == 0 || mark->mSerial != serial)
        return;
    mark->SetVisible(false);
    fx::AskToGo(mark);
}

TFxQualityMark::TFxQualityMark() : mMark(new TFxQuality()), mSerial(mMark->GetSerial()) {}

TFxQualityMark::~TFxQualityMark()
{
    TFxQuality::Release(mMark, mSerial);
}

void TFxQuality::SetVisible(bool visible)
{
    mCircle->SetVisible(visible);
    if (!visible)
        mPulse = 0.0f;
}

void TFxQuality::SetLayer(int layer)
{
    mCircle->SetLayer(layer, false);
}

void TFxQuality::SetPosition(const TVec2& position)
{
    mPosition = position;
    fx::SetTranslation(*mCircle, position);
}

void TFxQuality::Pulse(float dt)
{
    if (mPulse > 0.0f)
    {
        mScale += dt * kPulseRate;
        if (mScale >= kPulseHigh)
        {
            mScale = kPulseHigh;
            mPulse = -1.0f;
        }
    }
    else if (mPulse < 0.0f)
    {
        mScale -= dt * kPulseRate;
        if (mScale <= kPulseLow)
        {
            mScale = kPulseLow;
            mPulse = 1.0f;
        }
    }
}

void TFxQuality::Update()
{
    if (!mCircle->IsVisible())
    {
        mAngle = 0.0f;
        mScale = 1.0f;
        return;
    }
    const float dt = fx::Step();
    mAngle += kTurnRate * dt;
    Pulse(dt);
    fx::Place(*mHeart, kHeartOffset, 1.0f, 1.0f, -mAngle);
    fx::Place(*mCircle, mPosition, mScale, mScale, mAngle);
}
