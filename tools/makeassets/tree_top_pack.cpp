#include "tree_top_pack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "canvas.h"
#include "cooks_pack.h"
#include "frame_strip.h"
#include "hog_scenes.h"
#include "ox/imagefile.h"
#include "ox/str.h"
#include "palette.h"

namespace makeassets {
namespace {

namespace fs = std::filesystem;

const std::string kFrom = "restaurants/log_ride/";
const std::string kTreeTopFolder = "restaurants/tree_top/";
const std::string kTreeTopItems = kTreeTopFolder + "items/";
const std::string kTreeTopKitchen = kTreeTopFolder + "kitchen/";
const std::string kGranny = kTreeTopFolder + "kitchen/granny/";

const TRgba kBark{120, 80, 45, 255};
const TRgba kDarkBark{80, 52, 30, 255};
const TRgba kLeaf{80, 160, 60, 255};
const TRgba kDarkLeaf{45, 110, 45, 255};
const TRgba kPork{235, 140, 140, 255};
const TRgba kRoast{190, 110, 55, 255};
const TRgba kBurntFood{55, 40, 35, 255};
const TRgba kPepper{90, 170, 60, 255};
const TRgba kStick{215, 180, 120, 255};
const TRgba kTreeTopRice{250, 248, 235, 255};
const TRgba kRaw{235, 225, 195, 255};

// ---- The log ride's pieces in the tree tops' colours ----

void ToHsv(float r, float g, float b, float& h, float& s, float& v)
{
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    if (d <= 0)
        h = 0;
    else if (mx == r)
        h = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
    else if (mx == g)
        h = 60.0f * ((b - r) / d + 2.0f);
    else
        h = 60.0f * ((r - g) / d + 4.0f);
}

void FromHsv(float h, float s, float v, float& r, float& g, float& b)
{
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
    const int sector = int(h / 60.0f) % 6;
    const float table[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    r = table[sector][0] + m;
    g = table[sector][1] + m;
    b = table[sector][2] + m;
}

// The tree tops' turn of a colour: the log cabin's browns and tans (hues 10 to 50) become moss
// and olive greens, the hues beside them turn less, blues, greens and greys stay as they are.
void Leafy(uint8_t& red, uint8_t& green, uint8_t& blue)
{
    float h, s, v;
    ToHsv(red / 255.0f, green / 255.0f, blue / 255.0f, h, s, v);
    if (s < 0.12f)
        return;
    float weight = 0;
    if (h >= 10 && h <= 50)
        weight = 1;
    else if (h > 50 && h < 75)
        weight = (75 - h) / 25.0f;
    else if (h < 10)
        weight = std::max(0.0f, h) / 10.0f;
    h += 45.0f * weight;
    float r, g, b;
    FromHsv(std::fmod(h, 360.0f), s, v, r, g, b);
    red = uint8_t(std::lround(r * 255));
    green = uint8_t(std::lround(g * 255));
    blue = uint8_t(std::lround(b * 255));
}

// Reads a picture of the log ride and writes it into the tree tops, turned by Leafy.
bool Turned(const fs::path& from, const fs::path& to)
{
    uint8_t* pixels = nullptr;
    int32_t w = 0, h = 0;
    bool alpha = false;
    if (!VT51::EzPngLoadImage(VT51::str(("::" + from.string()).c_str()), &pixels, &w, &h, nullptr, &alpha))
        return false;
    std::vector<uint8_t> bgra(pixels, pixels + size_t(w) * size_t(h) * 4);
    VT51::EzPngFreeImage(pixels);
    for (size_t i = 0; i < bgra.size(); i += 4)
        Leafy(bgra[i + 2], bgra[i + 1], bgra[i]);
    // The file layer opens a real path only when the file exists already.
    if (std::FILE* file = std::fopen(to.string().c_str(), "ab"))
        std::fclose(file);
    return VT51::EzPngSaveImage(VT51::str(("::" + to.string()).c_str()), 1.0f, w, h, w * 4, bgra.data());
}

// Every file of the log ride's folder into the tree tops' folder: pictures turned, unless kept as
// they are (foods, flames, gauges, the guests' colours); animation files copied; skipped ones
// (what the tree tops draw for themselves) left out.
bool TurnFolder(const std::string& folder, const std::set<std::string>& keep, const std::set<std::string>& skip,
                const std::string& from = kFrom, const std::string& world = kTreeTopFolder)
{
    fs::create_directories(world + folder);
    for (const auto& entry : fs::recursive_directory_iterator(from + folder))
    {
        const std::string relative = fs::relative(entry.path(), from).generic_string();
        const fs::path to = world + relative;
        if (entry.is_directory())
        {
            if (!skip.count(relative))
                fs::create_directories(to);
            continue;
        }
        const std::string stem = (fs::path(relative).parent_path() / fs::path(relative).stem()).generic_string();
        if (skip.count(stem) || skip.count(fs::path(relative).parent_path().generic_string()))
            continue;
        std::error_code error;
        if (entry.path().extension() != ".png" || keep.count(stem) || keep.count(folder))
        {
            fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing, error);
            if (error)
                return false;
        }
        else if (!Turned(entry.path(), to))
            return false;
    }
    return true;
}

bool TurnedPieces()
{
    const std::set<std::string> keepKitchen = {
        "kitchen/stove/meat",       "kitchen/stove/cook_progress", "kitchen/stove/bad_progress",
        "kitchen/stove/burn_icon",  "kitchen/stove/coals",         "kitchen/stove/cook_effect",
        "kitchen/stove/safe_flame", "kitchen/stove/steam",         "kitchen/stove/steam_bad",
        "kitchen/meat_tray",        "kitchen/souse_red",           "kitchen/souse_white",
        "kitchen/chili_progress",   "kitchen/jukebox_progress",    "kitchen/phone_progress",
        "kitchen/progress_coffee",  "kitchen/phone_timer",         "kitchen/cola_flow"};
    const std::set<std::string> skipKitchen = {"kitchen/granny",      "kitchen/potato_crate", "kitchen/breadbin1",
                                               "kitchen/breadbin2",   "kitchen/minced_meat",  "kitchen/stove/cutlet",
                                               "kitchen/stove/potato"};
    // The guests' chairs and trays keep their colours: a guest sits on the chair of its colour.
    std::set<std::string> keepChairs = {"chairs/chair_nums"};
    for (const char* colour : {"gray", "red", "green", "blue", "yellow", "purple", "turquoise"})
        keepChairs.insert(std::string("chairs/chair_") + colour + "01");
    for (const char* colour : {"grey", "red", "green", "blue", "yellow", "purple", "turquoise"})
        keepChairs.insert(std::string("chairs/tray_") + colour + "01");
    // The tree tops paint their own walls.
    const std::set<std::string> skipInterior = {"interior/wall01", "interior/wall02", "interior/wall03"};
    fs::create_directories(kTreeTopFolder);
    return TurnFolder("kitchen", keepKitchen, skipKitchen) && TurnFolder("chairs", keepChairs, {}) &&
           TurnFolder("objects", {}, {}) && TurnFolder("interior", {}, skipInterior) &&
           Turned(kFrom + "car.png", kTreeTopFolder + "car.png") &&
           Turned(kFrom + "car_back.png", kTreeTopFolder + "car_back.png");
}

// The shop's icons and previews of the tree tops' upgrades: the log ride's, in the tree tops'
// colours.
bool ShopPictures()
{
    fs::create_directories("shop/tree_top");
    return TurnFolder("icons", {}, {}, "shop/log_ride/", "shop/tree_top/") &&
           TurnFolder("objects", {}, {}, "shop/log_ride/", "shop/tree_top/");
}

// The foods and table items the tree tops share with the log ride, as they are.
bool SharedItems()
{
    fs::create_directories(kTreeTopItems);
    for (const char* name : {"cola", "cola01", "cola_ice01", "dessert", "dessert01", "dirty_glass", "dirty_glass01",
                             "dirty_plate", "ice", "meat", "meat_bad", "meat_raw", "plate", "snack", "snack_bottom01",
                             "souse_red", "souse_white", "coffee", "chili"})
        for (const char* extension : {".png", ".xml"})
        {
            const fs::path from = kFrom + "items/" + name + extension;
            if (!fs::exists(from))
                continue;
            std::error_code error;
            fs::copy_file(from, kTreeTopItems + name + extension, fs::copy_options::overwrite_existing, error);
            if (error)
                return false;
        }
    return true;
}

// ---- The tree tops' own foods ----

using TPaint = std::function<void(TCanvas&, float left)>;

// A food picture of 48 x 48; a ready food is a strip of three bite frames (whole, then bitten
// from the right), written with its frames as the dish visual steps them.
bool Food(const std::string& name, int frames, const TPaint& paint)
{
    constexpr int kSide = 48;
    const std::string path = kTreeTopItems + name;
    if (frames == 1)
    {
        TCanvas c(kSide, kSide);
        paint(c, 0);
        return c.Save(path + ".png");
    }
    return WriteFrameStrip(
        path, kSide, kSide, frames,
        [&](TCanvas& c, float left, int frame) {
            paint(c, left);
            // Each bite takes a bigger round piece off the right-hand side.
            const float bites[2][2] = {{41, 20}, {33, 30}};
            for (int bite = 0; bite < frame && bite < 2; ++bite)
            {
                const float x = left + bites[bite][0], y = bites[bite][1];
                c.CutRoundedBox(x - 10, y - 10, x + 10, y + 10, 10);
            }
        },
        {}, name + ": whole, then bite by bite.");
}

// A mound of rice on the left of the plate.
TPaint RiceMound(TRgba grain, TRgba shade)
{
    return [=](TCanvas& c, float l) {
        c.Ellipse(l + 24, 30, 19, 12, kInk);
        c.Ellipse(l + 24, 30, 17, 10, shade);
        c.Ellipse(l + 24, 27, 15, 9, grain);
        for (int i = 0; i < 9; ++i)
            c.Ellipse(l + 13 + 2.8f * float(i), 24 + 5 * float(i % 3), 2, 1.2f, shade);
    };
}

// Raw rice: a tied paper bag of grains.
void RiceBag(TCanvas& c, float l)
{
    c.Polygon({l + 10, 44, l + 38, 44, l + 34, 14, l + 14, 14}, kInk);
    c.Polygon({l + 12, 42, l + 36, 42, l + 32, 16, l + 16, 16}, {225, 200, 150, 255});
    c.Ellipse(l + 24, 13, 9, 5, kInk);
    c.Ellipse(l + 24, 13, 7, 3.5f, kRaw);
    c.Line(l + 17, 18, l + 31, 18, 2.5f, {170, 60, 50, 255});
    for (int i = 0; i < 5; ++i)
        c.Ellipse(l + 17 + 3.5f * float(i), 10 + 2 * float(i % 2), 1.6f, 1, kWhite);
}

// Pieces of pork: four cubes in a square.
TPaint Cubes(TRgba meat, TRgba edge)
{
    return [=](TCanvas& c, float l) {
        const float at[4][2] = {{12, 22}, {25, 19}, {15, 32}, {28, 31}};
        for (const auto& p : at)
        {
            c.RoundedBox(l + p[0] - 1, p[1] - 1, l + p[0] + 11, p[1] + 11, 3, kInk);
            c.RoundedBox(l + p[0], p[1], l + p[0] + 10, p[1] + 10, 2.5f, meat);
            c.RoundedBox(l + p[0], p[1] + 6, l + p[0] + 10, p[1] + 10, 2, edge);
        }
    };
}

// A skewer on its own or threaded with pork and pepper, lying from lower left to upper right.
TPaint Skewer(bool loaded, TRgba meat, TRgba pepper)
{
    return [=](TCanvas& c, float l) {
        c.Line(l + 5, 42, l + 43, 8, 4.5f, kInk);
        c.Line(l + 5, 42, l + 43, 8, 2.5f, kStick);
        c.Disc(l + 5, 42, 3, kInk);
        c.Disc(l + 5, 42, 2, {170, 120, 70, 255});
        if (!loaded)
            return;
        for (int i = 0; i < 4; ++i)
        {
            const float x = l + 14 + 7.5f * float(i), y = 34 - 6.8f * float(i);
            const TRgba colour = i % 2 == 0 ? meat : pepper;
            c.RoundedBox(x - 6, y - 6, x + 6, y + 6, 3, kInk);
            c.RoundedBox(x - 5, y - 5, x + 5, y + 5, 2.5f, colour);
        }
    };
}

// A salad in a wooden bowl: leaves with dots of the salad's colour.
TPaint SaladBowl(TRgba leaves, TRgba dots)
{
    return [=](TCanvas& c, float l) {
        for (int leaf = 0; leaf < 5; ++leaf)
            c.Disc(l + 12 + 6 * float(leaf), 23 + 3 * float(leaf % 2), 7, leaves);
        for (int dot = 0; dot < 3; ++dot)
            c.Disc(l + 16 + 8 * float(dot), 21, 3, dots);
        c.Polygon({l + 4, 28, l + 44, 28, l + 36, 44, l + 12, 44}, kInk);
        c.Polygon({l + 6, 29, l + 42, 29, l + 35, 42, l + 13, 42}, {185, 125, 70, 255});
        c.Line(l + 9, 33, l + 39, 33, 1.5f, {150, 95, 50, 255});
    };
}

bool Foods()
{
    const TRgba redLeaves{200, 60, 70, 255};
    return Food("rice_raw", 1, RiceBag) && Food("rice", 3, RiceMound(kTreeTopRice, {215, 210, 190, 255})) &&
           Food("rice_bad", 1, RiceMound({90, 70, 50, 255}, kBurntFood)) &&
           Food("diced_pork_raw", 1, Cubes(kPork, {250, 220, 215, 255})) &&
           Food("diced_pork", 3, Cubes(kRoast, {140, 75, 35, 255})) &&
           Food("diced_pork_bad", 1, Cubes(kBurntFood, {30, 25, 20, 255})) &&
           Food("skewer", 1, Skewer(false, kPork, kPepper)) &&
           Food("kebab_raw", 1, Skewer(true, kPork, {150, 210, 110, 255})) &&
           Food("kebab", 3, Skewer(true, kRoast, kPepper)) &&
           Food("kebab_bad", 1, Skewer(true, kBurntFood, {50, 60, 40, 255})) &&
           Food("salad_green", 1, SaladBowl(kLeaf, {240, 240, 120, 255})) &&
           Food("salad_red", 1, SaladBowl(redLeaves, kLeaf));
}

// What lies in the pan while it cooks: the ready food on its own, 48 x 48.
bool PanFoods()
{
    const std::string stove = kTreeTopKitchen + "stove/";
    const std::pair<const char*, TPaint> foods[] = {{"rice", RiceMound(kTreeTopRice, {215, 210, 190, 255})},
                                                    {"diced_pork", Cubes(kRoast, {140, 75, 35, 255})},
                                                    {"kebab", Skewer(true, kRoast, kPepper)}};
    for (const auto& [name, paint] : foods)
    {
        TCanvas c(48, 48);
        paint(c, 0);
        if (!c.Save(stove + name + ".png"))
            return false;
    }
    return true;
}

// ---- The tree tops' sources ----

// The rice sack: a burlap sack rolled open, full of grains, 64 x 64.
bool RiceSack()
{
    TCanvas c(64, 64);
    c.Polygon({8, 60, 56, 60, 52, 18, 12, 18}, kInk);
    c.Polygon({10, 58, 54, 58, 50, 20, 14, 20}, {200, 170, 115, 255});
    for (float y = 28; y < 56; y += 7)
        c.Line(14, y, 50, y, 1, {170, 140, 90, 255});
    c.Ellipse(32, 18, 22, 9, kInk);
    c.Ellipse(32, 18, 20, 7, {215, 185, 130, 255});
    c.Ellipse(32, 18, 16, 5, kTreeTopRice);
    for (int i = 0; i < 10; ++i)
        c.Ellipse(20 + 2.6f * float(i), 16 + 3 * float(i % 2), 1.6f, 1, {215, 210, 190, 255});
    c.RoundedBox(22, 36, 42, 48, 3, {120, 160, 80, 255});
    c.Ellipse(32, 42, 5, 3, kTreeTopRice);
    return c.Save(kTreeTopKitchen + "rice_sack.png");
}

// The skewer jar: a glass jar of upright skewers with a leaf label, 64 x 64.
bool SkewerJar()
{
    TCanvas c(64, 64);
    for (int i = 0; i < 6; ++i)
    {
        const float x = 20 + 5 * float(i), top = 4 + 3 * float(i % 3);
        c.Line(x, top, x + (float(i) - 2.5f) * 1.2f, 40, 3.5f, kInk);
        c.Line(x, top, x + (float(i) - 2.5f) * 1.2f, 40, 2, kStick);
    }
    c.RoundedBox(12, 26, 52, 62, 8, kInk);
    c.RoundedBox(14, 28, 50, 60, 6, {200, 230, 235, 170});
    c.RoundedBox(12, 24, 52, 30, 3, kInk);
    c.RoundedBox(14, 25, 50, 29, 2, {150, 190, 200, 255});
    c.RoundedBox(20, 38, 44, 52, 3, kCream);
    c.Ellipse(32, 45, 7, 4, kLeaf);
    c.Line(26, 45, 38, 45, 1, kDarkLeaf);
    return c.Save(kTreeTopKitchen + "skewer_jar.png");
}

// The diced-pork tray beside the chopper: frame i holds i portions, up to the bigger tray's four,
// 72 x 44.
bool DicedPorkTray()
{
    return WriteFrameStrip(
        kTreeTopKitchen + "diced_pork", 72, 44, 5,
        [](TCanvas& c, float l, int frame) {
            c.RoundedBox(l + 2, 8, l + 70, 42, 8, kInk);
            c.ShadedBox(l + 4, 10, l + 68, 40, 6, {205, 215, 220, 255}, {150, 160, 170, 255});
            c.RoundedBox(l + 8, 14, l + 64, 36, 4, {235, 240, 240, 255});
            for (int portion = 0; portion < frame; ++portion)
            {
                const float x = l + 9 + 14 * float(portion);
                for (const auto& [dx, dy] : {std::pair{0.0f, 18.0f}, std::pair{8.0f, 16.0f}, std::pair{4.0f, 25.0f}})
                {
                    c.RoundedBox(x + dx - 1, dy - 1, x + dx + 8, dy + 8, 2, kInk);
                    c.RoundedBox(x + dx, dy, x + dx + 7, dy + 7, 2, kPork);
                }
            }
        },
        {}, "The diced-pork tray: frame i holds i portions.");
}

// ---- The salad cook ----

// A cook in a leaf-green apron and a straw hat, with bobbing frames; timelines for standing,
// working, bringing and walking back.
bool StrawHatCook()
{
    const TRgba apron{70, 150, 90, 255}, hat{230, 200, 110, 255}, skin{240, 205, 170, 255};
    return WriteFrameStrip(kGranny + "granny", 64, 96, 4,
                           [=](TCanvas& c, float l, int frame) {
                               const float bob = float(frame % 2) * 2.0f, arm = frame >= 2 ? 8.0f : 0.0f;
                               c.RoundedBox(l + 12, 36 + bob, l + 52, 94, 14, kInk);
                               c.RoundedBox(l + 15, 39 + bob, l + 49, 91, 12, {200, 90, 70, 255});
                               c.RoundedBox(l + 20, 50 + bob, l + 44, 88, 6, apron);
                               c.Ellipse(l + 32, 62 + bob, 5, 3, kWhite);
                               c.Disc(l + 32, 24 + bob, 15, kInk);
                               c.Disc(l + 32, 24 + bob, 13, skin);
                               c.Disc(l + 27, 24 + bob, 2, kInk);
                               c.Disc(l + 37, 24 + bob, 2, kInk);
                               c.Line(l + 28, 30 + bob, l + 36, 30 + bob, 1.5f, kInk);
                               c.Ellipse(l + 32, 12 + bob, 22, 5, kInk);
                               c.Ellipse(l + 32, 12 + bob, 20, 3.5f, hat);
                               c.RoundedBox(l + 22, 2 + bob, l + 42, 12 + bob, 5, kInk);
                               c.RoundedBox(l + 24, 4 + bob, l + 40, 11 + bob, 4, hat);
                               c.Ellipse(l + 44, 5 + bob, 6, 3, kLeaf);
                               c.RoundedBox(l + 4, 50 + bob - arm, l + 14, 70 + bob - arm, 4, skin);
                               c.RoundedBox(l + 50, 50 + bob - arm, l + 60, 70 + bob - arm, 4, skin);
                           },
                           {{"idle", 400, {1, 2}, true},
                            {"main", 400, {1, 2}, true},
                            {"work", 250, {3, 4}, true},
                            {"work_fast", 120, {3, 4}, true},
                            {"bring_dish", 200, {3}, false},
                            {"move_back", 200, {1, 2}, true}});
}

// Her table: a plank top on a trunk-like stand, with a board and a bunch of greens on it, 200 x 70.
bool CookTable()
{
    TCanvas c(200, 70);
    c.RoundedBox(0, 10, 200, 70, 8, kInk);
    c.ShadedBox(3, 13, 197, 67, 6, {140, 100, 60, 255}, kDarkBark);
    for (float x = 20; x < 190; x += 30)
        c.Line(x, 28, x + 6, 64, 1.5f, {100, 68, 38, 255});
    c.RoundedBox(0, 8, 200, 24, 5, kInk);
    c.ShadedBox(2, 10, 198, 22, 4, {215, 180, 125, 255}, {180, 140, 90, 255});
    c.RoundedBox(140, 2, 184, 14, 3, kInk);
    c.RoundedBox(142, 4, 182, 12, 2, {235, 205, 150, 255});
    for (int leaf = 0; leaf < 3; ++leaf)
        c.Ellipse(152 + 10 * float(leaf), 5, 6, 3, leaf == 1 ? TRgba{200, 60, 70, 255} : kLeaf);
    return c.Save(kGranny + "table.png");
}

// An order button with a bowl of the salad and a ticket with the salad's colour.
bool SaladOrderPictures(const std::string& product, TRgba colour)
{
    TCanvas button(40, 40);
    PaintOrderKey(button, [colour](TCanvas& face) { PaintKeyBowl(face, colour); });
    TCanvas ticket(40, 52);
    ticket.RoundedBox(0, 0, 40, 52, 4, kInk);
    ticket.RoundedBox(2, 2, 38, 50, 3, kWhite);
    ticket.Ellipse(20, 20, 11, 7, colour);
    for (int line = 0; line < 2; ++line)
        ticket.RoundedBox(8, 36 + 6 * float(line), 32, 39 + 6 * float(line), 1, {150, 150, 150, 255});
    return button.Save(kGranny + "button_" + product + ".png") && ticket.Save(kGranny + "ticket_" + product + ".png");
}

// The bowl she tosses a salad in: the leaves jump from frame to frame.
bool TossedBowl(const std::string& product, TRgba leaves)
{
    return WriteFrameStrip(
        kGranny + "bowl_" + product, 48, 40, 3,
        [=](TCanvas& c, float l, int frame) {
            for (int leaf = 0; leaf < 4; ++leaf)
                c.Disc(l + 14 + 7 * float(leaf), 16 - 4 * float((leaf + frame) % 3), 5, leaves);
            c.Polygon({l + 4, 18, l + 44, 18, l + 36, 38, l + 12, 38}, kInk);
            c.Polygon({l + 6, 19, l + 42, 19, l + 35, 36, l + 13, 36}, {185, 125, 70, 255});
        },
        {{"main", 150, {1, 2, 3}, true}, {"work", 200, {1, 2, 3}, true}, {"work1", 100, {1, 2, 3}, true}});
}

bool SaladCook()
{
    fs::create_directories(kGranny);
    const TRgba redLeaves{200, 60, 70, 255};
    return StrawHatCook() && CookTable() && SaladOrderPictures("salad_green", kLeaf) &&
           SaladOrderPictures("salad_red", redLeaves) && TossedBowl("salad_green", kLeaf) &&
           TossedBowl("salad_red", redLeaves);
}

// ---- The tree house's walls ----

// The back wall, 1024 x 170: a plank wall under a leafy canopy, with a window onto the sky and
// the neighbouring trees; upgrades add lanterns and then a garland of flowers.
bool TreeHouseWalls()
{
    for (int level = 1; level <= 3; ++level)
    {
        TCanvas c(1024, 170);
        c.ShadedBox(0, 0, 1024, 170, 0, {150, 105, 60, 255}, {110, 75, 40, 255});
        for (float x = 0; x < 1024; x += 64)
            c.Line(x, 0, x, 170, 2, kDarkBark);
        // Window onto the sky and the other tree tops.
        c.RoundedBox(60, 30, 964, 140, 14, kInk);
        c.ShadedBox(66, 36, 958, 134, 10, {150, 210, 245, 255}, {210, 240, 250, 255});
        for (int tree = 0; tree < 9; ++tree)
        {
            const float x = 110 + 100 * float(tree), y = 120 - 12 * float(tree % 3);
            c.Ellipse(x, y, 48, 26, tree % 2 ? kLeaf : kDarkLeaf);
        }
        c.Disc(850, 62, 16, {255, 230, 120, 255});
        for (float x = 280; x < 960; x += 300)
            c.RoundedBox(x, 30, x + 10, 140, 2, kBark);
        // The canopy over the roof's edge.
        for (int i = 0; i < 22; ++i)
            c.Ellipse(24 + 47 * float(i), 10 + 6 * float(i % 3), 34, 16, i % 2 ? kLeaf : kDarkLeaf);
        if (level >= 2)
            for (const float x : {230.0f, 520.0f, 810.0f})
            {
                c.Line(x, 20, x, 40, 2, kInk);
                c.RoundedBox(x - 9, 40, x + 9, 62, 4, kInk);
                c.RoundedBox(x - 7, 42, x + 7, 60, 3, {250, 200, 90, 255});
            }
        if (level >= 3)
            for (int i = 0; i < 30; ++i)
            {
                const float x = 70 + 30 * float(i), y = 150 + 6 * std::sin(float(i));
                c.Disc(x, y, 6, kInk);
                c.Disc(x, y, 5,
                       i % 3 == 0   ? TRgba{240, 110, 150, 255}
                       : i % 3 == 1 ? TRgba{250, 220, 90, 255}
                                    : kWhite);
            }
        if (!c.Save(kTreeTopFolder + "interior/wall0" + std::to_string(level) + ".png"))
            return false;
    }
    return true;
}

// The birds that fly past the window (the room's passing scenery), 64 x 40, in two colours.
bool Birds()
{
    const std::pair<const char*, TRgba> birds[] = {{"bird_red", {220, 70, 60, 255}},
                                                   {"bird_blue", {70, 120, 220, 255}}};
    for (const auto& [name, colour] : birds)
    {
        TCanvas c(64, 40);
        c.Polygon({4, 22, 14, 18, 14, 26}, kInk);
        c.Polygon({6, 22, 14, 20, 14, 24}, {240, 180, 60, 255});
        c.Ellipse(32, 24, 20, 11, kInk);
        c.Ellipse(32, 24, 18, 9, colour);
        c.Disc(16, 20, 8, kInk);
        c.Disc(16, 20, 6.5f, colour);
        c.Disc(14, 18, 2, kWhite);
        c.Disc(14, 18, 1, kInk);
        c.Polygon({26, 20, 44, 20, 40, 2}, kInk);
        c.Polygon({29, 19, 42, 19, 39, 6}, {255, 255, 255, 120});
        c.Polygon({50, 22, 62, 16, 62, 30}, kInk);
        c.Polygon({51, 22, 60, 18, 60, 28}, colour);
        if (!c.Save(kTreeTopFolder + name + ".png"))
            return false;
    }
    return true;
}

} // namespace

bool TreeTopPack()
{
    for (const char* folder : {"items", "kitchen/stove", "kitchen/granny", "interior"})
        fs::create_directories(kTreeTopFolder + folder);
    return TurnedPieces() && ShopPictures() && SharedItems() && Foods() && PanFoods() && RiceSack() && SkewerJar() &&
           DicedPorkTray() && SaladCook() && TreeHouseWalls() && Birds() && TreeTopHiddenObjectScenes();
}

} // namespace makeassets
