#include "kitchen_extras_pack.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "curve_writer.h"
#include "frame_strip.h"
#include "kitchen_pack.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

const TRgba kMachineSteel{175, 180, 190, 255};
const TRgba kMachineSteelDark{95, 100, 115, 255};

// A sheet of equal frames side by side, each painted by paint(canvas, left), and its animation
// file with the timelines and the comment; frames are registered at their centre.
bool WriteKitchenSheet(const std::string& name, int w, int h, int frames, const TFramePainter& paint,
                       const std::vector<TTimeline>& timelines, const std::string& comment)
{
    return WriteFrameStrip(std::string(kLogRideKitchen) + name, w, h, frames, paint, timelines, comment);
}

// The station timelines: "empty" frame 1, "work" looping 2 and 3, "ready" frame 4.
const std::vector<TTimeline> kStationTimelines = {
    {"empty", 100, {1}, false}, {"work", 150, {2, 3}, true}, {"ready", 100, {4}, false}};

// Cola machine: a red cabinet with a dispenser; a glass fills while it works, full when ready.
bool ColaMachine()
{
    const bool ok = WriteKitchenSheet(
        "cola_machine", 72, 96, 4,
        [](TCanvas& c, float l, int frame) {
            c.RoundedBox(l + 4, 4, l + 68, 92, 10, kInk);
            c.ShadedBox(l + 7, 7, l + 65, 89, 8, {215, 40, 45, 255}, {140, 20, 30, 255});
            c.RoundedBox(l + 14, 12, l + 58, 26, 5, kWhite);
            c.RoundedBox(l + 18, 16, l + 54, 22, 3, {200, 30, 40, 255});
            c.RoundedBox(l + 30, 32, l + 42, 40, 2, kMachineSteelDark); // nozzle
            c.Disc(l + 58, 34, 3,
                   frame == 0   ? TRgba{90, 90, 90, 255}
                   : frame == 3 ? TRgba{80, 220, 80, 255}
                                : TRgba{240, 180, 40, 255});
            if (frame > 0)
            {
                c.RoundedBox(l + 26, 58, l + 46, 86, 3, {200, 230, 245, 255});
                const float level = frame == 1 ? 78.0f : frame == 2 ? 70.0f : 62.0f;
                c.RoundedBox(l + 28, level, l + 44, 84, 2, {90, 45, 25, 255});
            }
        },
        kStationTimelines, "The cola machine: idle, pouring, a glass ready.");
    TCanvas back(96, 112);
    back.RoundedBox(0, 0, 96, 112, 12, kInk);
    back.ShadedBox(3, 3, 93, 109, 10, {70, 90, 140, 255}, {40, 50, 90, 255});
    for (int i = 0; i < 4; ++i)
        back.Star(16 + 21.0f * float(i), 10, 5, 2, 6, {220, 240, 255, 255});
    // The speed badge: a yellow bolt on a dark disc.
    TCanvas badge(24, 24);
    badge.Disc(12, 12, 11, kInk);
    badge.Paint(
        [](float x, float y) {
            return (y < 12 && x > 10 - (y - 4) * 0.3f && x < 16 - (y - 4) * 0.5f) ||
                   (y >= 10 && y < 21 && x > 8 + (21 - y) * 0.3f && x < 14 + (21 - y) * 0.1f);
        },
        {255, 220, 40, 255});
    TCanvas particle(10, 10);
    particle.Disc(5, 5, 4.5f, {255, 255, 255, 140});
    particle.Disc(5, 5, 2.5f, {255, 255, 255, 255});
    return ok && back.Save(std::string(kLogRideKitchen) + "cola_back.png") &&
           badge.Save(std::string(kLogRideKitchen) + "cola_speed.png") &&
           particle.Save("restaurants/cola_work_particle.png");
}

// The pouring stream: a brown ribbon whose bubbles move down, looping.
bool ColaFlow()
{
    return WriteKitchenSheet(
        "cola_flow", 8, 28, 3,
        [](TCanvas& c, float l, int frame) {
            c.RoundedBox(l + 2, 0, l + 6, 28, 2, {110, 55, 30, 255});
            for (int bubble = 0; bubble < 3; ++bubble)
                c.Disc(l + 4, 4 + 9.0f * float(bubble) + 3.0f * float(frame), 1.2f, {230, 200, 170, 255});
        },
        {{"main", 90, {1, 2, 3}, true}}, "The cola machine's stream while it pours.");
}

// Rising frost: three paths that drift left, straight up and right while they fade.
bool SnowCurves()
{
    const float drift[] = {-14.0f, 2.0f, 16.0f};
    for (int i = 0; i < 3; ++i)
        if (!WriteCurveFile("config/curves/fx_work_snow" + std::to_string(i + 1) + ".xml",
                            {{"off_x", {{0.0f, 0.0f}, {0.9f, drift[i]}}},
                             {"off_y", {{0.0f, 0.0f}, {0.9f, -40.0f - 8.0f * float(i)}}},
                             {"alpha", {{0.0f, 0.0f}, {0.15f, 1.0f}, {0.9f, 0.0f}}},
                             {"scale", {{0.0f, 0.6f}, {0.9f, 1.2f}}}}))
            return false;
    return true;
}

