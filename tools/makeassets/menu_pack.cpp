/*
 * Draws the main menu's pictures, writes its movement curves and mixes its short sounds, saving
 * each under a fixed path relative to the current folder. The picture helpers paint shapes onto a
 * TCanvas in order, so a later shape covers an earlier one, and then save it. The curve helpers
 * hand tables of keys to WriteCurveFile, and the sounds are plucked into silent sample buffers
 * before being encoded. The helpers share no state and report success as a bool. MenuPack chains
 * them with &&, folders first, so the first failure skips everything after it.
 */
#include "menu_pack.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "button_art.h"
#include "canvas.h"
#include "curve_writer.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

// Folders that exist already are no error. One that cannot be made throws
// std::filesystem::filesystem_error, so the constant true only lets the call stand in MenuPack's
// && chain.
bool MenuFolders()
{
    for (const char* folder :
         {"mainmenu/scene", "ui/mainmenu", "cursor", "config/curves", "audio/sfx/menu", "audio/sfx/game_interface"})
        std::filesystem::create_directories(folder);
    return true;
}

// ---- the scenes' pictures ----

bool Sky()
{
    // Drawn four times as large: the blend stays smooth and the file small.
    TCanvas sky(256, 192);
    sky.ShadedBox(0, 0, 256, 192, 0, {120, 190, 240, 255}, {250, 215, 170, 255});
    return sky.Save("mainmenu/scene/sky.png");
}

bool SunAndClouds()
{
    // The star goes down first and is wider than the discs, so its points stay visible as rays
    // around them. The paler disc sits up and to the left of the centre as a highlight.
    TCanvas sun(128, 128);
    sun.Star(64, 64, 62, 48, 12, {255, 220, 90, 160});
    sun.Disc(64, 64, 44, {255, 200, 60, 255});
    sun.Disc(56, 56, 30, {255, 230, 120, 255});
    TCanvas cloud(192, 96);
    for (auto [x, y, r] : {std::tuple{50.f, 60.f, 30.f}, {95.f, 45.f, 40.f}, {140.f, 60.f, 30.f}})
        cloud.Disc(x, y, r, {255, 255, 255, 230});
    // The flat box joins the undersides of the three discs, which would otherwise leave notches
    // between them.
    cloud.RoundedBox(30, 55, 165, 88, 16, {255, 255, 255, 230});
    return sun.Save("mainmenu/scene/sun.png") && cloud.Save("mainmenu/scene/cloud.png");
}

// A band of water whose top edge waves; darker towards the bottom.
bool Water(const char* path, int height, TRgba top, TRgba bottom, float waves)
{
    // The waves value should be a whole number: the sine then ends at x = 512 where it began at x
    // = 0, and copies set side by side join without a step. With 3 waves each is about 171 pixels
    // long.
    TCanvas sea(512, height);
    sea.ShadedBox(0, 12, 512, float(height), 0, top, bottom);
    // The shaded box starts at y = 12, so this fills the part above it, from the wave's edge (y
    // between 0 and 12) down to 14. The overlap of 2 pixels closes the seam, and the box's top
    // colour hides it.
    sea.Paint([=](float x, float y) { return y > 12 + 6 * std::sin(x / 512 * 6.2832f * waves) - 6 && y <= 14; }, top);
    // The foam line follows the same sine, centred 2 pixels below the water's edge, so both
    // formulas must change together.
    sea.Paint([=](float x, float y) { return std::abs(y - (8 + 6 * std::sin(x / 512 * 6.2832f * waves))) < 1.5f; },
              {235, 250, 255, 255});
    return sea.Save(path);
}

