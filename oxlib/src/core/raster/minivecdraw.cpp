// The rasteriser singleton, its colours, and the way finished runs reach the pixel target.
#include "ox/minivecdraw.h"

#include "ox/effect.h"
#include "ox/renderer.h"
#include "ox/texture.h"
#include "ox/windowmanager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace VT51 {

TOxMiniVecDraw* TOxMiniVecDraw::msInstance = nullptr;
TOxMiniVecDraw::TForgetListener TOxMiniVecDraw::msForgetListener = nullptr;

TOxMiniVecDraw* TOxMiniVecDraw::GetInstance()
{
    if (!msInstance)
        msInstance = new TOxMiniVecDraw();
    return msInstance;
}

void TOxMiniVecDraw::DestroyInstance()
{
    delete msInstance;
    msInstance = nullptr;
}

void TOxMiniVecDraw::ForgetOutlines(const void* begin, const void* end)
{
    if (msInstance)
        msInstance->ForgetRange(begin, end);
}

void TOxMiniVecDraw::ClearSpanCache()
{
    if (msInstance)
        msInstance->ClearCache();
}

void TOxMiniVecDraw::SetForgetListener(TForgetListener listener)
{
    msForgetListener = listener;
}

TOxMiniVecDraw::TOxMiniVecDraw() : mVertexSet(mBatch.data(), 0)
{
    for (TPreScaledTransformedLitVert& v : mBatch)
    {
        v.position = TVec3(0.0f, 0.0f, 0.1f);
        v.extra = 0.5f;
        v.color = TColor32();
        v.uv = TVec2(0.0f, 0.0f);
    }
    mEdges.reserve(std::size_t(mEdgeCapacity));
    mRowBuckets.assign(4096, -1);
    mActive.reserve(256);
    std::memset(mCells, 0, sizeof mCells);
    for (auto& buffer : mBufferColours)
        for (TColor32& c : buffer)
            c = TColor32();
    // Outline passes draw with colours 255 and 254, the glyph fill with colour 1; every other
    // colour shares the remaining buffer.
    for (int c = 0; c < 256; ++c)
        mBufferOfColour[c] = 2;
    mBufferOfColour[255] = 0;
    mBufferOfColour[254] = 1;
    mBufferOfColour[1] = 3;
    std::fill(std::begin(mCacheBuckets), std::end(mCacheBuckets), nullptr);
    ExtendCache();
    Calibrate();
}

TOxMiniVecDraw::~TOxMiniVecDraw()
{
    // A texture still locked for drawing gets its pixels back.
    if (mTexture && mTextureLocked)
        mTexture->Unlock();
    for (TCacheKey*& head : mCacheBuckets)
    {
        while (head)
        {
            TCacheKey* next = head->next;
            if (msForgetListener)
                msForgetListener(head);
            delete head;
            head = next;
        }
    }
    while (mFreeKeys)
    {
        TCacheKey* next = mFreeKeys->next;
        delete mFreeKeys;
        mFreeKeys = next;
    }
    while (mCacheFirstBlock)
    {
        TScanBlock* next = mCacheFirstBlock->next;
        delete mCacheFirstBlock;
        mCacheFirstBlock = next;
    }
}

void TOxMiniVecDraw::Calibrate()
{
    mCalibrated = true;
    mStartXOffset = mEndXOffset = mYOffset = 0.5f;
}

void TOxMiniVecDraw::SetOrigin(float x, float y)
{
    // Far-off or undefined origins are held where the integer conversions stay defined.
    constexpr float kFar = 1.0e8f;
    x = std::isnan(x) ? 0.0f : std::clamp(x, -kFar, kFar);
    y = std::isnan(y) ? 0.0f : std::clamp(y, -kFar, kFar);
    mOriginX = std::int32_t(x);
    mOriginY = std::int32_t(y);
    mOriginPhaseX = std::int32_t(x * 4.0f) % 4;
    mOriginPhaseY = std::int32_t(y * 4.0f) % 4;
}

