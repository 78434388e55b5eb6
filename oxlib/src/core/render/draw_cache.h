// TDrawCache: collects the vertices of consecutive draws that share one render state, one
// bound texture and one vertex type into one buffer and hands them to the device renderer as a
// single triangle-list draw. Sprite quads arrive as four-vertex fans and batch as four
// vertices each over one shared, never-changing index list (two triangles a quad), so a
// screen of sprites on one atlas page is one device draw. While copying, texture coordinates
// of sub-rectangle (atlas) textures are remapped into the backing texture and packed colours
// are put into the byte order the device reads, so the device draws the buffer as it is; the
// copy also notes whether every colour of the batch is opaque white, which lets the device
// draw its texels without multiplying them by the colour.
//
// Each batch carries its own texture and blend mode: the cache binds them when it draws the
// batch, so a change of either needs no flush from the caller. Sprite quads on different pages
// or blend modes are kept in up to kMaxQuadBatches batches at once, drawn in the order they
// were opened; a quad may join an earlier batch of its page and blend mode when no quad of a
// batch after that one shares a pixel with it. Since only quads that share no pixel change
// places, the picture is the one the calls' own order gives, while a scene that alternates
// between pages (a figure between the tables of a room, a colour mask over it) draws in a few
// batches. Where the quads lie is kept in a coarse index (TQuadIndex), so that placing a quad
// compares it with a bounded number of rectangles; a quad of the latest batch's page and blend
// mode, or any quad while one batch is open, is compared with none. Every other state change
// flushes all batches.
//
// The cache hears from the texture layer before any texture's pixels, storage or device name
// change (an upload, a clear, drawing into it, new storage, deletion) and draws first the
// batches that still draw from that texture (with those before them), or all of them when they
// draw into it.
#pragma once

#include "core/render/quad_index.h"
#include "core/texture/texturedata.h"
#include "ox/renderer.h"
#include "ox/texture.h"
#include "ox/vertexset.h"

#include <array>
#include <cstdint>
#include <vector>

namespace VT51 {

class TRendererImpl;

class TDrawCache : private TTextureChangeListener
{
public:
    // 16384 vertices of the 24-byte 2D layouts: 4096 sprite quads in one device draw.
    static constexpr uint32_t kBufferSize = 16384 * 24;
    static constexpr uint32_t kIndexCapacity = 65535;
    // Quads a batch can hold at most: the shared quad index list has six indices for each.
    static constexpr uint32_t kMaxQuads = 4096;
    // Batches of quads pending at once; one more texture or blend mode flushes them all.
    static constexpr uint32_t kMaxQuadBatches = TQuadIndex::kMaxBatches;
    // Rectangles a quad is compared with, at most, to find the batch it may join.
    static constexpr uint32_t kMaxOverlapChecksPerQuad = TQuadIndex::kMaxChecks;

    // What the pending batch is: plain triangles, triangles over the callers' indices, or
    // quads over the shared quad index list. A draw of another kind flushes the batch first.
    enum EBatchKind
    {
        kTriangles,
        kIndexed,
        kQuads
    };

    // The buffers are made here, so the cache batches from the first draw on. The cache listens
    // to the texture layer's changes while it lives.
    explicit TDrawCache(TRendererImpl* device);
    virtual ~TDrawCache();
    TDrawCache(const TDrawCache&) = delete;
    TDrawCache& operator=(const TDrawCache&) = delete;

    // Makes the buffers when they are missing (the renderer option "initcache" asks again).
    void CheckBuffer();
    // Appends the set to the batch, or draws it at once when it cannot batch. A set larger
    // than the batch is drawn on its own, never dropped. visiblePart: the part of the bound
    // texture (texture coordinates {left, top, right, bottom}) outside of which the quad shows
    // nothing, every texel it samples there having alpha 0; with blending that weighs by alpha
    // only that part of a quad keeps others from passing it. Read during the call only.
    // targetOrigin: where the renderer's 2D drawing lies on the target (the viewport's top left
    // corner), given while positions map to the viewport's pixels one to one (2D, no world or
    // view matrix, the viewport's own projection); null otherwise. Sprite quads given one are
    // held in the target's own pixels and drawn under the whole target's viewport, so that
    // windows drawn one after another, each under a viewport and clipping rectangle of its own,
    // share one device draw.
    void DrawVertices(TRenderer::EDrawType type, const TVertexSet& set, const float* visiblePart = nullptr,
                      const TVec2* targetOrigin = nullptr);
    // Whether the pending draws come out the same under any viewport, projection and clipping
    // rectangle: nothing is pending, or only quads held in the target's pixels that the
    // viewports and clipping rectangles they were drawn under cut nothing of.
    bool HeldInTargetPixels() const { return !mPending || (mKind == kQuads && mTargetPixels && !mBoundToClipping); }
    // The same with 16-bit indices into the set. A set whose indices address vertices it does
    // not have is refused with a debug line (its indices could not be rebased safely).
    void DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices, int count);
    // Draws the pending batches, each with its own texture and blend mode; the device's
    // texture and blend mode are as before afterwards.
    void Flush();
    // With reordering off (renderer option "reorder" 0) quads keep the call order and batch
    // only while texture and blend mode stay the same; on by default.
    void SetReordering(bool on);
    bool IsReordering() const { return mReordering; }
    // Switches the batch's vertex type (flushing first).
    void CheckVertexType(TVertexSet::EVertexType type);