bool Island()
{
    TCanvas island(256, 128);
    // The disc's centre lies below the picture's 128 rows, so only its cap shows, as a low mound
    // whose top is at y = 40.
    island.Disc(128, 150, 110, {230, 200, 120, 255});
    island.Paint([](float x, float y) { return std::abs(x - 150) < 5 && y > 30 && y < 70; }, kDarkWood);
    for (int leaf = 0; leaf < 5; ++leaf)
    {
        // The angles run from -2.6 to -0.4 radians. With y pointing down, negative sines lie
        // upwards, so the five leaves fan over the trunk's top from left to right.
        const float angle = -2.6f + 0.55f * float(leaf);
        island.Disc(150 + 28 * std::cos(angle), 30 + 16 * std::sin(angle) + 6, 14, {60, 150, 70, 255});
    }
    return island.Save("mainmenu/scene/island.png");
}

bool Ship()
{
    // Hull, sail, flag and lantern are separate pictures, as the main scene's curves have tracks
    // of their own for the ship, the flag and the lantern.
    TCanvas hull(320, 160);
    // The sides lean in half a pixel for each row: the hull spans x 20 to 300 at y = 70 and 60 to
    // 260 at y = 150. The lighter planks repeat the slope 3 pixels further in and stop at y = 120,
    // leaving a dark rim and keel.
    hull.Paint(
        [](float x, float y) { return y > 70 && y < 150 && x > 20 + (y - 70) * 0.5f && x < 300 - (y - 70) * 0.5f; },
        kDarkWood);
    hull.Paint(
        [](float x, float y) { return y > 76 && y < 120 && x > 26 + (y - 76) * 0.5f && x < 294 - (y - 76) * 0.5f; },
        kWood);
    hull.RoundedBox(20, 66, 300, 78, 4, kGold);
    for (int port = 0; port < 4; ++port)
        hull.Disc(95.0f + 45.0f * float(port), 100, 8, kInk);
    TCanvas sail(160, 200);
    sail.Paint([](float x, float y) { return std::abs(x - 80) < 4 && y > 0 && y < 200; }, kDarkWood);
    // The sail is widest at y = 95, 70 pixels to each side, and narrows to about 59 at its top and
    // bottom, which makes it look filled by wind. The stripe's 62 stays inside that width.
    sail.Paint([](float x, float y) { return y > 20 && y < 170 && std::abs(x - 80) < 70 - std::abs(y - 95) * 0.15f; },
               kCream);
    sail.Paint([](float x, float y) { return y > 85 && y < 105 && std::abs(x - 80) < 62; }, {225, 90, 60, 255});
    TCanvas flag(64, 40);
    flag.Paint([](float x, float y) { return x < 62 && std::abs(y - 20 - 3 * std::sin(x / 10)) < 14; },
               {215, 50, 60, 255});
    flag.Star(30, 20, 9, 4, 5, kGold);
    TCanvas lantern(24, 24);
    lantern.Disc(12, 12, 11, {255, 210, 80, 120});
    lantern.Disc(12, 12, 6, {255, 240, 160, 255});
    return hull.Save("mainmenu/scene/ship.png") && sail.Save("mainmenu/scene/sail.png") &&
           flag.Save("mainmenu/scene/flag.png") && lantern.Save("mainmenu/scene/lantern.png");
}

bool Gull()
{
    TCanvas gull(64, 32);
    // The stroke's middle is at y = 22 - 0.35 * |x - 32|: 22 at the body and 11.5 at the tips, so
    // the wings form a shallow V.
    gull.Paint(
        [](float x, float y) { return std::abs(y - 16 + std::abs(x - 32) * 0.35f - 6) < 3 && std::abs(x - 32) < 30; },
        {70, 70, 90, 255});
    return gull.Save("mainmenu/scene/gull.png");
}

bool Sign()
{
    TCanvas sign(480, 220);
    // The posts come before the board, which covers their lower ends from y = 40 down.
    for (float post : {110.0f, 370.0f})
        sign.RoundedBox(post - 8, 0, post + 8, 60, 3, kDarkWood);
    sign.RoundedBox(0, 40, 480, 220, 26, kDarkWood);
    sign.ShadedBox(8, 48, 472, 212, 20, {190, 130, 70, 255}, kWood);
    // The lines ignore x and cross the whole picture. That works only where the board's sides are
    // straight, between its rounded corners.
    for (float plank : {95.0f, 150.0f})
        sign.Paint([=](float, float y) { return std::abs(y - plank) < 1.5f; }, kDarkWood);
    for (auto [x, y] : {std::pair{26.f, 66.f}, {454.f, 66.f}, {26.f, 194.f}, {454.f, 194.f}})
        sign.Disc(x, y, 6, kGold);
    return sign.Save("mainmenu/scene/sign.png");
}

