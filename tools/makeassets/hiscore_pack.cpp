#include "hiscore_pack.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "button_art.h"
#include "canvas.h"
#include "curve_writer.h"
#include "palette.h"

namespace makeassets {
namespace {

// The medals board: 7 columns of 5 rows, medals 88 pixels across, centred on a 112 x 104 grid
// inside the 840 x 640 board.
constexpr int kMedalCount = 35;
constexpr int kMedalColumns = 7;
constexpr int kMedalSize = 88;
constexpr int kGridX = 112, kGridY = 104;
constexpr int kGridLeft = 84, kGridTop = 110;

bool HiscoreFolders()
{
    for (const char* folder : {"ui/hiscore", "ui/medals", "config/curves"})
        std::filesystem::create_directories(folder);
    return true;
}

// A cream panel with a dark rim and a title band.
bool Panel(const char* path, int width, int height, TRgba band)
{
    TCanvas c(width, height);
    const float w = float(width), h = float(height);
    c.RoundedBox(0, 0, w, h, 28, kInk);
    c.RoundedBox(6, 6, w - 6, h - 6, 23, band);
    c.RoundedBox(14, 64, w - 14, h - 14, 16, kCream);
    return c.Save(path);
}

bool Panels()
{
    // The score table: ten rows striped for reading.
    TCanvas table(760, 620);
    table.RoundedBox(0, 0, 760, 620, 28, kInk);
    table.RoundedBox(6, 6, 754, 614, 23, {60, 110, 160, 255});
    table.RoundedBox(14, 118, 746, 500, 14, kCream);
    for (int row = 0; row < 10; row += 2)
        table.RoundedBox(22, 126 + 37.0f * float(row), 738, 126 + 37.0f * float(row) + 36, 6, {235, 222, 190, 255});
    return table.Save("ui/hiscore/panel.png") && Panel("ui/hiscore/dialog.png", 560, 440, {90, 60, 120, 255}) &&
           Panel("ui/medals/board.png", 840, 680, {150, 95, 50, 255});
}

bool HiscoreButtons()
{
    const TButtonArt buttons[] = {
        {"wide_up", 200, 56, {110, 190, 90, 255}, {50, 130, 50, 255}, 0},
        {"wide_down", 200, 56, {50, 130, 50, 255}, {40, 100, 40, 255}, 2},
        {"small_up", 150, 44, {240, 170, 70, 255}, {200, 110, 40, 255}, 0},
        {"small_down", 150, 44, {200, 110, 40, 255}, {160, 80, 30, 255}, 2},
    };
    return SaveButtons("ui/hiscore", buttons, 14);
}

// A round button with a triangle pointing left, right, up or down.
bool ArrowButtons()
{
    struct
    {
        const char* name;
        float dx, dy;
    } arrows[] = {{"left", -1, 0}, {"right", 1, 0}, {"up", 0, -1}, {"down", 0, 1}};
    for (const auto& arrow : arrows)
        for (int pressed = 0; pressed < 2; ++pressed)
        {
            TCanvas c(48, 48);
            c.Disc(24, 24, 23, kInk);
            c.Disc(24, 24 + float(pressed), 20, pressed ? TRgba{200, 110, 40, 255} : TRgba{240, 170, 70, 255});
            const float dx = arrow.dx, dy = arrow.dy;
            // Inside the triangle whose tip lies 12 pixels along the direction.
            c.Paint(
                [=](float x, float y) {
                    const float along = (x - 24) * dx + (y - 24 - float(pressed)) * dy;
                    const float across = std::abs((x - 24) * dy - (y - 24 - float(pressed)) * dx);
                    return along > -8 && along < 12 && across < (12 - along) * 0.6f;
                },
                kPureWhite);
            const std::string path =
                std::string("ui/hiscore/arrow_") + arrow.name + (pressed ? "_down.png" : "_up.png");
            if (!c.Save(path))
                return false;
        }
    return true;
}

// The account icon of online rows: a head and shoulders on a blue disc.
bool AccountIcon()
{
    TCanvas c(28, 28);
    c.Disc(14, 14, 13.5f, kInk);
    c.Disc(14, 14, 11.5f, {70, 130, 210, 255});
    c.Disc(14, 11, 4.5f, kPureWhite);
    c.Paint([](float x, float y) { return y > 17 && (x - 14) * (x - 14) + (y - 24) * (y - 24) < 42; }, kPureWhite);
    return c.Save("ui/hiscore/account.png");
}

// The entry fields' frame and the remember box (off, on).
bool Fields()
{
    TCanvas field(320, 40);
    field.RoundedBox(0, 0, 320, 40, 8, kInk);
    field.RoundedBox(3, 3, 317, 37, 6, kPureWhite);
    TCanvas off(36, 36);
    off.RoundedBox(0, 0, 36, 36, 7, kInk);
    off.RoundedBox(3, 3, 33, 33, 5, kPureWhite);
    TCanvas on(36, 36);
    on.RoundedBox(0, 0, 36, 36, 7, kInk);
    on.RoundedBox(3, 3, 33, 33, 5, kPureWhite);
    on.Paint([](float x, float y) { return std::abs((y - 26) + (x - 15)) < 3 && x > 8 && x < 16; }, {50, 150, 60, 255});
    on.Paint([](float x, float y) { return std::abs((y - 26) - (x - 15) * 1.4f) < 3.2f && x > 13 && x < 29; },
             {50, 150, 60, 255});
    return field.Save("ui/hiscore/field.png") && off.Save("ui/hiscore/check_off.png") &&
           on.Save("ui/hiscore/check_on.png");
}

// Medal i: a ribbon and a medallion whose colour, rim and emblem (a star of 3 to 9 points, or a
// ring) differ from medal to medal; the disabled look is the same outline in greys.
TRgba MedalColour(int i)
{
    static const TRgba kColours[] = {{245, 190, 60, 255}, {200, 205, 215, 255}, {205, 125, 60, 255}, {220, 80, 80, 255},
                                     {80, 170, 90, 255},  {80, 140, 220, 255},  {170, 100, 200, 255}};
    return kColours[i % 7];
}

TRgba Grey(TRgba c, int shade)
{
    const uint8_t v = uint8_t(std::min(255, (c.r * 3 + c.g * 6 + c.b) / 10 / 2 + shade));
    return {v, v, v, c.a};
}

bool Medal(int i, bool awarded)
{
    TCanvas c(kMedalSize, kMedalSize);
    const TRgba ribbonA = awarded ? MedalColour(i + 3) : TRgba{150, 150, 150, 255};
    const TRgba ribbonB = awarded ? MedalColour(i + 5) : TRgba{120, 120, 120, 255};
    c.Paint([](float x, float y) { return y < 40 && std::abs(x - 34 + y * 0.25f) < 9; }, ribbonA);
    c.Paint([](float x, float y) { return y < 40 && std::abs(x - 54 - y * 0.25f) < 9; }, ribbonB);
    const TRgba face = awarded ? MedalColour(i) : Grey(MedalColour(i), 60);
    const TRgba rim = awarded ? TRgba{120, 80, 30, 255} : TRgba{90, 90, 90, 255};
    c.Disc(44, 54, 31, kInk);
    c.Disc(44, 54, 28, rim);
    c.Disc(44, 54, 24, face);
    const TRgba emblem = awarded ? kCream : TRgba{215, 215, 215, 255};
    const int kind = i / 7; // one emblem per row of the board
    const int points = 3 + i % 7;
    switch (kind)
    {
    case 0: c.Star(44, 54, 19, 8, points, emblem); break;
    case 1:
        c.Ring(44, 54, 18, 12, emblem);
        c.Star(44, 54, 10, 4, points, emblem);
        break;
    case 2:
        c.Star(44, 54, 19, 14, points + 2, emblem);
        c.Disc(44, 54, 7, face);
        break;
    case 3:
        c.Disc(44, 54, 16, emblem);
        c.Star(44, 54, 13, 5, points, face);
        break;
    default:
        c.Ring(44, 54, 19, 15, emblem);
        c.Ring(44, 54, 11, 7, emblem);
        break;
    }
    if (awarded)
        c.Disc(34, 44, 5, {255, 255, 255, 120}); // a glint
    char path[64];
    std::snprintf(path, sizeof path, "ui/medals/medal%02d%s.png", i, awarded ? "" : "_off");
    return c.Save(path);
}

bool Medals()
{
    for (int i = 0; i < kMedalCount; ++i)
        if (!Medal(i, true) || !Medal(i, false))
            return false;
    return true;
}

// config/trophy.xml: one section per medal, placed on the board's grid, with its outline.
bool TrophyFile()
{
    std::ofstream out("config/trophy.xml", std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- The medals board: one section per medal (window style \"section\"). Written by makeassets. -->\n"
           "<trophy_holder>\n";
    for (int i = 0; i < kMedalCount; ++i)
    {
        const int x = kGridLeft + (i % kMedalColumns) * kGridX;
        const int y = kGridTop + (i / kMedalColumns) * kGridY;
        char section[512];
        std::snprintf(
            section, sizeof section,
            "  <m%d tex_awarded=\"ui/medals/medal%02d.png\" tex_disabled=\"ui/medals/medal%02d_off.png\" "
            "position=\"%d,%d\" rollover_position=\"%d,%d\" rollover_text=\"medal_%d\" index=\"%d\">\n"
            "    <bbox x1=\"-30\" y1=\"-20\" x2=\"30\" y2=\"-20\" x3=\"30\" y3=\"40\" x4=\"-30\" y4=\"40\"/>\n"
            "  </m%d>\n",
            i, i, i, x, y, x, y + kMedalSize / 2 + 8, i, i, i);
        out << section;
    }
    out << "</trophy_holder>\n";
    return bool(out);
}

// The medal's fade-in: alpha from 0 to 1 over 1.5 s, easing in.
bool FadeCurve()
{
    return WriteCurveFile("config/curves/fx_medal_showing.xml",
                          {{"alpha", {{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 0.6f}, {1.5f, 1.0f}}}});
}

} // namespace

bool HiscorePack()
{
    return HiscoreFolders() && Panels() && HiscoreButtons() && ArrowButtons() && AccountIcon() && Fields() &&
           Medals() && TrophyFile() && FadeCurve();
}

} // namespace makeassets
