// TImage: the window that shows one texture ("Bitmap" in layout scripts; the state pictures of
// buttons; the slider's thumb). The window takes the texture's size times the scale, rounded to
// the nearest pixel, can mirror the picture and turn it a quarter, and is opaque unless the
// picture has an alpha channel, so the window manager can skip what lies fully behind it.
//
//   auto* picture = new TImage(true);
//   picture->SetTexture(TTexture::Get("ui/badge"), 0.5f); // sized to half the picture
//   dialog->AdoptChild(picture, true);
//
// Style keys: "image", "mask" (merged into the alpha), "scale", "alpha", "mipmap", "hflip",
// "vflip", "rotate", "autoscale" (fit the display; only with scale 1), then the window's own
// placement keys, so a size given in the style wins over the picture's.
#pragma once

#include <cstdint>
#include <memory>

#include "ox/window.h"

namespace VT51 {

class TTexture;

class TImage : public TWindow
{
    OX_DYNAMIC_CLASS(TImage, TWindow)

    // mark: sets the flag kScreenMark. Every engine creator passes true.
    explicit TImage(bool mark = true);
    ~TImage() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;

    // Stores both; with a texture the window takes its size. Asks for a redraw.
    void SetTexture(const std::shared_ptr<TTexture>& texture, float scale);
    const std::shared_ptr<TTexture>& GetTexture() const { return mTexture; }
    float GetScale() const { return mScale; }
    // TDrawSpec flags added to every draw (1 mirror x, 2 mirror y, 16 mirror in place).
    void SetDrawFlags(uint32_t flags);
    uint32_t GetDrawFlags() const { return mDrawFlags; }
    // A quarter turn: the window swaps width and height. An unchanged value does nothing.
    void SetRotate(bool rotate);
    bool GetRotate() const { return mRotate; }

    // Opacity handed to the draw (game subclasses fade with it).
    float mAlpha = 1.0f;

protected:
    // Sizes the window from the texture, the scale and the rotation.
    void SizeToTexture();

    std::shared_ptr<TTexture> mTexture;
    float mScale = 1.0f;
    uint32_t mDrawFlags = 0;
    bool mRotate = false;
};

} // namespace VT51
