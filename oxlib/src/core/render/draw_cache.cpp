#include "core/render/draw_cache.h"

#include "core/render/texturetracker.h"
#include "gles/renderer_impl.h"
#include "ox/oxos.h"
#include "ox/str.h"

#include <algorithm>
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

// One placeholder vertex for the batch set until the buffer exists.
const TTransformedLitVert sPlaceholder{};

} // namespace

TDrawCache::TDrawCache(TRendererData* data, TRendererImpl* device)
    : mData(data), mDevice(device), mBatchSet(TVertexSet::kNoType, &sPlaceholder, 0)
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

void TDrawCache::FixUV(uint8_t* dest, uint32_t count)
{
    const TTexturePtr& texture = mDevice->GetTexture();
    float uv[4];
    bool rotated = false;
    if (!texture || !texture->GetUV(uv, rotated))
        return;
    uint8_t* p = dest + UVOffset(mBatchSet.GetType());
    for (uint32_t i = 0; i < count; ++i, p += mStride) {
        TVec2 t;
        std::memcpy(&t, p, sizeof(t));
        t.x = t.x * uv[2] + uv[0];
        t.y = t.y * uv[3] + uv[1];
        std::memcpy(p, &t, sizeof(t));
    }
}

void TDrawCache::Append(const TVertexSet& set)
{
    const uint32_t count = set.GetCount();
    if (mIndexed) {
        Flush();
        mIndexed = false;
    }
    if (mPendingVertices + count > mVertexCapacity)
        Flush();
    uint8_t* dest = mVertexBuffer.data() + mBytesUsed;
    std::memcpy(dest, set.GetVertices(), size_t(mStride) * count);
    FixUV(dest, count);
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
    std::memcpy(dest, set.GetVertices(), bytes);
    FixUV(dest, set.GetCount());
    TTextureTracker::GetInstance()->StartDrawing(mDevice->GetTexture());
    const TVertexSet copy(set, dest);
    if (indices)
        mDevice->DrawIndexedVertices(type, copy, indices, count);
    else
        mDevice->DrawVertices(type, copy);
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
        Append(set);
    } else if (type == TRenderer::kTriangleFan && set.GetCount() == 4 &&
               set.GetType() == TVertexSet::kTransformedLitVert) {
        const auto* v = static_cast<const TTransformedLitVert*>(set.GetVertices());
        mQuad[0] = v[0];
        mQuad[1] = v[1];
        mQuad[2] = v[2];
        mQuad[3] = v[0];
        mQuad[4] = v[2];
        mQuad[5] = v[3];
        Append(TVertexSet(mQuad, 6));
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
    const uint32_t vertexCount = set.GetCount();
    if (!mIndexed) {
        Flush();
        mIndexed = true;
    }
    if (mPendingVertices + vertexCount > mVertexCapacity || mPendingIndices + uint32_t(count) > mIndexCapacity)
        Flush();
    // Every index is below the set's count and the batch never holds more than 65535
    // vertices, so the rebased index always fits 16 bits.
    uint16_t* destIndices = mIndexBuffer.data() + mPendingIndices;
    const uint32_t base = mPendingVertices;
    for (int i = 0; i < count; ++i)
        destIndices[i] = uint16_t(indices[i] + base);
    mPendingIndices += uint32_t(count);
    uint8_t* dest = mVertexBuffer.data() + mBytesUsed;
    std::memcpy(dest, set.GetVertices(), size_t(mStride) * vertexCount);
    FixUV(dest, vertexCount);
    mBytesUsed += mStride * vertexCount;
    mPendingVertices += vertexCount;
    mPending = true;
}

void TDrawCache::Flush()
{
    if (!mPending)
        return;
    mPending = false;
    mBatchSet.SetCount(mPendingVertices);
    TTextureTracker::GetInstance()->StartDrawing(mDevice->GetTexture());
    if (mIndexed) {
        mDevice->DrawIndexedVertices(TRenderer::kTriangleList, mBatchSet, mIndexBuffer.data(), int(mPendingIndices));
        mPendingIndices = 0;
    } else {
        mDevice->DrawVertices(TRenderer::kTriangleList, mBatchSet);
    }
    mBytesUsed = 0;
    mPendingVertices = 0;
}

} // namespace VT51
