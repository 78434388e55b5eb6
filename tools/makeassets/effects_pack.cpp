/*
 * Draws small pictures from simple shapes, writes animation curves as XML and synthesises two
 * sounds, all at paths relative to the current folder. The entry point runs four steps in a fixed
 * order: the folders must exist before the pictures, curves and sounds are written into them, and
 * the first step that returns false stops the rest. The steps share only the colours and the
 * sample rate; the boat painter stands outside the unnamed namespace so that other code can draw
 * the same boat.
 */
#include "effects_pack.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "curve_writer.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

constexpr int kRate = kSynthRate;
const TRgba kEffectRed{230, 60, 80, 255};
const TRgba kPink{250, 130, 170, 255};
const TRgba kNoteWhite{255, 255, 255, 255};
const TRgba kNoteCream{255, 248, 228, 255};

bool EffectFolders()
{
    // Folders that already exist are no error; a real failure throws from the filesystem library,
    // so this function never returns false.
    for (const char* folder : {"restaurants", "common", "customers", "config/curves", "config/log_ride",
                               "audio/sfx/game", "audio/sfx/game_interface"})
        std::filesystem::create_directories(folder);
    return true;
}

// A heart as two discs over a turned square.
void Heart(TCanvas& c, float cx, float cy, float size, TRgba colour)
{
    const float r = size * 0.3f;
    c.Disc(cx - r, cy - r * 0.4f, r, colour);
    c.Disc(cx + r, cy - r * 0.4f, r, colour);
    // The turned square forms the point, and its upper corner is cut off so that it does not fill
    // the notch between the lobes. For size 18, r is 5.4, the lobes reach 10.8 to each side and
    // the point ends about 9.4 below cy.
    c.Paint([=](float x,
                float y) { return std::abs(x - cx) + std::abs(y - cy + r * 0.1f) < size * 0.55f && y > cy - r * 0.4f; },
            colour);
}

