#include "submarine_hog.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "hog_clutter.h"
#include "palette.h"

namespace makeassets {
namespace {

const std::string kScenery = "minigame_hog/submarine/";
const std::string kDishes = "minigame_hog/dishes/";

// The whole screen: the sea bed seen from the submarine's observation deck, light from above
// through deep water, a hull rib at each side.
void Back(TCanvas& c, float w, float h)
{
    c.ShadedBox(0, 0, w, h, 0, {50, 150, 185, 255}, {10, 45, 85, 255});
    for (float x = 30; x < w; x += 170)
        c.Polygon({x, 0, x + 70, 0, x + 190, h * 0.8f, x + 140, h * 0.8f}, {190, 235, 245, 26});
    c.Paint([&](float x, float y) { return y > h - 150 + 18 * std::sin(x / 90.0f); }, {160, 140, 95, 255});
    for (float x = 40; x < w; x += 130)
        for (int b = 0; b < 5; ++b)
            c.Ring(x + 8 * std::sin(float(b) + x), h - 200 - float(b) * 60, 6.0f - float(b) * 0.7f,
                   3.8f - float(b) * 0.5f, {220, 245, 255, 170});
    for (const float x : {0.0f, w - 36})
    {
        c.RoundedBox(x, 0, x + 36, h, 0, kInk);
        c.ShadedBox(x + 3, 0, x + 33, h, 0, {150, 165, 180, 255}, {90, 105, 120, 255});
        for (float y = 20; y < h; y += 48)
            c.Disc(x + 18, y, 3, {70, 80, 95, 255});
    }
}

// The sand ridge in front, with pebbles and a half-buried shell.
void Seabed(TCanvas& c, float w, float h)
{
    c.Paint([&](float x, float y) { return y > 30 + 14 * std::sin(x / 70.0f) && y < h - 4; }, kInk);
    c.Paint([&](float x, float y) { return y > 34 + 14 * std::sin(x / 70.0f) && y < h - 8; }, {200, 175, 120, 255});
    for (float x = 40; x < w; x += 90)
        c.Ellipse(x, 100 + 20 * std::sin(x), 14, 8, {140, 130, 120, 255});
    for (float x = 20; x < w; x += 37)
        c.Line(x, 70 + 10 * std::sin(x / 13.0f), x + 16, 74 + 10 * std::sin(x / 13.0f), 2, {170, 145, 95, 255});
}

// A tall kelp plant swaying up from the sand.
void Kelp(TCanvas& c, float w, float h)
{
    for (int stem = 0; stem < 3; ++stem)
    {
        const float base = w * (0.3f + 0.2f * float(stem));
        for (float y = h - 4; y > 30 + 40 * float(stem); y -= 4)
        {
            const float x0 = base + 14 * std::sin(y / 40.0f + float(stem)),
                        x1 = base + 14 * std::sin((y - 4) / 40.0f + float(stem));
            c.Line(x0, y, x1, y - 4, 9, kInk);
        }
        for (float y = h - 4; y > 30 + 40 * float(stem); y -= 4)
        {
            const float x0 = base + 14 * std::sin(y / 40.0f + float(stem)),
                        x1 = base + 14 * std::sin((y - 4) / 40.0f + float(stem));
            c.Line(x0, y, x1, y - 4, 6, {uint8_t(60 + 20 * stem), 150, 80, 255});
        }
        for (float y = h - 40; y > 80 + 40 * float(stem); y -= 46)
        {
            const float x = base + 14 * std::sin(y / 40.0f + float(stem));
            c.Ellipse(x + 18, y, 20, 7, kInk);
            c.Ellipse(x + 18, y, 18, 5, {90, 180, 90, 255});
            c.Ellipse(x - 18, y - 20, 20, 7, kInk);
            c.Ellipse(x - 18, y - 20, 18, 5, {90, 180, 90, 255});
        }
    }
}

// A branching coral on a rock.
void Coral(TCanvas& c, float w, float h)
{
    c.Ellipse(w / 2, h - 26, w / 2 - 6, 24, kInk);
    c.Ellipse(w / 2, h - 26, w / 2 - 9, 21, {110, 110, 125, 255});
    const TRgba coral{240, 110, 120, 255};
    for (const auto& [x0, x1, y1] : {std::tuple{60.0f, 40.0f, 20.0f},
                                     {80.0f, 90.0f, 12.0f},
                                     {110.0f, 130.0f, 26.0f},
                                     {150.0f, 180.0f, 18.0f},
                                     {170.0f, 200.0f, 40.0f}})
    {
        c.Line(x0, h - 40, x1, y1, 13, kInk);
        c.Line(x0, h - 40, x1, y1, 9, coral);
        c.Disc(x1, y1, 7, Shade(coral, -0.1f));
    }
}

// A small sunken rowing boat, lying on its side.
void Wreck(TCanvas& c, float w, float h)
{
    c.Polygon({6, 20, w - 6, 12, w - 40, h - 6, 40, h - 6}, kInk);
    c.Polygon({12, 24, w - 12, 17, w - 44, h - 11, 44, h - 11}, {120, 85, 55, 255});
    for (float y = 38; y < h - 12; y += 16)
        c.Line(30, y, w - 30, y - 4, 2.5f, {85, 60, 40, 255});
    c.Disc(w * 0.3f, 40, 6, {70, 150, 90, 255});
    c.Disc(w * 0.72f, 60, 8, {70, 150, 90, 255}); // weed growing on the planks
}

// A sea anemone with its waving arms.
void Anemone(TCanvas& c, float w, float h)
{
    c.RoundedBox(w / 2 - 40, h - 50, w / 2 + 40, h - 4, 16, kInk);
    c.RoundedBox(w / 2 - 37, h - 47, w / 2 + 37, h - 7, 14, {180, 80, 150, 255});
    for (int arm = 0; arm < 11; ++arm)
    {
        const float a = 3.4f + float(arm) * 0.27f;
        const float x1 = w / 2 + 90 * std::cos(a), y1 = h - 48 + 80 * std::sin(a);
        c.Line(w / 2, h - 46, x1, y1, 10, kInk);
        c.Line(w / 2, h - 46, x1, y1, 6, {240, 150, 200, 255});
        c.Disc(x1, y1, 6, {255, 200, 230, 255});
    }
}

// An old anchor stuck in the sand, its chain trailing away.
void SunkenAnchor(TCanvas& c, float w, float h)
{
    const TRgba iron{90, 95, 105, 255};
    c.Ring(w / 2, 18, 14, 8, kInk);
    c.Ring(w / 2, 18, 12, 10, iron);
    c.Line(w / 2, 30, w / 2, h - 20, 14, kInk);
    c.Line(w / 2, 30, w / 2, h - 20, 9, iron);
    c.Line(w / 2 - 40, 48, w / 2 + 40, 48, 12, kInk);
    c.Line(w / 2 - 40, 48, w / 2 + 40, 48, 7, iron);
    c.Line(10, h - 50, w / 2, h - 12, 12, kInk);
    c.Line(w - 10, h - 50, w / 2, h - 12, 12, kInk);
    c.Line(12, h - 50, w / 2, h - 14, 7, iron);
    c.Line(w - 12, h - 50, w / 2, h - 14, 7, iron);
}

struct sPiece
{
    const char* name;
    int width, height;
    void (*paint)(TCanvas&, float, float);
};

constexpr sPiece kPieces[] = {{"back", 1024, 768, Back},         {"seabed", 800, 160, Seabed},
                              {"kelp", 180, 420, Kelp},          {"coral", 230, 140, Coral},
                              {"wreck", 320, 100, Wreck},        {"anemone", 220, 130, Anemone},
                              {"anchor", 130, 150, SunkenAnchor}};

// The dishes the submarine's sets make: a meat sandwich on white bread with lettuce peeking out
// (dish of the day 2), and one on brown bread with tomato (dish of the day 6).
bool Sandwich(const std::string& name, TRgba crust, TRgba crumb, TRgba green)
{
    constexpr float m = 56;
    TCanvas c(112, 112);
    c.Disc(m, m, 53, kInk);
    c.Disc(m, m, 51, {252, 250, 244, 255});
    c.Ring(m, m, 46, 43, {60, 120, 180, 255});
    c.Disc(m, m, 38, {236, 238, 242, 255});
    c.RoundedBox(m - 36, m - 4, m + 36, m + 26, 10, kInk);
    c.RoundedBox(m - 33, m - 1, m + 33, m + 23, 8, crust);
    c.Ellipse(m, m - 6, 36, 9, kInk);
    c.Ellipse(m, m - 6, 34, 7, green);
    c.Ellipse(m, m - 12, 33, 8, kInk);
    c.Ellipse(m, m - 12, 31, 6, {170, 80, 60, 255});
    c.RoundedBox(m - 36, m - 34, m + 36, m - 14, 10, kInk);
    c.RoundedBox(m - 33, m - 31, m + 33, m - 17, 8, crust);
    c.RoundedBox(m - 28, m - 28, m + 28, m - 21, 4, crumb);
    return c.Save(kDishes + name + ".png");
}

} // namespace

bool SubmarineHiddenObjectScenes()
{
    std::filesystem::create_directories(kScenery);
    std::filesystem::create_directories(kDishes);
    for (const sPiece& piece : kPieces)
    {
        TCanvas c(piece.width, piece.height);
        piece.paint(c, float(piece.width), float(piece.height));
        if (!c.Save(kScenery + piece.name + ".png"))
            return false;
    }
    return HogClutter("submarine") &&
           Sandwich("submarine_2", {215, 165, 90, 255}, {250, 240, 215, 255}, {110, 190, 70, 255}) &&
           Sandwich("submarine_6", {120, 70, 35, 255}, {170, 115, 65, 255}, {220, 50, 40, 255});
}

} // namespace makeassets
