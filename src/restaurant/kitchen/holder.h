// The two counters that hold ready food for the heroine:
//   TLRHolder         parks one dish she puts down to free a hand, until she takes it back.
//   TLRDishOfTheDay   holds a stock of portions of the dish won in the minigame before the level;
//                     each take lowers the stock, and a number shows how many are left.
// Object files "o_food_holder_1/2" (keys "name", "dish_layer", "dish_pos", "sprite_pos",
// "sprite_layer", "sprite_texture", "hit_pos") and "o_dish_of_the_day_1/2" (keys "name",
// "text_font", "text_color", "text_offset", "back_offset", "text_layer", "back_layer", "hit_pos",
// "back"). Both test taps against their polygon placed at the hit position, in screen pixels.
#pragma once

#include "ox/str.h"
#include "ox/textsprite.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/object.h"

class TLRHolder : public TLRObject
{
public:
    TLRHolder();
    ~TLRHolder() override;

    eObjectID GetObjectID() const override { return kObjFoodHolder; }
    bool IsObjectID(eObjectID id) const override { return id == kObjFoodHolder; }
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    void Update(float seconds) override { mVisual.Update(seconds); }
    bool HitTest(const VT51::TPoint& point) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // The holder's picture (the shop's preview dims it).
    void SetTint(const VT51::TColor& color) override;

    bool IsEmpty() const { return mDish.empty(); }
    const TLRDish* GetDish() const { return &mDish; }
    // Parks the dish when the holder is free; an occupied holder refuses it.
    void PutItem(const TLRDish& dish);
    // Hands the parked dish over and frees the holder; a free holder leaves the argument alone.
    void GetItem(TLRDish& dish);

    const TLRDishVisual& GetVisual() const { return mVisual; }
    const VT51::TSpritePtr& GetPicture() const { return mPicture; }

private:
    VT51::str mName;
    TLRDish mDish;
    TLRDishVisual mVisual;
    int mDishLayer = 0;
    VT51::TVec2 mDishOffset;
    VT51::TSpritePtr mPicture;
    VT51::TVec2 mPictureOffset;
    int mPictureLayer = 0;
    VT51::TVec2 mHitPosition;
};

class TLRDishOfTheDay : public TLRObject
{
public:
    TLRDishOfTheDay();
    ~TLRDishOfTheDay() override;

    eObjectID GetObjectID() const override { return kObjDishOfTheDay; }
    bool IsObjectID(eObjectID id) const override { return id == kObjDishOfTheDay; }
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    void Update(float seconds) override { mVisual.Update(seconds); }
    // Never while the stock is 0.
    bool HitTest(const VT51::TPoint& point) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;

    // The dish and its stock, set by the level right after it made the counter.
    void AddDishes(const TLRDish& dish, unsigned int count);
    bool IsEmpty() const { return mStock == 0; }
    const TLROrder* GetOrder() const { return &mOrder; }
    const TLRDish* GetDish() const { return &mDish; }
    // One portion into the argument, counted in the level statistics; nothing at stock 0.
    void GetItem(TLRDish& dish);
    // Takes the dish's products out of the order while portions are left (the apprentice's
    // planning leaves them to the counter).
    void FilterProducts(TLROrder& order) const;
    // The number shows from 2 portions on; the visual shows the dish, nothing at 0.
    void UpdateDish();

    const TLRDishVisual& GetVisual() const { return mVisual; }
    const VT51::TTextSpritePtr& GetCountText() const { return mCountText; }
    const VT51::TSpritePtr& GetBack() const { return mBack; }

    // Portions left; the level reads it to reserve portions for guests.
    unsigned int mStock = 0;

private:
    VT51::str mName;
    TLROrder mOrder;
    TLRDish mDish;
    TLRDishVisual mVisual;
    VT51::TTextSpritePtr mCountText;
    VT51::TVec2 mTextOffset;
    int mTextLayer = 0;
    VT51::TSpritePtr mBack;
    VT51::TVec2 mBackOffset;
    int mBackLayer = 0;
    VT51::TVec2 mHitPosition;
};
