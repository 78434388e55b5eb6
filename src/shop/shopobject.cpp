/*
 * Shows one upgrade in the room by switching a sprite between three textures indexed by the state
 * number. Init has to come first, since it fetches the textures and the place; ClearBaseLook and
 * ShowLevelThingIn then blank some or all of them, and a later Init would bring them back. Once a
 * preview is set, SetState passes the lit or resting look on to it.
 */
#include "shop/shopobject.h"

#include "shop/levelthinglooks.h"
#include "shop/roomlooks.h"
#include "shop/shopfile.h"
#include "shop/upgrades.h"
#include "toolkit/fxsupport.h"
#include "toolkit/roompieces.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

constexpr const char* kInteriorFile = "config/{world}/interior.xml";

} // namespace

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
    // The state indexes mTextures, so only the three looks may pass; 3, the state from
    // construction, cannot be set again. A repeated state returns early, and the preview hears
    // only of changes.
    if (state == mState || !room_looks::IsLook(state))
        return;
    mState = state;
    mSprite->SetTexture(mTextures[state]);
    if (mPreview)
        mPreview->LightStep(mId, state == room_looks::kBlink);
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

void TSHShopObject::ShowLevelThingIn(TSHLevelThingLooks* preview)
{
    // Has an effect only after LeaveRestingLookToPreview, which sets the flag tested here.
    if (!mRestingLookInPreview || !preview)
        return;
    mPreview = preview;
    for (TTexturePtr& look : mTextures)
        look = fx::Texture(room_looks::kNoLook);
    // In the starting state 3 there is no texture to index, so the sprite is left alone.
    if (room_looks::IsLook(mState))
        mSprite->SetTexture(mTextures[mState]);
}

void TSHShopObject::ShowOwned()
{
    SetState(mRestingLookInPreview ? room_looks::kBase : room_looks::kUpgraded);
}

void TSHShopObject::Init()
{
    const TiXmlElement* element = shop_file::UpgradeElement(mId, "shop room object");
    const bool known = mId >= 0 && mId < TSHUpgrades::kCount;
    if (known)
        room_looks::Fetch(mTextures, TSHUpgrades::msBaseTextures[mId], TSHUpgrades::msBlinkTextures[mId],
                          TSHUpgrades::msUpgradeTextures[mId]);
    // The cost comes from the shop file in either case; only position and layer can come from the
    // interior file.
    mCost = xmlattr::AttributeInt(element, "cost");
    // A thing of the level's room stands where the interior file places it in the level.
    const TiXmlElement* place = element;
    if (known && !TSHUpgrades::msPlaces[mId].empty())
        place = room::PieceElement(room::Interior(kInteriorFile, "shop room object", false, false).element,
                                   TSHUpgrades::msPlaces[mId].get_utf8(), "shop room object");
    // Position and layer go through the virtual setters, so a derived class with a second sprite
    // can place both.
    SetPosition(TVec2(xmlattr::AttributeFloat(place, "pos_x"), xmlattr::AttributeFloat(place, "pos_y")));
    SetLayer(xmlattr::AttributeInt(place, "layer"));
}

void TSHShopObject::SetTint(TColor tint)
{
    mSprite->mDrawSpec.mTint = tint;
}
