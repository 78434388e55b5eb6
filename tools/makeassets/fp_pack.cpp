#include "fp_pack.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "drawing_parts.h"
#include "curve_writer.h"
#include "frame_strip.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

constexpr const char* kFolder = "minigame_flip_the_plate/";
// A plate's picture: the plates stand 150 x 130 pixels apart on the board.
constexpr int kPlateSize = 112;
constexpr float kMid = kPlateSize / 2.0f;

const TRgba kChina{252, 250, 244, 255};
const TRgba kChinaShade{226, 228, 232, 255};

// How a world dresses its table: the plates' rim band, the gingham cloth, the wall above the table
// and what hangs on it.
struct TTableLook
{
    const char* folder;
    TRgba rim;
    TRgba cloth;
    TRgba clothBack;
    TRgba wall;
    std::function<void(TCanvas&)> wallDecor;
};

void Portholes(TCanvas& c, TRgba frame, TRgba glass)
{
    for (float x = 128; x < 1024; x += 256)
        Porthole(c, x, 62, 42, frame, glass);
}

void PirateWall(TCanvas& c)
{
    // Planks with a porthole between every two.
    for (float y = 0; y < 130; y += 26)
        c.Line(0, y, 1024, y, 2, {90, 55, 30, 255});
    Portholes(c, {200, 160, 80, 255}, {110, 180, 220, 255});
}

void HauntedWall(TCanvas& c)
{
    // A moon in a night window and two bats, and candles along the wall.
    c.RoundedBox(412, 10, 612, 122, 50, kInk);
    c.RoundedBox(416, 14, 608, 122, 46, {40, 40, 90, 255});
    c.Disc(540, 58, 30, {250, 240, 190, 255});
    c.Disc(528, 50, 27, {40, 40, 90, 255});
    for (float x : {460.0f, 585.0f})
    {
        c.Polygon({x - 18, 90, x - 6, 84, x, 90, x + 6, 84, x + 18, 90, x + 8, 96, x, 92, x - 8, 96}, kInk);
    }
    for (float x = 90; x < 1024; x += 220)
    {
        if (x > 380 && x < 640)
            continue;
        c.RoundedBox(x - 8, 60, x + 8, 118, 3, {240, 235, 210, 255});
        c.Ellipse(x, 48, 6, 11, {255, 190, 60, 255});
        c.Ellipse(x, 51, 3, 6, {255, 250, 200, 255});
    }
}

void SubmarineWall(TCanvas& c)
{
    // Riveted steel with round windows on the sea and bubbles rising in them.
    for (float x = 0; x < 1024; x += 64)
        for (float y = 12; y < 130; y += 48)
            c.Disc(x + 32, y, 3, {70, 90, 100, 255});
    Portholes(c, {150, 165, 170, 255}, {30, 90, 150, 255});
    for (float x = 128; x < 1024; x += 256)
    {
        c.Ring(x + 6, 70, 6, 4.5f, {220, 240, 255, 220});
        c.Ring(x - 8, 56, 4, 3, {220, 240, 255, 220});
    }
}

void TreeTopWall(TCanvas& c)
{
    // Leaves hanging over a wooden rail.
    c.RoundedBox(0, 96, 1024, 112, 4, {120, 80, 40, 255});
    for (float x = 20; x < 1024; x += 70)
    {
        const float y = 40 + 25 * std::sin(x * 0.05f);
        c.Ellipse(x, y, 30, 16, Shade({90, 170, 60, 255}, 0.15f));
        c.Ellipse(x + 6, y - 3, 24, 11, {110, 190, 70, 255});
        c.Line(x - 20, y, x + 22, y - 4, 1.5f, {60, 120, 40, 255});
    }
}

