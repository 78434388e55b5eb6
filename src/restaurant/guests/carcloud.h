// TLRCarCloud: a car's order bubble. One, two or three dish pictures in a bubble whose picture
// matches the number of orders ("customers/car_cloud1" to "car_cloud3", with their "_a"
// highlights); it fades in when the car reaches the window, fades out when it leaves and pulses
// with its highlight while the heroine carries a dish the car ordered. The car owns and drives
// it; the dish pictures' places come from "items1" to "items3" of "config/{world}/c_car_window.xml".
//
//   cloud.SetOrders(orders); cloud.Show();   // fades in over about 0.2 s
//   every frame: cloud.Update(dt);
//   cloud.EraseOrder(served);                // the others move to the smaller bubble's places
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ox/sprite.h"
#include "ox/vectors.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/order.h"
#include "toolkit/bezierunion.h"

class TLRCarCloud : public TLRObject
{
public:
    static constexpr int kPlaces = 3;

    TLRCarCloud();
    ~TLRCarCloud() override;

    eObjectID GetObjectID() const override { return kObjCarCloud; }
    bool IsObjectID(eObjectID id) const override { return id == GetObjectID(); }
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;

    void Show();
    // Also stops the pulse.
    void Hide();
    // The dish pictures, the bubble of that many orders, placed and layered again.
    void SetOrders(const std::vector<TLROrder>& orders);
    // Drops the first equal order; an order not shown changes nothing.
    void EraseOrder(const TLROrder& order);
    void SetOrderBlink(bool blink);
    // The bubble and the dish pictures; the highlight keeps its own.
    void SetAlpha(float alpha);
    void SetScale(float scale);

    bool IsShowing() const { return mFadingIn; }
    bool IsHiding() const { return mFadingOut; }
    bool IsBlinking() const { return mBlinking; }
    float GetAlpha() const { return mBubble->mDrawSpec.mAlpha; }
    const std::vector<TLROrder>& GetOrders() const { return mOrders; }
    const VT51::TSpritePtr& GetBubbleSprite() const { return mBubble; }
    const VT51::TSpritePtr& GetBlinkSprite() const { return mBlink; }
    const TLRDishVisual& GetDishVisual(int place) const { return *mDishes[size_t(place)]; }
    // Where the place's dish picture goes, from the bubble's position, with that many orders.
    const VT51::TVec2& GetOrderOffset(int orders, int place) const
    {
        return mOffsets[size_t(orders - 1)][size_t(place)];
    }
    // The window file's "cloud_scale", which the bubble, its dishes and their places are drawn at.
    float GetSize() const { return mSize; }

private:
    void LoadOffsets();
    void ShowPictures(size_t orders);

    VT51::TSpritePtr mBubble;
    VT51::TSpritePtr mBlink;
    std::array<std::unique_ptr<TLRDishVisual>, kPlaces> mDishes;
    bool mFadingIn = false, mFadingOut = false, mBlinking = false;
    int mLayer = 0;
    std::vector<TLROrder> mOrders;
    std::unique_ptr<TBezierFunctionUnion> mBlinkCurve;
    // Row n - 1 holds the places of the n dish pictures of n orders.
    std::array<std::array<VT51::TVec2, kPlaces>, kPlaces> mOffsets{};
    // The window file's "cloud_scale": the bubble, its dishes and their places drawn that much
    // smaller, so that the bubble high by the window stays clear of the nearest tables' bubbles.
    float mSize = 1.0f;
};
