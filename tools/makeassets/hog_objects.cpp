#include "hog_objects.h"

#include <cmath>
#include <filesystem>

#include "canvas.h"
#include "palette.h"

namespace makeassets {
namespace {

constexpr float kPi = 3.14159265f;

TRgba Shade(TRgba colour, float by)
{
    auto channel = [by](uint8_t c) { return uint8_t(std::lround(c * (1.0f - by))); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

// A disc with an ink edge and a small highlight.
void Ball(TCanvas& c, float x, float y, float r, TRgba colour)
{
    c.Disc(x, y, r + 2, kInk);
    c.Disc(x, y, r, colour);
    c.Ellipse(x - r * 0.35f, y - r * 0.4f, r * 0.3f, r * 0.2f, {255, 255, 255, 140});
}

// A thick line with an ink edge.
void Bar(TCanvas& c, float x0, float y0, float x1, float y1, float width, TRgba colour)
{
    c.Line(x0, y0, x1, y1, width + 4, kInk);
    c.Line(x0, y0, x1, y1, width, colour);
}

// A polygon with an ink edge: the shape drawn twice, the ink grown outward by the offsets given.
void InkedPolygon(TCanvas& c, const std::vector<float>& xy, TRgba colour)
{
    std::vector<float> grown = xy;
    float cx = 0, cy = 0;
    for (size_t i = 0; i < xy.size(); i += 2)
    {
        cx += xy[i];
        cy += xy[i + 1];
    }
    cx /= float(xy.size() / 2);
    cy /= float(xy.size() / 2);
    for (size_t i = 0; i < xy.size(); i += 2)
    {
        const float dx = xy[i] - cx, dy = xy[i + 1] - cy, d = std::max(1.0f, std::hypot(dx, dy));
        grown[i] += 2.5f * dx / d;
        grown[i + 1] += 2.5f * dy / d;
    }
    c.Polygon(grown, kInk);
    c.Polygon(xy, colour);
}

void Anchor(TCanvas& c)
{
    const TRgba iron{120, 130, 150, 255};
    c.Ring(40, 12, 9, 4, kInk);
    c.Ring(40, 12, 8, 5, iron);
    Bar(c, 40, 20, 40, 80, 7, iron);
    Bar(c, 24, 30, 56, 30, 6, iron);
    c.Ring(40, 62, 32, 24, kInk);
    c.PaintWithin(6, 62, 74, 96, [](float x, float y) {
        const float d = std::hypot(x - 40, y - 62);
        return y > 62 && d < 31 && d > 25;
    }, iron);
    InkedPolygon(c, {4, 62, 16, 58, 12, 72}, iron);
    InkedPolygon(c, {76, 62, 64, 58, 68, 72}, iron);
}

void Key(TCanvas& c)
{
    const TRgba brass{225, 180, 60, 255};
    c.Ring(18, 20, 16, 7, kInk);
    c.Ring(18, 20, 14, 8.5f, brass);
    Bar(c, 32, 20, 78, 20, 7, brass);
    Bar(c, 66, 22, 66, 34, 5, brass);
    Bar(c, 76, 22, 76, 30, 5, brass);
}

void Bottle(TCanvas& c)
{
    const TRgba glass{70, 160, 90, 230};
    c.RoundedBox(8, 30, 52, 96, 12, kInk);
    c.RoundedBox(11, 33, 49, 93, 10, glass);
    c.RoundedBox(20, 6, 40, 36, 4, kInk);
    c.RoundedBox(23, 9, 37, 36, 3, glass);
    c.RoundedBox(20, 2, 40, 12, 3, {150, 100, 60, 255});
    c.RoundedBox(16, 50, 44, 76, 3, kCream);
    c.Line(20, 60, 40, 60, 2, {150, 60, 40, 255});
    c.Line(20, 66, 36, 66, 2, {150, 60, 40, 255});
}

void Compass(TCanvas& c)
{
    Ball(c, 40, 40, 34, {200, 160, 70, 255});
    c.Disc(40, 40, 27, kCream);
    c.Polygon({40, 16, 46, 40, 34, 40}, {210, 40, 40, 255});
    c.Polygon({40, 64, 46, 40, 34, 40}, {60, 60, 80, 255});
    c.Disc(40, 40, 3, kInk);
}

void Hat(TCanvas& c)
{
    const TRgba felt{50, 40, 50, 255};
    c.Ellipse(48, 50, 46, 14, kInk);
    c.Ellipse(48, 50, 43, 11, felt);
    InkedPolygon(c, {22, 48, 30, 14, 48, 6, 66, 14, 74, 48}, felt);
    c.Star(48, 30, 9, 4, 5, kGold);
    c.Line(26, 44, 70, 44, 3, {190, 40, 40, 255});
}

void Spyglass(TCanvas& c)
{
    const TRgba brass{215, 170, 70, 255};
    Bar(c, 8, 70, 40, 44, 14, {130, 80, 40, 255});
    Bar(c, 40, 44, 66, 22, 10, brass);
    Bar(c, 66, 22, 84, 8, 7, brass);
    c.Disc(86, 7, 5, {150, 210, 240, 255});
}

void Coin(TCanvas& c)
{
    Ball(c, 30, 30, 26, kGold);
    c.Ring(30, 30, 20, 17, {200, 140, 30, 255});
    c.Star(30, 31, 11, 5, 5, {200, 140, 30, 255});
}

void Map(TCanvas& c)
{
    const TRgba paper{235, 215, 165, 255};
    InkedPolygon(c, {6, 10, 88, 4, 92, 62, 10, 68}, paper);
    c.Line(20, 50, 40, 30, 2, {160, 90, 50, 255});
    c.Line(40, 30, 60, 44, 2, {160, 90, 50, 255});
    c.Line(64, 28, 74, 38, 3, {200, 40, 40, 255});
    c.Line(74, 28, 64, 38, 3, {200, 40, 40, 255});
    c.Ellipse(26, 24, 10, 6, {120, 170, 90, 255});
}

void Sword(TCanvas& c)
{
    Bar(c, 16, 84, 70, 14, 6, {215, 220, 230, 255});
    Bar(c, 6, 78, 26, 92, 4, {140, 90, 40, 255});
    Bar(c, 6, 70, 28, 92, 5, kGold);
    Ball(c, 6, 94, 4, kGold);
}

void Barrel(TCanvas& c)
{
    const TRgba wood{170, 110, 55, 255};
    c.Ellipse(36, 44, 34, 42, kInk);
    c.Ellipse(36, 44, 31, 39, wood);
    for (float y : {18.0f, 70.0f})
        c.RoundedBox(6, y - 3, 66, y + 3, 2, {90, 90, 100, 255});
    for (float x : {22.0f, 36.0f, 50.0f})
        c.Line(x, 10, x, 78, 1.5f, Shade(wood, 0.3f));
}

void Lantern(TCanvas& c)
{
    c.Ring(30, 10, 9, 5, kInk);
    c.RoundedBox(10, 16, 50, 24, 3, kInk);
    c.RoundedBox(12, 22, 48, 80, 6, kInk);
    c.RoundedBox(15, 25, 45, 77, 4, {255, 220, 120, 255});
    c.Ellipse(30, 54, 7, 12, {255, 150, 40, 255});
    c.Ellipse(30, 56, 3, 6, {255, 250, 210, 255});
    c.RoundedBox(8, 78, 52, 86, 3, kInk);
}

void Parrot(TCanvas& c)
{
    const TRgba red{220, 40, 40, 255};
    c.Ellipse(34, 56, 20, 30, kInk);
    c.Ellipse(34, 56, 17, 27, red);
    c.Ellipse(42, 60, 10, 22, {40, 120, 220, 255});
    Ball(c, 32, 24, 14, red);
    InkedPolygon(c, {18, 22, 8, 30, 20, 32}, {250, 200, 60, 255});
    c.Disc(34, 20, 3, kInk);
    InkedPolygon(c, {30, 82, 40, 82, 36, 98}, {250, 200, 60, 255});
}

void Shell(TCanvas& c)
{
    const TRgba pink{250, 180, 170, 255};
    std::vector<float> fan = {40, 66};
    for (int i = 0; i <= 10; ++i)
    {
        const float a = kPi + kPi * i / 10;
        fan.push_back(40 + 36 * std::cos(a));
        fan.push_back(50 + 40 * std::sin(a));
    }
    InkedPolygon(c, fan, pink);
    for (int i = 1; i < 10; i += 2)
    {
        const float a = kPi + kPi * i / 10;
        c.Line(40, 64, 40 + 32 * std::cos(a), 50 + 36 * std::sin(a), 2, Shade(pink, 0.25f));
    }
}

void Hook(TCanvas& c)
{
    const TRgba steel{190, 195, 205, 255};
    Bar(c, 40, 6, 40, 50, 7, steel);
    c.PaintWithin(10, 40, 70, 80, [](float x, float y) {
        const float d = std::hypot(x - 28, y - 54);
        return y > 50 && d < 17 && d > 9;
    }, kInk);
    c.PaintWithin(10, 40, 70, 80, [](float x, float y) {
        const float d = std::hypot(x - 28, y - 54);
        return y > 51 && d < 15 && d > 11;
    }, steel);
    InkedPolygon(c, {9, 50, 16, 40, 18, 54}, steel);
}

void Skull(TCanvas& c)
{
    const TRgba bone{245, 240, 225, 255};
    Ball(c, 36, 30, 26, bone);
    c.RoundedBox(20, 40, 52, 66, 6, kInk);
    c.RoundedBox(23, 42, 49, 63, 5, bone);
    c.Ellipse(26, 30, 7, 8, kInk);
    c.Ellipse(46, 30, 7, 8, kInk);
    c.Polygon({36, 38, 32, 46, 40, 46}, kInk);
    for (float x : {29.0f, 36.0f, 43.0f})
        c.Line(x, 55, x, 63, 1.5f, kInk);
}

void Chest(TCanvas& c)
{
    const TRgba wood{150, 90, 45, 255};
    c.RoundedBox(4, 28, 92, 74, 4, kInk);
    c.RoundedBox(7, 31, 89, 71, 3, wood);
    c.RoundedBox(4, 8, 92, 32, 12, kInk);
    c.RoundedBox(7, 11, 89, 30, 10, Shade(wood, 0.15f));
    for (float x : {18.0f, 78.0f})
        c.RoundedBox(x - 4, 9, x + 4, 73, 2, kGold);
    c.RoundedBox(40, 26, 56, 44, 3, kInk);
    c.RoundedBox(42, 28, 54, 42, 2, kGold);
}

void Fish(TCanvas& c)
{
    const TRgba scale{90, 170, 220, 255};
    InkedPolygon(c, {60, 30, 86, 12, 84, 48}, Shade(scale, 0.2f));
    c.Ellipse(36, 30, 32, 18, kInk);
    c.Ellipse(36, 30, 29, 15, scale);
    c.Disc(16, 26, 4, kInk);
    c.Disc(15, 25, 1.4f, {255, 255, 255, 255});
    c.Line(40, 18, 40, 42, 1.5f, Shade(scale, 0.25f));
}

void Paddle(TCanvas& c)
{
    const TRgba wood{200, 150, 90, 255};
    Bar(c, 12, 88, 60, 34, 6, wood);
    c.Ellipse(70, 22, 14, 24, kInk);
    c.Ellipse(70, 22, 11, 21, wood);
    Bar(c, 8, 92, 18, 82, 8, Shade(wood, 0.3f));
}

void Boot(TCanvas& c)
{
    const TRgba leather{110, 70, 40, 255};
    InkedPolygon(c, {20, 6, 48, 6, 48, 60, 80, 66, 80, 84, 14, 84}, leather);
    c.RoundedBox(16, 4, 52, 14, 3, kInk);
    c.RoundedBox(18, 6, 50, 12, 2, Shade(leather, 0.3f));
    c.Line(14, 80, 80, 80, 3, kInk);
}

void Apple(TCanvas& c)
{
    Ball(c, 26, 44, 22, {220, 40, 50, 255});
    Ball(c, 42, 44, 20, {220, 40, 50, 255});
    c.Disc(34, 44, 18, {220, 40, 50, 255});
    Bar(c, 34, 26, 37, 12, 3, {110, 70, 40, 255});
    c.Ellipse(46, 16, 9, 5, {70, 160, 60, 255});
}

void Umbrella(TCanvas& c)
{
    std::vector<float> canopy;
    for (int i = 0; i <= 12; ++i)
    {
        const float a = kPi + kPi * i / 12;
        canopy.push_back(46 + 42 * std::cos(a));
        canopy.push_back(44 + 36 * std::sin(a));
    }
    InkedPolygon(c, canopy, {60, 120, 210, 255});
    for (float x : {18.0f, 46.0f, 74.0f})
        c.Line(46, 10, x, 44, 1.5f, {30, 70, 140, 255});
    Bar(c, 46, 44, 46, 84, 4, {80, 60, 40, 255});
    c.Ring(38, 84, 8, 4, kInk);
}

void Camera(TCanvas& c)
{
    c.RoundedBox(4, 18, 88, 68, 8, kInk);
    c.RoundedBox(7, 21, 85, 65, 6, {70, 70, 80, 255});
    c.RoundedBox(16, 10, 40, 22, 3, kInk);
    Ball(c, 50, 43, 16, {40, 40, 50, 255});
    c.Disc(50, 43, 9, {120, 180, 230, 255});
    c.Disc(76, 28, 4, {255, 230, 120, 255});
}

void Teapot(TCanvas& c)
{
    const TRgba china{240, 240, 250, 255};
    Bar(c, 70, 40, 86, 24, 6, china);
    c.Ring(14, 44, 14, 8, kInk);
    c.Ring(14, 44, 12, 10, china);
    c.Ellipse(46, 48, 30, 24, kInk);
    c.Ellipse(46, 48, 27, 21, china);
    c.Ellipse(46, 24, 16, 6, kInk);
    c.Ellipse(46, 24, 13, 4, {80, 140, 220, 255});
    c.Ring(46, 50, 14, 11, {80, 140, 220, 255});
    Ball(c, 46, 16, 4, {80, 140, 220, 255});
}

void Candle(TCanvas& c)
{
    c.RoundedBox(16, 30, 44, 90, 4, kInk);
    c.RoundedBox(19, 33, 41, 88, 3, {245, 235, 200, 255});
    c.Line(30, 22, 30, 32, 2, kInk);
    c.Ellipse(30, 16, 7, 13, {255, 160, 40, 255});
    c.Ellipse(30, 19, 3, 6, {255, 250, 200, 255});
    c.Ellipse(30, 90, 28, 6, kInk);
    c.Ellipse(30, 89, 25, 4, kGold);
}

void Feather(TCanvas& c)
{
    const TRgba plume{120, 60, 170, 255};
    c.Ellipse(50, 40, 14, 38, kInk);
    c.Ellipse(50, 40, 11, 35, plume);
    c.Line(50, 8, 50, 92, 2, kCream);
    for (float y = 18; y < 70; y += 10)
    {
        c.Line(50, y, 40, y + 6, 1, Shade(plume, 0.3f));
        c.Line(50, y, 60, y + 6, 1, Shade(plume, 0.3f));
    }
}

void Rope(TCanvas& c)
{
    const TRgba hemp{210, 175, 110, 255};
    for (float r = 34; r > 10; r -= 8)
    {
        c.Ring(44, 44, r + 2, r - 6, kInk);
        c.Ring(44, 44, r, r - 4, hemp);
    }
    c.Disc(44, 44, 6, hemp);
    Bar(c, 70, 58, 86, 84, 5, hemp);
}

void Crown(TCanvas& c)
{
    InkedPolygon(c, {6, 60, 6, 16, 26, 38, 46, 8, 66, 38, 86, 16, 86, 60}, kGold);
    c.RoundedBox(6, 52, 86, 64, 3, kInk);
    c.RoundedBox(8, 54, 84, 62, 2, {230, 160, 40, 255});
    for (const auto& [x, colour] : {std::pair{26.0f, TRgba{220, 40, 60, 255}}, std::pair{46.0f, TRgba{40, 120, 220, 255}},
                                    std::pair{66.0f, TRgba{40, 180, 90, 255}}})
        Ball(c, x, 46, 4, colour);
}

void Bell(TCanvas& c)
{
    const TRgba brass{225, 185, 70, 255};
    InkedPolygon(c, {20, 66, 24, 24, 36, 10, 52, 10, 64, 24, 68, 66, 76, 74, 12, 74}, brass);
    c.Ring(44, 8, 6, 3, kInk);
    Ball(c, 44, 80, 7, Shade(brass, 0.2f));
}

void Hourglass(TCanvas& c)
{
    c.RoundedBox(6, 4, 58, 12, 3, kInk);
    c.RoundedBox(6, 80, 58, 88, 3, kInk);
    InkedPolygon(c, {12, 12, 52, 12, 36, 46, 52, 80, 12, 80, 28, 46}, {210, 235, 250, 230});
    c.Polygon({18, 16, 46, 16, 32, 40}, {240, 200, 110, 255});
    c.Polygon({32, 56, 46, 76, 18, 76}, {240, 200, 110, 255});
    for (float x : {8.0f, 56.0f})
        c.Line(x, 10, x, 82, 3, {130, 80, 40, 255});
}

// The hidden object's picture in its canvas.
const std::vector<THogObjectKind> kKinds = {
    {"anchor", 80, 100, Anchor},   {"key", 84, 40, Key},         {"bottle", 60, 100, Bottle},
    {"compass", 80, 80, Compass},  {"hat", 96, 66, Hat},         {"spyglass", 92, 80, Spyglass},
    {"coin", 60, 60, Coin},        {"map", 96, 72, Map},         {"sword", 80, 100, Sword},
    {"barrel", 72, 88, Barrel},    {"lantern", 60, 90, Lantern}, {"parrot", 64, 100, Parrot},
    {"shell", 80, 72, Shell},      {"hook", 60, 84, Hook},       {"skull", 72, 70, Skull},
    {"chest", 96, 78, Chest},      {"fish", 90, 60, Fish},       {"paddle", 88, 96, Paddle},
    {"boot", 84, 90, Boot},        {"apple", 68, 68, Apple},     {"umbrella", 92, 94, Umbrella},
    {"camera", 92, 72, Camera},    {"teapot", 92, 76, Teapot},   {"candle", 60, 100, Candle},
    {"feather", 100, 100, Feather}, {"rope", 92, 92, Rope},      {"crown", 92, 70, Crown},
    {"bell", 88, 90, Bell},        {"hourglass", 64, 92, Hourglass},
};

} // namespace

const std::vector<THogObjectKind>& HogObjectKinds()
{
    return kKinds;
}

bool HogObjects(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    for (const THogObjectKind& kind : kKinds)
    {
        TCanvas c(kind.width, kind.height);
        kind.paint(c);
        if (!c.Save(folder + kind.kind + ".png")) return false;
    }
    return true;
}

} // namespace makeassets
