/*
 * Rasterises shapes into an RGBA byte buffer by point sampling. A shape supplies a bounding box
 * and an inside test; PaintWithin passes both to ForCovered, which maps the box to pixels through
 * the current placement, counts sample hits and hands the covered fraction to Blend. CutRoundedBox
 * takes the same sampling route but lowers alpha instead of blending. The placement is shared
 * state that DrawPlaced swaps for the length of a callback, while Blit, Load and Save work on raw
 * pixels and ignore it. Later drawing goes over earlier, so the order of calls shows in the
 * picture.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "ox/imagefile.h"
#include "ox/str.h"

namespace makeassets {

namespace {

// Sixteen samples a pixel give soft edges in steps of 1/16; the cost of a shape grows with the
// square of this number.
constexpr int kSamples = 4; // per axis

// Clamping finds the point nearest to (x, y) in the box shrunk by the radius, so the distance only
// matters in the corners. std::clamp needs its low bound no higher than its high one, so the
// radius may be at most half the shorter side. Radius 0 gives a plain box.
bool InRoundedBox(float x, float y, float x0, float y0, float x1, float y1, float radius)
{
    if (x < x0 || x > x1 || y < y0 || y > y1)
        return false;
    const float cx = std::clamp(x, x0 + radius, x1 - radius);
    const float cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

} // namespace

TCanvas::TCanvas(int width, int height, TRgba fill)
    : mWidth(width), mHeight(height), mPixels(size_t(width) * size_t(height) * 4)
{
    for (size_t i = 0; i < mPixels.size(); i += 4)
    {
        mPixels[i] = fill.r;
        mPixels[i + 1] = fill.g;
        mPixels[i + 2] = fill.b;
        mPixels[i + 3] = fill.a;
    }
}

// Source-over blending with colours not premultiplied by alpha, hence the division by outA. Opaque
// red at coverage 0.5 over an empty pixel gives outA 0.5 and red 255 * 0.5 / 0.5 = 255 with alpha
// 128: the edge fades without darkening. The caller must keep x and y within the canvas.
void TCanvas::Blend(int x, int y, TRgba colour, float coverage)
{
    uint8_t* p = &mPixels[(size_t(y) * size_t(mWidth) + size_t(x)) * 4];
    const float srcA = coverage * colour.a / 255.0f;
    const float dstA = p[3] / 255.0f;
    const float outA = srcA + dstA * (1.0f - srcA);
    auto mix = [&](uint8_t src, uint8_t dst) {
        // A fully transparent colour over an empty pixel leaves outA at 0, which would make the
        // division 0 / 0.
        if (outA <= 0.0f)
            return uint8_t(0);
        return uint8_t(std::lround((src * srcA + dst * dstA * (1.0f - srcA)) / outA));
    };
    p[0] = mix(colour.r, p[0]);
    p[1] = mix(colour.g, p[1]);
    p[2] = mix(colour.b, p[2]);
    p[3] = uint8_t(std::lround(outA * 255.0f));
}

void TCanvas::Paint(const std::function<bool(float, float)>& inside, TRgba colour)
{
    // The whole canvas, in the placement's coordinates.
    const TPlacement& p = mPlacement;
    // Inverts the placement for the canvas's own edges. A negative scale swaps the two ends, so
    // they are sorted before use; a scale of 0 cannot be inverted.
    const float ax = -p.x0 / p.scaleX, bx = (float(mWidth) - p.x0) / p.scaleX;
    const float ay = -p.y0 / p.scaleY, by = (float(mHeight) - p.y0) / p.scaleY;
    PaintWithin(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), inside, colour);
}

void TCanvas::DrawPlaced(const TPlacement& placement, const std::function<void(TCanvas&)>& paint)
{
    const TPlacement outer = mPlacement;
    // The inner placement applies first, then the outer one. With outer x0 10 and scaleX 2, and
    // inner x0 5 and scaleX 3, the result is x0 20 and scaleX 6: x = 1 lands at 26, the same as
    // going through 8.
    mPlacement = {placement.x0 * outer.scaleX + outer.x0, placement.y0 * outer.scaleY + outer.y0,
                  placement.scaleX * outer.scaleX, placement.scaleY * outer.scaleY};
    paint(*this);
    mPlacement = outer;
}

void TCanvas::PlacedBounds(float x0, float y0, float x1, float y1, float& left, float& top, float& right,
                           float& bottom) const
{
    const TPlacement& p = mPlacement;
    const float ax = x0 * p.scaleX + p.x0, bx = x1 * p.scaleX + p.x0;
    const float ay = y0 * p.scaleY + p.y0, by = y1 * p.scaleY + p.y0;
    // Mirroring reverses the ends: 10 to 30 with scaleX -1 and x0 100 gives 90 and 70, so left
    // must be 70.
    left = std::min(ax, bx);
    right = std::max(ax, bx);
    top = std::min(ay, by);
    bottom = std::max(ay, by);
}

void TCanvas::PaintWithin(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                          TRgba colour)
{
    ForCovered(x0, y0, x1, y1, inside, [&](int x, int y, float coverage) { Blend(x, y, colour, coverage); });
}

void TCanvas::ForCovered(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                         const std::function<void(int, int, float)>& covered)
{
    float placedLeft, placedTop, placedRight, placedBottom;
    PlacedBounds(x0, y0, x1, y1, placedLeft, placedTop, placedRight, placedBottom);
    // Right and bottom are exclusive and clipped to the canvas, so a box wholly outside it runs no
    // loop. A box from 2.3 to 4.6 tests columns 2 to 5; the spare column costs time but adds no
    // paint, since the inside test decides.
    const int left = std::max(0, int(std::floor(placedLeft))),
              right = std::min(mWidth, int(std::ceil(placedRight)) + 1);
    const int top = std::max(0, int(std::floor(placedTop))),
              bottom = std::min(mHeight, int(std::ceil(placedBottom)) + 1);
    // Each sample point back in the placement's coordinates (exactly the pixel's own without one).
    const TPlacement& p = mPlacement;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on both axes. A straight
            // edge through its middle therefore gets 8 of 16 hits, a coverage of 0.5.
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside((x + (sx + 0.5f) / kSamples - p.x0) / p.scaleX,
                                   (y + (sy + 0.5f) / kSamples - p.y0) / p.scaleY)
                                ? 1
                                : 0;
            if (hits)
                covered(x, y, float(hits) / (kSamples * kSamples));
        }
}

void TCanvas::RoundedBox(float x0, float y0, float x1, float y1, float radius, TRgba colour)
{
    PaintWithin(
        x0, y0, x1, y1, [=](float x, float y) { return InRoundedBox(x, y, x0, y0, x1, y1, radius); }, colour);
}

void TCanvas::CutRoundedBox(float x0, float y0, float x1, float y1, float radius)
{
    ForCovered(
        x0, y0, x1, y1, [=](float x, float y) { return InRoundedBox(x, y, x0, y0, x1, y1, radius); },
        [&](int x, int y, float coverage) {
            // Only alpha changes, by multiplication: 255 at coverage 0.25 becomes 191. Colour
            // bytes stay, and a second cut over the same edge thins it further.
            uint8_t& alpha = mPixels[(size_t(y) * size_t(mWidth) + size_t(x)) * 4 + 3];
            alpha = uint8_t(std::lround(alpha * (1.0f - coverage)));
        });
}

void TCanvas::ShadedBox(float x0, float y0, float x1, float y1, float radius, TRgba top, TRgba bottom)
{
    // One band per row of the canvas keeps the blend smooth and the file small (rows repeat their
    // colour); a band's rows in the placement's coordinates are r0 to r1.
    const TPlacement& p = mPlacement;
    float left, firstRow, right, lastRow;
    PlacedBounds(x0, y0, x1, y1, left, firstRow, right, lastRow);
    for (int row = int(firstRow); row < int(std::ceil(lastRow)); ++row)
    {
        const float a = (float(row) - p.y0) / p.scaleY, b = (float(row + 1) - p.y0) / p.scaleY;
        const float r0 = std::min(a, b), r1 = std::max(a, b);
        // The colour is fixed for a whole row: from 200 to 100 over a box 100 high, the row 25
        // down has t 0.25 and gets 175. The minimum of 1 keeps a flat box from dividing by zero.
        const float t = (r0 - y0) / std::max(1.0f, y1 - y0);
        const TRgba colour{uint8_t(top.r + (bottom.r - top.r) * t), uint8_t(top.g + (bottom.g - top.g) * t),
                           uint8_t(top.b + (bottom.b - top.b) * t), uint8_t(top.a + (bottom.a - top.a) * t)};
        // PaintWithin also visits neighbouring rows, so the test itself holds a band to its own.
        // The half-open range keeps a sample on a shared edge out of two bands, which would blend
        // a translucent colour twice.
        PaintWithin(
            x0, r0, x1, r1,
            [=](float x, float y) { return y >= r0 && y < r1 && InRoundedBox(x, y, x0, y0, x1, y1, radius); }, colour);
    }
}

void TCanvas::Disc(float cx, float cy, float radius, TRgba colour)
{
    PaintWithin(
        cx - radius, cy - radius, cx + radius, cy + radius,
        [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; }, colour);
}

void TCanvas::Ring(float cx, float cy, float outer, float inner, TRgba colour)
{
    PaintWithin(
        cx - outer, cy - outer, cx + outer, cy + outer,
        [=](float x, float y) {
            const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            return d <= outer * outer && d >= inner * inner;
        },
        colour);
}

void TCanvas::Star(float cx, float cy, float outer, float inner, int points, TRgba colour)
{
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i)
    {
        // Starts at the top, since y grows downwards, and alternates outer and inner corners. Five
        // points make ten corners 36 degrees apart.
        const float angle = float(M_PI) * i / points - float(M_PI) / 2;
        const float r = (i % 2) ? inner : outer;
        xy.push_back(cx + r * std::cos(angle));
        xy.push_back(cy + r * std::sin(angle));
    }
    Polygon(xy, colour);
}

void TCanvas::Polygon(const std::vector<float>& xy, TRgba colour)
{
    // Fewer than three corners enclose nothing, and an empty list would leave minmax_element with
    // no element to dereference below.
    if (xy.size() < 6)
        return;
    std::vector<float> xs, ys;
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
    {
        xs.push_back(xy[i]);
        ys.push_back(xy[i + 1]);
    }
    const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
    const auto [top, bottom] = std::minmax_element(ys.begin(), ys.end());
    // Inside test by the even-odd crossing rule.
    PaintWithin(
        *left, *top, *right, *bottom,
        [xs, ys](float x, float y) {
            bool in = false;
            // Comparing both ends with the same strict test counts a shared corner once and skips
            // level edges, so the division never sees equal heights. Areas a self-crossing outline
            // covers twice come out as holes.
            for (size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++)
                if ((ys[i] > y) != (ys[j] > y) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
                    in = !in;
            return in;
        },
        colour);
}

void TCanvas::Ellipse(float cx, float cy, float rx, float ry, TRgba colour)
{
    if (rx <= 0 || ry <= 0)
        return;
    PaintWithin(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](float x, float y) {
            const float u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1.0f;
        },
        colour);
}

void TCanvas::Line(float x0, float y0, float x1, float y1, float width, TRgba colour)
{
    const float r = width / 2, dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    PaintWithin(
        std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
        [=](float x, float y) {
            // t is the nearest point along the segment, held to its ends to make the round caps.
            // From (0, 0) to (10, 0) at width 4, the sample (12, 0) has t 1.2, held to 1, and is
            // just inside at distance 2. A segment of no length draws a dot.
            const float t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f) : 0;
            const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
            return ex * ex + ey * ey <= r * r;
        },
        colour);
}

TCanvas TCanvas::Load(const std::string& path)
{
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    if (!VT51::EzPngLoadImage(VT51::str(("::" + path).c_str()), &pixels, &width, &height, nullptr, nullptr))
        return TCanvas(0, 0);
    TCanvas picture(width, height);
    // The engine keeps pixels blue first in memory.
    for (size_t i = 0; i < picture.mPixels.size(); i += 4)
    {
        picture.mPixels[i] = pixels[i + 2];
        picture.mPixels[i + 1] = pixels[i + 1];
        picture.mPixels[i + 2] = pixels[i];
        picture.mPixels[i + 3] = pixels[i + 3];
    }
    // The reader's buffer is released only after its bytes are copied into the canvas.
    VT51::EzPngFreeImage(pixels);
    return picture;
}

// Offsets are canvas pixels whatever placement is current. Target pixels off the canvas and those
// past the source's right or bottom edge are skipped, so an overhanging box is cropped.
void TCanvas::Blit(const TCanvas& source, int sx, int sy, int w, int h, int dx, int dy)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int tx = dx + x, ty = dy + y;
            if (tx < 0 || ty < 0 || tx >= mWidth || ty >= mHeight || sx + x >= source.mWidth ||
                sy + y >= source.mHeight)
                continue;
            const TRgba colour = source.At(sx + x, sy + y);
            if (colour.a > 0)
                Blend(tx, ty, colour, 1.0f);
        }
}

// Append mode creates a missing file without emptying an existing one. The red and blue swap is
// done on a copy, so the canvas keeps its own order and can be drawn on and saved again.
bool TCanvas::Save(const std::string& path) const
{
    // The file layer opens a real path ("::") only when the file exists already.
    if (std::FILE* file = std::fopen(path.c_str(), "ab"))
        std::fclose(file);
    // The engine keeps pixels blue first in memory.
    std::vector<uint8_t> bgra(mPixels);
    for (size_t i = 0; i < bgra.size(); i += 4)
        std::swap(bgra[i], bgra[i + 2]);
    return VT51::EzPngSaveImage(VT51::str(("::" + path).c_str()), 1.0f, mWidth, mHeight, mWidth * 4, bgra.data());
}

} // namespace makeassets
