#include "toolkit/quality.h"

#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

const TVec2 kHeartOffset(0.0f, -32.0f);

} // namespace

cFxQuality::cFxQuality()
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

cFxQuality::~cFxQuality()
{
    mHeart.reset();
    fx::ReleaseSprite(mCircle);
}

void cFxQuality::Release(cFxQuality* mark, uint64_t serial)
{
    // The pool's markers are alive: only then may the serial be read.
    if (TStorage<cFxQuality>::mHolder.count(mark) == 0 || mark->mSerial != serial)
        return;
    mark->SetVisible(false);
    fx::AskToGo(mark);
}

cFxQualityMark::cFxQualityMark() : mMark(new cFxQuality()), mSerial(mMark->GetSerial()) {}

cFxQualityMark::~cFxQualityMark()
{
    cFxQuality::Release(mMark, mSerial);
}

void cFxQuality::SetVisible(bool visible)
{
    mCircle->SetVisible(visible);
    if (!visible)
        mPulse = 0.0f;
}

void cFxQuality::SetLayer(int layer)
{
    mCircle->SetLayer(layer, false);
}

void cFxQuality::SetPosition(const TVec2& position)
{
    mPosition = position;
    fx::SetTranslation(*mCircle, position);
}

void cFxQuality::Pulse(float dt)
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

void cFxQuality::Update()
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
