/*
 * Paints the backdrops and props of the comic scenes from plain shapes, straight onto the panel's
 * canvas. Most pieces put down a larger ink shape and then a smaller coloured one, so the order of
 * calls inside a function makes the outlines. The ship, the ride boat and the old house are drawn
 * in units of their own and scaled into place; the others take panel pixels, with y growing
 * downwards. Sea, sails and hanging lines share the helpers at the top. Nothing is random or kept
 * between calls, so the same arguments give the same picture.
 */
#include "comic_scenery.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "comic_panel.h"
#include "drawing_parts.h"
#include "effects_pack.h"
#include "palette.h"

namespace makeassets {
namespace {

const TRgba kHullWood{125, 85, 55, 255};
const TRgba kMastWood{110, 70, 40, 255};
const TRgba kSailCloth{248, 240, 220, 255};
const TRgba kPennant{205, 45, 50, 255};
const TRgba kStone{150, 145, 140, 255};
const TRgba kBrick{170, 80, 55, 255};
const TRgba kRoofTile{120, 60, 50, 255};
const TRgba kLampLight{255, 215, 110, 255};
const TRgba kNightGlass{255, 205, 100, 255};
const TRgba kDayGlass{120, 150, 190, 255};

// Whether (x, y) lies inside the polygon of (x, y) pairs (even-odd rule).
bool InsidePolygon(const std::vector<float>& xy, float x, float y)
{
    // The index j trails i and starts at the last point, which closes the outline without
    // repeating its first point. A level edge fails the test on the two heights, so the division
    // by yj - yi is not reached with zero. An empty list skips the loop and gives false.
    bool in = false;
    const size_t n = xy.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

// A sail billowing between its yard (top, half width w at the top) and its foot (bottom, half
// width wb), its belly bulging `belly` pixels to the right.
void Sail(TCanvas& c, float x, float top, float bottom, float w, float wb, float belly)
{
    // Builds the test for the sail's outline pushed out by `grow` pixels. The ink is painted with
    // 2.5 and the cloth over it with 0, which leaves a rim of 2.5. The painted box needs room for
    // that: the ink reaches bottom + 8.5 at most, inside bottom + 10.
    const auto shape = [=](float grow) {
        return [=](float px, float py) {
            if (py < top - grow || py > bottom + 6 + grow)
                return false;
            // t runs from 0 at the yard to 1 at the foot, and the rim takes it slightly past both.
            // Clamping it for the sine keeps the bulge from turning negative there. With w 58, wb
            // 70 and belly 12, halfway down the half width is 64, so the cloth spans x - 59.2 to x
            // + 76: the left edge follows the bulge by 0.4 of it, the right edge fully.
            const float t = (py - top) / (bottom - top);
            const float half = w + (wb - w) * t + grow;
            const float bulge = belly * std::sin(std::clamp(t, 0.0f, 1.0f) * kPi);
            const float foot = bottom + 6 * std::cos((px - x) / (wb + 1) * kPi * 0.5f) + grow;
            return py <= foot && px >= x - half + bulge * 0.4f && px <= x + half + bulge;
        };
    };
    const float reach = std::max(w, wb) + belly + 4;
    c.PaintWithin(x - reach, top - 4, x + reach, bottom + 10, shape(2.5f), kInk);
    c.PaintWithin(x - reach, top - 4, x + reach, bottom + 10, shape(0), kSailCloth);
    // The shade of the belly on its left, and the seams of the cloth.
    c.PaintWithin(x - reach, top, x + reach, bottom + 8,
                  [=, in = shape(0)](float px, float py) { return in(px, py) && px < x - w * 0.35f; },
                  {170, 150, 120, 60});
    for (float f = -0.5f; f <= 0.51f; f += 0.25f)
        c.Line(x + f * w * 1.6f + belly * 0.5f, top + 4, x + f * wb * 1.6f + belly * 0.5f, bottom - 2, 1.2f,
               {215, 200, 170, 255});
}

// The sea whose top is at y, drawn from the row `from` down between x0 and x1: its blend from the
// top colour to the bottom one, rows of wave crests and the glinting line along its top (or along
// the waterline where it starts lower).
void SeaBand(TCanvas& c, float y, TRgba top, TRgba bottom, float from, float x0, float x1)
{
    // The blend is measured from y, not from `from`, so a band that starts lower matches the sea
    // already painted. With y = 350 and from = 372, the first row is mixed at 22 / 90, just as
    // that row was when the whole sea was drawn.
    for (int row = int(from); row < kComicPanelH; ++row)
        c.RoundedBox(x0, float(row), x1, float(row + 1), 0, Mix(top, bottom, (float(row) - y) / (kComicPanelH - y)));
    const TRgba crest = Mix(top, kPureWhite, 0.45f);
    for (int wave = 0; wave < 6; ++wave)
    {
        // Six rows of crests share the depth below y. For y = 350 they lie 15 apart, at 360, 375
        // and so on to 435. Rows that would poke above `from` are left out: with from = 372 the
        // first two go, since 375 - 6 is still above it.
        const float wy = y + 10 + float(wave) * (kComicPanelH - y) / 6.0f;
        if (wy - 6 < from)
            continue;
        // The start depends on the row alone (-40, 13, -24, 29, ...), not on x0. Crests painted
        // again over part of the sea therefore fall on the earlier ones, and the test below cuts
        // them off at x0 and x1.
        for (float x = float((wave * 53) % 90) - 40; x < kComicPanelW; x += 90)
            c.PaintWithin(
                x, wy - 6, x + 36, wy + 2,
                [=](float px, float py) {
                    // Each crest is a small peak 36 pixels wide: its line lies at wy - 4 in the
                    // middle and slopes down to wy at both ends.
                    return px >= x0 && px <= x1 && std::abs(py - (wy - 4 + std::abs(px - x - 18) * 4 / 18)) < 1.25f;
                },
                crest);
    }
    c.PaintWithin(
        x0, from - 4, x1, from + 4,
        [=](float px, float py) {
            return px >= x0 && px <= x1 && std::abs(py - (from + 2 * std::sin(px / 23))) < 1.6f;
        },
        Mix(top, kPureWhite, 0.6f));
}

// A line hung from (x0, y0) to (x1, y1), sagging `sag` pixels in its middle: a string of lamps, a
// rope of flags.
struct THungLine
{
    float x0, y0, x1, y1, sag;

    // The point t (0 to 1) of the way along it.
    std::pair<float, float> At(float t) const
    {
        // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the ends stay put and
        // `sag` is the full drop. A line from (6, 40) to (754, 40) with a sag of 50 passes through
        // (380, 90) halfway and is at y = 77.5 a quarter of the way along.
        return {x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)};
    }
    void Draw(TCanvas& c, float width) const
    {
        // The curve is drawn as 24 straight pieces, each beginning where the last one ended, so no
        // gaps show.
        constexpr int kSegments = 24;
        for (int i = 0; i < kSegments; ++i)
        {
            const auto [ax, ay] = At(float(i) / kSegments);
            const auto [bx, by] = At(float(i + 1) / kSegments);
            c.Line(ax, ay, bx, by, width, kInk);
        }
    }
};

} // namespace

void ComicSea(TCanvas& c, float y, TRgba top, TRgba bottom)
{
    SeaBand(c, y, top, bottom, y, 0, kComicPanelW);
}

// Call this after drawing something that floats, with the same y and colours as ComicSea, to cover
// its underwater part. The span from x0 to x1 should be a little wider than the hull: a ship at x
// = 120 and scale 0.36 reaches about 33 to 207, and a span of 30 to 220 covers it.
void ComicSeaOver(TCanvas& c, float y, TRgba top, TRgba bottom, float waterline, float x0, float x1)
{
    SeaBand(c, y, top, bottom, waterline, x0, x1);
}

void ComicShip(TCanvas& c, float x, float waterline, float scale, bool lit)
{
    // The ship's own units have their origin at the waterline, with negative y upwards. The hull
    // goes on to y = 24, below the water, for ComicSeaOver to hide. Masts, rigging and sails come
    // before the hull so that it covers the masts' feet.
    c.DrawPlaced({x, waterline, scale, scale}, [lit](TCanvas& s) {
        // Masts behind the hull, with their yards, sails and rigging.
        const float masts[3][3] = {{-165, -150, -330}, {-10, -114, -430}, {130, -114, -370}}; // x, foot, top
        for (const auto& m : masts)
            InkedLine(s, m[0], m[1], m[0], m[2], 9, kMastWood);
        // Shrouds from the rail up the masts.
        for (const auto& m : masts)
            for (const float side : {-1.0f, 1.0f})
                for (int line = 0; line < 3; ++line)
                    s.Line(m[0] + side * (24 + 10 * float(line)), m[1], m[0], m[2] + 70, 1.2f,
                           Mix(kInk, kMastWood, 0.3f));
        s.Line(-10, -430, 240, -142, 1.5f, kInk);
        s.Line(130, -370, 240, -142, 1.5f, kInk);
        s.Line(-165, -330, -240, -150, 1.5f, kInk);
        s.Line(-165, -330, -10, -430, 1.5f, kInk);
        s.Line(-10, -430, 130, -370, 1.5f, kInk);
        for (const auto& m : masts)
        {
            // The foot has the larger y, so this is positive. On the middle mast it is 316: the
            // yards hang at -390 and -272, the upper sail fills -388 to -284 and the lower one
            // -270 to -154.
            const float height = m[1] - m[2];
            const float yard1 = m[2] + 40, yard2 = m[2] + height * 0.5f;
            InkedLine(s, m[0] - 62, yard1, m[0] + 62, yard1, 5, kMastWood);
            InkedLine(s, m[0] - 80, yard2, m[0] + 80, yard2, 5, kMastWood);
            Sail(s, m[0], yard1 + 2, yard2 - 12, 58, 70, 12);
            Sail(s, m[0], yard2 + 2, m[1] - 40, 76, 86, 16);
        }
        // The crow's nest and the pennant streaming from the main mast.
        s.RoundedBox(-32, -372, 12, -354, 3, kInk);
        s.RoundedBox(-29, -369, 9, -357, 2, kMastWood);
        InkedPolygon(s, {-8, -430, 70, -418, 44, -410, 74, -400, -8, -404}, kPennant, 1.5f);
        s.Star(18, -415, 6, 2.5f, 5, kGold);

        // The hull: stern castle on the left, a sweep up to the bow on the right.
        const std::vector<float> hull = {-232, -152, -150, -152, -140, -114, 140, -114, 200, -120, 242, -146, 230,
                                         -104, 206,  -40,  178,  8,    148,  24,  -160, 24,  -202, 0,   -224, -60};
        InkedPolygon(s, hull, kHullWood, 2.5f);
        for (int row = 0; row < 13; ++row)
        {
            // Thirteen rows of 14 run from -152 to 30, past the hull's lowest point at 24. A plank
            // fills 12 of its 14 pixels, and the hull's colour left between planks makes the
            // seams. InsidePolygon trims them to the hull, so a change to its outline needs no
            // change here.
            const float y0 = -152 + 14 * float(row);
            const TRgba plank = Mix(kHullWood, row % 2 ? TRgba{255, 235, 200, 255} : TRgba{60, 35, 20, 255}, 0.1f);
            s.PaintWithin(
                -240, y0, 245, y0 + 14,
                [&hull, y0](float px, float py) { return py >= y0 + 1 && py < y0 + 13 && InsidePolygon(hull, px, py); },
                plank);
            // The joints lie 120 apart in a row, and the remainder shifts their start: -230, -159,
            // -208, -137 and so on. Neighbouring rows would otherwise have their joints in one
            // upright line.
            for (float jx = -230 + float((row * 71) % 120); jx < 240; jx += 120)
                s.PaintWithin(
                    jx, y0, jx + 2, y0 + 14,
                    [&hull, jx](float px, float py) {
                        return px >= jx && px < jx + 1.5f && InsidePolygon(hull, px, py);
                    },
                    Mix(kHullWood, kInk, 0.5f));
        }
        // The wales, the gold rail along the deck and the waterline's dark band.
        for (const float wy : {-92.0f, -36.0f})
            s.PaintWithin(
                -240, wy - 5, 245, wy + 5,
                [&hull, wy](float px, float py) { return std::abs(py - wy) < 4 && InsidePolygon(hull, px, py); },
                Mix(kHullWood, kInk, 0.55f));
        s.Line(-232, -152, -150, -152, 4, kGold);
        s.Line(-140, -114, 140, -114, 4, kGold);
        s.Line(140, -114, 200, -120, 4, kGold);
        s.Line(200, -120, 242, -146, 4, kGold);
        for (float bx = -226; bx < -150; bx += 12)
            s.Line(bx, -152, bx, -166, 2.5f, kMastWood); // the castle's balusters
        s.Line(-232, -166, -150, -166, 3, kMastWood);
        // Portholes along the gun deck, the stern's windows, the rudder and the anchor.
        for (float px = -105; px < 150; px += 50)
        {
            // The lamp or dark glass goes down first and the brass porthole over it. The last
            // colour passed to the porthole has alpha 0, since the disc already gives the glass
            // its colour.
            s.Disc(px, -64, 9, lit ? kLampLight : TRgba{40, 60, 90, 255});
            Porthole(s, px, -64, 13, kBrass, {0, 0, 0, 0});
        }
        for (float wx = -214; wx < -160; wx += 18)
        {
            s.RoundedBox(wx, -140, wx + 13, -122, 3, kInk);
            s.RoundedBox(wx + 2, -138, wx + 11, -124, 2, lit ? kLampLight : TRgba{150, 190, 220, 255});
        }
        InkedPolygon(s, {-222, -50, -238, -40, -232, 10, -206, 2}, Mix(kHullWood, kInk, 0.25f), 1.5f);
        s.Line(212, -110, 212, -60, 3, {90, 90, 100, 255});
        s.Ring(212, -112, 6, 3.5f, {90, 90, 100, 255});
        s.Line(200, -62, 224, -62, 3, {90, 90, 100, 255});
        s.Line(200, -62, 196, -72, 3, {90, 90, 100, 255});
        s.Line(224, -62, 228, -72, 3, {90, 90, 100, 255});
        // Lanterns at stern and bow belong to the lit ship alone. The wide glow is painted first
        // so that it does not tint the ink and the lamp.
        if (lit)
            for (const float lx : {-236.0f, 238.0f})
            {
                s.Disc(lx, -176, 16, {255, 210, 110, 60});
                s.RoundedBox(lx - 5, -184, lx + 5, -168, 2, kInk);
                s.RoundedBox(lx - 3, -182, lx + 3, -170, 1, kLampLight);
            }
    });
}

void ComicQuay(TCanvas& c, float x0, float x1, float y)
{
    for (int row = 0; y + float(row) * 34 < kComicPanelH; ++row)
    {
        const float top = y + float(row) * 34;
        // Odd rows start half a block further left, so the upright joints alternate as in real
        // masonry. Blocks are cut to the quay's ends: with x0 = 100 the second row's first block
        // would run from 60 to 140 and is drawn from 100 to 140.
        for (float bx = x0 - float(row % 2) * 40; bx < x1; bx += 80)
        {
            const float l = std::max(bx, x0), r = std::min(bx + 80, x1);
            InkedPanel(c, l, top, r, top + 34, 4, Mix(kStone, kPureWhite, row == 0 ? 0.2f : 0.05f),
                       Shade(kStone, 0.15f + 0.05f * float(row)));
        }
    }
    c.RoundedBox(x0, y - 6, x1, y + 4, 2, kInk);
    c.RoundedBox(x0, y - 4, x1, y + 2, 1, Mix(kStone, kPureWhite, 0.35f));
}

void ComicWarehouse(TCanvas& c, float x, float foot, float w, float h)
{
    InkedPanel(c, x, foot - h, x + w, foot, 2, kBrick, Shade(kBrick, 0.2f));
    // Courses are 12 pixels high, counted up from the foot, and a line that would meet or pass the
    // wall's top is not drawn: h = 50 gives four, the highest at 48. Odd courses shift their
    // joints by 14, half a brick.
    for (int course = 0; foot - float(course + 1) * 12 > foot - h; ++course)
    {
        const float cy = foot - float(course + 1) * 12;
        c.Line(x + 2, cy, x + w - 2, cy, 1.2f, {215, 190, 160, 255});
        for (float bx = x + 2 + float(course % 2) * 14; bx < x + w - 4; bx += 28)
            c.Line(bx, cy, bx, cy + 12, 1.2f, {215, 190, 160, 255});
    }
    // The roof of tiles, a loft door with its hoist, and the big doors.
    InkedPolygon(c, {x - 14, foot - h + 2, x + w / 2, foot - h - w * 0.36f, x + w + 14, foot - h + 2}, kRoofTile);
    for (float ty = foot - h - 8; ty > foot - h - w * 0.32f; ty -= 12)
    {
        // Half the roof's width at this height, by similar triangles: the distance below the peak
        // over the roof's height, times half the eaves' width. With w = 100 the peak is 36 above
        // the wall, and the first line, 8 above it, gets 28 / 36 of 64, about 50. The 0.36 and the
        // 14 must match the roof's polygon above, or the lines leave it.
        const float half = (ty - (foot - h - w * 0.36f)) / (w * 0.36f) * (w / 2 + 14);
        c.Line(x + w / 2 - half + 4, ty, x + w / 2 + half - 4, ty, 1.5f, Shade(kRoofTile, 0.35f));
    }
    InkedPanel(c, x + w / 2 - 16, foot - h - 2, x + w / 2 + 16, foot - h + 34, 3, kWood, Shade(kWood, 0.3f));
    c.Line(x + w / 2, foot - h - 14, x + w / 2 + 34, foot - h - 14, 4, kDarkWood);
    c.Line(x + w / 2 + 30, foot - h - 14, x + w / 2 + 30, foot - h + 40, 1.5f, kInk);
    InkedPanel(c, x + w * 0.2f, foot - h * 0.5f, x + w * 0.8f, foot, 4, kWood, Shade(kWood, 0.35f));
    c.Line(x + w / 2, foot - h * 0.5f + 2, x + w / 2, foot, 2, kInk);
    for (const float f : {0.3f, 0.7f})
        c.Line(x + w * f - 10, foot - h * 0.45f, x + w * f + 10, foot - 8, 2.5f, Shade(kWood, 0.4f));
}

void ComicCrate(TCanvas& c, float x, float foot, float size)
{
    const TRgba wood{200, 150, 85, 255};
    InkedPanel(c, x - size / 2, foot - size, x + size / 2, foot, 3, Mix(wood, kPureWhite, 0.1f), Shade(wood, 0.15f));
    // This board runs from 3 pixels to 0.16 * size below the crate's top, so the size has to be
    // above 18.75 for it to have any height.
    c.RoundedBox(x - size / 2 + 3, foot - size + 3, x + size / 2 - 3, foot - size + size * 0.16f, 1, Shade(wood, 0.2f));
    c.RoundedBox(x - size / 2 + 3, foot - size * 0.16f - 3, x + size / 2 - 3, foot - 3, 1, Shade(wood, 0.2f));
    c.Line(x - size / 2 + 6, foot - size * 0.2f, x + size / 2 - 6, foot - size * 0.8f, size * 0.12f,
           Shade(wood, 0.25f));
    for (const float f : {-0.38f, 0.38f})
        for (const float g : {0.1f, 0.9f})
            c.Disc(x + f * size, foot - size * g, 1.6f, kInk);
}

void ComicBollard(TCanvas& c, float x, float foot, float size)
{
    const TRgba iron{60, 65, 75, 255};
    c.RoundedBox(x - size * 0.3f, foot - size, x + size * 0.3f, foot, size * 0.12f, kInk);
    c.ShadedBox(x - size * 0.3f + 2, foot - size + 2, x + size * 0.3f - 2, foot, size * 0.1f,
                Mix(iron, kPureWhite, 0.25f), iron);
    // The size is measured to the middle of the cap, which rises another 0.14 of it: a bollard of
    // size 50 stands 57 pixels tall.
    c.Ellipse(x, foot - size, size * 0.42f, size * 0.14f, kInk);
    c.Ellipse(x, foot - size, size * 0.38f, size * 0.1f, Mix(iron, kPureWhite, 0.3f));
    for (const float f : {0.45f, 0.6f})
        c.Ellipse(x, foot - size * f, size * 0.34f, size * 0.08f, {200, 170, 110, 255});
}

void ComicBigWheel(TCanvas& c, float cx, float cy, float r, float foot)
{
    const TRgba steel{230, 80, 130, 255};
    // The legs come first so that spokes, rims and gondolas pass in front of them.
    for (const float side : {-1.0f, 1.0f})
        InkedLine(c, cx, cy, cx + side * r * 0.55f, foot, 7, Shade(steel, 0.25f));
    for (int spoke = 0; spoke < 12; ++spoke)
    {
        const float a = 2 * kPi * float(spoke) / 12.0f;
        c.Line(cx, cy, cx + r * std::cos(a), cy + r * std::sin(a), 3, steel);
    }
    // The ink ring is 2 pixels wider than the steel one on both sides, which gives the rim an
    // outline inside and out.
    c.Ring(cx, cy, r + 3, r - 6, kInk);
    c.Ring(cx, cy, r + 1, r - 4, steel);
    c.Ring(cx, cy, r * 0.55f + 2, r * 0.55f - 3, kInk);
    c.Ring(cx, cy, r * 0.55f, r * 0.55f - 1.5f, steel);
    c.Disc(cx, cy, 10, kInk);
    c.Disc(cx, cy, 7, kGold);
    const TRgba gondolas[4] = {{70, 150, 230, 255}, {250, 200, 60, 255}, {120, 200, 110, 255}, {240, 110, 60, 255}};
    for (int g = 0; g < 12; ++g)
    {
        // The 0.13 radians hang the gondolas a little past the spokes' ends. They go straight down
        // from the rim whatever the angle, as their offsets are added to y alone. Their size is
        // fixed and does not follow r: at r = 50 neighbours are about 26 pixels apart on the rim,
        // for boxes 24 wide.
        const float a = 2 * kPi * float(g) / 12.0f + 0.13f;
        const float gx = cx + r * std::cos(a), gy = cy + r * std::sin(a);
        c.Line(gx, gy, gx, gy + 12, 2, kInk);
        c.RoundedBox(gx - 12, gy + 10, gx + 12, gy + 28, 6, kInk);
        c.RoundedBox(gx - 10, gy + 12, gx + 10, gy + 26, 5, gondolas[g % 4]);
        c.RoundedBox(gx - 7, gy + 14, gx + 7, gy + 19, 2, {220, 240, 255, 255});
    }
    for (int bulb = 0; bulb < 36; ++bulb)
    {
        const float a = 2 * kPi * float(bulb) / 36.0f;
        c.Disc(cx + (r - 1) * std::cos(a), cy + (r - 1) * std::sin(a), 2.5f, {255, 240, 160, 255});
    }
}

void ComicLightString(TCanvas& c, float x0, float y0, float x1, float y1, float sag)
{
    const THungLine line{x0, y0, x1, y1, sag};
    line.Draw(c, 1.5f);
    const TRgba bulbs[3] = {{255, 230, 120, 255}, {255, 140, 120, 255}, {140, 220, 255, 255}};
    // Counting from 1 to 11 leaves both ends of the string without a bulb.
    for (int i = 1; i < 12; ++i)
    {
        const auto [bx, by] = line.At(float(i) / 12);
        c.Disc(bx, by + 5, 8, {255, 230, 150, 50});
        c.Disc(bx, by + 4, 4, kInk);
        c.Disc(bx, by + 4, 3, bulbs[i % 3]);
    }
}

void ComicBunting(TCanvas& c, float x0, float y0, float x1, float y1, float sag)
{
    const TRgba flags[4] = {{220, 60, 50, 255}, {250, 200, 60, 255}, {60, 150, 220, 255}, {80, 170, 90, 255}};
    const THungLine line{x0, y0, x1, y1, sag};
    line.Draw(c, 2);
    // One flag for about every 26 pixels across, rounded down, but at least 4: a rope 748 wide
    // gets 28. Only the horizontal distance counts, so a steep rope has few, wide-spaced flags.
    const int count = std::max(4, int(std::abs(x1 - x0) / 26));
    for (int i = 0; i < count; ++i)
    {
        // A flag takes the middle 0.7 of its share of the rope, which leaves gaps between flags.
        // Both upper corners come from the curve itself, so the flags tilt with the sag.
        const auto [ax, ay] = line.At((float(i) + 0.15f) / float(count));
        const auto [bx, by] = line.At((float(i) + 0.85f) / float(count));
        c.Polygon({ax - 1, ay - 1, bx + 1, by - 1, (ax + bx) / 2, (ay + by) / 2 + 22}, kInk);
        c.Polygon({ax + 1, ay + 1, bx - 1, by + 1, (ax + bx) / 2, (ay + by) / 2 + 18}, flags[i % 4]);
    }
}

void ComicPine(TCanvas& c, float x, float foot, float h, bool night)
{
    const TRgba dark = night ? TRgba{25, 45, 45, 255} : TRgba{50, 110, 70, 255};
    const TRgba light = night ? TRgba{35, 60, 55, 255} : TRgba{70, 135, 85, 255};
    c.RoundedBox(x - h * 0.05f, foot - h * 0.2f, x + h * 0.05f, foot, 2,
                 night ? TRgba{40, 30, 25, 255} : TRgba{100, 70, 40, 255});
    for (int tier = 0; tier < 3; ++tier)
    {
        // The tiers' bases lie at 0.12, 0.38 and 0.64 of h and each tier is 0.48 of h tall, so
        // they overlap, the higher drawn over the lower. The tip ends up at 1.12 of h: a tree of
        // 84 is about 94 pixels tall.
        const float base = foot - h * (0.12f + 0.26f * float(tier)), top = base - h * 0.48f;
        const float half = h * (0.34f - 0.07f * float(tier));
        InkedPolygon(c, {x - half, base, x, top, x + half, base}, dark, 1.2f);
        // The lighter triangle reaches further right than left, which puts the light on the tree's
        // right side.
        c.Polygon({x - half * 0.15f, base - 2, x, top + 6, x + half * 0.55f, base - 2}, light);
    }
}

// The array holds `points` pairs of x and y, so it must have 2 * points values. The loops join
// each point to the next, and fewer than two points draw nothing.
void ComicFlume(TCanvas& c, const float* xy, int points, float ground, bool night)
{
    const TRgba trestle = night ? TRgba{60, 45, 40, 255} : TRgba{120, 80, 50, 255};
    const TRgba trough = night ? TRgba{80, 60, 45, 255} : TRgba{140, 95, 55, 255};
    const TRgba water = night ? TRgba{60, 110, 160, 255} : TRgba{120, 200, 240, 255};
    // Trestles every 70 pixels along the way.
    for (int p = 0; p + 1 < points; ++p)
    {
        const float ax = xy[2 * p], ay = xy[2 * p + 1], bx = xy[2 * p + 2], by = xy[2 * p + 3];
        const float length = std::hypot(bx - ax, by - ay);
        // The count begins afresh on every stretch, 20 pixels in. From (6, 150) to (200, 190) the
        // length is about 198, so trestles stand at 20, 90 and 160. A stretch of no length skips
        // the loop, and with it the division by the length.
        for (float d = 20; d < length; d += 70)
        {
            const float t = d / length, tx = ax + (bx - ax) * t, ty = ay + (by - ay) * t;
            // Where the trough is 10 pixels or less above the ground there is no room for legs.
            if (ty + 10 >= ground)
                continue;
            InkedLine(c, tx - 12, ground, tx, ty + 8, 3, trestle);
            InkedLine(c, tx + 12, ground, tx, ty + 8, 3, trestle);
            c.Line(tx - 8, (ground + ty) / 2 + 8, tx + 8, (ground + ty) / 2 + 8, 2.5f, trestle);
        }
    }
    // The whole trough is laid before any water. Drawn stretch by stretch, the wood of the next
    // piece would cover the water at the bend.
    for (int p = 0; p + 1 < points; ++p)
        InkedLine(c, xy[2 * p], xy[2 * p + 1] + 4, xy[2 * p + 2], xy[2 * p + 3] + 4, 20, trough);
    for (int p = 0; p + 1 < points; ++p)
    {
        c.Line(xy[2 * p], xy[2 * p + 1] - 1, xy[2 * p + 2], xy[2 * p + 3] - 1, 9, water);
        c.Line(xy[2 * p], xy[2 * p + 1] - 3, xy[2 * p + 2], xy[2 * p + 3] - 3, 2, Mix(water, kPureWhite, 0.6f));
    }
}

void ComicRideBoat(TCanvas& c, float x, float y, float scale, TRgba riders)
{
    // The placement wants the upper left corner, so half the scaled size is taken off to put the
    // boat's middle at (x, y).
    c.DrawPlaced({x - kRideBoatW * scale / 2, y - kRideBoatH * scale / 2, scale, scale},
                 [riders](TCanvas& s) { PaintRideBoat(s, riders); });
}

void ComicSplash(TCanvas& c, float x, float y, float size)
{
    for (int drop = 0; drop < 9; ++drop)
    {
        // The angles run from 1.1 to 1.9 pi, where the sine is negative, and with y downwards that
        // throws the drops up in a fan. The distances cycle through 0.6, 0.8 and 1 times the size.
        // Drop 4 is at 1.5 pi, straight up, 0.8 of the size away.
        const float a = kPi * (1.1f + 0.8f * float(drop) / 8.0f);
        const float r = size * (0.6f + 0.4f * float(drop % 3) / 2.0f);
        c.Disc(x + r * std::cos(a), y + r * std::sin(a), size * 0.1f + 1, kInk);
        c.Disc(x + r * std::cos(a), y + r * std::sin(a), size * 0.1f, {225, 245, 255, 255});
    }
    c.Ellipse(x, y, size * 0.9f, size * 0.25f, {225, 245, 255, 220});
}

void ComicOldHouse(TCanvas& c, float x, float foot, float scale, bool night)
{
    // The house's own units have y = 0 at the ground and negative y upwards, with x = 0 somewhat
    // right of the main house's middle. Parts are painted from back to front: tower, main house,
    // chimney, porch, so a new part has to go in at its depth.
    c.DrawPlaced({x, foot, scale, scale}, [night](TCanvas& s) {
        const TRgba boards = night ? TRgba{75, 60, 95, 255} : TRgba{120, 105, 140, 255};
        const TRgba roof = night ? TRgba{45, 35, 60, 255} : TRgba{80, 60, 90, 255};
        const TRgba glass = night ? kNightGlass : kDayGlass;
        // The tower on the right, the main house, the porch in front.
        const auto boardedWall = [&](float x0, float x1, float top, float bottom) {
            InkedPanel(s, x0, top, x1, bottom, 2, Mix(boards, kPureWhite, 0.08f), Shade(boards, 0.2f));
            // The remainder tilts the boards' lines a little. As the step of 12 is a multiple of
            // 3, it changes only with the sign of bx: the tower's lines, from 72 on, move 1 to the
            // left at the foot; the main house's move 2 to the left from -148 to -4 and 1 to the
            // right from 8 on.
            for (float bx = x0 + 12; bx < x1 - 2; bx += 12)
                s.Line(bx, top + 3, bx + float(int(bx) % 3 - 1), bottom - 2, 1.2f, Shade(boards, 0.35f));
        };
        const auto shingledRoof = [&](float x0, float x1, float base, float peak) {
            const float mid = (x0 + x1) / 2;
            InkedPolygon(s, {x0 - 12, base, mid, peak, x1 + 12, base}, roof);
            for (float ry = base - 10; ry > peak + 12; ry -= 11)
            {
                // Half the roof's width at this row, eaves of 12 included. On the main roof, from
                // -220 up to -330, the first row at -230 gets 100 / 110 of 123, about 112. The
                // shingles start 6 inside that so they stay on the roof.
                const float half = (ry - peak) / (base - peak) * ((x1 - x0) / 2 + 12);
                for (float rx = mid - half + 6; rx < mid + half - 6; rx += 12)
                    s.Ellipse(rx, ry, 5.5f, 3, Shade(roof, 0.3f));
            }
        };
        const auto archWindow = [&](float cx, float top, float w, float h) {
            const std::vector<float> arch = {cx - w / 2, top + h,    cx - w / 2,      top + w * 0.45f, cx,
                                             top,        cx + w / 2, top + w * 0.45f, cx + w / 2,      top + h};
            InkedPolygon(s, arch, glass, 2.5f);
            // The glow is wider than the window and spills onto the wall. It has to come before
            // the bars and the sill, which stay dark in front of it.
            if (night)
                s.Ellipse(cx, top + h * 0.6f, w * 1.4f, h * 0.9f, {255, 220, 120, 35});
            s.Line(cx, top + 4, cx, top + h, 2.5f, kInk);
            s.Line(cx - w / 2, top + h * 0.55f, cx + w / 2, top + h * 0.55f, 2.5f, kInk);
            s.RoundedBox(cx - w / 2 - 5, top + h, cx + w / 2 + 5, top + h + 6, 2, Shade(boards, 0.4f));
        };
        boardedWall(60, 150, -300, 0);
        shingledRoof(60, 150, -300, -420);
        s.Line(105, -420, 105, -446, 2.5f, kInk); // the weathervane and its bat
        ComicBat(s, 105, -448, 0.45f);
        archWindow(105, -270, 36, 60);
        archWindow(105, -160, 36, 60);
        // The main wall ends at 62, 2 units over the tower's left edge at 60, so no gap shows
        // between them, and the eaves of its roof pass in front of the tower.
        boardedWall(-160, 62, -220, 0);
        shingledRoof(-160, 62, -220, -330);
        // The chimney, a little crooked.
        InkedPolygon(s, {-120, -300, -92, -304, -90, -250, -118, -246}, {90, 70, 80, 255});
        // This window sits in the main roof's gable, under its peak at x = -49, and so must follow
        // the roof.
        archWindow(-49, -300, 30, 44);
        archWindow(-110, -190, 40, 70);
        archWindow(14, -190, 40, 70);
        // The porch: a roof on two posts, three steps and the door.
        InkedPanel(s, -78, -96, -18, 0, 3, Mix(roof, kPureWhite, 0.1f), roof);
        InkedPolygon(s, {-100, -100, -48, -132, 4, -100}, roof);
        for (const float px : {-94.0f, -2.0f})
            InkedLine(s, px, -100, px, -8, 4, Mix(boards, kPureWhite, 0.3f));
        InkedPanel(s, -64, -86, -32, -4, 14, {110, 60, 130, 255}, {80, 40, 100, 255});
        s.Disc(-38, -44, 3, kGold);
        // A step is 16 tall, and the next one starts 8 lower and 6 further in on both sides,
        // covering the lower half of the one before. The tops lie at -24, -16 and -8, and the last
        // step ends 8 below the ground line.
        for (int step = 0; step < 3; ++step)
            InkedPanel(s, -104 + 6 * float(step), -8 + 8 * float(step) - 16, 8 - 6 * float(step), 8 * float(step) - 8,
                       2, {150, 140, 150, 255}, {110, 100, 115, 255});
        if (night)
        {
            s.Disc(-10, -86, 14, {255, 210, 110, 70});
            s.RoundedBox(-15, -94, -5, -78, 2, kInk);
            s.RoundedBox(-13, -92, -7, -80, 1, kLampLight);
        }
    });
}

void ComicGraveCross(TCanvas& c, float x, float foot, float size)
{
    const TRgba stone{120, 115, 130, 255};
    // Both ink bars are drawn before both stone bars. Finishing one bar at a time would leave an
    // ink line across the middle of the cross.
    c.RoundedBox(x - size * 0.12f - 1.5f, foot - size - 1.5f, x + size * 0.12f + 1.5f, foot, 2, kInk);
    c.RoundedBox(x - size * 0.4f - 1.5f, foot - size * 0.78f - 1.5f, x + size * 0.4f + 1.5f, foot - size * 0.6f + 1.5f,
                 2, kInk);
    c.RoundedBox(x - size * 0.12f, foot - size, x + size * 0.12f, foot, 1.5f, stone);
    c.RoundedBox(x - size * 0.4f, foot - size * 0.78f, x + size * 0.4f, foot - size * 0.6f, 1.5f, stone);
}

void ComicBareTree(TCanvas& c, float x, float foot, float h, TRgba colour)
{
    c.Line(x, foot, x + h * 0.06f, foot - h, h * 0.08f, colour);
    // Branches begin on the wood they grow from: at 0.55 of h the leaning trunk has moved right by
    // about 0.03 of h, where this one starts, and the twigs start on the branches in the same way.
    // Moving one line means moving those that grow from it. The right branch ends highest, at 1.05
    // of h.
    c.Line(x + h * 0.03f, foot - h * 0.55f, x - h * 0.35f, foot - h * 0.95f, h * 0.04f, colour);
    c.Line(x + h * 0.04f, foot - h * 0.7f, x + h * 0.42f, foot - h * 1.05f, h * 0.04f, colour);
    c.Line(x - h * 0.2f, foot - h * 0.78f, x - h * 0.32f, foot - h * 0.72f, h * 0.025f, colour);
    c.Line(x + h * 0.25f, foot - h * 0.88f, x + h * 0.38f, foot - h * 0.8f, h * 0.025f, colour);
}

void ComicMoon(TCanvas& c, float x, float y, float r)
{
    // Three faint discs of 1.3, 1.55 and 1.8 times r overlap, so the halo is strongest next to the
    // moon.
    for (int ring = 0; ring < 3; ++ring)
        c.Disc(x, y, r * (1.3f + 0.25f * float(ring)), {250, 245, 210, 22});
    c.Disc(x, y, r + 2, Mix(kInk, {250, 245, 210, 255}, 0.4f));
    c.Disc(x, y, r, {250, 245, 210, 255});
    // Offsets and sizes are fractions of r. The furthest edge of a crater is at about 0.56 of r,
    // so they stay well inside the disc.
    for (const auto& [dx, dy, cr] : {std::tuple{-0.3f, -0.2f, 0.2f}, {0.25f, 0.2f, 0.14f}, {0.05f, -0.45f, 0.1f}})
        c.Disc(x + dx * r, y + dy * r, cr * r, {230, 222, 185, 255});
}

void ComicStars(TCanvas& c, float x0, float y0, float x1, float y1, int count)
{
    for (int star = 0; star < count; ++star)
    {
        // Multiplying and taking the remainder scatters the stars the same way on every run. The
        // fraction stays below 1, so no star's middle reaches x1 or y1, and star 0 sits exactly on
        // (x0, y0). In a field from (10, 10) to (750, 200), star 1 lands at about (138, 35).
        const float sx = x0 + float((star * 173) % 997) / 997.0f * (x1 - x0);
        const float sy = y0 + float((star * 61) % 463) / 463.0f * (y1 - y0);
        // Every seventh star, the first included, is a four-pointed sparkle. Among the rest, those
        // whose number divides by 3 are the larger dots.
        if (star % 7 == 0)
            c.Star(sx, sy, 5, 1.8f, 4, {255, 255, 230, 240});
        else
            c.Disc(sx, sy, star % 3 ? 1.1f : 1.8f, {255, 255, 230, 210});
    }
}

void ComicCloud(TCanvas& c, float x, float y, float size, TRgba colour)
{
    const float puffs[][3] = {
        {-0.55f, 0.1f, 0.32f}, {-0.15f, -0.15f, 0.42f}, {0.3f, -0.05f, 0.36f}, {0.65f, 0.12f, 0.26f}};
    // The darker puffs and base go down 2 pixels larger before any light ones, so the rim follows
    // the outside of the whole cloud and does not cut between its puffs.
    for (const auto& p : puffs)
        c.Disc(x + p[0] * size, y + p[1] * size, p[2] * size + 2, Mix(colour, kInk, 0.15f));
    c.RoundedBox(x - 0.75f * size - 2, y, x + 0.85f * size + 2, y + 0.32f * size + 2, 0.16f * size,
                 Mix(colour, kInk, 0.15f));
    for (const auto& p : puffs)
        c.Disc(x + p[0] * size, y + p[1] * size, p[2] * size, colour);
    c.RoundedBox(x - 0.75f * size, y, x + 0.85f * size, y + 0.3f * size, 0.15f * size, colour);
    c.Ellipse(x - 0.2f * size, y - 0.25f * size, 0.22f * size, 0.1f * size, Mix(colour, kPureWhite, 0.6f));
}

void ComicGull(TCanvas& c, float x, float y, float size)
{
    // Four strokes from the left wing tip to the right one. They meet at (x, y), the lowest point,
    // with both wings above it.
    c.Line(x - size, y - size * 0.3f, x - size * 0.35f, y - size * 0.45f, size * 0.16f, {70, 70, 90, 255});
    c.Line(x - size * 0.35f, y - size * 0.45f, x, y, size * 0.16f, {70, 70, 90, 255});
    c.Line(x, y, x + size * 0.35f, y - size * 0.45f, size * 0.16f, {70, 70, 90, 255});
    c.Line(x + size * 0.35f, y - size * 0.45f, x + size, y - size * 0.3f, size * 0.16f, {70, 70, 90, 255});
}

void ComicBat(TCanvas& c, float x, float y, float size)
{
    // A size of 1 gives wings of 44 pixels, and their furthest point is at 1.05 of that: a bat of
    // size 0.8 is about 74 pixels across.
    const float s = size * 44;
    for (const float side : {-1.0f, 1.0f})
        c.Polygon({x, y, x + side * s, y - s * 0.42f, x + side * s * 0.72f, y - s * 0.05f, x + side * s * 1.05f,
                   y + s * 0.14f, x + side * s * 0.32f, y + s * 0.2f},
                  {30, 20, 35, 255});
    c.Disc(x, y + s * 0.05f, s * 0.22f, {30, 20, 35, 255});
    c.Polygon({x - s * 0.18f, y - s * 0.1f, x - s * 0.12f, y - s * 0.32f, x - s * 0.04f, y - s * 0.12f},
              {30, 20, 35, 255});
    c.Polygon({x + s * 0.18f, y - s * 0.1f, x + s * 0.12f, y - s * 0.32f, x + s * 0.04f, y - s * 0.12f},
              {30, 20, 35, 255});
    // The extra half pixel keeps the eyes visible on small bats: at size 0.45 the radius is about
    // 1.4 instead of 0.9.
    c.Disc(x - s * 0.08f, y + s * 0.02f, s * 0.045f + 0.5f, {255, 220, 90, 255});
    c.Disc(x + s * 0.08f, y + s * 0.02f, s * 0.045f + 0.5f, {255, 220, 90, 255});
}

void ComicFirework(TCanvas& c, float x, float y, float r, TRgba colour)
{
    // The glow takes the firework's red, green and blue with a low alpha of its own, whatever
    // alpha the colour came with.
    c.Disc(x, y, r * 1.1f, {colour.r, colour.g, colour.b, 30});
    for (int ray = 0; ray < 16; ++ray)
    {
        const float a = 2 * kPi * float(ray) / 16.0f;
        // Rays start away from the centre and alternate between full and 0.8 length, the even ones
        // being longer. For r = 70 they run from 21 to 70 or 56, inside the glow's radius of 77.
        const float inner = 0.3f * r, outer = (ray % 2 ? 0.8f : 1.0f) * r;
        c.Line(x + inner * std::cos(a), y + inner * std::sin(a), x + outer * std::cos(a), y + outer * std::sin(a), 3.5f,
               colour);
        c.Disc(x + outer * std::cos(a), y + outer * std::sin(a), 3.5f, Mix(colour, kPureWhite, 0.5f));
    }
    c.Disc(x, y, r * 0.14f, kPureWhite);
}

} // namespace makeassets
