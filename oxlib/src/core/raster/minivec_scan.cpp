// Scan conversion: active edges per sample row, runs of one colour, coverage accumulated as
// running differences per pixel column, and the runs of each finished pixel row.
#include <algorithm>
#include <cmath>

#include "ox/minivecdraw.h"

namespace VT51 {
namespace {

constexpr float kFarColumn = 1.0e6f; // quarter pixels; far outside the coverage window

} // namespace

void TOxMiniVecDraw::Scan(int gy, int phaseX)
{
    mCurrentColour = 0;
    mCurrentBuffer = mBufferOfColour[0];
    mActive.clear();
    for (int r = mMinRow; r <= mMaxRow; ++r)
    {
        const float ry = float(r - mRowOffset);

        // Drop the edges that ended, step the others down one row, and restore x order.
        std::size_t kept = 0;
        for (std::int32_t index : mActive)
        {
            TEdge& e = mEdges[std::size_t(index)];
            if (e.bottomY < ry)
                continue;
            e.currentX += e.step;
            mActive[kept++] = index;
        }
        mActive.resize(kept);
        for (std::size_t i = 1; i < mActive.size(); ++i)
        {
            for (std::size_t j = i;
                 j > 0 && mEdges[std::size_t(mActive[j])].currentX < mEdges[std::size_t(mActive[j - 1])].currentX; --j)
                std::swap(mActive[j], mActive[j - 1]);
        }

        // Edges starting in this row join in x order.
        for (std::int32_t index = mRowBuckets[std::size_t(r)]; index != -1;)
        {
            TEdge& e = mEdges[std::size_t(index)];
            e.step = (e.bottomX - e.topX) / (e.bottomY - e.topY);
            e.currentX = e.topX + e.step * (ry - e.topY) + float(phaseX);
            auto at = std::upper_bound(mActive.begin(), mActive.end(), e.currentX, [this](float x, std::int32_t other) {
                return x < mEdges[std::size_t(other)].currentX;
            });
            mActive.insert(at, index);
            index = e.nextInRow;
        }
        mRowBuckets[std::size_t(r)] = -1;

        // Walk left to right: the colour between two edges is that of the highest layer that
        // is filled there.
        std::uint8_t slots[kMaxLayer + 1] = {};
        int winding[2] = {0, 0};
        int runStart = 0, previous = 0;
        for (std::int32_t index : mActive)
        {
            const TEdge& e = mEdges[std::size_t(index)];
            if (!(e.topY < ry))
                continue;
            std::uint8_t left = 0;
            for (int layer = mLayer; layer >= 0; --layer)
            {
                if (slots[layer])
                {
                    left = slots[layer];
                    break;
                }
            }
            const int column = int(std::round(std::clamp(e.currentX, -kFarColumn, kFarColumn)));
            if (left == 0)
            {
                if (runStart < previous)
                    HLineBatch(runStart, previous);
                runStart = column;
            }
            else if (left != mCurrentColour)
            {
                if (runStart < previous)
                    HLineBatch(runStart, previous);
                mCurrentColour = left;
                mCurrentBuffer = mBufferOfColour[left];
                runStart = previous;
            }
            if (e.layer < 2)
            {
                winding[e.layer] += e.colour ? 1 : -1;
                slots[e.layer] = winding[e.layer] ? std::uint8_t(255 - e.layer) : 0;
            }
            else
            {
                slots[e.layer] = slots[e.layer] == e.colour ? 0 : e.colour;
            }
            previous = column;
        }
        if (runStart < previous)
            HLineBatch(runStart, previous);

        const int quarterRow = gy + (r - mRowOffset);
        mPixelRow = mOriginY + (quarterRow >> 2);
        if ((quarterRow & 3) == 3)
            HLineBatchFlush();
    }
    HLineBatchFlush();
}

void TOxMiniVecDraw::HLineBatch(int start, int end)
{
    // Cells count whole pixels from 1600 pixels left of the glyph; s and e are the quarter
    // positions of the run's ends inside their pixels (the end is inclusive).
    const int s0 = start + 4 * kCellOrigin;
    const int e0 = end + 4 * kCellOrigin + 1;
    if (s0 >= 4 * kCells || e0 < 0)
        return;
    int first = s0 >> 2, s = s0 & 3;
    if (s0 < 0)
        first = s = 0;
    int last = e0 >> 2, e = e0 & 3;
    if (last > kCells - 1)
    {
        last = kCells - 1;
        e = 4;
    }
    std::int16_t* cells = mCells[mCurrentBuffer];
    cells[first] = std::int16_t(cells[first] + 4 - s);
    cells[first + 1] = std::int16_t(cells[first + 1] + s);
    cells[last] = std::int16_t(cells[last] + e - 4);
    cells[last + 1] = std::int16_t(cells[last + 1] - e);
    mTouchedFirst = std::min(mTouchedFirst, first);
    mTouchedLast = std::max(mTouchedLast, last);
    mBufferUsed[mCurrentBuffer] = true;
}

void TOxMiniVecDraw::HLineBatchFlush()
{
    for (int buffer = 0; buffer < 4; ++buffer)
    {
        if (!mBufferUsed[buffer])
            continue;
        mBufferUsed[buffer] = false;
        std::int16_t* cells = mCells[buffer];
        // Summed from the left the cells give each column's covered samples; level = samples - 1.
        int sum = -1, level = -1, runStart = mTouchedFirst;
        for (int i = mTouchedFirst; i <= mTouchedLast + 1; ++i)
        {
            sum += cells[i];
            cells[i] = 0;
            if (sum != level)
            {
                if (level != -1)
                    EmitRun(runStart, i, level, buffer);
                runStart = i;
                level = sum;
            }
        }
    }
    mTouchedFirst = kCells - 1;
    mTouchedLast = 0;
}

void TOxMiniVecDraw::EmitRun(int startCell, int endCell, int level, int buffer)
{
    if (level < 0)
        return;
    level = std::min(level, 31);
    const float x = float(mOriginX + mGlyphPixelX - kCellOrigin);
    // In glyph mode the glyph goes to the sink once its runs are recorded.
    if (!mGlyphSink)
        AddLine(x + float(startCell) + mStartXOffset, x + float(endCell) + mEndXOffset, float(mPixelRow) + mYOffset,
                mBufferColours[buffer][level]);
    if (mRecording)
        Record(TRun{std::int16_t(startCell - kCellOrigin), std::int16_t(endCell - kCellOrigin),
                    std::int16_t(mPixelRow - mOriginY - mGlyphPixelRowBase), std::uint8_t(level),
                    std::uint8_t(buffer)});
}

} // namespace VT51
