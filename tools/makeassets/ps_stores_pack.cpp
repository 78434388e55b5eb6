#include "ps_stores_pack.h"

#include <filesystem>
#include <string>

#include "canvas.h"
#include "frame_strip.h"
#include "palette.h"
#include "ps_palette.h"

namespace makeassets {
namespace {

constexpr const char* kSupply = "restaurants/pirate_ship/objects/supply/";
constexpr const char* kHolders = "restaurants/pirate_ship/objects/food_holder_st/";
constexpr const char* kBin = "restaurants/pirate_ship/objects/trashbin/";
const TRgba kWarmerSteel{170, 175, 185, 255};
const TRgba kWarmerSteelDark{110, 115, 130, 255};
const TRgba kWater{120, 180, 235, 230};

constexpr int kSupplyW = 64, kSupplyH = 56;

// A wooden crate open at the top with its contents heaped above the rim.
bool Crate(const char* name, TRgba goods, TRgba goodsDark)
{
    TCanvas c(kSupplyW, kSupplyH);
    for (float x : {16.0f, 30.0f, 44.0f})
    {
        c.Disc(x, 20, 10, kInk);
        c.Disc(x, 20, 8.5f, goods);
        c.Disc(x - 3, 17, 3, goodsDark);
    }
    c.RoundedBox(4, 22, 60, 54, 3, kInk);
    c.ShadedBox(6, 24, 58, 52, 2, kPlankWood, kPlankWoodDark);
    c.Line(6, 38, 58, 38, 1.5f, kPlankWoodDark);
    return c.Save(std::string(kSupply) + name + ".png");
}

// A round pot with a ladle, filled with the sauce's colour.
bool SaucePot(const char* name, TRgba sauce)
{
    TCanvas c(kSupplyW, kSupplyH);
    c.Line(40, 4, 30, 26, 3, kInk); // ladle handle
    c.Ellipse(32, 36, 26, 18, kInk);
    c.Ellipse(32, 36, 23, 15, kIron);
    c.Ellipse(32, 26, 22, 6, sauce);
    c.RoundedBox(2, 24, 10, 30, 2, kInk); // handles
    c.RoundedBox(54, 24, 62, 30, 2, kInk);
    return c.Save(std::string(kSupply) + name + ".png");
}

// A tray with a stack of the item on it.
bool Tray(const char* name, TRgba top, TRgba side)
{
    TCanvas c(kSupplyW, kSupplyH);
    c.RoundedBox(2, 38, 62, 50, 4, kInk);
    c.ShadedBox(4, 40, 60, 48, 3, kWarmerSteel, kWarmerSteelDark);
    for (float x : {18.0f, 32.0f, 46.0f})
    {
        c.RoundedBox(x - 8, 16, x + 8, 40, 5, kInk);
        c.ShadedBox(x - 6, 18, x + 6, 38, 4, top, side);
    }
    return c.Save(std::string(kSupply) + name + ".png");
}

// A wooden bucket of ice cubes.
bool IceBucket()
{
    TCanvas c(kSupplyW, kSupplyH);
    c.Polygon({8, 18, 56, 18, 50, 54, 14, 54}, kInk);
    c.Polygon({11, 21, 53, 21, 48, 51, 16, 51}, kPlankWood);
    c.RoundedBox(8, 30, 56, 34, 1, kIron);
    for (float x : {18.0f, 30.0f, 42.0f})
    {
        c.RoundedBox(x - 6, 8, x + 6, 20, 2, kInk);
        c.RoundedBox(x - 5, 9, x + 5, 19, 2, {215, 240, 255, 255});
    }
    return c.Save(std::string(kSupply) + "ice_bucket.png");
}

// A bowl of pale batter with a whisk standing in it.
bool BatterBowl()
{
    TCanvas c(kSupplyW, kSupplyH);
    c.Line(42, 2, 36, 28, 3, kInk);
    c.Ellipse(32, 36, 28, 16, kInk);
    c.Ellipse(32, 36, 25, 13, {220, 220, 235, 255});
    c.Ellipse(32, 28, 24, 6, {250, 225, 150, 255});
    return c.Save(std::string(kSupply) + "batter.png");
}

// The warming tray of a food holder: a steel pan over a small flame on a stand; the second
// holder's pan is brass.
bool Warmer(int number, TRgba pan, TRgba panDark)
{
    TCanvas c(100, 44);
    c.RoundedBox(4, 4, 96, 22, 6, kInk);
    c.ShadedBox(7, 6, 93, 20, 5, pan, panDark);
    c.Line(20, 22, 14, 42, 3, kInk); // stand
    c.Line(80, 22, 86, 42, 3, kInk);
    c.Disc(50, 32, 7, kInk);
    c.Disc(50, 32, 5, {240, 140, 40, 255}); // warming flame
    c.Disc(50, 34, 2.5f, {255, 230, 120, 255});
    const std::string name = "warmer0" + std::to_string(number);
    return c.Save(std::string(kHolders) + name + ".png");
}

// The bin: a green barrel whose rubbish rises frame by frame, 0 empty to 3 full; "main" tips it
// out again, ending empty.
bool BarrelTrashBin()
{
    constexpr int w = 80, h = 100;
    return WriteFrameStrip(
        std::string(kBin) + "trashbin", w, h, 4,
        [](TCanvas& c, float l, int frame) {
            if (frame > 0) // the heap above the rim grows
            {
                const float top = 28 - 8.0f * float(frame);
                c.Ellipse(l + 40, 30, 28, 30 - top, kInk);
                c.Ellipse(l + 40, 30, 26, 28 - top, {150, 120, 80, 255});
                c.Disc(l + 30, top + 6, 4, {210, 60, 50, 255});
                c.Disc(l + 50, top + 7, 3.5f, {230, 210, 90, 255});
            }
            c.RoundedBox(l + 8, 28, l + 72, 96, 8, kInk);
            c.ShadedBox(l + 11, 31, l + 69, 93, 6, {80, 150, 80, 255}, {40, 95, 45, 255});
            c.RoundedBox(l + 4, 26, l + 76, 36, 4, kInk); // rim
            c.RoundedBox(l + 6, 28, l + 74, 34, 3, {60, 120, 65, 255});
            for (float x : {26.0f, 40.0f, 54.0f})
                c.Line(l + x, 42, l + x, 88, 2, {35, 80, 40, 255});
        },
        {{"main", 120, {4, 3, 2, 1}, false}}, "The trash bin, empty to full; \"main\" empties it.");
}

// A drop swelling at a pipe's mouth, falling and splashing, looping.
bool WaterDrop()
{
    constexpr int w = 24, h = 40;
    return WriteFrameStrip(
        std::string(kBin) + "water_drop", w, h, 4,
        [](TCanvas& c, float l, int frame) {
            c.RoundedBox(l + 6, 0, l + 18, 6, 2, kIron);
            if (frame < 2)
                c.Disc(l + 12, 9, 2.0f + 1.5f * float(frame), kWater);
            else if (frame == 2)
                c.Disc(l + 12, 24, 3, kWater);
            else
                c.Ellipse(l + 12, 37, 9, 2.5f, kWater);
        },
        {{"main", 180, {1, 2, 3, 4}, true}}, "The drop of water dripping beside the bin.");
}

} // namespace

bool PsStoresPack()
{
    for (const char* folder : {kSupply, kHolders, kBin})
        std::filesystem::create_directories(folder);
    return Crate("raw_left", {225, 120, 110, 255}, {170, 70, 65, 255}) &&
           Crate("raw_right", {200, 170, 120, 255}, {150, 115, 70, 255}) &&
           Crate("raw_center_1", {120, 190, 90, 255}, {70, 130, 50, 255}) &&
           Crate("raw_center_2", {245, 200, 90, 255}, {200, 140, 40, 255}) &&
           SaucePot("souse_1", {200, 50, 40, 255}) && SaucePot("souse_2", {120, 170, 60, 255}) &&
           Tray("snack_bottom", {240, 180, 110, 255}, {190, 120, 60, 255}) &&
           Tray("dessert", {250, 200, 220, 255}, {200, 120, 160, 255}) && IceBucket() && BatterBowl() &&
           Warmer(1, kWarmerSteel, kWarmerSteelDark) && Warmer(2, {235, 195, 90, 255}, {170, 120, 40, 255}) && BarrelTrashBin() &&
           WaterDrop();
}

} // namespace makeassets
