// TLRPlace: a spot on the simple cook's table where she puts down a finished product for the
// heroine, shown as a dish; TLRBlender: the juice cook's blender, which blends a juice and keeps
// it until the heroine takes it. Both hold at most one product, counted as quality while their
// freshness lasts (see TLRFreshness), and answer it through GetProductType and Take.
// The cook passes each its "place" element as both elements.
#pragma once

#include "ox/animatedsprite.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/freshness.h"
#include "restaurant/kitchen/source.h"

// Kinds without a tag name.
constexpr eObjectID OBJ_GRANNY_PLACE = eObjectID(21);
constexpr eObjectID OBJ_BLENDER = eObjectID(22);

// What places and blenders share: the held product and its freshness.
class TLRHeldProduct : public TLRSource
{
public:
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    // The freshness countdown, then the source's glow.
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    eProduct GetProductType() const override { return mHeld; }
    // Answers the product and empties the spot.
    eProduct Take() override;

    // The product counts as quality while its marker shows.
    bool IsQuality() const { return mFreshness.IsOn(); }
    const TLRFreshness& GetFreshness() const { return mFreshness; }

protected:
    // A product arrives: fresh for the whole quality time.
    void Hold(eProduct product);
    // How the spot shows what it holds.
    virtual void Show(eProduct product) = 0;

private:
    eProduct mHeld = kProductNone;
    TLRFreshness mFreshness;
};

class TLRPlace : public TLRHeldProduct
{
public:
    eObjectID GetObjectID() const override { return OBJ_GRANNY_PLACE; }
    bool IsObjectID(eObjectID id) const override { return id == OBJ_GRANNY_PLACE || id == kObjSource; }
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;

    // Puts the product down (replacing what lay there) and starts its freshness.
    void SetProduct(eProduct product) { Hold(product); }
    const TLRDishVisual& GetDishVisual() const { return mVisual; }

protected:
    void Show(eProduct product) override;

private:
    TLRDishVisual mVisual;
};

class TLRBlender : public TLRHeldProduct
{
public:
    static constexpr const char* kTexture = "restaurants/submarine/objects/granny/blender";

    TLRBlender();
    ~TLRBlender() override;

    eObjectID GetObjectID() const override { return OBJ_BLENDER; }
    bool IsObjectID(eObjectID id) const override { return id == OBJ_BLENDER || id == kObjSource; }
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    void SetTint(const VT51::TColor& color) override;

    // Blends: plays "work_<tag>"; the blender still holds nothing.
    void Run(eProduct product);
    // The juice is ready: "ready_<tag>", fresh.
    void Stop(eProduct product) { Hold(product); }
    const VT51::TAnimatedSpritePtr& GetBlenderSprite() const { return mBlender; }

protected:
    void Show(eProduct product) override;

private:
    void Play(const VT51::str& timeline);

    VT51::TAnimatedSpritePtr mBlender;
};
