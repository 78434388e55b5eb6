// TLRPrimus: a burner of the granny cook. It cooks, holds, overcooks and burns like the stove; its
// quality requests are answered by the cook: tapping its quality button (which the level clicks
// at once) sends her over, and her arrival marks the product as quality.
//
// Own keys: the root's child "quality_button" for the button, the single offsets
// "offset_cook_effect", "offset_steam", "offset_steam_bad", "offset_product"; the level
// element's "is_safe_flame" ("1": safe flames). No pan and no coals.
#pragma once

#include <list>

#include "restaurant/kitchen/heatstation.h"
#include "restaurant/kitchen/trigger.h"

class TLRPrimus : public TLRHeatStation
{
public:
    TLRPrimus();

    eObjectID GetObjectID() const override { return kObjGrannyPrimus; }
    bool IsObjectID(eObjectID id) const override { return id == kObjGrannyPrimus || id == kObjStation; }
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // Quality on also answers the request at once (no fade-out); an empty burner stays plain.
    void SetQuality(bool quality) override;
    // Appends the quality button.
    virtual void GetChildObjects(std::list<TLRObject*>& objects);

    // Created inactive; the level owns it once listed.
    TLRButton* GetQualityButton() const { return mButton; }
    // The cook has a trip to this burner queued or under way: its request stays open till then.
    void SetTripAwaited(bool awaited) { mTripAwaited = awaited; }

protected:
    void InitControl(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    void SetControlActive(bool active) override { mButton->SetActive(active); }
    bool ControlAwaited() const override { return mTripAwaited; }
    void ReadLayout(const VT51::TiXmlElement* root) override;

private:
    TLRButton* mButton; // owned by the level's object list
    bool mTripAwaited = false;
    VT51::TVec2 mCookEffectOffset, mSteamOffset, mBadSteamOffset, mProductOffset;
};
