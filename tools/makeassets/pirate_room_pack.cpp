#include "pirate_room_pack.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "canvas.h"
#include "drawing_parts.h"
#include "palette.h"
#include "ps_items_pack.h"
#include "ps_palette.h"
#include "shop_pack.h"

namespace makeassets {
namespace {

const std::string kPirateShipFolder = "restaurants/pirate_ship/";
const std::string kPirateShipInterior = kPirateShipFolder + "interior/";

const TRgba kTar{60, 38, 25, 255};
const TRgba kSea{70, 140, 200, 255};
const TRgba kSky{170, 215, 245, 255};
const TRgba kLampLight{255, 215, 110, 255};
const TRgba kParchment{238, 220, 170, 255};
const TRgba kRed{180, 45, 40, 255};

// Each upgrade level of the hull in its own wood: weathered oak; teak ribs over brick; painted red.
const TRgba kHullWood[3] = {{125, 85, 55, 255}, {175, 115, 65, 255}, {150, 45, 40, 255}};
// The deck by level: scrubbed pine, honey teak, dark polished mahogany.
const TRgba kDeckWood[3] = {{170, 125, 80, 255}, {200, 145, 85, 255}, {130, 70, 45, 255}};
const TRgba kPortholeFrame[3] = {{150, 150, 150, 255}, kBrass, kGold};

// The sea and sky seen through a porthole of the radius r, a gull at the higher levels.
void SeaView(TCanvas& c, float cx, float cy, float r, int level)
{
    c.PaintWithin(
        cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return std::hypot(x - cx, y - cy) <= r && y < cy + 2; },
        kSky);
    c.PaintWithin(
        cx - r, cy - r, cx + r, cy + r,
        [=](float x, float y) { return std::hypot(x - cx, y - cy) <= r && y >= cy + 2; }, kSea);
    c.Ellipse(cx - r * 0.3f, cy - r * 0.35f, r * 0.3f, r * 0.12f, {255, 255, 255, 230});
    for (float x = cx - r * 0.7f; x < cx + r * 0.6f; x += r * 0.45f)
        c.Line(x, cy + r * 0.35f, x + r * 0.2f, cy + r * 0.35f, 1.2f, {210, 235, 250, 255});
    if (level >= 1)
    {
        c.Line(cx + r * 0.1f, cy - r * 0.1f, cx + r * 0.25f, cy - r * 0.2f, 1.2f, kInk);
        c.Line(cx + r * 0.25f, cy - r * 0.2f, cx + r * 0.4f, cy - r * 0.1f, 1.2f, kInk);
    }
}

// A ship's lantern hanging from a hook at (x, top): an iron cage round a warm flame.
void Lantern(TCanvas& c, float x, float top, float h, TRgba metal)
{
    c.Disc(x, top + h * 0.55f, h * 0.9f, {255, 210, 110, 45});
    c.Line(x, top, x, top + h * 0.2f, 1.5f, kInk);
    c.Polygon({x - h * 0.22f, top + h * 0.32f, x, top + h * 0.18f, x + h * 0.22f, top + h * 0.32f}, metal);
    c.RoundedBox(x - h * 0.25f, top + h * 0.3f, x + h * 0.25f, top + h * 0.9f, 2, kInk);
    c.RoundedBox(x - h * 0.2f, top + h * 0.34f, x + h * 0.2f, top + h * 0.86f, 2, kLampLight);
    c.Ellipse(x, top + h * 0.62f, h * 0.07f, h * 0.13f, {255, 150, 40, 255});
    for (const float f : {-0.1f, 0.1f})
        c.Line(x + h * f, top + h * 0.34f, x + h * f, top + h * 0.86f, 1, metal);
    c.RoundedBox(x - h * 0.28f, top + h * 0.86f, x + h * 0.28f, top + h, 2, metal);
}

// A rope hanging in a sag from (x0, y) to (x1, y).
void SaggingRope(TCanvas& c, float x0, float x1, float y, float sag)
{
    float px = x0, py = y;
    for (int i = 1; i <= 24; ++i)
    {
        const float t = float(i) / 24, x = x0 + (x1 - x0) * t, yy = y + sag * 4 * t * (1 - t);
        c.Line(px, py, x, yy, 4, Shade(kRope, 0.35f));
        c.Line(px, py - 0.5f, x, yy - 0.5f, 2.2f, kRope);
        px = x;
        py = yy;
    }
}

// Courses of red brick with pale mortar, each course's joints half a brick along.
void Bricks(TCanvas& c, int w, int h)
{
    c.RoundedBox(0, 0, float(w), float(h), 0, {215, 200, 180, 255});
    constexpr float kBrickW = 44, kBrickH = 18;
    for (int course = 0; float(course) * kBrickH < float(h); ++course)
        for (float x = course % 2 ? -kBrickW / 2 : 0; x < float(w); x += kBrickW)
        {
            const float y = float(course) * kBrickH;
            const TRgba brick = Mix({170, 70, 50, 255}, {140, 55, 45, 255}, float((course * 7 + int(x)) % 5) / 4);
            c.ShadedBox(x + 1.5f, y + 1.5f, x + kBrickW - 1.5f, y + kBrickH - 1.5f, 2, Mix(brick, kPureWhite, 0.1f),
                        brick);
        }
}

// The galley's hull: planks behind ribs with iron bolts, two portholes onto the sea left of the
// dish-of-the-day board, the wall on the right free for the decorations; the brick-lined hull adds
// brass portholes, lanterns and a rope, the painted red one gold trim and pennants.
void GalleyWall(TCanvas& c, int level)
{
    constexpr int kW = kGalleyWallW, kH = kGalleyWallH;
    if (level == 1)
        Bricks(c, kW, kH);
    else
        PlankRows(c, 0, 0, kW, kH, 21, 260, kHullWood[level], level > 0);
    for (float x = 40; x < kW; x += 165)
    {
        // A rib of the hull, with its bolts.
        c.RoundedBox(x - 11, 0, x + 11, kH, 2, kInk);
        c.ShadedBox(x - 9, 0, x + 9, kH, 1, Mix(kHullWood[level], {60, 35, 20, 255}, 0.25f),
                    Mix(kHullWood[level], {30, 15, 10, 255}, 0.45f));
        c.RoundedBox(x - 7, 0, x - 3, kH, 1, Mix(kHullWood[level], kPureWhite, 0.1f));
        for (float y = 18; y < kH; y += 42)
            c.Disc(x, y, 2.2f, level == 2 ? kGold : kIron);
    }
    // The beam along the ceiling and the rail along the deck.
    c.RoundedBox(0, 0, kW, 14, 0, kInk);
    c.ShadedBox(0, 0, kW, 12, 0, Mix(kHullWood[level], kPureWhite, 0.1f), Shade(kHullWood[level], 0.35f));
    c.RoundedBox(0, kH - 16, kW, kH, 0, kInk);
    c.ShadedBox(0, kH - 14, kW, kH, 0, Shade(kHullWood[level], 0.1f), Shade(kHullWood[level], 0.45f));
    if (level == 2)
        for (const float y : {12.0f, float(kH) - 14})
            c.RoundedBox(0, y - 1.5f, kW, y + 1.5f, 0, kGold);
    for (const float x : {85.0f, 255.0f})
    {
        SeaView(c, x, 72, 30, level);
        Porthole(c, x, 72, 42, kPortholeFrame[level], {0, 0, 0, 0});
    }
    if (level >= 1)
    {
        SaggingRope(c, 0, 170, 22, 26);
        SaggingRope(c, 330, 520, 22, 22);
        for (const float x : {170.0f, 330.0f, 680.0f, 850.0f})
            Lantern(c, x, 14, 44, level == 2 ? kGold : kIron);
    }
    if (level == 2)
    {
        // Pennants along the beam: red, white and black.
        const TRgba pennants[3] = {{200, 40, 40, 255}, {245, 240, 225, 255}, {40, 35, 40, 255}};
        for (int p = 0; p < 40; ++p)
        {
            const float x = 14 + float(p) * 25.5f;
            c.Polygon({x - 9, 13, x + 9, 13, x, 31}, kInk);
            c.Polygon({x - 7.5f, 14, x + 7.5f, 14, x, 28.5f}, pennants[p % 3]);
        }
    }
}

bool Walls()
{
    for (int level = 1; level <= 3; ++level)
    {
        TCanvas c(kGalleyWallW, kGalleyWallH);
        PaintGalleyWall(c, level);
        if (!c.Save(kPirateShipInterior + "wall0" + std::to_string(level) + ".png"))
            return false;
    }
    return true;
}

// The deck: planks running across with staggered joints and caulked seams (polished teak at 1,
// parquet tiles at 2), a grating over the hold on the left and, upgraded, a brass strip along
// the hull.
void GalleyDeck(TCanvas& c, int level)
{
    constexpr int kW = kGalleyDeckW, kH = kGalleyDeckH;
    if (level == 2)
    {
        // Parquet tiles of two woods.
        constexpr float kTile = 46;
        for (int row = 0; float(row) * kTile < kH; ++row)
            for (int column = 0; float(column) * kTile < kW; ++column)
            {
                const float x = float(column) * kTile, y = float(row) * kTile;
                const TRgba wood = (row + column) % 2 ? kDeckWood[2] : TRgba{190, 125, 70, 255};
                c.RoundedBox(x, y, x + kTile, y + kTile, 0, Mix(wood, kInk, 0.4f));
                c.ShadedBox(x + 1, y + 1, x + kTile - 1, y + kTile - 1, 2, Mix(wood, kPureWhite, 0.12f), wood);
                for (float f = 0.25f; f < 1; f += 0.25f)
                    (row + column) % 2
                        ? c.Line(x + 3, y + kTile * f, x + kTile - 3, y + kTile * f, 1, Shade(wood, 0.2f))
                        : c.Line(x + kTile * f, y + 3, x + kTile * f, y + kTile - 3, 1, Shade(wood, 0.2f));
            }
    }
    else
        PlankRows(c, 0, 0, kW, kH, level == 1 ? 28 : 24, 210, kDeckWood[level], true);
    // The shadow the hull's rail throws on the deck.
    c.ShadedBox(0, 0, kW, 14, 0, {0, 0, 0, 90}, {0, 0, 0, 0});
    if (level >= 1)
        c.RoundedBox(0, 0, kW, 3, 0, level == 2 ? kGold : kBrass);
    // A grating over the hold by the entrance.
    c.RoundedBox(24, 70, 136, 160, 4, kInk);
    c.RoundedBox(28, 74, 132, 156, 3, Shade(kDeckWood[level], 0.3f));
    for (float x = 36; x < 128; x += 13)
        for (float y = 82; y < 150; y += 13)
            c.RoundedBox(x, y, x + 8, y + 8, 1, Shade(kDeckWood[level], 0.75f));
}

bool Floors()
{
    for (int level = 1; level <= 3; ++level)
    {
        TCanvas c(kGalleyDeckW, kGalleyDeckH);
        PaintGalleyDeck(c, level);
        if (!c.Save(kPirateShipInterior + "floor0" + std::to_string(level) + ".png"))
            return false;
    }
    return true;
}

// The galley's floor upgrades: terracotta tiles at 1, black and white marble checks in a brass
// frame at 2; the rug under the barrel tables: a red oval at 1, a blue carpet with a compass rose
// and a fringe at 2.
bool FloorUpgrades()
{
    for (int level = 1; level <= 2; ++level)
    {
        constexpr int kW = 600, kH = 260;
        const float tile = level == 1 ? 40 : 44;
        TCanvas c(kW, kH, level == 1 ? TRgba{225, 205, 180, 255} : TRgba{200, 190, 170, 255});
        for (int row = 0; float(row) * tile < kH; ++row)
            for (int column = 0; float(column) * tile < kW; ++column)
            {
                const float x = float(column) * tile, y = float(row) * tile;
                if (level == 1)
                {
                    const TRgba clay =
                        Mix({200, 110, 70, 255}, {170, 85, 55, 255}, float((row * 7 + column * 3) % 5) / 4);
                    c.ShadedBox(x + 2, y + 2, x + tile - 2, y + tile - 2, 3, Mix(clay, kPureWhite, 0.1f), clay);
                }
                else
                {
                    const bool dark = (row + column) % 2;
                    c.ShadedBox(x + 1, y + 1, x + tile - 1, y + tile - 1, 1,
                                dark ? TRgba{70, 70, 85, 255} : TRgba{245, 242, 235, 255},
                                dark ? TRgba{45, 45, 60, 255} : TRgba{215, 212, 205, 255});
                    c.Line(x + 6, y + tile * 0.7f, x + tile * 0.6f, y + 8, 1,
                           dark ? TRgba{100, 100, 120, 255} : TRgba{200, 200, 205, 255});
                }
            }
        if (level == 2)
        {
            for (const float inset : {0.0f, 5.0f})
            {
                c.RoundedBox(inset, inset, kW - inset, inset + 4, 0, kBrass);
                c.RoundedBox(inset, kH - inset - 4, kW - inset, kH - inset, 0, kBrass);
                c.RoundedBox(inset, inset, inset + 4, kH - inset, 0, kBrass);
                c.RoundedBox(kW - inset - 4, inset, kW - inset, kH - inset, 0, kBrass);
            }
        }
        if (!c.Save(kPirateShipInterior + "floor_kitchen0" + std::to_string(level) + ".png"))
            return false;

        TCanvas rug(300, 140);
        if (level == 1)
        {
            // A red oval rug with a braided border.
            rug.Ellipse(150, 70, 148, 68, kInk);
            rug.Ellipse(150, 70, 146, 66, {150, 35, 40, 255});
            rug.Ellipse(150, 70, 134, 58, {200, 60, 55, 255});
            rug.Ellipse(150, 70, 110, 44, {225, 170, 90, 255});
            rug.Ellipse(150, 70, 104, 40, {190, 50, 50, 255});
            for (int dot = 0; dot < 16; ++dot)
            {
                const float a = float(dot) * kPi / 8;
                rug.Disc(150 + 122 * std::cos(a), 70 + 51 * std::sin(a), 3, {240, 200, 120, 255});
            }
        }
        else
        {
            // A blue carpet with a compass rose and a fringe.
            for (float y = 10; y < 132; y += 6)
            {
                rug.Line(0, y, 14, y, 2, kCream);
                rug.Line(286, y, 300, y, 2, kCream);
            }
            InkedPanel(rug, 10, 4, 290, 136, 6, {45, 80, 150, 255}, {35, 60, 120, 255});
            rug.RoundedBox(22, 14, 278, 126, 4, kGold);
            rug.RoundedBox(26, 18, 274, 122, 3, {40, 70, 135, 255});
            rug.Ring(150, 70, 46, 42, kGold);
            rug.Star(150, 70, 44, 9, 4, kCream);
            rug.Star(150, 70, 30, 6, 8, kGold);
            rug.Disc(150, 70, 6, {180, 40, 45, 255});
            for (const float x : {60.0f, 240.0f})
                rug.Star(x, 70, 14, 5, 4, kGold);
        }
        if (!rug.Save(kPirateShipInterior + "floor_decor0" + std::to_string(level) + ".png"))
            return false;
    }
    return true;
}

// A potted plant on a wall bracket: a fern in a clay pot at 1, a palm in a half barrel at 2.
void Plant(TCanvas& c, int level)
{
    const TRgba leaf{70, 150, 70, 255}, leafDark{45, 110, 55, 255};
    c.Line(20, 96, 90, 96, 5, kInk); // the bracket
    c.Line(20, 96, 90, 96, 3, kPlankWoodDark);
    c.Line(30, 96, 40, 108, 3, kInk);
    c.Line(80, 96, 70, 108, 3, kInk);
    const int fronds = level == 1 ? 7 : 11;
    const float reach = level == 1 ? 34 : 50;
    for (int f = 0; f < fronds; ++f)
    {
        const float a = kPi + kPi * (float(f) + 0.5f) / float(fronds), ca = std::cos(a), sa = std::sin(a);
        const float x = 55 + reach * ca, y = (level == 1 ? 66 : 58) + reach * 0.9f * sa;
        c.Line(55, 70, x, y, 7, kInk);
        c.Line(55, 70, x, y, 4.5f, f % 2 ? leaf : leafDark);
        c.Ellipse(x, y, 6, 3.5f, f % 2 ? leaf : leafDark);
    }
    if (level == 1)
    {
        c.Polygon({38, 68, 72, 68, 67, 95, 43, 95}, kInk);
        c.Polygon({40, 70, 70, 70, 65.5f, 93, 44.5f, 93}, {200, 110, 70, 255});
        c.RoundedBox(36, 66, 74, 74, 2, {215, 125, 80, 255});
    }
    else
        Barrel(c, 32, 62, 78, 96, {150, 95, 55, 255}, kBrass);
}

// A seascape on the wall: an island with a palm under the sun and a ship on the sea; in a plain
// wooden frame at 1, in a carved gilt frame at 2.
void Seascape(TCanvas& c, int level)
{
    c.Line(55, 2, 30, 18, 1.5f, kInk);
    c.Line(55, 2, 80, 18, 1.5f, kInk);
    if (level == 1)
        InkedPanel(c, 12, 16, 98, 92, 3, {150, 100, 60, 255}, {105, 65, 35, 255});
    else
    {
        InkedPanel(c, 4, 12, 106, 98, 6, kGold, {190, 140, 40, 255});
        for (float x = 10; x < 104; x += 12)
            for (const float y : {16.0f, 94.0f})
                c.Disc(x, y, 2, {255, 230, 140, 255});
    }
    const float m = level == 1 ? 20 : 14;
    c.ShadedBox(m, m + 4, 110 - m, 84 - m * 0.3f + 8, 0, {150, 205, 240, 255}, {225, 240, 250, 255});
    c.RoundedBox(m, 60, 110 - m, 100 - m + 4, 0, {60, 130, 195, 255});
    c.Disc(76, 36, 7, {255, 215, 90, 255});
    c.Ellipse(40, 62, 14, 5, {225, 200, 140, 255});
    c.Line(40, 60, 44, 44, 2, {120, 80, 40, 255});
    for (const float a : {-0.6f, 0.0f, 0.6f})
        c.Line(44, 44, 44 + 10 * std::cos(a + kPi * 0.1f), 44 + 6 * std::sin(a), 2, {60, 140, 60, 255});
    c.Polygon({66, 64, 86, 64, 82, 70, 70, 70}, {110, 60, 35, 255}); // the ship
    c.Line(76, 64, 76, 50, 1.2f, kInk);
    c.Polygon({77, 51, 85, 61, 77, 61}, kCream);
}

// The galley's light: a ship's oil lantern on a chain at 1; a chandelier of candles on a ship's
// wheel, glowing, at 2.
void HangingLight(TCanvas& c, int level)
{
    if (level == 1)
    {
        for (float y = 0; y < 30; y += 6)
            c.Ring(65, y + 3, 3, 1.5f, kIron);
        Lantern(c, 65, 28, 66, kIron);
        return;
    }
    c.Disc(65, 60, 48, {255, 220, 120, 60});
    for (const float x : {30.0f, 100.0f})
        c.Line(65, 0, x, 52, 1.5f, kInk);
    c.Line(65, 0, 65, 52, 1.5f, kInk);
    c.Ellipse(65, 60, 50, 12, kInk);
    c.Ellipse(65, 60, 47, 9, {150, 95, 55, 255});
    c.Ellipse(65, 58, 40, 6, {185, 130, 80, 255});
    for (int candle = 0; candle < 6; ++candle)
    {
        const float x = 25 + float(candle) * 16;
        c.RoundedBox(x - 3, 40, x + 3, 56, 1, kCream);
        c.Ellipse(x, 35, 3, 5, {255, 180, 60, 255});
        c.Ellipse(x, 36, 1.5f, 2.5f, {255, 240, 170, 255});
    }
    c.Disc(65, 74, 5, kGold);
}

// The wall decorations, each upgrade in two steps, each step visibly finer: a plant, a picture
// and a light.
bool Decorations()
{
    for (int level = 1; level <= 2; ++level)
    {
        const std::string suffix = "0" + std::to_string(level);
        TCanvas plant(110, 110), picture(110, 110), light(130, 100);
        Plant(plant, level);
        Seascape(picture, level);
        HangingLight(light, level);
        if (!plant.Save(kPirateShipInterior + "decor1" + suffix + ".png") ||
            !picture.Save(kPirateShipInterior + "decor2" + suffix + ".png") ||
            !light.Save(kPirateShipInterior + "decor3" + suffix + ".png"))
            return false;
    }
    return true;
}

// The serving counter: a thick rail of dark wood on a panelled front with brass studs and a rope
// running along it.
bool Counter()
{
    constexpr int kW = 824;
    TCanvas c(kW, 40);
    InkedPanel(c, -4, 12, kW + 4, 40, 0, {120, 75, 45, 255}, {80, 48, 28, 255});
    for (float x = 10; x < kW; x += 68)
    {
        c.RoundedBox(x, 17, x + 58, 37, 3, Shade({120, 75, 45, 255}, 0.3f));
        c.RoundedBox(x + 2, 18, x + 56, 35, 2, {135, 85, 50, 255});
        c.Disc(x + 29, 27, 2.5f, kBrass);
    }
    InkedPanel(c, -4, 0, kW + 4, 14, 4, {200, 140, 85, 255}, {150, 95, 55, 255});
    c.Line(0, 4, kW, 4, 1.5f, {230, 180, 120, 255});
    SaggingRope(c, 0, kW / 2.0f, 13, 6);
    SaggingRope(c, kW / 2.0f, kW, 13, 6);
    return c.Save(kPirateShipInterior + "counter1.png");
}

// The galley's centre table: a heavy plank top on two small barrels; its top is a scrubbed board
// with one or two pewter platters for the cook's finished parts.
bool CentreTable()
{
    TCanvas centre(260, 90);
    for (const float x : {10.0f, 200.0f})
        Barrel(centre, x, 30, x + 50, 90, {150, 95, 55, 255}, kIron);
    InkedPanel(centre, 0, 14, 260, 40, 5, {185, 130, 80, 255}, {130, 85, 50, 255});
    for (float x = 50; x < 260; x += 52)
        centre.RoundedBox(x, 17, x + 1.5f, 37, 0, {110, 70, 40, 255});
    if (!centre.Save(kPirateShipInterior + "center_table01.png"))
        return false;
    for (int places = 1; places <= 2; ++places)
    {
        TCanvas top(240, 60);
        InkedPanel(top, 0, 0, 240, 60, 8, {225, 195, 150, 255}, {200, 165, 120, 255});
        for (float y = 14; y < 60; y += 14)
            top.Line(6, y, 234, y, 1, {190, 150, 105, 255});
        for (int i = 0; i < places; ++i)
        {
            const float cx = places == 1 ? 120 : 70 + 100.0f * float(i);
            top.Ellipse(cx, 29, 36, 19, kInk);
            top.Ellipse(cx, 29, 34, 17, {175, 180, 190, 255});
            top.Ellipse(cx, 30, 25, 11, {150, 155, 165, 255});
            top.Ellipse(cx - 10, 23, 10, 3, {230, 232, 240, 255});
        }
        if (!top.Save(kPirateShipInterior + "center_table_w" + std::to_string(places) + ".png"))
            return false;
    }
    return true;
}

// The raw-food tables along the front: on the left a fishmonger's trestle of crushed ice in a
// zinc tray, on the right a butcher's block on sturdy legs.
bool RawTables()
{
    TCanvas left(340, 60);
    for (const float x : {24.0f, 316.0f})
    {
        left.Line(x - 12, 60, x + 10, 18, 6, kInk);
        left.Line(x + 12, 60, x - 10, 18, 6, kInk);
        left.Line(x - 12, 59, x + 10, 19, 3.5f, kPlankWoodDark);
        left.Line(x + 12, 59, x - 10, 19, 3.5f, kPlankWoodDark);
    }
    InkedPanel(left, 0, 2, 340, 30, 4, {200, 205, 215, 255}, {140, 150, 165, 255});
    left.RoundedBox(6, 5, 334, 15, 3, {235, 245, 252, 255});
    for (float x = 10; x < 330; x += 9)
        left.RoundedBox(x, 6 + float(int(x) % 3), x + 6, 12 + float(int(x) % 3), 1.5f, kPureWhite);
    left.Line(4, 24, 336, 24, 2, {90, 100, 115, 255});

    TCanvas right(340, 60);
    for (const float x : {18.0f, 322.0f})
    {
        right.RoundedBox(x - 8, 20, x + 8, 60, 3, kInk);
        right.RoundedBox(x - 6, 20, x + 6, 58, 2, {110, 65, 35, 255});
    }
    right.RoundedBox(12, 44, 328, 50, 2, kInk);
    InkedPanel(right, 0, 0, 340, 32, 5, {215, 160, 105, 255}, {170, 115, 70, 255});
    for (float x = 24; x < 340; x += 24)
        right.RoundedBox(x, 3, x + 1.2f, 29, 0, {175, 120, 75, 255});
    right.Line(6, 12, 60, 14, 1.5f, {150, 60, 50, 255}); // knife marks
    right.Line(280, 18, 330, 16, 1.5f, {150, 60, 50, 255});
    return left.Save(kPirateShipInterior + "left_table_raw.png") &&
           right.Save(kPirateShipInterior + "right_table_raw.png");
}

// The scraps barrel painted green beside the trash bin, and the bin's front rim that hides what
// falls in.
bool Bins()
{
    TCanvas barrel(90, 90);
    Barrel(barrel, 12, 4, 78, 90, {70, 135, 70, 255}, kIron);
    barrel.Ellipse(45, 15, 25, 7, {50, 60, 40, 255});
    barrel.Disc(36, 14, 4, {200, 170, 90, 255}); // a fish bone and a peel in the scraps
    barrel.Line(44, 14, 58, 12, 2, {235, 230, 210, 255});
    TCanvas rim(112, 30);
    rim.Ellipse(56, 15, 52, 14, kInk);
    rim.Ellipse(56, 15, 48, 11, {110, 115, 125, 255});
    rim.Ellipse(56, 12, 40, 6, {70, 72, 80, 255});
    for (float x = 14; x < 100; x += 14)
        rim.Disc(x, 15 + 6 * std::sin((x - 56) / 52 * kPi / 2 + kPi / 2) - 3, 1.5f, kInk);
    return barrel.Save(kPirateShipInterior + "greenbin01.png") && rim.Save(kPirateShipInterior + "trashbin_over.png");
}

// The dish of the day, chalked on a slate hung from the beam: lit, the slate shows the day's
// fish and chips under a lantern's glow; unlit, an empty cloche on a dark slate.
bool DishOfTheDaySigns()
{
    for (const bool on : {true, false})
    {
        TCanvas sign(160, 70);
        if (on)
            sign.Ellipse(80, 35, 80, 35, {255, 210, 110, 70});
        sign.Line(30, 0, 40, 10, 2, kRope);
        sign.Line(130, 0, 120, 10, 2, kRope);
        InkedPanel(sign, 14, 8, 146, 68, 6, {140, 95, 55, 255}, {100, 62, 35, 255});
        sign.RoundedBox(20, 14, 140, 62, 4, on ? TRgba{55, 70, 65, 255} : TRgba{40, 45, 45, 255});
        const TRgba chalk = on ? TRgba{245, 245, 235, 255} : TRgba{110, 115, 110, 255};
        if (on)
        {
            sign.Ellipse(80, 46, 38, 11, chalk);
            sign.Ellipse(80, 46, 33, 8, {55, 70, 65, 255});
            FriedStrips(sign, 48.0f, 8.0f); // the dish of the day as the guests' bubbles show it
            for (const float x : {34.0f, 126.0f})
                sign.Star(x, 26, 6, 2.5f, 5, kGold);
        }
        else
        {
            sign.PaintWithin(
                50, 22, 110, 56, [](float x, float y) { return y <= 50 && std::hypot(x - 80, (y - 50) * 1.3f) <= 26; },
                chalk);
            sign.PaintWithin(50, 22, 110, 56,
                             [](float x, float y) { return y <= 48 && std::hypot(x - 80, (y - 50) * 1.3f) <= 23; },
                             {40, 45, 45, 255});
            sign.Line(50, 52, 110, 52, 2, chalk);
            sign.Disc(80, 27, 2.5f, chalk);
        }
        if (!sign.Save(kPirateShipInterior + (on ? "dish_of_the_day_on.png" : "dish_of_the_day_off.png")))
            return false;
    }
    return true;
}

// The board hung on ropes when the galley closes: a plank framed in rope with a skull and
// crossbones at each end; the closed word is printed over its middle by the game.
bool ClosedSign()
{
    TCanvas closed(260, 120);
    closed.Line(40, 0, 60, 26, 3, kRope);
    closed.Line(220, 0, 200, 26, 3, kRope);
    InkedPanel(closed, 0, 22, 260, 120, 14, {150, 95, 55, 255}, {105, 62, 35, 255});
    closed.RoundedBox(8, 30, 252, 112, 10, kRope);
    closed.RoundedBox(12, 34, 248, 108, 8, kParchment);
    for (const float x : {34.0f, 226.0f})
    {
        closed.Line(x - 14, 62, x + 14, 90, 4, kInk);
        closed.Line(x + 14, 62, x - 14, 90, 4, kInk);
        closed.Disc(x, 70, 11, kInk);
        closed.RoundedBox(x - 6, 76, x + 6, 86, 3, kInk);
        closed.Disc(x, 70, 9, kCream);
        closed.RoundedBox(x - 4.5f, 76, x + 4.5f, 84, 2, kCream);
        closed.Disc(x - 3.5f, 70, 2.6f, kInk);
        closed.Disc(x + 3.5f, 70, 2.6f, kInk);
    }
    return closed.Save(kPirateShipInterior + "closed_rest.png");
}

// The holder tables by the counter: a sea chest with iron corners at 1; a finer one with brass
// bands and a lock at 2. The barrel table of the guests. The centre counter's fresh boxes: an
// ice chest at 1, with a frosted brass lid at 2.
bool Objects()
{
    const std::string holders = kPirateShipFolder + "objects/food_holder_st/";
    for (int n = 1; n <= 2; ++n)
    {
        const TRgba metal = n == 1 ? kIron : kBrass;
        TCanvas chest(112, 80);
        InkedPanel(chest, 4, 22, 108, 80, 5, {150, 95, 55, 255}, {105, 62, 35, 255});
        InkedPanel(chest, 2, 8, 110, 28, 8, {175, 115, 65, 255}, {135, 85, 45, 255});
        for (const float x : {22.0f, 90.0f})
            chest.RoundedBox(x - 4, 8, x + 4, 80, 1, metal);
        for (const float x : {4.0f, 100.0f})
            chest.RoundedBox(x, 70, x + 8, 80, 1, metal);
        if (n == 2)
        {
            chest.RoundedBox(50, 24, 62, 38, 2, kInk);
            chest.RoundedBox(52, 26, 60, 36, 2, kGold);
            chest.Disc(56, 30, 1.5f, kInk);
        }
        if (!chest.Save(holders + "food_holder0" + std::to_string(n) + ".png"))
            return false;
    }
    TCanvas table(130, 100);
    Barrel(table, 22, 26, 108, 100, {150, 95, 55, 255}, kIron);
    table.Ellipse(65, 30, 64, 24, kInk);
    table.Ellipse(65, 30, 61, 21, {185, 130, 80, 255});
    for (float y = 16; y < 48; y += 8)
        table.Line(10, y, 120, y, 1, {160, 110, 65, 255});
    table.Ring(65, 30, 61, 59, {215, 165, 110, 255});
    if (!table.Save(kPirateShipFolder + "chairs/table01.png"))
        return false;

    const std::string centre = kPirateShipFolder + "objects/main_center/";
    for (int level = 1; level <= 2; ++level)
    {
        TCanvas box(90, 60);
        InkedPanel(box, 2, 16, 88, 60, 4, {185, 225, 245, 255}, {120, 175, 215, 255});
        InkedPanel(box, 0, 6, 90, 22, 5, level == 2 ? kBrass : TRgba{160, 110, 65, 255},
                   level == 2 ? TRgba{175, 130, 45, 255} : TRgba{120, 80, 45, 255});
        for (const auto& [x, y] : {std::pair{16.0f, 34.0f}, {74.0f, 36.0f}, {44.0f, 48.0f}})
            box.Star(x, y, 6, 1.8f, 6, kPureWhite);
        box.RoundedBox(36, 0, 54, 8, 3, kInk);
        if (level == 2)
            for (float x = 8; x < 88; x += 10)
                box.Polygon({x, 22, x + 5, 22, x + 2.5f, 28}, {230, 245, 255, 255}); // icicles
        if (!box.Save(centre + "fresh_box0" + std::to_string(level) + ".png"))
            return false;
    }
    return true;
}

// Every piece the room reads, at its place on the ship.
bool PirateShipInteriorFile()
{
    std::ofstream file("config/pirate_ship/interior.xml");
    file << R"(<?xml version="1.0"?>
<!-- The pirate ship's galley: each piece's centre and layer. The cabin wall with its portholes
     runs along the top, the guests' barrel tables stand on the deck below it, the serving
     counter (250) closes the galley, where the centre table (264, its top 265) and the holder
     tables (255) stand against the counter and the raw-food tables (26) at the front, clear of
     the level's status bar over the screen's bottom 90 pixels. -->
<interior>
  <wall pos_x="512" pos_y="85" layer="1"/>
  <floor pos_x="512" pos_y="469" layer="0"/>
  <greenbin pos_x="960" pos_y="630" layer="28"/>
  <trashbin_over pos_x="960" pos_y="590" layer="45"/>
  <dish_of_the_day_on pos_x="420" pos_y="80" layer="6"/>
  <center_table01 pos_x="700" pos_y="530" layer="264"/>
  <center_table_w1 pos_x="700" pos_y="510" layer="265"/>
  <center_table_w2 pos_x="700" pos_y="510" layer="265"/>
  <right_table_raw01 pos_x="690" pos_y="632" layer="26"/>
  <left_table_raw01 pos_x="320" pos_y="632" layer="26"/>
  <closed_rest pos_x="512" pos_y="300" layer="900"/>
  <!-- The closed text's words stand 50 right of and 25 below its point (the text sprite draws its
       100 x 50 layout from the middle of its box): in the middle of the sign's board, which
       hangs 10 below the sign's centre. -->
  <closed_rest_text pos_x="462" pos_y="285" layer="901"/>
  <counter1 pos_x="612" pos_y="448" layer="250"/>
  <floor_kitchen pos_x="612" pos_y="618" layer="2"/>
  <floor_decor pos_x="490" pos_y="300" layer="1"/>
  <interior01_1 pos_x="560" pos_y="80" layer="6"/>
  <interior01_2 pos_x="560" pos_y="80" layer="6"/>
  <interior02_1 pos_x="760" pos_y="80" layer="6"/>
  <interior02_2 pos_x="760" pos_y="80" layer="6"/>
  <interior03_1 pos_x="930" pos_y="80" layer="6"/>
  <interior03_2 pos_x="930" pos_y="80" layer="6"/>
  <food_holder_table01 pos_x="300" pos_y="408" layer="255"/>
  <food_holder_table02 pos_x="420" pos_y="408" layer="255"/>
  <customer_table01 pos_x="260" pos_y="300" layer="95"/>
  <customer_table02 pos_x="490" pos_y="300" layer="95"/>
  <customer_table03 pos_x="720" pos_y="300" layer="95"/>
  <!-- The shop's preview: the second raw table of the later levels and the planks over the car
       window of the first six levels. -->
  <right_table_raw02 pos_x="690" pos_y="576" layer="25"/>
  <shutters pos_x="660" pos_y="150" layer="8"/>
)" << ShopInteriorBorders()
         << "</interior>\n";
    return bool(file);
}

} // namespace

void PaintGalleyWall(TCanvas& c, int level)
{
    GalleyWall(c, level - 1);
}

void PaintGalleyDeck(TCanvas& c, int level)
{
    GalleyDeck(c, level - 1);
}

bool PirateRoomPack()
{
    for (const std::string& folder :
         {kPirateShipInterior, kPirateShipFolder + "chairs", kPirateShipFolder + "objects/food_holder_st",
          kPirateShipFolder + "objects/main_center", std::string("config/pirate_ship")})
        std::filesystem::create_directories(folder);
    return Walls() && Floors() && FloorUpgrades() && Decorations() && Counter() && CentreTable() && RawTables() &&
           Bins() && DishOfTheDaySigns() && ClosedSign() && Objects() && PirateShipInteriorFile();
}

} // namespace makeassets
