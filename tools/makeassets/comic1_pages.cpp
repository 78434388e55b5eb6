// The first comic: the old ship in the harbour at dawn, then the heroine in its galley.
#include <cmath>

#include "comic_pages.h"
#include "comic_panel.h"
#include "comic_scenery.h"
#include "drawing_parts.h"
#include "palette.h"
#include "pirate_room_pack.h"

namespace makeassets {
namespace {

// 1: dawn in the harbour: the ship moored at the quay, a warehouse, barrels and crates, a notice
// with a cook's hat pinned at the gangplank.
bool Harbour()
{
    TCanvas c = ComicPanel({120, 150, 215, 255}, {250, 200, 150, 255});
    // The sun coming up over the sea, pink clouds, the far coast.
    for (int ring = 0; ring < 4; ++ring)
        c.Disc(690, 250, 50 + 22 * float(ring), {255, 220, 140, 40});
    c.Disc(690, 250, 44, {255, 215, 110, 255});
    ComicCloud(c, 170, 70, 80, {250, 210, 205, 255});
    ComicCloud(c, 470, 110, 60, {250, 200, 200, 255});
    ComicCloud(c, 690, 60, 50, {250, 215, 210, 255});
    c.Polygon({6, 252, 60, 226, 130, 236, 210, 218, 280, 240, 330, 252}, {120, 130, 160, 255});
    const TRgba seaTop{90, 140, 200, 255}, seaBottom{30, 70, 140, 255};
    ComicSea(c, 250, seaTop, seaBottom);
    c.Ellipse(690, 262, 80, 8, {255, 215, 130, 150}); // the sun's path on the water
    // The ship alongside, her gangplank down to the quay.
    ComicShip(c, 480, 345, 0.62f, false);
    ComicSeaOver(c, 250, seaTop, seaBottom, 345, 320, 640);
    ComicQuay(c, 6, 262, 318);
    ComicWarehouse(c, 24, 318, 150, 118);
    // The gangplank: a board with cleats between two rope rails on posts.
    InkedLine(c, 248, 314, 400, 274, 8, kWood);
    for (float x = 262; x < 396; x += 16)
        c.Line(x, 312 - (x - 248) * 0.263f, x, 305 - (x - 248) * 0.263f, 2.5f, kDarkWood);
    for (const float post : {252.0f, 394.0f})
        InkedLine(c, post, 312 - (post - 248) * 0.263f, post, 282 - (post - 248) * 0.263f, 3, kDarkWood);
    c.Line(252, 282, 394, 245, 1.8f, {200, 170, 110, 255});
    // The notice: a board on a post with a cook's hat drawn on it.
    InkedLine(c, 236, 318, 236, 246, 5, kDarkWood);
    InkedPanel(c, 206, 222, 266, 262, 3, kCream, {230, 215, 180, 255});
    c.RoundedBox(222, 242, 250, 254, 3, kInk);
    c.RoundedBox(224, 244, 248, 252, 2, kPureWhite);
    for (const float px : {226.0f, 236.0f, 246.0f})
    {
        c.Disc(px, 238, 7, kInk);
        c.Disc(px, 238, 5.5f, kPureWhite);
    }
    c.Disc(236, 226, 2.5f, {200, 40, 40, 255});
    // What waits on the quay to go aboard.
    Barrel(c, 186, 272, 222, 318, kWood, {90, 90, 100, 255});
    Barrel(c, 150, 280, 182, 320, Shade(kWood, 0.1f), {90, 90, 100, 255});
    ComicCrate(c, 60, 336, 36);
    ComicCrate(c, 98, 336, 30);
    ComicCrate(c, 78, 306, 26);
    ComicBollard(c, 258, 330, 26);
    c.Line(258, 312, 340, 245, 2.5f, {200, 170, 110, 255});
    ComicGull(c, 330, 90, 16);
    ComicGull(c, 380, 70, 12);
    ComicGull(c, 690, 150, 14);
    return SaveComicPanel(c, "comics/comic1/panel1.png");
}

// 2: below deck: the galley's wall and deck as the level has them, the ship's cook at her table
// and the heroine in front with her ladle; the first guests come down the gangway.
bool Galley()
{
    TCanvas c = ComicPanel({40, 30, 25, 255}, {40, 30, 25, 255});
    c.DrawPlaced({-200, 214, 1.2f, 1.2f}, [](TCanvas& s) { PaintGalleyDeck(s, 1); });
    c.DrawPlaced({-60, 10, 1.2f, 1.2f}, [](TCanvas& s) { PaintGalleyWall(s, 1); });
    // The open hatch onto the morning deck, the guests coming down its steps.
    InkedPanel(c, 604, 40, 744, 330, 6, {170, 210, 240, 255}, {250, 215, 170, 255});
    c.RoundedBox(612, 230, 736, 330, 0, {150, 110, 70, 255});
    for (int step = 0; step < 5; ++step)
        InkedPanel(c, 612, 240 + 18 * float(step), 736, 258 + 18 * float(step), 2, {190, 140, 85, 255},
                   {150, 100, 60, 255});
    ComicGuest(c, {700, 290, 1.05f, true}, 8, "stand_happy", {120, 190, 110, 255}, 1);
    ComicGuest(c, {650, 340, 1.35f, true}, 2, "stand_hello", {70, 150, 230, 255});
    c.RoundedBox(596, 32, 752, 44, 2, kInk);
    c.RoundedBox(598, 34, 750, 42, 1, kDarkWood);
    // The cook behind her centre table, a pot steaming on it.
    ComicShipCook(c, {470, 300, 1.8f}, eShipCookArms::kCutting, 0);
    Barrel(c, 378, 262, 436, 346, kWood, {90, 90, 100, 255});
    Barrel(c, 508, 262, 566, 346, kWood, {90, 90, 100, 255});
    InkedPanel(c, 356, 250, 590, 276, 4, {215, 175, 120, 255}, {170, 125, 80, 255});
    c.RoundedBox(392, 222, 446, 252, 10, kInk);
    c.ShadedBox(395, 225, 443, 250, 8, {80, 80, 90, 255}, {40, 40, 50, 255});
    c.Ellipse(419, 225, 24, 5, {200, 120, 60, 255});
    for (const float sx : {405.0f, 422.0f, 438.0f})
        c.Disc(sx, 206 - (sx - 405) * 0.3f, 8, {255, 255, 255, 120});
    c.Ellipse(530, 248, 30, 7, kInk);
    c.Ellipse(530, 247, 27, 5, kWhite); // a platter ready for the first dish
    // The heroine in front, a ladle in her hand (her hand drawn over its handle).
    c.Line(163, 292, 150, 214, 5, kInk);
    c.Line(163, 292, 150, 214, 3, {190, 190, 200, 255});
    c.Ellipse(148, 208, 13, 8, kInk);
    c.Ellipse(148, 207, 11, 6, {190, 190, 200, 255});
    ComicHeroine(c, {230, 428, 2.4f}, kFront, 1);
    return SaveComicPanel(c, "comics/comic1/panel2.png");
}

} // namespace

bool Comic1Pages()
{
    return Harbour() && Galley();
}

} // namespace makeassets
