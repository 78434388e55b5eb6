// TPSCarCloud: the order bubble of a pirate-ship car guest. It shows the ordered items as item
// pictures in one of three bubble shapes (for one, two and three items, "customers/car_cloud1"
// to "car_cloud3" with their "_a" glows), fades in when the car reaches the window, loses a
// picture for every item served, pulses while the heroine carries an item the guest ordered and
// fades out when the car leaves. The car guest owns, places and updates it; the places of the
// pictures come from "items1" to "items3" of the car window file, and the bubble's size at rest
// from its "cloud_scale" (1 when not given): the bubble, its pictures and their places shrink
// together, and the pulse grows them from there.
//
//   cloud.SetOrders(orders); cloud.Show();   // fades in over about 0.2 s
//   every frame: cloud.Update(dt);
//   cloud.EraseOrder(served);                // the others move to the smaller shape's places
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ox/sprite.h"
#include "pirateship/sim/gameobject.h"
#include "toolkit/bezierunion.h"

class TPSItem;

class TPSCarCloud : public TPSGameObject
{
public:
    static constexpr int kShapes = 3;
    // Item pictures start smaller than in the hands (unless the bubble is bare).
    static constexpr float kItemScale = 0.75f;

    // Bare: no bubble or glow picture, and the item pictures keep their own scale.
    explicit TPSCarCloud(bool bare);
    ~TPSCarCloud() override;

    int GetObjectID() const override { return kPsObjectCarCloud; }
    // Fading, and the pulse on the interface clock.
    void Update(float dt) override;
    // Bubble on the layer, glow one up, items two up.
    void SetLayer(int layer) override;
    // The bubble there, the items at the places of the current shape.
    void SetPosition(const VT51::TVec2& position) override;
    // Bubble, glow and item pictures, times the size at rest; the recorded scale stays.
    void SetScale(float scale) override;

    // One picture per code, after those already shown, then the shape for their number.
    void SetOrders(const std::vector<int>& codes);
    // Drops the first picture of the code (none: only reshapes).
    void EraseOrder(int code);
    // The bubble and glow of the shape for the number of pictures; more than three pictures, or
    // none left, keep the shape shown.
    void UpdateCloudGraphics();
    void Show();
    // Also stops the pulse.
    void Hide();
    // The bubble and the item pictures; the glow keeps its own.
    void SetAlpha(float alpha);
    // Shows or hides the glow; a stopped pulse keeps its last scale.
    void SetOrderBlink(bool on);

    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    bool IsBlinking() const { return mBlinking; }
    float GetAlpha() const { return mBubble->mDrawSpec.mAlpha; }
    // Whether the point lies on the bubble as drawn while it shows (at least half opaque): on its
    // bubble picture or one of the ordered items' pictures.
    bool DrawnCovers(const VT51::TPoint& point) const;
    const VT51::TSpritePtr& GetBubbleSprite() const { return mBubble; }
    const VT51::TSpritePtr& GetGlowSprite() const { return mGlow; }
    int GetItemCount() const { return int(mItems.size()); }
    TPSItem& GetItemPicture(int index) const { return *mItems[size_t(index)].picture; }
    // Where picture index (0-based) of a bubble of that many items sits, from the bubble's position
    // (the file's place at the size at rest).
    VT51::TVec2 GetItemOffset(int items, int index) const { return mOffsets[size_t(items - 1)][size_t(index)] * mSize; }
    // The bubble's size at rest, a share of its pictures'.
    float GetSize() const { return mSize; }

private:
    void LoadOffsets();

    VT51::TSpritePtr mBubble;
    VT51::TSpritePtr mGlow;
    // One picture per shown order, with the order's code: a picture may store a dish with the
    // plate added, so the code is kept as ordered for EraseOrder.
    struct TOrderPicture
    {
        int code = 0;
        std::unique_ptr<TPSItem> picture;
    };
    std::vector<TOrderPicture> mItems;
    bool mShowing = false;
    bool mHiding = false;
    bool mBlinking = false;
    bool mBare = false;
    int mLayer = 0;
    float mSize = 1.0f;
    std::unique_ptr<TBezierFunctionUnion> mBlinkCurves;
    // Row n - 1: the places of the pictures of the n-item shape.
    std::array<std::array<VT51::TVec2, kShapes>, kShapes> mOffsets{};
};
