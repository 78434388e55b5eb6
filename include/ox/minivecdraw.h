// TOxMiniVecDraw: the vector-outline rasteriser that turns glyph outlines (ox/mvecfont.h) into
// anti-aliased pixels. Outlines are scan-converted on a quarter-pixel grid (4 sample rows per
// pixel row, horizontal positions in quarter pixels: 16 coverage levels per pixel), and every
// glyph drawn is recorded as coverage runs in a span cache, so drawing the same glyph again at
// the same sub-pixel phase with the same parameters replays the runs without scan conversion.
//
// Use: set the colours (SetColor) and the drawing parameters (the public fields below), call
// Start with the origin and a target, Draw once per glyph, then Stop.
//
// Outline data: a stream of commands, each a byte followed by its operands; coordinates are
// signed 16-bit little-endian numbers in 1/128 font units, y growing downward:
//   1            start a new fill layer (layer 2 at the start; layers stop at 3)
//   2 c / 3 c    left / right colour: c + the colour base when c is not 0, else 0
//   4 x y        move the pen             5 x y      line to (x, y)
//   6 x1 y1 x y  quadratic curve through control (x1, y1), drawn as 3 segments
//   7 r g b      define the next colour (1, 2, ... after the base)
//   8            end: scan-convert and draw
// Layers 2 and 3 fill by toggling (even-odd) with their edge colour; layers 0 and 1 hold the
// stroked outlines of the two outline passes (non-zero winding, colours 255 and 254). Command
// bytes other than these are skipped.
//
// Colours and coverage buffers: colour 255 draws with buffer 0, 254 with buffer 1, 1 with
// buffer 3 and every other colour with buffer 2; SetColor sets the 32 coverage-level colours of
// a colour's buffer. Glyph fills of the engine's fonts use colour 1.
//
// Pixel targets are rows of TColor32 words (bytes blue, green, red, alpha in memory).
// Main thread only; the singleton has no lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/color.h"
#include "ox/rect.h"
#include "ox/vertexset.h"

namespace VT51 {

class TTexture;

class TOxMiniVecDraw
{
public:
    // Pixels the rasteriser writes into. pitch is in bytes.
    struct TPixelTarget
    {
        TColor32* pixels = nullptr;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t pitch = 0;

        bool operator==(const TPixelTarget&) const = default;
        // Whether it has pixels to write: a size, and rows that hold it.
        bool HoldsPixels() const { return pixels && width > 0 && height > 0 && pitch >= width * 4; }
    };

    // A glyph variant recorded in the span cache (an outline at a phase with its parameters).
    // It stays valid until its outline is forgotten (ForgetOutlines), and the forget listener
    // hears of that.
    using TGlyphId = const void*;
    // A glyph drawn in glyph mode: where its runs lie (columns x + run start, rows y + run
    // row), the coverage buffers whose colour is not transparent (bit b for buffer b), and the
    // colour it draws in at full coverage, when every such buffer has the same one.
    // The sink's tag: the number the sink keeps with the variant (SetGlyphTag), -1 until it sets
    // one, so that it finds what it holds for the glyph without a table of its own.
    struct TGlyph
    {
        TGlyphId id = nullptr;
        std::int32_t x = 0, y = 0;
        unsigned visibleBuffers = 0;
        TColor32 colour;
        bool oneColour = true;
        std::int32_t tag = -1;
    };
    // Takes the glyphs drawn in glyph mode instead of their pixels.
    class TGlyphSink
    {
    public:
        virtual void DrawGlyph(const TGlyph& glyph) = 0;

    protected:
        ~TGlyphSink() = default;
    };
    using TForgetListener = void (*)(TGlyphId glyph);

    static TOxMiniVecDraw* GetInstance();
    static void DestroyInstance();
    // Drops the cached runs of every outline whose data lies in [begin, end): called when the
    // memory holding outlines is freed, so that other data later at the same address is not
    // mistaken for it. Nothing happens when there is no instance.
    static void ForgetOutlines(const void* begin, const void* end);
    // Empties the span cache (every glyph is scanned anew when next drawn) and keeps its memory
    // for the glyphs that follow. Nothing happens when there is no instance.
    static void ClearSpanCache();

    TOxMiniVecDraw();
    virtual ~TOxMiniVecDraw();
    TOxMiniVecDraw(const TOxMiniVecDraw&) = delete;
    TOxMiniVecDraw& operator=(const TOxMiniVecDraw&) = delete;

