// TAnimImage: an image window that plays an animated texture ("AnimBitmap" in layouts). The
// animation's timeline "main" plays from the moment the texture is given; the image's own
// texture is not drawn. Style keys: "off_x", "off_y" (the animation's centre relative to the
// window's origin, default 0).
#pragma once

#include "ox/animatedsprite.h"
#include "ox/image.h"

class TAnimImage : public VT51::TImage
{
    OX_DYNAMIC_CLASS(TAnimImage, VT51::TImage)

    static constexpr const char* kTypeName = "AnimBitmap";
    static constexpr const char* kTimeline = "main";

    TAnimImage();
    ~TAnimImage() override;

    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;

    // Sizes the window to the texture and plays its "main" timeline (an empty texture shows
    // nothing).
    void SetTexture(const VT51::TAnimatedTexturePtr& texture);

    const VT51::TAnimatedSpritePtr& GetSprite() const { return mAnimSprite; }

private:
    VT51::TAnimatedSpritePtr mAnimSprite;
};
