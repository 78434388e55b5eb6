#include "room_pack.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "apprentice_pack.h"
#include "canvas.h"
#include "tutorial_pack.h"

namespace makeassets {
namespace {

const std::string kInterior = "restaurants/log_ride/interior/";
const TRgba kOutline{40, 30, 35, 255};
const TRgba kLabel{255, 250, 235, 255};

// Seven-segment digits, so every picture can show the number in its name.
//  aaa
// f   b
//  ggg
// e   c
//  ddd
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void Digit(TCanvas& canvas, float x, float y, float height, int digit, TRgba colour)
{
    const float w = height * 0.55f, t = height * 0.14f, h = height / 2.0f;
    const struct
    {
        float x0, y0, x1, y1;
    } segments[7] = {{0, 0, w, t},         {w - t, 0, w, h},     {w - t, h, w, height}, {0, height - t, w, height},
                     {0, h, t, height},    {0, 0, t, h},         {0, h - t / 2, w, h + t / 2}};
    for (int s = 0; s < 7; ++s)
        if (kSegments[digit] & (1u << s))
            canvas.RoundedBox(x + segments[s].x0, y + segments[s].y0, x + segments[s].x1, y + segments[s].y1, t / 3,
                              colour);
}

// The number drawn at its top-left corner, on a dark plate so it reads on any colour.
void Number(TCanvas& canvas, float x, float y, float height, int number)
{
    const std::string digits = std::to_string(number);
    const float advance = height * 0.75f;
    canvas.RoundedBox(x - 4, y - 4, x + advance * float(digits.size()) + 2, y + height + 4, 4, kOutline);
    for (size_t i = 0; i < digits.size(); ++i)
        Digit(canvas, x + advance * float(i), y, height, digits[i] - '0', kLabel);
}

// A framed block in the colour with its number in the corner.
bool Block(const std::string& path, int width, int height, TRgba colour, int number, float radius = 8)
{
    TCanvas c(width, height);
    c.RoundedBox(0, 0, float(width), float(height), radius, kOutline);
    c.RoundedBox(3, 3, float(width - 3), float(height - 3), radius > 3 ? radius - 3 : 0, colour);
    if (number >= 0)
        Number(c, 10, 8, std::min(24.0f, float(height) / 2.5f), number);
    return c.Save(path + ".png");
}

TRgba Shade(TRgba colour, int step)
{
    auto channel = [step](uint8_t v) { return uint8_t(std::max(0, std::min(255, int(v) + step * 30))); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

bool WallsAndFloors()
{
    for (int n = 1; n <= 3; ++n)
    {
        // Wall: planks with a skirting board.
        TCanvas wall(1024, 170, Shade({150, 95, 60, 255}, n - 1));
        for (int plank = 0; plank < 1024; plank += 64)
            wall.RoundedBox(float(plank), 0, float(plank + 3), 150, 0, Shade({110, 70, 40, 255}, n - 1));
        wall.RoundedBox(0, 150, 1024, 170, 0, kOutline);
        Number(wall, 14, 14, 28, n);
        // Floor: a checkerboard of the dining room.
        TCanvas floor(1024, 420, Shade({200, 180, 140, 255}, n - 1));
        for (int row = 0; row < 420; row += 60)
            for (int column = (row / 60) % 2 * 60; column < 1024; column += 120)
                floor.RoundedBox(float(column), float(row), float(column + 60), float(row + 60), 0,
                                 Shade({170, 150, 110, 255}, n - 1));
        Number(floor, 14, 14, 28, n);
        const std::string number = "0" + std::to_string(n);
        if (!wall.Save(kInterior + "wall" + number + ".png") || !floor.Save(kInterior + "floor" + number + ".png"))
            return false;
    }
    for (int n = 1; n <= 2; ++n)
    {
        TCanvas kitchen(1024, 180, Shade({120, 150, 165, 255}, n - 1));
        for (int tile = 0; tile < 1024; tile += 40)
            kitchen.RoundedBox(float(tile), 0, float(tile + 2), 180, 0, Shade({90, 120, 135, 255}, n - 1));
        Number(kitchen, 14, 14, 24, n);
        const std::string number = "0" + std::to_string(n);
        if (!kitchen.Save(kInterior + "floor_kitchen" + number + ".png") ||
            !Block(kInterior + "floor_decor" + number, 400, 120, Shade({170, 60, 70, 255}, n - 1), n, 50))
            return false;
    }
    return true;
}

bool Furniture()
{
    const struct
    {
        const char* name;
        int width, height;
        TRgba colour;
        int number;
    } pieces[] = {
        {"greenbin01", 50, 70, {70, 160, 80, 255}, 1},
        {"trashbin_over", 60, 30, {90, 90, 100, 255}, -1},
        {"right_table_raw", 300, 60, {180, 185, 190, 255}, -1},
        {"left_table_raw", 300, 60, {180, 185, 190, 255}, -1},
        {"counter1", 1024, 40, {130, 80, 50, 255}, 1},
        {"center_table_w1", 140, 60, {160, 120, 80, 255}, 1},
        {"center_table_w2", 220, 60, {160, 120, 80, 255}, 2},
        {"fresh_box", 80, 60, {120, 200, 220, 255}, -1},
    };
    for (const auto& piece : pieces)
        if (!Block(kInterior + piece.name, piece.width, piece.height, piece.colour, piece.number))
            return false;
    // Decor pieces: decor<piece><level>, each its own colour, a level brighter at level 2.
    const TRgba decorColours[3] = {{90, 140, 60, 255}, {200, 160, 60, 255}, {120, 90, 170, 255}};
    for (int piece = 1; piece <= 3; ++piece)
        for (int level = 1; level <= 2; ++level)
        {
            const int number = piece * 100 + level;
            TCanvas c(100, 100);
            c.Disc(50, 50, 49, kOutline);
            c.Disc(50, 50, 45, Shade(decorColours[piece - 1], level - 1));
            Number(c, 22, 36, 24, number);
            if (!c.Save(kInterior + "decor" + std::to_string(number) + ".png"))
                return false;
        }
    return true;
}

bool Signs()
{
    for (const bool on : {true, false})
    {
        TCanvas c(120, 60);
        c.RoundedBox(0, 0, 120, 60, 10, kOutline);
        c.RoundedBox(4, 4, 116, 56, 7, on ? TRgba{250, 200, 60, 255} : TRgba{110, 100, 90, 255});
        c.Star(60, 30, 22, 9, 5, on ? TRgba{230, 70, 40, 255} : TRgba{80, 75, 70, 255});
        if (!c.Save(kInterior + (on ? "dish_of_the_day_on.png" : "dish_of_the_day_off.png")))
            return false;
    }
    // The closed sign: a red board hung over the dining room; its words are the closed text.
    TCanvas closed(260, 120);
    closed.RoundedBox(0, 0, 260, 120, 16, kOutline);
    closed.RoundedBox(6, 6, 254, 114, 12, {190, 40, 40, 255});
    return closed.Save(kInterior + "closed_rest.png");
}

bool Tables()
{
    TCanvas table(90, 50);
    table.RoundedBox(2, 4, 88, 46, 20, kOutline);
    table.RoundedBox(5, 7, 85, 43, 17, {235, 230, 220, 255});
    for (int n = 1; n <= 2; ++n)
        if (!Block("restaurants/log_ride/objects/food_holder_st/food_holder0" + std::to_string(n), 80, 60,
                   Shade({150, 110, 90, 255}, n - 1), n))
            return false;
    return table.Save("restaurants/log_ride/chairs/table01.png");
}

// Every piece the room reads, at its place in the log ride.
bool InteriorFile()
{
    std::ofstream file("config/log_ride/interior.xml");
    file << R"(<?xml version="1.0"?>
<!-- The log ride's room: each piece's centre and layer. -->
<interior>
  <wall pos_x="512" pos_y="85" layer="1"/>
  <floor pos_x="512" pos_y="380" layer="0"/>
  <greenbin pos_x="995" pos_y="600" layer="28"/>
  <trashbin_over pos_x="950" pos_y="632" layer="45"/>
  <dish_of_the_day_on pos_x="380" pos_y="100" layer="5"/>
  <right_table_raw01 pos_x="820" pos_y="640" layer="26"/>
  <left_table_raw01 pos_x="200" pos_y="640" layer="26"/>
  <closed_rest pos_x="512" pos_y="300" layer="900"/>
  <closed_rest_text pos_x="512" pos_y="300" layer="901"/>
  <counter1 pos_x="512" pos_y="578" layer="25"/>
  <floor_kitchen pos_x="512" pos_y="678" layer="2"/>
  <interior01_1 pos_x="120" pos_y="90" layer="3"/>
  <interior01_2 pos_x="120" pos_y="90" layer="3"/>
  <interior02_1 pos_x="620" pos_y="90" layer="3"/>
  <interior02_2 pos_x="620" pos_y="90" layer="3"/>
  <interior03_1 pos_x="880" pos_y="90" layer="3"/>
  <interior03_2 pos_x="880" pos_y="90" layer="3"/>
  <floor_decor pos_x="650" pos_y="400" layer="1"/>
  <food_holder_table01 pos_x="120" pos_y="480" layer="24"/>
  <food_holder_table02 pos_x="220" pos_y="480" layer="24"/>
  <center_table_w1 pos_x="512" pos_y="470" layer="24"/>
  <center_table_w2 pos_x="512" pos_y="470" layer="24"/>
  <mc_heart_keep pos_x="680" pos_y="520" layer="24"/>
  <customer_table01 pos_x="450" pos_y="370" layer="95"/>
  <customer_table02 pos_x="650" pos_y="410" layer="95"/>
  <customer_table03 pos_x="850" pos_y="450" layer="95"/>
</interior>
)";
    return bool(file);
}

} // namespace

bool RoomPack()
{
    for (const char* folder : {"restaurants/log_ride/interior", "restaurants/log_ride/chairs",
                               "restaurants/log_ride/objects/food_holder_st", "config/log_ride"})
        std::filesystem::create_directories(folder);
    return WallsAndFloors() && Furniture() && Signs() && Tables() && InteriorFile() && ApprenticePack() && TutorialPack();
}

} // namespace makeassets
