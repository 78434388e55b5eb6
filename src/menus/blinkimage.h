// TBlinkImage: an image window that glows on and off ("BlinkBitmap" in layouts), drawn with
// additive blending. Its opacity starts at "max_alpha", falls to "min_alpha" over one interval
// and rises back over the next, each interval a new random length between "min_time" and
// "max_time" seconds, timed by the game clock (so the game pause stops it).
// Style keys: "min_alpha" (0.5), "max_alpha" (1), "min_time" (2), "max_time" (5), and the
// image's own.
#pragma once

#include "ox/image.h"
#include "ox/sprite.h"
#include "toolkit/timer.h"

class TBlinkImage : public VT51::TImage
{
    OX_DYNAMIC_CLASS(TBlinkImage, VT51::TImage)

    static constexpr const char* kTypeName = "BlinkBitmap";

    TBlinkImage();
    ~TBlinkImage() override;

    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    // Advances the blink by the game clock's step. Always true.
    bool OnTaskAnimate() override;
    // Advances the blink by that many seconds.
    void Advance(float seconds);

    float GetOpacity() const { return mBlinkSprite ? mBlinkSprite->mDrawSpec.mAlpha : 0.0f; }
    const TTimeInterval& GetInterval() const { return mInterval; }
    const VT51::TSpritePtr& GetSprite() const { return mBlinkSprite; }

private:
    VT51::TSpritePtr mBlinkSprite;
    TTimeInterval mInterval;
    float mMinAlpha = 0.5f;
    float mMaxAlpha = 1.0f;
    bool mRising = false;
};
