#include "core/render/quad_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VT51 {
namespace {

constexpr float kMinCellSide = 64.0f;
constexpr int32_t kMaxCellsPerSide = 32;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TQuadIndex::TArea Union(const TQuadIndex::TArea& a, const TQuadIndex::TArea& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

double AreaOf(const TQuadIndex::TArea& a)
{
    const double width = std::max(a.right - a.left, 0.0f), height = std::max(a.bottom - a.top, 0.0f);
    // A line reaching to infinity covers nothing (and infinity times 0 is not a number).
    return width == 0.0 || height == 0.0 ? 0.0 : width * height;
}

// What merging two rectangles adds to the area they cover. Merged into one that reaches to
// infinity, a rectangle adds nothing; two finite ones merged into an infinite one add infinity.
double Growth(const TQuadIndex::TArea& a, const TQuadIndex::TArea& b)
{
    const double merged = AreaOf(Union(a, b)), first = AreaOf(a), second = AreaOf(b);
    if (std::isinf(merged))
        return std::isinf(first) || std::isinf(second) ? 0.0 : merged;
    return merged - first - second;
}

// A rectangle with a bound that is not a number says nothing of where its quad lies: it stands
// for the whole target and beyond, so that it keeps every other quad from passing it.
TQuadIndex::TArea Known(const TQuadIndex::TArea& a)
{
    if (std::isnan(a.left) || std::isnan(a.top) || std::isnan(a.right) || std::isnan(a.bottom))
        return {-kInfinity, -kInfinity, kInfinity, kInfinity};
    return a;
}

int32_t CellOf(float coordinate, float side, int32_t cells)
{
    const float cell = std::floor(coordinate / side);
    // Far off (or not a number): the outer cells, which reach to infinity.
    if (!(cell >= 0.0f))
        return 0;
    return cell >= float(cells - 1) ? cells - 1 : int32_t(cell);
}

} // namespace

TQuadIndex::TQuadIndex() : mCells(size_t(kMaxCellsPerSide) * kMaxCellsPerSide) {}

void TQuadIndex::Reset(float width, float height)
{
    // A new generation empties every cell at once.
    if (++mGeneration == 0)
    {
        for (TCell& cell : mCells)
            cell.generation = 0;
        mGeneration = 1;
    }
    mCellWidth = std::max(kMinCellSide, width / float(kMaxCellsPerSide));
    mCellHeight = std::max(kMinCellSide, height / float(kMaxCellsPerSide));
    mColumns = std::clamp(int32_t(std::ceil(width / mCellWidth)), 1, kMaxCellsPerSide);
    mRows = std::clamp(int32_t(std::ceil(height / mCellHeight)), 1, kMaxCellsPerSide);
    mLargeCount = 0;
    mBatches = 0;
}

TQuadIndex::TSpan TQuadIndex::SpanOf(const TArea& area, float grow) const
{
    return {CellOf(area.left - grow, mCellWidth, mColumns), CellOf(area.right + grow, mCellWidth, mColumns),
            CellOf(area.top - grow, mCellHeight, mRows), CellOf(area.bottom + grow, mCellHeight, mRows)};
}

TQuadIndex::TArea TQuadIndex::CellArea(int32_t column, int32_t row) const
{
    return {column == 0 ? -kInfinity : float(column) * mCellWidth, row == 0 ? -kInfinity : float(row) * mCellHeight,
            column == mColumns - 1 ? kInfinity : float(column + 1) * mCellWidth,
            row == mRows - 1 ? kInfinity : float(row + 1) * mCellHeight};
}

void TQuadIndex::Insert(TSlot* slots, uint32_t& count, uint32_t capacity, const TSlot& slot)
{
    if (count < capacity)
    {
        slots[count++] = slot;
        return;
    }
    // Full: merge the two rectangles (the new one among them) whose union adds the least area.
    // Rectangles of different batches merge only when no two share a batch, since the merged
    // one takes the later batch.
    struct TCost
    {
        bool otherBatches;
        double growth;
        bool operator<(const TCost& o) const
        {
            return otherBatches != o.otherBatches ? !otherBatches : growth < o.growth;
        }
    };
    auto cost = [](const TSlot& a, const TSlot& b) { return TCost{a.batch != b.batch, Growth(a.area, b.area)}; };
    uint32_t first = capacity, second = 0; // capacity stands for the new rectangle
    TCost best = cost(slot, slots[0]);
    for (uint32_t i = 0; i < capacity; ++i)
    {
        if (const TCost withNew = cost(slots[i], slot); withNew < best)
        {
            best = withNew;
            first = capacity;
            second = i;
        }
        for (uint32_t j = i + 1; j < capacity; ++j)
        {
            if (const TCost c = cost(slots[i], slots[j]); c < best)
            {
                best = c;
                first = i;
                second = j;
            }
        }
    }
    const TSlot& other = first == capacity ? slot : slots[first];
    const TSlot merged{Union(other.area, slots[second].area), std::max(other.batch, slots[second].batch)};
    if (first != capacity)
        slots[first] = slot;
    slots[second] = merged;
}

void TQuadIndex::Add(const TArea& asked, uint32_t batch)
{
    const TArea quad = Known(asked);
    if (batch >= kMaxBatches)
        return;
    if (batch >= mBatches)
    {
        for (uint32_t b = mBatches; b < batch; ++b)
            mBatchAreas[b] = {kInfinity, kInfinity, -kInfinity, -kInfinity};
        mBatchAreas[batch] = quad;
        mBatches = batch + 1;
    }
    else
    {
        mBatchAreas[batch] = Union(mBatchAreas[batch], quad);
    }
    const TSpan span = SpanOf(quad, 0.0f);
    if (span.Cells() > kMaxCellsPerQuad)
    {
        Insert(mLarge, mLargeCount, kLargeSlots, {quad, int32_t(batch)});
        return;
    }
    for (int32_t row = span.firstRow; row <= span.lastRow; ++row)
    {
        for (int32_t column = span.firstColumn; column <= span.lastColumn; ++column)
        {
            TCell& cell = mCells[size_t(row) * kMaxCellsPerSide + size_t(column)];
            if (cell.generation != mGeneration)
            {
                cell.generation = mGeneration;
                cell.count = 0;
            }
            const TArea bounds = CellArea(column, row);
            const TArea part{std::max(quad.left, bounds.left), std::max(quad.top, bounds.top),
                             std::min(quad.right, bounds.right), std::min(quad.bottom, bounds.bottom)};
            Insert(cell.slots, cell.count, kCellSlots, {part, int32_t(batch)});
        }
    }
}

int32_t TQuadIndex::Latest(const TSlot* slots, uint32_t count, const TArea& quad, int32_t found, uint64_t& checks)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        if (slots[i].batch <= found)
            continue;
        ++checks;
        if (Overlap(quad, slots[i].area))
            found = slots[i].batch;
    }
    return found;
}

int32_t TQuadIndex::LatestOverlapping(const TArea& asked, int32_t floor, int32_t stop, uint64_t& checks) const
{
    const TArea quad = Known(asked);
    const TSpan span = SpanOf(quad, kApart);
    if (span.Cells() > kMaxCellsPerQuad)
    {
        // A large quad: the batches' extents, latest first.
        for (int32_t b = int32_t(mBatches) - 1; b > floor; --b)
        {
            ++checks;
            if (Overlap(quad, mBatchAreas[b]))
                return b;
        }
        return kNone;
    }
    int32_t found = floor;
    for (int32_t row = span.firstRow; row <= span.lastRow && found <= stop; ++row)
    {
        for (int32_t column = span.firstColumn; column <= span.lastColumn && found <= stop; ++column)
        {
            const TCell& cell = mCells[size_t(row) * kMaxCellsPerSide + size_t(column)];
            if (cell.generation == mGeneration)
                found = Latest(cell.slots, cell.count, quad, found, checks);
        }
    }
    if (found <= stop)
        found = Latest(mLarge, mLargeCount, quad, found, checks);
    return found > floor ? found : kNone;
}

} // namespace VT51
