#include "level_panels_pack.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "canvas.h"
#include "curve_writer.h"
#include "frame_strip.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

const TRgba kLampOff{90, 70, 60, 255};

// Score texts rise and fade; the left and right ones drift apart so that two texts of one event
// do not cover each other.
bool ScoreMessageCurves()
{
    const struct
    {
        const char* path;
        float drift;
    } sides[] = {{"config/curves/fx_message_left.xml", -40.0f},
                 {"config/curves/fx_message_center.xml", 0.0f},
                 {"config/curves/fx_message_right.xml", 40.0f}};
    for (const auto& side : sides)
        if (!WriteCurveFile(side.path, {{"off_x", {{0.0f, 0.0f}, {1.6f, side.drift}}},
                                        {"off_y", {{0.0f, 0.0f}, {0.6f, -40.0f}, {1.6f, -70.0f}}},
                                        {"alpha", {{0.0f, 0.0f}, {0.15f, 1.0f}, {1.2f, 1.0f}, {1.6f, 0.0f}}}}))
            return false;
    return true;
}

// The panels drop in from above the screen to its centre and leave through its bottom, the
// screen dimming while they are in.
bool PanelCurves()
{
    const std::vector<TNamedCurve> enter = {{"x_coord", {{0.0f, 512.0f}, {0.6f, 512.0f}}},
                                            {"y_coord", {{0.0f, -260.0f}, {0.45f, 400.0f}, {0.6f, 384.0f}}},
                                            {"alpha", {{0.0f, 0.0f}, {0.6f, 1.0f}}}};
    const std::vector<TNamedCurve> exit = {{"x_coord", {{0.0f, 512.0f}, {0.5f, 512.0f}}},
                                           {"y_coord", {{0.0f, 384.0f}, {0.1f, 370.0f}, {0.5f, 1040.0f}}},
                                           {"alpha", {{0.0f, 1.0f}, {0.5f, 0.0f}}}};
    return WriteCurveFile("config/curves/lr_panel_enter.xml", enter) &&
           WriteCurveFile("config/curves/lr_panel_exit.xml", exit);
}

// A quarter of the screen in black, scaled up four times by the panels.
bool PanelFade()
{
    TCanvas fade(256, 192, {0, 0, 0, 170});
    return fade.Save("ui/surfaces/panel_fade.png");
}

// A row of five bulbs; lit ones in the colour, with a halo on the bright frames.
void Bulbs(TCanvas& c, float left, int w, int h, int count, int lit, TRgba colour, bool bright)
{
    const float step = float(w) / float(count);
    for (int i = 0; i < count; ++i)
    {
        const float cx = left + step * (float(i) + 0.5f), cy = float(h) / 2.0f;
        const bool on = i < lit;
        if (on && bright)
            c.Disc(cx, cy, step * 0.45f, {colour.r, colour.g, colour.b, 90});
        c.Disc(cx, cy, step * 0.3f, kInk);
        c.Disc(cx, cy, step * 0.25f, on ? colour : kLampOff);
        if (on)
            c.Disc(cx - step * 0.08f, cy - step * 0.08f, step * 0.07f, kCream);
    }
}

// The panel lamps: two frames per mood, blinking (start blue, goal green, expert gold, fail
// red).
bool PanelLamps()
{
    const TRgba colours[] = {{90, 160, 250, 255}, {110, 220, 90, 255}, kGold, {235, 70, 60, 255}};
    const int w = 240, h = 56;
    return WriteFrameStrip(
        "ui/surfaces/panel_lamps", w, h, 8,
        [&](TCanvas& c, float left, int frame) {
            const int mood = frame / 2;
            const bool bright = frame % 2 == 0;
            c.Paint([=](float x, float y) { return x >= left + 4 && x < left + w - 4 && y >= 8 && y < h - 8; },
                    {60, 40, 30, 255});
            Bulbs(c, left, w, h, 5, mood == 3 ? (bright ? 2 : 1) : 5, colours[mood], bright);
        },
        {{"start", 250, {1, 2}, true},
         {"goal", 200, {3, 4}, true},
         {"expert", 120, {5, 6}, true},
         {"fail", 400, {7, 8}, true}},
        "The level panels' lamps: start, goal, expert and fail, two blinking frames each.");
}

// The status bar's lamp strip: frame 8 all off (the rest), then a flash for a point, the goal
// and the expert goal; each timeline ends back on the rest frame.
bool StatusLamps()
{
    const TRgba colours[] = {{250, 240, 160, 255}, {110, 220, 90, 255}, kGold};
    const int w = 160, h = 32;
    return WriteFrameStrip(
        "ui/surfaces/status_lamps", w, h, 8,
        [&](TCanvas& c, float left, int frame) {
            if (frame == 7)
            {
                Bulbs(c, left, w, h, 5, 0, kLampOff, false);
                return;
            }
            const int mood = std::min(frame / 2, 2);
            Bulbs(c, left, w, h, 5, frame % 2 == 0 ? 5 : 3, colours[mood], frame % 2 == 0);
        },
        {{"score", 90, {1, 2, 8}, false},
         {"goal", 110, {3, 4, 3, 4, 8}, false},
         {"expert", 110, {5, 6, 5, 6, 5, 6, 8}, false}},
        "The status bar's lamps: a flash for a point, for the goal and for the expert goal; frame 8 rests.");
}

