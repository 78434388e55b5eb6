/*
 * Collects small draws in a CPU buffer and hands them to the renderer as fewer, larger triangle
 * lists. A draw settles the vertex type, makes room for its kind (triangles, indexed triangles or
 * quads), picks a batch matching the device's texture page and blend mode, and appends
 * device-ready vertices. Triangles and indexed draws share one batch at a time, while quads may
 * wait in several and be reordered where they do not overlap. Flushing sets the device's texture
 * and blend mode per batch and then puts back those it found. Texture changes reported by the
 * listener force out the pending draws that depend on the old pixels.
 */
#include "core/render/draw_cache.h"

#include "core/render/texturetracker.h"
#include "gles/renderer_impl.h"
#include "ox/effect.h"
#include "ox/oxos.h"
#include "ox/str.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <limits>

namespace VT51 {
namespace {

// Byte offset of the texture coordinates in a vertex of each layout.
size_t UVOffset(TVertexSet::EVertexType type)
{
    switch (type)
    {
    case TVertexSet::kVert: return offsetof(TVert, uv);
    case TVertexSet::kLitVert: return offsetof(TLitVert, uv);
    case TVertexSet::kTransformedLitVert: return offsetof(TTransformedLitVert, uv);
    case TVertexSet::kPreScaledTransformedLitVert: return offsetof(TPreScaledTransformedLitVert, uv);
    default: return 0;
    }
}

// Byte offset of the packed colour, or 0 for a layout without one.
size_t ColorOffset(TVertexSet::EVertexType type)
{
    switch (type)
    {
    case TVertexSet::kLitVert: return offsetof(TLitVert, color);
    case TVertexSet::kTransformedLitVert: return offsetof(TTransformedLitVert, color);
    case TVertexSet::kPreScaledTransformedLitVert: return offsetof(TPreScaledTransformedLitVert, color);
    default: return 0;
    }
}

// A packed colour (alpha, red, green, blue from the high byte down) as the device reads a
// colour array: the bytes red, green, blue, alpha in memory order.
uint32_t ToDeviceColor(const TColor32& color)
{
    // Building the value from bytes gives the same memory order on any host. A colour of
    // 0x80112233 becomes the bytes 11 22 33 80, which a little-endian machine reads back as
    // 0x80332211.
    const uint8_t bytes[4] = {color.Red(), color.Green(), color.Blue(), color.Alpha()};
    uint32_t device;
    std::memcpy(&device, bytes, sizeof(device));
    return device;
}

// The area of a quad that may cover any pixel of the target, and beyond.
constexpr TQuadIndex::TArea kEverywhere{-std::numeric_limits<float>::infinity(),
                                        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::infinity()};

// One placeholder vertex for the batch set until the buffer exists.
const TTransformedLitVert sPlaceholder{};

} // namespace

const uint16_t* TDrawCache::QuadIndices()
{
    // Built once, on the first call. Each quad is split along its 0-2 diagonal, so quad 1 gets the
    // indices 4, 5, 6 and 4, 6, 7. The first index is narrowed to 16 bits, which holds kMaxQuads
    // to 16384 at most.
    static const std::array<uint16_t, kMaxQuads* 6> sIndices = [] {
        std::array<uint16_t, kMaxQuads * 6> indices{};
        for (uint32_t q = 0; q < kMaxQuads; ++q)
        {
            const auto first = uint16_t(q * 4);
            const uint16_t quad[6] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                      first, uint16_t(first + 2), uint16_t(first + 3)};
            std::copy(quad, quad + 6, indices.begin() + q * 6);
        }
        return indices;
    }();
    return sIndices.data();
}

TDrawCache::TDrawCache(TRendererImpl* device) : mDevice(device), mBatchSet(TVertexSet::kNoType, &sPlaceholder, 0)
{
    CheckBuffer();
    // MakeRoom keeps the pending quads within this number, so adding one does not reallocate the
    // list.
    mPendingQuads.reserve(kMaxQuads);
    // The listener is registered by address, so the destructor has to take it out again before the
    // object goes.
    TTextureData::AddChangeListener(this);
}

