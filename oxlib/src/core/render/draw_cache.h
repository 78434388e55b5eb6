// TDrawCache: collects the vertices of consecutive draws that share one render state, one
// bound texture and one vertex type into one buffer and hands them to the device renderer as a
// single triangle-list draw. Sprite quads arrive as four-vertex fans and are rewritten as two
// triangles so that they batch; texture coordinates of sub-rectangle (atlas) textures are
// remapped into the backing texture while copying.
#pragma once

#include "ox/renderer.h"
#include "ox/vertexset.h"

#include <cstdint>
#include <vector>

namespace VT51 {

class TRendererData;
class TRendererImpl;

class TDrawCache {
public:
    static constexpr uint32_t kBufferSize = 28672;
    static constexpr uint32_t kIndexCapacity = 65535;

    // The buffers are made here, so the cache batches from the first draw on.
    TDrawCache(TRendererData* data, TRendererImpl* device);
    virtual ~TDrawCache();
    TDrawCache(const TDrawCache&) = delete;
    TDrawCache& operator=(const TDrawCache&) = delete;

    // Makes the buffers when they are missing (the renderer option "initcache" asks again).
    void CheckBuffer();
    // Appends the set to the batch, or draws it at once when it cannot batch. A set larger
    // than the batch is drawn on its own, never dropped.
    void DrawVertices(TRenderer::EDrawType type, const TVertexSet& set);
    // The same with 16-bit indices into the set. A set whose indices address vertices it does
    // not have is refused with a debug line (its indices could not be rebased safely).
    void DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices, int count);
    // Draws the pending batch.
    void Flush();
    // Switches the batch's vertex type (flushing first).
    void CheckVertexType(TVertexSet::EVertexType type);

    uint32_t GetVertexCapacity() const { return mVertexCapacity; }
    uint32_t GetPendingVertices() const { return mPendingVertices; }
    uint32_t GetPendingIndices() const { return mPendingIndices; }
    bool IsPending() const { return mPending; }
    bool IsIndexed() const { return mIndexed; }

private:
    void Append(const TVertexSet& set);
    // Draws the set on its own from a copy (texture coordinates remapped), after the batch.
    void DrawAlone(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices, int count);
    // Remaps the texture coordinates of count vertices of the batch's type at dest.
    void FixUV(uint8_t* dest, uint32_t count);
    void UpdateCapacity();

    TRendererData* mData;
    TRendererImpl* mDevice;
    std::vector<uint8_t> mVertexBuffer;
    uint32_t mBufferSize = 0;
    uint32_t mStride = 0;
    uint32_t mVertexCapacity = 0;
    uint32_t mBytesUsed = 0;
    bool mPending = false;
    uint32_t mPendingVertices = 0;
    std::vector<uint16_t> mIndexBuffer;
    uint32_t mIndexCapacity = 0;
    uint32_t mPendingIndices = 0;
    bool mIndexed = false;
    TVertexSet mBatchSet;
    // The two triangles of a quad fan.
    TTransformedLitVert mQuad[6];
    // Copy of a set that draws on its own (larger than the batch, or not batchable); grown as
    // needed and kept.
    std::vector<uint8_t> mAloneBuffer;
};

} // namespace VT51
