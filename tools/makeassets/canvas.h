// A small RGBA drawing surface for making the sample pictures: fills, rounded boxes, discs,
// rings, stars, ellipses, thick lines and polygons with soft (coverage-sampled) edges.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace makeassets {

// Half a turn, for the angles of the shapes drawn.
constexpr float kPi = 3.14159265f;

struct TRgba
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Where the coordinates of the shapes drawn land on the canvas: the point (x, y) is drawn at
// (x * scaleX + x0, y * scaleY + y0); a negative scaleX mirrors. A figure drawn for a small
// picture can so be drawn again, larger or mirrored, into a bigger one.
struct TPlacement
{
    float x0 = 0, y0 = 0;
    float scaleX = 1, scaleY = 1;
};

class TCanvas
{
public:
    TCanvas(int width, int height, TRgba fill = {0, 0, 0, 0});

    // Draws what paint draws placed by the placement within the current one, then returns to the
    // current one.
    void DrawPlaced(const TPlacement& placement, const std::function<void(TCanvas&)>& paint);

    // Paints every pixel for which inside(x, y) holds at the pixel's sample points (in the
    // placement's coordinates), blended by the covered fraction.
    void Paint(const std::function<bool(float, float)>& inside, TRgba colour);
    // The same over the pixels that meet the box (x0, y0)-(x1, y1) only: a shape tested there alone
    // paints much faster on a large canvas and comes out the same.
    void PaintWithin(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                     TRgba colour);

    void RoundedBox(float x0, float y0, float x1, float y1, float radius, TRgba colour);
    void Disc(float cx, float cy, float radius, TRgba colour);
    void Ring(float cx, float cy, float outer, float inner, TRgba colour);
    void Star(float cx, float cy, float outer, float inner, int points, TRgba colour);
    void Ellipse(float cx, float cy, float rx, float ry, TRgba colour);
    // A segment of the width with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, TRgba colour);
    // A closed polygon of (x, y) pairs, filled by the even-odd rule.
    void Polygon(const std::vector<float>& xy, TRgba colour);
    // A vertical blend from top to bottom colour over the rows y0..y1 inside the rounded box.
    void ShadedBox(float x0, float y0, float x1, float y1, float radius, TRgba top, TRgba bottom);

    // Makes the rounded box see-through (by the covered fraction at its edge): a window in a
    // picture for what the game draws beneath it.
    void CutRoundedBox(float x0, float y0, float x1, float y1, float radius);

    // Through the engine's PNG writer.
    bool Save(const std::string& path) const;
    // A picture written before, through the engine's PNG reader; 0 x 0 when it cannot be read.
    static TCanvas Load(const std::string& path);
    // Lays the source's box (sx, sy, w, h) over this canvas with its top-left corner at (dx, dy),
    // pixel for pixel (blended by the source's alpha).
    void Blit(const TCanvas& source, int sx, int sy, int w, int h, int dx, int dy);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // The colour of the pixel at column x, row y (both within the canvas).
    TRgba At(int x, int y) const
    {
        const uint8_t* p = &mPixels[(size_t(y) * size_t(mWidth) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    void Blend(int x, int y, TRgba colour, float coverage);
    // Calls covered(x, y, fraction) for every pixel of the box that inside(x, y) covers at some of
    // its sample points.
    void ForCovered(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                    const std::function<void(int, int, float)>& covered);

    // The box of the canvas's pixels that the placed box (x0, y0)-(x1, y1) covers.
    void PlacedBounds(float x0, float y0, float x1, float y1, float& left, float& top, float& right,
                      float& bottom) const;

    int mWidth;
    int mHeight;
    TPlacement mPlacement;
    std::vector<uint8_t> mPixels; // RGBA rows
};

} // namespace makeassets