TDrawCache::~TDrawCache()
{
    TTextureData::RemoveChangeListener(this);
}

void TDrawCache::CheckBuffer()
{
    if (mBufferSize >= kBufferSize)
        return;
    mVertexBuffer.assign(kBufferSize, 0);
    mGatherBuffer.assign(kBufferSize, 0);
    mBufferSize = kBufferSize;
    // The set still points at the placeholder, or at storage that assign may have replaced, so it
    // is made again on the new buffer with its type kept.
    mBatchSet = TVertexSet(mBatchSet.GetType(), mVertexBuffer.data(), 0);
    if (mIndexBuffer.empty())
    {
        mIndexBuffer.assign(kIndexCapacity, 0);
        mIndexCapacity = kIndexCapacity;
        mPendingIndices = 0;
    }
    // A vertex type chosen before the buffer existed gets its capacity now.
    UpdateCapacity();
}

void TDrawCache::SetReordering(bool on)
{
    // The pending batches were formed under the old setting. With reordering off, BatchForQuad
    // looks for a count of exactly 1 before it flushes, and several batches left open would slip
    // past that test.
    Flush();
    mReordering = on;
}

void TDrawCache::UpdateCapacity()
{
    // Whole vertices only: 1000 bytes at a stride of 24 hold 41. The cap of 65535 lets a vertex
    // number fit a 16-bit index, and a stride of 0 gives no capacity instead of a division by
    // zero.
    mVertexCapacity = mStride ? std::min<uint32_t>(mBufferSize / mStride, 65535) : 0;
}

void TDrawCache::CheckVertexType(TVertexSet::EVertexType type)
{
    if (type == mBatchSet.GetType())
        return;
    // The pending vertices are laid out with the old stride, so they must be drawn before the type
    // and stride change.
    Flush();
    mBatchSet.SetType(type);
    if (const uint32_t stride = TVertexSet::StrideOf(type))
    {
        mStride = stride;
        UpdateCapacity();
    }
}

// Copies vertices of the current type to dest and converts them there, leaving the caller's data
// alone. It reads the device's current texture, so it must run while the texture of this draw is
// still set. The result is true when the layout has a colour and every vertex is opaque white.
bool TDrawCache::CopyForDevice(uint8_t* dest, const void* source, uint32_t count)
{
    std::memcpy(dest, source, size_t(mStride) * count);
    const TVertexSet::EVertexType type = mBatchSet.GetType();
    const size_t colorOffset = ColorOffset(type);
    // All bits set in every colour: opaque white in either byte order.
    uint32_t allColors = colorOffset ? ~0u : 0u;
    if (colorOffset)
    {
        uint8_t* p = dest + colorOffset;
        for (uint32_t i = 0; i < count; ++i, p += mStride)
        {
            // Copied out and back with memcpy because the byte buffer promises no alignment or
            // type for the colour.
            TColor32 color;
            std::memcpy(&color.value, p, sizeof(color.value));
            // One cleared bit in any vertex stays cleared, so the value remains all ones only if
            // every colour was.
            allColors &= color.value;
            const uint32_t device = ToDeviceColor(color);
            std::memcpy(p, &device, sizeof(device));
        }
    }
    const bool opaqueWhite = allColors == ~0u;
    const TTexturePtr& texture = mDevice->GetTexture();
    float uv[4];
    bool rotated = false;
    if (!texture || !texture->GetUV(uv, rotated))
        return opaqueWhite;
    uint8_t* p = dest + UVOffset(type);
    for (uint32_t i = 0; i < count; ++i, p += mStride)
    {
        TVec2 t;
        std::memcpy(&t, p, sizeof(t));
        // Maps the texture's own coordinates into its page: uv holds the offset in its first two
        // values and the scale in the last two. With uv = {0.25, 0.5, 0.125, 0.125}, the
        // coordinate (1, 0) becomes (0.375, 0.5).
        t.x = t.x * uv[2] + uv[0];
        t.y = t.y * uv[3] + uv[1];
        std::memcpy(p, &t, sizeof(t));
    }
    return opaqueWhite;
}

