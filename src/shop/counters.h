// TSHCounters: the counters' room object (upgrade id 9). Besides the base sprite it shows a second
// sprite at its own position ("pos_x2", "pos_y2") and layer ("layer2") of the shop file, which
// SetPosition and SetLayer leave where it is.
#pragma once

#include "shop/shopobject.h"

class TSHCounters : public TSHShopObject
{
public:
    explicit TSHCounters(int id);
    ~TSHCounters() override;

    void Update(float dt) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    void SetState(int state) override;
    void Init() override;
    void SetTint(VT51::TColor tint) override;
    void BlinkUpdate(float dt) override;

    const VT51::TSpritePtr& GetSecondSprite() const { return mSprite2; }

private:
    VT51::TTexturePtr mTextures2[3];
    VT51::TSpritePtr mSprite2;
    VT51::TVec2 mPosition2;
    int mLayer2 = 0;
};
