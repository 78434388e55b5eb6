/*
 * Draws the apprentice's frame strips and writes one sound. ApprenticePack makes the folders and
 * has Apprentice draw each pose twice, empty-handed and with the hand held out. Apprentice chooses
 * the frames and timing and gives WriteFrameStrip a callback that draws a frame through Boy, which
 * builds the figure from discs, boxes and Limb. The frame constants must agree with the offsets in
 * the game's configuration, or a dish would not sit in his hand.
 */
#include "apprentice_pack.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "figure_view.h"
#include "frame_strip.h"
#include "synth.h"

namespace makeassets {
namespace {

const TRgba kApprenticeInk{30, 30, 50, 255};
const TRgba kApprenticeSkin{235, 190, 150, 255};
const TRgba kShirt{50, 90, 200, 255}; // blue: the heroine wears teal
const TRgba kTrousers{60, 60, 70, 255};
const TRgba kCap{250, 205, 40, 255};

// The frame: 64 x 112, registered at its centre. With "center_pos_off_y" -56 his feet stand on
// his cell's centre; with "hand_pos_off_x" 28 and "hand_pos_off_y" -54 his held-out hand is at
// x 32 + 28 x factor, y 58 of the frame.
constexpr int kApprenticeW = 64, kApprenticeH = 112;
constexpr float kApprenticeCx = 32.0f, kApprenticeHandY = 58.0f, kApprenticeHandX = 28.0f;

struct TApprenticePose
{
    const char* name;
    eView view;
    float hand; // the factor of his right hand (the configuration's "right_hand_pos_off_x")
    bool running;
};

// The name becomes the file name, and the hand factor also decides on which side the working arm
// is drawn.
const TApprenticePose kApprenticePoses[] = {
    {"stand", kFront, -1.0f, false},
    {"run_u", kBack, 1.0f, true},
    {"run_d", kFront, -1.0f, true},
    {"run_r", kSide, 1.0f, true},
};

// Nine overlapping discs make the limb. The whole ink pass comes first, since ink drawn disc by
// disc would cover the colour before it; radii 4.5 and 3 leave a 1.5 pixel outline.
void Limb(TCanvas& c, float x0, float y0, float x1, float y1, TRgba colour)
{
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i <= 8; ++i)
        {
            const float t = float(i) / 8.0f;
            c.Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, pass == 0 ? 4.5f : 3.0f,
                   pass == 0 ? kApprenticeInk : colour);
        }
}

// l is the left edge of this frame within the strip. Parts are painted from back to front, so legs
// come before shirt and arms last.
void Boy(TCanvas& c, float l, const TApprenticePose& pose, bool full, float step)
{
    const float x = l + kApprenticeCx;
    // The absolute value lifts the body at both ends of the stride, by 2 pixels for a step of 1 or
    // -1, while the shoes stay on the ground.
    const float bob = std::fabs(step) * 2.0f;
    const float swing = pose.running ? step * 6.0f : 0.0f;
    for (float side : {-1.0f, 1.0f})
    {
        // From the side the legs swing in opposite directions about the middle; in the other views
        // they stay 6 pixels to either side.
        const float legX = pose.view == kSide ? x + swing * side : x + side * 6.0f;
        Limb(c, legX, 80 - bob, legX + (pose.view == kSide ? swing * side * 0.5f : 0.0f), 106, kTrousers);
        c.RoundedBox(legX - 5, 104, legX + (pose.view == kSide ? 8 : 5), 110, 2, kApprenticeInk);
    }
    // Shirt.
    c.RoundedBox(x - 14, 44 - bob, x + 14, 84 - bob, 7, kApprenticeInk);
    c.RoundedBox(x - 12, 46 - bob, x + 12, 82 - bob, 5, kShirt);
    // Head and cap (its peak points where he looks).
    const float headY = 30 - bob;
    c.Disc(x, headY, 13, kApprenticeInk);
    c.Disc(x, headY, 11, pose.view == kBack ? TRgba{120, 70, 40, 255} : kApprenticeSkin);
    c.RoundedBox(x - 12, headY - 14, x + 12, headY - 4, 5, kCap);
    // Seen from the back he gets neither peak nor eyes, so that view has no branch.
    if (pose.view == kFront)
    {
        c.RoundedBox(x - 10, headY - 5, x + 10, headY - 2, 1, kCap);
        c.Disc(x - 4, headY + 2, 1.8f, kApprenticeInk);
        c.Disc(x + 4, headY + 2, 1.8f, kApprenticeInk);
    }
    else if (pose.view == kSide)
    {
        c.RoundedBox(x + 4, headY - 6, x + 17, headY - 2, 1, kCap);
        c.Disc(x + 6, headY + 2, 1.8f, kApprenticeInk);
    }
    // His one working hand: held out for a dish, or swinging; the other hangs.
    const float shoulderY = 50 - bob;
    const float handSide = pose.hand < 0 ? -1.0f : 1.0f;
    const float shoulderX = x + handSide * (pose.view == kSide ? 4.0f : 11.0f);
    // Held out, the hand ends at x 32 - 28 = 4 for a factor of -1 and at 60 for 1, and rises with
    // the body.
    if (full)
        Limb(c, shoulderX, shoulderY, x + kApprenticeHandX * pose.hand, kApprenticeHandY - bob, kApprenticeSkin);
    else
        Limb(c, shoulderX, shoulderY, shoulderX + handSide * 3.0f - swing, 74 - bob, kApprenticeSkin);
    // From the side the other arm is left out.
    if (pose.view != kSide)
        Limb(c, x - handSide * 11.0f, shoulderY, x - handSide * 14.0f + swing, 74 - bob, kApprenticeSkin);
}

bool Apprentice(const TApprenticePose& pose, bool full)
{
    const std::string path = std::string("helper1/") + pose.name + (full ? "1" : "");
    const int frames = pose.running ? 4 : 2;
    // The callback counts frames from 0 and the sequence above from 1. Running gives a swing of 6,
    // 0, -6, 0; standing uses steps 0 and 0.5, a bob of one pixel.
    const float steps[4] = {1.0f, 0.0f, -1.0f, 0.0f};
    std::vector<int> all;
    for (int i = 1; i <= frames; ++i)
        all.push_back(i);
    return WriteFrameStrip(
        path, kApprenticeW, kApprenticeH, frames,
        [&](TCanvas& c, float l, int frame) {
            Boy(c, l, pose, full, pose.running ? steps[frame] : 0.5f * float(frame));
        },
        {{"main", pose.running ? 120 : 500, all, true}},
        "The apprentice: " + std::string(pose.name) + (full ? " holding a dish." : "."));
}

} // namespace

bool ApprenticePack()
{
    for (const char* folder : {"helper1", "audio/sfx/game_interface"})
        std::filesystem::create_directories(folder);
    // The sound is written only after all eight strips have succeeded.
    for (const TApprenticePose& pose : kApprenticePoses)
        for (bool full : {false, true})
            if (!Apprentice(pose, full))
                return false;
    // His working time is over: two falling notes.
    return Tones("audio/sfx/game_interface/prep_mode_off.ogg", 0.6, {{0, 784, 0.25}, {0.2, 523, 0.35}}, 0, 321u);
}

} // namespace makeassets