void TDrawCache::MakeRoom(EBatchKind kind, uint32_t vertices, uint32_t indices)
{
    // Flush draws by mKind, so the old kind must stay in place until the pending draws are out.
    if (mKind != kind)
    {
        Flush();
        mKind = kind;
    }
    // This flushes for lack of room but cannot make a set fit that is larger than the empty
    // buffers; callers send those to DrawAlone first. The quad limit keeps a batch within the
    // table of QuadIndices.
    if (mPendingVertices + vertices > mVertexCapacity || mPendingIndices + indices > mIndexCapacity ||
        (kind == kQuads && mPendingVertices + vertices > kMaxQuads * 4))
        Flush();
}

void TDrawCache::UpdateDevicePage()
{
    // The page is worked out again only when the device's texture differs from the last one seen.
    // Textures with a common backing texture get the same page and can therefore share a batch;
    // one without a backing is its own page, and no texture gives a null page.
    const TTexturePtr& texture = mDevice->GetTexture();
    if (texture == mDeviceTexture)
        return;
    mDeviceTexture = texture;
    const TTexturePtr backing = texture ? texture->GetBackingTexture() : nullptr;
    mDevicePage = backing ? backing.get() : texture.get();
    mDevicePageData = texture ? texture->GetDeviceData() : nullptr;
}

bool TDrawCache::IsDeviceState(const TBatch& batch) const
{
    // Compares with the remembered page, so UpdateDevicePage has to run first after a possible
    // texture change.
    return batch.page == mDevicePage && batch.blendMode == mDevice->GetBlendMode();
}

uint32_t TDrawCache::OpenBatch()
{
    // The caller must have checked that a slot is free.
    TBatch& batch = mBatches[mBatchCount];
    batch.texture = mDevice->GetTexture();
    batch.page = mDevicePage;
    batch.pageData = mDevicePageData;
    batch.blendMode = mDevice->GetBlendMode();
    // Starts true because AppendVertices can only turn it off: one set that is not opaque white
    // settles it for the batch.
    batch.opaqueWhite = true;
    batch.quads = 0;
    batch.firstQuad = batch.lastQuad = kNoQuad;
    // With a single batch there is no order to keep, so the overlap index is built only when a
    // second one opens, from the quads that arrived before it.
    if (++mBatchCount == 2 && mReordering)
        IndexPendingQuads();
    return mBatchCount - 1;
}

void TDrawCache::IndexPendingQuads()
{
    // The index must span the same space as the quad areas: the render target's size for quads
    // placed in target pixels, otherwise the viewport's size.
    if (mTargetPixels)
    {
        uint32_t width = 0, height = 0;
        mDevice->GetRenderTargetDims(width, height);
        mIndex.Reset(float(width), float(height));
    }
    else
    {
        const TRect viewport = mDevice->GetViewport();
        mIndex.Reset(float(viewport.right - viewport.left), float(viewport.bottom - viewport.top));
    }
    for (const TPendingQuad& quad : mPendingQuads)
        mIndex.Add(quad.area, quad.batch);
    mIndexing = true;
}

// Records a quad and links it to the end of its batch's list, so a batch is later drawn in arrival
// order. The quad's number is also its slot in the vertex buffer, so its four vertices must be
// appended before another quad is added.
void TDrawCache::AddQuad(const TQuadIndex::TArea& area, uint32_t batch)
{
    TBatch& joined = mBatches[batch];
    ++joined.quads;
    const auto quad = uint32_t(mPendingQuads.size());
    if (quad == 0)
    {
        mPendingExtent = area;
        // The first quad clears the binding left from earlier draws; DrawVertices sets it again
        // afterwards if this quad is cut.
        mBoundToClipping = false;
    }
    else
    {
        mPendingExtent = {std::min(mPendingExtent.left, area.left), std::min(mPendingExtent.top, area.top),
                          std::max(mPendingExtent.right, area.right), std::max(mPendingExtent.bottom, area.bottom)};
    }
    mPendingQuads.push_back({area, batch, kNoQuad});
    if (joined.lastQuad != kNoQuad)
        mPendingQuads[joined.lastQuad].nextInBatch = quad;
    else
        joined.firstQuad = quad;
    joined.lastQuad = quad;
    if (mIndexing)
        mIndex.Add(area, batch);
}

