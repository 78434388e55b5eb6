// Reading a glyph's outline commands into edges: segments, curves, stroked outlines, italic,
// scale and rotation.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "core/raster/outline_commands.h"
#include "ox/minivecdraw.h"

namespace VT51 {
namespace {

constexpr float kCoordinateUnit = 0.0078125f; // 1/128 font unit

// Round pens for stroked outlines: unit vectors of a half circle from (0, 1) through (-1, 0) to
// (0, -1), then on from (0, -1) through (1, 0) back to (0, 1); the first half caps the segment's
// start, the second its end.
template <int kStepDegrees>
struct TPen
{
    static constexpr int kHalf = 180 / kStepDegrees + 1;
    std::array<float, 2 * kHalf> h{}, l{};
    TPen()
    {
        constexpr double kPi = 3.14159265358979323846;
        for (int half = 0; half < 2; ++half)
        {
            for (int k = 0; k < kHalf; ++k)
            {
                const double angle = (90.0 + 180.0 * half + kStepDegrees * k) * kPi / 180.0;
                // Exact zeros keep the cap points symmetric.
                const double c = std::cos(angle), s = std::sin(angle);
                h[std::size_t(half * kHalf + k)] = float(std::fabs(c) < 1e-12 ? 0.0 : c);
                l[std::size_t(half * kHalf + k)] = float(std::fabs(s) < 1e-12 ? 0.0 : s);
            }
        }
    }
};

const TPen<90> gSM2; // 6 points
const TPen<45> gSM4; // 10 points
const TPen<30> gSM6; // 14 points

// Positions far outside any target are held where float-to-integer conversions stay defined.
constexpr float kFar = 1.0e7f;

} // namespace

void TOxMiniVecDraw::ResetGlyph()
{
    mRestart = false;
    mEdges.clear();
    SetColor(0, TColor(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    mLeftColour = mRightColour = 0;
    mMinRow = 99999;
    mMaxRow = -99999;
    mRowOffset = mBucketsInUse / 2;
    mLayer = 2;
    mColourBase = 0;
    mColoursDefined = 0;
    mPenX = mPenY = 0.0f;
}

void TOxMiniVecDraw::Draw(const std::uint8_t* data, int x, int y)
{
    if (!data)
        return;
    const auto quarter = [](long long v) {
        return int(std::clamp<long long>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
    };
    const int gx = quarter((long long)x + mOriginPhaseX);
    const int gy = quarter((long long)y + mOriginPhaseY);
    mGlyphPixelX = gx >> 2;
    mGlyphPixelRowBase = gy >> 2;
    const int phaseX = gx & 3, phaseY = gy & 3;

    TCacheKey key{};
    key.data = data;
    key.phaseX = phaseX;
    key.phaseY = phaseY;
    key.scaleX = std::bit_cast<std::uint32_t>(mScaleX);
    key.scaleY = std::bit_cast<std::uint32_t>(mScaleY);
    key.width0 = std::bit_cast<std::uint32_t>(mOutlineWidth[0]);
    key.width1 = std::bit_cast<std::uint32_t>(mOutlineWidth[1]);
    key.rotCos = std::bit_cast<std::uint32_t>(mRotCos);
    key.rotSin = std::bit_cast<std::uint32_t>(mRotSin);
    key.italic = mItalic;
    if (const TCacheKey* hit = FindKey(key))
    {
        if (mGlyphSink)
            SendGlyph(*hit);
        else
            DrawFromCache(hit->block, hit->index, gy);
        return;
    }
    TCacheKey* stored = NewKey(key);
    stored->block = mCacheBlock;
    stored->index = mCacheIndex;
    TCacheKey*& head = mCacheBuckets[reinterpret_cast<std::uintptr_t>(data) % kHashBuckets];
    stored->next = head;
    head = stored;
    ++mCachedGlyphCount;
    mRecording = true;

    // Row buckets reach about 512 sample rows per unit of scale above and below the origin.
    // Rotation moves x into y, so the larger scale counts; the count is bounded so that a wild
    // scale cannot exhaust memory and relative rows stay 16-bit (rows beyond are clipped).
    float scale = std::max(std::fabs(mScaleX), std::fabs(mScaleY));
    if (!(scale < 127.0f))
        scale = 127.0f;
    mBucketsInUse = int((scale + 1.0f) * 1024.0f);
    if (mBucketsInUse > int(mRowBuckets.size()))
    {
        std::size_t capacity = mRowBuckets.size();
        while (capacity < std::size_t(mBucketsInUse))
            capacity *= 2;
        mRowBuckets.assign(capacity, -1);
    }

    ResetGlyph();
    const std::uint8_t* p = data;
    for (bool ended = false; !ended;)
    {
        const std::uint8_t command = *p++;
        switch (command)
        {
        case oxOutline::kNewLayer:
            // Only layers 2 and 3 hold fills: a further layer keeps drawing into layer 3.
            mLayer = std::min(mLayer + 1, kMaxLayer);
            mLeftColour = mRightColour = 0;
            mColourBase = mColoursDefined;
            break;
        case oxOutline::kLeftColor:
        case oxOutline::kRightColor: {
            const int c = *p++;
            // Colours 254 and 255 belong to the outline passes.
            const auto colour = std::uint8_t(c ? std::min(c + mColourBase, 253) : 0);
            (command == oxOutline::kLeftColor ? mLeftColour : mRightColour) = colour;
            break;
        }
        case oxOutline::kMoveTo:
            mPenX = oxOutline::ReadCoordinate(p) * kCoordinateUnit;
            mPenY = oxOutline::ReadCoordinate(p + 2) * kCoordinateUnit;
            p += 4;
            break;
        case oxOutline::kLineTo: {
            const float x1 = oxOutline::ReadCoordinate(p) * kCoordinateUnit;
            const float y1 = oxOutline::ReadCoordinate(p + 2) * kCoordinateUnit;
            p += 4;
            AddSegment(mPenX, mPenY, x1, y1);
            mPenX = x1;
            mPenY = y1;
            break;
        }
        case oxOutline::kQuadTo: {
            const float cx = oxOutline::ReadCoordinate(p) * kCoordinateUnit;
            const float cy = oxOutline::ReadCoordinate(p + 2) * kCoordinateUnit;
            const float ex = oxOutline::ReadCoordinate(p + 4) * kCoordinateUnit;
            const float ey = oxOutline::ReadCoordinate(p + 6) * kCoordinateUnit;
            p += 8;
            const float sx = mPenX, sy = mPenY;
            for (int i = 1; i <= 3; ++i)
            {
                const float t = float(i) / 3.0f;
                const float ax = sx - 2.0f * cx + ex, ay = sy - 2.0f * cy + ey;
                const float bx = 2.0f * (cx - sx), by = 2.0f * (cy - sy);
                const float x1 = i == 3 ? ex : ax * t * t + bx * t + sx;
                const float y1 = i == 3 ? ey : ay * t * t + by * t + sy;
                AddSegment(mPenX, mPenY, x1, y1);
                mPenX = x1;
                mPenY = y1;
            }
            break;
        }
        case oxOutline::kDefineColor:
            if (mColoursDefined < 253)
            {
                ++mColoursDefined;
                SetColor(mColoursDefined, TColor(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f), 1.0f);
            }
            p += 3;
            break;
        case oxOutline::kEnd:
            Scan(gy, phaseX);
            ended = true;
            break;
        default: break; // not an outline command: skipped
        }
        if (mRestart && !ended)
        {
            // The edge array grew: parse the glyph again from its first byte.
            ResetGlyph();
            p = data;
        }
    }
    if (mRecording)
    {
        Record(TRun{0, 0, 0, kEndOfGlyph, 0});
        mRecording = false;
    }
    if (mGlyphSink)
        SendGlyph(*stored);
}

void TOxMiniVecDraw::AddSegment(float x0, float y0, float x1, float y1)
{
    if (mOutlineWidth[0] != 0.0f)
    {
        SetEdgeOutline(x0, y0, x1, y1, 0);
        if (mOutlineWidth[1] != 0.0f)
            SetEdgeOutline(x0, y0, x1, y1, 1);
    }
    SetEdge(x0, y0, x1, y1, mLeftColour, mRightColour, mLayer);
}

void TOxMiniVecDraw::SetEdge(float x0, float y0, float x1, float y1, std::uint8_t left, std::uint8_t right, int layer)
{
    if (std::int32_t(mEdges.size()) >= mEdgeCapacity)
    {
        while (mEdgeCapacity <= std::int32_t(mEdges.size()))
            mEdgeCapacity *= 2;
        mEdges.reserve(std::size_t(mEdgeCapacity));
        mRestart = true;
        std::fill(mRowBuckets.begin(), mRowBuckets.begin() + mBucketsInUse, -1);
        return;
    }
    if (mRestart)
        return;

    if (mItalic)
    {
        x0 -= y0 / 3.0f;
        x1 -= y1 / 3.0f;
    }
    x0 *= mScaleX;
    x1 *= mScaleX;
    y0 *= mScaleY;
    y1 *= mScaleY;
    if (mRotSin != 0.0f)
    {
        const float rx0 = x0 * mRotCos - y0 * mRotSin, ry0 = x0 * mRotSin + y0 * mRotCos;
        const float rx1 = x1 * mRotCos - y1 * mRotSin, ry1 = x1 * mRotSin + y1 * mRotCos;
        x0 = rx0;
        y0 = ry0;
        x1 = rx1;
        y1 = ry1;
    }
    if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1))
        return;
    bool reversed = false;
    if (y1 < y0)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
        reversed = true;
    }
    std::uint8_t colour = left ? left : right;
    // The outline layers carry the edge's direction in its colour.
    if (layer < 2 && !reversed)
        colour = 0;

    y0 = std::clamp(y0, -kFar, kFar);
    y1 = std::clamp(y1, -kFar, kFar);
    // An edge counts on the sample rows r with top < r <= bottom.
    const int topRow = int(std::floor(y0));
    const int bottomRow = int(std::floor(y1));
    if (topRow == bottomRow)
        return;
    int first = topRow + mRowOffset;
    int last = bottomRow + mRowOffset;
    // Rows outside the bucket array are clipped: an edge starting above it enters at its first
    // row (its x there is taken from the edge's line), one wholly outside is dropped.
    if (last < 0 || first >= mBucketsInUse)
        return;
    first = std::max(first, 0);
    last = std::min(last, mBucketsInUse - 1);

    TEdge edge{};
    edge.topX = std::clamp(x0, -kFar, kFar);
    edge.topY = y0;
    edge.bottomX = std::clamp(x1, -kFar, kFar);
    edge.bottomY = y1;
    edge.colour = colour;
    edge.layer = std::uint8_t(layer);
    edge.nextInRow = mRowBuckets[std::size_t(first)];
    mRowBuckets[std::size_t(first)] = std::int32_t(mEdges.size());
    mEdges.push_back(edge);
    mMinRow = std::min(mMinRow, first);
    mMaxRow = std::max(mMaxRow, last);
}

void TOxMiniVecDraw::SetEdgeOutline(float x0, float y0, float x1, float y1, int pass)
{
    const float w = mOutlineWidth[pass];
    float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f) || mScaleX == 0.0f || mScaleY == 0.0f)
        return;
    dx /= length;
    dy /= length;
    // The pen's width is in pixels; the outline is in glyph units before scaling.
    const float ex = dx * w * 4.0f / mScaleX, ey = dy * w * 4.0f / mScaleY;

    const float* h;
    const float* l;
    int n;
    if (w > 4.0f)
    {
        h = gSM6.h.data();
        l = gSM6.l.data();
        n = gSM6.kHalf;
    }
    else if (w > 2.0f)
    {
        h = gSM4.h.data();
        l = gSM4.l.data();
        n = gSM4.kHalf;
    }
    else
    {
        h = gSM2.h.data();
        l = gSM2.l.data();
        n = gSM2.kHalf;
    }
    static float px[2 * TPen<30>::kHalf], py[2 * TPen<30>::kHalf];
    for (int i = 0; i < 2 * n; ++i)
    {
        const float cx = i < n ? x0 : x1, cy = i < n ? y0 : y1;
        px[i] = cx + ex * h[i] + ey * l[i];
        py[i] = cy - ex * l[i] + ey * h[i];
    }
    for (int i = 0; i < 2 * n; ++i)
    {
        const int j = (i + 1) % (2 * n);
        SetEdge(px[i], py[i], px[j], py[j], 1, 0, pass);
    }
}

} // namespace VT51