// ---- the menu's buttons and the cursor ----

bool MenuButtons()
{
    // Each pair keeps one size, so changing from up to down does not move the button's edges. The
    // down look begins with the colour its up look ends with.
    const TButtonArt buttons[] = {{"play_up", 280, 96, {120, 210, 90, 255}, {50, 140, 50, 255}, 0},
                                  {"play_down", 280, 96, {50, 140, 50, 255}, {40, 110, 40, 255}, 3},
                                  {"menu_up", 220, 56, {110, 150, 230, 255}, {60, 90, 190, 255}, 0},
                                  {"menu_down", 220, 56, {60, 90, 190, 255}, {50, 70, 150, 255}, 2},
                                  {"small_up", 150, 44, {240, 190, 90, 255}, {200, 130, 50, 255}, 0},
                                  {"small_down", 150, 44, {200, 130, 50, 255}, {160, 100, 40, 255}, 2}};
    if (!SaveButtons("ui/mainmenu", buttons, 16))
        return false;
    TCanvas cheat(48, 48);
    cheat.Disc(24, 24, 23, kInk);
    cheat.Disc(24, 24, 20, {200, 60, 160, 255});
    cheat.Star(24, 25, 14, 6, 5, kGold);
    return cheat.Save("ui/mainmenu/cheat.png");
}

// A pointing hand: the cursor over a button that can be tapped.
bool ClickCursor()
{
    TCanvas hand(32, 32);
    // Returns the hand's outline test, widened by grow pixels. The inner lambda copies grow
    // because it is used after the outer call has ended. Painting the wide shape in ink and the
    // plain one in white over it leaves an outline of 1.5 pixels.
    const auto shape = [](float grow) {
        return [grow](float x, float y) {
            const bool finger = x > 9 - grow && x < 15 + grow && y > 1 - grow && y < 18;
            const bool palm = x > 7 - grow && x < 27 + grow && y > 13 - grow && y < 30 + grow;
            return finger || palm;
        };
    };
    hand.Paint(shape(1.5f), kInk);
    hand.Paint(shape(0.0f), kPureWhite);
    for (float knuckle : {16.0f, 21.0f})
        hand.Paint([=](float x, float y) { return std::abs(x - knuckle) < 0.7f && y > 14 && y < 20; }, kInk);
    return hand.Save("cursor/click2.png");
}

// ---- curves ----

// The start scene (3 s): the sign drops in with its logo and rises away; the holders slide in.
bool StartCurves()
{
    // Each key is a time in seconds and a value, and two equal values in a row make a wait. The
    // play button waits at 520 until 1.2 s and reaches its place, 0, at 2.2 s; the other holders
    // start later, one after another. Every track has its last key at 3 s, the scene's end.
    return WriteCurveFile("config/curves/menu_start.xml",
                          {{"sign.pos_y", {{0, -400}, {0.7f, 0}, {2.3f, 0}, {3, -420}}},
                           {"sign.angle", {{0, -8}, {0.7f, 0}, {1.0f, 3}, {1.3f, 0}, {3, 0}}},
                           {"logo.scale", {{0, 60}, {0.8f, 60}, {1.1f, 115}, {1.3f, 100}, {3, 100}}},
                           {"play.pos_y", {{0, 520}, {1.2f, 520}, {2.2f, 0}, {3, 0}}},
                           {"buttons.pos_x", {{0, 460}, {1.4f, 460}, {2.4f, 0}, {3, 0}}},
                           {"welcome.pos_y", {{0, -260}, {1.6f, -260}, {2.6f, 0}, {3, 0}}},
                           {"copyright.pos_y", {{0, 80}, {2.0f, 80}, {2.8f, 0}, {3, 0}}}});
}

