/*
 * Builds a falling product from its XML element and keeps its two sprites and its catch polygon in
 * step. The constructor reads the element, then hands both sprites to the overlay. After that a
 * move goes through SetPosition, which Update also calls for the fall, so HitTest tests the
 * polygon at the place where the picture is drawn. SetHightlighted sets only a target, and Update
 * moves the outline's alpha towards it.
 */
#include "minigames/stacker/product.h"

#include <algorithm>

#include "minigames/framework/outline.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"
#include "toolkit/strutils.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// A sprite of the product on layer 0, alpha blended, hidden until it has a texture.
TSpritePtr ProductSprite(const str& texture)
{
    TSpritePtr sprite = TSprite::Create(0, nullptr);
    sprite->mDrawSpec.mBlendMode = 0;
    if (texture.empty())
        sprite->SetVisible(false);
    else
        sprite->SetTexture(fx::Texture(texture));
    return sprite;
}

} // namespace

// Init must come first: it creates both sprites, and the lines after it dereference the outline
// sprite without a check.
TVLStackerProduct::TVLStackerProduct(const TiXmlElement* element, bool bad) : mBad(bad)
{
    Init(element);
    InitBBox(element);
    mOutlineSprite->mDrawSpec.mAlpha = mHighlight;
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mProductSprite);
        holder->AddChild(mOutlineSprite);
    }
}

TVLStackerProduct::~TVLStackerProduct()
{
    fx::ReleaseSprite(mProductSprite);
    fx::ReleaseSprite(mOutlineSprite);
}

void TVLStackerProduct::Init(const TiXmlElement* element)
{
    const str power = xmlattr::AttributeText(element, "power");
    // An absent or empty "power" leaves the default of 1 from the member initializer, where a
    // parsed empty text would not.
    if (!power.empty())
        mPower = unsigned(power.to_uint(0, str::kDecimal));
    mPicture = xmlattr::AttributeText(element, "picture");
    mProductSprite = ProductSprite(mPicture);
    mOutlineSprite = ProductSprite(xmlattr::AttributeText(element, "outline"));
}

void TVLStackerProduct::InitBBox(const TiXmlElement* element)
{
    ParsePoly(mLocalOutline, xmlattr::AttributeText(element, "bbox"));
    // The product stands at (0, 0) until the level places it.
    mOutline = mLocalOutline;
}

void TVLStackerProduct::ParsePoly(TPoly& polygon, const str& text)
{
    polygon.Clear();
    if (text.empty())
        return;
    polygon.BeginUpdate();
    for (const TVec2& point : ParseOutlinePoints(text))
        polygon.AddPoint(point);
    polygon.EndUpdate();
}

void TVLStackerProduct::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mProductSprite, position);
    fx::SetTranslation(*mOutlineSprite, position);
    // The polygon is shifted by the difference from the old position, so this must run before
    // mPosition is overwritten. Going from (100, 50) to (100, 58) shifts it by (0, 8); with the
    // assignment first the shift would be zero and the polygon would stay behind.
    mOutline.Translate(position - mPosition);
    mPosition = position;
}

void TVLStackerProduct::SetLayer(int layer)
{
    mProductSprite->SetLayer(layer, true);
    mOutlineSprite->SetLayer(layer - 1, true);
    mLayer = layer;
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
}

void TVLStackerProduct::SetHightlighted(bool on)
{
    mHighlightTarget = on ? 1.0f : 0.0f;
}

bool TVLStackerProduct::HitTest(const TPoly& polygon) const
{
    return math::IntersectPolygons(mOutline, polygon);
}

void TVLStackerProduct::Update(float dt)
{
    SetPosition(mPosition + TVec2(0.0f, dt * mFallSpeed));
    // The clamp stops the fade exactly on its target, so it cannot swing around it. With a dt of
    // 0.03 a step is 0.3, and fading in runs 0, 0.3, 0.6, 0.9, 1.0.
    if (mHighlight < mHighlightTarget)
        mHighlight = std::min(mHighlight + dt * mHighlightSpeed, mHighlightTarget);
    else if (mHighlight > mHighlightTarget)
        mHighlight = std::max(mHighlight - dt * mHighlightSpeed, mHighlightTarget);
    mOutlineSprite->mDrawSpec.mAlpha = mHighlight;
}
