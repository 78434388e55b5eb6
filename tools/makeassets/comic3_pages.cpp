// The third comic: a letter comes down the flume at night, the old house on the hill, and its
// ghost granny welcomes the heroine.
#include <cmath>

#include "comic_pages.h"
#include "comic_panel.h"
#include "comic_scenery.h"
#include "drawing_parts.h"
#include "haunted_house_pack.h"
#include "palette.h"

namespace makeassets {
namespace {

const TRgba kNightHill{40, 35, 60, 255};
const TRgba kSeal{140, 60, 170, 255};

// A letter with its purple seal, its middle at (x, y).
void Letter(TCanvas& c, float x, float y, float w)
{
    const float h = w * 0.66f;
    InkedPanel(c, x - w / 2, y - h / 2, x + w / 2, y + h / 2, 3, kCream, {235, 220, 190, 255});
    c.Line(x - w / 2 + 3, y - h / 2 + 3, x, y + 2, 2, {200, 185, 150, 255});
    c.Line(x + w / 2 - 3, y - h / 2 + 3, x, y + 2, 2, {200, 185, 150, 255});
    c.Disc(x, y + 2, w * 0.14f + 2, kInk);
    c.Disc(x, y + 2, w * 0.14f, kSeal);
    c.Star(x, y + 2, w * 0.08f, w * 0.035f, 5, {210, 170, 230, 255});
}

// 1: closing time at the log ride under the full moon; the heroine holds up the letter that
// came floating down the flume.
bool LetterAtNight()
{
    TCanvas c = ComicPanel({20, 25, 70, 255}, {80, 60, 120, 255});
    ComicStars(c, 10, 10, 750, 200, 60);
    ComicMoon(c, 640, 90, 46);
    c.Ellipse(180, 380, 330, 170, {35, 50, 55, 255});
    for (int tree = 0; tree < 8; ++tree)
        ComicPine(c, 24 + 52 * float(tree), 240 + 10 * float(tree % 3) + 5 * float(tree), 84, true);
    const float flume[] = {6, 150, 200, 190, 330, 272, 410, 320};
    ComicFlume(c, flume, 4, 430, true);
    c.RoundedBox(6, 360, 754, 434, 0, {30, 40, 45, 255});
    c.Ellipse(470, 350, 110, 28, kInk);
    c.Ellipse(470, 349, 106, 25, {50, 80, 130, 255});
    c.Ellipse(470, 345, 60, 5, {200, 210, 230, 120}); // the moon on the pool
    ComicRideBoat(c, 430, 338, 1.4f, {70, 110, 230, 255});
    // The heroine on the bank, holding the letter out in both hands; a lantern beside her.
    ComicHeroine(c, {610, 424, 2.2f}, kFront, 2);
    Letter(c, 610, 284, 62);
    c.Disc(700, 300, 40, {255, 210, 110, 50});
    InkedLine(c, 700, 424, 700, 310, 4, {70, 70, 80, 255});
    c.RoundedBox(692, 292, 708, 316, 3, kInk);
    c.RoundedBox(694, 294, 706, 314, 2, {255, 220, 130, 255});
    return SaveComicPanel(c, "comics/comic3/panel1.png");
}

// 2: the old house on the hill at night: its windows aglow, the graveyard's crosses, a bare tree
// and bats round the moon.
bool HouseOnTheHill()
{
    TCanvas c = ComicPanel({15, 15, 45, 255}, {70, 50, 100, 255});
    ComicStars(c, 10, 10, 750, 260, 70);
    ComicMoon(c, 150, 100, 58);
    c.Ellipse(390, 520, 470, 210, kNightHill);
    c.Ellipse(390, 520, 466, 206, Mix(kNightHill, {70, 60, 100, 255}, 0.3f));
    // The path winding up to the porch.
    c.Polygon({340, 434, 420, 434, 380, 380, 352, 346, 336, 346, 362, 380}, {80, 70, 90, 255});
    ComicOldHouse(c, 400, 346, 0.9f, true);
    for (const float x : {120.0f, 170.0f, 215.0f, 600.0f, 650.0f})
        ComicGraveCross(c, x, 360 + std::abs(x - 390) * 0.06f, 28);
    ComicBareTree(c, 690, 380, 150, {25, 20, 30, 255});
    ComicBat(c, 100, 160, 0.8f);
    ComicBat(c, 240, 70, 0.55f);
    ComicBat(c, 620, 120, 0.7f);
    return SaveComicPanel(c, "comics/comic3/panel2.png");
}

// A cauldron on its fire, green bubbles rising, its foot at (x, foot).
void Cauldron(TCanvas& c, float x, float foot, float w)
{
    for (int flame = 0; flame < 5; ++flame)
    {
        const float fx = x + (float(flame) - 2) * w * 0.16f, fh = w * (0.22f + 0.06f * float(flame % 2));
        c.Polygon({fx - w * 0.08f, foot, fx, foot - fh, fx + w * 0.08f, foot}, {250, 140, 40, 255});
    }
    c.Ellipse(x, foot - w * 0.42f, w * 0.5f, w * 0.42f, kInk);
    c.Ellipse(x, foot - w * 0.44f, w * 0.46f, w * 0.38f, {50, 50, 60, 255});
    c.Ellipse(x, foot - w * 0.72f, w * 0.52f, w * 0.12f, kInk);
    c.Ellipse(x, foot - w * 0.72f, w * 0.46f, w * 0.08f, {120, 210, 100, 255});
    for (int bubble = 0; bubble < 4; ++bubble)
    {
        const float bx = x + (float(bubble) - 1.5f) * w * 0.2f, by = foot - w * (0.86f + 0.14f * float(bubble % 2));
        c.Disc(bx, by, w * 0.06f + 1.5f, kInk);
        c.Disc(bx, by, w * 0.06f, {150, 230, 120, 255});
    }
}

// 3: inside the house: the hall's wall and floor as the level has them; the ghost granny greets
// the heroine at the door, a cauldron bubbling between them.
bool GhostGranny()
{
    TCanvas c = ComicPanel({50, 35, 45, 255}, {50, 35, 45, 255});
    c.DrawPlaced({-260, 200, 1.25f, 1.25f}, [](TCanvas& s) { PaintHauntedHouseFloor(s, 1); });
    c.DrawPlaced({-260, 6, 1.25f, 1.25f}, [](TCanvas& s) { PaintHauntedHouseWall(s, 2); });
    // The open door on the left, the night outside.
    InkedPanel(c, 30, 70, 190, 400, 8, {30, 30, 70, 255}, {80, 60, 110, 255});
    ComicStars(c, 40, 80, 180, 200, 12);
    c.RoundedBox(20, 60, 200, 72, 3, kInk);
    c.RoundedBox(22, 62, 198, 70, 2, {90, 60, 45, 255});
    ComicHeroine(c, {120, 404, 2.0f}, kSide, 0);
    Cauldron(c, 340, 404, 110);
    ComicGranny(c, {560, 396, 2.9f}, eGrannyCook::kHauntedHouse, 2);
    return SaveComicPanel(c, "comics/comic3/panel3.png");
}

} // namespace

bool Comic3Pages()
{
    return LetterAtNight() && HouseOnTheHill() && GhostGranny();
}

} // namespace makeassets
