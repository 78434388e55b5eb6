// TLRMincedMeat: the tray beside the meat chopper. Every chopper run fills it to its capacity
// (a top-up, never beyond); the heroine and the apprentice take portions one at a time. Its
// picture shows the portions left: frame i of its animation holds i portions (a tray with more
// portions than frames shows its last frame). While the level highlights it a glow blinks.
// Object file "o_minced_meat", keys "texture" (an animation), "name", "product", "capacity".
#pragma once

#include "ox/animatedsprite.h"
#include "ox/str.h"
#include "restaurant/kitchen/blink.h"
#include "restaurant/kitchen/object.h"

class TLRMincedMeat : public TLRObject
{
public:
    TLRMincedMeat();
    ~TLRMincedMeat() override;

    eObjectID GetObjectID() const override { return kObjMincedMeat; }
    bool IsObjectID(eObjectID id) const override { return id == kObjMincedMeat; }
    // Starts empty.
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    // Blinks the glow while highlighted; the glow shows exactly then.
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // The tray only: the glow keeps its own colour.
    void SetTint(const VT51::TColor& color) override;

    // Portions := capacity (subscribed to the chopper's completed event).
    void FillMeat();
    // One portion: the tray's product; kProductNone, changing nothing, when it is empty.
    eProduct Take();

    int GetPortions() const { return mPortions; }
    unsigned GetCapacity() const { return mCapacity; }
    eProduct GetProductType() const { return mProduct; }
    const VT51::str& GetName() const override { return mName; }
    const VT51::TAnimatedSpritePtr& GetTray() const { return mTray; }
    const VT51::TAnimatedSpritePtr& GetGlow() const { return mGlow; }

private:
    // Both pictures on the frame of the portions left, at most the last frame.
    void ShowPortions();

    VT51::str mName;
    int mPortions = 0;
    unsigned mCapacity = 0;
    VT51::TAnimatedSpritePtr mTray;
    VT51::TAnimatedSpritePtr mGlow;
    TLRBlink mBlink;
    eProduct mProduct = kProductNone;
};
