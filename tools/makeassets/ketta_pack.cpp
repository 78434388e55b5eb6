#include "ketta_pack.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "curve_writer.h"
#include "figure_view.h"
#include "frame_strip.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

const TRgba kSkin{250, 215, 185, 255};
const TRgba kHair{215, 85, 35, 255};   // a red ponytail: no guest has it
const TRgba kDress{40, 150, 140, 255}; // teal, the heroine's colour
const TRgba kApron{252, 250, 240, 255};
const TRgba kScarf{235, 60, 90, 255};
const TRgba kShoes{70, 40, 30, 255};

// The frame is registered at its centre. With "center_pos_off_y" -56 her feet stand on her
// cell's centre; with "hand_pos_off_x" 28 and "hand_pos_off_y" -54 her hands are at x 40 -/+ 28
// x factor, y 66 of the frame.
constexpr float kHeroineCx = 40.0f, kHeroineHandY = 66.0f, kHeroineHandX = 28.0f;

// Where the hands reach, as factors of the hand base offset (the configuration's factors).
struct TPose
{
    const char* name;
    eView view;
    float right, left;
    bool running;
};

const TPose kPoses[] = {
    {"stand", kFront, -1.0f, 1.0f, false},
    {"run_u", kBack, 1.0f, -1.0f, true},
    {"run_d", kFront, -1.0f, 1.0f, true},
    {"run_r", kSide, 1.0f, 0.6f, true},
};

void Arm(TCanvas& c, float shoulderX, float shoulderY, float handX, float handY)
{
    // A thick line of discs from the shoulder to the hand, outlined.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i <= 10; ++i)
        {
            const float t = float(i) / 10.0f;
            const float x = shoulderX + (handX - shoulderX) * t, y = shoulderY + (handY - shoulderY) * t;
            c.Disc(x, y, pass == 0 ? 5.0f : 3.5f, pass == 0 ? kInk : kSkin);
        }
    c.Disc(handX, handY, 5.5f, kInk);
    c.Disc(handX, handY, 4.0f, kSkin);
}

// One frame of the figure: l is the frame's left edge; step swings the legs (-1 to 1); hands
// is the number of arms held out (right first).
void Figure(TCanvas& c, float l, const TPose& pose, int hands, float step)
{
    const float x = l + kHeroineCx;
    const float bob = std::fabs(step) * 2.0f;
    // Legs and shoes.
    const float swing = pose.running ? step * 7.0f : 0.0f;
    for (float side : {-1.0f, 1.0f})
    {
        const float legX = pose.view == kSide ? x + swing * side : x + side * 7.0f;
        const float lift = pose.view == kSide ? 0.0f : (side * swing > 0 ? 4.0f : 0.0f);
        c.RoundedBox(legX - 5, 96 - bob, legX + 5, 122 - lift, 3, kInk);
        c.RoundedBox(legX - 3, 97 - bob, legX + 3, 120 - lift, 2, kSkin);
        c.RoundedBox(legX - 6, 116 - lift, legX + (pose.view == kSide ? 9 : 6), 124 - lift, 3, kShoes);
    }
    // Dress, apron (not from behind), and the apron's bow from behind.
    const float top = 40 - bob;
    c.Paint([=](float px,
                float py) { return py >= top && py <= 102 - bob && std::fabs(px - x) <= 13 + (py - top) * 0.22f; },
            kInk);
    c.Paint([=](float px,
                float py) { return py >= top + 2 && py <= 100 - bob && std::fabs(px - x) <= 11 + (py - top) * 0.22f; },
            kDress);
    if (pose.view == kFront)
        c.RoundedBox(x - 10, 62 - bob, x + 10, 96 - bob, 4, kApron);
    else if (pose.view == kSide)
        c.RoundedBox(x + 2, 62 - bob, x + 14, 96 - bob, 4, kApron);
    else
    {
        c.Disc(x - 5, 64 - bob, 4, kApron);
        c.Disc(x + 5, 64 - bob, 4, kApron);
    }
    // Head, face, hair with ponytail and headscarf.
    const float headY = 24 - bob;
    c.Disc(x, headY, 15, kInk);
    c.Disc(x, headY, 13, pose.view == kBack ? kHair : kSkin);
    const float tailX = pose.view == kSide ? x - 16 : x + (pose.view == kBack ? 0.0f : 14.0f);
    c.Disc(tailX, headY + 6, 6, kInk);
    c.Disc(tailX, headY + 6, 4.5f, kHair);
    c.RoundedBox(x - 14, headY - 14, x + 14, headY - 6, 4, kScarf);
    if (pose.view == kFront)
    {
        c.Disc(x - 5, headY + 1, 2, kInk);
        c.Disc(x + 5, headY + 1, 2, kInk);
        c.RoundedBox(x - 4, headY + 7, x + 4, headY + 9, 1, {200, 70, 70, 255});
        c.Disc(x - 12, headY - 2, 4, kHair);
        c.Disc(x + 12, headY - 2, 4, kHair);
    }
    else if (pose.view == kSide)
    {
        c.Disc(x + 7, headY + 1, 2, kInk);
        c.Disc(x + 13, headY + 4, 2, kSkin);
        c.Disc(x - 8, headY - 2, 6, kHair);
    }
    // Arms: held out to the dishes' places, else hanging and swinging.
    const float shoulderY = 48 - bob;
    const float factors[2] = {pose.right, pose.left};
    for (int hand = 0; hand < 2; ++hand)
    {
        const float factor = factors[hand];
        const float shoulderX = x + (factor < 0 ? -12.0f : 12.0f) * (pose.view == kSide ? 0.3f : 1.0f);
        if (hand < hands)
            Arm(c, shoulderX, shoulderY, x + kHeroineHandX * factor, kHeroineHandY - bob);
        else
        {
            const float hang = pose.running ? -step * 6.0f * (hand == 0 ? 1.0f : -1.0f) : 0.0f;
            const float side = pose.view == kSide ? 0.0f : (factor < 0 ? -16.0f : 16.0f);
            Arm(c, shoulderX, shoulderY, x + side + hang, 76 - bob);
        }
    }
}

} // namespace

