// TSHSecondCola: the restaurant worlds' second cola look (upgrade id 37). Its picture shows the
// pair of machines; the second machine's back, which the level draws under it (cola.h), is a
// child under the picture, shown with the lit and the bought look where the level stands it.
#pragma once

#include "shop/shopobject.h"

class TSHSecondCola : public TSHShopObject
{
public:
    explicit TSHSecondCola(int id);

    // The pictures, the price and the place as every look reads them, then the back.
    void Init() override;
    void SetState(int state) override;
    void SetTint(VT51::TColor tint) override;

    const VT51::TSpritePtr& GetBack() const { return mBack; }

private:
    VT51::TSpritePtr mBack; // child of the sprite
    VT51::TTexturePtr mBackPicture;
};