void TDrawCache::UseBatchOfDeviceState()
{
    UpdateDevicePage();
    // Triangles and indexed draws are not tracked by area, so they cannot be reordered: a change
    // of page or blend mode draws what is pending first.
    if (mPending && !IsDeviceState(mBatches[0]))
        Flush();
    if (!mPending)
        OpenBatch();
}

uint32_t TDrawCache::BatchForQuad(const TQuadIndex::TArea& area)
{
    UpdateDevicePage();
    // The earliest batch of this page and blend mode after the latest batch holding a quad
    // under this one; with none of them, a batch of its own. Placing quads as early as they may
    // go keeps the later batches clear for the quads that follow. Nothing is compared when the
    // only batch of this page and blend mode is the latest.
    int32_t first = TQuadIndex::kNone, last = TQuadIndex::kNone;
    for (uint32_t b = 0; b < mBatchCount; ++b)
    {
        if (IsDeviceState(mBatches[b]))
        {
            first = first == TQuadIndex::kNone ? int32_t(b) : first;
            last = int32_t(b);
        }
    }
    if (last != TQuadIndex::kNone && last == int32_t(mBatchCount) - 1 && (first == last || !mReordering))
        return uint32_t(last);
    if (first != TQuadIndex::kNone && mReordering)
    {
        // Take batches of pages A, B, A with the same blend mode and a new quad of A: first is 0
        // and last is 2. If the quad lies over one in batch 1, the search starts there, passes B
        // and joins batch 2; if it lies over nothing, it joins batch 0. Joining the very batch
        // that holds the quad underneath is fine, since a batch keeps arrival order.
        const int32_t under = mIndex.LatestOverlapping(area, first - 1, last, mOverlapChecks);
        for (int32_t b = std::max(first, under); b <= last; ++b)
            if (IsDeviceState(mBatches[size_t(b)]))
                return uint32_t(b);
    }
    // Flushing empties the batches, so the one opened next becomes batch 0.
    if (mBatchCount == (mReordering ? kMaxQuadBatches : 1))
        Flush();
    return OpenBatch();
}

void TDrawCache::AppendVertices(const TVertexSet& set, uint32_t batch)
{
    const uint32_t count = set.GetCount();
    // Relies on MakeRoom having been called, as nothing here checks the space left.
    const bool opaqueWhite = CopyForDevice(mVertexBuffer.data() + mBytesUsed, set.GetVertices(), count);
    mBatches[batch].opaqueWhite = mBatches[batch].opaqueWhite && opaqueWhite;
    mBytesUsed += mStride * count;
    mPendingVertices += count;
    mPending = true;
}

void TDrawCache::DrawAlone(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices, int count)
{
    // Drawing the pending work first keeps the order of draws, and also frees the batch buffer to
    // serve as scratch space below.
    Flush();
    const size_t bytes = size_t(mStride) * set.GetCount();
    // Sets that fit go through the batch buffer; larger ones through a buffer of their own.
    uint8_t* dest = mVertexBuffer.data();
    if (bytes > mVertexBuffer.size())
    {
        // This buffer grows to the largest set drawn so far and is then reused.
        if (mAloneBuffer.size() < bytes)
            mAloneBuffer.resize(bytes);
        dest = mAloneBuffer.data();
    }
    const bool opaqueWhite = CopyForDevice(dest, set.GetVertices(), set.GetCount());
    TTextureTracker::GetInstance()->StartDrawing(mDevice->GetTexture());
    const TVertexSet copy(set, dest);
    if (indices)
        mDevice->DrawIndexedVertices(type, copy, indices, count, opaqueWhite);
    else
        mDevice->DrawVertices(type, copy, opaqueWhite);
}

