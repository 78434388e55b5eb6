// TLRCloud: a guest's order bubble. A cloud over the guest showing the wanted order as a dish
// picture; it fades in and out, can pulse to catch the eye ("blink") and can show a camera
// instead of the dish while the guest wishes a photo. The guest owns and drives it; the bubble
// only animates.
//
//   cloud.SetItem(order); cloud.Show();   // fades in over about 0.2 s
//   every frame: cloud.Update(dt);
//   cloud.GetItem();                      // empty while a fade runs
#pragma once

#include <memory>

#include "ox/sprite.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/order.h"
#include "toolkit/bezierunion.h"

class TLRCloud : public TLRObject
{
public:
    TLRCloud();
    ~TLRCloud() override;

    eObjectID GetObjectID() const override { return kObjCloud; }
    bool IsObjectID(eObjectID id) const override { return id == kObjCloud; }
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;

    virtual void SetItem(const TLROrder& order);
    // The wanted order; empty while fading in or out.
    virtual TLROrder GetItem() const;

    void Show();
    // Also stops the pulse.
    void Hide();
    void SetOrderBlink(bool blink);
    // The camera picture instead of the dish.
    void SetPhotoMode(bool photo);
    void SetLeftDir(bool left);
    // The bubble's size at rest, a share of its picture's (1 when not given): the world's seats
    // stand closer than the pictures are wide. The pulse and SetScale grow it from there.
    void SetSize(float size);
    void SetScale(float scale);
    void SetAlpha(float alpha);

    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    bool IsBlinking() const { return mBlinking; }
    float GetAlpha() const { return mBubble->mDrawSpec.mAlpha; }
    const VT51::TSpritePtr& GetBubbleSprite() const { return mBubble; }
    const VT51::TSpritePtr& GetBlinkSprite() const { return mBlink; }
    const VT51::TSpritePtr& GetPhotoSprite() const { return mPhoto; }
    const TLRDishVisual& GetDishVisual() const { return mDish; }

    // Fade speed in alpha per second: a full fade lasts 1 / 5.1 s.
    static constexpr float kFadeSpeed = 5.1f;

private:
    VT51::TSpritePtr mBubble;
    VT51::TSpritePtr mBlink;
    VT51::TSpritePtr mPhoto;
    TLRDishVisual mDish;
    TLROrder mItem;
    float mSize = 1.0f;
    bool mShowing = false;
    bool mHiding = false;
    bool mBlinking = false;
    std::unique_ptr<TBezierFunctionUnion> mBlinkCurve;
};
