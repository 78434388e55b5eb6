#include "hog_scenes.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "hog_objects.h"
#include "palette.h"

namespace makeassets {
namespace {

constexpr const char* kFolder = "minigame_hog/";
constexpr float kPi = 3.14159265f;
// The scene fills the screen left of the status column.
constexpr int kSceneW = 800, kSceneH = 768;

TRgba Shade(TRgba colour, float by)
{
    auto channel = [by](uint8_t c) { return uint8_t(std::lround(c * (1.0f - by))); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

// ---- the pirate ship: the captain's cabin ----

// Plank walls, a stern window on the sea, a beam across the ceiling and a plank floor.
void CabinBackdrop(TCanvas& c)
{
    const TRgba wall{140, 90, 50, 255};
    c.RoundedBox(0, 0, kSceneW, kSceneH, 0, wall);
    for (float y = 0; y < 520; y += 40)
        c.Line(0, y, kSceneW, y, 2, Shade(wall, 0.3f));
    for (float y = 20, x = 60; y < 520; y += 40, x = std::fmod(x + 230, kSceneW))
        c.Disc(x, y, 3, Shade(wall, 0.45f));
    // The stern window: three panes on the sea and the sky.
    c.RoundedBox(210, 70, 590, 300, 18, kInk);
    c.RoundedBox(218, 78, 582, 292, 14, {120, 75, 40, 255});
    for (float x : {228.0f, 348.0f, 468.0f})
    {
        c.ShadedBox(x, 88, x + 104, 282, 8, {150, 205, 240, 255}, {210, 235, 250, 255});
        c.RoundedBox(x, 200, x + 104, 282, 0, {50, 110, 170, 255});
        c.Line(x + 10, 214, x + 40, 210, 2, {230, 245, 255, 200});
        c.Line(x + 55, 240, x + 90, 236, 2, {230, 245, 255, 200});
    }
    c.Disc(300, 140, 24, {255, 240, 170, 255});
    // The beam and the floor.
    c.RoundedBox(0, 20, kSceneW, 50, 0, kInk);
    c.RoundedBox(0, 23, kSceneW, 47, 0, {100, 62, 32, 255});
    c.RoundedBox(0, 520, kSceneW, kSceneH, 0, {120, 78, 42, 255});
    for (float x = -40; x < kSceneW; x += 90)
        c.Line(x, 768, x + 140, 520, 2, {90, 58, 30, 255});
    c.RoundedBox(0, 516, kSceneW, 524, 0, kInk);
}

// ---- the log ride: a riverside camp ----

void CampBackdrop(TCanvas& c)
{
    c.ShadedBox(0, 0, kSceneW, 420, 0, {130, 195, 240, 255}, {220, 240, 250, 255});
    // Hills and pines along the far bank.
    for (float x = -60; x < kSceneW + 60; x += 170)
        c.Ellipse(x, 420, 150, 90, {110, 165, 95, 255});
    for (float x = 20; x < kSceneW; x += 64)
    {
        const float h = 90 + 30 * std::sin(x * 0.05f);
        c.Polygon({x, 300 - h, x - 28, 330, x + 28, 330}, {50, 110, 60, 255});
        c.RoundedBox(x - 4, 326, x + 4, 346, 1, {100, 70, 40, 255});
    }
    // The river with its ripples and the near bank of grass.
    c.RoundedBox(0, 360, kSceneW, 470, 0, {70, 140, 200, 255});
    for (float x = 30; x < kSceneW; x += 120)
        c.Line(x, 400 + std::fmod(x, 40), x + 50, 400 + std::fmod(x, 40), 2, {200, 230, 250, 200});
    c.ShadedBox(0, 460, kSceneW, kSceneH, 0, {120, 185, 80, 255}, {80, 140, 55, 255});
    for (float x = 10; x < kSceneW; x += 37)
        for (float y = 500 + std::fmod(x * 7, 60); y < kSceneH; y += 90)
            c.Line(x, y, x + 4, y - 10, 2, {60, 120, 45, 255});
    c.Disc(680, 90, 40, {255, 240, 170, 255});
}

struct TScene
{
    const char* world;
    void (*backdrop)(TCanvas&);
};

const TScene kScenes[] = {{"pirate_ship", CabinBackdrop}, {"log_ride", CampBackdrop}};

bool Backdrops()
{
    for (const TScene& scene : kScenes)
    {
        std::filesystem::create_directories(std::string(kFolder) + scene.world);
        TCanvas c(kSceneW, kSceneH);
        scene.backdrop(c);
        if (!c.Save(std::string(kFolder) + scene.world + "/background.png")) return false;
    }
    return true;
}

} // namespace

bool HiddenObjectScenes()
{
    return Backdrops() && HogObjects(std::string(kFolder) + "objects/");
}

} // namespace makeassets
