// TLRCustomerItem: the drink, dessert or snack beside a guest, one sprite in the overlay. The
// guest sets the product when it is served (or wishes a dessert) and shows the item in its hand
// only while eating a dessert or a snack; a drink's picture is set but stays hidden.
// Pictures come from "restaurants/{world}/items/"; the submarine world has juices and no snack
// picture, the other worlds no juice pictures.
#pragma once

#include <map>

#include "ox/sprite.h"
#include "ox/texture.h"
#include "ox/vectors.h"
#include "toolkit/gametags.h"

class TLRCustomerItem
{
public:
    // Half size, hidden, in the overlay.
    TLRCustomerItem();
    virtual ~TLRCustomerItem();
    TLRCustomerItem(const TLRCustomerItem&) = delete;
    TLRCustomerItem& operator=(const TLRCustomerItem&) = delete;

    // The pictures of the current world, and a hidden sprite without a texture.
    virtual void Init();

    // Shows the product's picture; a product without one hides the item.
    void SetProduct(eProduct product);
    void SetScale(float scale);
    void SetVisible(bool visible) { mSprite->SetVisible(visible); }
    void SetLayer(int layer) { mSprite->SetLayer(layer, true); }
    void SetPosition(const VT51::TVec2& position);

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }

private:
    VT51::TSpritePtr mSprite;
    std::map<eProduct, VT51::TTexturePtr> mTextures;
};
