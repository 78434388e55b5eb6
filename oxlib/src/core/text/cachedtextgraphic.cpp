// TCachedTextGraphic: rich text rasterised once into a texture and then drawn as one sprite.
#include "ox/cachedtextgraphic.h"

#include <algorithm>
#include <cmath>

#include "core/text/textcachepages.h"
#include "core/texture/texturedata.h"
#include "ox/drawspec.h"
#include "ox/oxos.h"
#include "ox/renderer.h"
#include "ox/strformat.h"
#include "ox/surfacetexture.h"
#include "ox/windowmanager.h"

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
    ReleaseCache();
    mAllInstances.erase(this);
}

void TCachedTextGraphic::ReleaseCaches()
{
    for (TCachedTextGraphic* graphic : mAllInstances)
        graphic->ReleaseCache();
    TTextCachePages::GetInstance().DropEmptyPages();
}

void TCachedTextGraphic::ReleaseCache()
{
    if (mOnPage) {
        TTextCacheSlot slot{std::static_pointer_cast<TSurfaceTexture>(mCache), mCacheRect};
        TTextCachePages::GetInstance().Free(slot);
    }
    mCache.reset();
    mCacheRect = TRect();
    mOnPage = false;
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

bool TCachedTextGraphic::FitsPage() const
{
    const auto side = unsigned(TTextCachePages::PageSide());
    return !mPagesRefused && mBoxWidth <= side && mBoxHeight <= side;
}

bool TCachedTextGraphic::PlaceCache(bool onPage, int32_t width, int32_t height)
{
    if (onPage)
    {
        if (mOnPage && mCacheRect.Width() == width && mCacheRect.Height() == height)
            return true;
        ReleaseCache();
        TTextCacheSlot slot;
        if (TTextCachePages::GetInstance().Allocate(width, height, slot))
        {
            mCache = std::move(slot.texture);
            mCacheRect = slot.rect;
            mOnPage = true;
            return true;
        }
        mPagesRefused = TTextCachePages::PageSide() >= std::max(width, height);
    }
    if (mOnPage)
        ReleaseCache();
    // Sized for the ink: a text that keeps changing is sent whole to new storage every time, and
    // the device clears all of a new storage first.
    const unsigned side = CacheSide(unsigned(std::max(width, 1))), sideY = CacheSide(unsigned(std::max(height, 1)));
    // A texture of its own that holds the ink already is kept (a longer text makes it grow).
    if (mCache && mCache->GetWidth() >= side && mCache->GetHeight() >= sideY)
    {
        // The device may still be drawing the last picture from this texture; new storage lets
        // the new picture go in without waiting for that.
        if (TTextureData* data = static_cast<TSurfaceTexture*>(mCache.get())->GetData())
            data->RenewStorage();
    }
    else
    {
        // Not cleared: the picture is always sent with a transparent frame, and nothing else is
        // drawn.
        mCache = TSurfaceTexture::Create(side, sideY, true, TTexture::kTexturePlain, true, false, str());
        if (!mCache)
            return false;
    }
    mCacheRect = TRect(0, 0, width, height);
    return true;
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
    TOxMiniVecDraw* draw = TOxMiniVecDraw::GetInstance();
    TTextCachePages& pages = TTextCachePages::GetInstance();
    draw->mClearOnStart = true;
    draw->Start(0.0f, 0.0f, pages.BeginPicture(std::max(int32_t(mBoxWidth), 1), std::max(int32_t(mBoxHeight), 1)));
    const TOxMiniVecDraw::TPixelTarget pixels = draw->GetPixelTarget();
    if (pixels.pixels)
        DrawToPixels(TVec2(0.0f, 0.0f), clipHeight, scale, 1.0f, pixels);
    draw->Stop();
    draw->mClearOnStart = false;
    // A text that changes again soon after it was rendered keeps a texture of its own: sending
    // it into a page that this frame has drawn from already would make the device finish that
    // drawing first, for every such text.
    const bool onPage = mDrawsSinceRender >= kSettledDraws && FitsPage();
    const TRect ink = pixels.pixels ? pages.InkRect(draw->GetWrittenRect()) : TRect();
    if (!pixels.pixels || !PlaceCache(onPage, ink.Width(), ink.Height()) ||
        !pages.EndPicture(ink, TTextCacheSlot{std::static_pointer_cast<TSurfaceTexture>(mCache), mCacheRect}))
    {
        // The texture could not be written: nothing is cached.
        ReleaseCache();
        return false;
    }
    mInkOrigin = TVec2(float(ink.left), float(ink.top));
    // The texture changed, as a locked texture tells when it is given back.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateScreen();
    mDrawsSinceRender = 0;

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

TDrawSpec TCachedTextGraphic::CacheSpec(const TVec2& position, float alpha) const
{
    TDrawSpec spec(position + mInkOrigin, alpha, 1.0f, TDrawSpec::kCenterGiven | TDrawSpec::kSourceRect);
    spec.mSrcRect = mCacheRect;
    return spec;
}

void TCachedTextGraphic::RenderCacheToRT(const TVec2& position, float alpha)
{
    mCache->DrawSprite(CacheSpec(position, alpha));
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
    mCache->DrawSprite(CacheSpec(position, alpha));
    if (began)
        renderer->End2d();
    renderer->EndRenderTarget();
}

void TCachedTextGraphic::Draw(const TVec2& position, unsigned clipHeight, float scale, float alpha,
                              const std::shared_ptr<TTexture>& target)
{
    if (IsCacheValid(clipHeight, scale))
    {
        if (mDrawsSinceRender < kSettledDraws)
            ++mDrawsSinceRender;
        // A text that has settled in a texture of its own moves onto a page.
        if (!target && !mOnPage && mDrawsSinceRender >= kSettledDraws && FitsPage() &&
            !RenderToCache(clipHeight, scale))
        {
            TTextGraphic::Draw(position, clipHeight, scale, alpha, target);
            return;
        }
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
