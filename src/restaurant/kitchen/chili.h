// TLRChili: the chili seasoning. It spices one dish at a time, then refills over its refill
// time while a gauge on it grows upward; once full it glows until the heroine takes it.
// Object file "o_chili", keys "name", "texture", "texture_progress", "time_recharge" (seconds).
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "restaurant/kitchen/blink.h"
#include "restaurant/kitchen/object.h"

class TLRChili : public TLRObject
{
public:
    TLRChili();
    ~TLRChili() override;

    eObjectID GetObjectID() const override { return kObjChili; }
    bool IsObjectID(eObjectID id) const override { return id == kObjChili; }
    // Starts empty: first full after one refill time.
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    // Refills; full (time left below 0) it highlights itself and glows.
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // The picture only.
    void SetTint(const VT51::TColor& color) override;

    // Read by the heroine before she offers the chili to a dish.
    bool IsFilled() const { return mFilled; }
    // When full: empties it and restarts the refill, true. Otherwise false, changing nothing.
    bool Take();
    // The gauge shows the part of the refill time gone by.
    void UpdateProgress();

    float GetTimeLeft() const { return mTimeLeft; }
    float GetRefillTime() const { return mRefillTime; }
    const VT51::str& GetName() const override { return mName; }
    const VT51::TSpritePtr& GetPicture() const { return mPicture; }
    const VT51::TSpritePtr& GetGlow() const { return mGlow; }
    const VT51::TSpritePtr& GetGauge() const { return mGauge; }

private:
    VT51::str mName;
    VT51::TSpritePtr mPicture;
    VT51::TSpritePtr mGlow;
    TLRBlink mBlink;
    VT51::TSpritePtr mGauge;
    float mTimeLeft = 0.0f;
    float mRefillTime = 1.0f;
    bool mFilled = false;
};
