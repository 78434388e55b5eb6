/*
 * Turns one element of the level file into a picture on the overlay and a touch outline, and
 * answers hit tests until the object is found. The sprite is created first, because reading the
 * attributes sets its texture, visibility, position and layer. Position and layer are kept both
 * here and in the sprite, so changes go through the setters.
 */
#include "minigames/hog/object.h"

#include <string_view>

#include "ox/xml.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"
#include "toolkit/strutils.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// Alpha blending.
constexpr int kPictureBlend = 0;

} // namespace

TVLHogObject::TVLHogObject(const TiXmlElement* element)
{
    mSprite = TSprite::Create(0);
    mSprite->mDrawSpec.mBlendMode = kPictureBlend;
    Init(element);
    InitBBox(element, mBounds);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mSprite);
}

TVLHogObject::~TVLHogObject()
{
    fx::RemoveFromOverlay(mSprite);
}

void TVLHogObject::Init(const TiXmlElement* element)
{
    using namespace xmlattr;
    mEnabled = AttributeInt(element, "enabled") == 1;
    mVisible = AttributeInt(element, "visible") == 1;
    mPicture = AttributeText(element, "picture");
    mPictureLabel = AttributeText(element, "picture_label");
    mLabel = AttributeText(element, "label");
    if (!mPicture.empty())
        mSprite->SetTexture(fx::Texture(mPicture));
    // Without a picture nothing is drawn; the outline still takes touches.
    mSprite->SetVisible(mVisible && !mPicture.empty());
    SetPosition(TVec2(AttributeFloat(element, "pos_x"), AttributeFloat(element, "pos_y")));
    SetLayer(AttributeInt(element, "layer"));
}

void TVLHogObject::InitBBox(const TiXmlElement* element, TBounds& bounds)
{
    const str text = xmlattr::AttributeText(element, "bbox");
    if (text.empty())
        return;
    // Old points are dropped first, so a second call replaces the outline instead of extending it.
    bounds.Clear();
    for (const TVec2& point : ParseOutlinePoints(text))
        bounds.Add(point);
}

bool TVLHogObject::HitBBox(const TPoint& point, const TVec2& position, const TBounds& bounds)
{
    // Outline points are offsets: for an object at (300, 420), the point -20,-25 lies at (280,
    // 395).
    return bounds.Contains(point, position);
}

void TVLHogObject::SetPosition(const TVec2& position)
{
    mPosition = position;
    fx::SetTranslation(*mSprite, position);
}

void TVLHogObject::SetLayer(int layer)
{
    mLayer = layer;
    mSprite->SetLayer(layer);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
}

bool TVLHogObject::HitTest(const TPoint& point) const
{
    // mEnabled is not asked here, so visible scenery can answer true; the level tests only its
    // wanted objects.
    return mVisible && HitBBox(point, mPosition, mBounds);
}

void TVLHogObject::SetHitted()
{
    mEnabled = false;
    mVisible = false;
    mSprite->SetVisible(false);
}
