#include "shop/shopobject.h"

#include "shop/roomlooks.h"
#include "shop/shopfile.h"
#include "shop/upgrades.h"
#include "toolkit/fxsupport.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

TSHShopObject::TSHShopObject(int id) : mId(id), mSprite(TSprite::Create(0))
{
    room_looks::AddToOverlay(mSprite);
}

TSHShopObject::~TSHShopObject()
{
    fx::ReleaseSprite(mSprite);
}

void TSHShopObject::Update(float dt)
{
    if (mState == room_looks::kBlink)
        BlinkUpdate(dt);
}

// The blink look is a still picture: nothing moves per frame.
void TSHShopObject::BlinkUpdate(float /*dt*/) {}

void TSHShopObject::SetLayer(int layer)
{
    mSprite->SetLayer(layer, false);
    room_looks::MarkOverlayForSorting();
}

void TSHShopObject::SetPosition(const TVec2& position)
{
    room_looks::MoveTo(*mSprite, position);
}

void TSHShopObject::SetState(int state)
{
    if (state == mState || !room_looks::IsLook(state))
        return;
    mState = state;
    mSprite->SetTexture(mTextures[state]);
    // The bought look keeps the brightness of the look before it.
    if (state == room_looks::kBlink)
        SetTint(room_looks::kBright);
    else if (state == room_looks::kBase)
        SetTint(room_looks::kDimmed);
}

void TSHShopObject::ClearBaseLook()
{
    mTextures[room_looks::kBase] = fx::Texture(room_looks::kNoLook);
    if (mState == room_looks::kBase)
        mSprite->SetTexture(mTextures[room_looks::kBase]);
}

void TSHShopObject::LeaveRestingLookToPreview()
{
    mRestingLookInPreview = true;
    ClearBaseLook();
}

void TSHShopObject::ShowOwned()
{
    SetState(mRestingLookInPreview ? room_looks::kBase : room_looks::kUpgraded);
}

void TSHShopObject::Init()
{
    const TiXmlElement* element = shop_file::UpgradeElement(mId, "shop room object");
    if (mId >= 0 && mId < TSHUpgrades::kCount)
        room_looks::Fetch(mTextures, TSHUpgrades::msBaseTextures[mId], TSHUpgrades::msBlinkTextures[mId],
                          TSHUpgrades::msUpgradeTextures[mId]);
    const TVec2 position(xmlattr::AttributeFloat(element, "pos_x"), xmlattr::AttributeFloat(element, "pos_y"));
    const int layer = xmlattr::AttributeInt(element, "layer");
    mCost = xmlattr::AttributeInt(element, "cost");
    SetPosition(position);
    SetLayer(layer);
}

void TSHShopObject::SetTint(TColor tint)
{
    mSprite->mDrawSpec.mTint = tint;
}