// The worlds that have a flip-the-plate game (their folders name the "{world}" of the textures).
const std::vector<TTableLook>& FlipThePlateWorlds()
{
    static const std::vector<TTableLook> worlds = {
        {"pirate_ship", {200, 140, 50, 255}, {200, 60, 50, 255}, {250, 238, 220, 255}, {150, 95, 55, 255}, PirateWall},
        {"haunted_house",
         {140, 90, 180, 255},
         {110, 80, 140, 255},
         {225, 215, 235, 255},
         {75, 60, 85, 255},
         HauntedWall},
        {"submarine",
         {40, 150, 170, 255},
         {40, 110, 170, 255},
         {225, 240, 250, 255},
         {110, 130, 140, 255},
         SubmarineWall},
        {"tree_top", {90, 160, 60, 255}, {70, 140, 60, 255}, {240, 245, 215, 255}, {170, 120, 70, 255}, TreeTopWall},
    };
    return worlds;
}

// The china of each plate type, in the world's rim colour. Every type has its own outline, so the
// player tells them apart by shape as well as by what lies on them.
void RoundChina(TCanvas& c, TRgba rim)
{
    c.Disc(kMid, kMid, 53, kInk);
    c.Disc(kMid, kMid, 51, kChina);
    c.Ring(kMid, kMid, 47, 43, rim);
    c.Disc(kMid, kMid, 36, kChinaShade);
    c.Disc(kMid, kMid, 34, kChina);
}

void SquareChina(TCanvas& c, TRgba rim)
{
    c.RoundedBox(5, 5, 107, 107, 16, kInk);
    c.RoundedBox(7, 7, 105, 105, 14, kChina);
    c.RoundedBox(12, 12, 100, 100, 11, rim);
    c.RoundedBox(16, 16, 96, 96, 8, kChinaShade);
    c.RoundedBox(18, 18, 94, 94, 7, kChina);
}

void OvalChina(TCanvas& c, TRgba rim)
{
    c.Ellipse(kMid, kMid, 54, 40, kInk);
    c.Ellipse(kMid, kMid, 52, 38, kChina);
    c.Ellipse(kMid, kMid, 47, 34, rim);
    c.Ellipse(kMid, kMid, 43, 30, kChinaShade);
    c.Ellipse(kMid, kMid, 41, 28, kChina);
}

// A flower-shaped dessert plate: six scallops around a round well.
void ScallopedChina(TCanvas& c, TRgba rim)
{
    for (const auto& [grow, colour] : {std::pair{2.0f, kInk}, std::pair{0.0f, kChina}})
        for (int petal = 0; petal < 6; ++petal)
        {
            const float a = petal * kPi / 3;
            c.Disc(kMid + 30 * std::cos(a), kMid + 30 * std::sin(a), 21 + grow, colour);
        }
    c.Disc(kMid, kMid, 40, kChina);
    c.Ring(kMid, kMid, 40, 36, rim);
    c.Disc(kMid, kMid, 32, kChinaShade);
    c.Disc(kMid, kMid, 30, kChina);
}

// A plate lying face down, as every place shows before its plate flips: the bare underside with
// its foot ring, in no type's shape.
void Underside(TCanvas& c, TRgba rim)
{
    c.Disc(kMid, kMid, 53, kInk);
    c.Disc(kMid, kMid, 51, kChinaShade);
    c.Ring(kMid, kMid, 51, 47, rim);
    c.Ring(kMid, kMid, 31, 26, Shade(kChinaShade, 0.18f));
    c.Disc(kMid, kMid, 26, {236, 238, 240, 255});
    c.Star(kMid, kMid + 1, 9, 4, 5, Shade(rim, 0.1f));
}

const TTableLook* WorldLook(const std::string& folder)
{
    for (const TTableLook& world : FlipThePlateWorlds())
        if (folder == world.folder)
            return &world;
    return nullptr;
}

// The face-down plate: a place before its plate flips, and the status panel's picture of type 0,
// before the game asks for a type. The plates of the types are drawn with the dishes of the day
// (dish_day_pictures.cpp).
bool FaceDownPlate(const TTableLook& world)
{
    const std::string folder = std::string(kFolder) + world.folder + "/";
    std::filesystem::create_directories(folder);
    TCanvas empty(kPlateSize, kPlateSize);
    Underside(empty, world.rim);
    return empty.Save(folder + "plate_empty.png") && empty.Save(folder + "plate_0.png");
}

