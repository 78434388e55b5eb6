/*
 * Draws each item picture on its own 64 x 64 canvas and saves it as a PNG below "restaurants/". A
 * table pairs every path with a drawing function, and one loop makes the canvas, runs the function
 * and saves the result. The drawings share a few basic shapes, so a raw and a burnt ingredient
 * have the same silhouette and differ in colours and smoke. Later shapes cover earlier ones: an
 * outline is a dark shape with a slightly smaller coloured one painted over it, so the order of
 * the calls matters.
 */
#include "ps_items_pack.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "palette.h"
#include "ps_palette.h"

namespace makeassets {
namespace {

constexpr int kPictureSize = 64;

const TRgba kPlate{245, 245, 240, 255};
const TRgba kPlateRim{200, 205, 215, 255};
const TRgba kDirt{130, 95, 50, 255};
const TRgba kItemRawMeat{230, 110, 120, 255};
const TRgba kItemRawFish{150, 170, 200, 255};
const TRgba kCooked{150, 85, 40, 255};
const TRgba kFishGold{235, 170, 70, 255};
const TRgba kItemGreen{80, 170, 70, 255};
const TRgba kItemRed{200, 40, 40, 255};
const TRgba kBurntItem{45, 40, 35, 255};
const TRgba kItemSmoke{120, 120, 120, 200};

using TDrawing = std::function<void(TCanvas&)>;

// The empty plate is this alone and the dirty one adds its spots on top, so a change here shows in
// both.
void ItemPlate(TCanvas& c)
{
    c.Ellipse(32, 34, 30, 18, kInk);
    c.Ellipse(32, 34, 28, 16, kPlateRim);
    c.Ellipse(32, 34, 20, 11, kPlate);
}

// Callers keep fill between 0 (no liquid) and 1 (up to the inner top edge at y 8); it is not
// clamped, so a larger value would lift the liquid out of the glass.
void Glass(TCanvas& c, float fill, TRgba liquid)
{
    c.Polygon({18, 6, 46, 6, 42, 52, 22, 52}, kInk);
    c.Polygon({20, 8, 44, 8, 40, 50, 24, 50}, kGlass);
    // At zero the liquid would shrink to a flat sliver on the bottom edge, so it is skipped; the
    // empty cola glass relies on this, and its liquid colour goes unused.
    if (fill > 0)
    {
        // The inside is 42 pixels high, from y 8 to y 50, and narrows by 4 on each side on the way
        // down. The inset follows that slope so the liquid meets the walls: a fill of 0.75 gives
        // top 18.5 and inset 1, a surface from x 21 to x 43.
        const float top = 50 - 42 * fill;
        const float inset = 4 * (top - 8) / 42;
        c.Polygon({20 + inset, top, 44 - inset, top, 40, 50, 24, 50}, liquid);
    }
}

// A steak-like slab: an oval with a lighter streak.
void Slab(TCanvas& c, TRgba colour, TRgba streak)
{
    c.Ellipse(32, 30, 22, 14, kInk);
    c.Ellipse(32, 30, 20, 12, colour);
    c.Line(20, 30, 44, 26, 3, streak);
}

// A fish: body, tail and eye.
void FishItem(TCanvas& c, TRgba colour)
{
    c.Polygon({46, 30, 58, 20, 58, 40}, kInk);
    c.Ellipse(30, 30, 20, 11, kInk);
    c.Ellipse(30, 30, 18, 9, colour);
    // Painted after the body because its tip at x 47 reaches into the body's colour, which ends at
    // x 48; this breaks the dark outline there and joins tail and body.
    c.Polygon({47, 30, 56, 23, 56, 37}, colour);
    c.Disc(18, 28, 2.5f, kInk);
}

void Potato(TCanvas& c, TRgba colour)
{
    c.Ellipse(32, 30, 18, 13, kInk);
    c.Ellipse(32, 30, 16, 11, colour);
    c.Disc(26, 26, 1.5f, kDirt);
    c.Disc(37, 33, 1.5f, kDirt);
}

// The puffs stay between y 1 and y 15, just above the slab, fish, potato and coffee cup, whose
// outlines start at y 16 or lower.
void Smoke(TCanvas& c)
{
    c.Disc(24, 10, 5, kItemSmoke);
    c.Disc(34, 7, 6, kItemSmoke);
    c.Disc(43, 11, 4, kItemSmoke);
}

struct TItemArt
{
    // Has no extension: PsItemsPack puts "restaurants/" in front and ".png" behind. The folder
    // part must be one that PsItemsPack creates.
    const char* path; // below restaurants/
    TDrawing draw;
};

std::vector<TItemArt> ItemPictures()
{
    return {
        {"pirate_ship/items/dirty_glass01",
         [](TCanvas& c) {
             // A fill of 0.15 leaves a layer of dirt about 6 pixels deep, from y 43.7 down to y
             // 50.
             Glass(c, 0.15f, kDirt);
             c.Disc(28, 24, 3, kDirt);
             c.Disc(36, 34, 2, kDirt);
         }},
        {"pirate_ship/items/dirty_plate01",
         [](TCanvas& c) {
             ItemPlate(c);
             c.Disc(26, 32, 3, kDirt);
             c.Disc(36, 36, 2.5f, kDirt);
             c.Line(30, 30, 40, 30, 2, kDirt);
         }},
        {"pirate_ship/items/snack_bottom01",
         [](TCanvas& c) {
             c.Ellipse(32, 30, 18, 10, kInk);
             // Each triangle is 10 wide but the step is 6, so neighbours overlap by 4 and leave no
             // gaps; the tips alternate between y 16 and y 20.
             for (int i = 0; i < 5; ++i)
                 c.Polygon({18.0f + i * 6, 30, 24.0f + i * 6, 16.0f + (i % 2) * 4, 28.0f + i * 6, 30}, kFries);
         }},
        {"pirate_ship/items/cola01",
         [](TCanvas& c) {
             Glass(c, 0.75f, kCola);
             c.Line(38, 2, 34, 30, 3, kItemRed);
         }},
        {"pirate_ship/items/cola_ice01",
         [](TCanvas& c) {
             Glass(c, 0.75f, kCola);
             c.RoundedBox(25, 20, 32, 27, 1, {235, 245, 255, 255});
             c.RoundedBox(33, 24, 40, 31, 1, {235, 245, 255, 255});
         }},
        {"pirate_ship/items/coffee01",
         [](TCanvas& c) {
             // The cup's handle goes first, so that the cup covers the ring's left part and only
             // the right part sticks out.
             c.Ring(46, 30, 9, 5, kInk);
             c.RoundedBox(16, 16, 44, 48, 5, kInk);
             c.RoundedBox(18, 18, 42, 46, 4, kPlate);
             c.RoundedBox(20, 20, 40, 26, 2, kCooked);
             Smoke(c);
         }},
        {"pirate_ship/items/dessert01",
         [](TCanvas& c) {
             c.Polygon({14, 40, 50, 40, 50, 26, 14, 34}, kInk);
             c.Polygon({16, 38, 48, 38, 48, 28, 16, 35}, {250, 180, 200, 255});
             c.Line(16, 34, 48, 27, 2, kCream);
             c.Disc(40, 22, 4, kItemRed);
         }},
        {"pirate_ship/items/cola_empty", [](TCanvas& c) { Glass(c, 0.0f, kCola); }},
        {"pirate_ship/items/ml_item_raw01", [](TCanvas& c) { Slab(c, kItemRawMeat, kPlate); }},
        {"pirate_ship/items/mr_item_raw01", [](TCanvas& c) { FishItem(c, kItemRawFish); }},
        {"pirate_ship/items/mr_item_raw02", [](TCanvas& c) { Potato(c, kPotato); }},
        {"pirate_ship/items/ml_item_bad01",
         [](TCanvas& c) {
             Slab(c, kBurntItem, kItemSmoke);
             Smoke(c);
         }},
        {"pirate_ship/items/mr_item_bad01",
         [](TCanvas& c) {
             FishItem(c, kBurntItem);
             Smoke(c);
         }},
        {"pirate_ship/items/mr_item_bad02",
         [](TCanvas& c) {
             Potato(c, kBurntItem);
             Smoke(c);
         }},
        {"common/salt",
         [](TCanvas& c) {
             c.RoundedBox(22, 16, 42, 50, 5, kInk);
             c.RoundedBox(24, 18, 40, 48, 4, kPlate);
             c.RoundedBox(24, 10, 40, 18, 3, kPlateRim);
             c.Disc(29, 14, 1.2f, kInk);
             c.Disc(35, 14, 1.2f, kInk);
         }},
        {"common/pepper",
         [](TCanvas& c) {
             c.RoundedBox(22, 16, 42, 50, 5, kInk);
             c.RoundedBox(24, 18, 40, 48, 4, {60, 55, 50, 255});
             c.RoundedBox(24, 10, 40, 18, 3, kPlateRim);
             c.Disc(32, 14, 1.2f, kInk);
         }},
        {"common/strainer",
         [](TCanvas& c) {
             c.Line(44, 30, 60, 18, 4, kInk);
             c.Disc(30, 30, 15, kInk);
             c.Disc(30, 30, 13, kPlateRim);
             // Five wires at y 20, 25, 30, 35 and 40. Their half-length of 8 just fits the outer
             // two, where the face of radius 13 is about 8.3 wide to each side.
             for (int i = -2; i <= 2; ++i)
                 c.Line(22, 30.0f + i * 5, 38, 30.0f + i * 5, 1, kInk);
         }},
        {"common/paddle",
         [](TCanvas& c) {
             c.Line(32, 10, 32, 50, 5, kInk);
             c.Line(32, 10, 32, 30, 3, kDirt);
             c.RoundedBox(22, 28, 42, 48, 8, kInk);
             c.RoundedBox(24, 30, 40, 46, 7, {190, 140, 80, 255});
         }},
        {"pirate_ship/items/empty_plate01", [](TCanvas& c) { ItemPlate(c); }},
        {"pirate_ship/items/ml_item01",
         [](TCanvas& c) {
             Slab(c, kCooked, {190, 120, 70, 255});
         }},
        {"pirate_ship/items/mr_item01", [](TCanvas& c) { FishItem(c, kFishGold); }},
        {"pirate_ship/items/mr_item02", [](TCanvas& c) { FriedStrips(c, 0.0f, 0.0f); }},
        {"pirate_ship/items/mc_item01",
         [](TCanvas& c) {
             // The light oval sits 1 pixel higher than the dark one, so the outline is 1 pixel
             // thick above and 3 below, which gives the heap some weight.
             c.Ellipse(32, 32, 18, 11, kInk);
             c.Ellipse(32, 31, 16, 9, kRice);
             c.Disc(27, 28, 1.5f, kPlateRim);
             c.Disc(36, 31, 1.5f, kPlateRim);
         }},
        {"pirate_ship/items/mc_item02",
         [](TCanvas& c) {
             // All three dark discs come before the coloured ones, so the outline runs around the
             // whole cluster instead of cutting through the overlaps.
             c.Disc(26, 30, 8, kInk);
             c.Disc(38, 30, 8, kInk);
             c.Disc(32, 24, 8, kInk);
             c.Disc(26, 30, 7, kItemGreen);
             c.Disc(38, 30, 7, {110, 190, 80, 255});
             c.Disc(32, 24, 7, kItemGreen);
             c.Disc(32, 30, 3, kItemRed);
         }},
        {"pirate_ship/items/souse01",
         [](TCanvas& c) {
             // Just the stripes on a clear background, with no plate, so they can lie over other
             // dish parts; the second sauce repeats the same lines in yellow.
             c.Line(16, 28, 48, 24, 4, kItemRed);
             c.Line(18, 34, 46, 30, 3, kItemRed);
         }},
        {"pirate_ship/items/souse02",
         [](TCanvas& c) {
             c.Line(16, 28, 48, 24, 4, {240, 200, 40, 255});
             c.Line(18, 34, 46, 30, 3, {240, 200, 40, 255});
         }},
    };
}

} // namespace

// Stands outside the unnamed namespace because other packs call it through the header. Each strip
// leans 4 pixels to the right, and the tops cycle through y 18, 21 and 24; with no offset the
// strips run from x 18 to x 47.
void FriedStrips(TCanvas& c, float dx, float dy)
{
    for (int i = 0; i < 6; ++i)
        c.Line(18.0f + i * 5 + dx, 40 + dy, 22.0f + i * 5 + dx, 18.0f + (i % 3) * 3 + dy, 4, kFries);
}

bool PsItemsPack()
{
    // Made before the first save so that the files have somewhere to go; folders that already
    // exist are left as they are.
    for (const char* folder : {"restaurants/pirate_ship/items", "restaurants/common", "ui"})
        std::filesystem::create_directories(folder);
    // The first picture that fails to save ends the run, and those already written stay on disk.
    for (const TItemArt& art : ItemPictures())
    {
        TCanvas c(kPictureSize, kPictureSize);
        art.draw(c);
        if (!c.Save(std::string("restaurants/") + art.path + ".png"))
            return false;
    }
    // A clear picture for places that show nothing.
    return TCanvas(1, 1).Save("ui/empty1.png");
}

} // namespace makeassets
