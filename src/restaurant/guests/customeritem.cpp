/*
 * Shows one product picture beside a guest, using a single sprite whose texture is swapped from a
 * map. The map is filled once for the current world at construction, so later product changes only
 * look up an entry. Setting a product also decides visibility.
 */
#include "restaurant/guests/customeritem.h"

#include "toolkit/guestsprites.h"
#include "toolkit/fxsupport.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr int kSubmarine = 4;
constexpr float kItemScale = 0.5f;

} // namespace

TLRCustomerItem::TLRCustomerItem()
{
    // Init creates the sprite that the following calls dereference, so it comes first. Called from
    // a constructor, it runs this class's version even if a derived class overrides it.
    Init();
    SetProduct(kProductNone);
    SetScale(kItemScale);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mSprite);
}

TLRCustomerItem::~TLRCustomerItem()
{
    fx::RemoveFromOverlay(mSprite);
}

void TLRCustomerItem::Init()
{
    // An unset world counts as 0 and so gets the pictures of the ordinary worlds.
    const bool submarine = GetShellLink().currentWorld.value_or(0) == kSubmarine;
    const char* const snack = submarine ? "" : "restaurants/{world}/items/snack_bottom01";
    const char* const orange = submarine ? "restaurants/submarine/items/orange_juice" : "";
    const char* const green = submarine ? "restaurants/submarine/items/green_juice" : "";
    const std::pair<eProduct, const char*> pictures[] = {{kProductCola, "restaurants/{world}/items/cola01"},
                                                         {kProductIce, "restaurants/{world}/items/cola_ice01"},
                                                         {kProductDessert, "restaurants/{world}/items/dessert01"},
                                                         {kProductSnack, snack},
                                                         {kProductOrangeJuice, orange},
                                                         {kProductGreenJuice, green}};
    for (const auto& [product, name] : pictures)
        mTextures[product] = fx::Texture(name);
    mSprite = TSprite::Create(0);
    mSprite->SetVisible(false);
}

void TLRCustomerItem::SetProduct(eProduct product)
{
    // kProductNone is not in the map, so setting it hides the sprite; the old texture stays on it,
    // unseen.
    const auto found = mTextures.find(product);
    if (found == mTextures.end())
    {
        mSprite->SetVisible(false);
        return;
    }
    mSprite->SetTexture(found->second);
    // Overrides an earlier SetVisible(false), so a caller that wants the item hidden must hide it
    // after setting the product.
    mSprite->SetVisible(true);
}

void TLRCustomerItem::SetScale(float scale)
{
    guests::SetUniformScale(*mSprite, scale);
}

void TLRCustomerItem::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mSprite, position);
}