// The whole screen: the world's wall at the top and a gingham table cloth under the board.
bool TableBackground(const TTableLook& world)
{
    constexpr float kTableTop = 130, kSquare = 48;
    TCanvas c(1024, 768, world.clothBack);
    c.RoundedBox(0, 0, 1024, kTableTop, 0, world.wall);
    world.wallDecor(c);
    TRgba stripe = world.cloth;
    stripe.a = 85;
    for (float x = 0; x < 1024; x += 2 * kSquare)
        c.RoundedBox(x, kTableTop, x + kSquare, 768, 0, stripe);
    for (float y = kTableTop; y < 768; y += 2 * kSquare)
        c.RoundedBox(0, y, 1024, y + kSquare, 0, stripe);
    // The table's front edge under the wall, and a soft shade along it.
    c.ShadedBox(0, kTableTop, 1024, kTableTop + 24, 0, {0, 0, 0, 90}, {0, 0, 0, 0});
    c.RoundedBox(0, kTableTop - 6, 1024, kTableTop + 2, 0, kInk);
    return c.Save(std::string(kFolder) + world.folder + "/background.png");
}

// The combo timer: a ring round the plate that empties clockwise from the top over its eight
// frames, turning from green to red as the combo time runs out.
bool ComboTimer()
{
    constexpr int kFrames = 8, kSize = 128;
    return WriteFrameStrip(
        std::string(kFolder) + "combo_timer", kSize, kSize, kFrames,
        [](TCanvas& c, float left, int frame) {
            const float cx = left + kSize / 2.0f, cy = kSize / 2.0f;
            const float remaining = float(kFrames - frame) / kFrames; // the share of the ring still full
            const float t = float(frame) / (kFrames - 1);
            const TRgba full{uint8_t(80 + 170 * t), uint8_t(210 - 140 * t), 60, 255};
            c.Ring(cx, cy, 63, 53, {40, 30, 60, 110});
            c.PaintWithin(
                cx - 62, cy - 62, cx + 62, cy + 62,
                [=](float x, float y) {
                    const float dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
                    if (d2 > 61.0f * 61.0f || d2 < 55.0f * 55.0f)
                        return false;
                    // The angle clockwise from the top, as a share of the whole turn.
                    float turn = std::atan2(dx, -dy) / (2 * kPi);
                    if (turn < 0)
                        turn += 1;
                    return turn >= 1 - remaining;
                },
                full);
        },
        {{"run", 100, {1, 2, 3, 4, 5, 6, 7, 8}, false}},
        "The combo time running out round a plate: eight frames from full to nearly empty.");
}

// The pictures every world shares: the plates' shadow and selection ring, the bonus heart, the
// time bar and the combo timer that runs round the plate locked last.
bool SharedFlipThePlatePictures()
{
    TCanvas shadow(kPlateSize + 8, kPlateSize + 8);
    for (int i = 0; i < 5; ++i)
        shadow.Disc(kMid + 4, kMid + 4, 56 - float(i) * 2.5f, {20, 10, 30, 40});
    TCanvas select(128, 128);
    select.Ring(64, 64, 63, 55, {255, 200, 40, 120});
    select.Ring(64, 64, 60, 56, {255, 230, 90, 255});
    for (int spark = 0; spark < 4; ++spark)
    {
        const float a = spark * kPi / 2 + kPi / 4;
        select.Star(64 + 58 * std::cos(a), 64 + 58 * std::sin(a), 9, 3.5f, 4, {255, 250, 200, 255});
    }
    TCanvas heart(56, 52);
    for (const auto& [grow, colour] : {std::pair{2.5f, kInk}, std::pair{0.0f, TRgba{235, 50, 80, 255}}})
    {
        heart.Disc(17, 18, 13 + grow, colour);
        heart.Disc(39, 18, 13 + grow, colour);
        heart.Polygon({5 - grow, 22, 51 + grow, 22, 28, 48 + grow}, colour);
    }
    heart.Ellipse(16, 14, 5, 3.5f, {255, 220, 230, 220});
    TCanvas back(360, 44);
    back.RoundedBox(0, 0, 360, 44, 20, kInk);
    back.RoundedBox(4, 4, 356, 40, 16, {90, 70, 60, 255});
    back.RoundedBox(9, 9, 351, 35, 12, {45, 35, 40, 255});
    TCanvas bar(340, 24);
    bar.ShadedBox(0, 0, 340, 24, 11, {150, 230, 110, 255}, {50, 160, 60, 255});
    bar.RoundedBox(8, 4, 332, 8, 2, {255, 255, 255, 90});
    return shadow.Save(std::string(kFolder) + "shadow.png") && select.Save(std::string(kFolder) + "plate_select.png") &&
           heart.Save(std::string(kFolder) + "heart.png") && back.Save(std::string(kFolder) + "timer_back.png") &&
           bar.Save(std::string(kFolder) + "timer.png") && ComboTimer();
}

