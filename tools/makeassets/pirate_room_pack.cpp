#include "pirate_room_pack.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "canvas.h"
#include "caption.h"
#include "palette.h"
#include "ps_palette.h"
#include "shop_pack.h"

namespace makeassets {
namespace {

const std::string kPirateShipFolder = "restaurants/pirate_ship/";
const std::string kPirateShipInterior = kPirateShipFolder + "interior/";

const TRgba kTar{70, 45, 30, 255};

// Each upgrade level of a piece in its own wood: plain, varnished, painted.
const TRgba kPlankTop[3] = {{150, 105, 65, 255}, {185, 125, 70, 255}, {120, 60, 50, 255}};
const TRgba kPlankBottom[3] = {{115, 80, 50, 255}, {150, 95, 50, 255}, {90, 40, 35, 255}};

// Saves the picture with its name printed small in its bottom left corner, light on dark.
bool SaveNamed(TCanvas& c, int height, const std::string& folder, const std::string& name)
{
    constexpr float kPixel = 2;
    Caption(c, 6, float(height) - 7 * kPixel, name, kPixel, {255, 250, 225, 255}, {20, 20, 30, 200});
    return c.Save(folder + name + ".png");
}

// The cabin wall: planks with two portholes left of the dish-of-the-day board and room for the
// decorations on the right; varnished with lanterns between them at 1, painted red with gold
// trim at 2.
bool Walls()
{
    for (int level = 0; level < 3; ++level)
    {
        constexpr int kW = 1024, kH = 170;
        TCanvas c(kW, kH);
        c.ShadedBox(0, 0, kW, kH, 0, kPlankTop[level], kPlankBottom[level]);
        for (float y = 20; y < kH; y += 22) c.Line(0, y, kW, y, 2, kTar);
        for (const float x : {80.0f, 250.0f})
        {
            c.Disc(x, 70, 34, level == 2 ? kGold : kBrass);
            c.Disc(x, 70, 26, {120, 190, 230, 255});
            c.Ellipse(x + 8, 78, 12, 6, {250, 250, 255, 255}); // a cloud over the sea
        }
        if (level >= 1)
            for (const float x : {165.0f, 680.0f, 845.0f})
            {
                c.Line(x, 20, x, 44, 2, kInk);
                c.RoundedBox(x - 9, 44, x + 9, 72, 4, kInk);
                c.RoundedBox(x - 6, 47, x + 6, 69, 3, {255, 210, 90, 255});
            }
        if (level == 2) c.RoundedBox(0, kH - 14, kW, kH - 8, 0, kGold);
        if (!SaveNamed(c, kH, kPirateShipInterior, "wall0" + std::to_string(level + 1))) return false;
    }
    return true;
}

// The deck: planks running across with nail heads; each level its own wood.
bool Floors()
{
    for (int level = 0; level < 3; ++level)
    {
        constexpr int kW = 1024, kH = 598;
        TCanvas c(kW, kH);
        c.ShadedBox(0, 0, kW, kH, 0, kPlankTop[level], kPlankBottom[level]);
        for (float y = 0; y < kH; y += 26)
        {
            c.Line(0, y, kW, y, 2, kTar);
            for (float x = (int(y) / 26 % 2) * 60.0f; x < kW; x += 120) c.Disc(x + 10, y + 13, 2, kInk);
        }
        if (!SaveNamed(c, 200, kPirateShipInterior, "floor0" + std::to_string(level + 1))) return false;
    }
    return true;
}

// The galley's floor upgrades: tiles at 1, a checkerboard at 2; the floor decor: a rope-edged
// rug at 1, a red rug with a compass rose at 2.
bool FloorUpgrades()
{
    for (int level = 1; level <= 2; ++level)
    {
        constexpr int kW = 600, kH = 260;
        TCanvas c(kW, kH);
        for (int row = 0; row * 40 < kH; ++row)
            for (int column = 0; column * 40 < kW; ++column)
            {
                const bool dark = level == 2 && (row + column) % 2;
                c.RoundedBox(column * 40.0f + 1, row * 40.0f + 1, column * 40.0f + 39, row * 40.0f + 39, 3,
                             dark ? TRgba{60, 60, 80, 255} : TRgba{205, 200, 185, 255});
            }
        if (!SaveNamed(c, kH, kPirateShipInterior, "floor_kitchen0" + std::to_string(level))) return false;

        TCanvas rug(300, 140);
        rug.RoundedBox(0, 0, 300, 140, 20, kRope);
        rug.RoundedBox(8, 8, 292, 132, 14, level == 1 ? TRgba{60, 110, 90, 255} : TRgba{170, 40, 45, 255});
        if (level == 2) rug.Star(150, 70, 50, 12, 4, kGold);
        else rug.Ring(150, 70, 40, 32, kRope);
        if (!SaveNamed(rug, 140, kPirateShipInterior, "floor_decor0" + std::to_string(level))) return false;
    }
    return true;
}

// The wall decorations, each upgrade in two steps: a ship's wheel (gold at 2), an anchor (gold
// at 2), a treasure map (framed at 2).
bool Decorations()
{
    for (int level = 1; level <= 2; ++level)
    {
        const TRgba metal = level == 2 ? kGold : TRgba{130, 135, 145, 255};
        const std::string suffix = "0" + std::to_string(level);
        TCanvas wheel(110, 110);
        for (int spoke = 0; spoke < 8; ++spoke)
        {
            const float a = float(spoke) * 3.14159f / 4;
            wheel.Line(55 + 20 * std::cos(a), 50 + 20 * std::sin(a), 55 + 48 * std::cos(a), 50 + 48 * std::sin(a), 6,
                       kTar);
        }
        wheel.Ring(55, 50, 40, 32, level == 2 ? kGold : TRgba{160, 105, 60, 255});
        wheel.Disc(55, 50, 12, metal);
        if (!SaveNamed(wheel, 110, kPirateShipInterior, "decor1" + suffix)) return false;

        TCanvas anchor(110, 110);
        anchor.Ring(55, 16, 10, 6, metal);
        anchor.Line(55, 24, 55, 92, 8, metal);
        anchor.Line(35, 38, 75, 38, 7, metal);
        anchor.Polygon({15, 72, 55, 100, 95, 72, 85, 70, 55, 88, 25, 70}, metal);
        if (!SaveNamed(anchor, 110, kPirateShipInterior, "decor2" + suffix)) return false;

        TCanvas map(130, 100);
        if (level == 2) map.RoundedBox(0, 0, 130, 100, 6, kGold);
        map.RoundedBox(6, 6, 124, 94, 4, {235, 215, 160, 255});
        map.Ellipse(50, 45, 28, 18, {120, 170, 90, 255});
        for (float x = 30; x < 100; x += 12) map.Line(x, 70 - (x - 30) / 4, x + 6, 68 - (x - 30) / 4, 2, {170, 40, 40, 255});
        map.Line(95, 45, 107, 57, 3, {200, 30, 30, 255});
        map.Line(107, 45, 95, 57, 3, {200, 30, 30, 255});
        if (!SaveNamed(map, 100, kPirateShipInterior, "decor3" + suffix)) return false;
    }
    return true;
}

// The galley's furniture: the serving counter, the centre table with its top for one or two
// item places, the raw-food tables, the bins, the dish-of-the-day board and the closed sign.
bool Furniture()
{
    TCanvas counter(824, 40);
    counter.ShadedBox(0, 0, 824, 14, 3, {200, 150, 95, 255}, {160, 110, 65, 255});
    counter.ShadedBox(0, 12, 824, 40, 0, kPlankTop[0], kPlankBottom[0]);
    for (float x = 40; x < 824; x += 80) counter.Disc(x, 26, 5, kBrass);
    if (!SaveNamed(counter, 40, kPirateShipInterior, "counter1")) return false;

    TCanvas centre(260, 90);
    centre.ShadedBox(0, 0, 260, 90, 8, {170, 115, 70, 255}, {110, 70, 40, 255});
    for (const float x : {30.0f, 230.0f}) centre.Line(x, 60, x, 90, 8, kTar);
    if (!SaveNamed(centre, 90, kPirateShipInterior, "center_table01")) return false;
    for (int places = 1; places <= 2; ++places)
    {
        TCanvas top(240, 60);
        top.RoundedBox(0, 0, 240, 60, 8, kInk);
        top.RoundedBox(3, 3, 237, 57, 6, {225, 205, 170, 255});
        for (int i = 0; i < places; ++i)
        {
            const float cx = places == 1 ? 120 : 70 + 100.0f * i;
            top.Ellipse(cx, 26, 34, 16, {245, 240, 230, 255});
            top.Ellipse(cx, 26, 26, 11, {215, 210, 200, 255});
        }
        if (!SaveNamed(top, 60, kPirateShipInterior, "center_table_w" + std::to_string(places))) return false;
    }

    for (const char* side : {"left", "right"})
    {
        TCanvas table(340, 60);
        for (const float x : {14.0f, 326.0f}) table.Line(x, 20, x, 60, 8, kTar);
        table.ShadedBox(0, 0, 340, 28, 5, {175, 125, 80, 255}, {130, 85, 50, 255});
        table.Line(0, 24, 340, 24, 3, side[0] == 'l' ? TRgba{60, 120, 190, 255} : TRgba{180, 60, 50, 255});
        if (!SaveNamed(table, 40, kPirateShipInterior, std::string(side) + "_table_raw")) return false;
    }

    TCanvas barrel(90, 90);
    barrel.Ellipse(45, 45, 32, 44, kInk);
    barrel.Ellipse(45, 45, 29, 41, {80, 140, 70, 255});
    for (const float y : {18.0f, 72.0f}) barrel.Line(16, y, 74, y, 4, kTar);
    if (!SaveNamed(barrel, 90, kPirateShipInterior, "greenbin01")) return false;
    TCanvas lid(112, 30);
    lid.Ellipse(56, 15, 44, 14, kInk);
    lid.Ellipse(56, 15, 40, 11, {110, 110, 120, 255});
    if (!SaveNamed(lid, 30, kPirateShipInterior, "trashbin_over")) return false;

    for (const bool on : {true, false})
    {
        TCanvas sign(160, 70);
        sign.RoundedBox(0, 0, 160, 70, 10, kInk);
        sign.RoundedBox(4, 4, 156, 66, 7, on ? TRgba{170, 110, 60, 255} : TRgba{100, 80, 65, 255});
        sign.Ellipse(80, 32, 30, 20, on ? TRgba{250, 200, 60, 255} : TRgba{110, 110, 100, 255}); // a doubloon
        sign.Ring(80, 32, 30, 26, on ? TRgba{255, 240, 150, 255} : TRgba{90, 85, 80, 255});
        if (!SaveNamed(sign, 70, kPirateShipInterior, on ? "dish_of_the_day_on" : "dish_of_the_day_off")) return false;
    }

    TCanvas closed(260, 120);
    closed.Line(40, 0, 70, 24, 3, kRope);
    closed.Line(220, 0, 190, 24, 3, kRope);
    closed.RoundedBox(0, 20, 260, 120, 16, kInk);
    closed.RoundedBox(6, 26, 254, 114, 12, {60, 40, 30, 255});
    closed.RoundedBox(14, 34, 246, 106, 8, {235, 215, 160, 255});
    return SaveNamed(closed, 120, kPirateShipInterior, "closed_rest");
}

// The holder tables beside the counter, the barrel table of the guests and the centre
// counter's fresh boxes (ice at 1, ice with a blue frost rim at 2).
bool Objects()
{
    const std::string holders = kPirateShipFolder + "objects/food_holder_st/";
    for (int n = 1; n <= 2; ++n)
    {
        TCanvas holder(112, 80);
        holder.ShadedBox(0, 10, 112, 80, 6, {150, 150, 160, 255}, {100, 100, 115, 255});
        holder.RoundedBox(8, 0, 104, 22, 5, n == 1 ? TRgba{210, 90, 50, 255} : TRgba{220, 150, 40, 255});
        if (!SaveNamed(holder, 80, holders, "food_holder0" + std::to_string(n))) return false;
    }
    TCanvas table(130, 100);
    table.Ellipse(65, 60, 50, 38, kInk);
    table.Ellipse(65, 58, 46, 34, {160, 105, 60, 255});
    table.Ellipse(65, 30, 62, 24, kInk);
    table.Ellipse(65, 30, 58, 20, {195, 140, 85, 255});
    if (!SaveNamed(table, 100, kPirateShipFolder + "chairs/", "table01")) return false;

    const std::string centre = kPirateShipFolder + "objects/main_center/";
    for (int level = 1; level <= 2; ++level)
    {
        TCanvas box(90, 60);
        box.ShadedBox(0, 0, 90, 60, 4, {180, 130, 80, 255}, {130, 90, 50, 255});
        box.RoundedBox(6, 6, 84, 30, 3, {200, 235, 250, 255});
        if (level == 2) box.RoundedBox(6, 6, 84, 10, 2, {90, 160, 230, 255});
        if (!SaveNamed(box, 60, centre, "fresh_box0" + std::to_string(level))) return false;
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
     tables (255) stand against the counter and the raw-food tables (26) at the front. -->
<interior>
  <wall pos_x="512" pos_y="85" layer="1"/>
  <floor pos_x="512" pos_y="469" layer="0"/>
  <greenbin pos_x="960" pos_y="630" layer="28"/>
  <trashbin_over pos_x="960" pos_y="590" layer="45"/>
  <dish_of_the_day_on pos_x="420" pos_y="80" layer="6"/>
  <center_table01 pos_x="700" pos_y="530" layer="264"/>
  <center_table_w1 pos_x="700" pos_y="510" layer="265"/>
  <center_table_w2 pos_x="700" pos_y="510" layer="265"/>
  <right_table_raw01 pos_x="690" pos_y="680" layer="26"/>
  <left_table_raw01 pos_x="320" pos_y="680" layer="26"/>
  <closed_rest pos_x="512" pos_y="300" layer="900"/>
  <closed_rest_text pos_x="512" pos_y="310" layer="901"/>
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
  <right_table_raw02 pos_x="690" pos_y="624" layer="25"/>
  <shutters pos_x="660" pos_y="150" layer="8"/>
)" << ShopInteriorBorders() << "</interior>\n";
    return bool(file);
}

} // namespace

bool PirateRoomPack()
{
    for (const std::string& folder : {kPirateShipInterior, kPirateShipFolder + "chairs", kPirateShipFolder + "objects/food_holder_st",
                                     kPirateShipFolder + "objects/main_center", std::string("config/pirate_ship")})
        std::filesystem::create_directories(folder);
    return Walls() && Floors() && FloorUpgrades() && Decorations() && Furniture() && Objects() && PirateShipInteriorFile();
}

} // namespace makeassets
