/*
 * A countdown drives everything: Init and Take set mTimeLeft to the refill time, Update runs it
 * down and sets mFilled, and the highlight, glow and gauge follow from those two values. The
 * picture carries the glow and the gauge as children, so placing or removing it covers all three
 * sprites.
 */
#include "restaurant/kitchen/chili.h"

#include "restaurant/kitchen/countdown.h"
#include "restaurant/kitchen/gauge.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr int kGaugeLayer = -1; // behind the picture

} // namespace

TLRChili::TLRChili() : mPicture(TSprite::Create(0)), mGlow(TSprite::Create(0)), mGauge(TSprite::Create(kGaugeLayer))
{
    TLRBlink::MakeGlow(*mGlow);
    mPicture->AddChild(mGlow);
    mPicture->AddChild(mGauge);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mPicture);
}

TLRChili::~TLRChili()
{
    // The holder was given the picture, so it must be taken out there; glow and gauge hang on it
    // and were not added themselves.
    fx::RemoveFromOverlay(mPicture);
}

void TLRChili::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    mName = kitchen::AttributeText(level, "name");
    if (TResourceManager* resources = TResourceManager::GetInstance())
    {
        const str texture = kitchen::AttributeText(level, "texture");
        mPicture->SetTexture(resources->GetTexture(texture, true));
        mGlow->SetTexture(resources->GetTexture(texture, true));
        mGauge->SetTexture(resources->GetTexture(kitchen::AttributeText(level, "texture_progress"), true));
    }
    mRefillTime = kitchen::AttributeFloat(level, "time_recharge");
    mFilled = false;
    mTimeLeft = mRefillTime;
    UpdateProgress(); // empty until the first frame
}

bool TLRChili::Take()
{
    if (!mFilled)
        return false;
    mFilled = false;
    mTimeLeft = mRefillTime;
    return true;
}

void TLRChili::Update(float seconds)
{
    if (!mFilled)
    {
        mTimeLeft -= seconds;
        // Zero itself is not yet full: with a refill time of 2 and steps of 0.5, four updates
        // leave 0 and the fifth fills it. The value then stays below zero until Take.
        if (mTimeLeft < 0.0f)
            mFilled = true;
    }
    // Comes after the countdown, so the highlight is asked for in the same frame the chili fills.
    HighLight(mFilled);
    if (IsHighLighted())
        mBlink.Advance(seconds);
    mBlink.Apply(*mGlow, IsHighLighted());
    UpdateProgress();
}

void TLRChili::UpdateProgress()
{
    kitchen::SetGaugeFill(*mGauge, kitchen::CountdownFill(mTimeLeft, mRefillTime));
}

void TLRChili::SetLayer(int layer)
{
    mPicture->SetLayer(layer, true);
    TLRObject::SetLayer(layer);
}

void TLRChili::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mPicture, position);
    TLRObject::SetPosition(position);
}

void TLRChili::SetTint(const TColor& color)
{
    mPicture->mDrawSpec.mTint = color;
}