    uint32_t GetVertexCapacity() const { return mVertexCapacity; }
    uint32_t GetPendingVertices() const { return mPendingVertices; }
    uint32_t GetPendingIndices() const { return mPendingIndices; }
    bool IsPending() const { return mPending; }
    bool IsIndexed() const { return mKind == kIndexed; }
    EBatchKind GetKind() const { return mKind; }
    // Batches pending (0 when nothing is).
    uint32_t GetPendingBatches() const { return mPending ? mBatchCount : 0; }
    // Sprite quads batched so far, and the rectangles compared to find where they may go (tests
    // and benches count them).
    uint64_t GetQuadsBatched() const { return mQuadsBatched; }
    uint64_t GetOverlapChecks() const { return mOverlapChecks; }

    // The shared index list of quads: quad q is the triangles (4q, 4q+1, 4q+2) and
    // (4q, 4q+2, 4q+3), the order a four-vertex fan draws them in.
    static const uint16_t* QuadIndices();

private:
    static constexpr uint32_t kNoQuad = ~0u;
    // What a batch draws with, besides the state every pending batch shares.
    struct TBatch
    {
        TTexturePtr texture;
        const TTexture* page = nullptr;         // the texture bound for it (a proxy's backing texture)
        const TTextureData* pageData = nullptr; // the device data behind it
        int32_t blendMode = 0;
        bool opaqueWhite = false;
        uint32_t quads = 0;
        uint32_t firstQuad = kNoQuad, lastQuad = kNoQuad;
    };
    struct TPendingQuad
    {
        TQuadIndex::TArea area; // the pixels it can change
        uint32_t batch;
        uint32_t nextInBatch; // kNoQuad for the batch's last
    };

    // TTextureChangeListener
    void OnTextureAccess(const TTextureData& data, EAccess access) override;

    // Flushes when the batch is of another kind or has no room for the vertices (and indices).
    void MakeRoom(EBatchKind kind, uint32_t vertices, uint32_t indices);
    // The batch the device's texture and blend mode draw into: the pending one when they are
    // its own, otherwise a new one after a flush.
    void UseBatchOfDeviceState();
    // The extent of the quad's pixels that can change the target.
    TQuadIndex::TArea QuadArea(const TTransformedLitVert* verts, const float* visiblePart) const;
    // The batch the quad joins, opening one (after a flush when all are taken).
    uint32_t BatchForQuad(const TQuadIndex::TArea& area);
    uint32_t OpenBatch();
    // Records a quad of a batch; the index learns of it once two batches are open.
    void AddQuad(const TQuadIndex::TArea& area, uint32_t batch);
    // Lays the index over the pending quads, once a second batch opens.
    void IndexPendingQuads();
    // The page the device's texture draws from (mDevicePage), found again when the texture
    // changed.
    void UpdateDevicePage();
    bool IsDeviceState(const TBatch& batch) const;
    // Appends the set's vertices to the buffer, in arrival order, as part of the batch.
    void AppendVertices(const TVertexSet& set, uint32_t batch = 0);
    // Draws one batch's quads, gathered in arrival order, with its texture and blend mode.
    void DrawQuadBatch(uint32_t batch);
    void DrawBatch(const TBatch& batch, const TVertexSet& set, const uint16_t* indices, int count);
    // Draws batches 0 to last and keeps the later ones pending (all of them: Flush).
    void FlushThrough(uint32_t last);
    // After the first batches were drawn: the quads still pending move to the front, their
    // batches renumbered from 0.
    void KeepBatchesFrom(uint32_t first);
    // Ends the pending state after every batch was drawn.
    void EmptyBatches();
    // Whether the area (in the target's pixels) lies inside the device's clipping rectangle and
    // viewport, so that neither cuts anything of it.
    bool InsideDeviceClipping(const TQuadIndex::TArea& area) const;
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
    std::vector<uint16_t> mIndexBuffer;
    uint32_t mIndexCapacity = 0;
    uint32_t mPendingIndices = 0;
    EBatchKind mKind = kTriangles;
    TVertexSet mBatchSet;
    // Copy of a set that draws on its own (larger than the batch, or not batchable); grown as
    // needed and kept.
    std::vector<uint8_t> mAloneBuffer;
    std::array<TBatch, kMaxQuadBatches> mBatches;
    TTexturePtr mDeviceTexture;
    const TTexture* mDevicePage = nullptr;
    const TTextureData* mDevicePageData = nullptr;
    uint32_t mBatchCount = 0;
    bool mReordering = true;
    // The pending quads in arrival order (their vertices lie in the buffer in the same order),
    // each batch's linked in its order.
    std::vector<TPendingQuad> mPendingQuads;
    // Where the pending quads lie, while more than one batch is open.
    TQuadIndex mIndex;
    bool mIndexing = false;
    // One batch's quads gathered for its draw when several are pending.
    std::vector<uint8_t> mGatherBuffer;
    // The pending quads are held in the target's pixels (see DrawVertices), their extent there,
    // and whether one of them is cut by the device's viewport and clipping rectangle, which the
    // pending quads are then drawn under.
    bool mTargetPixels = false;
    TQuadIndex::TArea mPendingExtent{};
    bool mBoundToClipping = false;
    uint64_t mQuadsBatched = 0;
    uint64_t mOverlapChecks = 0;
};

} // namespace VT51
