#include "hog_pack.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "curve_writer.h"
#include "frame_strip.h"
#include "hog_scenes.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

const TRgba kPanelWood{150, 100, 60, 255};
const TRgba kPanelWoodDark{105, 68, 40, 255};
const TRgba kPaleParchment{246, 232, 196, 255};

bool Save(const TCanvas& c, const std::string& name)
{
    return c.Save(std::string(kHiddenObjectFolder) + name + ".png");
}

// The status column beside the scene (224 x 768): a wooden frame round a parchment sheet, with a
// shelf line under the dishes and a ruled area for the orders.
bool PanelBackground()
{
    TCanvas c(224, 768);
    c.RoundedBox(0, 0, 224, 768, 0, kInk);
    c.ShadedBox(4, 0, 224, 768, 0, kPanelWood, kPanelWoodDark);
    for (float y = 30; y < 768; y += 62)
        c.Line(6, y, 220, y + 4, 1.5f, {120, 78, 45, 255});
    c.RoundedBox(14, 12, 212, 756, 14, kInk);
    c.RoundedBox(17, 15, 209, 753, 12, kPaleParchment);
    // The ruled list of orders.
    for (float y = 448; y < 690; y += 34)
        c.Line(30, y, 196, y, 1, {215, 190, 150, 255});
    c.Line(28, 404, 198, 404, 3, {200, 160, 110, 255});
    // Corner bolts.
    for (const auto& [x, y] :
         {std::pair{9.0f, 8.0f}, std::pair{217.0f, 8.0f}, std::pair{9.0f, 760.0f}, std::pair{217.0f, 760.0f}})
    {
        c.Disc(x, y, 4, kInk);
        c.Disc(x, y, 3, kGold);
    }
    return Save(c, "panel_background");
}

// The tray the reward dish stands on: a round wooden tray with two handles.
bool Holder()
{
    TCanvas c(170, 150);
    c.Ellipse(85, 80, 84, 62, kInk);
    c.Ellipse(85, 80, 81, 59, kPanelWoodDark);
    c.Ellipse(85, 76, 74, 52, kPanelWood);
    c.Ellipse(85, 76, 66, 45, {170, 120, 75, 255});
    for (float x : {8.0f, 162.0f})
    {
        c.RoundedBox(x - 7, 66, x + 7, 92, 6, kInk);
        c.RoundedBox(x - 5, 68, x + 5, 90, 4, kGold);
    }
    return Save(c, "holder");
}

// Behind the progress dish: an empty plate drawn as a faint outline, which the dish covers from
// the left as found objects land on it.
bool ProgressBack()
{
    TCanvas c(128, 128);
    c.Disc(64, 64, 62, kInk);
    c.Disc(64, 64, 59, {235, 235, 240, 255});
    c.Ring(64, 64, 50, 46, {200, 200, 215, 255});
    c.Disc(64, 64, 44, {225, 225, 232, 255});
    return Save(c, "progress_back");
}

// The combo ring round the progress dish: it empties clockwise from the top over its ten frames,
// turning from green to red as the combo time runs out.
bool DishComboTimer()
{
    constexpr int kFrames = 10, kSize = 150;
    return WriteFrameStrip(
        std::string(kHiddenObjectFolder) + "combo_timer", kSize, kSize, kFrames,
        [](TCanvas& c, float left, int frame) {
            const float cx = left + kSize / 2.0f, cy = kSize / 2.0f;
            const float remaining = float(kFrames - frame) / kFrames;
            const float t = float(frame) / (kFrames - 1);
            const TRgba full{uint8_t(70 + 180 * t), uint8_t(200 - 130 * t), uint8_t(90 - 40 * t), 255};
            c.Ring(cx, cy, 74, 66, {40, 30, 60, 120});
            c.PaintWithin(
                cx - 73, cy - 73, cx + 73, cy + 73,
                [=](float x, float y) {
                    const float dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
                    if (d2 > 72.0f * 72.0f || d2 < 67.0f * 67.0f)
                        return false;
                    float turn = std::atan2(dx, -dy) / (2 * kPi);
                    if (turn < 0)
                        turn += 1;
                    return turn >= 1 - remaining;
                },
                full);
            // A small clock hand that turns with the frames.
            const float a = (1 - remaining) * 2 * kPi;
            c.Disc(cx + 70 * std::sin(a), cy - 70 * std::cos(a), 6, kInk);
            c.Disc(cx + 70 * std::sin(a), cy - 70 * std::cos(a), 4.5f, {255, 250, 220, 255});
        },
        {{"run", 100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false}},
        "The combo time running out round the progress dish: ten frames from full to nearly empty.");
}

// A red pencil stroke that strikes a found order through (the panel shows it from the left).
bool Stroke()
{
    TCanvas c(190, 10);
    c.Line(4, 6, 186, 4, 4.5f, {190, 30, 30, 255});
    c.Line(10, 5, 150, 4, 1.5f, {240, 90, 80, 255});
    return Save(c, "stroke");
}

