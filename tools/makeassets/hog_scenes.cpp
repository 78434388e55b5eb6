/*
 * Paints the scenery pictures of four hidden-object worlds and some of their dishes, and saves
 * each as a PNG under kHiddenObjectFolder. A table row pairs a piece's name and size with its
 * painter; a loop makes a canvas of that size, hands it to the painter with the same size as
 * floats, and saves it. Painters work from the top left corner and from back to front, so the
 * order of the calls decides what covers what. HiddenObjectScenes covers the pirate ship, the log
 * ride and the objects' pictures, while the haunted house and the tree tops have entry points of
 * their own. The first failed save ends a run with false, and files already written stay.
 */
#include "hog_scenes.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "hog_clutter.h"
#include "hog_objects.h"
#include "palette.h"

namespace makeassets {
namespace {

// One scenery picture of a world: its name under the world's folder, its size and its painter.
struct TSceneryPiece
{
    // Becomes the file name, so "back" of the pirate ship is saved as pirate_ship/back.png; two
    // pieces of one world with the same name would share a path.
    const char* name;
    int width;
    int height;
    void (*paint)(TCanvas& c, float w, float h);
};

// ---- the pirate ship: below decks ----

// The whole screen (the status column covers its right): plank walls, a beam, portholes on the
// sea and a plank floor.
void ShipBack(TCanvas& c, float w, float h)
{
    const TRgba wall{140, 90, 50, 255};
    c.RoundedBox(0, 0, w, h, 0, wall);
    for (float y = 0; y < 560; y += 40)
        c.Line(0, y, w, y, 2, Shade(wall, 0.3f));
    // One nail to a plank, halfway between two seams. Each row moves 230 to the right and wraps at
    // the width, so on 1024 the nails stand at 60, 290, 520, 750, 980 and then 186, which avoids a
    // visible column.
    for (float y = 20, x = 60; y < 560; y += 40, x = std::fmod(x + 230, w))
        c.Disc(x, y, 3, Shade(wall, 0.45f));
    for (float x : {160.0f, 480.0f})
    {
        // The porthole is built from the outside in: ink edge 48, brass 44, inner ink 34, glass
        // 32. Each smaller shape leaves only a rim of the one before it.
        c.Disc(x, 330, 48, kInk);
        c.Disc(x, 330, 44, {200, 160, 80, 255});
        c.Disc(x, 330, 34, kInk);
        // A 64 x 64 box with a corner radius of 32 is a full circle, which gives the round glass a
        // colour gradient that a plain Disc has no parameters for.
        c.ShadedBox(x - 32, 298, x + 32, 362, 32, {150, 205, 240, 255}, {50, 110, 170, 255});
        c.Ellipse(x - 10, 316, 10, 6, {255, 255, 255, 120});
    }
    c.RoundedBox(0, 40, w, 76, 0, kInk);
    c.RoundedBox(0, 43, w, 73, 0, {95, 60, 32, 255});
    c.RoundedBox(0, 560, w, h, 0, {115, 75, 40, 255});
    // Painted after the floor, since the line straddles the joint at 560 and the floor would
    // otherwise hide its lower half.
    c.RoundedBox(0, 556, w, 564, 0, kInk);
}

// The floor's planks in front, with their nails.
void ShipPlanks(TCanvas& c, float w, float h)
{
    // The ink edge used by most pieces: a full shape in ink, then the same shape in colour a few
    // pixels smaller. Here 3 pixels of ink remain all round.
    c.RoundedBox(0, 0, w, h, 6, kInk);
    c.ShadedBox(3, 3, w - 3, h - 3, 4, {175, 120, 70, 255}, {130, 85, 45, 255});
    for (float y = 30; y < h; y += 30)
        c.Line(4, y, w - 4, y, 2, {100, 62, 32, 255});
    // The nails sit midway between the seams and shift with the row: y = 15, 45, 75, 105 gives
    // offsets of 45, 35, 25, 15, so they don't line up from plank to plank.
    for (float x = 40; x < w; x += 120)
        for (float y = 15; y < h; y += 30)
            c.Disc(x + std::fmod(y * 3, 50), y, 2.5f, {80, 80, 90, 255});
}

// Two barrels standing side by side.
void ShipBarrels(TCanvas& c, float w, float h)
{
    const TRgba wood{165, 105, 55, 255};
    for (const auto& [cx, ry] : {std::pair{w * 0.3f, h * 0.42f}, std::pair{w * 0.7f, h * 0.46f}})
    {
        // The centre is worked out from the barrel's own half height so that both stand on one
        // line. At h = 180 the half heights are 75.6 and 82.8, and both bottoms come to 176 while
        // the tops differ.
        const float cy = h - ry - 4;
        c.Ellipse(cx, cy, w * 0.22f, ry, kInk);
        c.Ellipse(cx, cy, w * 0.22f - 3, ry - 3, wood);
        // At 0.6 of the half height the barrel is about 0.176 w to each side, so hoops of 0.2 w
        // stand slightly proud of the wood.
        for (float dy : {-0.6f, 0.6f})
            c.RoundedBox(cx - w * 0.2f, cy + dy * ry - 4, cx + w * 0.2f, cy + dy * ry + 4, 2, {90, 90, 100, 255});
        for (float dx : {-0.1f, 0.0f, 0.1f})
            c.Line(cx + dx * w, cy - ry + 8, cx + dx * w, cy + ry - 8, 1.5f, Shade(wood, 0.3f));
    }
}

// Crates stacked two and one, with their cross battens.
void ShipCrates(TCanvas& c, float w, float h)
{
    const TRgba wood{200, 150, 85, 255};
    // A crate is half the picture's height. At 220 x 180 that is 90: the lower two start at x = 0
    // and 130, and the upper one spans 65 to 155, resting 25 pixels on each. The width must stay
    // at least twice s or the lower crates overlap.
    const float s = h / 2;
    for (const auto& [x, y] : {std::pair{0.0f, s}, std::pair{w - s, s}, std::pair{(w - s) / 2, 0.0f}})
    {
        c.RoundedBox(x, y, x + s, y + s, 3, kInk);
        c.RoundedBox(x + 3, y + 3, x + s - 3, y + s - 3, 2, wood);
        c.Line(x + 8, y + 8, x + s - 8, y + s - 8, 6, Shade(wood, 0.25f));
        c.RoundedBox(x + 3, y + 3, x + s - 3, y + 12, 1, Shade(wood, 0.15f));
    }
}

// A fishing net hung between two pegs, sagging in the middle.
void ShipNet(TCanvas& c, float w, float h)
{
    const TRgba cord{215, 195, 140, 255};
    // The net's lower edge as half a sine wave: y = 10 at both pegs and h - 20 in the middle,
    // which is 130 for a height of 150.
    auto sag = [w, h](float x) { return 10 + (h - 30) * std::sin(3.14159f * x / w); };
    for (float x = 8; x < w; x += 22)
        c.Line(x, 10, x, sag(x), 2, cord);
    // A cross cord lies at a fixed fraction t of the net's depth at each x, so the cords near the
    // top are almost straight and the lower ones follow the sag.
    for (float t = 0.15f; t <= 1.0f; t += 0.17f)
        for (float x = 8; x + 22 < w; x += 22)
            c.Line(x, 10 + t * (sag(x) - 10), x + 22, 10 + t * (sag(x + 22) - 10), 2, cord);
    for (float x : {6.0f, w - 6})
        c.Disc(x, 10, 6, {110, 70, 40, 255});
    c.Line(6, 10, w - 6, 10, 3, {150, 110, 60, 255});
}

// A ship's cannon on its wooden carriage.
void ShipCannon(TCanvas& c, float w, float h)
{
    const TRgba iron{60, 65, 75, 255};
    // The carriage comes first, so that the barrel covers its upper edge, and the wheels come
    // last, in front of both.
    c.RoundedBox(w * 0.15f, h * 0.55f, w * 0.8f, h * 0.8f, 6, kInk);
    c.RoundedBox(w * 0.15f + 3, h * 0.55f + 3, w * 0.8f - 3, h * 0.8f - 3, 4, {140, 90, 45, 255});
    c.Polygon({w * 0.1f, h * 0.3f, w * 0.95f, h * 0.2f, w * 0.95f, h * 0.5f, w * 0.1f, h * 0.62f}, kInk);
    c.Polygon({w * 0.12f, h * 0.33f, w * 0.93f, h * 0.24f, w * 0.93f, h * 0.46f, w * 0.12f, h * 0.58f}, iron);
    c.Disc(w * 0.1f, h * 0.46f, h * 0.16f, kInk);
    c.Disc(w * 0.1f, h * 0.46f, h * 0.13f, iron);
    for (float x : {w * 0.28f, w * 0.68f})
    {
        c.Disc(x, h * 0.82f, h * 0.16f, kInk);
        c.Disc(x, h * 0.82f, h * 0.13f, {120, 80, 40, 255});
        c.Disc(x, h * 0.82f, 4, kInk);
    }
}

// A hanging oil lamp on its chain, glowing.
void ShipLamp(TCanvas& c, float w, float h)
{
    // Rings of radius 4 placed every 8 pixels just touch, which makes the chain. The last one runs
    // past the lamp's cap at 0.36 h, and the cap, painted later, hides its end.
    for (float y = 0; y < h * 0.35f; y += 8)
        c.Ring(w / 2, y + 4, 4, 2, {120, 120, 130, 255});
    // The translucent glow goes down before the opaque lamp, so it shows only as a halo round the
    // body.
    c.Disc(w / 2, h * 0.62f, w * 0.48f, {255, 220, 120, 50});
    c.RoundedBox(w * 0.25f, h * 0.4f, w * 0.75f, h * 0.85f, 6, kInk);
    c.RoundedBox(w * 0.25f + 3, h * 0.4f + 3, w * 0.75f - 3, h * 0.85f - 3, 4, {255, 215, 120, 255});
    c.Ellipse(w / 2, h * 0.64f, 6, 11, {255, 150, 40, 255});
    c.RoundedBox(w * 0.2f, h * 0.36f, w * 0.8f, h * 0.42f, 2, kInk);
    c.RoundedBox(w * 0.2f, h * 0.84f, w * 0.8f, h * 0.9f, 2, kInk);
}

// ---- the log ride: a riverside camp ----

void RideBack(TCanvas& c, float w, float h)
{
    c.ShadedBox(0, 0, w, 430, 0, {130, 195, 240, 255}, {220, 240, 250, 255});
    c.Disc(620, 110, 40, {255, 240, 170, 255});
    // Hills are whole ellipses reaching from y = 340 to 520; the meadow, painted later from 400
    // down, hides their lower part. Starting left of the picture keeps the ridge unbroken at the
    // edge.
    for (float x = -60; x < w + 60; x += 170)
        c.Ellipse(x, 430, 150, 90, {110, 165, 95, 255});
    for (float x = 20; x < w; x += 64)
    {
        // The tree tops wander between 200 and 260 with the sine of x, while all the crowns end at
        // 350, so the row looks uneven but is the same on each run.
        const float top = 230 + 30 * std::sin(x * 0.05f);
        c.Polygon({x, top, x - 28, 350, x + 28, 350}, {50, 110, 60, 255});
        c.RoundedBox(x - 4, 346, x + 4, 366, 1, {100, 70, 40, 255});
    }
    // The meadow starts 30 pixels above the end of the sky, so no gap can show between them, and
    // it must follow the hills to cut them off.
    c.ShadedBox(0, 400, w, h, 0, {125, 190, 85, 255}, {80, 140, 55, 255});
    // The first blade of a column is shifted by its x: 10, 47 and 84 start at y = 440, 459 and
    // 478, which breaks up the grid.
    for (float x = 10; x < w; x += 37)
        for (float y = 430 + std::fmod(x * 7, 60); y < h; y += 90)
            c.Line(x, y, x + 4, y - 10, 2, {60, 120, 45, 255});
}

// The river along the bottom, with ripples.
void RideRiver(TCanvas& c, float w, float h)
{
    c.RoundedBox(0, 0, w, h, 30, {60, 110, 60, 255});
    // The water begins 8 pixels lower than the green shape under it, and that strip remains as the
    // bank.
    c.ShadedBox(0, 8, w, h, 26, {90, 160, 215, 255}, {50, 110, 180, 255});
    // Rows of ripples are staggered: y = 30, 75 and 120 shift by 20, 30 and 0 pixels.
    for (float x = 30; x < w; x += 110)
        for (float y = 30; y < h; y += 45)
            c.Line(x + std::fmod(y * 2, 40), y, x + 50 + std::fmod(y * 2, 40), y, 2, {210, 235, 250, 200});
}

// A leafy tree with a thick trunk.
void RideTree(TCanvas& c, float w, float h)
{
    c.RoundedBox(w * 0.4f, h * 0.45f, w * 0.6f, h, 6, kInk);
    // The trunk's colour has no inset at the top because the crown covers that end; raising the
    // crown would bare an edge without ink.
    c.RoundedBox(w * 0.4f + 3, h * 0.45f, w * 0.6f - 3, h - 3, 4, {120, 80, 45, 255});
    // Each blob is x as a part of the width, y as a part of the height, and the radius as a part
    // of the width.
    const float blobs[][3] = {{0.5f, 0.2f, 0.3f}, {0.3f, 0.32f, 0.26f}, {0.7f, 0.32f, 0.26f}, {0.5f, 0.42f, 0.28f}};
    // Three separate passes, all ink, then all leaves, then all highlights. The ink then survives
    // only round the joint outline; painting blob by blob would leave dark arcs inside the crown.
    for (const auto& b : blobs)
        c.Disc(w * b[0], h * b[1], w * b[2] + 3, kInk);
    for (const auto& b : blobs)
        c.Disc(w * b[0], h * b[1], w * b[2], {70, 150, 65, 255});
    for (const auto& b : blobs)
        c.Disc(w * b[0] - 10, h * b[1] - 12, w * b[2] * 0.4f, {110, 185, 85, 255});
}

// Grey rocks on the bank.
void RideRocks(TCanvas& c, float w, float h)
{
    const float rocks[][4] = {{0.3f, 0.6f, 0.28f, 0.38f}, {0.68f, 0.55f, 0.3f, 0.42f}, {0.5f, 0.78f, 0.22f, 0.2f}};
    // Unlike the tree's blobs, each rock is finished before the next, so the later ones overlap
    // the earlier and keep their own ink edge.
    for (const auto& r : rocks)
    {
        c.Ellipse(w * r[0], h * r[1], w * r[2] + 3, h * r[3] + 3, kInk);
        c.Ellipse(w * r[0], h * r[1], w * r[2], h * r[3], {150, 150, 160, 255});
        c.Ellipse(w * r[0] - 10, h * r[1] - 10, w * r[2] * 0.5f, h * r[3] * 0.4f, {185, 185, 195, 255});
    }
}

// The ride's log boat, seen from the side.
void RideLogBoat(TCanvas& c, float w, float h)
{
    const TRgba bark{140, 90, 50, 255};
    // The hull is 0.7 h high and its corner radius is half of that, so both ends are half circles.
    c.RoundedBox(0, h * 0.3f, w, h, h * 0.35f, kInk);
    c.RoundedBox(3, h * 0.3f + 3, w - 3, h - 3, h * 0.33f, bark);
    c.RoundedBox(20, h * 0.3f + 3, w - 20, h * 0.5f, 6, Shade(bark, 0.35f));
    for (float x = 40; x < w - 30; x += 50)
        c.Line(x, h * 0.6f, x + 30, h * 0.6f, 2, Shade(bark, 0.3f));
    c.Ellipse(w - 12, h * 0.65f, 8, h * 0.3f, {200, 160, 110, 255});
    c.Ring(w - 12, h * 0.65f, 6, 3, Shade(bark, 0.2f));
}

// A round green bush.
void RideBush(TCanvas& c, float w, float h)
{
    const float blobs[][3] = {{0.25f, 0.6f, 0.24f}, {0.5f, 0.45f, 0.3f}, {0.75f, 0.6f, 0.24f}};
    // Ink first for all blobs, as with the tree, so that the bush has one common outline.
    for (const auto& b : blobs)
        c.Disc(w * b[0], h * b[1], w * b[2] + 3, kInk);
    for (const auto& b : blobs)
        c.Disc(w * b[0], h * b[1], w * b[2], {60, 135, 60, 255});
    // Six berries spread from 0.2 to 0.8 of the width, their heights cycling through 0.45, 0.5 and
    // 0.55 of the height.
    for (int i = 0; i < 6; ++i)
        c.Disc(w * (0.2f + 0.12f * float(i)), h * (0.45f + 0.05f * float(i % 3)), 5, {230, 60, 70, 255});
}

// A wooden sign on a post, pointing to the ride.
void RideSign(TCanvas& c, float w, float h)
{
    // The post starts at 0.3 h, behind the board that reaches down to 0.42 h, so it has to be
    // painted before the board.
    c.RoundedBox(w * 0.44f, h * 0.3f, w * 0.56f, h, 3, kInk);
    c.RoundedBox(w * 0.44f + 3, h * 0.3f, w * 0.56f - 3, h - 3, 2, {130, 85, 45, 255});
    c.Polygon({4, 10, w * 0.8f, 10, w - 4, h * 0.22f, w * 0.8f, h * 0.42f, 4, h * 0.42f}, kInk);
    c.Polygon({8, 14, w * 0.8f - 2, 14, w - 9, h * 0.22f, w * 0.8f - 2, h * 0.42f - 4, 8, h * 0.42f - 4},
              {200, 150, 85, 255});
    c.Line(20, h * 0.18f, w * 0.7f, h * 0.18f, 3, {110, 70, 35, 255});
    c.Line(20, h * 0.3f, w * 0.6f, h * 0.3f, 3, {110, 70, 35, 255});
}

// A world whose pieces, clutter and folder Scenery handles in one go.
struct TWorldScene
{
    // Used twice: as the folder under kHiddenObjectFolder and as the world's name for HogClutter,
    // so it has to be one of the names that function takes.
    const char* folder;
    std::vector<TSceneryPiece> pieces;
};

// The "back" painters use fixed coordinates (floor at 560, meadow at 400), so changing their 1024
// x 768 here means changing the painters as well. The other pieces take more of their layout from
// w and h.
const TWorldScene kScenes[] = {
    {"pirate_ship",
     {{"back", 1024, 768, ShipBack},
      {"planks", 760, 120, ShipPlanks},
      {"barrels", 170, 180, ShipBarrels},
      {"crates", 220, 180, ShipCrates},
      {"net", 280, 150, ShipNet},
      {"cannon", 230, 130, ShipCannon},
      {"lamp", 80, 140, ShipLamp}}},
    {"log_ride",
     {{"back", 1024, 768, RideBack},
      {"river", 800, 160, RideRiver},
      {"tree", 180, 420, RideTree},
      {"rocks", 230, 140, RideRocks},
      {"log_boat", 320, 100, RideLogBoat},
      {"bush", 220, 130, RideBush},
      {"sign", 130, 150, RideSign}}},
};

// Creates each world's folder before saving into it, then adds the clutter to the same world. It
// stops at the first failure, so later worlds are not attempted.
bool Scenery()
{
    for (const TWorldScene& scene : kScenes)
    {
        const std::string folder = std::string(kHiddenObjectFolder) + scene.folder + "/";
        std::filesystem::create_directories(folder);
        for (const TSceneryPiece& piece : scene.pieces)
        {
            TCanvas c(piece.width, piece.height);
            piece.paint(c, float(piece.width), float(piece.height));
            if (!c.Save(folder + piece.name + ".png"))
                return false;
        }
        if (!HogClutter(scene.folder))
            return false;
    }
    return true;
}

// ---- the dishes the sets make (the level files' "dish_texture") ----

constexpr int kDishSize = 112;
// The middle of a dish picture in both directions, 56; the plate and the food on it are placed
// relative to this point.
constexpr float kDishMid = kDishSize / 2.0f;

// Lays the empty plate that each dish here starts with. It has to be called before any food is
// painted, since its opaque discs would cover it, and it expects a canvas of kDishSize: the outer
// radius of 53 leaves 3 pixels around the plate.
void DishPlate(TCanvas& c)
{
    c.Disc(kDishMid, kDishMid, 53, kInk);
    c.Disc(kDishMid, kDishMid, 51, {252, 250, 244, 255});
    c.Ring(kDishMid, kDishMid, 46, 43, {90, 130, 200, 255});
    c.Disc(kDishMid, kDishMid, 38, {236, 238, 242, 255});
}

// A soup in a round bread loaf, with its lid of crust beside it.
void BreadBowlSoup(TCanvas& c, TRgba soup)
{
    DishPlate(c);
    // The loaf sits 4 pixels left of and below the middle, which makes room for the lid at the
    // upper right. Crust, inner rim and soup have radii of 32, 24 and 22, so a rim of 2 pixels is
    // left round the soup.
    c.Disc(kDishMid - 4, kDishMid + 4, 34, kInk);
    c.Disc(kDishMid - 4, kDishMid + 4, 32, {200, 140, 70, 255});
    c.Disc(kDishMid - 4, kDishMid + 4, 24, Shade(soup, 0.2f));
    c.Disc(kDishMid - 4, kDishMid + 4, 22, soup);
    c.Ellipse(kDishMid - 10, kDishMid, 6, 3, {255, 255, 255, 110});
    c.Ellipse(kDishMid + 30, kDishMid - 26, 16, 10, kInk);
    c.Ellipse(kDishMid + 30, kDishMid - 26, 14, 8, {215, 160, 85, 255});
}

// Paints both soups with the same routine and differing colours. The file names are the world and
// the dish type, as in "log_ride_4"; the second is not saved if the first fails.
bool Dishes()
{
    const std::string folder = std::string(kHiddenObjectFolder) + "dishes/";
    std::filesystem::create_directories(folder);
    // The pirate ship's dish is drawn with the other dishes of the day (dish_day_pictures.cpp).
    TCanvas clam(kDishSize, kDishSize), tomato(kDishSize, kDishSize);
    BreadBowlSoup(clam, {240, 230, 200, 255});
    BreadBowlSoup(tomato, {215, 55, 40, 255});
    return clam.Save(folder + "log_ride_1.png") && tomato.Save(folder + "log_ride_4.png");
}

} // namespace

// Runs its three steps in order and skips the rest once one fails. Only the worlds in kScenes are
// covered, so a caller that wants the haunted house or the tree tops has to call their functions
// too.
bool HiddenObjectScenes()
{
    return Scenery() && Dishes() && HogObjects(std::string(kHiddenObjectFolder) + "objects/");
}

// ---- the haunted house: a dusty hall at midnight ----

namespace {

// The whole screen: striped violet wallpaper, a tall arched window on the moon, a wainscot and
// dark boards.
void HauntedBack(TCanvas& c, float w, float h)
{
    const TRgba paper{75, 55, 95, 255};
    c.RoundedBox(0, 0, w, h, 0, paper);
    // Stripes of 12 pixels with 24 of plain paper between them. They run to 520 so that the
    // wainscot, painted later from 500, covers their ends.
    for (float x = 0; x < w; x += 36)
        c.RoundedBox(x, 0, x + 12, 520, 0, Shade(paper, 0.18f));
    // The arched window with the moon and a bare branch.
    const auto window = [](float x, float y) {
        // The window's outline as a point test: straight sides 110 to each side of x = 400 from y
        // = 200 down to 420, and above that a half circle of radius 110. So (300, 300) is inside,
        // while (300, 100) is cut off by the arch, as 100² + 100² exceeds 110².
        const float dx = x - 400;
        if (std::abs(dx) > 110 || y > 420)
            return false;
        if (y > 200)
            return y > 90;
        const float dy = y - 200;
        return dx * dx + dy * dy < 110 * 110;
    };
    // The frame is the outline tested at four positions, each 6 pixels away, which together make a
    // larger window. The pane painted next covers the middle and leaves the rim.
    c.Paint(
        [&](float x, float y) { return window(x - 6, y) || window(x + 6, y) || window(x, y - 6) || window(x, y + 6); },
        kInk);
    c.Paint(window, {30, 30, 70, 255});
    // The four numbers bound the window, and the test still clips the lower band to its outline.
    c.PaintWithin(290, 90, 510, 420, [&](float x, float y) { return window(x, y) && y > 330; }, {50, 45, 80, 255});
    // Nothing clips the moon to the pane. It fits because its centre is about 58 from the arch's
    // centre, and 58 + 34 stays below 110; check this again when moving it.
    c.Disc(450, 170, 34, {250, 245, 200, 255});
    c.Line(300, 260, 380, 230, 4, kInk);
    c.Line(340, 246, 360, 205, 3, kInk);
    // The glazing bars come after the moon and the branch, so both appear to be outside.
    c.Line(400, 90, 400, 420, 5, kInk);
    c.Line(290, 250, 510, 250, 5, kInk);
    c.RoundedBox(0, 500, w, 540, 0, {70, 45, 35, 255});
    c.RoundedBox(0, 540, w, h, 0, {90, 70, 65, 255});
    for (float y = 560; y < h; y += 28)
        c.Line(0, y, w, y, 2, {60, 45, 40, 255});
}

// A moth-eaten rug across the floor.
void HauntedRug(TCanvas& c, float w, float h)
{
    c.RoundedBox(0, 0, w, h, 12, kInk);
    c.RoundedBox(3, 3, w - 3, h - 3, 10, {120, 35, 50, 255});
    c.RoundedBox(24, 18, w - 24, h - 18, 8, {170, 140, 80, 255});
    c.RoundedBox(30, 24, w - 30, h - 24, 6, {120, 35, 50, 255});
    // The holes are not cut out but painted in the floor colour of HauntedBack, so the two colours
    // have to change together.
    for (float x = 90; x < w - 60; x += 150)
        c.Ellipse(x, h / 2, 18, 10, {90, 70, 65, 255}); // holes
}

// A coffin standing up against the wall, its lid ajar.
void HauntedCoffin(TCanvas& c, float w, float h)
{
    // Six corners, clockwise from the top left, with the widest place, the shoulders, at a quarter
    // of the height.
    const auto shape = [=](float dx) {
        return std::vector<float>{w * 0.3f + dx,  4,     w * 0.7f + dx,  4,     w * 0.92f + dx, h * 0.25f,
                                  w * 0.75f + dx, h - 4, w * 0.25f + dx, h - 4, w * 0.08f + dx, h * 0.25f};
    };
    c.Polygon(shape(0), kInk);
    std::vector<float> inner = shape(0);
    // Shrinks the outline towards the picture's middle, by a tenth across and a twentieth down,
    // which leaves an ink edge. At 130 x 300 the top left corner moves from (39, 4) to about
    // (41.6, 11.3).
    for (size_t i = 0; i < inner.size(); i += 2)
    {
        inner[i] = w / 2 + (inner[i] - w / 2) * 0.9f;
        inner[i + 1] = h / 2 + (inner[i + 1] - h / 2) * 0.95f;
    }
    c.Polygon(inner, {110, 70, 45, 255});
    c.Line(w / 2, h * 0.2f, w / 2, h * 0.55f, 6, {200, 170, 90, 255});
    c.Line(w * 0.35f, h * 0.3f, w * 0.65f, h * 0.3f, 6, {200, 170, 90, 255});
}

// A high-backed armchair with torn red velvet.
void HauntedArmchair(TCanvas& c, float w, float h)
{
    c.RoundedBox(w * 0.15f, 4, w * 0.85f, h * 0.75f, 24, kInk);
    c.RoundedBox(w * 0.15f + 4, 8, w * 0.85f - 4, h * 0.75f - 4, 20, {150, 30, 45, 255});
    // The seat and arms overlap the lower part of the back, so they are painted after it.
    c.RoundedBox(4, h * 0.45f, w - 4, h * 0.85f, 14, kInk);
    c.RoundedBox(8, h * 0.45f + 4, w - 8, h * 0.85f - 4, 10, {175, 40, 55, 255});
    c.Line(w * 0.4f, h * 0.2f, w * 0.55f, h * 0.35f, 3, {230, 210, 170, 255});
    for (float x : {w * 0.12f, w * 0.88f})
        c.RoundedBox(x - 5, h * 0.85f - 4, x + 5, h - 2, 2, kInk);
}

// A candelabra with three candles and their glow.
void HauntedCandelabra(TCanvas& c, float w, float h)
{
    const TRgba brass{200, 160, 60, 255};
    c.RoundedBox(w / 2 - 4, h * 0.35f, w / 2 + 4, h - 10, 2, brass);
    c.Ellipse(w / 2, h - 8, w * 0.25f, 6, brass);
    c.Line(w * 0.15f, h * 0.35f, w * 0.85f, h * 0.35f, 5, brass);
    for (float x : {w * 0.15f, w * 0.5f, w * 0.85f})
    {
        c.RoundedBox(x - 5, h * 0.12f, x + 5, h * 0.35f, 2, kCream);
        // The faint glow lies under the flame, so the flame keeps its full colour.
        c.Disc(x, h * 0.06f, 14, {255, 220, 120, 60});
        c.Ellipse(x, h * 0.07f, 4, 7, {255, 190, 70, 255});
    }
}

// A leaning bookshelf full of old books.
void HauntedShelf(TCanvas& c, float w, float h)
{
    c.RoundedBox(0, 0, w, h, 4, kInk);
    c.RoundedBox(4, 4, w - 4, h - 4, 3, {90, 60, 40, 255});
    const TRgba spines[] = {{130, 40, 40, 255}, {40, 80, 60, 255}, {60, 50, 110, 255}, {150, 120, 60, 255}};
    for (int shelf = 0; shelf < 3; ++shelf)
    {
        // Three equal bays: at a height of 260 they begin at 10, 90 and 170, and the books end at
        // 82, 162 and 242, where a board 6 pixels thick follows.
        const float top = 10 + float(shelf) * (h - 20) / 3, bottom = top + (h - 20) / 3 - 8;
        // Height and colour both come from x: the books at 10, 24 and 38 start 4, 0 and 8 pixels
        // below the top and take spines 0, 1 and 2. The pattern is therefore the same on all three
        // shelves.
        for (float x = 10; x < w - 18; x += 14)
            c.RoundedBox(x, top + float(int(x) % 3) * 4, x + 11, bottom, 1, spines[int(x / 14) % 4]);
        c.RoundedBox(4, bottom, w - 4, bottom + 6, 0, {60, 40, 25, 255});
    }
}

// A bubbling cauldron of green broth.
void HauntedCauldron(TCanvas& c, float w, float h)
{
    c.Ellipse(w / 2, h * 0.6f, w * 0.45f, h * 0.38f, kInk);
    c.Ellipse(w / 2, h * 0.6f, w * 0.42f, h * 0.35f, {55, 55, 65, 255});
    // The rim and then the broth go over the belly's top, which makes the pot look open.
    c.Ellipse(w / 2, h * 0.3f, w * 0.45f, h * 0.1f, kInk);
    c.Ellipse(w / 2, h * 0.3f, w * 0.41f, h * 0.07f, {110, 200, 90, 255});
    for (float x : {w * 0.35f, w * 0.55f, w * 0.68f})
        c.Ring(x, h * 0.2f, 7, 5, {160, 240, 140, 255});
}

} // namespace

// Writes the world's scenery, then its clutter, then its two dishes, and gives up at the first
// failure. It does not depend on HiddenObjectScenes having run, since it creates both folders it
// writes to.
bool HauntedHouseHogScenes()
{
    const std::string folder = std::string(kHiddenObjectFolder) + "haunted_house/";
    std::filesystem::create_directories(folder);
    const TSceneryPiece pieces[] = {{"back", 1024, 768, HauntedBack},
                                    {"rug", 760, 110, HauntedRug},
                                    {"coffin", 130, 300, HauntedCoffin},
                                    {"armchair", 200, 220, HauntedArmchair},
                                    {"candelabra", 120, 160, HauntedCandelabra},
                                    {"shelf", 180, 260, HauntedShelf},
                                    {"cauldron", 170, 140, HauntedCauldron}};
    for (const TSceneryPiece& piece : pieces)
    {
        TCanvas c(piece.width, piece.height);
        piece.paint(c, float(piece.width), float(piece.height));
        if (!c.Save(folder + piece.name + ".png"))
            return false;
    }
    if (!HogClutter("haunted_house"))
        return false;
    // The dishes that its sets make: meatballs with brown eyes (type 2) and spaghetti with
    // meatballs and green eyes (type 5).
    const std::string dishes = std::string(kHiddenObjectFolder) + "dishes/";
    std::filesystem::create_directories(dishes);
    const auto meatballs = [](TCanvas& c, float cx, float cy) {
        // Three balls about the given point, each inked before the next, so the last one, at the
        // top, overlaps the other two with its outline whole.
        for (const auto& [dx, dy] : {std::pair{-12.0f, 6.0f}, {10.0f, 8.0f}, {-1.0f, -8.0f}})
        {
            c.Disc(cx + dx, cy + dy, 13, kInk);
            c.Disc(cx + dx, cy + dy, 11, {140, 75, 45, 255});
            c.Disc(cx + dx - 4, cy + dy - 4, 3, {255, 255, 255, 110});
        }
    };
    const auto eyes = [](TCanvas& c, float cx, float cy, TRgba iris) {
        for (const float dx : {-10.0f, 10.0f})
        {
            c.Disc(cx + dx, cy, 10, kInk);
            c.Disc(cx + dx, cy, 8.5f, {245, 240, 225, 255});
            // Iris and pupil are shifted by the same amount in both eyes, so the pair looks in one
            // direction, up and to the right.
            c.Disc(cx + dx + 1, cy - 1, 4.5f, iris);
            c.Disc(cx + dx + 1, cy - 1, 2, kInk);
        }
    };
    TCanvas brown(kDishSize, kDishSize), special(kDishSize, kDishSize);
    DishPlate(brown);
    meatballs(brown, kDishMid - 8, kDishMid + 6);
    // The eyes follow the meatballs so that they lie on top where the two meet.
    eyes(brown, kDishMid + 14, kDishMid - 22, {130, 80, 40, 255});
    DishPlate(special);
    special.Ellipse(kDishMid, kDishMid + 4, 34, 26, kInk);
    special.Ellipse(kDishMid, kDishMid + 4, 32, 24, {245, 215, 110, 255});
    // Thin rings at radii 6, 12, 18 and 24 suggest coiled noodles. The largest reaches 25.2, which
    // is still within the ink ellipse's half height of 26.
    for (float r = 6; r < 30; r += 6)
        special.Ring(kDishMid, kDishMid + 4, r + 1.2f, r, {210, 170, 70, 255});
    meatballs(special, kDishMid - 4, kDishMid + 2);
    eyes(special, kDishMid + 12, kDishMid - 24, {60, 170, 70, 255});
    return brown.Save(dishes + "haunted_house_2.png") && special.Save(dishes + "haunted_house_5.png");
}

} // namespace makeassets