    // Starts drawing with the origin at (x, y) pixels (the fraction is kept in quarter pixels)
    // into the given pixels. A target other than the current one first finishes the current one
    // (Stop); with clear-on-start set, a new target's rows are cleared to 0 first. A target
    // without pixels takes nothing: its runs are dropped. Answers true.
    bool Start(float x, float y, const TPixelTarget& target);
    // Starts drawing with the origin at (x, y) pixels onto the renderer's current 2D target:
    // runs become one-pixel-high lines drawn through the renderer (a line list of pre-scaled
    // vertices with the shared 2D effect, untextured). Answers true.
    bool Start(float x, float y);
    // Starts drawing into a texture's pixels (an empty texture: onto the renderer, as above).
    // A texture other than the current target first finishes that target, then is locked
    // (write-only with clear-on-start set, else read-write) and its pixels become the target;
    // they stay locked until Stop or a Start with another target. A texture that cannot be
    // locked leaves the target without pixels: nothing is drawn into it. Answers true.
    bool Start(float x, float y, const std::shared_ptr<TTexture>& texture);
    // Starts glyph mode with the origin at (x, y) pixels: every glyph drawn goes to the sink
    // (scan-converted into the span cache first when new) and nothing is written anywhere,
    // until Stop or another Start. Answers true.
    bool Start(float x, float y, TGlyphSink& sink);
    // Writes the batched runs and lets go of the target; a locked texture is unlocked (its
    // pixels reach the device) and the screen is marked for redrawing.
    void Stop();
    // The pixels being drawn into (empty when drawing onto the renderer).
    const TPixelTarget& GetPixelTarget() const { return mTarget; }
    // The part of the last pixel target taken that runs have written, still known after Stop
    // (empty when nothing was written): every pixel outside it is as it was when it was taken.
    TRect GetWrittenRect() const
    {
        return mWrittenRight > mWrittenLeft ? TRect(mWrittenLeft, mWrittenTop, mWrittenRight, mWrittenBottom) : TRect();
    }

    // The pixels a glyph's runs in the buffers cover, relative to where the glyph lies (see
    // TGlyph); empty when it has none there.
    TRect GetGlyphBounds(TGlyphId glyph, unsigned buffers) const;
    // Writes the coverage of a glyph's runs in the buffers into the target as white whose
    // alpha builds up (each coverage level at its alpha for an opaque colour), the glyph lying
    // at (x, y); pixels outside the target are left alone.
    void DrawGlyphCoverage(TGlyphId glyph, unsigned buffers, const TPixelTarget& target, std::int32_t x,
                           std::int32_t y) const;
    // The function told of each glyph whose runs are dropped (null: nobody is told).
    static void SetForgetListener(TForgetListener listener);
    // The glyph sink's tag of a glyph variant (see TGlyph): kept with the variant in the span
    // cache, read back while the forget listener is told of it; a variant cached anew starts
    // at -1.
    static void SetGlyphTag(TGlyphId glyph, std::int32_t tag);
    static std::int32_t GetGlyphTag(TGlyphId glyph);

    // Sets the 32 coverage-level colours of the colour's buffer from c, with c's alpha times
    // `alpha` (held to 0..1). Colours outside 0..255 are ignored.
    void SetColor(int colour, const TColor& c, float alpha);

    // Draws one outline with its origin (x, y) quarter pixels from the Start origin. A null
    // outline draws nothing.
    void Draw(const std::uint8_t* data, int x, int y);

    // Sets the pixel-centre offsets of the run ends (0.5; the constructor calls it).
    void Calibrate();
    // Writes the batched runs into the target now.
    void Flush();

    // Number of glyph variants (outline, phase and parameters) held in the span cache.
    int GetCachedGlyphCount() const { return mCachedGlyphCount; }

    // Drawing parameters, set directly between draws.
    float mScaleX = 1.0f; // glyph units to quarter pixels
    float mScaleY = 1.0f;
    float mRotCos = 1.0f;
    float mRotSin = 0.0f;
    float mOutlineWidth[2] = {0.0f, 0.0f}; // pixels; 0 = no outline in that pass
    bool mItalic = false;
    // Pixel modes: copy writes colour and alpha as they are; alpha mode lays each run over the
    // target's pixel and builds up its alpha (for transparent targets: the picture, drawn over
    // something later, shows what the runs drawn there one after the other would); with neither,
    // colours blend over the target and its alpha is kept.
    bool mCopyMode = false;
    bool mAlphaMode = false;
    bool mClearOnStart = false;

private:
    struct TEdge
    {
        float topX, topY, bottomX, bottomY; // quarter pixels after transformation; topY <= bottomY
        std::int32_t nextInRow;             // next edge starting in the same row bucket, -1 at the end
        float currentX;
        float step; // x per sample row
        std::uint8_t colour;
        std::uint8_t layer;
    };
    struct TRun
    {
        std::int16_t start, end, row; // pixels relative to the glyph's pixel position
        std::uint8_t level;           // coverage level 0..31; kEndOfGlyph ends a glyph's runs
        std::uint8_t buffer;
    };
    static_assert(sizeof(TRun) == 8);
    static constexpr int kBlockRuns = 8192;
    struct TScanBlock
    {
        TRun runs[kBlockRuns];
        TScanBlock* next;
    };
    struct TCacheKey
    {
        const std::uint8_t* data;
        std::int32_t phaseX, phaseY;
        std::uint32_t scaleX, scaleY, width0, width1, rotCos, rotSin; // float bits
        bool italic;
        TScanBlock* block; // where the glyph's runs start
        std::int32_t index;
        TCacheKey* next; // in the same hash bucket
        std::int32_t sinkTag = -1;
        bool SameGlyph(const TCacheKey& other) const;
    };