// A tick of the clock under five seconds left, the bright two notes of a right plate and the low
// beating buzz of a wrong one.
bool FlipThePlateSounds()
{
    const std::string folder = "audio/sfx/minigame_flip_the_plate/";
    std::filesystem::create_directories(folder);
    return Tones(folder + "timer_warning.ogg", 0.35, {{0.0, 1760, 0.08}, {0.14, 1320, 0.1}}, 0.2, 4040u) &&
           Tones(folder + "right.ogg", 0.45, {{0.0, 1047, 0.3}, {0.08, 1568, 0.35}}, 0.0) &&
           Tones(folder + "wrong.ogg", 0.5, {{0.0, 196, 0.45}, {0.0, 185, 0.45}, {0.0, 131, 0.45}}, 0.12, 777u);
}

// The count-down and time-up texts. The level flies them from (360, 370) in an 800 x 200 box, whose
// text shows centred 280 pixels right of that point; these offsets bring it over the middle of the
// 4 x 4 board (437, 395).
constexpr float kTextToCentreX = -203.0f, kTextToCentreY = 25.0f;

bool TextCurves()
{
    // Each count-down number drops a little into place, holds and fades within a second, so the
    // next one (they wait for each other) follows at once.
    return WriteCurveFile("config/curves/fx_mg_begin_text.xml",
                          {{"off_x", {{0.0f, kTextToCentreX}, {0.95f, kTextToCentreX}}},
                           {"off_y",
                            {{0.0f, kTextToCentreY - 30},
                             {0.2f, kTextToCentreY},
                             {0.75f, kTextToCentreY},
                             {0.95f, kTextToCentreY + 15}}},
                           {"alpha", {{0.0f, 0.0f}, {0.15f, 1.0f}, {0.7f, 1.0f}, {0.95f, 0.0f}}}}) &&
           // The time-up text stays two seconds, over the board's last flights.
           WriteCurveFile("config/curves/fx_mg_end_text.xml",
                          {{"off_x", {{0.0f, kTextToCentreX}, {2.2f, kTextToCentreX}}},
                           {"off_y",
                            {{0.0f, kTextToCentreY - 60},
                             {0.3f, kTextToCentreY},
                             {1.8f, kTextToCentreY},
                             {2.2f, kTextToCentreY - 20}}},
                           {"alpha", {{0.0f, 0.0f}, {0.25f, 1.0f}, {1.8f, 1.0f}, {2.2f, 0.0f}}}});
}

} // namespace

bool SaveFlipThePlatePlate(const std::string& world, int type, const std::function<void(TCanvas&)>& dish)
{
    using TChina = void (*)(TCanvas&, TRgba);
    static const TChina kChina[kFlipThePlateTypes] = {RoundChina, SquareChina, OvalChina, ScallopedChina};
    const TTableLook* look = WorldLook(world);
    if (!look || type < 1 || type > kFlipThePlateTypes)
        return false;
    TCanvas c(kPlateSize, kPlateSize);
    kChina[type - 1](c, look->rim);
    dish(c);
    return c.Save(std::string(kFolder) + world + "/plate_" + std::to_string(type) + ".png");
}

bool FlipThePlatePack()
{
    for (const TTableLook& world : FlipThePlateWorlds())
        if (!FaceDownPlate(world) || !TableBackground(world))
            return false;
    return SharedFlipThePlatePictures() && FlipThePlateSounds() && TextCurves();
}

} // namespace makeassets
