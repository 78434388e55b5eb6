/*
 * Paints small scenery pieces for five worlds and saves each as a PNG in that world's folder.
 * HogClutter picks a table by the world's name and hands it to Write, which gives an entry a fresh
 * canvas of its own size and calls its painter. The painters are thin lambdas that fix the colours
 * and forward to shared shape routines, so one shape can serve several worlds. Those routines mix
 * fractions of the width and height with fixed pixel margins, y growing downwards, and depend on
 * paint order, since later shapes cover earlier ones.
 */
#include "hog_clutter.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "canvas.h"
#include "drawing_parts.h"
#include "hog_scenes.h"
#include "palette.h"

namespace makeassets {
namespace {

// A leaf of the length and width about (x, y), pointing at the angle, with its middle vein.
void Leaf(TCanvas& c, float x, float y, float length, float width, float angle, TRgba colour)
{
    std::vector<float> outline;
    // Seventeen points make sixteen steps round a full turn, so the last point falls back on the
    // first.
    for (int i = 0; i <= 16; ++i)
    {
        const float t = float(i) / 16 * 2 * kPi;
        // The factor 1 - 0.35 cos(t) makes the leaf lopsided: it nears 0.65 towards the tip (t =
        // 0) and 1.35 towards the base (t = pi), so the tip half is slimmer. The two pushes below
        // then rotate the point by the angle and move it to (x, y).
        const float along = length / 2 * std::cos(t), across = width / 2 * std::sin(t) * (1 - 0.35f * std::cos(t));
        outline.push_back(x + along * std::cos(angle) - across * std::sin(angle));
        outline.push_back(y + along * std::sin(angle) + across * std::cos(angle));
    }
    InkedPolygon(c, outline, colour, 1.2f);
    // The vein reaches 0.42 of the length to either side of the centre, stopping short of the
    // outline's 0.5.
    c.Line(x - length * 0.42f * std::cos(angle), y - length * 0.42f * std::sin(angle),
           x + length * 0.42f * std::cos(angle), y + length * 0.42f * std::sin(angle), 1.5f, Shade(colour, 0.3f));
}

// A cloth dropped in a heap: a wavy hem, folds, and a stitched border.
void Cloth(TCanvas& c, float w, float h, TRgba colour)
{
    std::vector<float> outline;
    // The top edge, left to right: a hump that rises by 0.22 h in the middle, with a 5 pixel
    // ripple on it.
    for (int i = 0; i <= 12; ++i)
    {
        const float t = float(i) / 12;
        outline.push_back(6 + (w - 12) * t);
        outline.push_back(h * 0.32f - h * 0.22f * std::sin(t * kPi) + 5 * std::sin(t * 17));
    }
    // The hem runs back from right to left so that the outline goes round once; in the other
    // direction its sides would cross.
    for (int i = 0; i <= 12; ++i)
    {
        const float t = float(i) / 12;
        outline.push_back(w - 6 - (w - 12) * t);
        outline.push_back(h - 6 - 6 * std::abs(std::sin(t * 9)));
    }
    InkedPolygon(c, outline, colour, 1.5f);
    for (const float f : {0.25f, 0.45f, 0.7f})
        c.Line(w * f, h * 0.3f, w * f + 8, h - 10, 3, Shade(colour, 0.18f));
    c.Line(w * 0.35f, h * 0.22f, w * 0.4f, h * 0.6f, 2, Mix(colour, kPureWhite, 0.3f));
    // Stitches of 5 pixels with gaps of 5. They lie between h - 17 and h - 14, above the hem's
    // highest point at h - 12, so they stay on the cloth however it waves.
    for (float x = 14; x < w - 14; x += 10)
        c.Line(x, h - 14 - 3 * std::abs(std::sin(x * 0.6f)), x + 5, h - 14 - 3 * std::abs(std::sin(x * 0.6f)), 1.5f,
               Shade(colour, 0.35f));
}

// A coil of rope: turns round a hollow middle, the strands twisted along each turn.
void Rope(TCanvas& c, float w, float h, TRgba colour)
{
    const float cx = w / 2, cy = h / 2;
    // The widest turn comes first, because each turn is a set of filled ellipses and a wide one
    // painted later would bury those inside it.
    for (int turn = 3; turn >= 0; --turn)
    {
        const float rx = w * 0.16f + float(turn) * w * 0.09f, ry = rx * (h / w);
        c.Ellipse(cx, cy, rx + 5, ry + 5, kInk);
        c.Ellipse(cx, cy, rx + 3.5f, ry + 3.5f, colour);
        for (int strand = 0; strand < 18; ++strand)
        {
            // Adding the turn number in radians shifts the strands of each turn, so they don't
            // line up across the coil.
            const float a = 2 * kPi * float(strand) / 18 + float(turn);
            c.Line(cx + (rx + 1) * std::cos(a), cy + (ry + 1) * std::sin(a), cx + (rx + 5) * std::cos(a + 0.15f),
                   cy + (ry + 5) * std::sin(a + 0.15f), 1.2f, Shade(colour, 0.3f));
        }
        // Fills the inside of this turn. The next turn covers most of it, and after turn 0 it
        // remains as the hollow middle: for w = 96 that is a half width of 15.36 - 1.5 = 13.86.
        c.Ellipse(cx, cy, rx - 1.5f, ry - 1.5f, Shade(colour, 0.45f));
    }
    // The loose end trailing out of the coil.
    InkedLine(c, cx + w * 0.4f, cy, w - 4, h - 6, 6, colour);
}

// A tied sack, slumped.
void Sack(TCanvas& c, float w, float h, TRgba colour)
{
    InkedPolygon(c,
                 {w * 0.15f, h - 4, w * 0.08f, h * 0.6f, w * 0.3f, h * 0.3f, w * 0.42f, h * 0.2f, w * 0.58f, h * 0.2f,
                  w * 0.72f, h * 0.32f, w * 0.92f, h * 0.62f, w * 0.86f, h - 4},
                 colour, 1.8f);
    InkedPolygon(c, {w * 0.38f, h * 0.22f, w * 0.3f, 6, w * 0.5f, 14, w * 0.7f, 6, w * 0.62f, h * 0.22f}, colour, 1.5f);
    // The cord goes on after both polygons and spans 0.18 h to 0.26 h, which hides the seam where
    // the body's top (0.2 h) meets the gathered cloth (0.22 h).
    c.RoundedBox(w * 0.36f, h * 0.18f, w * 0.64f, h * 0.26f, 3, kInk);
    c.RoundedBox(w * 0.37f, h * 0.195f, w * 0.63f, h * 0.245f, 2, {150, 110, 60, 255});
    for (float y = h * 0.4f; y < h - 8; y += 7)
        c.Line(w * 0.18f, y, w * 0.82f, y + 2, 1, Shade(colour, 0.15f));
    for (const float x : {0.35f, 0.55f})
        c.Line(w * x, h * 0.35f, w * x + 4, h - 8, 2, Shade(colour, 0.25f));
}

// A heap of rounded stones (cannonballs when `balls`).
void Stones(TCanvas& c, float w, float h, TRgba colour, bool balls)
{
    // Centre x, centre y and radius of each stone, as fractions of w, h and w again. The bottom
    // row comes first so that the upper stones rest in front of it.
    const float heaps[][3] = {{0.25f, 0.7f, 0.2f},  {0.5f, 0.72f, 0.22f},  {0.75f, 0.7f, 0.2f},
                              {0.38f, 0.4f, 0.19f}, {0.62f, 0.42f, 0.18f}, {0.5f, 0.18f, 0.16f}};
    for (const auto& s : heaps)
    {
        const float x = w * s[0], y = h * s[1], r = w * s[2];
        // Balls stay round whatever the canvas shape, as both radii come from the width; stones
        // are flattened, for example 20 by 14.4 for the first one at w = 100.
        const float ry = balls ? r : r * 0.72f;
        c.Ellipse(x, y, r + 2, ry + 2, kInk);
        c.Ellipse(x, y, r, ry, colour);
        c.Ellipse(x - r * 0.3f, y - ry * 0.35f, r * 0.35f, ry * 0.25f, Mix(colour, kPureWhite, 0.4f));
    }
}

// A cobweb spun across a corner: threads from its hub and rings of silk between them.
void Web(TCanvas& c, float w, float h, TRgba colour)
{
    const float hx = w * 0.15f, hy = h * 0.15f;
    for (int spoke = 0; spoke < 7; ++spoke)
    {
        // Seven threads need six steps to span the quarter turn from straight right to straight
        // down, 15 degrees apart.
        const float a = float(spoke) / 6 * kPi / 2;
        c.Line(hx, hy, hx + w * 0.95f * std::cos(a), hy + h * 0.95f * std::sin(a), 3, colour);
    }
    for (int ring = 1; ring <= 5; ++ring)
    {
        const float r = float(ring) * 0.17f;
        for (int spoke = 0; spoke < 6; ++spoke)
        {
            const float a0 = float(spoke) / 6 * kPi / 2, a1 = float(spoke + 1) / 6 * kPi / 2;
            // Each stretch of silk is two lines meeting halfway between the threads at 0.9 of the
            // ring's radius, so it sags towards the hub.
            c.Line(hx + w * r * std::cos(a0), hy + h * r * std::sin(a0), hx + w * r * 0.9f * std::cos((a0 + a1) / 2),
                   hy + h * r * 0.9f * std::sin((a0 + a1) / 2), 3, colour);
            c.Line(hx + w * r * 0.9f * std::cos((a0 + a1) / 2), hy + h * r * 0.9f * std::sin((a0 + a1) / 2),
                   hx + w * r * std::cos(a1), hy + h * r * std::sin(a1), 3, colour);
        }
    }
}

// A stack of old books, a little askew.
void Books(TCanvas& c, float w, float h, TRgba colour)
{
    const TRgba covers[4] = {colour, {110, 60, 45, 255}, {60, 90, 80, 255}, Mix(colour, kPureWhite, 0.25f)};
    for (int book = 0; book < 4; ++book)
    {
        // Books stack from the bottom up. Each takes 0.21 h of a 0.23 h step, leaving a thin gap,
        // and four of them just fit: at h = 80 the last one spans 4 to 20.8.
        const float bottom = h - 4 - float(book) * h * 0.23f, top = bottom - h * 0.21f;
        // Gives -3 for even books and +3 for odd ones.
        const float lean = float(book % 2) * 6 - 3;
        InkedPanel(c, 6 + lean + float(book) * 3, top, w - 10 + lean - float(book) * 4, bottom, 3, covers[book],
                   Shade(covers[book], 0.25f));
        c.RoundedBox(w - 22 + lean - float(book) * 4, top + 3, w - 12 + lean - float(book) * 4, bottom - 3, 1, kCream);
        c.Line(16 + lean + float(book) * 3, top + (bottom - top) / 2, 30 + lean + float(book) * 3,
               top + (bottom - top) / 2, 2, kGold);
    }
}

// Fronds of sea weed rising from a tuft, swaying.
void Weed(TCanvas& c, float w, float h, TRgba colour)
{
    for (int frond = 0; frond < 5; ++frond)
    {
        const float base = w * (0.25f + 0.12f * float(frond));
        for (int seg = 0; seg < 10; ++seg)
        {
            const float t0 = float(seg) / 10, t1 = float(seg + 1) / 10;
            // The sway is multiplied by t below, so the root stays put and the tip swings most.
            // Both ends use the same formula, so a segment starts exactly where the previous one
            // ended.
            const float sway = 10 * std::sin(float(frond) + 4 * t0);
            const float sway1 = 10 * std::sin(float(frond) + 4 * t1);
            const float top = h * (0.08f + 0.1f * float(frond % 3));
            InkedLine(c, base + sway * t0, h - 4 - (h - 4 - top) * t0, base + sway1 * t1, h - 4 - (h - 4 - top) * t1,
                      9 - 5 * t0, frond % 2 ? colour : Mix(colour, kPureWhite, 0.15f));
        }
    }
}

// A branching coral.
void Coral(TCanvas& c, float w, float h, TRgba colour)
{
    const auto branch = [&](float x0, float y0, float x1, float y1, float width) {
        InkedLine(c, x0, y0, x1, y1, width, colour);
    };
    // Trunk first, then the limbs; each branch starts on one already drawn, so moving a fork means
    // changing every branch that shares its point.
    branch(w * 0.5f, h - 4, w * 0.5f, h * 0.45f, 12);
    branch(w * 0.5f, h * 0.6f, w * 0.22f, h * 0.3f, 9);
    branch(w * 0.5f, h * 0.55f, w * 0.8f, h * 0.22f, 9);
    branch(w * 0.22f, h * 0.3f, w * 0.12f, h * 0.1f, 7);
    branch(w * 0.22f, h * 0.3f, w * 0.34f, h * 0.08f, 7);
    branch(w * 0.8f, h * 0.22f, w * 0.9f, h * 0.06f, 7);
    branch(w * 0.5f, h * 0.45f, w * 0.55f, h * 0.12f, 8);
    // Pale dots on the four tips, and one on the right-hand fork at (0.8, 0.22).
    for (const auto& [x, y] : {std::pair{0.12f, 0.1f}, {0.34f, 0.08f}, {0.9f, 0.06f}, {0.55f, 0.12f}, {0.8f, 0.22f}})
        c.Disc(w * x, h * y, 3, Mix(colour, kPureWhite, 0.5f));
}

// Crossed twigs with a few leaves.
void Twigs(TCanvas& c, float w, float h, TRgba bark, TRgba leaf)
{
    InkedLine(c, 6, h * 0.7f, w - 6, h * 0.35f, 7, bark);
    InkedLine(c, w * 0.2f, h * 0.2f, w * 0.8f, h - 6, 6, bark);
    InkedLine(c, w * 0.55f, h * 0.5f, w * 0.7f, h * 0.12f, 4, bark);
    // The leaves are painted last so that they lie over the twigs.
    Leaf(c, w * 0.72f, h * 0.1f, 26, 13, -0.6f, leaf);
    Leaf(c, w * 0.15f, h * 0.6f, 24, 12, 2.4f, leaf);
    Leaf(c, w * 0.88f, h * 0.4f, 22, 11, 0.3f, leaf);
}

// A cluster of leaves fanning out.
void Leaves(TCanvas& c, float w, float h, TRgba colour)
{
    for (int leaf = 0; leaf < 7; ++leaf)
    {
        // Angles go from -0.95 pi to -0.05 pi in steps of 0.15 pi. Negative sines point up the
        // canvas, so the leaves fan over the upper half, from left to right.
        const float a = -kPi * 0.95f + float(leaf) * kPi * 0.9f / 6;
        const float r = w * 0.26f;
        Leaf(c, w / 2 + r * std::cos(a), h * 0.78f + r * 1.2f * std::sin(a), w * 0.44f, w * 0.2f, a,
             leaf % 2 ? colour : Mix(colour, kPureWhite, 0.12f));
    }
}

// One piece to paint. The name becomes part of the file name, so it must be unique within a
// world's table, though worlds may share names because their folders differ. The painter is a
// plain function pointer, so its lambda can't capture anything; colours have to be written inside
// it.
struct sClutter
{
    const char* name;
    int width, height;
    void (*paint)(TCanvas&, float, float);
};

// Each world's pieces, in its scene's colours.
const sClutter kPirateShip[] = {
    {"rope", 96, 64,
     [](TCanvas& c, float w, float h) {
         Rope(c, w, h, {205, 170, 110, 255});
     }},
    {"sack", 84, 92,
     [](TCanvas& c, float w, float h) {
         Sack(c, w, h, {185, 150, 100, 255});
     }},
    {"cloth", 120, 80,
     [](TCanvas& c, float w, float h) {
         Cloth(c, w, h, {240, 228, 200, 255});
     }},
    {"cannonballs", 96, 70,
     [](TCanvas& c, float w, float h) {
         Stones(c, w, h, {70, 75, 85, 255}, true);
     }},
};
const sClutter kLogRide[] = {
    {"leaves", 100, 80,
     [](TCanvas& c, float w, float h) {
         Leaves(c, w, h, {70, 150, 65, 255});
     }},
    {"stones", 100, 64,
     [](TCanvas& c, float w, float h) {
         Stones(c, w, h, {150, 150, 160, 255}, false);
     }},
    {"blanket", 120, 80,
     [](TCanvas& c, float w, float h) {
         Cloth(c, w, h, {205, 65, 60, 255});
     }},
    {"twigs", 100, 72,
     [](TCanvas& c, float w, float h) {
         Twigs(c, w, h, {120, 80, 45, 255}, {110, 180, 80, 255});
     }},
};
const sClutter kHauntedHouse[] = {
    {"web", 110, 110,
     [](TCanvas& c, float w, float h) {
         Web(c, w, h, {215, 215, 225, 255});
     }},
    {"sheet", 120, 84,
     [](TCanvas& c, float w, float h) {
         Cloth(c, w, h, {215, 210, 232, 255});
     }},
    {"books", 92, 80,
     [](TCanvas& c, float w, float h) {
         Books(c, w, h, {120, 60, 130, 255});
     }},
    {"velvet", 110, 76,
     [](TCanvas& c, float w, float h) {
         Cloth(c, w, h, {110, 40, 110, 255});
     }},
};
const sClutter kSubmarine[] = {
    {"weed", 84, 110,
     [](TCanvas& c, float w, float h) {
         Weed(c, w, h, {60, 145, 95, 255});
     }},
    {"coral", 92, 92,
     [](TCanvas& c, float w, float h) {
         Coral(c, w, h, {235, 115, 125, 255});
     }},
    {"stones", 100, 64,
     [](TCanvas& c, float w, float h) {
         Stones(c, w, h, {190, 175, 140, 255}, false);
     }},
    {"sail", 120, 80,
     [](TCanvas& c, float w, float h) {
         Cloth(c, w, h, {200, 200, 180, 255});
     }},
};
const sClutter kTreeTop[] = {
    {"leaves", 100, 80,
     [](TCanvas& c, float w, float h) {
         Leaves(c, w, h, {85, 160, 70, 255});
     }},
    {"autumn_leaves", 100, 80,
     [](TCanvas& c, float w, float h) {
         Leaves(c, w, h, {220, 145, 55, 255});
     }},
    {"twigs", 100, 72,
     [](TCanvas& c, float w, float h) {
         Twigs(c, w, h, {125, 85, 50, 255}, {95, 170, 75, 255});
     }},
    {"rope", 96, 64,
     [](TCanvas& c, float w, float h) {
         Rope(c, w, h, {215, 190, 130, 255});
     }},
};

// Saves a whole table, its length deduced from the array, so adding an entry needs no count to be
// updated. It stops at the first failed save and leaves the pieces already written in place. A
// folder that exists is accepted, while one that can't be created throws instead of returning
// false.
template <size_t N>
bool Write(const std::string& world, const sClutter (&pieces)[N])
{
    const std::string folder = std::string(kHiddenObjectFolder) + world + "/";
    std::filesystem::create_directories(folder);
    for (const sClutter& piece : pieces)
    {
        TCanvas c(piece.width, piece.height);
        piece.paint(c, float(piece.width), float(piece.height));
        if (!c.Save(folder + "clutter_" + piece.name + ".png"))
            return false;
    }
    return true;
}

} // namespace

// Matches the name exactly. An unknown world returns false before any folder is made, the same
// result as a failed save. A new world needs both a table and a branch here.
bool HogClutter(const std::string& world)
{
    if (world == "pirate_ship")
        return Write(world, kPirateShip);
    if (world == "log_ride")
        return Write(world, kLogRide);
    if (world == "haunted_house")
        return Write(world, kHauntedHouse);
    if (world == "submarine")
        return Write(world, kSubmarine);
    if (world == "tree_top")
        return Write(world, kTreeTop);
    return false;
}

} // namespace makeassets