bool EffectPictures()
{
    TCanvas pointer(32, 32);
    // A triangle pointing down: 12 to each side of the middle at y = 4, narrowing to nothing at y
    // = 28. The green one inside leaves an ink border.
    pointer.Paint([](float x, float y) { return y > 4 && y < 28 && std::abs(x - 16) < (28 - y) * 0.5f; }, kInk);
    pointer.Paint([](float x, float y) { return y > 7 && y < 25 && std::abs(x - 16) < (25 - y) * 0.4f; },
                  {90, 200, 90, 255});
    TCanvas note(24, 32);
    note.Disc(8, 25, 6, kInk);
    note.Paint([](float x, float y) { return x > 12 && x < 15 && y > 3 && y < 25; }, kInk);
    note.Paint([](float x, float y) { return x > 12 && x < 22 && y > 3 && y < 8; }, kInk);
    TCanvas cola(16, 16);
    cola.Star(8, 8, 7, 2.5f, 6, {200, 235, 255, 255});
    TCanvas wave(64, 16);
    // 6.2832 is a full turn, so two whole waves fit in the 64 pixels and the left and right ends
    // meet when the picture is repeated.
    wave.Paint([](float x, float y) { return std::abs(y - 8 - 4 * std::sin(x / 64 * 6.2832f * 2)) < 2; },
               {120, 190, 255, 255});
    TCanvas noise(32, 32);
    noise.Star(16, 16, 15, 6, 7, {250, 220, 60, 255});
    noise.Star(16, 16, 9, 4, 7, kEffectRed);
    TCanvas hippie(24, 24);
    Heart(hippie, 12, 12, 18, kPink);
    TCanvas qualityHeart(24, 24);
    Heart(qualityHeart, 12, 12, 18, kEffectRed);
    TCanvas circle(96, 96);
    circle.Ring(48, 48, 46, 40, {255, 255, 255, 200});
    // The heroine's refusal: a red cross outlined in ink and ringed in white, over the object she
    // could not use: the white stands out on dark walls, the ink on light floors.
    TCanvas refusal(48, 48);
    // Both strokes are laid in one colour before the next colour starts; finishing one stroke at a
    // time would draw the second one's outline across the first at the crossing.
    refusal.Line(9, 9, 39, 39, 15, kNoteWhite);
    refusal.Line(39, 9, 9, 39, 15, kNoteWhite);
    refusal.Line(9, 9, 39, 39, 11, kInk);
    refusal.Line(39, 9, 9, 39, 11, kInk);
    refusal.Line(10, 10, 38, 38, 7, kEffectRed);
    refusal.Line(38, 10, 10, 38, 7, kEffectRed);
    // The plate of the note that says why: light, with an ink border and a white rim, for dark
    // words that read on any background.
    TCanvas refusalNote(280, 64);
    // Each box's radius shrinks by as much as its inset (14, 12, 9), leaving an even white rim of
    // 2 and an ink border of 3.
    refusalNote.RoundedBox(0, 0, 280, 64, 14, kNoteWhite);
    refusalNote.RoundedBox(2, 2, 278, 62, 12, kInk);
    refusalNote.RoundedBox(5, 5, 275, 59, 9, kNoteCream);
    TCanvas carRed(kRideBoatW, kRideBoatH), carBlue(kRideBoatW, kRideBoatH);
    PaintRideBoat(carRed, kRideBoatRed);
    PaintRideBoat(carBlue, kRideBoatBlue);
    // The animated heart: four frames beating in size.
    TCanvas sheet(128, 32);
    // The sizes run 18, 21, 24, 18. The largest heart reaches 14.4 to each side of its cell's
    // middle, so it stays inside its 32 pixels and does not spill into the next frame.
    for (int frame = 0; frame < 4; ++frame)
        Heart(sheet, 16.0f + 32.0f * float(frame), 16, 18.0f + 3.0f * float(frame % 3), kPink);
    std::ofstream heart("customers/heart.xml", std::ios::binary);
    heart << "<?xml version=\"1.0\"?>\n<!-- A beating heart over a happy guest. -->\n<sequence name=\"heart\">\n"
             "  <img name=\"heart.png\" w=\"128\" h=\"32\"/>\n  <framelist>\n";
    // The frame boxes must match the cells of the sheet drawn above: x is 0, 32, 64 and 96. The
    // registration point 16, 16 is where each heart is centred, so it beats about its middle.
    for (int frame = 0; frame < 4; ++frame)
        heart << "    <frame name=\"beat" << frame << "\" x=\"" << 32 * frame
              << "\" y=\"0\" w=\"32\" h=\"32\" regx=\"16\" regy=\"16\"/>\n";
    // The timeline counts frames from 1, while the beat names count from 0. The last keyframe
    // jumps back to the first, so the beat repeats.
    heart << "  </framelist>\n  <timeline name=\"main\" frametime=\"90\">\n    <keyframe frame=\"1\" name=\"loop\"/>\n"
             "    <keyframe frame=\"2\"/>\n    <keyframe frame=\"3\"/>\n    <keyframe frame=\"4\"/>\n"
             "    <keyframe jumpto=\"loop\"/>\n  </timeline>\n</sequence>\n";
    // The first picture that fails to save skips the ones after it. The stream is tested too, so
    // an XML file that could not be opened also fails the step.
    return pointer.Save("restaurants/pointer.png") && refusal.Save("restaurants/refusal_cross.png") &&
           refusalNote.Save("restaurants/refusal_note.png") &&
           note.Save("restaurants/note.png") && cola.Save("restaurants/cola_particle.png") &&
           wave.Save("common/wave.png") && noise.Save("customers/noise.png") &&
           hippie.Save("customers/hippie_heart.png") && qualityHeart.Save("customers/quality_heart.png") &&
           circle.Save("customers/quality_circle.png") && carRed.Save("restaurants/rollercoaster_car_red.png") &&
           carBlue.Save("restaurants/rollercoaster_car_blue.png") && sheet.Save("customers/heart.png") && bool(heart);
}

