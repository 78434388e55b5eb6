#include "ps_stores_pack.h"

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "canvas.h"
#include "drawing_parts.h"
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

// The left stoves' raw meat: two marbled steaks on a butcher's board.
bool MeatBoard()
{
    TCanvas c(kSupplyW, kSupplyH);
    InkedPanel(c, 2, 30, 62, 54, 5, {210, 160, 105, 255}, {165, 115, 70, 255});
    c.Disc(56, 36, 2.5f, kInk); // the board's hanging hole
    for (const auto& [x, y] : {std::pair{22.0f, 30.0f}, {40.0f, 24.0f}})
    {
        c.Ellipse(x, y, 15, 10, kInk);
        c.Ellipse(x, y, 13, 8.5f, {215, 80, 85, 255});
        c.Line(x - 9, y - 2, x + 8, y + 3, 2, {250, 200, 200, 255});
        c.Ellipse(x + 7, y - 2, 3, 2, {250, 225, 220, 255});
    }
    return c.Save(std::string(kSupply) + "raw_left.png");
}

// The right stoves' raw fish: a slatted crate of fish on crushed ice.
bool FishCrate()
{
    TCanvas c(kSupplyW, kSupplyH);
    c.RoundedBox(6, 18, 58, 26, 3, {225, 240, 250, 255});
    for (const float x : {16.0f, 30.0f, 44.0f})
    {
        c.Polygon({x + 8, 14, x + 14, 8, x + 14, 20}, kInk);
        c.Ellipse(x, 14, 10, 6, kInk);
        c.Ellipse(x, 14, 8.5f, 4.5f, {150, 175, 205, 255});
        c.Disc(x - 5, 13, 1.3f, kInk);
    }
    InkedPanel(c, 4, 22, 60, 54, 3, kPlankWood, kPlankWoodDark);
    for (const float y : {32.0f, 42.0f})
        c.Line(6, y, 58, y, 2, kPlankWoodDark);
    for (const float x : {8.0f, 56.0f})
        c.RoundedBox(x - 2, 22, x + 2, 54, 1, kIron);
    return c.Save(std::string(kSupply) + "raw_right.png");
}

// The cook's first raw part, rice: an open burlap sack with a scoop in the grains.
bool RiceSack()
{
    TCanvas c(kSupplyW, kSupplyH);
    c.Polygon({10, 20, 54, 20, 60, 52, 4, 52}, kInk);
    c.Polygon({12, 22, 52, 22, 57, 50, 7, 50}, {200, 170, 120, 255});
    for (float y = 28; y < 50; y += 6)
        c.Line(9, y, 55, y, 1, {175, 145, 100, 255});
    c.Ellipse(32, 20, 24, 8, kInk);
    c.Ellipse(32, 19, 22, 6.5f, kRice);
    for (const float x : {22.0f, 30.0f, 38.0f, 44.0f})
        c.Ellipse(x, 18 + float(int(x) % 3), 1.5f, 1, {215, 210, 190, 255});
    c.Line(40, 16, 52, 4, 3, kInk);
    c.Ellipse(38, 17, 6, 3.5f, {170, 175, 185, 255});
    return c.Save(std::string(kSupply) + "raw_center_1.png");
}

// The cook's second raw part, greens: a wicker basket heaped with peas and leaves.
bool GreensBasket()
{
    TCanvas c(kSupplyW, kSupplyH);
    for (const auto& [x, y, r] : {std::tuple{18.0f, 22.0f, 9.0f}, {32.0f, 16.0f, 10.0f}, {46.0f, 22.0f, 9.0f}})
    {
        c.Disc(x, y, r + 1.5f, kInk);
        c.Disc(x, y, r, {90, 170, 70, 255});
        c.Line(x - r * 0.5f, y, x + r * 0.5f, y - 2, 1.2f, {60, 120, 50, 255});
    }
    for (const float x : {24.0f, 28.0f, 38.0f, 42.0f})
        c.Disc(x, 26, 2.6f, {140, 210, 90, 255});
    c.Polygon({6, 26, 58, 26, 52, 54, 12, 54}, kInk);
    c.Polygon({8, 28, 56, 28, 50, 52, 14, 52}, {200, 150, 80, 255});
    for (float y = 32; y < 52; y += 5)
        c.Line(10, y, 54, y, 1.5f, {160, 110, 55, 255});
    for (float x = 16; x < 50; x += 7)
        c.Line(x, 29, x + 1, 51, 1, {170, 120, 60, 255});
    return c.Save(std::string(kSupply) + "raw_center_2.png");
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

// The snack: a paper cone of fried potato sticks beside a second one on a steel tray.
bool SnackTray()
{
    TCanvas c(kSupplyW, kSupplyH);
    c.RoundedBox(2, 42, 62, 52, 4, kInk);
    c.ShadedBox(4, 44, 60, 50, 3, kWarmerSteel, kWarmerSteelDark);
    for (const float x : {20.0f, 44.0f})
    {
        for (int i = 0; i < 5; ++i)
            c.Line(x - 8 + float(i) * 4, 26, x - 10 + float(i) * 5, 10 + float(i % 2) * 4, 3.5f, kFries);
        c.Polygon({x - 12, 24, x + 12, 24, x + 3, 46, x - 3, 46}, kInk);
        c.Polygon({x - 10, 26, x + 10, 26, x + 2, 44, x - 2, 44}, {220, 60, 50, 255});
        c.Line(x - 7, 31, x + 7, 31, 2, kCream);
    }
    return c.Save(std::string(kSupply) + "snack_bottom.png");
}

// The desserts: slices of strawberry cake on a glass cake stand.
bool CakeStand()
{
    TCanvas c(kSupplyW, kSupplyH);
    c.RoundedBox(28, 38, 36, 52, 2, kInk);
    c.Ellipse(32, 52, 14, 3, kInk);
    c.Ellipse(32, 38, 28, 6, kInk);
    c.Ellipse(32, 37, 26, 4.5f, {215, 235, 245, 255});
    for (const float x : {18.0f, 32.0f, 46.0f})
    {
        c.Polygon({x - 8, 36, x + 7, 36, x + 7, 22, x - 8, 30}, kInk);
        c.Polygon({x - 6.5f, 34.5f, x + 5.5f, 34.5f, x + 5.5f, 24, x - 6.5f, 30.5f}, {250, 190, 205, 255});
        c.Line(x - 6, 30, x + 5, 25, 1.5f, kCream);
        c.Disc(x + 2, 21, 3, {210, 40, 50, 255});
    }
    return c.Save(std::string(kSupply) + "dessert.png");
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
    return MeatBoard() && FishCrate() && RiceSack() && GreensBasket() && SaucePot("souse_1", {200, 50, 40, 255}) &&
           SaucePot("souse_2", {120, 170, 60, 255}) && SnackTray() && CakeStand() && IceBucket() && BatterBowl() &&
           Warmer(1, kWarmerSteel, kWarmerSteelDark) && Warmer(2, {235, 195, 90, 255}, {170, 120, 40, 255}) &&
           BarrelTrashBin() && WaterDrop();
}

} // namespace makeassets
