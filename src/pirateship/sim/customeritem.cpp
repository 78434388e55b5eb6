/*
 * Keeps four textures in a map keyed by item code and shows one at a time on a single sprite,
 * created hidden. The constructor hangs that sprite on the overlay when a holder exists, and the
 * destructor takes it off.
 */
#include "pirateship/sim/customeritem.h"

#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

struct TPicture
{
    int code;
    const char* texture;
};

constexpr TPicture kItemPictures[] = {
    {4, "restaurants/pirate_ship/items/snack_bottom01"},
    {5, "restaurants/pirate_ship/items/cola01"},
    {6, "restaurants/pirate_ship/items/cola_ice01"},
    {9, "restaurants/pirate_ship/items/dessert01"},
};

} // namespace

TPSCustomerItem::TPSCustomerItem()
{
    // Must run first: SetItem searches the map and SetScale dereferences the sprite, and both are
    // filled here.
    Init();
    // Code 0 has no table entry, so this records the code without setting a texture.
    SetItem(0);
    SetScale(kScale);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mPicture);
}

TPSCustomerItem::~TPSCustomerItem()
{
    fx::RemoveFromOverlay(mPicture);
}

void TPSCustomerItem::Init()
{
    for (const TPicture& picture : kItemPictures)
        mPictures[picture.code] = fx::Texture(picture.texture);
    mPicture = TSprite::Create(0);
    mPicture->SetVisible(false);
}

bool TPSCustomerItem::SetItem(int code)
{
    // The picture follows the code, so a dessert after a cola is drawn as the dessert.
    const auto found = mPictures.find(code);
    // A null texture is skipped like a missing code: after 5, code 7 leaves the cola drawn though
    // mItem records 7.
    if (found != mPictures.end() && found->second)
        mPicture->SetTexture(found->second);
    mItem = TPSItemInfo{0, 0, code, 0, 0};
    return true;
}

bool TPSCustomerItem::HitTest(const TPoint& point, const TDrawSpec& spec)
{
    return mPicture->IsVisible() && mPicture->HitTest(point, spec, -1, -1);
}

void TPSCustomerItem::SetLayer(int layer)
{
    mPicture->SetLayer(layer);
    TPSGameObject::SetLayer(layer);
}

void TPSCustomerItem::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mPicture, position);
}

void TPSCustomerItem::SetScale(float scale)
{
    fx::SetUniformScale(*mPicture, scale);
}
