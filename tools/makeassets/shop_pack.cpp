/*
 * Draws the shop's pictures in code and writes them, with its motion curves and sounds, to paths
 * relative to the working folder. A table row names a file, a thing and a level; Write turns the
 * row into a path and hands it to Icon or Thing, which set up a canvas and an sPainter for Paint
 * to draw the thing through. Frames, Arrows, Borders and DescriptionBack draw on canvases
 * directly. Most steps report failure as false, and the two entry points at the end stop doing
 * work after the first one. The level's own centre table picture must exist before either entry
 * point runs.
 */
#include "shop_pack.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "curve_writer.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

// What a shop picture shows: each upgrade its own shape and colour, so that the room look and the
// button's icon of one upgrade are recognisably the same thing.
enum class eThing
{
    // A new value needs a case in both LookOf and Paint: without the first it gets the fallback
    // colours, without the second nothing is drawn for it.
    kHeroine,
    kJuggler,
    kApprentice,
    kGrandma,
    kCoffee,
    kCola,
    kJukebox,
    kChili,
    kStove,
    kFryer,
    kCentreTable,
    kFreshBox,
    kHeater,
    kPrimus,
    kGrinder,
    kGrinderPlate,
    kBakeware,
    kFloor,
    kWall,
    kKitchenFloor,
    kDecorFloor,
    kDecor1,
    kDecor2,
    kDecor3,
};

// The two colours that identify a thing. Paint adds fixed colours of its own for details such as
// flashes, and Icon also derives the backing disc from the accent.
struct sThingLook
{
    TRgba main;
    TRgba accent;
};

// Gives the colours before any greying; sPainter and Icon pass them through Tone later, so the
// table holds one set for both the normal and the disabled picture.
sThingLook LookOf(eThing thing)
{
    switch (thing)
    {
    case eThing::kHeroine: return {{235, 110, 150, 255}, {255, 215, 190, 255}};
    case eThing::kJuggler: return {{235, 110, 150, 255}, {90, 200, 240, 255}};
    case eThing::kApprentice: return {{80, 170, 90, 255}, {255, 215, 190, 255}};
    case eThing::kGrandma: return {{140, 90, 180, 255}, {235, 235, 240, 255}};
    case eThing::kCoffee: return {{120, 75, 45, 255}, {245, 235, 220, 255}};
    case eThing::kCola: return {{200, 40, 45, 255}, {250, 250, 250, 255}};
    case eThing::kJukebox: return {{240, 140, 40, 255}, {250, 230, 120, 255}};
    case eThing::kChili: return {{215, 35, 30, 255}, {60, 150, 60, 255}};
    case eThing::kStove: return {{70, 75, 85, 255}, {250, 130, 40, 255}};
    case eThing::kFryer: return {{230, 190, 50, 255}, {150, 110, 40, 255}};
    case eThing::kCentreTable: return {{170, 120, 75, 255}, {230, 200, 150, 255}};
    case eThing::kFreshBox: return {{90, 170, 230, 255}, {235, 248, 255, 255}};
    case eThing::kHeater: return {{175, 185, 195, 255}, {250, 110, 30, 255}};
    case eThing::kPrimus: return {{210, 160, 60, 255}, {60, 120, 240, 255}};
    case eThing::kGrinder: return {{150, 160, 170, 255}, {190, 60, 60, 255}};
    case eThing::kGrinderPlate: return {{200, 205, 210, 255}, {190, 60, 60, 255}};
    case eThing::kBakeware: return {{120, 120, 130, 255}, {230, 170, 90, 255}};
    case eThing::kFloor: return {{150, 110, 70, 255}, {200, 160, 110, 255}};
    case eThing::kWall: return {{90, 130, 170, 255}, {210, 225, 240, 255}};
    case eThing::kKitchenFloor: return {{110, 150, 150, 255}, {220, 235, 235, 255}};
    case eThing::kDecorFloor: return {{170, 60, 80, 255}, {240, 200, 90, 255}};
    case eThing::kDecor1: return {{60, 140, 70, 255}, {150, 95, 55, 255}};
    case eThing::kDecor2: return {{230, 200, 70, 255}, {120, 80, 40, 255}};
    case eThing::kDecor3: return {{60, 110, 200, 255}, {240, 240, 250, 255}};
    }
    // Every enumerator returns above, so this line is reached only by a value without a case.
    return {kInk, kCream};
}

// The rug options of every world: the first red, the second blue.
TRgba RugColour(int level)
{
    // Level 0 has no colour here: Paint uses the thing's main colour for it and calls this from
    // level 1 up.
    return level >= 2 ? TRgba{45, 80, 160, 255} : TRgba{190, 45, 45, 255};
}

// A disabled icon: the same picture in greys.
TRgba Tone(TRgba colour, bool grey)
{
    if (!grey)
        return colour;
    const auto g = uint8_t((int(colour.r) * 3 + int(colour.g) * 5 + int(colour.b) * 2) / 10 / 2 + 70);
    // Weights red, green and blue 3:5:2, halves the result and lifts it by 70, so greys stay
    // between 70 and 197 and a disabled icon has neither black nor white. The stove's accent 250,
    // 130, 40 gives 1480 / 10 = 148, then 74 + 70 = 144. Alpha is kept so that see-through colours
    // stay so.
    return {g, g, g, colour.a};
}

