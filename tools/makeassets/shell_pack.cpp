#include "shell_pack.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "button_art.h"
#include "canvas.h"
#include "palette.h"

namespace makeassets {
namespace {

constexpr int kRingFrames = 20;
constexpr int kRingSize = 64;
const TRgba kTrack{70, 60, 90, 255};
const TRgba kFill{245, 190, 60, 255};

// The start loader's ring: frame f has f / (frames - 1) of the ring filled, clockwise from the
// top, so the last frame is a full ring.
bool TimerRing()
{
    constexpr float kPi = 3.14159265f;
    constexpr float c = kRingSize / 2.0f;
    TCanvas sheet(kRingSize * kRingFrames, kRingSize);
    for (int frame = 0; frame < kRingFrames; ++frame)
    {
        const float x0 = float(frame * kRingSize);
        const float filled = float(frame) / float(kRingFrames - 1);
        sheet.Paint(
            [=](float x, float y) {
                const float dx = x - x0 - c, dy = y - c;
                const float r = std::sqrt(dx * dx + dy * dy);
                return x >= x0 && x < x0 + kRingSize && r < 30.0f && r > 20.0f;
            },
            kTrack);
        sheet.Paint(
            [=](float x, float y) {
                const float dx = x - x0 - c, dy = y - c;
                const float r = std::sqrt(dx * dx + dy * dy);
                float angle = std::atan2(dx, -dy); // 0 at the top, growing clockwise
                if (angle < 0)
                    angle += 2 * kPi;
                return x >= x0 && x < x0 + kRingSize && r < 28.0f && r > 22.0f && angle <= filled * 2 * kPi;
            },
            kFill);
    }
    if (!sheet.Save("ui/surfaces/timer.png"))
        return false;
    std::ofstream xml("ui/surfaces/timer.xml", std::ios::binary);
    xml << "<?xml version=\"1.0\"?>\n<!-- The start loader's ring, filling clockwise in " << kRingFrames
        << " frames. -->\n<sequence name=\"timer\">\n  <img name=\"timer.png\" w=\"" << kRingSize * kRingFrames
        << "\" h=\"" << kRingSize << "\"/>\n  <framelist>\n";
    for (int frame = 0; frame < kRingFrames; ++frame)
        xml << "    <frame name=\"fill" << frame << "\" x=\"" << frame * kRingSize << "\" y=\"0\" w=\"" << kRingSize
            << "\" h=\"" << kRingSize << "\" regx=\"" << kRingSize / 2 << "\" regy=\"" << kRingSize / 2 << "\"/>\n";
    xml << "  </framelist>\n</sequence>\n";
    return bool(xml);
}

// The start screen's buttons: a wide one for the menu's commands and a square one per level.
bool StartScreenButtons()
{
    const TButtonArt buttons[] = {{"level_up", 72, 72, {110, 170, 230, 255}, {50, 100, 180, 255}, 0},
                                  {"level_down", 72, 72, {50, 100, 180, 255}, {40, 80, 150, 255}, 2},
                                  {"wide_up", 200, 56, {240, 150, 80, 255}, {200, 90, 50, 255}, 0},
                                  {"wide_down", 200, 56, {200, 90, 50, 255}, {160, 70, 40, 255}, 2}};
    if (!SaveButtons("ui/startscreen", buttons, 14))
        return false;
    // The backdrop of the screens that cover the start screen (one colour: a small file).
    TCanvas backdrop(1024, 768, {42, 30, 60, 255});
    if (!backdrop.Save("ui/startscreen/backdrop.png"))
        return false;
    TCanvas panel(480, 300);
    panel.RoundedBox(0, 0, 480, 300, 28, kInk);
    panel.RoundedBox(6, 6, 474, 294, 23, kCream);
    return panel.Save("ui/startscreen/panel.png");
}

} // namespace

bool ShellPack()
{
    for (const char* folder : {"ui/surfaces", "ui/startscreen"})
        std::filesystem::create_directories(folder);
    return TimerRing() && StartScreenButtons();
}

} // namespace makeassets
