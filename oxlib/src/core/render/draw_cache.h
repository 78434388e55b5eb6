// TDrawCache: collects the vertices of consecutive draws that share one render state, one
// bound texture and one vertex type into one buffer and hands them to the device renderer as a
// single triangle-list draw. Sprite quads arrive as four-vertex fans and batch as four
// vertices each over one shared, never-changing index list (two triangles a quad), so a
// screen of sprites on one atlas page is one device draw. While copying, texture coordinates
// of sub-rectangle (atlas) textures are remapped into the backing texture and packed colours
// are put into the byte order the device reads, so the device draws the buffer as it is; the
// copy also notes whether every colour of the batch is opaque white, which lets the device
// draw its texels without multiplying them by the colour.
#pragma once

#include "ox/renderer.h"
#include "ox/vertexset.h"

#include <cstdint>
#include <vector>

namespace VT51 {

class TRendererImpl;

class TDrawCache {
public:
    // 16384 vertices of the 24-byte 2D layouts: 4096 sprite quads in one device draw.
    static constexpr uint32_t kBufferSize = 16384 * 24;
    static constexpr uint32_t kIndexCapacity = 65535;
    // Quads a batch can hold at most: the shared quad index list has six indices for each.
    static constexpr uint32_t kMaxQuads = 4096;

    // What the pending batch is: plain triangles, triangles over the callers' indices, or
    // quads over the shared quad index list. A draw of another kind flushes the batch first.
    enum EBatchKind { kTriangles, kIndexed, kQuads };

    // The buffers are made here, so the cache batches from the first draw on.
    explicit TDrawCache(TRendererImpl* device);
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
    bool IsIndexed() const { return mKind == kIndexed; }
    EBatchKind GetKind() const { return mKind; }

    // The shared index list of quads: quad q is the triangles (4q, 4q+1, 4q+2) and
    // (4q, 4q+2, 4q+3), the order a four-vertex fan draws them in.
    static const uint16_t* QuadIndices();

private:
    // Flushes when the batch is of another kind or has no room for the vertices (and indices).
    void MakeRoom(EBatchKind kind, uint32_t vertices, uint32_t indices);
    void AppendVertices(const TVertexSet& set);
    // Draws the set on its own from a copy (texture coordinates remapped), after the batch.
    void DrawAlone(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices, int count);
    // Copies count vertices of the batch's type to dest, remapping texture coordinates into
    // the bound texture's backing texture and putting colours into device byte order. Answers
    // whether the layout has colours and every one copied is opaque white.
    bool CopyForDevice(uint8_t* dest, const void* source, uint32_t count);
    void UpdateCapacity();

    TRendererImpl* mDevice;
    std::vector<uint8_t> mVertexBuffer;
    uint32_t mBufferSize = 0;
    uint32_t mStride = 0;
    uint32_t mVertexCapacity = 0;
    uint32_t mBytesUsed = 0;
    bool mPending = false;
    uint32_t mPendingVertices = 0;
    // Every colour of the pending batch is opaque white.
    bool mPendingOpaqueWhite = false;
    std::vector<uint16_t> mIndexBuffer;
    uint32_t mIndexCapacity = 0;
    uint32_t mPendingIndices = 0;
    EBatchKind mKind = kTriangles;
    TVertexSet mBatchSet;
    // Copy of a set that draws on its own (larger than the batch, or not batchable); grown as
    // needed and kept.
    std::vector<uint8_t> mAloneBuffer;
};

} // namespace VT51
