// The final comic: the house on the hill full of guests, the party in the heroine's honour, and
// her trophy under the fireworks.
#include <cmath>

#include "comic_pages.h"
#include "comic_panel.h"
#include "comic_scenery.h"
#include "drawing_parts.h"
#include "haunted_house_pack.h"
#include "palette.h"

namespace makeassets {
namespace {

const TRgba kGuestShirts[5] = {
    {60, 120, 210, 255}, {250, 180, 60, 255}, {120, 200, 120, 255}, {180, 90, 200, 255}, {230, 90, 110, 255}};
const TRgba kCaptainCoat{180, 40, 50, 255};

// 1: the house on the hill by day, bunting across its porch, guests queuing up the path.
bool Fame()
{
    TCanvas c = ComicPanel({140, 200, 250, 255}, {225, 242, 255, 255});
    c.Disc(660, 80, 40, {255, 225, 110, 255});
    ComicCloud(c, 150, 60, 60, kPureWhite);
    ComicCloud(c, 470, 90, 46, kPureWhite);
    c.Ellipse(330, 520, 470, 200, {100, 160, 90, 255});
    c.Ellipse(330, 520, 466, 196, {120, 185, 100, 255});
    c.Polygon({300, 434, 420, 434, 390, 380, 350, 336, 330, 336, 350, 380}, {200, 180, 140, 255});
    ComicOldHouse(c, 330, 336, 0.8f, false);
    ComicBunting(c, 180, 250, 470, 250, 40);
    for (int guest = 4; guest >= 0; --guest)
    {
        const float t = float(guest) / 4;
        ComicGuest(c, {420 + 300 * t, 432 - 30 * t, 1.3f - 0.35f * t, guest % 2 == 1}, guest * 2 % 9,
                   guest == 0 ? "stand_hello" : "stand_happy", kGuestShirts[guest], guest);
    }
    ComicGull(c, 560, 150, 12);
    return SaveComicPanel(c, "comics/comic_final/panel1.png");
}

// A cake of three tiers with a candle, its foot's middle at (x, foot).
void Cake(TCanvas& c, float x, float foot)
{
    const TRgba tiers[3] = {{250, 205, 225, 255}, {250, 225, 235, 255}, {255, 245, 250, 255}};
    for (int tier = 0; tier < 3; ++tier)
    {
        const float half = 62 - 18 * float(tier), bottom = foot - 40 * float(tier), top = bottom - 40;
        InkedPanel(c, x - half, top, x + half, bottom, 8, tiers[tier], Shade(tiers[tier], 0.1f));
        for (float dx = -half + 10; dx < half - 4; dx += 14)
            c.Disc(x + dx, top + 6, 4, {200, 60, 90, 255});
    }
    c.RoundedBox(x - 4, foot - 146, x + 4, foot - 120, 2, kInk);
    c.RoundedBox(x - 2.5f, foot - 144, x + 2.5f, foot - 120, 1.5f, {90, 170, 230, 255});
    c.Disc(x, foot - 154, 10, {255, 220, 120, 80});
    c.Ellipse(x, foot - 152, 4, 7, {255, 190, 60, 255});
}

// A captain's hat on the head of a guest standing at `at`.
void CaptainsHat(TCanvas& c, const TStand& at)
{
    const float s = at.scale, top = at.feet - 128 * s;
    c.Polygon({at.x - 30 * s, top + 14 * s, at.x, top - 6 * s, at.x + 30 * s, top + 14 * s, at.x, top + 8 * s}, kInk);
    c.Polygon({at.x - 26 * s, top + 12 * s, at.x, top - 3 * s, at.x + 26 * s, top + 12 * s, at.x, top + 6 * s},
              {40, 30, 40, 255});
    c.Star(at.x, top + 5 * s, 4 * s, 1.7f * s, 5, kGold);
}

// 2: the party: the hall decked out, everyone behind one long table, the heroine beside her cake.
bool Party()
{
    TCanvas c = ComicPanel({50, 35, 45, 255}, {50, 35, 45, 255});
    c.DrawPlaced({-120, 180, 1.2f, 1.2f}, [](TCanvas& s) { PaintHauntedHouseFloor(s, 3); });
    c.DrawPlaced({-120, 6, 1.2f, 1.2f}, [](TCanvas& s) { PaintHauntedHouseWall(s, 3); });
    ComicBunting(c, 6, 40, 754, 40, 50);
    const TStand captain{110, 330, 1.5f};
    ComicGuest(c, captain, 7, "stand_glad", kCaptainCoat, 1);
    CaptainsHat(c, captain);
    ComicGuest(c, {220, 330, 1.4f, true}, 1, "stand_glad", kGuestShirts[0], 2);
    // The granny first: her glow stays behind the cook.
    ComicGranny(c, {690, 326, 1.9f}, eGrannyCook::kHauntedHouse, 2);
    ComicShipCook(c, {590, 322, 1.8f}, eShipCookArms::kDown, 1);
    ComicHeroine(c, {350, 330, 2.0f}, kFront, 1);
    // The long table with its cloth, the cake and the plates.
    InkedPanel(c, 20, 300, 740, 330, 6, {250, 248, 240, 255}, {225, 220, 210, 255});
    c.ShadedBox(28, 328, 732, 420, 0, {235, 230, 220, 255}, {205, 200, 190, 255});
    for (float x = 60; x < 732; x += 60)
        c.Line(x, 330, x - 6, 420, 1.5f, {200, 195, 185, 255});
    c.RoundedBox(20, 416, 740, 424, 3, kInk);
    Cake(c, 470, 304);
    for (const float px : {110.0f, 220.0f, 590.0f, 690.0f})
    {
        c.Ellipse(px, 306, 28, 7, kInk);
        c.Ellipse(px, 305, 25, 5, kWhite);
        c.Ellipse(px + 2, 303, 10, 3, {250, 200, 220, 255});
    }
    for (int bit = 0; bit < 40; ++bit)
    {
        const TRgba confetti[4] = {{230, 70, 80, 255}, {250, 200, 60, 255}, {80, 170, 230, 255}, {120, 200, 110, 255}};
        const float x = float((bit * 137) % 740) + 10, y = float((bit * 89) % 240) + 60;
        c.RoundedBox(x, y, x + 6, y + 3, 1, confetti[bit % 4]);
    }
    return SaveComicPanel(c, "comics/comic_final/panel2.png");
}

// A trophy cup on a stem and a base, its middle at (x, y).
void Trophy(TCanvas& c, float x, float y, float size)
{
    const float s = size / 100;
    c.Ring(x - 46 * s, y - 18 * s, 22 * s, 13 * s, kInk);
    c.Ring(x + 46 * s, y - 18 * s, 22 * s, 13 * s, kInk);
    c.Ring(x - 46 * s, y - 18 * s, 20 * s, 15 * s, kGold);
    c.Ring(x + 46 * s, y - 18 * s, 20 * s, 15 * s, kGold);
    c.Paint(
        [=](float px, float py) {
            return py >= y - 50 * s && py <= y + 12 * s && std::abs(px - x) <= 44 * s - (py - (y - 50 * s)) * 0.25f;
        },
        kInk);
    c.Paint(
        [=](float px, float py) {
            return py >= y - 47 * s && py <= y + 9 * s && std::abs(px - x) <= 41 * s - (py - (y - 47 * s)) * 0.25f;
        },
        kGold);
    c.Paint(
        [=](float px, float py) {
            return py >= y - 47 * s && py <= y + 9 * s && px - x < -20 * s &&
                   std::abs(px - x) <= 41 * s - (py - (y - 47 * s)) * 0.25f;
        },
        {255, 230, 140, 255});
    InkedPanel(c, x - 8 * s, y + 8 * s, x + 8 * s, y + 34 * s, 2, kGold, {200, 140, 40, 255});
    InkedPanel(c, x - 34 * s, y + 32 * s, x + 34 * s, y + 48 * s, 4, kGold, {200, 140, 40, 255});
    c.Star(x, y - 22 * s, 16 * s, 7 * s, 5, kPureWhite);
}

// 3: chef of the year: the heroine holds up her trophy under the fireworks, the ship, the big
// wheel and the house on the hill on the skyline behind her.
bool ChefOfTheYear()
{
    TCanvas c = ComicPanel({25, 20, 70, 255}, {70, 40, 110, 255});
    ComicStars(c, 10, 10, 750, 200, 50);
    ComicFirework(c, 140, 100, 70, kGold);
    ComicFirework(c, 620, 80, 60, {90, 180, 240, 255});
    ComicFirework(c, 560, 220, 44, {230, 90, 110, 255});
    ComicFirework(c, 90, 250, 40, {140, 230, 120, 255});
    ComicSea(c, 350, {50, 50, 100, 255}, {25, 25, 70, 255});
    ComicShip(c, 120, 372, 0.36f, true);
    ComicSeaOver(c, 350, {50, 50, 100, 255}, {25, 25, 70, 255}, 372, 30, 220);
    c.Ellipse(560, 470, 300, 130, {40, 35, 60, 255});
    ComicBigWheel(c, 480, 300, 50, 350);
    ComicOldHouse(c, 660, 352, 0.4f, true);
    c.RoundedBox(6, 380, 754, 434, 0, {60, 40, 70, 255});
    ComicHeroine(c, {380, 432, 2.5f}, kFront, 2);
    Trophy(c, 380, 262, 100);
    return SaveComicPanel(c, "comics/comic_final/panel3.png");
}

} // namespace

bool ComicFinalPages()
{
    return Fame() && Party() && ChefOfTheYear();
}

} // namespace makeassets
