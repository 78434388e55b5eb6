/*
 * Shows the counters as two sprites that change look together. The base class drives the first
 * sprite, while this class keeps a second set of pictures, a position and a layer for the other
 * and forwards each change to both. Init reads all of it from the upgrade's element in the shop
 * file.
 */
#include "shop/counters.h"

#include "shop/roomlooks.h"
#include "shop/shopfile.h"
#include "toolkit/fxsupport.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// The counters show the world's counter picture in the base look and nothing in the others; the
// second sprite shows nothing in any look.
constexpr const char* kCounterLook = "restaurants/{world}/interior/counter1";

} // namespace

TSHCounters::TSHCounters(int id) : TSHShopObject(id), mSprite2(TSprite::Create(0))
{
    room_looks::AddToOverlay(mSprite2);
}

TSHCounters::~TSHCounters()
{
    // The constructor put this sprite in the overlay itself, so it is released here.
    fx::ReleaseSprite(mSprite2);
}

void TSHCounters::Update(float dt)
{
    TSHShopObject::Update(dt);
}

void TSHCounters::BlinkUpdate(float dt)
{
    TSHShopObject::BlinkUpdate(dt);
}

void TSHCounters::SetLayer(int layer)
{
    TSHShopObject::SetLayer(layer);
    mSprite2->SetLayer(mLayer2, false);
    // The overlay has to be sorted again after a layer change for the new order to show.
    room_looks::MarkOverlayForSorting();
}

void TSHCounters::SetPosition(const TVec2& position)
{
    TSHShopObject::SetPosition(position);
    room_looks::MoveTo(*mSprite2, mPosition2);
}

void TSHCounters::SetState(int state)
{
    // Compared before the base call, which changes mState; afterwards the two would match and the
    // second picture would never change. A state that is not a look leaves that picture alone.
    if (state != mState && room_looks::IsLook(state))
        mSprite2->SetTexture(mTextures2[state]);
    TSHShopObject::SetState(state);
}

void TSHCounters::Init()
{
    const TiXmlElement* element = shop_file::UpgradeElement(mId, "shop counters");
    const str nothing;
    room_looks::Fetch(mTextures, kCounterLook, nothing, nothing);
    room_looks::Fetch(mTextures2, nothing, nothing, nothing);
    const TVec2 position(xmlattr::AttributeFloat(element, "pos_x"), xmlattr::AttributeFloat(element, "pos_y"));
    const int layer = xmlattr::AttributeInt(element, "layer");
    mCost = xmlattr::AttributeInt(element, "cost");
    mPosition2 = TVec2(xmlattr::AttributeFloat(element, "pos_x2"), xmlattr::AttributeFloat(element, "pos_y2"));
    mLayer2 = xmlattr::AttributeInt(element, "layer2");
    // The second sprite's position and layer must be read before these two calls, because the
    // overrides apply them too.
    SetPosition(position);
    SetLayer(layer);
}

void TSHCounters::SetTint(TColor tint)
{
    mSprite2->mDrawSpec.mTint = tint;
    TSHShopObject::SetTint(tint);
}
