#include "map_pack.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "button_art.h"
#include "canvas.h"
#include "frame_strip.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

const TRgba kParchment{236, 214, 168, 255};

// The top-left corners of the ten level buttons (the layout's "bx"/"by"), 64 x 64 each.
const float kButtonCorners[10][2] = {{110, 560}, {220, 480}, {330, 540}, {440, 460}, {550, 520},
                                     {660, 440}, {770, 500}, {870, 410}, {790, 320}, {680, 260}};

// World colours: the pirate ship's red, the log ride's green, the haunted house's violet.
const TRgba kWorldColours[3] = {{215, 75, 65, 255}, {70, 165, 80, 255}, {140, 90, 195, 255}};

bool MapFolders()
{
    for (const char* folder : {"map", "ui/map", "ui/chooseplayer", "audio/sfx/menu"})
        std::filesystem::create_directories(folder);
    return true;
}

float SegmentDistance(float x, float y, float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - x0 - t * dx, y - y0 - t * dy);
}

// ---- the map ----

// An island in a flat sea, a sandy path from button to button, trees, hills and a hut whose
// chimney the smoke rises from; parchment boards behind the name, the scores and the buttons.
// Flat colours keep the full-screen picture small.
bool MapBackground()
{
    TCanvas map(1024, 768, {70, 140, 205, 255});
    map.Paint([](float x, float y) { return std::hypot((x - 530) / 470, (y - 430) / 330) < 1; }, {230, 205, 140, 255});
    map.Paint([](float x, float y) { return std::hypot((x - 530) / 440, (y - 430) / 300) < 1; }, {110, 175, 85, 255});
    for (float hill : {600.0f, 700.0f, 820.0f})
        map.Paint([hill](float x, float y) { return y < 250 && y > 140 + std::abs(x - hill) * 0.9f; },
                  {90, 140, 70, 255});
    for (int i = 0; i + 1 < 10; ++i)
    {
        const float x0 = kButtonCorners[i][0] + 32, y0 = kButtonCorners[i][1] + 32;
        const float x1 = kButtonCorners[i + 1][0] + 32, y1 = kButtonCorners[i + 1][1] + 32;
        map.Paint([=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) < 14; }, {200, 160, 100, 255});
        map.Paint([=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) < 9; }, {225, 195, 135, 255});
    }
    for (auto [x, y] : {std::pair{300.f, 380.f},
                        {380.f, 330.f},
                        {480.f, 360.f},
                        {960.f, 520.f},
                        {250.f, 650.f},
                        {600.f, 640.f},
                        {880.f, 600.f}})
    {
        map.RoundedBox(x - 4, y, x + 4, y + 24, 2, kDarkWood);
        map.Disc(x, y, 20, {50, 120, 55, 255});
    }
    // The hut under the smoke.
    map.RoundedBox(880, 230, 960, 280, 4, {150, 95, 50, 255});
    map.Paint([](float x, float y) { return y < 232 && y > 190 + std::abs(x - 920) * 0.7f; }, {180, 60, 50, 255});
    map.RoundedBox(904, 190, 924, 222, 2, {110, 100, 100, 255});
    // Boards: the restaurant's name, the scores, the restaurants, the buttons.
    map.RoundedBox(252, 16, 772, 92, 18, kDarkWood);
    map.RoundedBox(258, 22, 766, 86, 14, kParchment);
    map.RoundedBox(30, 90, 370, 192, 14, kDarkWood);
    map.RoundedBox(35, 95, 365, 187, 11, kParchment);
    map.RoundedBox(30, 194, 250, 398, 14, kDarkWood);
    map.RoundedBox(35, 199, 245, 393, 11, kParchment);
    return map.Save("map/background.png");
}

// The fire on the selected level: tongues of flame that flicker over six frames.
bool Fire()
{
    const auto paint = [](TCanvas& c, float left, int frame) {
        const float sway = 3.0f * std::sin(float(frame) * 1.05f);
        const TRgba layers[] = {{200, 40, 20, 255}, {245, 120, 30, 255}, {255, 220, 90, 255}};
        for (int layer = 0; layer < 3; ++layer)
        {
            const float width = 20.0f - 6.0f * float(layer);
            const float top = 8.0f + 10.0f * float(layer) + 3.0f * float((frame + layer) % 3);
            c.Paint(
                [=](float x, float y) {
                    const float u = (y - top) / (60.0f - top);
                    return u > 0 && u <= 1 && std::abs(x - left - 24 - sway * (1 - u)) < width * std::sqrt(u);
                },
                layers[layer]);
        }
        c.RoundedBox(left + 10, 56, left + 38, 62, 3, kDarkWood);
    };
    return WriteFrameStrip("map/pan_fire", 48, 64, 6, paint, {{"main", 90, {1, 2, 3, 4, 5, 6}, true}},
                           "The fire that marks the selected level.");
}

// Smoke puffs rising from the hut's chimney, growing and fading over eight frames.
bool ChimneySmoke()
{
    const auto paint = [](TCanvas& c, float left, int frame) {
        for (int puff = 0; puff < 3; ++puff)
        {
            const float age = std::fmod(float(frame) / 8.0f + float(puff) / 3.0f, 1.0f);
            const auto alpha = uint8_t(200 * (1 - age));
            c.Disc(left + 32 + 8 * std::sin(age * 5), 88 - 76 * age, 8 + 14 * age, {235, 235, 240, alpha});
        }
    };
    return WriteFrameStrip("map/smoke", 64, 96, 8, paint, {{"main", 120, {1, 2, 3, 4, 5, 6, 7, 8}, true}},
                           "Smoke from the hut on the map.");
}