// The badge behind the set counter: a round plate with a golden rim.
bool SubsBack()
{
    TCanvas c(100, 64);
    c.Ellipse(50, 32, 49, 31, kInk);
    c.Ellipse(50, 32, 46, 28, kGold);
    c.Ellipse(50, 32, 40, 23, kCream);
    return Save(c, "subs_back");
}

// The time bar: its back frames the fill exactly (both are placed by their top left corner), the
// fill runs from green to gold.
bool TimeBar()
{
    constexpr float kW = 200, kH = 34;
    TCanvas back{int(kW), int(kH)};
    back.RoundedBox(0, 0, kW, kH, 15, kInk);
    back.RoundedBox(3, 3, kW - 3, kH - 3, 12, {70, 50, 45, 255});
    back.RoundedBox(6, 6, kW - 6, kH - 6, 9, {40, 30, 35, 255});
    TCanvas bar{int(kW), int(kH)};
    bar.ShadedBox(6, 6, kW - 6, kH - 6, 9, {170, 235, 100, 255}, {60, 160, 60, 255});
    bar.RoundedBox(12, 9, kW - 12, 13, 2, {255, 255, 255, 100});
    return Save(back, "timer_back") && Save(bar, "timer");
}

// The bonus time's heart: a red heart with a clock face, which flies from the combo ring to the
// end of the time bar.
bool BonusHeart()
{
    TCanvas c(52, 48);
    for (const auto& [grow, colour] : {std::pair{2.0f, kInk}, std::pair{0.0f, TRgba{225, 45, 90, 255}}})
    {
        c.Disc(15, 16, 12 + grow, colour);
        c.Disc(37, 16, 12 + grow, colour);
        c.Polygon({4 - grow, 20, 48 + grow, 20, 26, 45 + grow}, colour);
    }
    c.Disc(26, 22, 9, kCream);
    c.Line(26, 22, 26, 16, 2, kInk);
    c.Line(26, 22, 30, 24, 2, kInk);
    return Save(c, "heart");
}

// The flash behind the bonus dish (drawn additively): a soft round glow with eight rays.
bool BonusFlash()
{
    constexpr int kSize = 220;
    const float mid = kSize / 2.0f;
    TCanvas c(kSize, kSize);
    for (int ray = 0; ray < 8; ++ray)
    {
        const float a = ray * kPi / 4;
        c.Polygon({mid, mid, mid + 108 * std::cos(a - 0.12f), mid + 108 * std::sin(a - 0.12f),
                   mid + 108 * std::cos(a + 0.12f), mid + 108 * std::sin(a + 0.12f)},
                  {255, 220, 120, 70});
    }
    for (int i = 0; i < 8; ++i)
        c.Disc(mid, mid, 80 - float(i) * 9, {255, 240, 190, 40});
    return Save(c, "bonus_flash");
}

// The right find's two bright notes, the clock's tick under five seconds left, and the bonus
// dish's rising chime.
bool HiddenObjectSounds()
{
    const std::string folder = "audio/sfx/minigame_hog/";
    std::filesystem::create_directories(folder);
    return Tones(folder + "timer_warning.ogg", 0.3, {{0.0, 1568, 0.07}, {0.13, 1175, 0.09}}, 0.15, 4141u) &&
           Tones(folder + "right.ogg", 0.4, {{0.0, 1175, 0.25}, {0.07, 1760, 0.3}}, 0.0) &&
           Tones(folder + "bonus_dish.ogg", 0.9,
                 {{0.0, 784, 0.4}, {0.1, 988, 0.4}, {0.2, 1175, 0.45}, {0.3, 1568, 0.55}}, 0.05, 999u);
}

// "Everything found": the level flies it from (150, 220) in a 1000 x 500 box, whose text shows
// centred at (530, 370); these offsets bring it over the middle of the scene (400, 384). It holds
// for two seconds; the bonus dish flashes in half a second before it has gone.
bool WinTextCurve()
{
    constexpr float kX = -130.0f, kY = 14.0f;
    return WriteCurveFile("config/curves/fx_mg_win_text.xml",
                          {{"off_x", {{0.0f, kX}, {2.4f, kX}}},
                           {"off_y", {{0.0f, kY + 50}, {0.35f, kY}, {2.0f, kY}, {2.4f, kY - 30}}},
                           {"alpha", {{0.0f, 0.0f}, {0.3f, 1.0f}, {2.0f, 1.0f}, {2.4f, 0.0f}}}});
}

} // namespace

bool HiddenObjectPack()
{
    std::filesystem::create_directories(kHiddenObjectFolder);
    return PanelBackground() && Holder() && ProgressBack() && DishComboTimer() && Stroke() && SubsBack() && TimeBar() &&
           BonusHeart() && BonusFlash() && HiddenObjectSounds() && WinTextCurve() && HiddenObjectScenes();
}

} // namespace makeassets