// The main scene (an 8 s loop): the ship rocks, the flag waves, clouds and a gull drift by.
bool MainCurves()
{
    // Tracks that swing end on the value they began with, so the restart at 8 s does not show;
    // keep that when changing keys. The gull flaps twice in the first 2 s and then glides with its
    // wings at full scale.
    return WriteCurveFile(
        "config/curves/menu_main.xml",
        {{"ship.pos_y", {{0, 0}, {2, 8}, {4, 0}, {6, 8}, {8, 0}}},
         {"ship.angle", {{0, -2}, {2, 2}, {4, -2}, {6, 2}, {8, -2}}},
         {"flag.scale_x", {{0, 100}, {1, 80}, {2, 100}, {3, 80}, {4, 100}, {5, 80}, {6, 100}, {7, 80}, {8, 100}}},
         {"lantern.alpha", {{0, 256}, {2, 120}, {4, 256}, {6, 120}, {8, 256}}},
         {"sun.scale", {{0, 100}, {4, 108}, {8, 100}}},
         {"cloud_a.pos_x", {{0, 0}, {8, 180}}},
         {"cloud_b.pos_x", {{0, 0}, {8, -140}}},
         {"gull.pos_x", {{0, -700}, {8, 700}}},
         {"gull.pos_y", {{0, 0}, {2, -30}, {4, 10}, {6, -20}, {8, 0}}},
         {"gull.scale_y", {{0, 100}, {0.5f, 40}, {1, 100}, {1.5f, 40}, {2, 100}, {8, 100}}},
         {"sea_front.pos_x", {{0, 0}, {4, -24}, {8, 0}}},
         {"sea_back.pos_x", {{0, 0}, {4, 16}, {8, 0}}}});
}

// ---- sounds ----

bool MenuSounds()
{
    // The screen switch: a quick rising pair; the cheat: a bright arpeggio; the menu's
    // opening: a little fanfare.
    std::vector<int16_t> switchScreen = Silence(0.4);
    Pluck(switchScreen, 0.0, 523, 0.3, 0.35);
    Pluck(switchScreen, 0.08, 784, 0.3, 0.35);
    std::vector<int16_t> cheat = Silence(0.6);
    // The factor 1.26 is close to the cube root of 2, so three steps climb an octave: about 880,
    // 1109, 1397 and 1760 Hz.
    for (int note = 0; note < 4; ++note)
        Pluck(cheat, note * 0.08, 880.0 * std::pow(1.26, note), 0.3, 0.3);
    std::vector<int16_t> intro = Silence(1.4);
    // Start time and pitch of each note; the last two sound together as a closing chord. Their
    // start at 0.6 and the 0.8 given to each pluck add up to the buffer's 1.4, so a later note
    // needs a longer buffer.
    const double fanfare[][2] = {{0.0, 392}, {0.18, 523}, {0.36, 659}, {0.6, 784}, {0.6, 523}};
    for (const auto& note : fanfare)
        Pluck(intro, note[0], note[1], 0.8, 0.3);
    return WriteEffect("audio/sfx/menu/switch_screen.ogg", switchScreen) &&
           WriteEffect("audio/sfx/game_interface/cheat.ogg", cheat) &&
           WriteEffect("audio/sfx/menu/menu_intro.ogg", intro);
}

} // namespace

bool MenuPack()
{
    // Files written before a failure stay on disk; nothing here removes them.
    return MenuFolders() && Sky() && SunAndClouds() &&
           Water("mainmenu/scene/sea_back.png", 96, {70, 140, 210, 255}, {40, 90, 170, 255}, 3) &&
           Water("mainmenu/scene/sea_front.png", 64, {40, 100, 190, 255}, {20, 50, 120, 255}, 4) && Island() &&
           Ship() && Gull() && Sign() && MenuButtons() && ClickCursor() && StartCurves() && MainCurves() &&
           MenuSounds();
}

} // namespace makeassets