    static constexpr int kBatchVertices = 256;
    static constexpr int kCells = 3200;      // coverage cells: one per pixel column
    static constexpr int kCellOrigin = 1600; // cell of the glyph's pixel position
    static constexpr int kHashBuckets = 2039;
    static constexpr int kMaxLayer = 3;
    static constexpr std::uint8_t kEndOfGlyph = 255;

    // Parsing and edges.
    void ResetGlyph();
    void AddSegment(float x0, float y0, float x1, float y1);
    void SetEdge(float x0, float y0, float x1, float y1, std::uint8_t left, std::uint8_t right, int layer);
    void SetEdgeOutline(float x0, float y0, float x1, float y1, int pass);
    // Scan conversion.
    void Scan(int gy, int phaseX);
    void HLineBatch(int start, int end);
    void HLineBatchFlush();
    void EmitRun(int startCell, int endCell, int level, int buffer);
    void AddLine(float x0, float x1, float y, TColor32 colour);
    // Span cache.
    // Calls run(const TRun&) for each run of the glyph whose runs start at the block's index.
    template <class F>
    static void ForEachRun(const TScanBlock* block, std::int32_t index, F&& run)
    {
        while (block)
        {
            const TRun& current = block->runs[index];
            if (current.level == kEndOfGlyph)
                return;
            run(current);
            if (++index == kBlockRuns)
            {
                block = block->next;
                index = 0;
            }
        }
    }
    void SendGlyph(const TCacheKey& key);
    void DrawFromCache(const TScanBlock* block, int index, int gy);
    void Record(const TRun& run);
    void ExtendCache();
    TCacheKey* FindKey(const TCacheKey& key) const;
    // A key for a glyph about to be cached: one given back by an emptying, else a new one.
    TCacheKey* NewKey(const TCacheKey& key);
    void ClearCache();
    void ForgetRange(const void* begin, const void* end);
    // Target.
    void SetOrigin(float x, float y);
    void FlushToPixelBuffer();
    void FlushToRenderer();

    static TOxMiniVecDraw* msInstance;
    static TForgetListener msForgetListener;

    // Edge list and row buckets.
    std::int32_t mMinRow = 99999, mMaxRow = -99999;
    std::int32_t mRowOffset = 0;
    std::vector<TEdge> mEdges;
    std::int32_t mEdgeCapacity = 512;
    bool mRestart = false;
    std::vector<std::int32_t> mRowBuckets;
    std::int32_t mBucketsInUse = 0;
    std::vector<std::int32_t> mActive;

    // Parse state.
    std::uint8_t mLeftColour = 0, mRightColour = 0;
    int mLayer = 2;
    int mColourBase = 0;
    int mColoursDefined = 0;
    float mPenX = 0.0f, mPenY = 0.0f;

    // Output batch.
    std::array<TPreScaledTransformedLitVert, kBatchVertices> mBatch;
    TVertexSet mVertexSet;
    int mVertexCount = 0;

    // Placement.
    std::int32_t mOriginX = 0, mOriginY = 0;
    std::int32_t mOriginPhaseX = 0, mOriginPhaseY = 0;
    std::int32_t mGlyphPixelX = 0;
    std::int32_t mGlyphPixelRowBase = 0; // gy >> 2 of the glyph being drawn

    // Coverage.
    std::int16_t mCells[4][kCells + 1];
    std::int32_t mTouchedFirst = kCells - 1, mTouchedLast = 0;
    std::int32_t mPixelRow = 0;
    TColor32 mBufferColours[4][32];
    std::int32_t mBufferOfColour[256];
    std::uint8_t mCurrentColour = 0;
    std::int32_t mCurrentBuffer = 2;
    bool mBufferUsed[4] = {false, false, false, false};

    // Span cache.
    TCacheKey* mCacheBuckets[kHashBuckets];
    TScanBlock* mCacheBlock = nullptr;
    TScanBlock* mCacheFirstBlock = nullptr;
    TCacheKey* mFreeKeys = nullptr; // linked by next
    std::int32_t mCacheIndex = 0;
    bool mRecording = false;
    int mCachedGlyphCount = 0;

    bool mCalibrated = false;
    float mStartXOffset = 0.25f, mEndXOffset = 0.25f, mYOffset = 0.25f;

    // Target.
    TGlyphSink* mGlyphSink = nullptr; // glyph mode when set
    TPixelTarget mTarget;
    bool mHasTarget = false;
    // What runs wrote into the target (pixels, right and bottom exclusive).
    std::int32_t mWrittenLeft = 0, mWrittenTop = 0, mWrittenRight = 0, mWrittenBottom = 0;
    std::shared_ptr<TTexture> mTexture; // the texture behind mTarget, when drawing into one
    bool mTextureLocked = false;
};

} // namespace VT51