bool TOxMiniVecDraw::Start(float x, float y)
{
    mGlyphSink = nullptr;
    SetOrigin(x, y);
    // Runs batched for a pixel target belong to it, not to the renderer.
    if (mHasTarget)
        Stop();
    if (TRenderer* renderer = TRenderer::GetExistingInstance())
        renderer->GetDefault2dEffect()->SetTexture(nullptr);
    return true;
}

bool TOxMiniVecDraw::Start(float x, float y, const TPixelTarget& target)
{
    mGlyphSink = nullptr;
    SetOrigin(x, y);
    if (!mHasTarget || !(target == mTarget))
    {
        // Runs batched for the previous target belong to it, not to the new one.
        if (mHasTarget || mVertexCount)
            Stop();
        mTarget = target;
        mHasTarget = true;
        mWrittenLeft = mWrittenTop = mWrittenRight = mWrittenBottom = 0;
        if (mClearOnStart && target.HoldsPixels())
        {
            auto* row = reinterpret_cast<std::uint8_t*>(target.pixels);
            for (int r = 0; r < target.height; ++r, row += target.pitch)
                std::memset(row, 0, std::size_t(target.width) * 4);
        }
    }
    return true;
}

bool TOxMiniVecDraw::Start(float x, float y, const std::shared_ptr<TTexture>& texture)
{
    if (!texture)
        return Start(x, y);
    mGlyphSink = nullptr;
    if (texture == mTexture)
    {
        SetOrigin(x, y);
        return true;
    }
    if (mHasTarget || mVertexCount || mTexture)
        Stop();
    TPixelTarget target; // without pixels when the lock fails: runs are dropped
    TColor32* pixels = nullptr;
    std::uint32_t pitch = 0;
    const TTexture::ELockModes mode = mClearOnStart ? TTexture::kLockWriteOnly : TTexture::kLockReadWrite;
    if (texture->Lock(&pixels, &pitch, mode))
    {
        mTextureLocked = true;
        target = TPixelTarget{pixels, std::int32_t(texture->GetWidth()), std::int32_t(texture->GetHeight()),
                              std::int32_t(pitch * 4)};
    }
    Start(x, y, target);
    mTexture = texture;
    return true;
}

bool TOxMiniVecDraw::Start(float x, float y, TGlyphSink& sink)
{
    if (mHasTarget || mVertexCount || mTexture)
        Stop();
    SetOrigin(x, y);
    mGlyphSink = &sink;
    return true;
}

void TOxMiniVecDraw::Stop()
{
    mGlyphSink = nullptr;
    Flush();
    mTarget = TPixelTarget();
    mHasTarget = false;
    if (mTexture)
    {
        const bool locked = std::exchange(mTextureLocked, false);
        const std::shared_ptr<TTexture> texture = std::move(mTexture);
        mTexture.reset();
        if (locked)
        {
            texture->Unlock();
            if (TWindowManager* manager = TWindowManager::GetInstance())
                manager->InvalidateScreen();
        }
    }
}

namespace {

// The alpha of coverage level k of a colour whose alpha is a: level k covers k + 1 of 16
// samples; levels 16 and above come from overlapping runs.
std::uint8_t LevelAlpha(std::uint32_t a, std::uint32_t k)
{
    return std::uint8_t(k < 16 ? (a * 16 * (k + 1)) >> 8 : (a * 255) >> 8);
}

} // namespace

void TOxMiniVecDraw::SetColor(int colour, const TColor& c, float alpha)
{
    if (colour < 0 || colour > 255)
        return;
    // An alpha outside 0..1 is held there instead of wrapping around the byte.
    alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    const std::uint32_t a = std::uint32_t(alpha * float(ColorChannelToByte(c.a))) & 0xFF;
    const auto r = std::uint8_t(ColorChannelToByte(c.r));
    const auto g = std::uint8_t(ColorChannelToByte(c.g));
    const auto b = std::uint8_t(ColorChannelToByte(c.b));
    TColor32* levels = mBufferColours[mBufferOfColour[colour]];
    for (std::uint32_t k = 0; k < 32; ++k)
        levels[k] = TColor32(r, g, b, LevelAlpha(a, k));
}

