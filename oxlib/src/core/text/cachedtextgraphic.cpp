// TCachedTextGraphic: rich text rasterised once into a texture and then drawn as one sprite.
#include "ox/cachedtextgraphic.h"

#include <algorithm>
#include <cmath>

#include "core/text/textcachepages.h"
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

bool TCachedTextGraphic::HoldsBox() const
{
    return mCache && mCacheRect.Width() >= int32_t(mBoxWidth) && mCacheRect.Height() >= int32_t(mBoxHeight);
}

bool TCachedTextGraphic::FitsPage() const
{
    const auto side = unsigned(TTextCachePages::PageSide());
    return !mPagesRefused && mBoxWidth <= side && mBoxHeight <= side;
}

bool TCachedTextGraphic::MakeCache(bool onPage)
{
    ReleaseCache();
    const int32_t width = std::max(int32_t(mBoxWidth), 1), height = std::max(int32_t(mBoxHeight), 1);
    if (onPage)
    {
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
    // Not cleared: the box is always sent with a transparent frame, and nothing else is drawn.
    mCache = TSurfaceTexture::Create(CacheSide(unsigned(width)), CacheSide(unsigned(height)), true,
                                     TTexture::kTexturePlain, true, false, str());
    mCacheRect = TRect(0, 0, width, height);
    return mCache != nullptr;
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
    // A text that changes again soon after it was rendered keeps a texture of its own: sending
    // it into a page that this frame has drawn from already would make the device finish that
    // drawing first, for every such text.
    const bool onPage = mDrawsSinceRender >= kSettledDraws && FitsPage();
    if ((!HoldsBox() || mOnPage != onPage) && !MakeCache(onPage))
    {
        ReleaseCache();
        return false;
    }

    TOxMiniVecDraw* draw = TOxMiniVecDraw::GetInstance();
    TTextCachePages& pages = TTextCachePages::GetInstance();
    const TTextCacheSlot slot{std::static_pointer_cast<TSurfaceTexture>(mCache), mCacheRect};
    draw->mClearOnStart = true;
    draw->Start(0.0f, 0.0f, pages.BeginPicture(slot));
    const TOxMiniVecDraw::TPixelTarget pixels = draw->GetPixelTarget();
    if (pixels.pixels)
        DrawToPixels(TVec2(0.0f, 0.0f), clipHeight, scale, 1.0f, pixels);
    draw->Stop();
    draw->mClearOnStart = false;
    if (!pixels.pixels || !pages.EndPicture(slot))
    {
        // The texture could not be written: nothing is cached.
        ReleaseCache();
        return false;
    }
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
    TDrawSpec spec(position, alpha, 1.0f, TDrawSpec::kCenterGiven | TDrawSpec::kSourceRect);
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
