// TPSItem: the picture of a pirate-ship item code: up to five stacked component pictures (slot 0
// the plate or a simple item, 1 the left part, 2 the right part, 3 the sauce, 4 the centre part,
// a snack or a dessert), a chili picture, a plate glow and a quality marker. Hands, order
// bubbles, holders and item places each show their item through one.
//
// Every picture is fetched once at construction ("config/pirate_ship/items.xml" gives the
// offsets and layers); showing a code only swaps textures and visibility.
//
//   TPSItem item;
//   item.SetPosition(TVec2(400, 300));
//   item.SetItem({0, 0, 1000, 0, 0});      // stores 1100: plate and left part
//   item.SetItem({0, 0, 1100100, 0, 3});   // adds the sauce and the centre part, heart shown
#pragma once

#include <array>
#include <map>

#include "ox/sprite.h"
#include "ox/texture.h"
#include "pirateship/sim/gameobject.h"
#include "toolkit/quality.h"

class TPSItem : public TPSGameObject
{
public:
    static constexpr int kSlots = 5;

    TPSItem();
    ~TPSItem() override;

    int GetObjectID() const override { return kPsObjectItem; }
    // Reads the layout, fetches every picture, makes the sprites hidden.
    void Init() override;
    // A visible component picture is hit (the glow and the chili never count).
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // Whether the point lies on a drawn pixel of one of the item's component pictures as the
    // player sees them (see PictureCovers).
    bool DrawnCovers(const VT51::TPoint& point) const;
    void SetLayer(int layer) override;
    // Shows the item. Refused (false, nothing changed): the plate alone or a code up to 100
    // where it cannot stand, and anything over a simple item or the plate. A dish set over a
    // dish only adds pictures; code 0 clears. A dish without the plate is stored with it.
    bool SetItem(TPSItemInfo item) override;
    // Places the pictures at their offsets; an item records no position of its own.
    void SetPosition(const VT51::TVec2& position) override;
    // Pure scale on all seven sprites, their translation kept; not recorded.
    void SetScale(float scale) override;
    // Tints the five component pictures.
    void SetTint(VT51::TColor tint) override;

    // Shows the code's picture in the slot; a code without a picture clears every picture.
    void SetSimpleItem(int code, int slot);
    // Hides all seven sprites and the quality marker.
    void ClearItems();
    void SetAlpha(float alpha);
    // False puts the item away (the empty item shows); true brings it back whole.
    void SetVisible(bool visible);
    // The marker shows for a dish or a cola with quality above 0, unless quality is hidden.
    void UpdateQuality();
    void HideQuality();
    // The marker swells and shrinks; a running pulse is left alone.
    void StartQualityScale();

    const VT51::TSpritePtr& GetComponent(int slot) const { return mComponents[size_t(slot)]; }
    const VT51::TSpritePtr& GetGlow() const { return mGlow; }
    const VT51::TSpritePtr& GetChili() const { return mChili; }
    const TFxQuality* GetQualityMark() const { return mQuality.get(); }
    // The texture of a code with a picture; null for any other code.
    VT51::TTexturePtr GetPicture(int code) const;

private:
    template <class TFunction>
    void ForEachSprite(TFunction function);

    std::array<VT51::TSpritePtr, kSlots> mComponents;
    VT51::TSpritePtr mGlow;
    VT51::TSpritePtr mChili;
    TFxQualityMark mQuality;
    int mGlowLayerOffset = 0;
    int mChiliLayerOffset = 0;
    int mQualityLayerOffset = 0;
    VT51::TVec2 mChiliOffset;
    VT51::TVec2 mQualityOffset;
    std::array<VT51::TVec2, kSlots> mOffsets;
    std::array<int, kSlots> mLayerOffsets{};
    std::map<int, VT51::TTexturePtr> mPictures;
    TPSItemInfo mHiddenItem;
    bool mQualityShown = true;
};
