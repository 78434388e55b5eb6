#include "options_pack.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "canvas.h"
#include "ox/imagefile.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

const TRgba kLeafGreen{90, 170, 80, 255};

bool OptionsFolders()
{
    for (const char* folder : {"ui/options", "ui/help", "ui/credits"})
        std::filesystem::create_directories(folder);
    return true;
}

// A cream card with a dark rim and a violet band for the title.
bool OptionsPanel(const char* path, int width, int height)
{
    TCanvas c(width, height);
    const auto w = float(width), h = float(height);
    c.RoundedBox(0, 0, w, h, 28, kInk);
    c.RoundedBox(6, 6, w - 6, h - 6, 23, {90, 60, 120, 255});
    c.RoundedBox(14, 90, w - 14, h - 14, 16, kCream);
    return c.Save(path);
}

// ---- options ----

bool SliderArt()
{
    // Rail pictures stand upright: width across the rail, height along it.
    TCanvas end(24, 12);
    end.RoundedBox(4, 0, 20, 12, 5, kInk);
    end.RoundedBox(7, 2, 17, 10, 3, {150, 140, 170, 255});
    TCanvas middle(24, 16);
    middle.RoundedBox(4, -2, 20, 18, 0, kInk);
    middle.RoundedBox(7, -2, 17, 18, 0, {150, 140, 170, 255});
    const auto thumb = [](TRgba top, TRgba bottom, const char* path) {
        TCanvas c(28, 40);
        c.RoundedBox(0, 0, 28, 40, 9, kInk);
        c.ShadedBox(3, 3, 25, 37, 7, top, bottom);
        c.RoundedBox(9, 10, 19, 30, 3, {255, 255, 255, 90});
        return c.Save(path);
    };
    return end.Save("ui/options/rail_end.png") && middle.Save("ui/options/rail_mid.png") &&
           thumb({250, 220, 120, 255}, {220, 160, 40, 255}, "ui/options/thumb.png") &&
           thumb({255, 240, 170, 255}, {240, 190, 70, 255}, "ui/options/thumb_over.png");
}

// A tick box: empty when off, a green tick when on.
bool Switches()
{
    TCanvas off(52, 52);
    off.RoundedBox(0, 0, 52, 52, 10, kInk);
    off.RoundedBox(4, 4, 48, 48, 7, kPureWhite);
    TCanvas on(52, 52);
    on.RoundedBox(0, 0, 52, 52, 10, kInk);
    on.RoundedBox(4, 4, 48, 48, 7, kPureWhite);
    // The tick: a short stroke down to the right, then a long one up.
    const auto stroke = [](float x0, float y0, float x1, float y1, float half) {
        return [=](float x, float y) {
            const float dx = x1 - x0, dy = y1 - y0;
            const float t = std::fmax(0.0f, std::fmin(1.0f, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)));
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) < half;
        };
    };
    on.Paint(stroke(13, 27, 22, 37, 4.5f), {40, 140, 50, 255});
    on.Paint(stroke(22, 37, 40, 14, 4.5f), {40, 140, 50, 255});
    return off.Save("ui/options/check_off.png") && on.Save("ui/options/check_on.png");
}

// ---- help ----

// Page 1: a guest's table with two chairs.
bool SeatPicture()
{
    TCanvas c(300, 200);
    c.RoundedBox(0, 0, 300, 200, 18, {120, 180, 220, 255});
    c.RoundedBox(90, 90, 210, 110, 6, kInk);
    c.RoundedBox(94, 93, 206, 107, 4, {170, 110, 60, 255});
    c.RoundedBox(140, 108, 160, 170, 3, {120, 75, 40, 255});
    for (float x : {50.0f, 222.0f})
    {
        c.RoundedBox(x, 100, x + 28, 112, 3, {200, 60, 60, 255});
        c.RoundedBox(x + 2, 112, x + 8, 170, 2, {120, 75, 40, 255});
        c.RoundedBox(x + 20, 112, x + 26, 170, 2, {120, 75, 40, 255});
    }
    c.Disc(150, 60, 22, kPureWhite); // a plate waiting
    c.Ring(150, 60, 22, 18, {200, 200, 210, 255});
    return c.Save("ui/help/seat.png");
}

