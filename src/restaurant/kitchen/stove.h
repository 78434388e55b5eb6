// TLRStove: the kitchen's stove, a heat station with a pan, glowing coals and an order-button
// trigger beside it that answers its quality requests (the heroine walks there and uses it).
// The level lists the trigger right after the stove; the stove never deletes it.
//
// Own keys of the stove file's root: "offset_pan", "offset_coals", "texture_pan",
// "texture_coals", "time_coals" (two numbers: the length of each half of the glow), the default
// offsets "offset_product", "offset_steam", "offset_steam_bad", "offset_cook_effect" and per
// product tag "offset_product_", "offset_steam_", "offset_steam_bad_", "offset_cook_effect_".
// Of its level element: the child "trigger" for the trigger. Safe flames come from the saved
// safe-flames upgrade of the working record, or from the record the builder was given.
#pragma once

#include <map>

#include "restaurant/kitchen/heatstation.h"
#include "restaurant/kitchen/trigger.h"

class TLRStove : public TLRHeatStation
{
public:
    // Safe flames as the working record has them.
    TLRStove();
    explicit TLRStove(bool safeFlames);
    ~TLRStove() override;

    eObjectID GetObjectID() const override { return kObjStove; }
    bool IsObjectID(eObjectID id) const override { return id == kObjStove || id == kObjStation; }
    // Also glows the coals, whatever the state and the tutorial.
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;

    // The trigger's product event: the request closes answered and the product turns quality.
    void OnQualityTrigger(eProduct ignored);

    // Created inactive; the level owns it once listed.
    TLRTrigger* GetQualityTrigger() const { return mTrigger; }
    const VT51::TSpritePtr& GetPan() const { return mPan; }
    const VT51::TSpritePtr& GetCoals() const { return mCoals; }
    bool IsCoalGlowRising() const { return mCoalsRising; }

protected:
    void InitControl(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    // The trigger is drawn only while it can be used: a sign shown while no turn is asked for
    // drew taps that reached the stove under it.
    void SetControlActive(bool active) override
    {
        mTrigger->SetActive(active);
        mTrigger->GetPicture()->SetVisible(active);
    }
    // The trigger carries the check mark of a queued visit.
    bool ControlAwaited() const override { return mTrigger->IsPointed(); }
    void ReadLayout(const VT51::TiXmlElement* root) override;
    void ReadProductLayout(const VT51::TiXmlElement* root, const std::set<eProduct>& products) override;
    void OnStateEntered(int state) override;
    void ShowHolder(bool shown) override { mPan->SetVisible(shown); }

private:
    // The product's own offset, else none.
    bool Place(VT51::TSprite& sprite, const std::map<eProduct, VT51::TVec2>& offsets, eProduct product);

    TLRTrigger* mTrigger; // owned by the level's object list
    VT51::TSpritePtr mPan;
    VT51::TSpritePtr mCoals;
    VT51::TVec2 mPanOffset, mCoalsOffset;
    std::map<eProduct, VT51::TVec2> mSteamOffsets, mBadSteamOffsets, mProductOffsets, mCookEffectOffsets;
    TTimeInterval mCoalGlow;
    bool mCoalsRising = false;
};