// Blends from a at t = 0 to b at t = 1, alpha included. Keep t within 0 to 1, because beyond it a
// channel can leave the range of a byte, and that conversion is undefined.
TRgba MixTruncated(TRgba a, TRgba b, float t)
{
    // The cast drops the fraction instead of rounding: 90 towards 200 at 0.35 is 128.5 and becomes
    // 128. Rounding here would shift colours in the written pictures by one.
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(float(x) + (float(y) - float(x)) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A painter over a canvas that draws a thing in a box of size s around (cx, cy).
struct sPainter
{
    // The canvas is borrowed, so it must outlive the painter; the callers build the painter as a
    // temporary for one Paint call.
    TCanvas& c;
    // Shapes are given as fractions of s from the centre, with v growing downwards, so about -0.5
    // to 0.5 spans the box. In an icon, with cx = 36 and s = 50, u = -0.3 lands on x = 21.
    float cx, cy, s;
    bool grey;

    // Each colour has to pass through here on its way to the canvas. A shape drawn on the canvas
    // directly must call it itself, or it stays coloured in the disabled icon.
    TRgba T(TRgba colour) const { return Tone(colour, grey); }
    float X(float u) const { return cx + u * s; }
    float Y(float v) const { return cy + v * s; }
    void Box(float u0, float v0, float u1, float v1, float r, TRgba colour) const
    {
        // The ink goes first and the fill covers all but its rim. The rim is 1.5 pixels whatever s
        // is, so small icons and large pictures get equally thick outlines, and the corner radius
        // grows by the same amount to keep the rim even round the corners.
        c.RoundedBox(X(u0) - 1.5f, Y(v0) - 1.5f, X(u1) + 1.5f, Y(v1) + 1.5f, r * s + 1.5f, T(kInk));
        c.RoundedBox(X(u0), Y(v0), X(u1), Y(v1), r * s, T(colour));
    }
    void Dot(float u, float v, float r, TRgba colour) const
    {
        c.Disc(X(u), Y(v), r * s + 1.5f, T(kInk));
        c.Disc(X(u), Y(v), r * s, T(colour));
    }
    void Stroke(float u0, float v0, float u1, float v1, float w, TRgba colour) const
    {
        // Strokes get no ink rim, unlike boxes and dots; the width is a fraction of s, like the
        // coordinates.
        c.Line(X(u0), Y(v0), X(u1), Y(v1), w * s, T(colour));
    }
    // Takes the points by value because it converts them to pixels in place. The list must hold
    // whole u, v pairs, since the loop reads two numbers at a time.
    void Shape(std::vector<float> uv, TRgba colour) const
    {
        for (size_t i = 0; i < uv.size(); i += 2)
        {
            uv[i] = X(uv[i]);
            uv[i + 1] = Y(uv[i + 1]);
        }
        c.Polygon(uv, T(colour));
    }
};

// A person: a round head over a body, in the person's colours; the speed-up shows lines behind.
void Person(const sPainter& p, const sThingLook& look, int level, bool bun, bool cap)
{
    // Shape draws no outline, so the body is drawn twice: a slightly larger ink trapezoid, then
    // the coloured one inside it. The head follows, so that it overlaps the shoulders, and the bun
    // or cap comes last, over the head.
    p.Shape({-0.26f, 0.46f, 0.26f, 0.46f, 0.14f, -0.08f, -0.14f, -0.08f}, kInk);
    p.Shape({-0.23f, 0.44f, 0.23f, 0.44f, 0.12f, -0.06f, -0.12f, -0.06f}, look.main);
    p.Dot(0, -0.22f, 0.15f, look.accent);
    if (bun)
        p.Dot(0, -0.4f, 0.07f, {235, 235, 240, 255});
    if (cap)
        p.Box(-0.15f, -0.42f, 0.15f, -0.32f, 0.04f, look.main);
    // The three speed lines sit left of the body, between u = -0.46 and -0.3, and appear from
    // level 2.
    if (level >= 2)
        for (float v : {-0.05f, 0.12f, 0.29f})
            p.Stroke(-0.46f, v, -0.3f, v, 0.04f, {250, 250, 255, 255});
}

// Draws one thing over whatever the canvas already holds, later shapes covering earlier ones. The
// level's meaning differs by case: a count of parts, an added mark or a colour blend. Several
// cases use it unclamped as a loop count, so a higher level than the tables use can push parts out
// of the box.
void Paint(const sPainter& p, eThing thing, int level)
{
    const sThingLook look = LookOf(thing);
    switch (thing)
    {
    case eThing::kHeroine: Person(p, look, level, false, false); break;
    case eThing::kApprentice: Person(p, look, level, false, true); break;
    case eThing::kGrandma: Person(p, look, level, true, false); break;
    case eThing::kJuggler:
        // Level 1 is passed on purpose of the figure, not of the picture: it keeps the speed lines
        // off whatever level the juggler has.
        Person(p, look, 1, false, false);
        // The balls form an arc: the outer two sit at v = -0.44 + 0.3 * 0.4 = -0.32, the middle
        // one higher at -0.44.
        for (float u : {-0.3f, 0.0f, 0.3f})
            p.Dot(u, -0.44f + std::fabs(u) * 0.4f, 0.06f, look.accent);
        break;
    case eThing::kCoffee:
        p.Box(-0.3f, -0.4f, 0.3f, 0.35f, 0.06f, look.main);
        p.Box(-0.2f, -0.3f, 0.2f, -0.1f, 0.03f, {60, 40, 25, 255});
        // One cup per level, each 0.12 wide and 0.16 from the last, starting at the left; level 2
        // fills -0.22 to -0.1 and -0.06 to 0.06.
        for (int i = 0; i < level; ++i)
            p.Box(-0.22f + 0.16f * float(i), 0.08f, -0.1f + 0.16f * float(i), 0.3f, 0.03f, look.accent);
        break;
    case eThing::kCola:
        for (int i = 0; i < std::max(level, 1); ++i)
        {
            // Centres the row of machines whatever its length: two stand at u = -0.15 and 0.15,
            // three at -0.3, 0 and 0.3. A level below 1 still draws one.
            const float u = (float(i) - float(std::max(level, 1) - 1) * 0.5f) * 0.3f;
            p.Box(u - 0.13f, -0.35f, u + 0.13f, 0.4f, 0.08f, look.main);
            p.Stroke(u - 0.1f, -0.05f, u + 0.1f, -0.05f, 0.05f, look.accent);
        }
        if (level >= 3)
            p.Shape({0.05f, -0.48f, -0.1f, -0.22f, 0.02f, -0.22f, -0.05f, 0.0f, 0.12f, -0.3f, 0.0f, -0.3f},
                    {250, 230, 60, 255});
        break;
    case eThing::kJukebox:
        p.Box(-0.3f, -0.2f, 0.3f, 0.45f, 0.04f, look.main);
        p.Dot(0, -0.2f, 0.3f, look.main);
        p.Box(-0.18f, -0.08f, 0.18f, 0.2f, 0.05f, look.accent);
        if (level >= 2)
            p.Stroke(0.3f, -0.42f, 0.42f, -0.3f, 0.05f, {250, 250, 255, 255});
        break;
    case eThing::kChili:
        p.Box(-0.3f, 0.05f, 0.3f, 0.42f, 0.06f, {120, 80, 50, 255});
        p.Shape({-0.05f, -0.35f, 0.12f, -0.3f, 0.08f, 0.1f, -0.12f, 0.1f}, look.main);
        p.Stroke(0.02f, -0.4f, 0.1f, -0.48f, 0.05f, look.accent);
        if (level >= 2)
            p.Dot(0.25f, -0.3f, 0.08f, {250, 200, 40, 255});
        break;
    case eThing::kStove:
        p.Box(-0.42f, -0.15f, 0.42f, 0.4f, 0.05f, look.main);
        // Burners stop at three, at u = -0.26, 0 and 0.26, the width the stove has room for.
        // Higher levels are told apart by the marks above it instead.
        for (int i = 0; i < std::min(level, 3); ++i)
            p.Dot(-0.26f + 0.26f * float(i), 0.0f, 0.09f, look.accent);
        // The flash belongs to level 4 alone; from level 5 the blue shape below takes its place,
        // so the two never overlap.
        if (level == 4)
            p.Shape({0.05f, -0.48f, -0.1f, -0.22f, 0.02f, -0.22f, -0.05f, -0.02f, 0.12f, -0.3f, 0.0f, -0.3f},
                    {250, 230, 60, 255});
        if (level >= 5)
            p.Shape({-0.12f, -0.45f, 0.12f, -0.45f, 0.12f, -0.3f, 0.0f, -0.2f, -0.12f, -0.3f}, {90, 200, 240, 255});
        break;
    case eThing::kFryer:
        p.Box(-0.4f, -0.1f, 0.4f, 0.4f, 0.05f, {150, 155, 160, 255});
        // Two baskets at most, at -0.32 to -0.04 and 0.04 to 0.32; level 3 keeps both and adds the
        // flash.
        for (int i = 0; i < std::min(level, 2); ++i)
            p.Box(-0.32f + 0.36f * float(i), -0.3f, -0.04f + 0.36f * float(i), 0.05f, 0.04f, look.main);
        if (level >= 3)
            p.Shape({0.05f, -0.48f, -0.1f, -0.22f, 0.02f, -0.22f, -0.05f, -0.02f, 0.12f, -0.3f, 0.0f, -0.3f},
                    {250, 230, 60, 255});
        break;
    case eThing::kCentreTable:
        p.Box(-0.45f, -0.1f, 0.45f, 0.25f, 0.04f, look.main);
        // The top has room for two of these, at -0.35 to -0.05 and 0.05 to 0.35; a third would
        // start at 0.45, the table's right edge.
        for (int i = 0; i < level; ++i)
            p.Box(-0.35f + 0.4f * float(i), -0.3f, -0.05f + 0.4f * float(i), -0.1f, 0.03f, look.accent);
        break;
    case eThing::kFreshBox:
        p.Box(-0.38f, -0.25f, 0.38f, 0.38f, 0.06f, look.main);
        p.Box(-0.38f, -0.35f, 0.38f, -0.2f, 0.04f, look.accent);
        // The star goes to the canvas directly, so position, size and tone are converted by hand.
        // Nothing in this case depends on the level: the icons for levels 1 and 2 differ only in
        // their row of level stars.
        p.c.Star(p.cx, p.cy + 0.08f * p.s, 0.14f * p.s, 0.06f * p.s, 6, p.T(look.accent));
        break;
    case eThing::kHeater:
        p.Box(-0.42f, -0.05f, 0.42f, 0.4f, 0.04f, look.main);
        // The flames start at u = -0.2 and step by 0.5, so the second stands at 0.3; level 0 still
        // shows one.
        for (int i = 0; i < std::max(level, 1); ++i)
            p.Shape(
                {-0.26f + 0.5f * float(i), -0.05f, -0.14f + 0.5f * float(i), -0.05f, -0.2f + 0.5f * float(i), -0.38f},
                look.accent);
        break;
    case eThing::kPrimus:
        for (int i = 0; i < std::max(level, 1); ++i)
        {
            // Centred like the cola machines but spaced by 0.45: a single burner stands at 0, two
            // at -0.225 and 0.225.
            const float u = (float(i) - float(std::max(level, 1) - 1) * 0.5f) * 0.45f;
            p.Box(u - 0.18f, -0.05f, u + 0.18f, 0.4f, 0.06f, look.main);
            p.Shape({u - 0.12f, -0.05f, u + 0.12f, -0.05f, u, -0.35f}, look.accent);
        }
        break;
    case eThing::kGrinder:
        p.Box(-0.2f, -0.3f, 0.2f, 0.4f, 0.05f, look.main);
        p.Stroke(0.2f, -0.1f, 0.42f, -0.3f, 0.08f, look.accent);
        if (level >= 2)
            p.Shape({0.05f, -0.48f, -0.1f, -0.22f, 0.02f, -0.22f, -0.05f, -0.02f, 0.12f, -0.3f, 0.0f, -0.3f},
                    {250, 230, 60, 255});
        break;
    case eThing::kGrinderPlate:
        p.c.Ellipse(p.cx, p.cy + 0.1f * p.s, 0.45f * p.s, 0.22f * p.s, p.T(kInk));
        p.c.Ellipse(p.cx, p.cy + 0.1f * p.s, 0.42f * p.s, 0.19f * p.s, p.T(look.main));
        // One piece more than the level, filling from the left: level 2 gives three, at -0.2, 0
        // and 0.2.
        for (int i = 0; i < level + 1; ++i)
            p.Dot(-0.2f + 0.2f * float(i), 0.05f, 0.08f, look.accent);
        break;
    case eThing::kBakeware:
        p.Box(-0.42f, -0.05f, 0.42f, 0.25f, 0.03f, look.main);
        // Also one more than the level, so level 1 shows two and level 2 shows three across the
        // tray.
        for (int i = 0; i < level + 1; ++i)
            p.Dot(-0.25f + 0.25f * float(i), 0.1f, 0.08f, look.accent);
        break;
    case eThing::kFloor:
    case eThing::kKitchenFloor:
        // A chequerboard of sixteen tiles, each 0.225 wide, spans -0.45 to 0.45. Tiles with an odd
        // row + col carry the option: level 0 leaves them the main colour and level 2 moves them
        // 40 percent towards the accent, softening the contrast. The corner radius of 1 is in
        // pixels, as the canvas is called directly.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                p.c.RoundedBox(
                    p.X(-0.45f + 0.225f * float(col)), p.Y(-0.45f + 0.225f * float(row)),
                    p.X(-0.225f + 0.225f * float(col)), p.Y(-0.225f + 0.225f * float(row)), 1,
                    p.T((row + col) % 2 ? MixTruncated(look.main, look.accent, 0.2f * float(level)) : look.accent));
        break;
    case eThing::kWall:
        // Each option warms the wall further towards the brick tone: level 0 keeps the main
        // colour, level 1 goes 35 percent of the way and level 2 goes 70.
        p.Box(-0.45f, -0.45f, 0.45f, 0.45f, 0.02f, MixTruncated(look.main, {200, 120, 80, 255}, 0.35f * float(level)));
        p.Box(-0.2f, -0.25f, 0.2f, 0.1f, 0.04f, look.accent);
        break;
    case eThing::kDecorFloor:
        // The options are the rugs their hints name: the first red, the second blue.
        p.c.Ellipse(p.cx, p.cy, 0.46f * p.s, 0.3f * p.s, p.T(kInk));
        // Level 0 is the plain starting rug in the thing's own colour; RugColour takes over from
        // level 1.
        p.c.Ellipse(p.cx, p.cy, 0.43f * p.s, 0.27f * p.s, p.T(level == 0 ? look.main : RugColour(level)));
        p.c.Ellipse(p.cx, p.cy, 0.25f * p.s, 0.14f * p.s, p.T(look.accent));
        break;
    case eThing::kDecor1: // a potted plant, fuller by option
        p.Box(-0.16f, 0.1f, 0.16f, 0.42f, 0.04f, look.accent);
        // The count is level + 1, so even option 0 has one clump of leaves. Odd clumps sit 0.08
        // higher, which gives level 2 a crown at the middle.
        for (int i = 0; i <= level; ++i)
            p.Dot(-0.15f + 0.15f * float(i), -0.12f - 0.08f * float(i % 2), 0.14f, look.main);
        break;
    case eThing::kDecor2: // a framed picture, its frame finer by option
        // The finest frame borrows the jukebox's pale yellow accent, so changing that colour
        // changes this frame too. The green landscape below starts at level 1.
        p.Box(-0.4f, -0.32f, 0.4f, 0.32f, 0.02f, level >= 2 ? LookOf(eThing::kJukebox).accent : look.accent);
        p.Box(-0.3f, -0.22f, 0.3f, 0.22f, 0.01f, look.main);
        if (level >= 1)
            p.Shape({-0.3f, 0.22f, -0.05f, -0.1f, 0.1f, 0.08f, 0.3f, -0.05f, 0.3f, 0.22f}, {80, 150, 80, 255});
        break;
    case eThing::kDecor3: // a hanging lamp, brighter by option
        p.Stroke(0, -0.48f, 0, -0.15f, 0.04f, kInk);
        p.Shape({-0.3f, 0.15f, 0.3f, 0.15f, 0.12f, -0.15f, -0.12f, -0.15f}, look.main);
        // Option 0 hangs unlit; each level adds a glow under the shade, at v = 0.25 and then 0.35.
        for (int i = 0; i < level; ++i)
            p.Dot(0, 0.25f + 0.1f * float(i), 0.07f, {250, 240, 150, 255});
        break;
    }
}

// The level marks of an icon: small stars along its bottom.
void LevelStars(TCanvas& c, float size, int level, bool grey)
{
    // Fills from the right corner leftwards, 12 pixels apart. On a 72 pixel icon five stars have
    // their centres at x = 62, 50, 38, 26 and 14, so a sixth would be cut by the left edge. Level
    // 0 draws none.
    for (int i = 0; i < level; ++i)
        c.Star(size - 10 - 12 * float(i), size - 10, 6, 2.6f, 5, Tone(kGold, grey));
}

// Writes one larger picture in full colour, with neither a backing disc nor level stars; path
// comes without its extension.
bool Thing(const std::string& path, int width, int height, eThing thing, int level)
{
    TCanvas c(width, height);
    // The shorter side sets the scale, so a wider canvas adds margin at the sides and does not
    // stretch the thing: 150 by 120 gives 114 and 110 by 120 gives 104. The 6 pixels leave room
    // for ink rims.
    const float s = float(std::min(width, height)) - 6;
    Paint(sPainter{c, float(width) / 2, float(height) / 2, s, false}, thing, level);
    return c.Save(path + ".png");
}

// Side of the square icon in pixels; the disc radii, the painter's box and the star row all follow
// from it.
constexpr int kIcon = 72;

// The button's icon on a soft round backing, and its greyed twin "_d" for a disabled button.
bool Icon(const std::string& path, eThing thing, int level)
{
    // The twin is redrawn from the start with greyed colours, so its shapes match the coloured
    // icon exactly. If the second save fails, the first file stays on disk.
    for (bool grey : {false, true})
    {
        TCanvas c(kIcon, kIcon);
        c.Disc(kIcon / 2.0f, kIcon / 2.0f, kIcon / 2.0f - 2, Tone(kInk, grey));
        c.Disc(kIcon / 2.0f, kIcon / 2.0f, kIcon / 2.0f - 4,
               Tone(MixTruncated(LookOf(thing).accent, kCream, 0.6f), grey));
        // A box of 50 pixels sits inside the backing disc of radius 32, one pixel below its
        // centre. The stars are drawn after it so that the thing cannot hide them.
        Paint(sPainter{c, kIcon / 2.0f, kIcon / 2.0f + 1, kIcon - 22.0f, grey}, thing, level);
        LevelStars(c, kIcon, level, grey);
        if (!c.Save(path + (grey ? "_d.png" : ".png")))
            return false;
    }
    return true;
}

// One row of the tables below: the output path without extension, and what to draw there.
struct sPicture
{
    const char* name; // "{w}" stands for the world's folder
    eThing thing;
    // This is the level Paint and LevelStars receive, and it need not match the number in the file
    // name: the fresh box's upg03 is level 1 and its upg04 is level 2.
    int level;
};

// The pictures the catalogue names in the restaurants' folders that no room object shows (the
// bakeware of id 35, which never has one). The room looks themselves are the levels' pictures
// (shop_looks.h).
const sPicture kUnshownLooks[] = {
    {"restaurants/{w}/objects/main_right/bakeware01", eThing::kBakeware, 1},
    {"restaurants/{w}/objects/main_right/bakeware02", eThing::kBakeware, 2},
};

// The buttons' icons of both worlds.
const sPicture kIcons[] = {
    {"shop/common/icons/ketta/upg01", eThing::kJuggler, 1},
    {"shop/common/icons/ketta/upg02", eThing::kHeroine, 2},
    {"shop/common/icons/apprentice/upg02", eThing::kApprentice, 1},
    {"shop/common/icons/chili_st/upg01", eThing::kChili, 1},
    {"shop/common/icons/chili_st/upg02", eThing::kChili, 2},
    {"shop/common/icons/jukebox/upg02", eThing::kJukebox, 2},
    {"shop/{w}/icons/morva/upg02", eThing::kGrandma, 2},
    {"shop/{w}/icons/coffee_st/upg01", eThing::kCoffee, 1},
    {"shop/{w}/icons/coffee_st/upg02", eThing::kCoffee, 2},
    {"shop/{w}/icons/main_center/upg02", eThing::kCentreTable, 2},
    {"shop/{w}/icons/main_center/upg03", eThing::kFreshBox, 1},
    {"shop/{w}/icons/main_center/upg04", eThing::kFreshBox, 2},
    {"shop/{w}/icons/main_right/upg02", eThing::kStove, 2},
    {"shop/{w}/icons/main_right/upg03", eThing::kStove, 3},
    {"shop/{w}/icons/main_right/upg04", eThing::kStove, 4},
    {"shop/{w}/icons/main_right/upg05", eThing::kStove, 5},
    {"shop/{w}/icons/main_right/bakeware", eThing::kBakeware, 1},
    {"shop/{w}/icons/main_left/upg02", eThing::kFryer, 2},
    {"shop/{w}/icons/main_left/upg03", eThing::kFryer, 3},
    {"shop/{w}/icons/main_left/bakeware", eThing::kStove, 5},
    {"shop/{w}/icons/jukebox/upg01", eThing::kJukebox, 1},
    {"shop/{w}/icons/jukebox/upg02", eThing::kJukebox, 2},
    {"shop/{w}/icons/chili_st/upg01", eThing::kChili, 1},
    {"shop/{w}/icons/chili_st/upg02", eThing::kChili, 2},
    {"shop/{w}/icons/food_holder_st/upg01", eThing::kHeater, 1},
    {"shop/{w}/icons/food_holder_st/upg02", eThing::kHeater, 2},
    {"shop/{w}/icons/cola_st/cola02", eThing::kCola, 2},
    {"shop/{w}/icons/cola_st/cola03", eThing::kCola, 3},
    {"shop/{w}/icons/meat_chopper/chopper_upg02", eThing::kGrinder, 2},
    {"shop/{w}/icons/meat_chopper/place_upg02", eThing::kGrinderPlate, 2},
    {"shop/{w}/icons/interior/floor", eThing::kFloor, 0},
    {"shop/{w}/icons/interior/floor01", eThing::kFloor, 1},
    {"shop/{w}/icons/interior/floor02", eThing::kFloor, 2},
    {"shop/{w}/icons/interior/wall", eThing::kWall, 0},
    {"shop/{w}/icons/interior/wall01", eThing::kWall, 1},
    {"shop/{w}/icons/interior/wall02", eThing::kWall, 2},
    {"shop/{w}/icons/interior/floor_kitchen", eThing::kKitchenFloor, 0},
    {"shop/{w}/icons/interior/floor_kitchen01", eThing::kKitchenFloor, 1},
    {"shop/{w}/icons/interior/floor_kitchen02", eThing::kKitchenFloor, 2},
    {"shop/{w}/icons/interior/floor_decor", eThing::kDecorFloor, 0},
    {"shop/{w}/icons/interior/floor_decor01", eThing::kDecorFloor, 1},
    {"shop/{w}/icons/interior/floor_decor02", eThing::kDecorFloor, 2},
    {"shop/{w}/icons/interior/decor100", eThing::kDecor1, 0},
    {"shop/{w}/icons/interior/decor101", eThing::kDecor1, 1},
    {"shop/{w}/icons/interior/decor102", eThing::kDecor1, 2},
    {"shop/{w}/icons/interior/decor200", eThing::kDecor2, 0},
    {"shop/{w}/icons/interior/decor201", eThing::kDecor2, 1},
    {"shop/{w}/icons/interior/decor202", eThing::kDecor2, 2},
    {"shop/{w}/icons/interior/decor300", eThing::kDecor3, 0},
    {"shop/{w}/icons/interior/decor301", eThing::kDecor3, 1},
    {"shop/{w}/icons/interior/decor302", eThing::kDecor3, 2},
};

// Replaces the first "{w}" only. A path without one, such as those under "shop/common/", comes
// back unchanged and so names the same file for every world.
std::string InWorld(const char* name, const std::string& world)
{
    std::string path = name;
    const size_t at = path.find("{w}");
    if (at != std::string::npos)
        path.replace(at, 3, world);
    return path;
}

// Makes the picture's folder, then writes either the icon pair or the single larger picture. A
// folder that cannot be made throws from create_directories instead of returning false.
bool Write(const sPicture& picture, const std::string& world, bool icon)
{
    const std::string path = InWorld(picture.name, world);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (icon)
        return Icon(path, picture.thing, picture.level);
    // Only the larger pictures use this: broad things get a 150 pixel wide canvas, the others 110.
    const bool wide = picture.thing == eThing::kStove || picture.thing == eThing::kFryer ||
                      picture.thing == eThing::kHeater || picture.thing == eThing::kBakeware;
    return Thing(path, wide ? 150 : 110, 120, picture.thing, picture.level);
}

// The entry frames: cream for a step, violet for a decoration, lit when hovered, sunk when
// pressed, grey when disabled.
bool Frames()
{
    std::filesystem::create_directories("ui/buttons");
    const struct
    {
        const char* name;
        TRgba rim, face;
        float sink;
    } kFrames[] = {
        {"shop_frame", {150, 95, 55, 255}, {250, 240, 215, 255}, 0},
        {"shop_frame_a", {245, 190, 60, 255}, {255, 250, 225, 255}, 0},
        {"shop_frame_p", {110, 70, 40, 255}, {225, 210, 180, 255}, 2},
        {"shop_frame_dec", {120, 80, 170, 255}, {240, 230, 250, 255}, 0},
        {"shop_frame_dec_a", {245, 190, 60, 255}, {250, 245, 255, 255}, 0},
        {"shop_frame_dec_p", {90, 60, 130, 255}, {215, 205, 230, 255}, 2},
        {"shop_frame_dis", {130, 130, 135, 255}, {190, 190, 195, 255}, 0},
    };
    // Each frame is three nested boxes: ink, rim and face. The sink lowers their top edges only,
    // so a pressed frame loses 2 pixels at the top while its bottom edge stays in place.
    for (const auto& f : kFrames)
    {
        TCanvas c(96, 96);
        c.RoundedBox(2, 2 + f.sink, 94, 94, 14, kInk);
        c.ShadedBox(5, 5 + f.sink, 91, 91, 12, f.rim, MixTruncated(f.rim, kInk, 0.3f));
        c.ShadedBox(11, 11 + f.sink, 85, 85, 9, f.face, MixTruncated(f.face, f.rim, 0.25f));
        if (!c.Save(std::string("ui/buttons/") + f.name + ".png"))
            return false;
    }
    return true;
}

// The frame around the shop's preview: a carved wooden board at the bottom for the list, a
// narrower one at the top for the texts, and posts at the sides.
bool Borders()
{
    std::filesystem::create_directories("shop");
    const TRgba wood{150, 95, 55, 255}, dark{105, 65, 38, 255}, light{200, 145, 90, 255};
    // The sizes of these four pictures go with the positions in ShopInteriorBorders: 124 high
    // centred at y = 706 spans 644 to 768, the bottom of a 1024 by 768 screen. Change both
    // together.
    TCanvas bottom(1024, 124);
    bottom.ShadedBox(0, 0, 1024, 124, 0, light, dark);
    // The gold strip lies on the edge that faces the preview: the upper one here, the lower one on
    // the top board.
    bottom.RoundedBox(0, 0, 1024, 6, 0, kGold);
    for (float x = 0; x < 1024; x += 64)
        bottom.RoundedBox(x, 8, x + 2, 124, 0, wood);
    TCanvas top(1024, 72);
    top.ShadedBox(0, 0, 1024, 72, 0, light, dark);
    top.RoundedBox(0, 66, 1024, 72, 0, kGold);
    TCanvas left(28, 768), right(28, 768);
    for (TCanvas* side : {&left, &right})
    {
        side->ShadedBox(0, 0, 28, 768, 0, light, wood);
        // Seven studs, from y = 40 to 760; the last, with its radius of 5, still fits above the
        // lower edge.
        for (float y = 40; y < 768; y += 120)
            side->Disc(14, y, 5, kGold);
    }
    return bottom.Save("shop/border_bottom.png") && top.Save("shop/border_top.png") &&
           left.Save("shop/border_left.png") && right.Save("shop/border_right.png");
}

// The list's arrows (lit when hovered, sunk when pressed) and the blank that stands in for them
// when the whole list fits.
bool Arrows()
{
    const TRgba face{245, 190, 60, 255}, lit{255, 225, 120, 255}, sunk{200, 140, 40, 255};
    for (const bool left : {true, false})
    {
        const struct
        {
            const char* suffix;
            TRgba colour;
            float sink;
        } kLooks[] = {{"", face, 0}, {"_a", lit, 0}, {"_p", sunk, 2}};
        for (const auto& look : kLooks)
        {
            TCanvas c(44, 44);
            // The whole arrow moves with the sink, and a pressed one reaches 22 + 2 + 20 = 44,
            // exactly the canvas height, so a deeper sink would be cut off.
            c.Disc(22, 22 + look.sink, 20, kInk);
            c.Disc(22, 22 + look.sink, 17, look.colour);
            // Left and right mirror each other about the centre at 22: tips at 10 and 34, backs at
            // 30 and 14.
            const float tip = left ? 10.0f : 34.0f, back = left ? 30.0f : 14.0f;
            c.Polygon({tip, 22 + look.sink, back, 11 + look.sink, back, 33 + look.sink}, kInk);
            const std::string name =
                std::string("ui/buttons/shop_arrow_") + (left ? "left" : "right") + look.suffix + ".png";
            if (!c.Save(name))
                return false;
        }
    }
    // Same discs as the arrows, in wood colours and without the triangle, so it fills the same
    // space.
    TCanvas blank(44, 44);
    blank.Disc(22, 22, 20, {105, 65, 38, 255});
    blank.Disc(22, 22, 17, {150, 95, 55, 255});
    return blank.Save("ui/buttons/shop_arrow_blank.png");
}

// The message that flies in when the shop opens ("new upgrades", "all bought"), and the buy
// panel's way in from above the screen and out again (its centre's x and y).
bool ShopCurves()
{
    // The message rises from 40 below to its place by 0.4, holds until 2.0 and leaves upwards by
    // 2.5, with alpha fading in and out at either end. The panel drops past its resting place to
    // 400 and settles at 384; the exit starts from that same 512, 384, so change the two files
    // together or the panel jumps.
    return WriteCurveFile("config/curves/fx_message_shop.xml",
                          {{"off_x", {{0.0f, 0.0f}, {2.5f, 0.0f}}},
                           {"off_y", {{0.0f, 40.0f}, {0.4f, 0.0f}, {2.0f, 0.0f}, {2.5f, -40.0f}}},
                           {"alpha", {{0.0f, 0.0f}, {0.3f, 1.0f}, {2.0f, 1.0f}, {2.5f, 0.0f}}}}) &&
           WriteCurveFile("config/curves/sh_panel_buy_enter.xml",
                          {{"x_coord", {{0.0f, 512.0f}, {0.4f, 512.0f}}},
                           {"y_coord", {{0.0f, -200.0f}, {0.3f, 400.0f}, {0.4f, 384.0f}}}}) &&
           WriteCurveFile("config/curves/sh_panel_buy_exit.xml", {{"x_coord", {{0.0f, 512.0f}, {0.3f, 512.0f}}},
                                                                  {"y_coord", {{0.0f, 384.0f}, {0.3f, -200.0f}}}});
}

// The centre table of the shop's preview of a world: the centre table its level's room shows.
bool ShopCentreTable(const std::string& world)
{
    const std::string folder = "restaurants/" + world + "/interior/";
    std::error_code error;
    // Overwriting lets the tool run again over its own output. The error code form reports a
    // missing source picture as false where the plain form would throw.
    std::filesystem::copy_file(folder + "center_table_w1.png", folder + "center_table01.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

// The shop's sounds: the tap on an entry, the press that opens the buy panel and the purchase.
bool ShopSounds()
{
    std::filesystem::create_directories("audio/sfx/shop");
    return Tones("audio/sfx/shop/click_upg_button.ogg", 0.2, {{0, 1046, 0.12}}, 0.05, 901u) &&
           Tones("audio/sfx/shop/activate_upg_button.ogg", 0.35, {{0, 784, 0.15}, {0.1, 1175, 0.2}}, 0, 902u) &&
           Tones("audio/sfx/shop/click_buy_button.ogg", 0.8, {{0, 1318, 0.5}, {0.08, 1568, 0.5}, {0.16, 2093, 0.6}},
                 0.1, 903u);
}

} // namespace

// Returns a string literal, so the caller must not free it. The positions are picture centres on a
// 1024 by 768 screen, such as 1010 = 1024 - 14 for the right post, and depend on the sizes in
// Borders.
const char* ShopInteriorBorders()
{
    return R"(  <!-- The shop's frame around the preview: the list lies on the bottom border, the description
       and the cash on the top one. -->
  <shop_border_bottom pos_x="512" pos_y="706" layer="1000"/>
  <shop_border_top pos_x="512" pos_y="36" layer="1000"/>
  <shop_border_left pos_x="14" pos_y="384" layer="1000"/>
  <shop_border_right pos_x="1010" pos_y="384" layer="1000"/>
)";
}

// The dark note under the buy panel's description, whose light lettering the shop's texts share
// with the shop screen's dark room.
bool DescriptionBack()
{
    // Three layers: a brown rim 3 pixels wide, the shaded dark face, and a thin lighter line near
    // the top edge.
    TCanvas c(316, 148);
    c.RoundedBox(0, 0, 316, 148, 12, {120, 80, 45, 255});
    c.ShadedBox(3, 3, 313, 145, 10, {70, 45, 60, 255}, {45, 30, 50, 255});
    c.RoundedBox(8, 8, 308, 10, 1, {110, 80, 100, 255});
    return c.Save("shop/description_back.png");
}

// Writes everything the worlds share, then the icons of two worlds and the larger pictures and
// centre table of log_ride alone.
bool ShopPack()
{
    bool ok = Frames() && Arrows() && Borders() && DescriptionBack() && ShopCurves() && ShopCentreTable("log_ride") &&
              ShopSounds();
    // After a failure the loops run on but ok && skips each Write. Rows under "shop/common/" are
    // written once per world with the same content, which costs time but changes nothing.
    for (const char* world : {"pirate_ship", "log_ride"})
        for (const sPicture& icon : kIcons)
            ok = ok && Write(icon, world, true);
    for (const sPicture& look : kUnshownLooks)
        ok = ok && Write(look, "log_ride", false);
    return ok;
}

// Adds one world to what ShopPack writes; the shared frames, arrows, borders, curves and sounds
// are not written here.
bool ShopWorldPack(const std::string& world)
{
    bool ok = true;
    for (const sPicture& icon : kIcons)
        ok = ok && Write(icon, world, true);
    for (const sPicture& look : kUnshownLooks)
        ok = ok && Write(look, world, false);
    // The copy comes last and is skipped if a picture failed.
    return ok && ShopCentreTable(world);
}

} // namespace makeassets
