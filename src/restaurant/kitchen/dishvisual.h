// TLRDishVisual: an order or a dish drawn as a small stack of sprites: a picture per product (or
// one picture for a combination of products), a plate under them when a picture asks for one, a
// chili mark for a spiced dish and a pulsing quality mark for a dish with quality points. While a
// guest eats, the pictures' frames go at random, one bite at a time, until the food is gone.
//
// Every visual reads the world items file "config/{world}/items.xml" and owns one hidden sprite
// per picture of it, all in the overlay; showing an order only switches sprites on and places
// them, so Setup never loads or creates anything.
//
//   TLRDishVisual visual;
//   visual.SetPosition(TVec2(300, 200)); visual.SetLayer(40);
//   visual.Setup(dish);                       // pictures, plate, chili and quality marks
//   visual.SetEatTime(6.0f); visual.StartEat(); every frame: visual.Update(dt);
#pragma once

#include <map>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/vectors.h"
#include "restaurant/kitchen/order.h"
#include "toolkit/quality.h"

namespace VT51 {
class TiXmlElement;
}

class TLRDishVisual
{
public:
    struct TDishPicture
    {
        VT51::TSpritePtr sprite;
        VT51::TAnimatedSpritePtr animated; // the same sprite when its texture is animated
        VT51::TVec2 offset;                // from the dish position, at scale 1
        int layer = 0;                     // above the dish's base layer
        bool plate = false;                // served on a plate
    };

    TLRDishVisual();
    ~TLRDishVisual();
    TLRDishVisual(const TLRDishVisual&) = delete;
    TLRDishVisual& operator=(const TLRDishVisual&) = delete;

    // Reads the items file's root: "item" and "override" pictures, "chili", "plate", "quality".
    void Init(const VT51::TiXmlElement* root);
    // Shows the order's pictures (combined pictures first, the largest product sets first) and
    // the plate when one of them asks for it; ends any eating.
    void Setup(const TLROrder& order);
    // The dish's pictures, with the quality mark for quality points above 0 and the chili mark for
    // a spiced dish.
    void Setup(const TLRDish& dish);
    // Nothing but the plate: the table after a guest has eaten.
    void ForceEmptyPlate();

    void SetPosition(const VT51::TVec2& position);
    void SetLayer(int layer);
    void SetAlpha(float alpha);
    void SetScale(float scale);
    void UpdateTransform();
    // Every shown picture, the plate and both marks, whatever Setup chose.
    void SetVisible(bool visible);

    // The time between bites: (seconds - 0.1) spread over the frames left, never below 0.
    void SetEatTime(float seconds);
    // Hides both marks and shrinks the dish to three quarters.
    void StartEat();
    void StopEat() { mEating = false; }
    void Update(float seconds);

    const TLROrder& GetOrder() const { return mOrder; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    const std::vector<TDishPicture>& GetShown() const { return mShown; }
    const TDishPicture& GetPlate() const { return mPlate; }
    const TDishPicture& GetChili() const { return mChili; }
    TFxQuality* GetQualityMark() const { return mQuality.get(); }
    int GetFramesLeft() const { return mFramesLeft; }
    float GetBiteInterval() const { return mBiteInterval; }

    // Read directly by the guest.
    bool mEating = false;

private:
    struct TLargestFirst
    {
        bool operator()(const TLROrder& a, const TLROrder& b) const { return b < a; }
    };

    void TakeBite();
    // The shown pictures, the chili mark and the plate.
    template <class TFunction>
    void ForEachPlaced(TFunction function);

    TLROrder mOrder;
    float mBiteTimer = 0.0f;
    float mBiteInterval = 0.0f;
    int mFramesLeft = 0;
    std::map<eProduct, TDishPicture> mItems;
    std::vector<TDishPicture> mShown;
    std::map<TLROrder, TDishPicture, TLargestFirst> mCombined;
    TDishPicture mChili;
    TDishPicture mPlate;
    int mQualityLayer = 0;
    VT51::TVec2 mQualityOffset;
    TFxQualityMark mQuality;
    VT51::TVec2 mPosition;
    int mBaseLayer = 0;
    float mAlpha = 1.0f;
    float mScale = 1.0f;
};
