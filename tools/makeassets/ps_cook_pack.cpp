/*
 * Paints the cook and the food she handles from plain shapes and synthesizes her two sounds.
 * PsCookPack makes the folders first, then runs the writers one after another. Cook sends three
 * arm poses through CookStrip, whose painter calls PaintShipCook for the frames of a strip. The
 * bowl, platter and ticket pictures share Heap, so a part looks alike from order icon to finished
 * dish. Later shapes cover earlier ones, so the drawing order matters throughout.
 */
#include "ps_cook_pack.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "frame_strip.h"
#include "palette.h"
#include "ps_palette.h"
#include "synth.h"

namespace makeassets {
namespace {

constexpr const char* kChef = "chef/";
constexpr const char* kChefIcons = "chef/pirate_ship/";
constexpr const char* kCentre = "restaurants/pirate_ship/objects/main_center/";

const TRgba kGrannySkin{245, 205, 170, 255};
const TRgba kBandana{200, 40, 45, 255};
const TRgba kGrannyShirt{60, 90, 170, 255};
const TRgba kStripe{235, 235, 245, 255};
const TRgba kGrannyApron{250, 248, 240, 255};
const TRgba kGrannyHair{215, 215, 225, 255};
const TRgba kKnife{200, 205, 215, 255};
const TRgba kBoard{190, 140, 85, 255};
const TRgba kBowl{150, 95, 50, 255};
// The two centre parts: white rice (100000) and green salad (200000).
const TRgba kRiceDots{205, 200, 180, 255};
const TRgba kSalad{80, 170, 70, 255};
const TRgba kSaladDots{200, 40, 40, 255};

} // namespace

// The grandma cook: a round figure in a striped shirt and an apron, a red bandana over white
// hair; she bobs by a pixel or two from frame to frame.
void PaintShipCook(TCanvas& c, float l, int frame, eShipCookArms arms)
{
    // Frame 0 gives 0 and frame 1 gives 2 pixels downward. The legs and the lower edges of shirt
    // and apron leave it out, so her feet stay on the ground while the rest of her sinks.
    const float bob = float(frame % 2) * 2.0f;
    // The legs take this with opposite signs: -3 in frame 0 spreads them to 14 pixels apart, +3 in
    // frame 1 closes the gap to 2. In the other poses it is 0 and they stand still.
    const float step = arms == eShipCookArms::kCarrying ? float(frame % 2) * 6.0f - 3.0f : 0.0f;
    // Everything is placed from this centre line, 36 pixels in from l. The arms reach at most 30
    // pixels to either side, which keeps a frame 6 pixels clear of its edges.
    const float cx = l + kShipCookW * 0.5f;
    // Legs: they swing while she walks.
    c.RoundedBox(cx - 14 + step, 84, cx - 4 + step, 100, 3, kInk);
    c.RoundedBox(cx + 4 - step, 84, cx + 14 - step, 100, 3, kInk);
    // Body with stripes and the apron.
    c.RoundedBox(cx - 22, 38 + bob, cx + 22, 90, 14, kInk);
    c.RoundedBox(cx - 19, 41 + bob, cx + 19, 87, 12, kGrannyShirt);
    for (int stripe = 0; stripe < 4; ++stripe)
        c.RoundedBox(cx - 19, 47 + bob + 10 * float(stripe), cx + 19, 50 + bob + 10 * float(stripe), 1, kStripe);
    c.RoundedBox(cx - 12, 54 + bob, cx + 12, 86, 5, kGrannyApron);
    // Head, hair and bandana with its knot.
    c.Disc(cx, 24 + bob, 16, kInk);
    c.Disc(cx, 24 + bob, 14, kGrannySkin);
    c.Disc(cx - 12, 26 + bob, 5, kGrannyHair);
    c.Disc(cx + 12, 26 + bob, 5, kGrannyHair);
    // The top of a 15 pixel disc, cut off straight at y 17 so that the eyes at y 25 stay
    // uncovered.
    c.Paint([=](float x,
                float y) { return (x - cx) * (x - cx) + (y - 20 - bob) * (y - 20 - bob) <= 15 * 15 && y <= 17 + bob; },
            kBandana);
    c.Polygon({cx + 12, 12 + bob, cx + 22, 8 + bob, cx + 20, 18 + bob}, kBandana);
    c.Disc(cx - 6, 12 + bob, 1.5f, kStripe);
    c.Disc(cx + 4, 10 + bob, 1.5f, kStripe);
    c.Disc(cx - 5, 25 + bob, 2, kInk);
    c.Disc(cx + 5, 25 + bob, 2, kInk);
    c.Line(cx - 4, 32 + bob, cx + 4, 32 + bob, 1.5f, kInk);
    // Arms.
    switch (arms)
    {
    case eShipCookArms::kDown:
        c.RoundedBox(cx - 30, 48 + bob, cx - 20, 72 + bob, 4, kGrannySkin);
        c.RoundedBox(cx + 20, 48 + bob, cx + 30, 72 + bob, 4, kGrannySkin);
        break;
    case eShipCookArms::kCutting: {
        // Frame 0 raises arm and knife together by 12; with the bob added, the blade's tip goes
        // from y 64 down to y 78 in frame 1.
        const float lift = frame % 2 == 0 ? 12.0f : 0.0f;
        c.RoundedBox(cx - 30, 50 + bob, cx - 20, 70 + bob, 4, kGrannySkin);
        c.RoundedBox(cx + 18, 44 + bob - lift, cx + 28, 64 + bob - lift, 4, kGrannySkin);
        c.Line(cx + 23, 64 + bob - lift, cx + 8, 76 + bob - lift, 3, kKnife);
        break;
    }
    case eShipCookArms::kCarrying:
        c.RoundedBox(cx - 24, 56 + bob, cx - 12, 66 + bob, 4, kGrannySkin);
        c.RoundedBox(cx + 12, 56 + bob, cx + 24, 66 + bob, 4, kGrannySkin);
        break;
    }
}

namespace {

bool CookStrip(const std::string& name, eShipCookArms arms, const std::vector<TTimeline>& timelines)
{
    return WriteFrameStrip(
        std::string(kChef) + name, kShipCookW, kShipCookH, 2,
        [=](TCanvas& c, float l, int frame) { PaintShipCook(c, l, frame, arms); }, timelines,
        "The pirate ship's cook: " + name);
}

bool Cook()
{
    // Timelines count frames from 1 while the painter counts from 0, so {1, 2} plays frames 0 and
    // 1. The fast cut reuses the same two pictures with 110 in place of 220.
    return CookStrip("stand", eShipCookArms::kDown, {{"main", 450, {1, 2}, true}}) &&
           CookStrip("cut", eShipCookArms::kCutting, {{"work", 220, {1, 2}, true}, {"work_fast", 110, {1, 2}, true}}) &&
           CookStrip("move", eShipCookArms::kCarrying,
                     {{"bring_dish", 180, {1, 2}, true}, {"move_back", 180, {1, 2}, true}});
}

// A heap of the part with a few dots, centred on (cx, cy).
void Heap(TCanvas& c, float cx, float cy, float rx, float ry, TRgba colour, TRgba dots)
{
    c.Ellipse(cx, cy, rx + 2, ry + 2, kInk);
    c.Ellipse(cx, cy, rx, ry, colour);
    // The dots sit at fractions of the radii, so they stay inside the heap at each size used: with
    // rx 14 they lie at -8.4, -2.8, 2.8 and 8.4 from cx, alternately above and below the centre.
    for (int dot = 0; dot < 4; ++dot)
        c.Disc(cx - rx * 0.6f + rx * 0.4f * float(dot), cy - ry * 0.3f + ry * 0.4f * float(dot % 2), 1.8f, dots);
}

// What she works on: a bowl on a board, the part tossed up and down, the knife chopping.
bool WorkAnimation(const std::string& name, TRgba colour, TRgba dots)
{
    return WriteFrameStrip(
        std::string(kCentre) + name, 56, 44, 3,
        [=](TCanvas& c, float l, int frame) {
            const float cx = l + 28;
            c.RoundedBox(l + 2, 30, l + 54, 40, 3, kInk);
            c.RoundedBox(l + 4, 32, l + 52, 38, 2, kBoard);
            // The y test keeps only the lower half of the ellipse, which gives the bowl its flat
            // rim at y 22. The brown half drawn next is smaller, leaving an ink edge.
            c.Paint(
                [=](float x, float y) {
                    return (x - cx) * (x - cx) / 400.0f + (y - 22) * (y - 22) / 100.0f <= 1 && y >= 22;
                },
                kInk);
            c.Paint([=](float x,
                        float y) { return (x - cx) * (x - cx) / 324.0f + (y - 22) * (y - 22) / 72.0f <= 1 && y >= 22; },
                    kBowl);
            // The part rises from y 20 to 17 and 14 while the knife beside it drops 4 a frame.
            // Drawn after the bowl, the heap overlaps the rim until frame 2, where its outline
            // ends at y 21.
            Heap(c, cx, 20 - 3.0f * float(frame), 14, 5, colour, dots);
            c.Line(l + 44, 8 + 4.0f * float(frame), l + 52, 2 + 4.0f * float(frame), 2, kKnife);
        },
        {{"main", 200, {1, 2, 3}, true}, {"work", 200, {1, 2, 3}, true}, {"work1", 100, {1, 2, 3}, true}},
        "The cook's work on a centre part: " + name);
}

// The finished part on a small platter, as she carries it.
bool Carried(const std::string& name, TRgba colour, TRgba dots)
{
    TCanvas c(48, 36);
    c.Ellipse(24, 20, 22, 10, kInk);
    c.Ellipse(24, 20, 20, 8, {225, 230, 235, 255});
    Heap(c, 24, 16, 13, 6, colour, dots);
    return c.Save(std::string(kCentre) + name + ".png");
}

// An order icon: a ticket with the part on it.
bool OrderIcon(const std::string& name, TRgba colour, TRgba dots)
{
    TCanvas c(30, 36);
    c.RoundedBox(0, 0, 30, 36, 4, kInk);
    c.RoundedBox(2, 2, 28, 34, 3, kCream);
    Heap(c, 15, 14, 9, 5, colour, dots);
    return c.Save(std::string(kChefIcons) + name + ".png");
}

bool PirateCookSounds()
{
    const std::string f = "audio/sfx/game/";
    // Chopping on a board, then the ding of a dish set down.
    return Tones(f + "cook_salad.ogg", 0.7, {{0.0, 220, 0.06}, {0.18, 240, 0.06}, {0.36, 220, 0.06}, {0.54, 240, 0.06}},
                 0.5) &&
           Tones(f + "ready_salad.ogg", 0.6, {{0.0, 988, 0.3}, {0.1, 1319, 0.4}}, 0.0);
}

} // namespace

bool PsCookPack()
{
    for (const char* folder : {kChef, kChefIcons, kCentre, "audio/sfx/game"})
        std::filesystem::create_directories(folder);
    // The chain stops at the first writer that fails: files already saved stay, and the later ones
    // are not written.
    return Cook() && WorkAnimation("salad1_anim", kRice, kRiceDots) &&
           WorkAnimation("salad2_anim", kSalad, kSaladDots) && Carried("station01", kRice, kRiceDots) &&
           Carried("station02", kSalad, kSaladDots) && OrderIcon("item01", kRice, kRiceDots) &&
           OrderIcon("item02", kSalad, kSaladDots) && PirateCookSounds();
}

} // namespace makeassets