// The progress bars: the score in green, the expert part in gold over a dark groove.
bool ProgressBars()
{
    const int w = 240, h = 20;
    TCanvas back(w, h), score(w, h), expert(w, h);
    back.RoundedBox(0, 0, float(w), float(h), 9, kInk);
    back.RoundedBox(2, 2, float(w - 2), float(h - 2), 7, {80, 60, 50, 255});
    score.ShadedBox(2, 2, float(w - 2), float(h - 2), 7, {150, 235, 110, 255}, {60, 160, 50, 255});
    expert.ShadedBox(2, 5, float(w - 2), float(h - 5), 5, {255, 230, 120, 255}, {220, 150, 30, 255});
    return back.Save("ui/surfaces/progress_score_back.png") && score.Save("ui/surfaces/progress_score.png") &&
           expert.Save("ui/surfaces/progress_score_expert.png");
}

// The status bar's strip across the bottom of the screen: a wooden board with a dark groove and,
// inside it, a window where the progress bars (drawn beneath the bar's children) show through.
bool StatusBack()
{
    const int w = 1024, h = 90;
    TCanvas board(w, h);
    board.ShadedBox(0, 0, float(w), float(h), 14, {150, 95, 55, 255}, {95, 55, 30, 255});
    board.RoundedBox(4, 4, float(w - 4), 10, 3, {190, 130, 80, 255});
    board.RoundedBox(428, 26, 696, 62, 10, {60, 40, 25, 255});
    board.CutRoundedBox(438, 32, 682, 56, 9);
    return board.Save("ui/surfaces/status_back.png");
}

// The level clock: a dial whose red part grows clockwise over 11 frames, frame 0 untouched and
// the last one all red.
bool ClockDial()
{
    constexpr int kFrames = 11, kSize = 64;
    constexpr float c = kSize / 2.0f;
    return WriteFrameStrip(
        "restaurants/timer", kSize, kSize, kFrames,
        [&](TCanvas& sheet, float left, int frame) {
            const float gone = float(frame) / float(kFrames - 1);
            sheet.Disc(left + c, c, 30, kInk);
            sheet.Disc(left + c, c, 27, kCream);
            sheet.Paint(
                [=](float x, float y) {
                    const float dx = x - left - c, dy = y - c;
                    float angle = std::atan2(dx, -dy);
                    if (angle < 0)
                        angle += 2 * kPi;
                    return x >= left && x < left + kSize && dx * dx + dy * dy < 25.0f * 25.0f &&
                           angle <= gone * 2 * kPi && gone > 0.0f;
                },
                {230, 80, 60, 255});
            sheet.Disc(left + c, c, 4, kInk);
        },
        {}, "The level clock: the red part is the time gone, frame 0 to 10.");
}

// The heroine's face at the start panel: eyes open, the left one half shut, then shut.
bool KettaWink()
{
    const int w = 120, h = 120;
    return WriteFrameStrip(
        "ui/levelintro/ketta_wink", w, h, 3,
        [&](TCanvas& c, float left, int frame) {
            const float cx = left + 60;
            c.Disc(cx, 66, 50, {120, 60, 30, 255});   // hair
            c.Disc(cx, 70, 42, {245, 205, 175, 255}); // face
            c.RoundedBox(cx - 48, 18, cx + 48, 44, 12, {120, 60, 30, 255});
            c.Disc(cx + 16, 64, 7, kInk); // right eye, always open
            if (frame == 0)
                c.Disc(cx - 16, 64, 7, kInk);
            else
                c.RoundedBox(cx - 24, frame == 1 ? 61 : 63, cx - 8, frame == 1 ? 68 : 66, 2, kInk);
            c.RoundedBox(cx - 14, 88, cx + 14, 94, 3, {200, 70, 80, 255}); // smile
            c.Disc(cx - 28, 80, 6, {250, 160, 150, 255});
            c.Disc(cx + 28, 80, 6, {250, 160, 150, 255});
        },
        {{"main", 120, {1, 1, 1, 1, 2, 3, 3, 2, 1, 1, 1, 1, 1, 1}, true}},
        "The heroine winking on the level start panel.");
}

// The apprentice's star, flying to his phone.
bool Star()
{
    TCanvas star(32, 32);
    star.Star(16, 17, 15, 7, 5, kInk);
    star.Star(16, 17, 12, 5.5f, 5, kGold);
    return star.Save("restaurants/common/items/star.png");
}

bool PanelSounds()
{
    const std::string f = "audio/sfx/game_interface/";
    return Tones(f + "panel_appear.ogg", 0.5, {{0.0, 523, 0.2}, {0.08, 659, 0.2}, {0.16, 784, 0.3}}, 0.05) &&
           Tones(f + "panel_disappear.ogg", 0.5, {{0.0, 784, 0.2}, {0.08, 659, 0.2}, {0.16, 523, 0.3}}, 0.05) &&
           Tones(f + "prep_mode_available.ogg", 0.7, {{0.0, 880, 0.3}, {0.12, 1175, 0.4}, {0.3, 1760, 0.4}}, 0.0);
}

} // namespace

bool LevelPanelsPack()
{
    for (const char* folder :
         {"config/curves", "ui/surfaces", "ui/levelintro", "restaurants/common/items", "audio/sfx/game_interface"})
        std::filesystem::create_directories(folder);
    return ScoreMessageCurves() && PanelCurves() && PanelFade() && PanelLamps() && StatusLamps() && ProgressBars() &&
           StatusBack() && ClockDial() && KettaWink() && Star() && PanelSounds();
}

} // namespace makeassets