// Returns the bounding box used to decide which quads overlap. For the two alpha blend modes the
// box shrinks to where visiblePart (left, top, right and bottom in texture coordinates) lands, so
// that quads touching only at transparent borders can still be reordered. Other blend modes may
// change pixels there too and keep the whole box.
TQuadIndex::TArea TDrawCache::QuadArea(const TTransformedLitVert* verts, const float* visiblePart) const
{
    auto extent = [](const TVec2* points) {
        TQuadIndex::TArea bounds{points[0].x, points[0].y, points[0].x, points[0].y};
        for (int i = 1; i < 4; ++i)
        {
            bounds.left = std::min(bounds.left, points[i].x);
            bounds.top = std::min(bounds.top, points[i].y);
            bounds.right = std::max(bounds.right, points[i].x);
            bounds.bottom = std::max(bounds.bottom, points[i].y);
        }
        return bounds;
    };
    TVec2 corners[4];
    for (int i = 0; i < 4; ++i)
    {
        corners[i] = TVec2(verts[i].position.x, verts[i].position.y);
        // A corner at infinity or not a number: where the device draws such a quad is not
        // known, so it may cover any pixel of the target.
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y))
            return kEverywhere;
    }
    const TQuadIndex::TArea whole = extent(corners);
    const int32_t blend = mDevice->GetBlendMode();
    if (!visiblePart || (blend != TEffect::kBlendAlpha && blend != TEffect::kBlendAdditiveAlpha))
        return whole;
    // The quad maps texture coordinates to positions affinely: position = p0 + M (uv - uv0),
    // with M found from the quad's edges at corner 0.
    const TVec2 uv0 = verts[0].uv, du1 = verts[1].uv - uv0, du3 = verts[3].uv - uv0;
    const TVec2 dp1 = corners[1] - corners[0], dp3 = corners[3] - corners[0];
    const float det = du1.x * du3.y - du3.x * du1.y;
    // Texture coordinates that span no area cannot be inverted into positions.
    if (std::fabs(det) < 1e-12f)
        return whole;
    const float inv[4] = {du3.y / det, -du3.x / det, -du1.y / det, du1.x / det}; // rows of the inverse
    // With corners 0, 1 and 3 at (10, 20), (110, 20) and (10, 70) and coordinates (0, 0), (1, 0)
    // and (0, 1), mx is (100, 0) and my is (0, 50). A visible part of {0.25, 0, 0.75, 0.5} then
    // covers x from 35 to 85 and y from 20 to 45.
    const TVec2 mx(dp1.x * inv[0] + dp3.x * inv[2], dp1.x * inv[1] + dp3.x * inv[3]);
    const TVec2 my(dp1.y * inv[0] + dp3.y * inv[2], dp1.y * inv[1] + dp3.y * inv[3]);
    const float us[2] = {visiblePart[0], visiblePart[2]}, vs[2] = {visiblePart[1], visiblePart[3]};
    TVec2 visible[4];
    for (int i = 0; i < 4; ++i)
    {
        const TVec2 d(us[i & 1] - uv0.x, vs[i >> 1] - uv0.y);
        visible[i] = TVec2(corners[0].x + mx.x * d.x + mx.y * d.y, corners[0].y + my.x * d.x + my.y * d.y);
    }
    const TQuadIndex::TArea part = extent(visible);
    // NaN texture coordinates pass the determinant test, as any comparison with NaN is false, so
    // the result is checked too.
    if (!std::isfinite(part.left) || !std::isfinite(part.top) || !std::isfinite(part.right) ||
        !std::isfinite(part.bottom))
        return whole;
    // Cut to the quad itself, because the visible part may reach beyond the coordinates that the
    // quad shows.
    return {std::max(whole.left, part.left), std::max(whole.top, part.top), std::min(whole.right, part.right),
            std::min(whole.bottom, part.bottom)};
}