// Each track is a list of time and value pairs, and all tracks of one file end at the same time.
// Every alpha track starts and ends at 0, so nothing pops in or out.
bool EffectCurves()
{
    // The units differ between files: the boat's curve gives alpha up to 256 and scale around 80
    // to 100, while the others keep alpha within 0 to 1 and scale near 1.
    return WriteCurveFile("config/curves/fx_noise.xml", {{"off_x", {{0, 0}, {1, 12}}},
                                                         {"off_y", {{0, 0}, {1, -30}}},
                                                         {"alpha", {{0, 0}, {0.15f, 1}, {0.7f, 1}, {1, 0}}},
                                                         {"scale", {{0, 0.5f}, {0.3f, 1}, {1, 0.8f}}}}) &&
           WriteCurveFile("config/curves/fx_note.xml", {{"posX", {{0, 700}, {2, 690}}},
                                                        {"posY", {{0, 300}, {2, 180}}},
                                                        {"alpha", {{0, 0}, {0.3f, 1}, {1.5f, 1}, {2, 0}}}}) &&
           WriteCurveFile("config/curves/fx_note_tt.xml", {{"posX", {{0, 620}, {2, 610}}},
                                                           {"posY", {{0, 260}, {2, 140}}},
                                                           {"alpha", {{0, 0}, {0.3f, 1}, {1.5f, 1}, {2, 0}}}}) &&
           WriteCurveFile("config/curves/fx_snowflake.xml", {{"posX", {{0, 0}, {1, 40}}},
                                                             {"posY", {{0, 0}, {1, -10}}},
                                                             {"alpha", {{0, 0}, {0.1f, 1}, {1, 0}}},
                                                             {"scale", {{0, 0.4f}, {1, 1}}}}) &&
           WriteCurveFile("config/curves/fx_wave.xml", {{"off_x", {{0, 0}, {1.2f, 20}}},
                                                        {"off_y", {{0, 0}, {0.6f, -6}, {1.2f, 0}}},
                                                        {"alpha", {{0, 0}, {0.2f, 0.8f}, {1.2f, 0}}},
                                                        {"scale", {{0, 0.6f}, {1.2f, 1.4f}}},
                                                        {"rotation", {{0, 0}, {1.2f, 0.3f}}}}) &&
           // The boats ride the flume across the log ride's window, between rows 70 and 130.
           WriteCurveFile("config/curves/rollercoaster_car.xml",
                          {{"pos_x", {{0, -100}, {6, 1100}}},
                           {"pos_y", {{0, 0}, {2, -50}, {4, 10}, {6, 0}}},
                           {"scale", {{0, 80}, {3, 100}, {6, 80}}},
                           {"angle", {{0, 0}, {2, -10}, {4, 10}, {6, 0}}},
                           {"alpha", {{0, 0}, {0.5f, 256}, {5.5f, 256}, {6, 0}}}});
}

bool EffectSounds()
{
    // The coaster's rattle: a low rumble with clicks over the track joints.
    std::vector<int16_t> rattle = Silence(1.2);
    for (size_t i = 0; i < rattle.size(); ++i)
    {
        const double t = double(i) / kRate;
        // A 55 Hz sine that fades from 6000 to about 1000 at the end, well inside the 16-bit
        // range. It overwrites the samples, so it has to run before the clicks are put in.
        rattle[i] = int16_t(6000.0 * std::sin(2 * M_PI * 55 * t) * std::exp(-t * 1.5));
    }
    // Eight clicks 0.14 seconds apart; the last starts at 0.98, inside the 1.2 seconds of the
    // buffer.
    for (int click = 0; click < 8; ++click)
        Pluck(rattle, click * 0.14, 1200, 0.03, 0.3);
    std::vector<int16_t> prep = Silence(0.5);
    Pluck(prep, 0.0, 660, 0.4, 0.4);
    // A fifth above the first note (990 to 660 is 3 to 2), starting a little later and ending with
    // the buffer: 0.1 + 0.4 = 0.5.
    Pluck(prep, 0.1, 990, 0.4, 0.4);
    return WriteEffect("audio/sfx/game/rollercoaster01.ogg", rattle) &&
           WriteEffect("audio/sfx/game_interface/prep_mode_on.ogg", prep);
}

} // namespace

// The riders are painted first and the log over them, so they appear to sit in it: their bodies
// run down to row 24, while the log starts at row 18.
void PaintRideBoat(TCanvas& car, TRgba colour)
{
    for (const float x : {24.0f, 40.0f})
    {
        car.RoundedBox(x - 7, 8, x + 7, 24, 5, kInk);
        car.RoundedBox(x - 5, 10, x + 5, 22, 4, colour);
        car.Disc(x, 7, 6, kInk);
        car.Disc(x, 7, 4.5f, {240, 200, 160, 255});
    }
    car.RoundedBox(2, 18, 62, 36, 9, kInk);
    car.RoundedBox(4, 20, 60, 34, 7, {165, 110, 60, 255});
    car.RoundedBox(8, 21, 56, 25, 2, {200, 150, 95, 255});
    car.Disc(7, 27, 6, {230, 190, 130, 255});
    car.Ring(7, 27, 4, 3, {165, 110, 60, 255});
    // The larger splash is at the right end, as the boat's curve carries it from left to right.
    car.Disc(60, 34, 4, {230, 245, 255, 230});
    car.Disc(4, 35, 3, {230, 245, 255, 230});
}

bool EffectsPack()
{
    return EffectFolders() && EffectPictures() && EffectCurves() && EffectSounds();
}

} // namespace makeassets
