#include "core/render/draw_cache.h"

#include "core/render/texturetracker.h"
#include "gles/renderer_impl.h"
#include "ox/oxos.h"
#include "ox/str.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace VT51 {
namespace {

// Byte offset of the texture coordinates in a vertex of each layout.
size_t UVOffset(TVertexSet::EVertexType type)
{
    switch (type) {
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
    switch (type) {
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
    const uint8_t bytes[4] = {color.Red(), color.Green(), color.Blue(), color.Alpha()};
    uint32_t device;
    std::memcpy(&device, bytes, sizeof(device));
    return device;
}

// One placeholder vertex for the batch set until the buffer exists.
const TTransformedLitVert sPlaceholder{};

} // namespace

const uint16_t* TDrawCache::QuadIndices()
{
    static const std::array<uint16_t, kMaxQuads * 6> sIndices = [] {
        std::array<uint16_t, kMaxQuads * 6> indices{};
        for (uint32_t q = 0; q < kMaxQuads; ++q) {
            const auto first = uint16_t(q * 4);
            const uint16_t quad[6] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                      first, uint16_t(first + 2), uint16_t(first + 3)};
            std::copy(quad, quad + 6, indices.begin() + q * 6);
        }
        return indices;
    }();
    return sIndices.data();
}

TDrawCache::TDrawCache(TRendererImpl* device)
    : mDevice(device), mBatchSet(TVertexSet::kNoType, &sPlaceholder, 0)
{
    CheckBuffer();
}

TDrawCache::~TDrawCache() = default;

void TDrawCache::CheckBuffer()
{
    if (mBufferSize >= kBufferSize)
        return;
    mVertexBuffer.assign(kBufferSize, 0);
    mBufferSize = kBufferSize;
    mBatchSet = TVertexSet(mBatchSet.GetType(), mVertexBuffer.data(), 0);
    if (mIndexBuffer.empty()) {
        mIndexBuffer.assign(kIndexCapacity, 0);
        mIndexCapacity = kIndexCapacity;
        mPendingIndices = 0;
    }
    // A vertex type chosen before the buffer existed gets its capacity now.
    UpdateCapacity();
}

void TDrawCache::UpdateCapacity()
{
    mVertexCapacity = mStride ? std::min<uint32_t>(mBufferSize / mStride, 65535) : 0;
}

void TDrawCache::CheckVertexType(TVertexSet::EVertexType type)
{
    if (type == mBatchSet.GetType())
        return;
    Flush();
    mBatchSet.SetType(type);
    if (const uint32_t stride = TVertexSet::StrideOf(type)) {
        mStride = stride;
        UpdateCapacity();
    }
}

bool TDrawCache::CopyForDevice(uint8_t* dest, const void* source, uint32_t count)
{
    std::memcpy(dest, source, size_t(mStride) * count);
    const TVertexSet::EVertexType type = mBatchSet.GetType();
    const size_t colorOffset = ColorOffset(type);
    // All bits set in every colour: opaque white in either byte order.
    uint32_t allColors = colorOffset ? ~0u : 0u;
    if (colorOffset) {
        uint8_t* p = dest + colorOffset;
        for (uint32_t i = 0; i < count; ++i, p += mStride) {
            TColor32 color;
            std::memcpy(&color.value, p, sizeof(color.value));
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
    for (uint32_t i = 0; i < count; ++i, p += mStride) {
        TVec2 t;
        std::memcpy(&t, p, sizeof(t));
        t.x = t.x * uv[2] + uv[0];
        t.y = t.y * uv[3] + uv[1];
        std::memcpy(p, &t, sizeof(t));
    }
    return opaqueWhite;
}

void TDrawCache::MakeRoom(EBatchKind kind, uint32_t vertices, uint32_t indices)
{
    if (mKind != kind) {
        Flush();
        mKind = kind;
    }
    if (mPendingVertices + vertices > mVertexCapacity || mPendingIndices + indices > mIndexCapacity ||
        (kind == kQuads && mPendingVertices + vertices > kMaxQuads * 4))
        Flush();
}

void TDrawCache::AppendVertices(const TVertexSet& set)
{
    const uint32_t count = set.GetCount();
    const bool opaqueWhite = CopyForDevice(mVertexBuffer.data() + mBytesUsed, set.GetVertices(), count);
    mPendingOpaqueWhite = (mPendingVertices == 0 || mPendingOpaqueWhite) && opaqueWhite;
    mBytesUsed += mStride * count;
    mPendingVertices += count;
    mPending = true;
}

void TDrawCache::DrawAlone(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices, int count)
{
    Flush();
    const size_t bytes = size_t(mStride) * set.GetCount();
    // Sets that fit go through the batch buffer; larger ones through a buffer of their own.
    uint8_t* dest = mVertexBuffer.data();
    if (bytes > mVertexBuffer.size()) {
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

void TDrawCache::DrawVertices(TRenderer::EDrawType type, const TVertexSet& set)
{
    CheckVertexType(set.GetType());
    if (mStride == 0 || set.GetCount() == 0 || !set.GetVertices())
        return;
    if (set.GetCount() > mVertexCapacity) {
        DrawAlone(type, set, nullptr, 0);
        return;
    }
    if (type == TRenderer::kTriangleList) {
        MakeRoom(kTriangles, set.GetCount(), 0);
        AppendVertices(set);
    } else if (type == TRenderer::kTriangleFan && set.GetCount() == 4 &&
               set.GetType() == TVertexSet::kTransformedLitVert) {
        MakeRoom(kQuads, 4, 0);
        AppendVertices(set);
    } else {
        DrawAlone(type, set, nullptr, 0);
    }
}

void TDrawCache::DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices,
                                     int count)
{
    CheckVertexType(set.GetType());
    if (mStride == 0 || set.GetCount() == 0 || !set.GetVertices() || !indices || count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        if (indices[i] >= set.GetCount()) {
            oxWriteDbg(str::getFormatted("DrawIndexedVertices: index %d addresses no vertex of a set of %d vertices; "
                                         "the draw is refused",
                                         int(indices[i]), int(set.GetCount())));
            return;
        }
    }
    if (set.GetCount() > mVertexCapacity || type != TRenderer::kTriangleList || uint32_t(count) > mIndexCapacity) {
        DrawAlone(type, set, indices, count);
        return;
    }
    MakeRoom(kIndexed, set.GetCount(), uint32_t(count));
    // Every index is below the set's count and the batch never holds more than 65535
    // vertices, so the rebased index always fits 16 bits.
    uint16_t* destIndices = mIndexBuffer.data() + mPendingIndices;
    const uint32_t base = mPendingVertices;
    for (int i = 0; i < count; ++i)
        destIndices[i] = uint16_t(indices[i] + base);
    mPendingIndices += uint32_t(count);
    AppendVertices(set);
}

void TDrawCache::Flush()
{
    if (!mPending)
        return;
    mPending = false;
    mBatchSet.SetCount(mPendingVertices);
    TTextureTracker::GetInstance()->StartDrawing(mDevice->GetTexture());
    switch (mKind) {
    case kIndexed:
        mDevice->DrawIndexedVertices(TRenderer::kTriangleList, mBatchSet, mIndexBuffer.data(), int(mPendingIndices),
                                     mPendingOpaqueWhite);
        mPendingIndices = 0;
        break;
    case kQuads:
        mDevice->DrawIndexedVertices(TRenderer::kTriangleList, mBatchSet, QuadIndices(),
                                     int(mPendingVertices / 4 * 6), mPendingOpaqueWhite);
        break;
    case kTriangles: mDevice->DrawVertices(TRenderer::kTriangleList, mBatchSet, mPendingOpaqueWhite); break;
    }
    mBytesUsed = 0;
    mPendingVertices = 0;
}

} // namespace VT51
