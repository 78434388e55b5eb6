// TPSCustomerItem: what a pirate-ship guest holds while it consumes a snack, a cola, a cola with
// ice or a dessert: one picture at half size, chosen by the item code. The guest places it at
// its body animation's hand point and shows it only in some of its eating states.
#pragma once

#include <map>

#include "ox/sprite.h"
#include "ox/texture.h"
#include "pirateship/sim/gameobject.h"

class TPSCustomerItem : public TPSGameObject
{
public:
    static constexpr float kScale = 0.5f;

    TPSCustomerItem();
    ~TPSCustomerItem() override;

    int GetObjectID() const override { return kPsObjectCustomerItem; }
    // The four pictures and the hidden picture sprite.
    void Init() override;
    // The picture sprite is visible and its own hit test hits.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    void SetLayer(int layer) override;
    // Moves the picture only: the object's own position is not kept.
    void SetPosition(const VT51::TVec2& position) override;
    void SetScale(float scale) override;

    using TPSGameObject::SetItem;
    // Stores the code; the picture follows it when one of the four has one (a code without a
    // picture keeps the picture shown). True.
    virtual bool SetItem(int code);
    void SetVisible(bool visible) { mPicture->SetVisible(visible); }

    const VT51::TSpritePtr& GetPictureSprite() const { return mPicture; }

private:
    VT51::TSpritePtr mPicture;
    std::map<int, VT51::TTexturePtr> mPictures;
};