void TDrawCache::DrawVertices(TRenderer::EDrawType type, const TVertexSet& set, const float* visiblePart,
                              const TVec2* targetOrigin)
{
    // Comes first because the capacity tested below depends on the stride of this type.
    CheckVertexType(set.GetType());
    if (mStride == 0 || set.GetCount() == 0 || !set.GetVertices())
        return;
    if (set.GetCount() > mVertexCapacity)
    {
        DrawAlone(type, set, nullptr, 0);
        return;
    }
    if (type == TRenderer::kTriangleList)
    {
        MakeRoom(kTriangles, set.GetCount(), 0);
        UseBatchOfDeviceState();
        AppendVertices(set);
    }
    else if (type == TRenderer::kTriangleFan && set.GetCount() == 4 && set.GetType() == TVertexSet::kTransformedLitVert)
    {
        const auto* verts = static_cast<const TTransformedLitVert*>(set.GetVertices());
        TTransformedLitVert moved[4];
        if (targetOrigin)
        {
            // The caller's vertices are const, so the shift into target pixels is done on a copy.
            for (int i = 0; i < 4; ++i)
            {
                moved[i] = verts[i];
                moved[i].position.x += targetOrigin->x;
                moved[i].position.y += targetOrigin->y;
            }
            verts = moved;
        }
        const bool targetPixels = targetOrigin != nullptr;
        const TQuadIndex::TArea area = QuadArea(verts, visiblePart);
        // A quad that the viewport or clipping rectangle cuts binds the pending quads to them,
        // if they lie inside (else they are drawn first).
        const bool cut = targetPixels && !InsideDeviceClipping(area);
        // One pair of flags serves all pending quads, so quads in different spaces cannot wait
        // together. Clipping works likewise: if pending quads reach x = 150 and the clip now ends
        // at 100, binding them for the sake of a new cut quad would trim them as well, so they are
        // drawn first.
        if (mPending && mKind == kQuads &&
            (mTargetPixels != targetPixels || (cut && !mBoundToClipping && !InsideDeviceClipping(mPendingExtent))))
            Flush();
        MakeRoom(kQuads, 4, 0);
        // Set after MakeRoom, whose flush still needs the old value for the quads it draws.
        if (!mPending)
            mTargetPixels = targetPixels;
        const uint32_t batch = BatchForQuad(area);
        ++mQuadsBatched;
        AddQuad(area, batch);
        // Must follow AddQuad, which clears the flag for a first quad.
        mBoundToClipping = mBoundToClipping || cut;
        AppendVertices(TVertexSet(verts, 4), batch);
    }
    else
    {
        DrawAlone(type, set, nullptr, 0);
    }
}

void TDrawCache::DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices,
                                     int count)
{
    CheckVertexType(set.GetType());
    if (mStride == 0 || set.GetCount() == 0 || !set.GetVertices() || !indices || count <= 0)
        return;
    // All indices are checked before anything is queued, so a refused draw leaves no part of
    // itself in the batch.
    for (int i = 0; i < count; ++i)
    {
        if (indices[i] >= set.GetCount())
        {
            oxWriteDbg(str::getFormatted("DrawIndexedVertices: index %d addresses no vertex of a set of %d vertices; "
                                         "the draw is refused",
                                         int(indices[i]), int(set.GetCount())));
            return;
        }
    }
    if (set.GetCount() > mVertexCapacity || type != TRenderer::kTriangleList || uint32_t(count) > mIndexCapacity)
    {
        DrawAlone(type, set, indices, count);
        return;
    }
    MakeRoom(kIndexed, set.GetCount(), uint32_t(count));
    UseBatchOfDeviceState();
    // Every index is below the set's count and the batch never holds more than 65535
    // vertices, so the rebased index always fits 16 bits.
    uint16_t* destIndices = mIndexBuffer.data() + mPendingIndices;
    // Read after the calls that may flush and before the vertices are appended: with 12 vertices
    // pending, index 2 of this set becomes 14.
    const uint32_t base = mPendingVertices;
    for (int i = 0; i < count; ++i)
        destIndices[i] = uint16_t(indices[i] + base);
    mPendingIndices += uint32_t(count);
    AppendVertices(set);
}

