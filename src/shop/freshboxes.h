// TSHFreshBoxes: the first world's fresh box look (upgrade ids 32 and 33). The ship's level
// draws a fresh box under each of the cook's places on the centre counter, so the look is the
// box picture of its state at each place the level the shop leads to has, where that level
// stands the box: the first place's box is the object's sprite, the others its children.
// Linked to the preview (TSHShopObject::ShowLevelThingIn) the look draws nothing: the preview's
// own places stand the boxes, lit and bought too.
#pragma once

#include <vector>

#include "shop/shopobject.h"

class TSHFreshBoxes : public TSHShopObject
{
public:
    explicit TSHFreshBoxes(int id);

    // The pictures and the price as every look reads them, then the boxes at the places.
    void Init() override;
    void SetState(int state) override;
    void SetTint(VT51::TColor tint) override;

    const std::vector<VT51::TSpritePtr>& GetFurtherBoxes() const { return mFurtherBoxes; }

private:
    std::vector<VT51::TSpritePtr> mFurtherBoxes; // children of the sprite, one per further place
};
