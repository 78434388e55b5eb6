// TCachedTextGraphic: rich text rasterised once into a texture and then drawn as one sprite.
#include "ox/cachedtextgraphic.h"

#include <algorithm>
#include <cmath>

#include "core/render/drawwatch_scope.h"
#include "core/text/glyphatlas.h"
#include "core/text/glyphquads.h"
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
    TGlyphAtlas::GetInstance().Clear();
    TTextCachePages::GetInstance().DropEmptyPages();
}

void TCachedTextGraphic::ReleaseCache()
{
    if (mOnPage)
    {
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

bool TCachedTextGraphic::SnapshotMatches(unsigned clipHeight, float scale) const
{
    const TSnapshot& s = mSnapshot;
    return s.clipHeight == (long long)clipHeight && s.scale == scale && s.linePadding == mLinePadding &&
           s.scroll == mScroll && s.textChanges == mTextChanges && s.color == mColor && s.fontName == mFontName &&
           s.flags == mFlags && s.boxWidth == mBoxWidth && s.boxHeight == mBoxHeight;
}

void TCachedTextGraphic::TakeSnapshot(unsigned clipHeight, float scale)
{
    mSnapshot.linePadding = mLinePadding;
    mSnapshot.scroll = mScroll;
    mSnapshot.textChanges = mTextChanges;
    mSnapshot.color = mColor;
    mSnapshot.fontName = mFontName;
    mSnapshot.flags = mFlags;
    mSnapshot.boxWidth = mBoxWidth;
    mSnapshot.boxHeight = mBoxHeight;
    mSnapshot.clipHeight = clipHeight;
    mSnapshot.scale = scale;
}

bool TCachedTextGraphic::IsCacheValid(unsigned clipHeight, float scale) const
{
    return mCache && SnapshotMatches(clipHeight, scale) && std::fabs(GetAngleOfRotation()) < kUnrotated;
}

TRect TCachedTextGraphic::PictureArea(float scale) const
{
    // Drawn directly, a text's ink is not cut at its box: outlines and bold strokes reach past
    // the glyphs' outlines, italic glyphs lean past their advances, and a glyph may stand taller
    // than its line. Half the largest size of a run and its widest stroke cover all of these.
    float reach = 0.0f;
    for (const std::shared_ptr<TTextLine>& line : mLines)
        for (const TTextRun& run : line->runs)
        {
            reach = std::max(reach, float(run.size) * scale / 2.0f + run.outlineSize + run.BoldWeight(scale));
        }
    const auto margin = int32_t(std::ceil(reach)) + 1;
    return TRect(-margin, -margin, std::max(int32_t(mBoxWidth), 1) + margin, std::max(int32_t(mBoxHeight), 1) + margin);
}

bool TCachedTextGraphic::FitsPage(const TRect& area) const
{
    const int32_t side = TTextCachePages::PageSide();
    return !mPagesRefused && area.Width() <= side && area.Height() <= side;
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
    // The picture holds the box and the margin round it that ink may reach.
    const TRect area = PictureArea(scale);
    draw->Start(0.0f, 0.0f, pages.BeginPicture(area.Width(), area.Height()));
    const TOxMiniVecDraw::TPixelTarget pixels = draw->GetPixelTarget();
    if (pixels.pixels)
        DrawToPixels(TVec2(float(-area.left), float(-area.top)), clipHeight, scale, 1.0f, pixels);
    draw->Stop();
    // A text that changes again soon after it was rendered keeps a texture of its own: sending
    // it into a page that this frame has drawn from already would make the device finish that
    // drawing first, for every such text.
    const bool onPage = mDrawsSinceRender >= kSettledDraws && FitsPage(area);
    const TRect ink = pixels.pixels ? pages.InkRect(draw->GetWrittenRect()) : TRect();
    if (!pixels.pixels || !PlaceCache(onPage, ink.Width(), ink.Height()) ||
        !pages.EndPicture(ink, TTextCacheSlot{std::static_pointer_cast<TSurfaceTexture>(mCache), mCacheRect}))
    {
        // The texture could not be written: nothing is cached.
        ReleaseCache();
        return false;
    }
    mInkOrigin = TVec2(float(ink.left + area.left), float(ink.top + area.top));
    // The texture changed, as a locked texture tells when it is given back.
    NewPictureShown(clipHeight, scale);
    return true;
}

void TCachedTextGraphic::NewPictureShown(unsigned clipHeight, float scale)
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateScreen();
    mDrawsSinceRender = 0;
    TakeSnapshot(clipHeight, scale);
}

bool TCachedTextGraphic::DrawGlyphs(const TVec2& position, unsigned clipHeight, float scale, float alpha)
{
    if (mReplace || std::fabs(GetAngleOfRotation()) >= kUnrotated || HasCursor())
        return false;
    TGlyphAtlas::GetInstance().MakeRoom();
    // One list for every text: gathering allocates nothing once it has grown.
    static TGlyphQuads sQuads;
    sQuads.Begin(PictureArea(scale));
    // Colours at their own alpha: the draw's alpha goes on the quads, as on a picture.
    DrawToGlyphs(TVec2(0.0f, 0.0f), clipHeight, scale, 1.0f, sQuads);
    if (!sQuads.IsComplete())
        return false;
    sQuads.Draw(position, alpha);
    return true;
}

bool TCachedTextGraphic::DrawChangingText(const TVec2& position, unsigned clipHeight, float scale, float alpha)
{
    const bool changed = !SnapshotMatches(clipHeight, scale);
    if (changed)
        mDrawsSinceRender = 0;
    else if (mDrawsSinceRender < kSettledDraws)
        ++mDrawsSinceRender;
    if (mDrawsSinceRender < kSettledDraws && DrawGlyphs(position, clipHeight, scale, alpha))
    {
        if (changed)
            NewPictureShown(clipHeight, scale);
        return true;
    }
    // Settled (or no longer drawable from glyphs): rendered again, onto a page once settled.
    mDrawingGlyphs = false;
    mSnapshot.clipHeight = -1;
    return false;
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
    const oxDrawWatch::TTextScope watched(*this, position, scale, alpha, !target);
    if (mDrawingGlyphs && !target && DrawChangingText(position, clipHeight, scale, alpha))
        return;
    if (IsCacheValid(clipHeight, scale))
    {
        if (mDrawsSinceRender < kSettledDraws)
            ++mDrawsSinceRender;
        // A text that has settled in a texture of its own moves onto a page.
        if (!target && !mOnPage && mDrawsSinceRender >= kSettledDraws && FitsPage(PictureArea(scale)) &&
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
    // Changed again before it settled in its own texture: it keeps changing.
    if (!target && mCache && !mOnPage && mDrawsSinceRender < kSettledDraws &&
        DrawGlyphs(position, clipHeight, scale, alpha))
    {
        ReleaseCache();
        mDrawingGlyphs = true;
        NewPictureShown(clipHeight, scale);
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
