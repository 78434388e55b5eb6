#include "level_pack.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

constexpr int kCursorSize = 32;
const TRgba kOutline{30, 25, 40, 255};
const TRgba kHand{250, 215, 170, 255};

// A pointer arrow with its tip at the hot spot (1, 1).
bool inArrow(float x, float y, float grow)
{
    // The triangle (1, 1), (1, 22), (15, 16), grown by the outline, and the stem.
    const float left = 1.0f - grow, top = 1.0f - grow;
    const bool triangle = x >= left && y >= top && y <= 22.0f + grow && (y - top) >= (x - left) * 1.07f &&
                          (22.0f + grow - y) >= (x - left) * 0.4f;
    const bool stem = std::fabs((x - 9.0f) - (y - 19.0f) * 0.45f) <= 2.0f + grow && y >= 15.0f && y <= 28.0f + grow;
    return triangle || stem;
}

// A hand from above: the palm, and the fingers spread (open) or closed into a fist (grab).
void Hand(TCanvas& canvas, bool open, bool pointing)
{
    const float fingerLength = open ? 11.0f : 5.0f;
    for (int outline = 1; outline >= 0; --outline)
    {
        const float grow = outline ? 1.5f : 0.0f;
        const TRgba colour = outline ? kOutline : kHand;
        canvas.RoundedBox(7 - grow, 14 - grow, 25 + grow, 30 + grow, 5 + grow, colour);
        for (int finger = 0; finger < 4; ++finger)
        {
            const float x = 8.0f + finger * 4.5f;
            const float length = pointing ? (finger == 0 ? 13.0f : 4.0f) : fingerLength;
            canvas.RoundedBox(x - grow, 14 - length - grow, x + 3.5f + grow, 16 + grow, 1.7f + grow, colour);
        }
        canvas.RoundedBox(22 - grow, 18 - grow, 29 + grow, 22 + grow, 2 + grow, colour); // the thumb
    }
}

bool Cursors()
{
    TCanvas arrow(kCursorSize, kCursorSize);
    arrow.Paint([](float x, float y) { return inArrow(x, y, 1.5f); }, kOutline);
    arrow.Paint([](float x, float y) { return inArrow(x, y, 0.0f); }, kWhite);
    TCanvas click(kCursorSize, kCursorSize), open(kCursorSize, kCursorSize), grab(kCursorSize, kCursorSize);
    Hand(click, false, true);
    Hand(open, true, false);
    Hand(grab, false, false);
    return arrow.Save("cursor/arrow.png") && click.Save("cursor/click.png") && open.Save("cursor/open.png") &&
           grab.Save("cursor/grab.png");
}

// The fade surface: 2 x 2 black pixels, which the game window scales over the screen.
bool BlackSurface()
{
    TCanvas black(2, 2, {0, 0, 0, 255});
    return black.Save("ui/surfaces/black.png");
}

bool LevelSounds()
{
    const std::string ui = "audio/sfx/game_interface/";
    return Tones(ui + "goal.ogg", 0.8, {{0, 523, 0.3}, {0.15, 659, 0.3}, {0.3, 784, 0.5}}, 0, 301u) &&
           Tones(ui + "expert.ogg", 1.0, {{0, 659, 0.3}, {0.15, 784, 0.3}, {0.3, 988, 0.3}, {0.45, 1319, 0.5}}, 0,
                 302u);
}

} // namespace

bool LevelPack()
{
    for (const char* folder : {"cursor", "ui/surfaces", "audio/sfx/game_interface"})
        std::filesystem::create_directories(folder);
    return Cursors() && BlackSurface() && LevelSounds();
}

} // namespace makeassets
