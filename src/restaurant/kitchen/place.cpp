/*
 * Implements places that hold one product at a time. Hold and Take change the product, call the
 * virtual Show for the picture and start or stop the freshness, so a derived class supplies only
 * its way of showing: TLRPlace sets up a product visual, TLRBlender plays a timeline. Layer and
 * position pass down the class chain, each level moving its own parts before calling its base.
 */
#include "restaurant/kitchen/place.h"

#include "restaurant/kitchen/services.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

// ---- held product ----

void TLRHeldProduct::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRSource::Init(level, root);
    mFreshness.Init(level);
}

void TLRHeldProduct::Update(float seconds)
{
    mFreshness.Update(seconds);
    TLRSource::Update(seconds);
}

void TLRHeldProduct::Hold(eProduct product)
{
    // Overwrites whatever was held, without a check for a product still there.
    mHeld = product;
    Show(product);
    mFreshness.Start();
}

eProduct TLRHeldProduct::Take()
{
    // Copied before the place is emptied; a second Take in a row returns kProductNone.
    const eProduct held = mHeld;
    mHeld = kProductNone;
    Show(kProductNone);
    mFreshness.Stop();
    return held;
}

void TLRHeldProduct::SetLayer(int layer)
{
    mFreshness.SetLayer(layer);
    TLRSource::SetLayer(layer);
}

void TLRHeldProduct::SetPosition(const TVec2& position)
{
    mFreshness.SetPosition(position);
    TLRSource::SetPosition(position);
}

// ---- product place ----

void TLRPlace::Show(eProduct product)
{
    // For kProductNone the order is empty, since TLROrder skips that value, so the same call also
    // clears the picture.
    mVisual.Setup(TLROrder(product));
}

void TLRPlace::SetLayer(int layer)
{
    mVisual.SetLayer(layer);
    TLRHeldProduct::SetLayer(layer);
}

void TLRPlace::SetPosition(const TVec2& position)
{
    mVisual.SetPosition(position);
    TLRHeldProduct::SetPosition(position);
}

// ---- blender ----

TLRBlender::TLRBlender() : mBlender(TAnimatedSprite::Create(0))
{
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mBlender->SetTexture(resources->GetAnimTexture(kTexture));
    kitchen::RunOnGameClock(*mBlender);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mBlender);
}

TLRBlender::~TLRBlender()
{
    fx::RemoveFromOverlay(mBlender);
}

void TLRBlender::Play(const str& timeline)
{
    mBlender->Stop();
    mBlender->Play(timeline);
}

void TLRBlender::Run(eProduct product)
{
    // Changes the picture only. The held product is not touched, so an empty blender still counts
    // as empty while it blends, until Hold stores the juice.
    Play("work_" + str(TTags<eProduct>::getTag(product)));
}

void TLRBlender::Show(eProduct product)
{
    // The timeline name is built from the product's tag, so the animation needs a "ready_" and a
    // "work_" timeline for each product blended here, besides "empty".
    Play(product == kProductNone ? str("empty") : "ready_" + str(TTags<eProduct>::getTag(product)));
}

void TLRBlender::SetLayer(int layer)
{
    mBlender->SetLayer(layer);
    TLRHeldProduct::SetLayer(layer);
}

void TLRBlender::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mBlender, position);
    TLRHeldProduct::SetPosition(position);
}

void TLRBlender::SetTint(const TColor& color)
{
    mBlender->mDrawSpec.mTint = color;
    TLRHeldProduct::SetTint(color);
}
