// TFxMoution: one fading, shrinking copy of an image, the trail piece that flights leave. A
// flight leaves one on every frame, so pieces reuse the memory and the sprites of the ones gone
// before them.
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/recycled.h"

class TFxMoution : public TRecycled<TFxMoution>
{
public:
    // Rates per second of game time: alpha lost and scale lost.
    TFxMoution(const VT51::str& texture, const VT51::TVec2& position, float angle, float fadeRate, float shrinkRate,
               const VT51::str& label, float scale);
    virtual ~TFxMoution();
    // The label trail pieces carry, made once (a text made from a literal takes the heap).
    static const VT51::str& TrailLabel();
    void Update();

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }

private:
    void Place();

    VT51::TSpritePtr mSprite;
    VT51::TVec2 mPosition;
    float mAngle;
    float mScale;
    float mAlpha = 1.0f;
    VT51::str mLabel;
    float mFadeRate;
    float mShrinkRate;
};
