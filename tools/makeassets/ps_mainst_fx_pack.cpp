#include "ps_mainst_fx_pack.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "frame_strip.h"
#include "palette.h"
#include "ps_mainst_pack.h"
#include "synth.h"

namespace makeassets {
namespace {

const TRgba kFlameOuter{240, 110, 30, 235};
const TRgba kFlameInner{255, 215, 80, 245};
const TRgba kBarTrack{70, 60, 80, 255};
const TRgba kCookGreen{80, 200, 90, 255};
const TRgba kBurnRed{225, 55, 40, 255};
const TRgba kBubblingOil{230, 190, 70, 230};

// Frames first..last, in that order.
std::vector<int> Run(int first, int last)
{
    std::vector<int> frames;
    for (int i = first; i <= last; ++i)
        frames.push_back(i);
    return frames;
}

// A tongue of flame standing on (cx, bottom), height h and half-width w.
void Tongue(TCanvas& c, float cx, float bottom, float h, float w, TRgba colour)
{
    const float top = bottom - h;
    c.Paint([=](float x, float y) { return y <= bottom && y >= top && std::abs(x - cx) < w * (y - top) / h; }, colour);
}

// Five tongues flickering in three frames under the pan.
bool CookFlames()
{
    return WriteFrameStrip("restaurants/cook_effect", 96, 36, 3,
                           [](TCanvas& c, float l, int frame) {
                               for (int t = 0; t < 5; ++t)
                               {
                                   const float h = 16.0f + float((t + frame) % 3) * 6.0f;
                                   const float cx = l + 12 + 18 * float(t);
                                   Tongue(c, cx, 30, h, 7, kFlameOuter);
                                   Tongue(c, cx, 30, h * 0.6f, 4, kFlameInner);
                               }
                           },
                           {{"main", 110, {1, 2, 3}, true}});
}

// Puffs rising in four frames: light steam or dark smoke.
bool StationPuffs(const std::string& path, TRgba colour)
{
    return WriteFrameStrip(path, 64, 64, 4,
                           [=](TCanvas& c, float l, int frame) {
                               for (int puff = 0; puff < 3; ++puff)
                               {
                                   const float rise = float((frame + puff) % 4) * 10.0f;
                                   c.Disc(l + 16 + 14 * float(puff), 50 - rise, 7 + 2 * float(puff), colour);
                               }
                           },
                           {{"main", 150, {1, 2, 3, 4}, true}});
}

// A soft round glow: full alpha in the middle fading to nothing at the rim.
void Glow(TCanvas& c, float cx, float cy, float rx, float ry, TRgba colour)
{
    for (int ring = 8; ring >= 1; --ring)
    {
        const float f = float(ring) / 8.0f;
        TRgba step = colour;
        step.a = uint8_t(float(colour.a) * (1.0f - f) * 0.35f + 8);
        c.Ellipse(cx, cy, rx * f, ry * f, step);
    }
}

bool Glows()
{
    return WriteStill("restaurants/oven_effect", 112, 48,
                      [](TCanvas& c) {
                          Glow(c, 56, 24, 54, 22, {255, 150, 40, 255});
                      }) &&
           WriteStill(std::string(kMainRightFolder) + "stove_bright", 112, 40, [](TCanvas& c) {
               Glow(c, 56, 20, 54, 18, {255, 70, 30, 255});
           });
}

// Bubbles rising through the fryer's oil.
bool OilBubbles()
{
    return WriteFrameStrip(std::string(kMainLeftFolder) + "oil_bubbles", 80, 32, 4,
                           [](TCanvas& c, float l, int frame) {
                               for (int b = 0; b < 6; ++b)
                               {
                                   const float cx = l + 8 + 13 * float(b);
                                   const float cy = 26 - float((b * 3 + frame * 5) % 18);
                                   const float r = 2.5f + float(b % 3);
                                   c.Ring(cx, cy, r + 1, r - 1, {255, 240, 170, 255});
                                   c.Disc(cx, cy, r - 1, kBubblingOil);
                               }
                           },
                           {{"main", 120, {1, 2, 3, 4}, true}});
}

// A sparkle star that turns; never shown in play, drawn all the same.
bool Turbo()
{
    return WriteFrameStrip("restaurants/effect_turbo", 48, 48, 2,
                           [](TCanvas& c, float l, int frame) {
                               c.Star(l + 24, 22, frame == 0 ? 18 : 14, 6, 4 + frame, {120, 220, 255, 230});
                           },
                           {{"main", 100, {1, 2}, true}});
}

// A horizontal bar in frames 0 (empty) to 8 (full); the station shows a frame by number.
bool Bar(const std::string& path, TRgba fill)
{
    constexpr int w = 72, h = 18;
    return WriteFrameStrip(path, w, h, 9,
                           [=](TCanvas& c, float l, int frame) {
                               c.RoundedBox(l + 1, 1, l + w - 1, h - 1, 5, kInk);
                               c.RoundedBox(l + 3, 3, l + w - 3, h - 3, 4, kBarTrack);
                               if (frame > 0)
                                   c.RoundedBox(l + 3, 3, l + 3 + float(w - 6) * float(frame) / 8.0f, h - 3, 4, fill);
                           },
                           {{"main", 100, Run(1, 9), false}});
}

// The safe-flame timer: a blue flame in a dial whose ring shows the time left, frame 0 (run
// out) to 10 (full): the station shows the frame of its share of the minute.
bool PreBurnTimer()
{
    return WriteFrameStrip("restaurants/common/pre_burn_timer", 40, 40, 11,
                           [](TCanvas& c, float l, int frame) {
                               const float left = float(frame) / 10.0f;
                               c.Disc(l + 20, 20, 19, kInk);
                               c.Disc(l + 20, 20, 16, {235, 240, 250, 255});
                               c.Paint(
                                   [=](float x, float y) {
                                       const float dx = x - l - 20, dy = y - 20, r2 = dx * dx + dy * dy;
                                       const float turn = std::atan2(dx, -dy) / 6.2832f;
                                       return r2 <= 16 * 16 && r2 >= 12 * 12 && (turn < 0 ? turn + 1 : turn) <= left;
                                   },
                                   {70, 140, 250, 255});
                               Tongue(c, l + 20, 27, 14, 6, {70, 140, 250, 255});
                           },
                           {{"main", 100, Run(1, 11), false}});
}

// A red warning disc with a flame crossed out: the safe flame has run out.
bool BurnIcon()
{
    return WriteStill("restaurants/common/burn_icon", 36, 36, [](TCanvas& c) {
        c.Disc(18, 16, 15, kInk);
        c.Disc(18, 16, 13, {250, 225, 70, 255});
        Tongue(c, 18, 24, 15, 6, kBurnRed);
        c.Line(8, 6, 28, 26, 2.5f, kInk);
    });
}

bool StationSounds()
{
    const std::string f = "audio/sfx/game/";
    // Sizzles are noise over a low hum; the fryer bubbles lower and longer than the grill.
    return Tones(f + "cook_grill1.ogg", 0.8, {{0.0, 110, 0.7}}, 0.6, 211u) &&
           Tones(f + "cook_grill2.ogg", 0.8, {{0.0, 95, 0.7}}, 0.65, 223u) &&
           Tones(f + "cook_deep_fryer1.ogg", 1.0, {{0.0, 70, 0.3}, {0.3, 85, 0.3}, {0.6, 75, 0.3}}, 0.45, 227u) &&
           Tones(f + "cook_deep_fryer2.ogg", 1.0, {{0.0, 80, 0.3}, {0.35, 65, 0.3}, {0.7, 90, 0.25}}, 0.45, 229u) &&
           Tones(f + "ready_boiling_pot.ogg", 0.6, {{0.0, 880, 0.25}, {0.12, 1175, 0.35}}, 0.1, 233u) &&
           Tones(f + "ready_frying_pan.ogg", 0.6, {{0.0, 988, 0.25}, {0.12, 1319, 0.35}}, 0.1, 239u);
}

} // namespace

bool PsMainStFxPack()
{
    for (const char* folder : {kMainLeftFolder, kMainRightFolder, "restaurants/common", "progress", "audio/sfx/game"})
        std::filesystem::create_directories(folder);
    return CookFlames() && StationPuffs("restaurants/steam", {235, 235, 240, 210}) &&
           StationPuffs("restaurants/steam_bad", {60, 50, 50, 230}) && Glows() && OilBubbles() && Turbo() &&
           Bar("progress/progress_green", kCookGreen) && Bar("progress/progress_red", kBurnRed) && PreBurnTimer() &&
           BurnIcon() && StationSounds();
}

} // namespace makeassets