// Page 2: a pot on the stove.
bool CookPicture()
{
    TCanvas c(300, 200);
    c.RoundedBox(0, 0, 300, 200, 18, {240, 200, 120, 255});
    c.RoundedBox(70, 130, 230, 190, 8, {80, 80, 90, 255});
    for (float x : {105.0f, 195.0f})
        c.Ring(x, 140, 18, 13, {230, 90, 40, 255});
    c.RoundedBox(100, 70, 200, 132, 12, kInk);
    c.RoundedBox(104, 74, 196, 128, 9, {200, 60, 50, 255});
    c.RoundedBox(88, 80, 212, 90, 4, kInk);
    for (int i = 0; i < 3; ++i)
        c.Disc(125 + 25 * float(i), 50 - 8 * float(i % 2), 9, {255, 255, 255, 180});
    return c.Save("ui/help/cook.png");
}

// Page 3: three moods, happy to cross, and a coin.
bool MoodsPicture()
{
    TCanvas c(300, 200);
    c.RoundedBox(0, 0, 300, 200, 18, {180, 220, 160, 255});
    const TRgba faces[] = {kLeafGreen, kGold, {220, 80, 60, 255}};
    for (int i = 0; i < 3; ++i)
    {
        const float cx = 60 + 70 * float(i), cy = 80;
        c.Disc(cx, cy, 28, kInk);
        c.Disc(cx, cy, 25, faces[i]);
        c.Disc(cx - 9, cy - 6, 3, kInk);
        c.Disc(cx + 9, cy - 6, 3, kInk);
        const float bend = 0.04f * float(1 - i); // a smile, a line, a frown
        c.Paint(
            [=](float x, float y) {
                return std::abs(y - (cy + 12) + bend * (x - cx) * (x - cx)) < 1.8f && std::abs(x - cx) < 11;
            },
            kInk);
    }
    c.Disc(250, 150, 30, kInk);
    c.Disc(250, 150, 26, kGold);
    c.Star(250, 151, 16, 7, 5, {255, 240, 160, 255});
    return c.Save("ui/help/moods.png");
}

// ---- credits ----

bool CreditsBackdrop()
{
    TCanvas c(1024, 768);
    c.ShadedBox(0, 0, 1024, 768, 0, {40, 30, 70, 255}, {15, 10, 30, 255});
    // A few stars; the same sky every run.
    unsigned seed = 7;
    for (int i = 0; i < 60; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const float x = float((seed >> 8) % 1024);
        seed = seed * 1103515245u + 12345u;
        const float y = float((seed >> 8) % 768);
        c.Disc(x, y, 1.2f + float(i % 3) * 0.5f, {255, 250, 220, 160});
    }
    return c.Save("ui/credits/backdrop.png");
}

// ---- the missing guest mark ----

// The shirt of a guest figure as a white mark, read from the figure's own sheet so that every
// frame lines up, with its animation file copied under the mark's name.
bool ShirtMask(const std::string& folder, const std::string& figure, TRgba shirt)
{
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    if (!VT51::EzPngLoadImage(VT51::str(("::" + folder + figure + ".png").c_str()), &pixels, &width, &height, nullptr,
                              nullptr))
        return false;
    const auto isShirt = [&](int x, int y) {
        const uint8_t* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4; // blue, green, red, alpha
        return p[3] > 200 && std::abs(p[2] - shirt.r) + std::abs(p[1] - shirt.g) + std::abs(p[0] - shirt.b) < 60;
    };
    TCanvas mask(width, height);
    mask.Paint(
        [&](float x, float y) {
            const int px = int(x), py = int(y);
            return px >= 0 && py >= 0 && px < width && py < height && isShirt(px, py);
        },
        kPureWhite);
    VT51::EzPngFreeImage(pixels);

    std::ifstream in(folder + figure + ".xml", std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    const std::string from = "\"" + figure, to = "\"" + figure + "_mask";
    for (size_t at = xml.find(from); at != std::string::npos; at = xml.find(from, at + to.size()))
        xml.replace(at, from.size(), to);
    std::ofstream out(folder + figure + "_mask.xml", std::ios::binary);
    out << xml;
    return bool(out) && mask.Save(folder + figure + "_mask.png");
}

} // namespace

bool OptionsPack()
{
    // Kind 7 wears its own colours in play, so the guests' pack leaves out its marks; the help
    // page shows every kind's.
    return OptionsFolders() && OptionsPanel("ui/options/panel.png", 560, 520) && SliderArt() && Switches() &&
           OptionsPanel("ui/help/panel.png", 900, 580) && SeatPicture() && CookPicture() && MoodsPicture() &&
           CreditsBackdrop() && ShirtMask("customers/07/", "stand_happy", {230, 180, 40, 255}) &&
           // The options screen's own click: a short, bright two-note tick.
           Tones("audio/sfx/menu/click_button.ogg", 0.12, {{0.0, 880, 0.08}, {0.03, 1320, 0.07}}, 0.03);
}

} // namespace makeassets