void PaintHeroine(TCanvas& c, float left, eView view, bool running, int handsOut, float step)
{
    const TPose& pose = view == kBack ? kPoses[1] : view == kSide ? kPoses[3] : running ? kPoses[2] : kPoses[0];
    Figure(c, left, pose, handsOut, step);
}

namespace {

bool Heroine(const TPose& pose, int hands)
{
    const std::string path = std::string("ketta/") + pose.name + (hands == 0 ? "" : std::to_string(hands));
    // Standing breathes in two frames; running cycles four steps.
    const int frames = pose.running ? 4 : 2;
    const float steps[4] = {1.0f, 0.0f, -1.0f, 0.0f};
    std::vector<int> all;
    for (int i = 1; i <= frames; ++i)
        all.push_back(i);
    return WriteFrameStrip(
        path, kHeroineFrameW, kHeroineFrameH, frames,
        [&](TCanvas& c, float l, int frame) {
            Figure(c, l, pose, hands, pose.running ? steps[frame] : 0.5f * float(frame));
        },
        {{"main", 500, pose.running ? std::vector<int>{2} : all, true},
         {"normal", 120, all, true},
         {"accelerated", 70, all, true}},
        "The heroine: " + std::string(pose.name) + " with " + std::to_string(hands) + " full hands.");
}

} // namespace

bool KettaPack()
{
    for (const char* folder : {"ketta", "audio/sfx/game", "config/curves"})
        std::filesystem::create_directories(folder);
    for (const TPose& pose : kPoses)
        for (int hands = 0; hands < 3; ++hands)
            if (!Heroine(pose, hands))
                return false;
    return Tones("audio/sfx/game/ketta_take.ogg", 0.25, {{0.0, 660, 0.12}, {0.06, 880, 0.15}}, 0.05) &&
           // A visit that cannot be carried out: two low notes falling.
           Tones("audio/sfx/game/ketta_refused.ogg", 0.3, {{0.0, 330, 0.1}, {0.1, 220, 0.16}}, 0.05) &&
           // Taking a bonus: the same pick-up, climbing on to a bright third note.
           Tones("audio/sfx/game/ketta_take_power_up.ogg", 0.4,
                 {{0.0, 660, 0.12}, {0.06, 880, 0.15}, {0.16, 1320, 0.2}}, 0.03) &&
           // The power-up message rises higher and stays longer than the money texts.
           WriteCurveFile("config/curves/fx_message_powerup.xml",
                          {{"off_x", {{0.0f, 0.0f}, {2.5f, 0.0f}}},
                           {"off_y", {{0.0f, 0.0f}, {0.6f, -50.0f}, {2.5f, -90.0f}}},
                           {"alpha", {{0.0f, 0.0f}, {0.2f, 1.0f}, {2.0f, 1.0f}, {2.5f, 0.0f}}}});
}

} // namespace makeassets