void TDrawCache::DrawBatch(const TBatch& batch, const TVertexSet& set, const uint16_t* indices, int count)
{
    // Leaves the batch's texture and blend mode on the device; Flush and FlushThrough put the
    // former ones back.
    mDevice->SetTexture(batch.texture);
    mDevice->SetBlendMode(batch.blendMode);
    TTextureTracker::GetInstance()->StartDrawing(batch.texture);
    mDevice->DrawInTargetPixels(mTargetPixels && mKind == kQuads, mBoundToClipping);
    if (indices)
        mDevice->DrawIndexedVertices(TRenderer::kTriangleList, set, indices, count, batch.opaqueWhite);
    else
        mDevice->DrawVertices(TRenderer::kTriangleList, set, batch.opaqueWhite);
    // Switched off again so that later draws sent straight to the device are not taken as target
    // pixels.
    mDevice->DrawInTargetPixels(false, false);
}

bool TDrawCache::InsideDeviceClipping(const TQuadIndex::TArea& area) const
{
    const TURect clip = mDevice->GetClipRectangle();
    const TRect viewport = mDevice->GetViewport();
    // The area must lie within both rectangles, edges included. An area reaching to infinity
    // fails, so such a quad counts as cut.
    return area.left >= float(std::max(clip.left, viewport.left)) &&
           area.top >= float(std::max(clip.top, viewport.top)) &&
           area.right <= float(std::min(clip.right, viewport.right)) &&
           area.bottom <= float(std::min(clip.bottom, viewport.bottom));
}

void TDrawCache::DrawQuadBatch(uint32_t batch)
{
    const size_t quadBytes = size_t(mStride) * 4;
    uint8_t* gathered = mGatherBuffer.data();
    // Quads of different batches lie mixed in the vertex buffer, so this batch's are gathered side
    // by side. With quads 0 and 2 at a stride of 24, the 96-byte blocks at 0 and 192 go to 0 and
    // 96. The gather buffer is as large as the vertex buffer, so they fit.
    for (uint32_t q = mBatches[batch].firstQuad; q != kNoQuad; q = mPendingQuads[q].nextInBatch)
    {
        std::memcpy(gathered, mVertexBuffer.data() + size_t(q) * quadBytes, quadBytes);
        gathered += quadBytes;
    }
    const uint32_t quads = mBatches[batch].quads;
    const TVertexSet set(mBatchSet.GetType(), mGatherBuffer.data(), quads * 4);
    DrawBatch(mBatches[batch], set, QuadIndices(), int(quads * 6));
}

void TDrawCache::Flush()
{
    if (!mPending)
        return;
    // Nothing is pending while the batches are drawn: a texture loaded for its first draw
    // tells the cache of its new pixels, which then has nothing to draw first.
    mPending = false;
    // The device's texture and blend mode are those of the draws still to come.
    const TTexturePtr texture = mDevice->GetTexture();
    const int32_t blendMode = mDevice->GetBlendMode();
    mBatchSet.SetCount(mPendingVertices);
    switch (mKind)
    {
    case kIndexed: DrawBatch(mBatches[0], mBatchSet, mIndexBuffer.data(), int(mPendingIndices)); break;
    case kQuads:
        if (mBatchCount == 1)
        {
            // A lone batch already lies in one piece and needs no gathering; 12 vertices are 3
            // quads and so 18 indices.
            DrawBatch(mBatches[0], mBatchSet, QuadIndices(), int(mPendingVertices / 4 * 6));
        }
        else
        {
            // Ascending order matters: BatchForQuad puts a quad no earlier than the latest batch
            // it overlaps.
            for (uint32_t b = 0; b < mBatchCount; ++b)
                DrawQuadBatch(b);
        }
        break;
    case kTriangles: DrawBatch(mBatches[0], mBatchSet, nullptr, 0); break;
    }
    EmptyBatches();
    mDevice->SetTexture(texture);
    mDevice->SetBlendMode(blendMode);
}

void TDrawCache::EmptyBatches()
{
    // Lets go of the textures, which the batch slots would otherwise hold on to until reused.
    for (uint32_t b = 0; b < mBatchCount; ++b)
        mBatches[b].texture.reset();
    mBatchCount = 0;
    mPending = false;
    mBytesUsed = 0;
    mPendingVertices = 0;
    mPendingIndices = 0;
    mPendingQuads.clear();
    mIndexing = false;
}

