#include "haunted_house_pack.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "canvas.h"
#include "frame_strip.h"
#include "kitchen_pack.h"
#include "palette.h"

namespace makeassets {
namespace {

constexpr const char* kHauntedHouseItems = "restaurants/haunted_house/items/";
constexpr const char* kHauntedHouseKitchen = "restaurants/haunted_house/kitchen/";

const TRgba kNoodle{245, 215, 110, 255};
const TRgba kRawNoodle{240, 225, 170, 255};
const TRgba kBurntDish{55, 45, 40, 255};
const TRgba kMeatball{140, 75, 45, 255};
const TRgba kRawMeatball{225, 120, 130, 255};
const TRgba kJelly{150, 80, 200, 255};

// Paints one picture with its top left corner at (x, y) of the canvas.
using TPainter = std::function<void(TCanvas&, float x, float y)>;

// A round bite out of the picture's right side, bigger on every later frame.
void Bite(TCanvas& c, float left, float top, int frame)
{
    if (frame == 0)
        return;
    const float r = 7.0f + 4.0f * float(frame);
    const float cx = left + 46 - 2.0f * float(frame), cy = top + 20;
    c.CutRoundedBox(cx - r, cy - r, cx + r, cy + r, r);
    c.CutRoundedBox(cx - r * 0.6f, cy + r * 0.5f, cx + r * 1.4f, cy + r * 2.5f, r);
}

// A still picture, or a dish eaten in three frames (whole, then bite by bite).
bool Item(const std::string& name, const TPainter& paint, bool bites)
{
    const std::string path = std::string(kHauntedHouseItems) + name;
    if (!bites)
    {
        TCanvas c(kItemSize, kItemSize);
        paint(c, 0, 0);
        return c.Save(path + ".png");
    }
    return WriteFrameStrip(
        path, kItemSize, kItemSize, 3,
        [&](TCanvas& c, float left, int frame) {
            paint(c, left, 0);
            Bite(c, left, 0, frame);
        },
        {}, name + ": whole, then bite by bite.");
}

// A nest of noodles: rings of thick strands in the colour, outlined.
void Nest(TCanvas& c, float x, float y, TRgba colour)
{
    c.Ellipse(x + 24, y + 28, 20, 13, kInk);
    c.Ellipse(x + 24, y + 28, 18, 11, colour);
    const TRgba strand = {uint8_t(colour.r * 0.8f), uint8_t(colour.g * 0.75f), uint8_t(colour.b * 0.6f), 255};
    for (int loop = 0; loop < 4; ++loop)
    {
        const float r = 4.0f + 3.5f * float(loop);
        c.Ring(x + 24 + float(loop % 2) * 2, y + 28, r + 1, r, strand);
    }
}

// Three balls in a heap, each with a highlight.
void Balls(TCanvas& c, float x, float y, TRgba colour)
{
    for (const auto& [bx, by] : {std::pair{15.0f, 32.0f}, {33.0f, 32.0f}, {24.0f, 19.0f}})
    {
        c.Disc(x + bx, y + by, 10, kInk);
        c.Disc(x + bx, y + by, 8.5f, colour);
        c.Disc(x + bx - 3, y + by - 3, 2.5f, {255, 255, 255, 110});
    }
}

// One eyeball: white, a coloured iris and a pupil, with two veins in the vein colour.
void Eye(TCanvas& c, float cx, float cy, float r, TRgba iris, TRgba vein)
{
    c.Disc(cx, cy, r + 1.5f, kInk);
    c.Disc(cx, cy, r, kBone);
    c.Line(cx - r * 0.9f, cy - r * 0.2f, cx - r * 0.3f, cy, 1.2f, vein);
    c.Line(cx + r * 0.9f, cy + r * 0.3f, cx + r * 0.35f, cy + r * 0.1f, 1.2f, vein);
    c.Disc(cx + r * 0.15f, cy - r * 0.1f, r * 0.5f, iris);
    c.Disc(cx + r * 0.15f, cy - r * 0.1f, r * 0.22f, kInk);
    c.Disc(cx - r * 0.2f, cy - r * 0.45f, r * 0.18f, {255, 255, 255, 220});
}

// A wobbling jelly ghost: a rounded dome with a wavy hem and two dark eyes.
void JellyGhost(TCanvas& c, float cx, float base, float w, float h, TRgba colour)
{
    const auto body = [=](float x, float y) {
        const float dx = (x - cx) / w;
        if (std::abs(dx) > 1)
            return false;
        const float hem = base - 2.5f * std::cos((x - cx) / w * 9.42f);
        const float top = base - h;
        if (y > hem)
            return false;
        if (y > top + w)
            return true;
        const float dy = (y - (top + w)) / w;
        return dx * dx + dy * dy <= 1;
    };
    c.Paint([=](float x,
                float y) { return body(x - 1.5f, y) || body(x + 1.5f, y) || body(x, y - 1.5f) || body(x, y + 1.5f); },
            kInk);
    c.Paint(body, colour);
    c.Disc(cx - w * 0.35f, base - h * 0.6f, w * 0.16f, kInk);
    c.Disc(cx + w * 0.35f, base - h * 0.6f, w * 0.16f, kInk);
    c.Ellipse(cx - w * 0.45f, base - h * 0.85f, w * 0.14f, w * 0.22f, {255, 255, 255, 120});
}

// A bat-shaped biscuit: a round body with two scalloped wings.
void BatBiscuit(TCanvas& c, float cx, float cy, float s, TRgba colour)
{
    const auto bat = [=](float x, float y) {
        const float dx = (x - cx) / s, dy = (y - cy) / s;
        if (dx * dx + dy * dy < 0.16f)
            return true; // the body
        const float ax = std::abs(dx);
        if (ax > 1.0f || dy < -0.35f)
            return false;
        // The wing: from the body up to its tip, its lower edge scalloped.
        const float edge = 0.25f - 0.12f * std::abs(std::sin(ax * 9.42f)) + ax * 0.05f;
        return dy < edge && dy > -0.35f + ax * 0.1f;
    };
    c.Paint(
        [=](float x, float y) { return bat(x - 1.5f, y) || bat(x + 1.5f, y) || bat(x, y - 1.5f) || bat(x, y + 1.5f); },
        kInk);
    c.Paint(bat, colour);
    c.Polygon({cx - s * 0.3f, cy - s * 0.3f, cx - s * 0.2f, cy - s * 0.6f, cx - s * 0.1f, cy - s * 0.35f}, colour);
    c.Polygon({cx + s * 0.3f, cy - s * 0.3f, cx + s * 0.2f, cy - s * 0.6f, cx + s * 0.1f, cy - s * 0.35f}, colour);
    c.Disc(cx - s * 0.14f, cy - s * 0.08f, s * 0.07f, {250, 60, 60, 255});
    c.Disc(cx + s * 0.14f, cy - s * 0.08f, s * 0.07f, {250, 60, 60, 255});
}

bool Items()
{
    const TRgba brownIris{130, 80, 40, 255}, greenIris{60, 170, 70, 255};
    const TRgba redVein{220, 70, 70, 255}, pinkVein{240, 120, 170, 255};
    // Raw spaghetti: a bundle of straight sticks tied with a red string.
    const TPainter rawSpaghetti = [](TCanvas& c, float x, float y) {
        c.RoundedBox(x + 8, y + 17, x + 40, y + 33, 5, kInk);
        for (float s = 0; s < 5; ++s)
            c.RoundedBox(x + 9, y + 18.5f + s * 3, x + 39, y + 20.5f + s * 3, 1, kRawNoodle);
        c.RoundedBox(x + 21, y + 15, x + 26, y + 35, 2, {200, 50, 50, 255});
    };
    const bool ok =
        Item("spaghetti_raw", rawSpaghetti, false) &&
        Item(
            "spaghetti", [](TCanvas& c, float x, float y) { Nest(c, x, y, kNoodle); }, true) &&
        Item(
            "spaghetti_bad", [](TCanvas& c, float x, float y) { Nest(c, x, y, kBurntDish); }, false) &&
        Item(
            "meatballs_raw", [](TCanvas& c, float x, float y) { Balls(c, x, y, kRawMeatball); }, false) &&
        Item(
            "meatballs", [](TCanvas& c, float x, float y) { Balls(c, x, y, kMeatball); }, true) &&
        Item(
            "meatballs_bad", [](TCanvas& c, float x, float y) { Balls(c, x, y, kBurntDish); }, false) &&
        Item(
            "brown_eyes",
            [=](TCanvas& c, float x, float y) {
                Eye(c, x + 16, y + 28, 9, brownIris, redVein);
                Eye(c, x + 32, y + 22, 9, brownIris, redVein);
            },
            true) &&
        Item(
            "green_eyes",
            [=](TCanvas& c, float x, float y) {
                Eye(c, x + 16, y + 28, 9, greenIris, pinkVein);
                Eye(c, x + 32, y + 22, 9, greenIris, pinkVein);
            },
            true) &&
        Item(
            "dessert", [](TCanvas& c, float x, float y) { JellyGhost(c, x + 24, y + 40, 15, 32, kJelly); }, true) &&
        Item(
            "snack",
            [](TCanvas& c, float x, float y) {
                BatBiscuit(c, x + 24, y + 26, 21, {150, 95, 50, 255});
            },
            true);
    if (!ok)
        return false;

    // The plate the dishes are served on: dark pewter with a violet rim.
    TCanvas plate(64, 32);
    plate.Ellipse(32, 16, 31, 15, kInk);
    plate.Ellipse(32, 16, 29, 13, {120, 90, 150, 255});
    plate.Ellipse(32, 16, 22, 9, {200, 200, 210, 255});
    TCanvas dirty(kItemSize, kItemSize);
    dirty.Ellipse(24, 28, 22, 12, kInk);
    dirty.Ellipse(24, 28, 20, 10, {120, 90, 150, 255});
    dirty.Ellipse(24, 28, 15, 7, {200, 200, 210, 255});
    dirty.Ellipse(18, 27, 6, 3, {150, 90, 50, 255});
    dirty.Ellipse(29, 30, 5, 2.5f, {200, 60, 50, 255});
    dirty.Disc(27, 25, 2, {245, 215, 110, 255});
    // What a guest's table holds: a goblet of cola (with ice), a small jelly ghost, a bat biscuit,
    // and the empty goblet.
    const auto goblet = [](TCanvas& c, bool drink, bool ice) {
        c.RoundedBox(6, 4, 26, 28, 8, kInk);
        c.RoundedBox(8, 6, 24, 26, 6, {210, 220, 230, 255});
        if (drink)
            c.RoundedBox(8, 12, 24, 26, 6, {90, 40, 30, 255});
        if (ice)
            for (const float x : {11.0f, 18.0f})
                c.RoundedBox(x, 10, x + 6, 16, 1.5f, {220, 245, 255, 255});
        c.RoundedBox(14, 26, 18, 40, 1, kInk);
        c.Ellipse(16, 42, 9, 3.5f, kInk);
        c.Ellipse(16, 41.5f, 7, 2.2f, {170, 170, 185, 255});
    };
    TCanvas cola(32, 48), colaIce(32, 48), dessert(40, 40), snack(40, 40), glass(kItemSize, kItemSize);
    goblet(cola, true, false);
    goblet(colaIce, true, true);
    JellyGhost(dessert, 20, 34, 12, 26, kJelly);
    BatBiscuit(snack, 20, 22, 18, {150, 95, 50, 255});
    glass.RoundedBox(14, 6, 34, 30, 8, kInk);
    glass.RoundedBox(16, 8, 32, 28, 6, {210, 220, 230, 255});
    glass.RoundedBox(16, 22, 32, 28, 3, {120, 70, 50, 160});
    glass.RoundedBox(22, 28, 26, 40, 1, kInk);
    glass.Ellipse(24, 42, 9, 3.5f, kInk);
    return plate.Save(std::string(kHauntedHouseItems) + "plate.png") &&
           dirty.Save(std::string(kHauntedHouseItems) + "dirty_plate.png") &&
           cola.Save(std::string(kHauntedHouseItems) + "cola01.png") &&
           colaIce.Save(std::string(kHauntedHouseItems) + "cola_ice01.png") &&
           dessert.Save(std::string(kHauntedHouseItems) + "dessert01.png") &&
           snack.Save(std::string(kHauntedHouseItems) + "snack_bottom01.png") &&
           glass.Save(std::string(kHauntedHouseItems) + "dirty_glass01.png");
}

// A glass jar with a cork and a label, full of eyes of one kind floating in syrup.
bool Jar(const std::string& name, TRgba syrup, TRgba iris, TRgba vein, TRgba label)
{
    TCanvas c(64, 64);
    c.RoundedBox(12, 10, 52, 62, 10, kInk);
    c.RoundedBox(15, 13, 49, 59, 8, {200, 225, 230, 255});
    c.RoundedBox(15, 24, 49, 59, 8, syrup);
    Eye(c, 24, 34, 6, iris, vein);
    Eye(c, 40, 40, 6, iris, vein);
    Eye(c, 28, 50, 6, iris, vein);
    c.RoundedBox(20, 2, 44, 13, 3, kInk);
    c.RoundedBox(22, 4, 42, 11, 2, {170, 120, 70, 255});
    c.RoundedBox(18, 42, 46, 47, 1, label);
    c.Disc(22, 19, 2.5f, {255, 255, 255, 160});
    return c.Save(std::string(kHauntedHouseKitchen) + name + ".png");
}

bool HauntedHouseSources()
{
    // The meatball tray: a dented tin tray of raw meatballs.
    TCanvas tray(64, 64);
    tray.RoundedBox(4, 30, 60, 56, 6, kInk);
    tray.ShadedBox(7, 33, 57, 53, 4, {170, 175, 185, 255}, {120, 125, 135, 255});
    for (const auto& [x, y] : {std::pair{18.0f, 36.0f}, {32.0f, 34.0f}, {46.0f, 36.0f}, {25.0f, 26.0f}, {39.0f, 26.0f}})
    {
        tray.Disc(x, y, 8, kInk);
        tray.Disc(x, y, 6.5f, kRawMeatball);
        tray.Disc(x - 2, y - 2, 2, {255, 255, 255, 110});
    }
    // The spaghetti crate: a wooden box with bundles of dry sticks standing up out of it.
    TCanvas crate(64, 64);
    for (float x = 14; x <= 48; x += 5)
    {
        crate.RoundedBox(x - 2, 6 + float(int(x) % 3) * 3, x + 2, 40, 1, kInk);
        crate.RoundedBox(x - 1, 7 + float(int(x) % 3) * 3, x + 1, 40, 1, kRawNoodle);
    }
    crate.RoundedBox(6, 28, 58, 60, 4, kInk);
    crate.ShadedBox(9, 31, 55, 57, 3, {150, 105, 65, 255}, {110, 75, 45, 255});
    for (const float y : {40.0f, 49.0f})
        crate.Line(9, y, 55, y, 1.5f, {80, 55, 35, 255});
    crate.RoundedBox(22, 36, 42, 46, 2, kCream);
    crate.Line(25, 41, 39, 41, 2, {200, 50, 50, 255});
    // The dessert cauldron: a black pot of violet jelly with a ghost rising out of it.
    TCanvas cauldron(64, 64);
    JellyGhost(cauldron, 32, 34, 11, 26, kJelly);
    cauldron.Ellipse(32, 44, 26, 17, kInk);
    cauldron.Ellipse(32, 44, 23, 14, {60, 55, 70, 255});
    cauldron.Ellipse(32, 32, 24, 6, kInk);
    cauldron.Ellipse(32, 32, 21, 4, kJelly);
    for (const float x : {16.0f, 48.0f})
        cauldron.RoundedBox(x - 3, 54, x + 3, 62, 2, kInk);
    // The biscuit tin: an orange tin with a bat biscuit on its lid.
    TCanvas tin(64, 64);
    tin.RoundedBox(6, 18, 58, 60, 6, kInk);
    tin.ShadedBox(9, 21, 55, 57, 4, {240, 140, 40, 255}, {200, 100, 30, 255});
    tin.RoundedBox(4, 14, 60, 24, 4, kInk);
    tin.RoundedBox(6, 16, 58, 22, 3, {250, 170, 60, 255});
    BatBiscuit(tin, 32, 40, 20, {120, 70, 40, 255});
    // The pan on a stove with spaghetti or meatballs cooking in it.
    TCanvas panSpaghetti(kItemSize, kItemSize), panMeatballs(kItemSize, kItemSize);
    Nest(panSpaghetti, 0, -2, kNoodle);
    Balls(panMeatballs, 0, -2, kMeatball);
    const std::string kitchen = kHauntedHouseKitchen;
    return tray.Save(kitchen + "meatball_tray.png") && crate.Save(kitchen + "spaghetti_crate.png") &&
           cauldron.Save(kitchen + "dessert_box.png") && tin.Save(kitchen + "snack_box.png") &&
           Jar("jar_brown_eyes", {235, 200, 140, 255}, {130, 80, 40, 255}, {220, 70, 70, 255}, {120, 80, 50, 255}) &&
           Jar("jar_pink_eyes", {245, 170, 200, 255}, {60, 170, 70, 255}, {240, 120, 170, 255}, {60, 150, 70, 255}) &&
           panSpaghetti.Save(kitchen + "stove/spaghetti.png") && panMeatballs.Save(kitchen + "stove/meatballs.png");
}

} // namespace

bool HauntedHouseKitchen()
{
    for (const char* folder : {"restaurants/haunted_house/items", "restaurants/haunted_house/kitchen/stove"})
        std::filesystem::create_directories(folder);
    return Items() && HauntedHouseSources();
}

} // namespace makeassets