// The meat chopper: a steel grinder with a crank that turns while it works; a red light when
// a run is done.
bool MeatChopper()
{
    return WriteKitchenSheet(
        "meat_chopper", 72, 80, 4,
        [](TCanvas& c, float l, int frame) {
            c.RoundedBox(l + 14, 4, l + 50, 22, 4, kInk); // hopper
            c.RoundedBox(l + 17, 7, l + 47, 19, 3, kMachineSteel);
            c.RoundedBox(l + 8, 20, l + 58, 64, 8, kInk);
            c.ShadedBox(l + 11, 23, l + 55, 61, 6, kMachineSteel, kMachineSteelDark);
            c.RoundedBox(l + 20, 60, l + 46, 76, 3, kInk); // foot
            c.RoundedBox(l + 23, 62, l + 43, 74, 2, kMachineSteelDark);
            c.Disc(l + 33, 42, 9, kInk);
            c.Disc(l + 33, 42, 6, {150, 60, 60, 255});
            // The crank: up, across, down, across.
            const float angle = float(frame) * 1.5708f;
            const float cx = l + 60, cy = 36, hx = cx + 9 * std::cos(angle), hy = cy + 9 * std::sin(angle);
            c.Disc(cx, cy, 4, kInk);
            c.Disc(hx, hy, 4, {200, 60, 50, 255});
            c.Disc(l + 18, 30, 3, frame == 3 ? TRgba{230, 50, 50, 255} : TRgba{90, 90, 90, 255});
        },
        kStationTimelines, "The meat chopper: idle, turning its crank, a run done.");
}

// The minced-meat tray: frame i holds i pink mounds, up to the bigger tray's four.
bool MincedMeatTray()
{
    return WriteKitchenSheet(
        "minced_meat", 72, 44, 5,
        [](TCanvas& c, float l, int frame) {
            c.RoundedBox(l + 2, 18, l + 70, 42, 8, kInk);
            c.ShadedBox(l + 5, 21, l + 67, 39, 6, {225, 230, 235, 255}, {160, 170, 180, 255});
            for (int mound = 0; mound < frame; ++mound)
            {
                const float x = l + 12 + 16.0f * float(mound);
                c.Disc(x, 22, 10, kInk);
                c.Disc(x, 22, 8.5f, {235, 120, 130, 255});
                c.Disc(x - 3, 19, 2, {250, 180, 185, 255});
            }
        },
        {}, "The minced-meat tray: frame i holds i portions.");
}

// The chili: a red pepper on a green stalk, in front of its round orange refill gauge.
bool Chili()
{
    // The pod: discs along a gentle curve, thinning to its tip.
    const auto pod = [](float grow) {
        return [grow](float x, float y) {
            for (int i = 0; i <= 24; ++i)
            {
                const float t = float(i) / 24.0f;
                const float cx = 20.0f + 7.0f * std::sin(t * 2.6f), cy = 18.0f + 36.0f * t;
                const float r = 11.0f * (1.0f - t) + 2.5f + grow;
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    return true;
            }
            return false;
        };
    };
    TCanvas pepper(40, 60);
    pepper.Paint(pod(2.0f), kInk);
    pepper.Paint(pod(0.0f), {225, 35, 30, 255});
    pepper.Disc(15, 20, 3, {250, 120, 110, 255}); // shine
    pepper.RoundedBox(15, 2, 25, 12, 3, kInk);
    pepper.RoundedBox(17, 4, 23, 11, 2, {60, 160, 60, 255});
    TCanvas gauge(76, 76);
    gauge.Disc(38, 38, 37, {255, 150, 40, 255});
    gauge.Disc(38, 38, 33, {255, 200, 90, 255});
    return pepper.Save(std::string(kLogRideKitchen) + "chili.png") &&
           gauge.Save(std::string(kLogRideKitchen) + "chili_progress.png");
}

