/*
 * Paints the cooking stations in layers: body, vessel, lid, oil and food are separate pictures on
 * clear canvases, and two curve files go with the glows. The "left" flag picks both the shape and
 * the folder, so left and right pictures can share a file name. PsMainStationsPack makes the
 * folders first and then chains the steps with &&, so the first failure skips the rest and leaves
 * the files already written in place.
 */
#include "ps_mainst_pack.h"

#include <filesystem>
#include <string>

#include "canvas.h"
#include "curve_writer.h"
#include "frame_strip.h"
#include "palette.h"
#include "ps_palette.h"

namespace makeassets {
namespace {

const TRgba kBrick{170, 80, 55, 255};
const TRgba kBrickDark{120, 50, 35, 255};
const TRgba kMortar{215, 190, 160, 255};
const TRgba kIronLight{120, 120, 135, 255};
const TRgba kFirebox{40, 20, 15, 255};
const TRgba kEmber{250, 140, 40, 255};
const TRgba kStoveBrass{235, 185, 70, 255};
const TRgba kOil{240, 200, 70, 230};
const TRgba kOilLight{255, 235, 150, 255};
const TRgba kRawMeat{215, 90, 95, 255};
const TRgba kFat{250, 225, 225, 255};
const TRgba kCookedMeat{160, 90, 45, 255};
const TRgba kRawFish{170, 185, 200, 255};
const TRgba kGoldFish{225, 160, 60, 255};
const TRgba kBurnt{45, 35, 30, 255};
const TRgba kSmoke{120, 115, 110, 200};

constexpr int kStationW = 96;
constexpr int kStationH = 96;

// A station's body: a left station is a brick stove with a fire door, a right one an iron range
// with a grill plate. The upgraded look has brass trim and a brass star.
bool StationBody(bool left, const std::string& name, bool upgraded)
{
    TCanvas c(kStationW, kStationH);
    // Shows as a 3 pixel frame, since the body's shaded box is painted 3 pixels further in on each
    // side.
    const TRgba trim = upgraded ? kStoveBrass : kInk;
    if (left)
    {
        c.RoundedBox(4, 30, 92, 94, 6, trim);
        c.ShadedBox(7, 33, 89, 91, 4, kBrick, kBrickDark);
        for (int row = 0; row < 5; ++row) // mortar lines
        {
            const float y = 44.0f + 10.0f * float(row);
            c.Line(8, y, 88, y, 1, kMortar);
            for (int col = 0; col < 5; ++col)
            {
                // Upright joints are 18 apart, and odd rows shift by 9, half a brick, to give a
                // running bond: row 0 starts at x 16, row 1 at x 25. Each joint spans the 10
                // pixels above its row's line.
                const float x = 16.0f + 18.0f * float(col) + (row % 2 ? 9.0f : 0.0f);
                c.Line(x, y - 10, x, y, 1, kMortar);
            }
        }
        // Comes after the bricks so that it hides the mortar lines behind it.
        c.RoundedBox(30, 58, 66, 84, 5, kInk); // fire door
        c.RoundedBox(33, 61, 63, 81, 4, kFirebox);
        c.Ellipse(48, 76, 10, 4, kEmber);
    }
    else
    {
        c.RoundedBox(4, 30, 92, 94, 6, trim);
        c.ShadedBox(7, 33, 89, 91, 4, kIronLight, kIron);
        c.RoundedBox(12, 36, 84, 46, 2, kInk); // grill plate edge
        for (int bar = 0; bar < 6; ++bar)
            c.Line(16.0f + 13.0f * float(bar), 37, 16.0f + 13.0f * float(bar), 45, 2, kIronLight);
        for (int knob = 0; knob < 3; ++knob)
        {
            c.Disc(26.0f + 22.0f * float(knob), 60, 6, kInk);
            c.Disc(26.0f + 22.0f * float(knob), 60, 4, upgraded ? kStoveBrass : kIronLight);
        }
        c.RoundedBox(20, 70, 76, 86, 3, kFirebox); // oven window
        c.Ellipse(48, 80, 18, 3, kEmber);
    }
    // Painted last, as on a right station it overlaps the corner of the grill plate.
    if (upgraded)
        c.Star(84, 40, 8, 3.5f, 5, kStoveBrass);
    return c.Save(std::string(left ? kMainLeftFolder : kMainRightFolder) + name + ".png");
}

bool StationBodies()
{
    // Once a save fails, ok stays false and && skips the remaining StationBody calls, though the
    // loops run on. A full run gives 18 pictures: three left and six right bodies, each plain and
    // with "upg" after its number, as in "station101upg".
    bool ok = true;
    for (bool upgraded : {false, true})
    {
        const std::string suffix = upgraded ? "upg" : "";
        for (const char* id : {"101", "201", "202"})
            ok = ok && StationBody(true, std::string("station") + id + suffix, upgraded);
        for (const char* id : {"101", "201", "202", "301", "302", "303"})
            ok = ok && StationBody(false, std::string("station") + id + suffix, upgraded);
    }
    return ok;
}

// The vessel on top: a deep black pot with handles on the left, a long-handled pan on the
// right; the second bakeware is copper.
bool Bakeware(bool left, int level)
{
    // Level must be 1 or 2: any other value would paint the iron look yet save it under the second
    // bakeware's name.
    const bool copper = level == 2;
    const TRgba body = copper ? kCopper : kIron;
    const TRgba shade = copper ? kCopperDark : kInk;
    const std::string name = level == 1 ? "bakeware01" : "bakeware02";
    TCanvas c(80, 48);
    if (left)
    {
        // The handles go under the pot, which covers their inner ends from x 8 and x 72.
        c.RoundedBox(2, 14, 12, 22, 3, kInk); // handles
        c.RoundedBox(68, 14, 78, 22, 3, kInk);
        c.RoundedBox(8, 10, 72, 44, 10, kInk);
        c.ShadedBox(11, 13, 69, 41, 8, body, shade);
        c.Ellipse(40, 14, 30, 6, kInk);
    }
    else
    {
        c.Line(62, 24, 79, 14, 5, kInk); // handle
        c.Line(62, 24, 78, 15, 3, shade);
        c.Ellipse(34, 26, 32, 14, kInk);
        c.Ellipse(34, 26, 29, 11, body);
        // Sits 2 pixels higher than the pan's body, so the wall looks 1 pixel thick at the back
        // and 5 at the front, as if seen from slightly above.
        c.Ellipse(34, 24, 24, 8, shade);
    }
    return c.Save(std::string(left ? kMainLeftFolder : kMainRightFolder) + name + ".png");
}

// The lid: a dome with a knob, wide enough to cover the vessel.
bool Lid(bool left)
{
    TCanvas c(72, 40);
    c.Paint(
        [](float x, float y) {
            // The upper half of an ellipse centred on (36, 32): the first test keeps points inside
            // it, and y <= 32 cuts off the lower half. The top is at y 8, and the coloured dome
            // below is 3 pixels smaller all round.
            return (x - 36) * (x - 36) / (34.0f * 34.0f) + (y - 32) * (y - 32) / (24.0f * 24.0f) <= 1 && y <= 32;
        },
        kInk);
    c.Paint(
        [](float x, float y) {
            return (x - 36) * (x - 36) / (31.0f * 31.0f) + (y - 32) * (y - 32) / (21.0f * 21.0f) <= 1 && y <= 31;
        },
        left ? kIronLight : kCopper);
    c.RoundedBox(30, 4, 42, 12, 3, kInk);
    c.RoundedBox(32, 6, 40, 10, 2, kStoveBrass);
    // Covers the flat lower edges of both domes.
    c.RoundedBox(2, 30, 70, 35, 2, kInk);
    return c.Save(std::string(left ? kMainLeftFolder : kMainRightFolder) + "lid.png");
}

// The hot oil in the pot: a golden surface whose glints move from frame to frame.
bool Oil()
{
    return WriteFrameStrip(
        std::string(kMainLeftFolder) + "oil", 60, 24, 3,
        [](TCanvas& c, float l, int frame) {
            // Here l is the left edge of the current frame in the strip, so every x must be added
            // to it or the frames would be drawn over each other.
            c.Ellipse(l + 30, 12, 28, 10, kOil);
            // The glints move 3 pixels to the right per frame and swap between y 9 and y 14.
            // Frames count from 0 here, so the last glint ends up centred at l + 50, still inside
            // the 60 pixel frame.
            for (int glint = 0; glint < 3; ++glint)
                c.Ellipse(l + 12 + 16.0f * float(glint) + 3.0f * float(frame), 9.0f + float((glint + frame) % 2) * 5.0f,
                          4, 1.5f, kOilLight);
        },
        {{"main", 200, {1, 2, 3}, true}}, "The hot oil in a left station's pot");
}

// The food as it lies in the vessel, seen from above.
enum class eFood
{
    kSlab,  // left raw food and its dish
    kFish,  // right raw food and its dish
    kFries, // the potato and its fries
};

// The raw flag changes the shape for the slab (a streak of fat or three grill marks) and the
// potato (whole or cut into sticks); the fish ignores it, so its looks differ by colour alone.
void PaintFood(TCanvas& c, eFood food, TRgba colour, bool raw)
{
    switch (food)
    {
    case eFood::kSlab:
        c.RoundedBox(12, 14, 52, 38, 10, kInk);
        c.RoundedBox(14, 16, 50, 36, 9, colour);
        if (raw)
            c.Line(18, 24, 44, 30, 2, kFat);
        else
            for (int mark = 0; mark < 3; ++mark)
                c.Line(20.0f + 10.0f * float(mark), 18, 26.0f + 10.0f * float(mark), 34, 2, kBurnt);
        break;
    case eFood::kFish:
        c.Ellipse(28, 26, 18, 9, kInk);
        c.Ellipse(28, 26, 16, 7, colour);
        c.Polygon({44, 26, 56, 16, 56, 36}, kInk);
        c.Polygon({45, 26, 54, 19, 54, 33}, colour);
        c.Disc(18, 24, 2, kInk);
        break;
    case eFood::kFries:
        if (raw)
        {
            c.Ellipse(32, 26, 18, 12, kInk);
            c.Ellipse(32, 26, 16, 10, colour);
            c.Disc(26, 22, 1.5f, kCookedMeat);
            c.Disc(38, 30, 1.5f, kCookedMeat);
        }
        else
            for (int stick = 0; stick < 6; ++stick)
                c.Line(16.0f + 6.0f * float(stick), 38, 22.0f + 6.0f * float(stick), 14.0f + float(stick % 3) * 3.0f, 4,
                       colour);
        break;
    }
}

bool StationFood(const char* folder, const std::string& name, eFood food, TRgba colour, bool raw, bool burnt)
{
    TCanvas c(64, 48);
    PaintFood(c, food, colour, raw);
    // Painted after the food so that the half-clear puffs lie over it; their centres alternate
    // between y 10 and y 6, which keeps the 5 pixel discs on the canvas.
    if (burnt)
        for (int puff = 0; puff < 3; ++puff)
            c.Disc(20.0f + 12.0f * float(puff), 10.0f - float(puff % 2) * 4.0f, 5, kSmoke);
    return c.Save(std::string(folder) + name + ".png");
}

bool StationFoods()
{
    // The raw, cooked and burnt pictures of one food share a number, and both folders use the same
    // names, so the folder alone tells the left "item01" from the right one.
    return StationFood(kMainLeftFolder, "item_raw01", eFood::kSlab, kRawMeat, true, false) &&
           StationFood(kMainLeftFolder, "item01", eFood::kSlab, kCookedMeat, false, false) &&
           StationFood(kMainLeftFolder, "item_bad01", eFood::kSlab, kBurnt, false, true) &&
           StationFood(kMainRightFolder, "item_raw01", eFood::kFish, kRawFish, true, false) &&
           StationFood(kMainRightFolder, "item01", eFood::kFish, kGoldFish, false, false) &&
           StationFood(kMainRightFolder, "item_bad01", eFood::kFish, kBurnt, false, true) &&
           StationFood(kMainRightFolder, "item_raw02", eFood::kFries, kPotato, true, false) &&
           StationFood(kMainRightFolder, "item02", eFood::kFries, kFries, false, false) &&
           StationFood(kMainRightFolder, "item_bad02", eFood::kFries, kBurnt, false, true);
}

// The oven glow's flicker and the grill glow's slow breathing.
bool GlowCurves()
{
    // Both curves end on the value they start with (scale 1.0, alpha 0.35), so they can repeat
    // without a jump.
    return WriteCurveFile("config/curves/fx_flame_blink.xml",
                          {{"scale", {{0.0f, 1.0f}, {0.15f, 1.08f}, {0.3f, 0.96f}, {0.45f, 1.05f}, {0.6f, 1.0f}}}}) &&
           WriteCurveFile("config/curves/fx_stove_bright.xml",
                          {{"alpha", {{0.0f, 0.35f}, {0.6f, 0.9f}, {1.2f, 0.35f}}}});
}

} // namespace

bool PsMainStationsPack()
{
    // Both station folder names end in a slash because the savers append the file name directly;
    // the curves need their own folder.
    for (const char* folder : {kMainLeftFolder, kMainRightFolder, "config/curves"})
        std::filesystem::create_directories(folder);
    return StationBodies() && Bakeware(true, 1) && Bakeware(true, 2) && Bakeware(false, 1) && Bakeware(false, 2) &&
           Lid(true) && Lid(false) && Oil() && StationFoods() && GlowCurves();
}

} // namespace makeassets