// ---- the tree tops: up in the canopy ----

namespace makeassets {
namespace {

// Bark and leaf colours shared by the painters below, so a change here alters several pieces at
// once.
const TRgba kTreeBark{125, 85, 50, 255};
const TRgba kTreeLeaf{75, 155, 65, 255};

// The sky between the leaves, a great trunk on the left, boughs across and a plank platform.
void TreeTopBack(TCanvas& c, float w, float h)
{
    c.ShadedBox(0, 0, w, h, 0, {140, 200, 245, 255}, {215, 240, 250, 255});
    // Leaf clumps every 90 pixels in three rows, wrapping at the width: on 1024 the last two fall
    // at 56 and 146.
    for (int i = 0; i < 14; ++i)
        c.Ellipse(std::fmod(90.0f * float(i), w), 60 + 40 * float(i % 3), 110, 60,
                  i % 2 ? kTreeLeaf : Shade(kTreeLeaf, 0.25f));
    c.RoundedBox(0, 0, 150, h, 0, kInk);
    // Only the right side is inset, as the trunk's other sides lie on the picture's edges.
    c.ShadedBox(0, 0, 146, h, 0, kTreeBark, Shade(kTreeBark, 0.3f));
    for (float y = 30; y < h; y += 70)
        c.Line(20, y, 120, y + 20, 3, Shade(kTreeBark, 0.4f));
    c.Polygon({140, 320, w, 280, w, 310, 140, 360}, kInk);
    // The bough starts at 140, inside the trunk, so its bark covers the trunk's ink edge there and
    // the two look grown together.
    c.Polygon({140, 326, w, 286, w, 304, 140, 352}, kTreeBark);
    // The platform comes last and hides the trunk's foot, which puts the trunk behind it.
    c.RoundedBox(0, 580, w, h, 0, kInk);
    c.ShadedBox(0, 584, w, h, 0, {185, 135, 80, 255}, {140, 95, 55, 255});
    for (float x = 60; x < w; x += 90)
        c.Line(x, 584, x, h, 2, Shade(kTreeBark, 0.2f));
}

// A leafy bough reaching in from the side.
void TreeTopBough(TCanvas& c, float w, float h)
{
    c.Line(0, h * 0.6f, w, h * 0.45f, 16, kInk);
    c.Line(0, h * 0.6f, w, h * 0.45f, 12, kTreeBark);
    for (int i = 0; i < 7; ++i)
    {
        const float x = w * (0.1f + 0.13f * float(i)), y = h * (0.35f + 0.2f * float(i % 2));
        c.Ellipse(x, y, 34, 22, kInk);
        c.Ellipse(x, y, 31, 19, i % 2 ? kTreeLeaf : Shade(kTreeLeaf, 0.2f));
    }
}

// A bird's nest with three blue eggs.
void TreeTopNest(TCanvas& c, float w, float h)
{
    c.Ellipse(w / 2, h * 0.65f, w * 0.48f, h * 0.32f, kInk);
    c.Ellipse(w / 2, h * 0.65f, w * 0.45f, h * 0.28f, {160, 120, 70, 255});
    for (float x = w * 0.1f; x < w * 0.9f; x += 12)
        c.Line(x, h * 0.5f, x + 16, h * 0.8f, 2, {120, 85, 45, 255});
    for (int i = 0; i < 3; ++i)
    {
        // The eggs are 0.18 w apart, 27 pixels at a width of 150, against an inked width of 24, so
        // a small gap stays between them.
        c.Ellipse(w * (0.32f + 0.18f * float(i)), h * 0.45f, 12, 15, kInk);
        c.Ellipse(w * (0.32f + 0.18f * float(i)), h * 0.45f, 10, 13, {150, 200, 230, 255});
    }
}

// A paper lantern hanging from a string.
void TreeTopLantern(TCanvas& c, float w, float h)
{
    c.Line(w / 2, 0, w / 2, h * 0.25f, 2, kInk);
    c.Ellipse(w / 2, h * 0.6f, w * 0.45f, h * 0.35f, kInk);
    c.Ellipse(w / 2, h * 0.6f, w * 0.42f, h * 0.32f, {240, 120, 60, 255});
    for (float dx : {-0.2f, 0.0f, 0.2f})
        c.Line(w / 2 + dx * w, h * 0.3f, w / 2 + dx * w, h * 0.9f, 1.5f, {200, 80, 40, 255});
    c.Ellipse(w / 2, h * 0.6f, w * 0.15f, h * 0.15f, {255, 220, 120, 255});
}

// A rope bridge between the trees: planks hung on two ropes.
void TreeTopBridge(TCanvas& c, float w, float h)
{
    // The height of the walkway: 0.3 h at the ends and 0.65 h in the middle, or 36 and 78 at a
    // height of 120. With the rope 24 above and the planks down to 22 below, it all stays between
    // 12 and 100.
    auto sag = [w, h](float x) { return h * 0.3f + h * 0.35f * std::sin(3.14159f * x / w); };
    for (float x = 6; x < w - 10; x += 24)
    {
        // A plank takes the height at its left edge for its whole length, so it stays level and
        // the bridge descends in steps.
        c.RoundedBox(x, sag(x) + 4, x + 18, sag(x) + 22, 3, kInk);
        c.RoundedBox(x + 2, sag(x) + 6, x + 16, sag(x) + 20, 2, {200, 150, 90, 255});
    }
    for (float x = 0; x + 12 < w; x += 12)
        c.Line(x, sag(x) - 24, x + 12, sag(x + 12) - 24, 3, {215, 190, 130, 255});
}

// A birdhouse on a post, with its round door.
void TreeTopBirdhouse(TCanvas& c, float w, float h)
{
    c.RoundedBox(w * 0.44f, h * 0.55f, w * 0.56f, h, 3, kInk);
    c.RoundedBox(w * 0.44f + 3, h * 0.55f, w * 0.56f - 3, h - 3, 2, kTreeBark);
    c.RoundedBox(w * 0.15f, h * 0.25f, w * 0.85f, h * 0.6f, 4, kInk);
    c.RoundedBox(w * 0.15f + 3, h * 0.25f + 3, w * 0.85f - 3, h * 0.6f - 3, 3, {220, 190, 120, 255});
    // The roof follows the box because it covers the box's top edge.
    c.Polygon({w * 0.05f, h * 0.28f, w * 0.5f, 2, w * 0.95f, h * 0.28f}, kInk);
    c.Polygon({w * 0.1f, h * 0.26f, w * 0.5f, 8, w * 0.9f, h * 0.26f}, {190, 60, 50, 255});
    c.Disc(w * 0.5f, h * 0.42f, w * 0.1f, kInk);
}

// Hanging vines with small leaves.
void TreeTopVines(TCanvas& c, float w, float h)
{
    for (float x = 10; x < w; x += 30)
    {
        // The sine of x serves as a fixed scatter, giving lengths from 0.6 h up to h with the same
        // result on each run. At x = 10 and h = 260 the vine is about 213 long.
        const float length = h * (0.6f + 0.4f * std::fabs(std::sin(x)));
        c.Line(x, 0, x + 6, length, 3, Shade(kTreeLeaf, 0.35f));
        // Leaves change sides at each step: y = 20 goes right, 46 left, 72 right. The 52 is twice
        // the step of 26 and has to stay so for them to alternate.
        for (float y = 20; y < length; y += 26)
            c.Ellipse(x + 4 + (std::fmod(y, 52.0f) < 26 ? 6.0f : -6.0f), y, 7, 4, kTreeLeaf);
    }
}

const TSceneryPiece kTreeTopPieces[] = {
    {"back", 1024, 768, TreeTopBack},    {"bough", 360, 140, TreeTopBough},
    {"nest", 150, 100, TreeTopNest},     {"lantern", 70, 120, TreeTopLantern},
    {"bridge", 420, 120, TreeTopBridge}, {"birdhouse", 110, 170, TreeTopBirdhouse},
    {"vines", 200, 260, TreeTopVines},
};

// The tree tops' dishes of the day: rice in a bowl (type 1) and two kebabs on a plate (type 4).
bool TreeTopDishes()
{
    const std::string folder = std::string(kHiddenObjectFolder) + "dishes/";
    std::filesystem::create_directories(folder);
    TCanvas rice(kDishSize, kDishSize), kebab(kDishSize, kDishSize);
    DishPlate(rice);
    rice.Ellipse(kDishMid, kDishMid + 4, 34, 24, kInk);
    rice.Ellipse(kDishMid, kDishMid + 4, 32, 22, {250, 248, 235, 255});
    // Fourteen grains run from x = 32 to 77.5, their heights cycling through 52, 58 and 64.
    for (int i = 0; i < 14; ++i)
        rice.Ellipse(kDishMid - 24 + 3.5f * float(i), kDishMid - 4 + 6 * float(i % 3), 2.5f, 1.4f,
                     {215, 210, 190, 255});
    rice.Ellipse(kDishMid + 18, kDishMid - 14, 8, 5, {80, 160, 60, 255});
    DishPlate(kebab);
    for (const float dy : {-14.0f, 14.0f})
    {
        kebab.Line(kDishMid - 40, kDishMid + dy + 8, kDishMid + 40, kDishMid + dy - 8, 5, kInk);
        kebab.Line(kDishMid - 40, kDishMid + dy + 8, kDishMid + 40, kDishMid + dy - 8, 3, {215, 180, 120, 255});
        for (int i = 0; i < 4; ++i)
        {
            // The pieces follow the skewer, which rises 16 over 80 pixels: 16 across is 3.2 up,
            // and at the first piece it is about 5 below the row's middle. A new slope needs all
            // of these numbers changed.
            const float x = kDishMid - 24 + 16 * float(i), y = kDishMid + dy + 5 - 3.2f * float(i);
            // Inked pieces are 16 wide and 16 apart, so they touch along the skewer.
            kebab.RoundedBox(x - 8, y - 8, x + 8, y + 8, 3, kInk);
            kebab.RoundedBox(x - 6.5f, y - 6.5f, x + 6.5f, y + 6.5f, 2.5f,
                             i % 2 ? TRgba{90, 170, 60, 255} : TRgba{190, 110, 55, 255});
        }
    }
    return rice.Save(folder + "tree_top_1.png") && kebab.Save(folder + "tree_top_4.png");
}

} // namespace

// The tree tops' own entry point: scenery, then clutter, then dishes, each step run only if the
// one before it succeeded.
bool TreeTopHiddenObjectScenes()
{
    const std::string folder = std::string(kHiddenObjectFolder) + "tree_top/";
    std::filesystem::create_directories(folder);
    for (const TSceneryPiece& piece : kTreeTopPieces)
    {
        TCanvas c(piece.width, piece.height);
        piece.paint(c, float(piece.width), float(piece.height));
        if (!c.Save(folder + piece.name + ".png"))
            return false;
    }
    return HogClutter("tree_top") && TreeTopDishes();
}

} // namespace makeassets
