// TImage: one texture shown in a window.
#include "ox/image.h"

#include "core/widgets/window_picture.h"
#include "core/window/screen_invalidation.h"
#include "ox/drawspec.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/texture.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"

namespace VT51 {

namespace {

constexpr float kQuarterTurn = 1.5707964f;

// The scale that fits a picture to the display: the height's when that enlarges it, else the
// width's.
float AutoScale(TTexture& texture, float scale)
{
    const TPlatform* platform = TPlatform::GetInstance();
    if (!platform)
        return scale;
    const TPlatform::TDisplayMode display = platform->GetDisplay();
    const float width = float(texture.GetWidth()), height = float(texture.GetHeight());
    const float sx = width != 0.0f ? float(display.width) / width : 1.0f;
    if (height != 0.0f)
    {
        const float sy = float(display.height) / height;
        // On an 800 by 600 display a 400 by 300 picture gets 2 from its height. A 1600 by 600
        // picture gets exactly 1 there, which does not enlarge, so the width's 0.5 is used.
        if (sy > 1.0f)
            return sy;
    }
    return sx;
}

} // namespace

TImage::TImage(bool mark)
{
    if (mark)
        mFlags |= kScreenMark;
    SetFlags(GetFlags() | kOpaque);
}

TImage::~TImage() = default;

// A null texture keeps the window's last size, and Draw then shows nothing.
void TImage::SetTexture(const std::shared_ptr<TTexture>& texture, float scale)
{
    mTexture = texture;
    mScale = scale;
    if (mTexture)
        SizeToTexture();
    InvalidateScreen();
}

void TImage::SetDrawFlags(uint32_t flags)
{
    mDrawFlags = flags;
    InvalidateScreen();
}

void TImage::SetRotate(bool rotate)
{
    if (rotate == mRotate)
        return;
    mRotate = rotate;
    if (mTexture)
        SizeToTexture();
    InvalidateScreen();
}

void TImage::SizeToTexture()
{
    // Adding a half before truncation rounds to the nearest pixel: 33 at scale 1.5 is 49.5 and
    // becomes 50.
    const auto width = unsigned(float(mTexture->GetWidth()) * mScale + 0.5f);
    const auto height = unsigned(float(mTexture->GetHeight()) * mScale + 0.5f);
    // A quarter turn swaps the sides, so the window must swap them too.
    if (mRotate)
        SetWindowSize(height, width);
    else
        SetWindowSize(width, height);
}

void TImage::Init(TWindowStyle& style)
{
    const str image = style.GetString("image", str());
    str name = image;
    const str mask = style.GetString("mask", str());
    float scale = float(style.GetNumber("scale", 1.0));
    const bool alpha = style.GetBool("alpha", false);
    const bool mipmap = style.GetBool("mipmap", false);
    if (style.GetBool("hflip", false))
        mDrawFlags |= TDrawSpec::kMirrorHorizontal | TDrawSpec::kMirrorInPlace;
    if (style.GetBool("vflip", false))
        mDrawFlags |= TDrawSpec::kMirrorVertical | TDrawSpec::kMirrorInPlace;
    mRotate = style.GetBool("rotate", false);

    // Loading options travel as flags after the name's "?".
    if (alpha)
    {
        name += "?alpha,";
        SetFlag(kOpaque, false);
    }
    if (mipmap)
    {
        // The question mark is written once: both options give "name?alpha,mipmap," and mipmap
        // alone gives "name?mipmap,".
        if (!alpha)
            name += "?";
        name += "mipmap,";
    }

    // The test uses the bare image name, because the options may already have made the other
    // string non-empty.
    std::shared_ptr<TTexture> texture = image.empty() ? nullptr : oxGetWindowPicture(name, mask);
    // A picture that turns out to have alpha loses the opaque flag even when the style did not ask
    // for alpha, since what lies behind it must be drawn.
    if (texture && texture->HasAlpha())
        SetFlag(kOpaque, false);
    // Autoscale applies only while the scale is 1, so any other scale in the style wins over it.
    if (texture && scale == 1.0f && style.GetBool("autoscale", false))
        scale = AutoScale(*texture, scale);
    SetTexture(texture, scale);

    TWindow::Init(style);
}

void TImage::Draw()
{
    if (!mTexture)
        return;
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer)
        return;
    // Nested inside a 2D pass the caller ends it; a pass begun here ends here.
    const bool began = !renderer->In2d() && renderer->Begin2d();
    TDrawSpec spec(TVec2(0.0f, 0.0f), mAlpha, mScale);
    spec.mFlags |= mDrawFlags | TDrawSpec::kCenterGiven;
    if (mRotate)
    {
        // The pivot is the corner at x 0 and y equal to the unscaled picture height; it belongs
        // with the swapped window size from SizeToTexture.
        spec.mCenter = TVec2(0.0f, float(mTexture->GetHeight()));
        spec.mMatrix.Rotate(kQuarterTurn);
    }
    mTexture->DrawSprite(spec);
    if (began)
        renderer->End2d();
}

} // namespace VT51
