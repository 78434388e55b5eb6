/*
 * Builds shapes in layers painted back to front on the caller's canvas. The inked shapes go down
 * first in ink and then again in colour a little smaller, so the ink left showing becomes the
 * outline; the plank rows are plain boxes with seams on top. The functions keep no state and do
 * not call each other, so the order of painting alone decides what stays visible.
 */
#include "drawing_parts.h"

#include <cmath>

#include "palette.h"

namespace makeassets {

void InkedPanel(TCanvas& c, float x0, float y0, float x1, float y1, float radius, TRgba top, TRgba bottom)
{
    c.RoundedBox(x0, y0, x1, y1, radius, kInk);
    // The corner radius shrinks with the inset of 2, which keeps the border even round the
    // corners; a radius of 2 or less gives square inner corners, not a negative radius.
    c.ShadedBox(x0 + 2, y0 + 2, x1 - 2, y1 - 2, radius > 2 ? radius - 2 : 0, top, bottom);
}

void InkedLine(TCanvas& c, float x0, float y0, float x1, float y1, float width, TRgba colour)
{
    // The extra 3 leave an ink edge of 1.5 on each side of the colour.
    c.Line(x0, y0, x1, y1, width + 3, kInk);
    c.Line(x0, y0, x1, y1, width, colour);
}

void InkedPolygon(TCanvas& c, const std::vector<float>& xy, TRgba colour, float rim)
{
    c.Polygon(xy, kInk);
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
    {
        // Wraps from the last corner to the first: for a triangle's six numbers, i = 4 gives j =
        // 0. The list must hold whole pairs.
        const size_t j = (i + 2) % xy.size();
        // The stroke is centred on the edge, so one rim's width lies outside; the fill painted
        // afterwards covers the inner half.
        c.Line(xy[i], xy[i + 1], xy[j], xy[j + 1], rim * 2, kInk);
    }
    c.Polygon(xy, colour);
}

void Porthole(TCanvas& c, float cx, float cy, float r, TRgba frame, TRgba glass)
{
    const float inner = r * 0.7f;
    c.Ring(cx, cy, r, inner - 1.5f, kInk);
    c.Ring(cx, cy, r - 1.5f, inner, frame);
    c.Ring(cx, cy, r - 1.5f, r - 4, Mix(frame, kPureWhite, 0.25f));
    if (glass.a > 0)
        c.Disc(cx, cy, inner, glass);
    c.Ellipse(cx - inner * 0.35f, cy - inner * 0.4f, inner * 0.35f, inner * 0.18f, {255, 255, 255, 110});
    for (int bolt = 0; bolt < 8; ++bolt)
    {
        // The offset of half a step keeps the bolts off the exact top, bottom and sides; d puts
        // them midway across the frame.
        const float a = float(bolt) * kPi / 4 + kPi / 8, d = (r + inner) / 2;
        c.Disc(cx + d * std::cos(a), cy + d * std::sin(a), r * 0.07f + 0.8f, Shade(frame, 0.45f));
    }
}

void Barrel(TCanvas& c, float x0, float y0, float x1, float y1, TRgba wood, TRgba hoop)
{
    const float cx = (x0 + x1) / 2, w = x1 - x0, h = y1 - y0, lid = w * 0.16f;
    // The bulging side: an ellipse clipped to the barrel's height.
    const auto side = [=](float inset) {
        // The half-width follows an ellipse taller than the barrel: with h = 100, ry is 75, so at
        // the bottom t = 50 / 75 and the side keeps about 75% of its middle width. The height
        // tests come first, which keeps the square root's argument positive.
        return [=](float x, float y) {
            const float rx = w / 2 - inset, ry = h * 0.75f;
            const float t = (y - (y0 + h / 2)) / ry;
            return y >= y0 + lid + inset * 0.5f && y <= y1 - inset && std::abs(x - cx) <= rx * std::sqrt(1 - t * t);
        };
    };
    c.PaintWithin(x0, y0, x1, y1, side(0), kInk);
    c.PaintWithin(x0, y0, x1, y1, side(2), wood);
    // Staves: light down the middle, dark at the sides.
    c.PaintWithin(
        x0, y0, x1, y1, [=, s = side(2)](float x, float y) { return s(x, y) && std::abs(x - cx) > w * 0.32f; },
        Shade(wood, 0.25f));
    c.PaintWithin(
        x0, y0, x1, y1,
        [=, s = side(2)](float x, float y) { return s(x, y) && std::abs(x - cx + w * 0.08f) < w * 0.09f; },
        Mix(wood, kPureWhite, 0.2f));
    for (const float f : {-0.2f, 0.2f})
        c.Line(cx + w * f * 1.2f, y0 + lid + 3, cx + w * f * 1.3f, y1 - 4, 1.2f, Shade(wood, 0.4f));
    for (const float f : {0.3f, 0.78f})
    {
        const float y = y0 + lid + (h - lid) * f;
        c.PaintWithin(
            x0, y - 4, x1, y + 4, [=, s = side(0)](float x, float yy) { return s(x, yy) && std::abs(yy - y) <= 3.5f; },
            kInk);
        c.PaintWithin(
            x0, y - 4, x1, y + 4, [=, s = side(2)](float x, float yy) { return s(x, yy) && std::abs(yy - y) <= 2; },
            hoop);
    }
    // The lid comes last because it hides the flat top edge of the staves.
    c.Ellipse(cx, y0 + lid, w / 2 - 1, lid, kInk);
    c.Ellipse(cx, y0 + lid, w / 2 - 3, lid - 2, Mix(wood, {250, 220, 170, 255}, 0.35f));
    c.Ring(cx, y0 + lid, w * 0.3f, w * 0.3f - 1.2f, Shade(wood, 0.2f));
}

// The height must be above 0, or the row loop would not end, and joint at least 1, as it is a
// divisor. The last row is not cut at y1.
void PlankRows(TCanvas& c, float x0, float y0, float x1, float y1, float height, float joint, TRgba wood, bool nails)
{
    const TRgba seam = Mix(wood, kInk, 0.55f);
    for (int row = 0; y0 + float(row) * height < y1; ++row)
    {
        const float y = y0 + float(row) * height;
        const TRgba shade = Mix(wood,
                                row % 3 == 0   ? TRgba{255, 235, 200, 255}
                                : row % 3 == 1 ? TRgba{60, 35, 20, 255}
                                               : wood,
                                0.07f);
        c.RoundedBox(x0, y, x1, y + height, 0, shade);
        c.RoundedBox(x0, y + 1, x1, y + 2.5f, 0, Mix(shade, kPureWhite, 0.12f));
        // A little grain along the plank.
        for (float x = x0 + float((row * 97) % 61); x < x1; x += 61 + float(row % 4) * 17)
            c.Line(x, y + height * 0.55f, x + 22, y + height * 0.5f, 1, Mix(shade, kInk, 0.18f));
        c.RoundedBox(x0, y + height - 1.5f, x1, y + height, 0, seam);
        // The start shifts from row to row: with joint = 200, the first joints lie 0, 137, 74 and
        // 11 pixels in.
        for (float x = x0 + float((row * 137) % int(joint)); x < x1; x += joint)
        {
            c.RoundedBox(x, y, x + 1.5f, y + height, 0, seam);
            if (nails)
                for (const float dx : {-5.0f, 6.5f})
                {
                    c.Disc(x + dx, y + height * 0.3f, 1.3f, Mix(wood, kInk, 0.7f));
                    c.Disc(x + dx, y + height * 0.7f, 1.3f, Mix(wood, kInk, 0.7f));
                }
        }
    }
}

} // namespace makeassets