void TOxMiniVecDraw::AddLine(float x0, float x1, float y, TColor32 colour)
{
    TPreScaledTransformedLitVert* v = &mBatch[std::size_t(mVertexCount)];
    v[0].position.x = x0;
    v[0].position.y = y;
    v[0].color = colour;
    v[1].position.x = x1;
    v[1].position.y = y;
    v[1].color = colour;
    mVertexCount += 2;
    if (mVertexCount >= kBatchVertices)
        Flush();
}

void TOxMiniVecDraw::Flush()
{
    if (mVertexCount == 0)
        return;
    if (mHasTarget)
        FlushToPixelBuffer();
    else
        FlushToRenderer();
    mVertexCount = 0;
}

void TOxMiniVecDraw::FlushToRenderer()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer)
        return;
    // The shared 2D effect may have been given a texture by other drawing since Start.
    renderer->GetDefault2dEffect()->SetTexture(nullptr);
    mVertexSet.SetCount(std::uint32_t(mVertexCount));
    renderer->DrawVertices(TRenderer::kLineList, mVertexSet);
}

namespace {

// Blends a run of the colour into pixels whose alpha builds up (a picture made to be drawn over
// something else later): the run goes over the pixel as it would go over it on the screen, so
// the picture drawn later shows what drawing its runs there one after the other shows. With the
// run's alpha a and the pixel's d (0..255), the result's alpha is a + d (255 - a) / 255, and its
// colour the run's and the pixel's weighted by a and by what of d shows through the run.
void BlendRunBuildingAlpha(TColor32* begin, TColor32* end, TColor32 colour)
{
    const std::uint32_t a = colour.Alpha();
    if (a == 0)
        return;
    const std::uint32_t src[3] = {colour.Blue(), colour.Green(), colour.Red()};
    for (TColor32* p = begin; p != end; ++p)
    {
        const std::uint32_t d = p->Alpha();
        // Over a transparent pixel the run's colour is the result itself, and an opaque run
        // hides the pixel; most pixels of a fresh picture take one of these ways, without
        // divisions.
        if (d == 0 || a == 255)
        {
            *p = colour;
            continue;
        }
        const std::uint32_t shows = d * (255 - a); // the pixel's part, times 255
        const std::uint32_t weight = a * 255 + shows;
        const std::uint32_t dst[3] = {p->Blue(), p->Green(), p->Red()};
        std::uint32_t out[3];
        for (int c = 0; c < 3; ++c)
            out[c] = (a * 255 * src[c] + shows * dst[c] + weight / 2) / weight;
        *p = TColor32(std::uint8_t(out[2]), std::uint8_t(out[1]), std::uint8_t(out[0]),
                      std::uint8_t((weight + 127) / 255));
    }
}

// Blends a run of the colour over opaque pixels, keeping their alpha.
void BlendRun(TColor32* begin, TColor32* end, TColor32 colour)
{
    const std::uint32_t a = colour.Alpha();
    const std::uint32_t src[3] = {colour.Blue(), colour.Green(), colour.Red()};
    for (TColor32* p = begin; p != end; ++p)
    {
        const std::uint32_t dst[3] = {p->Blue(), p->Green(), p->Red()};
        std::uint32_t out[3];
        for (int c = 0; c < 3; ++c)
            out[c] = (a * src[c] + (255 - a) * dst[c]) / 255;
        *p = TColor32(std::uint8_t(out[2]), std::uint8_t(out[1]), std::uint8_t(out[0]), p->Alpha());
    }
}

} // namespace

