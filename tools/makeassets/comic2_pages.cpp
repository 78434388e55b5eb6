// The second comic: the ship reaches an amusement park, the log ride and its empty diner, and the
// heroine opens the diner to the soaked riders.
#include <cmath>

#include "comic_pages.h"
#include "comic_panel.h"
#include "comic_scenery.h"
#include "drawing_parts.h"
#include "effects_pack.h"
#include "palette.h"
#include "room_backdrop.h"

namespace makeassets {
namespace {

const TRgba kShoreGrass{70, 120, 70, 255};
const TRgba kCabinWood{150, 100, 60, 255};
const TRgba kRiderShirts[3] = {{60, 120, 210, 255}, {250, 180, 60, 255}, {230, 90, 110, 255}};

// A striped tent with a pennant on its peak, its foot's middle at (x, foot).
void Tent(TCanvas& c, float x, float foot, float w, float h)
{
    InkedPanel(c, x - w / 2, foot - h * 0.45f, x + w / 2, foot, 2, {250, 240, 220, 255}, {220, 200, 180, 255});
    for (int stripe = 0; stripe < 6; ++stripe)
    {
        const float l = x - w / 2 + w * float(stripe) / 6, r = l + w / 6;
        c.Polygon({x, foot - h, l, foot - h * 0.45f, r, foot - h * 0.45f},
                  stripe % 2 ? kPureWhite : TRgba{210, 50, 60, 255});
    }
    c.Line(x - w / 2, foot - h * 0.45f, x, foot - h, 2.5f, kInk);
    c.Line(x + w / 2, foot - h * 0.45f, x, foot - h, 2.5f, kInk);
    c.Line(x - w / 2, foot - h * 0.45f, x + w / 2, foot - h * 0.45f, 2.5f, kInk);
    c.Line(x, foot - h, x, foot - h - 20, 2, kInk);
    c.Polygon({x, foot - h - 20, x + 16, foot - h - 15, x, foot - h - 10}, {250, 200, 60, 255});
    InkedPanel(c, x - w * 0.12f, foot - h * 0.3f, x + w * 0.12f, foot, 6, {90, 40, 50, 255}, {60, 25, 35, 255});
}

// A lamp post with its glow.
void LampPost(TCanvas& c, float x, float foot, float h)
{
    c.Disc(x, foot - h, 22, {255, 220, 130, 50});
    c.Line(x, foot, x, foot - h, 5, kInk);
    c.Line(x, foot, x, foot - h, 3, {70, 70, 80, 255});
    c.RoundedBox(x - 6, foot - h - 10, x + 6, foot - h + 4, 2, kInk);
    c.RoundedBox(x - 4, foot - h - 8, x + 4, foot - h + 2, 1, {255, 230, 140, 255});
}

// 1: evening: the ship moors at a pier of a shore full of lights: the big wheel, a tent and
// strings of lamps.
bool ShoreOfLights()
{
    TCanvas c = ComicPanel({60, 50, 115, 255}, {250, 150, 120, 255});
    ComicStars(c, 10, 10, 750, 120, 40);
    c.Disc(120, 200, 34, {255, 190, 120, 255});
    c.Polygon({330, 300, 330, 262, 754, 252, 754, 300}, kShoreGrass);
    ComicBigWheel(c, 545, 150, 100, 268);
    Tent(c, 680, 272, 110, 110);
    ComicLightString(c, 340, 230, 470, 210, 20);
    ComicLightString(c, 610, 200, 740, 190, 18);
    for (const float x : {360.0f, 460.0f, 620.0f, 740.0f})
        LampPost(c, x, 280, 70);
    const TRgba seaTop{80, 90, 150, 255}, seaBottom{30, 35, 90, 255};
    ComicSea(c, 288, seaTop, seaBottom);
    // The lamps' light broken on the water.
    for (const float x : {460.0f, 620.0f, 740.0f})
        for (int dash = 0; dash < 4; ++dash)
            c.Line(x - 14 + 6 * float(dash % 2), 300 + 12 * float(dash), x + 10 - 4 * float(dash % 2),
                   300 + 12 * float(dash), 3, {255, 220, 130, 140});
    // The pier: planks on posts standing in the water.
    InkedPanel(c, 250, 292, 440, 304, 2, {170, 120, 75, 255}, {130, 85, 50, 255});
    for (const float x : {262.0f, 318.0f, 374.0f, 428.0f})
        InkedPanel(c, x - 5, 304, x + 5, 350, 2, kDarkWood, Shade(kDarkWood, 0.3f));
    ComicShip(c, 190, 352, 0.55f, true);
    ComicSeaOver(c, 288, seaTop, seaBottom, 352, 50, 330);
    ComicGull(c, 420, 90, 12);
    return SaveComicPanel(c, "comics/comic2/panel1.png");
}

// A log cabin diner, its foot's left corner at (x, foot): log walls, a striped awning over its
// window, a door and a sign with a star on the roof.
void Diner(TCanvas& c, float x, float foot)
{
    constexpr float kW = 210, kH = 130;
    for (int log = 0; log < 7; ++log)
    {
        const float y = foot - kH + float(log) * kH / 7;
        PaintLog(c, x - 6, y, x + kW + 6, y + kH / 7 + 1, kCabinWood);
        PaintLogEnd(c, x - 4, y + kH / 14, kH / 14, kCabinWood);
        PaintLogEnd(c, x + kW + 4, y + kH / 14, kH / 14, kCabinWood);
    }
    // The roof of planks and its sign.
    c.Polygon({x - 22, foot - kH + 2, x + kW / 2, foot - kH - 62, x + kW + 22, foot - kH + 2}, kInk);
    c.Polygon({x - 16, foot - kH - 1, x + kW / 2, foot - kH - 57, x + kW + 16, foot - kH - 1}, {120, 75, 45, 255});
    for (int board = 1; board < 5; ++board)
    {
        const float t = float(board) / 5;
        c.Line(x - 16 + (kW / 2 + 16) * t, foot - kH - 1 - 56 * t, x + kW + 16 - (kW / 2 + 16) * t,
               foot - kH - 1 - 56 * t, 1.5f, {90, 55, 30, 255});
    }
    InkedPanel(c, x + kW / 2 - 44, foot - kH - 96, x + kW / 2 + 44, foot - kH - 56, 6, {250, 220, 120, 255},
               {230, 170, 60, 255});
    c.Star(x + kW / 2, foot - kH - 76, 14, 6, 5, {210, 60, 60, 255});
    PaintLogPost(c, x + kW / 2 - 30, foot - kH - 58, foot - kH, 8, kCabinWood);
    PaintLogPost(c, x + kW / 2 + 30, foot - kH - 58, foot - kH, 8, kCabinWood);
    // The window under its awning, the door.
    InkedPanel(c, x + 20, foot - kH + 40, x + 100, foot - kH + 92, 3, {170, 215, 240, 255}, {120, 170, 210, 255});
    c.Line(x + 60, foot - kH + 42, x + 60, foot - kH + 90, 3, kInk);
    for (int stripe = 0; stripe < 6; ++stripe)
    {
        const float l = x + 12 + 16 * float(stripe);
        c.Polygon({l, foot - kH + 22, l + 16, foot - kH + 22, l + 16, foot - kH + 40, l, foot - kH + 40},
                  stripe % 2 ? kPureWhite : TRgba{220, 60, 50, 255});
    }
    c.RoundedBox(x + 10, foot - kH + 20, x + 110, foot - kH + 24, 1, kInk);
    InkedPanel(c, x + 130, foot - 88, x + 180, foot, 4, {120, 75, 45, 255}, {95, 55, 30, 255});
    c.Disc(x + 172, foot - 44, 3, kGold);
}

// An empty round table with two stools, its foot at (x, foot).
void EmptyTable(TCanvas& c, float x, float foot)
{
    for (const float side : {-1.0f, 1.0f})
    {
        InkedLine(c, x + side * 34, foot - 22, x + side * 34, foot, 3, kDarkWood);
        c.Ellipse(x + side * 34, foot - 24, 12, 5, kInk);
        c.Ellipse(x + side * 34, foot - 25, 10, 3.5f, {220, 60, 50, 255});
    }
    InkedLine(c, x, foot - 36, x, foot, 4, kDarkWood);
    c.Ellipse(x, foot - 38, 30, 9, kInk);
    c.Ellipse(x, foot - 39, 27, 7, {210, 160, 100, 255});
}

// 2: the log ride: the flume on its trestles down a hill of pines, a boat splashing into the
// pool, and the little diner by it with its empty tables.
bool LogRide()
{
    TCanvas c = ComicPanel({140, 205, 250, 255}, {225, 242, 255, 255});
    c.Disc(660, 70, 34, {255, 235, 150, 255});
    ComicCloud(c, 430, 70, 60, kPureWhite);
    c.Ellipse(150, 360, 320, 180, {110, 170, 100, 255});
    c.Ellipse(560, 420, 360, 140, {120, 185, 95, 255});
    for (int tree = 0; tree < 9; ++tree)
        ComicPine(c, 30 + 48 * float(tree), 230 + 12 * float(tree % 3) + 4 * float(tree), 80 + 10 * float(tree % 3),
                  false);
    const float flume[] = {6, 140, 170, 168, 320, 262, 420, 318};
    ComicFlume(c, flume, 4, 420, false);
    c.Ellipse(470, 350, 96, 26, kInk);
    c.Ellipse(470, 349, 92, 23, {110, 190, 235, 255});
    c.Ellipse(455, 343, 40, 6, {220, 245, 255, 255});
    ComicRideBoat(c, 100, 136, 1.5f, kRideBoatBlue);
    ComicRideBoat(c, 460, 335, 1.6f, kRideBoatRed);
    ComicSplash(c, 420, 330, 40);
    Diner(c, 540, 360);
    EmptyTable(c, 600, 420);
    EmptyTable(c, 700, 424);
    return SaveComicPanel(c, "comics/comic2/panel2.png");
}

// Water dripping off a soaked rider standing at (x, feet), `scale` times a guest's size.
void Drips(TCanvas& c, float x, float feet, float scale)
{
    // Beside the body and below the hands, clear of the face.
    for (int drop = 0; drop < 6; ++drop)
    {
        const float side = drop % 2 ? 1.0f : -1.0f;
        const float dx = side * (30 + 6 * float(drop / 2)) * scale, dy = (20 + 22 * float(drop / 2)) * scale;
        c.Ellipse(x + dx, feet - dy, 3 * scale + 1, 5 * scale + 1, kInk);
        c.Ellipse(x + dx, feet - dy, 3 * scale, 5 * scale, {150, 210, 245, 255});
    }
    c.Ellipse(x, feet + 2, 34 * scale, 6 * scale, {140, 200, 240, 150});
}

// 3: inside the diner: the cabin's wall and floor as the level has them, the heroine behind the
// log counter with her arms wide, and the soaked riders already in line.
bool OpenDiner()
{
    TCanvas c = ComicPanel({60, 40, 25, 255}, {60, 40, 25, 255});
    c.DrawPlaced({-120, 200, 1.15f, 1.15f}, [](TCanvas& s) { PaintLogCabinFloor(s, 1); });
    c.DrawPlaced({-120, 6, 1.15f, 1.15f}, [](TCanvas& s) { PaintLogCabinWall(s, 1); });
    ComicHeroine(c, {220, 380, 2.1f}, kFront, 2);
    // The counter: logs under a plank top, a pan and plates on it.
    for (int log = 0; log < 3; ++log)
        PaintLog(c, 20, 330 + 28 * float(log), 430, 358 + 28 * float(log), kCabinWood);
    InkedPanel(c, 12, 318, 440, 336, 4, {215, 170, 115, 255}, {175, 125, 80, 255});
    c.Ellipse(100, 318, 34, 10, kInk);
    c.Ellipse(100, 316, 30, 7, {70, 70, 80, 255});
    c.Ellipse(100, 314, 20, 4, {240, 200, 120, 255}); // pancakes
    c.Line(130, 316, 168, 310, 5, {90, 60, 40, 255});
    for (const float px : {330.0f, 380.0f})
    {
        c.Ellipse(px, 318, 24, 7, kInk);
        c.Ellipse(px, 317, 21, 5, kWhite);
    }
    // The riders in line, dripping.
    const float riders[3][3] = {{500, 414, 1.45f}, {600, 404, 1.3f}, {690, 396, 1.15f}};
    const int kinds[3] = {0, 4, 8};
    for (int rider = 2; rider >= 0; --rider)
    {
        const auto& r = riders[rider];
        ComicGuest(c, {r[0], r[1], r[2], true}, kinds[rider], rider == 0 ? "stand_hello" : "stand_happy",
                   kRiderShirts[rider], rider);
        Drips(c, r[0], r[1], r[2]);
    }
    return SaveComicPanel(c, "comics/comic2/panel3.png");
}

} // namespace

bool Comic2Pages()
{
    return ShoreOfLights() && LogRide() && OpenDiner();
}

} // namespace makeassets