// A level button: a disc in the world's colour; "on" adds a gold ring; the expert look wears
// three gold stars; the locked look is grey with a padlock.
bool LevelButtons()
{
    for (int world = 1; world <= 3; ++world)
    {
        const TRgba colour = kWorldColours[world - 1];
        const std::string suffix = "_" + std::to_string(world);
        for (const char* look : {"goal", "expert"})
            for (bool on : {false, true})
            {
                TCanvas c(64, 64);
                c.Disc(32, 32, 31, kInk);
                c.Disc(32, 32, 28, on ? kGold : colour);
                c.Disc(32, 32, on ? 23 : 28, colour);
                c.Disc(26, 22, 8, {255, 255, 255, 70});
                if (std::string(look) == "expert")
                    for (float x : {18.0f, 32.0f, 46.0f})
                        c.Star(x, x == 32 ? 8 : 11, 7, 3, 5, kGold);
                const std::string name = std::string("ui/map/level_") + look + suffix + (on ? "_on" : "_off") + ".png";
                if (!c.Save(name))
                    return false;
            }
        TCanvas locked(64, 64);
        locked.Disc(32, 32, 31, kInk);
        locked.Disc(32, 32, 28, colour);
        locked.Disc(32, 32, 24, {150, 150, 155, 255});
        locked.Ring(32, 26, 10, 6, kInk);
        locked.RoundedBox(20, 28, 44, 46, 4, kInk);
        locked.RoundedBox(23, 31, 41, 43, 3, kGold);
        locked.Disc(32, 36, 2.5f, kInk);
        if (!locked.Save("ui/map/level_locked" + suffix + ".png"))
            return false;
    }
    return true;
}

bool MapButtons()
{
    const TButtonArt buttons[] = {{"cafe_off", 200, 56, {200, 150, 100, 255}, {150, 100, 60, 255}, 0},
                                  {"cafe_on", 200, 56, {250, 200, 90, 255}, {210, 140, 40, 255}, 2},
                                  {"play_up", 180, 56, {120, 210, 90, 255}, {50, 140, 50, 255}, 0},
                                  {"play_down", 180, 56, {50, 140, 50, 255}, {40, 110, 40, 255}, 2},
                                  {"expert_up", 180, 56, {230, 110, 90, 255}, {170, 50, 50, 255}, 0},
                                  {"expert_down", 180, 56, {170, 50, 50, 255}, {130, 40, 40, 255}, 2},
                                  {"back_up", 180, 56, {110, 150, 230, 255}, {60, 90, 190, 255}, 0},
                                  {"back_down", 180, 56, {60, 90, 190, 255}, {50, 70, 150, 255}, 2}};
    return SaveButtons("ui/map", buttons, 16);
}

// ---- the profile screen ----

bool ProfilePictures()
{
    TCanvas panel(600, 500);
    panel.RoundedBox(0, 0, 600, 500, 30, kInk);
    panel.RoundedBox(6, 6, 594, 494, 25, {120, 80, 150, 255});
    panel.RoundedBox(16, 70, 584, 484, 18, kCream);
    TCanvas entry(480, 260);
    entry.RoundedBox(0, 0, 480, 260, 22, kInk);
    entry.RoundedBox(5, 5, 475, 255, 18, kParchment);
    const TCanvas question = entry; // the same board without the name field
    entry.RoundedBox(58, 78, 422, 126, 10, kInk);
    entry.RoundedBox(61, 81, 419, 123, 8, kPureWhite);
    const TButtonArt buttons[] = {{"profile_off", 240, 48, {235, 225, 205, 255}, {205, 190, 160, 255}, 0},
                                  {"profile_on", 240, 48, {250, 210, 100, 255}, {220, 160, 50, 255}, 1},
                                  {"button_up", 160, 52, {110, 150, 230, 255}, {60, 90, 190, 255}, 0},
                                  {"button_down", 160, 52, {60, 90, 190, 255}, {50, 70, 150, 255}, 2}};
    return panel.Save("ui/chooseplayer/panel.png") && entry.Save("ui/chooseplayer/entry_panel.png") &&
           question.Save("ui/chooseplayer/question_panel.png") && SaveButtons("ui/chooseplayer", buttons, 14);
}

// ---- sounds ----

bool MapSounds()
{
    bool ok = Tones("audio/sfx/menu/click_level_button.ogg", 0.25, {{0.0, 660, 0.2}, {0.04, 990, 0.18}}, 0.05) &&
              Tones("audio/sfx/menu/location_unlock.ogg", 1.2,
                    {{0.0, 523, 0.5}, {0.12, 659, 0.5}, {0.24, 784, 0.5}, {0.4, 1047, 0.8}, {0.4, 784, 0.8}}, 0.0);
    // Four typing clicks: a knock of noise with a different short tone each, long enough to be
    // heard over the menu's music.
    const double pitches[] = {1800, 2100, 1600, 2400};
    for (int i = 0; i < 4 && ok; ++i)
    {
        const std::string name = "audio/sfx/menu/sfx_typing_0" + std::to_string(i + 1) + ".ogg";
        ok = Tones(name, 0.15, {{0.0, pitches[i], 0.12}}, 0.5, 777u + unsigned(i));
    }
    return ok;
}

} // namespace

bool MapPack()
{
    return MapFolders() && MapBackground() && Fire() && ChimneySmoke() && LevelButtons() && MapButtons() &&
           ProfilePictures() && MapSounds();
}

} // namespace makeassets
