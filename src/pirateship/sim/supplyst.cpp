/*
 * Shows one kitchen supply as a picture with a blinking glow and passes its item to the objects
 * linked to it. The constructor reads item, touch area, position and layer from the element.
 * SetItem hands out the stored item without clearing it, so the supply does not run out. HighLight
 * switches the glow, and Update runs its blink only while it is on.
 */
#include "pirateship/sim/supplyst.h"

#include "ox/xml.h"
#include "pirateship/sim/itemcodes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/glowblink.h"
#include "toolkit/picturehit.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

TPSSupplySt::TPSSupplySt(const TiXmlElement* element) : mBlink(std::make_unique<TGlowBlink>())
{
    InitBBox(ChildElement(element, "bbox"), mTouchArea);
    InitPointers(element);
    const TVec2 position(AttributeFloat(element, "pos_x"), AttributeFloat(element, "pos_y"));
    const TPoint controlPoint(AttributeInt(element, "control_pnt_x"), AttributeInt(element, "control_pnt_y"));
    const int layer = AttributeInt(element, "layer");
    mItem = TPSItemInfo{};
    mItem.code = AttributeInt(element, "item");

    const str texture = AttributeText(element, "texture");
    mPicture = TSprite::Create(0, fx::Texture(texture, true));
    mGlow = TSprite::Create(1, fx::Texture(texture));
    TGlowBlink::MakeGlow(*mGlow);
    // The glow hangs on the picture, so the holder, the destructor and SetPosition deal with the
    // picture alone.
    mPicture->AddChild(mGlow);

    SetPosition(position);
    SetControlPoint(controlPoint);
    SetLayer(layer);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mPicture);
}

TPSSupplySt::~TPSSupplySt()
{
    fx::RemoveFromOverlay(mPicture);
}

void TPSSupplySt::Update(float dt)
{
    if (!mHighlighted)
        return;
    mBlink->Advance(dt);
    mBlink->Apply(*mGlow, true);
}

void TPSSupplySt::HighLight(bool on)
{
    // Only the change from off to on restarts the blink; a repeated call leaves its phase alone.
    if (on && !mHighlighted)
        mBlink->Restart();
    mGlow->SetVisible(on);
    mHighlighted = on;
}

bool TPSSupplySt::SetItem(TPSItemInfo)
{
    bool all = true;
    // The call stands before "&& all", so one refusal does not keep the later objects from being
    // offered the item.
    for (TPSGameObject* linked : mLinked)
        all = linked->SetItem(mItem) && all;
    return all;
}

bool TPSSupplySt::AquireKettaItem(TPSItemInfo&, TPSItemInfo&, bool trial)
{
    // A trial answers true without asking the linked objects.
    if (mItem.code != psitems::kCentreUnit && mItem.code != 2 * psitems::kCentreUnit)
        return false;
    if (!trial)
        SetItem(TPSItemInfo{});
    return true;
}

bool TPSSupplySt::HitTest(const TPoint& point, const TDrawSpec&)
{
    // Its touch area, and wherever its picture is drawn past it.
    return !mLocked && (HitBBox(point, GetPosition(), mTouchArea) || PictureCovers(*mPicture, point));
}

void TPSSupplySt::DrawTouchAreas()
{
    DrawBBox(GetPosition(), mTouchArea);
}

void TPSSupplySt::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    fx::SetTranslation(*mPicture, position);
}

void TPSSupplySt::SetLayer(int layer)
{
    mPicture->SetLayer(layer, true);
    TPSGameObject::SetLayer(layer + 1);
}

void TPSSupplySt::SetTint(TColor tint)
{
    mPicture->mDrawSpec.mTint = tint;
}