// The jukebox: an arched cabinet; "close" dark, "ready" lit, "work" with its lights chasing.
bool Jukebox()
{
    const bool ok = WriteKitchenSheet(
        "jukebox", 80, 112, 4,
        [](TCanvas& c, float l, int frame) {
            const bool lit = frame > 0;
            c.RoundedBox(l + 4, 4, l + 76, 108, 30, kInk);
            c.ShadedBox(l + 7, 7, l + 73, 105, 27, lit ? TRgba{200, 110, 60, 255} : TRgba{120, 80, 60, 255},
                        {90, 50, 30, 255});
            c.RoundedBox(l + 16, 16, l + 64, 50, 20, lit ? TRgba{255, 230, 150, 255} : TRgba{110, 100, 90, 255});
            c.RoundedBox(l + 20, 58, l + 60, 72, 3, kInk);
            c.RoundedBox(l + 22, 60, l + 58, 70, 2, {230, 220, 200, 255});
            for (int bar = 0; bar < 5; ++bar)
            {
                const bool on = lit && (frame == 1 || (bar + frame) % 2 == 0);
                c.RoundedBox(l + 16 + 10.0f * float(bar), 80, l + 22 + 10.0f * float(bar), 98, 2,
                             on ? TRgba{120, 220, 255, 255} : TRgba{60, 60, 80, 255});
            }
        },
        {{"close", 100, {1}, false}, {"ready", 100, {2}, false}, {"work", 160, {3, 4}, true}},
        "The jukebox: closed, ready, playing.");
    TCanvas gauge(10, 90);
    gauge.RoundedBox(0, 0, 10, 90, 3, {170, 90, 230, 255});
    gauge.RoundedBox(2, 0, 4, 90, 1, {215, 170, 250, 255});
    return ok && gauge.Save(std::string(kLogRideKitchen) + "jukebox_progress.png");
}

// The apprentice's phone: "fill" at rest, "ready" ringing (shaking), "work" with its light on;
// its points gauge in a frame, and a clock that empties over the apprentice's working time.
bool Phone()
{
    const bool ok = WriteKitchenSheet(
        "phone", 64, 64, 4,
        [](TCanvas& c, float l, int frame) {
            const float shake = frame == 1 ? -2.0f : frame == 2 ? 2.0f : 0.0f;
            c.RoundedBox(l + 8, 24, l + 56, 60, 8, kInk);
            c.ShadedBox(l + 11, 27, l + 53, 57, 6, {60, 170, 120, 255}, {30, 110, 80, 255});
            c.RoundedBox(l + 6 + shake, 12, l + 58 + shake, 26, 6, kInk); // handset
            c.RoundedBox(l + 9 + shake, 15, l + 55 + shake, 23, 4, {40, 140, 100, 255});
            c.Ring(l + 32, 42, 10, 6, kWhite);
            c.Disc(l + 48, 33, 3,
                   frame == 3  ? TRgba{80, 240, 80, 255}
                   : frame > 0 ? TRgba{250, 220, 60, 255}
                               : TRgba{70, 70, 70, 255});
        },
        {{"fill", 100, {1}, false}, {"ready", 120, {2, 3}, true}, {"work", 100, {4}, false}},
        "The apprentice's phone: at rest, ringing, calling.");
    TCanvas back(20, 72);
    back.RoundedBox(0, 0, 20, 72, 5, kInk);
    back.RoundedBox(3, 3, 17, 69, 3, {70, 70, 90, 255});
    TCanvas gauge(12, 64);
    gauge.RoundedBox(0, 0, 12, 64, 2, {80, 170, 250, 255});
    gauge.RoundedBox(2, 0, 4, 64, 1, {170, 220, 255, 255});
    constexpr int kTimerFrames = 8;
    const bool timer = WriteKitchenSheet(
        "phone_timer", 40, 40, kTimerFrames,
        [](TCanvas& c, float l, int frame) {
            c.Disc(l + 20, 20, 19, kInk);
            c.Disc(l + 20, 20, 16, kWhite);
            // The time left: a pie from twelve o'clock, one eighth less per frame.
            const float left = 1.0f - float(frame) / float(kTimerFrames);
            c.Paint(
                [l, left](float x, float y) {
                    const float dx = x - l - 20, dy = y - 20;
                    if (dx * dx + dy * dy > 14 * 14)
                        return false;
                    float turn = std::atan2(dx, -dy) / 6.2831853f;
                    if (turn < 0)
                        turn += 1.0f;
                    return turn < left;
                },
                {250, 150, 50, 255});
        },
        {}, "The apprentice's timer: frame 0 the whole working time, then an eighth less each.");
    return ok && timer && back.Save(std::string(kLogRideKitchen) + "phone_progress_back.png") &&
           gauge.Save(std::string(kLogRideKitchen) + "phone_progress.png");
}

bool KitchenExtrasSounds()
{
    // A fizzing pour, and a short bright tune.
    return Tones("audio/sfx/game/work_cola.ogg", 0.9, {{0.0, 140, 0.9}}, 0.6) &&
           Tones("audio/sfx/game/jukebox_tune.ogg", 1.4,
                 {{0.0, 523, 0.3}, {0.25, 659, 0.3}, {0.5, 784, 0.3}, {0.75, 1046, 0.6}, {0.75, 523, 0.6}}, 0.0);
}

} // namespace

bool KitchenExtrasPack()
{
    for (const char* folder : {kLogRideKitchen, "audio/sfx/game", "config/curves"})
        std::filesystem::create_directories(folder);
    return ColaMachine() && ColaFlow() && SnowCurves() && MeatChopper() && MincedMeatTray() && Chili() && Jukebox() &&
           Phone() && KitchenExtrasSounds();
}

} // namespace makeassets