// Draws the batches up to and including last and keeps the later ones pending. The earlier batches
// must go too, since last may hold quads that lie over theirs. When nothing would remain, or the
// pending draws are not quads, it is a plain flush.
void TDrawCache::FlushThrough(uint32_t last)
{
    if (mKind != kQuads || last + 1 >= mBatchCount)
    {
        Flush();
        return;
    }
    const TTexturePtr texture = mDevice->GetTexture();
    const int32_t blendMode = mDevice->GetBlendMode();
    mPending = false;
    for (uint32_t b = 0; b <= last; ++b)
        DrawQuadBatch(b);
    mPending = true;
    // Needed before any new quad arrives: the drawn quads still occupy slots and batch numbers.
    KeepBatchesFrom(last + 1);
    mDevice->SetTexture(texture);
    mDevice->SetBlendMode(blendMode);
}

void TDrawCache::KeepBatchesFrom(uint32_t first)
{
    for (uint32_t b = 0; b < mBatchCount; ++b)
    {
        if (b < first)
        {
            mBatches[b].texture.reset();
        }
        else
        {
            // Moving down in ascending order is safe for first of 1 or more, as the target slot
            // has already been released or moved.
            mBatches[b - first] = std::move(mBatches[b]);
            TBatch& kept = mBatches[b - first];
            kept.quads = 0;
            kept.firstQuad = kept.lastQuad = kNoQuad;
        }
    }
    mBatchCount -= first;
    // The quads still pending, in arrival order, to the front of the buffer.
    const size_t quadBytes = size_t(mStride) * 4;
    std::vector<TPendingQuad>& quads = mPendingQuads;
    size_t kept = 0;
    for (size_t q = 0; q < quads.size(); ++q)
    {
        if (quads[q].batch < first)
            continue;
        if (kept != q)
            std::memmove(mVertexBuffer.data() + kept * quadBytes, mVertexBuffer.data() + q * quadBytes, quadBytes);
        // If the pending quads belong to batches 0, 2, 1, 2 and first is 2, quads 1 and 3 move to
        // slots 0 and 1, and below their batch becomes 0. Slot and quad number agree again, as
        // DrawQuadBatch requires.
        quads[kept++] = quads[q];
    }
    quads.resize(kept);
    mPendingVertices = uint32_t(kept * 4);
    mBytesUsed = uint32_t(kept * quadBytes);
    // Their batches linked again, renumbered.
    for (size_t q = 0; q < kept; ++q)
    {
        TPendingQuad& quad = quads[q];
        quad.batch -= first;
        quad.nextInBatch = kNoQuad;
        TBatch& batch = mBatches[quad.batch];
        ++batch.quads;
        if (batch.lastQuad != kNoQuad)
            quads[batch.lastQuad].nextInBatch = uint32_t(q);
        else
            batch.firstQuad = uint32_t(q);
        batch.lastQuad = uint32_t(q);
    }
    // The index still holds the old batch numbers and the drawn quads, so it is dropped and
    // rebuilt if several batches remain.
    mIndexing = false;
    if (mBatchCount > 1 && mReordering)
        IndexPendingQuads();
}

void TDrawCache::OnTextureAccess(const TTextureData& data, EAccess access)
{
    if (!mPending)
        return;
    // Every pending batch draws into the current target.
    const TTexturePtr& target = mDevice->GetRenderTarget();
    // Reading the target needs the pending draws to be in it, and writing must come after them, so
    // both kinds of access flush everything.
    if (target && target->GetDeviceData() == &data)
    {
        Flush();
        return;
    }
    // Reading a texture that the batches merely draw from does not change what they will show.
    if (access == kReading)
        return;
    // Searching from the latest batch down means that flushing through the first match also draws
    // every earlier batch using the same data, before its pixels change.
    for (uint32_t b = mBatchCount; b-- > 0;)
    {
        if (mBatches[b].pageData == &data)
        {
            FlushThrough(b);
            return;
        }
    }
}

} // namespace VT51
