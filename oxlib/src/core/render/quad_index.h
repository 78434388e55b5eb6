// TQuadIndex: where the quads waiting in the draw cache lie, and in which batch, coarsely enough
// that finding the batches a new quad may pass costs a bounded number of rectangle comparisons.
//
// The target is cut into cells of at least 64 pixels. Each cell keeps up to kCellSlots
// rectangles, each the part of one or more quads within the cell and tagged with the latest
// batch among them; when a cell has no room left, the two rectangles whose union grows least
// are merged (rectangles of one batch first). A quad covering more than kMaxCellsPerQuad cells
// goes to a short list of large rectangles instead, merged the same way. A merged rectangle
// covers at least what its quads cover and carries the latest of their batches, so an answer
// may name a later batch than an exact search would, never an earlier one: quads never pass
// one that shares a pixel with them, they only pass fewer where many crowd one cell.
//
//   index.Reset(viewportWidth, viewportHeight);
//   index.Add(quad, batch);                          // every waiting quad
//   int latest = index.LatestOverlapping(quad, floor, stop);
#pragma once

#include <cstdint>
#include <vector>

namespace VT51 {

class TQuadIndex
{
public:
    // {left, top, right, bottom} in the quads' own (target) coordinates.
    struct TArea
    {
        float left, top, right, bottom;
    };
    // No batch: answered when nothing overlaps.
    static constexpr int32_t kNone = -1;
    // Quads this far apart or more share no pixel, however the device rounds their edges.
    static constexpr float kApart = 1.0f;
    static constexpr uint32_t kCellSlots = 4;
    static constexpr uint32_t kMaxCellsPerQuad = 16;
    static constexpr uint32_t kLargeSlots = 8;
    static constexpr uint32_t kMaxBatches = 32;
    // Rectangles one query compares at most: the cells of a quad and the large rectangles, or
    // the batches' extents for a large quad.
    static constexpr uint32_t kMaxChecks = kMaxCellsPerQuad * kCellSlots + kLargeSlots > kMaxBatches
                                               ? kMaxCellsPerQuad* kCellSlots + kLargeSlots
                                               : kMaxBatches;

    TQuadIndex();

    // Forgets every quad; the cells are laid over a target of that size (quads may lie beyond
    // it: the outer cells reach to infinity).
    void Reset(float width, float height);
    // Records a quad of a batch (below kMaxBatches). Here and in a query, a quad with a bound
    // that is not a number covers every pixel.
    void Add(const TArea& quad, uint32_t batch);
    // The latest batch after floor that has a quad sharing a pixel with this one, or kNone;
    // the search ends as soon as a batch after stop is found. checks counts the rectangles
    // compared.
    int32_t LatestOverlapping(const TArea& quad, int32_t floor, int32_t stop, uint64_t& checks) const;

    static bool Overlap(const TArea& a, const TArea& b)
    {
        return a.left < b.right + kApart && b.left < a.right + kApart && a.top < b.bottom + kApart &&
               b.top < a.bottom + kApart;
    }

private:
    struct TSlot
    {
        TArea area;
        int32_t batch;
    };
    struct TCell
    {
        uint32_t generation = 0; // the cell is empty unless this is the index's generation
        uint32_t count = 0;
        TSlot slots[kCellSlots];
    };
    // The cells a rectangle (grown by kApart) touches: columns and rows, first to last.
    struct TSpan
    {
        int32_t firstColumn, lastColumn, firstRow, lastRow;
        uint32_t Cells() const { return uint32_t(lastColumn - firstColumn + 1) * uint32_t(lastRow - firstRow + 1); }
    };

    // grow: widened by kApart on every side, as a query looks.
    TSpan SpanOf(const TArea& area, float grow) const;
    // The cell's own rectangle; the outer cells reach to infinity.
    TArea CellArea(int32_t column, int32_t row) const;
    // Puts a rectangle among slots that hold count of capacity, merging when they are full.
    static void Insert(TSlot* slots, uint32_t& count, uint32_t capacity, const TSlot& slot);
    static int32_t Latest(const TSlot* slots, uint32_t count, const TArea& quad, int32_t found, uint64_t& checks);

    std::vector<TCell> mCells;
    int32_t mColumns = 1, mRows = 1;
    float mCellWidth = 1.0f, mCellHeight = 1.0f;
    uint32_t mGeneration = 1;
    TSlot mLarge[kLargeSlots];
    uint32_t mLargeCount = 0;
    // Each batch's extent (valid up to mBatches), for large quads.
    TArea mBatchAreas[kMaxBatches];
    uint32_t mBatches = 0;
};

} // namespace VT51
