// TFxQuality: the turning quality marker over kitchen stations, places, plates and items: a heart
// circling 32 pixels out on a turning circle, upright all the way round. Its owner shows, hides
// and places it; setting the pulse makes it swell and shrink between 0.9 and 1.1 (one swing per
// half second) until it is hidden. Created hidden; only the scene's DestroyAll deletes it.
//
// Owners hold their marker through TFxQualityMark, which releases it when the owner goes.
#pragma once

#include <cstdint>

#include "ox/sprite.h"
#include "ox/vectors.h"

class TFxQuality
{
public:
    static constexpr float kTurnRate = 4.0f;
    static constexpr float kPulseLow = 0.9f;
    static constexpr float kPulseHigh = 1.1f;
    static constexpr float kPulseRate = (kPulseHigh - kPulseLow) / 0.5f;

    TFxQuality();
    virtual ~TFxQuality();
    // An owner done with its marker hides it and hands it back to the pool, which deletes it.
    // The pool may have deleted that marker already (the level may go before the owner) and made
    // another at the same address since: only a marker of the pool with the serial number the
    // owner's was made under is released.
    static void Release(TFxQuality* mark, uint64_t serial);
    // Tells apart the markers made at one address, one after another.
    uint64_t GetSerial() const { return mSerial; }
    void Update();
    // Hiding resets the turn and stops the pulse.
    void SetVisible(bool visible);
    void SetLayer(int layer);
    void SetPosition(const VT51::TVec2& position);

    const VT51::TSpritePtr& GetCircle() const { return mCircle; }
    const VT51::TSpritePtr& GetHeart() const { return mHeart; }
    float GetAngle() const { return mAngle; }
    float GetScale() const { return mScale; }

    // 0 no pulse; positive grows the scale towards 1.1, negative shrinks it towards 0.9, turning
    // at each end. The owners set it to 1 to start the pulse.
    float mPulse = 0.0f;

private:
    void Pulse(float dt);

    static inline uint64_t sMade = 0;

    const uint64_t mSerial = ++sMade;
    VT51::TSpritePtr mCircle;
    VT51::TSpritePtr mHeart;
    VT51::TVec2 mPosition;
    float mAngle = 0.0f;
    float mScale = 1.0f;
};

// An owner's hold on its quality marker: a new hidden marker in the pool, released (with the
// serial number it was made under) when the owner goes.
class TFxQualityMark
{
public:
    TFxQualityMark();
    ~TFxQualityMark();
    TFxQualityMark(const TFxQualityMark&) = delete;
    TFxQualityMark& operator=(const TFxQualityMark&) = delete;

    TFxQuality* get() const { return mMark; }
    TFxQuality* operator->() const { return mMark; }
    explicit operator bool() const { return mMark != nullptr; }

private:
    TFxQuality* mMark;
    uint64_t mSerial;
};