TRect TOxMiniVecDraw::GetGlyphBounds(TGlyphId glyph, unsigned buffers) const
{
    const auto* key = static_cast<const TCacheKey*>(glyph);
    std::int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    ForEachRun(key->block, key->index, [&](const TRun& run) {
        if (run.end <= run.start || !(buffers & (1u << (run.buffer & 3))))
            return;
        left = std::min<std::int32_t>(left, run.start);
        right = std::max<std::int32_t>(right, run.end);
        top = std::min<std::int32_t>(top, run.row);
        bottom = std::max<std::int32_t>(bottom, run.row + 1);
    });
    return right > left ? TRect(left, top, right, bottom) : TRect();
}

void TOxMiniVecDraw::DrawGlyphCoverage(TGlyphId glyph, unsigned buffers, const TPixelTarget& target, std::int32_t x,
                                       std::int32_t y) const
{
    if (!target.HoldsPixels())
        return;
    const auto* key = static_cast<const TCacheKey*>(glyph);
    ForEachRun(key->block, key->index, [&](const TRun& run) {
        if (!(buffers & (1u << (run.buffer & 3))))
            return;
        const std::int64_t row = std::int64_t(y) + run.row;
        const std::int64_t first = std::max<std::int64_t>(std::int64_t(x) + run.start, 0);
        const std::int64_t end = std::min<std::int64_t>(std::int64_t(x) + run.end, target.width);
        if (row < 0 || row >= target.height || end <= first)
            return;
        auto* line = reinterpret_cast<TColor32*>(reinterpret_cast<std::uint8_t*>(target.pixels) + row * target.pitch);
        BlendRunBuildingAlpha(line + first, line + end,
                              TColor32(255, 255, 255, LevelAlpha(255, std::min<std::uint32_t>(run.level, 31))));
    });
}

void TOxMiniVecDraw::FlushToPixelBuffer()
{
    const TPixelTarget& t = mTarget;
    if (!t.HoldsPixels())
        return;
    const float width = float(t.width), height = float(t.height);
    std::int32_t left = mWrittenLeft, top = mWrittenTop, right = mWrittenRight, bottom = mWrittenBottom;
    if (right <= left)
    {
        left = top = INT32_MAX;
        right = bottom = INT32_MIN;
    }
    for (int i = 0; i + 1 < mVertexCount; i += 2)
    {
        const TPreScaledTransformedLitVert& v0 = mBatch[std::size_t(i)];
        const TPreScaledTransformedLitVert& v1 = mBatch[std::size_t(i) + 1];
        const float fy = v0.position.y - mYOffset;
        if (!(fy >= 0.0f && fy < height))
            continue;
        const float fx0 = v0.position.x - mStartXOffset;
        const int first = fx0 > 0.0f ? (fx0 < width ? int(fx0) : t.width) : 0;
        if (first >= t.width)
            continue;
        // The run's end column is exclusive, so a run reaching the right edge writes the last
        // column too.
        const float fx1 = v1.position.x - mEndXOffset;
        const int end = fx1 < width ? (fx1 > 0.0f ? int(fx1) : 0) : t.width;
        if (end <= first)
            continue;

        const TColor32 colour = v0.color;
        left = std::min(left, first);
        right = std::max(right, end);
        top = std::min(top, int(fy));
        bottom = std::max(bottom, int(fy) + 1);
        auto* row =
            reinterpret_cast<TColor32*>(reinterpret_cast<std::uint8_t*>(t.pixels) + std::ptrdiff_t(int(fy)) * t.pitch);
        if (mAlphaMode)
            BlendRunBuildingAlpha(row + first, row + end, colour);
        else if (mCopyMode)
            std::fill(row + first, row + end, colour);
        else
            BlendRun(row + first, row + end, colour);
    }
    if (right > left)
    {
        mWrittenLeft = left;
        mWrittenTop = top;
        mWrittenRight = right;
        mWrittenBottom = bottom;
    }
}

} // namespace VT51
