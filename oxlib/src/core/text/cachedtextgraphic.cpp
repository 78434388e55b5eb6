// TCachedTextGraphic: rich text rasterised once into a texture and then drawn as one sprite.
#include "ox/cachedtextgraphic.h"

#include <cmath>

#include "ox/drawspec.h"
#include "ox/oxos.h"
#include "ox/renderer.h"
#include "ox/strformat.h"
#include "ox/surfacetexture.h"

namespace VT51 {

namespace {

// Rotation angles (radians) below this draw as unrotated and may be cached.
constexpr float kUnrotated = 0.001f;

} // namespace

std::unordered_set<TCachedTextGraphic*> TCachedTextGraphic::mAllInstances;

TTextGraphic* TTextGraphic::Create(const str& text, unsigned boxWidth, unsigned boxHeight, unsigned flags,
                                   const str& fontName, unsigned lineHeight, const TColor& color)
{
    return new TCachedTextGraphic(text, boxWidth, boxHeight, flags, fontName, lineHeight, color);
}

TCachedTextGraphic::TCachedTextGraphic(const str& text, unsigned boxWidth, unsigned boxHeight, unsigned flags,
                                       const str& fontName, unsigned lineHeight, const TColor& color)
    : TTextGraphic(text, boxWidth, boxHeight, flags, fontName, lineHeight, color)
{
    // The cache starts transparent: glyphs build up its alpha instead of blending over black.
    SetAlphaBlend();
    mAllInstances.insert(this);
}

TCachedTextGraphic::~TCachedTextGraphic()
{
    mAllInstances.erase(this);
}

void TCachedTextGraphic::ReleaseCaches()
{
    for (TCachedTextGraphic* graphic : mAllInstances)
        graphic->ReleaseCache();
}

void TCachedTextGraphic::ReleaseCache()
{
    mCache.reset();
    mSnapshot.clipHeight = -1;
}

unsigned TCachedTextGraphic::CacheSide(unsigned boxSide)
{
    unsigned side = 2;
    while (side < boxSide && side < 0x80000000u)
        side <<= 1;
    return side;
}

bool TCachedTextGraphic::IsCacheValid(unsigned clipHeight, float scale) const
{
    const TSnapshot& s = mSnapshot;
    return mCache && s.clipHeight == (long long)clipHeight && s.scale == scale && s.linePadding == mLinePadding &&
           s.scroll == mScroll && s.text == mText && s.color == mColor && s.fontName == mFontName &&
           s.flags == mFlags && s.boxWidth == mBoxWidth && s.boxHeight == mBoxHeight &&
           std::fabs(GetAngleOfRotation()) < kUnrotated;
}

bool TCachedTextGraphic::RenderToCache(unsigned clipHeight, float scale)
{
    const unsigned width = CacheSide(mBoxWidth), height = CacheSide(mBoxHeight);
    const int maxSide = TTexture::GetMaxTextureSize();
    if (maxSide > 0 && (width > unsigned(maxSide) || height > unsigned(maxSide)))
    {
        // The device cannot hold the box in one texture: the caller draws directly instead.
        oxWriteDbg(str::getFormatted("TCachedTextGraphic needs a larger cache (%dx%d) than the device can create; "
                                     "drawing the text directly",
                                     int(width), int(height)));
        ReleaseCache();
        return false;
    }
    if (!mCache || mCache->GetWidth() < mBoxWidth || mCache->GetHeight() < mBoxHeight)
    {
        mCache = TSurfaceTexture::Create(width, height, true, TTexture::kTexturePlain, true, false, str());
        if (!mCache)
        {
            ReleaseCache();
            return false;
        }
    }

    TOxMiniVecDraw* draw = TOxMiniVecDraw::GetInstance();
    draw->mClearOnStart = true;
    draw->Start(0.0f, 0.0f, mCache);
    const TOxMiniVecDraw::TPixelTarget pixels = draw->GetPixelTarget();
    if (pixels.pixels)
        DrawToPixels(TVec2(0.0f, 0.0f), clipHeight, scale, 1.0f, pixels);
    draw->Stop();
    draw->mClearOnStart = false;
    if (!pixels.pixels)
    {
        // The texture could not be written: nothing is cached.
        ReleaseCache();
        return false;
    }

    mSnapshot.linePadding = mLinePadding;
    mSnapshot.scroll = mScroll;
    mSnapshot.text = mText;
    mSnapshot.color = mColor;
    mSnapshot.fontName = mFontName;
    mSnapshot.flags = mFlags;
    mSnapshot.boxWidth = mBoxWidth;
    mSnapshot.boxHeight = mBoxHeight;
    mSnapshot.clipHeight = clipHeight;
    mSnapshot.scale = scale;
    return true;
}

void TCachedTextGraphic::RenderCacheToRT(const TVec2& position, float alpha)
{
    mCache->DrawSprite(position.x, position.y, alpha, 1.0f, 0.0f, TDrawSpec::kCenterGiven);
}

void TCachedTextGraphic::RenderCacheToTexture(const TVec2& position, float alpha,
                                              const std::shared_ptr<TTexture>& target)
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || !renderer->BeginRenderTarget(target))
    {
        oxWriteDbg("Failed to lock destination texture in TCachedTextGraphic::RenderCacheToTexture");
        return;
    }
    const bool began = renderer->Begin2d();
    mCache->DrawSprite(TDrawSpec(position, alpha, 1.0f, TDrawSpec::kCenterGiven));
    if (began)
        renderer->End2d();
    renderer->EndRenderTarget();
}

void TCachedTextGraphic::Draw(const TVec2& position, unsigned clipHeight, float scale, float alpha,
                              const std::shared_ptr<TTexture>& target)
{
    if (IsCacheValid(clipHeight, scale))
    {
        if (target)
            RenderCacheToTexture(position, alpha, target);
        else
            RenderCacheToRT(position, alpha);
        return;
    }
    if (target || !RenderToCache(clipHeight, scale))
    {
        TTextGraphic::Draw(position, clipHeight, scale, alpha, target);
        return;
    }
    RenderCacheToRT(position, alpha);
}

} // namespace VT51
