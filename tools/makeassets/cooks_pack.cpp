/*
 * Draws the stove's parts and the three worlds' cooks with their products, and writes them along
 * with two blink curves and the kitchen sounds. CooksPack makes the folders, then runs one builder
 * after another; the builders pass painters to WriteStill or WriteFrameStrip and join the results
 * with &&, so the first failure ends the run with false. A strip's painter adds the offset l to
 * its x positions and counts frames from 0, while the timelines count the same frames from 1.
 * Shapes go back to front: an ink shape first, then a smaller coloured one that leaves its rim as
 * the outline.
 */
#include "cooks_pack.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "curve_writer.h"
#include "frame_strip.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

// One product keeps one colour on its key, its ticket and in the cook's pot, so a change here
// moves them together. It reaches further too: kRed also lights the hot knobs of the stove and
// burner, and kGreen dots the red salad.
const TRgba kRed{220, 60, 40, 255};
const TRgba kTomato{230, 80, 60, 255};
const TRgba kClam{235, 220, 170, 255};
const TRgba kGreen{90, 190, 80, 255};
const TRgba kOrange{250, 160, 40, 255};

// File names are appended straight to these folders, so each must keep its closing slash.
constexpr const char* kStove = "restaurants/log_ride/kitchen/stove/";
constexpr const char* kLogGranny = "restaurants/log_ride/kitchen/granny/";
constexpr const char* kHauntedGranny = "restaurants/haunted_house/kitchen/granny/";
constexpr const char* kHauntedItems = "restaurants/haunted_house/items/";
constexpr const char* kSubGranny = "restaurants/submarine/kitchen/granny/";
constexpr const char* kBlender = "restaurants/submarine/objects/granny/";

// Frames 1..count played once (a progress picture shows them by number).
std::vector<TTimeline> FramesOnce(int count)
{
    // Timelines number frames from 1: FramesOnce(11) lists 1 to 11, which the painters draw as
    // frames 0 to 10.
    std::vector<int> all;
    for (int i = 1; i <= count; ++i)
        all.push_back(i);
    return {{"main", 100, all, false}};
}

const TRgba kCooking{250, 175, 40, 255}; // amber: not yet
const TRgba kDone{80, 210, 90, 255};     // green: take it
const TRgba kBurning{230, 60, 40, 255};  // red: it burns

// A vertical gauge in 11 steps, frame 0 to 10; fill(frame, y) colours the bar's rows from y (0 at
// the top of the bar, 1 at its bottom) for each frame, or leaves them empty (alpha 0).
bool Gauge(const std::string& path, const std::function<TRgba(int, float)>& fill)
{
    // The eleven frames stand for tenths, from 0/10 to 10/10, so both ends of the range have their
    // own picture. The fill decides row by row, which lets one frame mix two colours or stay
    // partly empty.
    return WriteFrameStrip(
        path, 16, 60, 11,
        [fill](TCanvas& c, float l, int frame) {
            c.RoundedBox(l, 0, l + 16, 60, 4, kInk);
            c.RoundedBox(l + 3, 3, l + 13, 57, 3, {70, 60, 80, 255});
            // The bar has 54 rows, 3 to 56, and each is judged at its middle: row 3 gives y = 0.5
            // / 54, about 0.009, and row 56 gives 53.5 / 54, about 0.991. As y never reaches 0 or
            // 1, frame 0 and frame 10 come out wholly one way, with no stray row at either end.
            for (int row = 3; row < 57; ++row)
                if (const TRgba colour = fill(frame, (float(row) - 3.0f + 0.5f) / 54.0f); colour.a != 0)
                    c.RoundedBox(l + 3, float(row), l + 13, float(row + 1), 0, colour);
        },
        FramesOnce(11));
}

// The cooking bar: amber rising while the food cooks, all green once it is done (the last frame
// only, which the stove shows from the moment the work ends).
bool CookGauge(const std::string& path)
{
    return Gauge(path, [](int frame, float y) {
        // 1 - y is the height above the bar's bottom, and rows higher than frame / 10 stay empty.
        // At frame 5 rows 30 to 56 are amber, the lower 27 of 54; at frame 0 no row is filled.
        // Frame 10 equals the burning bar's frame 0, so changing from one gauge to the other shows
        // no jump.
        return 1.0f - y > float(frame) / 10.0f ? TRgba{0, 0, 0, 0} : frame == 10 ? kDone : kCooking;
    });
}

// The burning bar: the done food's full green bar turning red from the top down while it
// overcooks; all red while it is about to burn.
bool BurnGauge(const std::string& path)
{
    // Here y is compared directly, so the red starts at the top. At frame 3 the rows with y below
    // 0.3 are red, rows 3 to 18, and the other 38 stay green. No row is left empty, as the food is
    // already done.
    return Gauge(path, [](int frame, float y) { return y < float(frame) / 10.0f ? kBurning : kDone; });
}

// The ready sign over a stove or burner whose food is done: a green badge with a white tick.
bool ReadySign(const std::string& path)
{
    return WriteStill(path, 32, 32, [](TCanvas& c) {
        c.Disc(16, 16, 15, kInk);
        c.Disc(16, 16, 13, kDone);
        // The tick's two strokes share the point (14, 22), so they join into one corner.
        c.Line(9, 16.5f, 14, 22, 4, kWhite);
        c.Line(14, 22, 23.5f, 10.5f, 4, kWhite);
    });
}

// Puffs rising from a spot: light steam or dark smoke.
bool Puffs(const std::string& path, TRgba colour)
{
    // The colour's own alpha (200 for the steam, 220 for the smoke) goes straight to the discs.
    return WriteFrameStrip(path, 48, 48, 4,
                           [colour](TCanvas& c, float l, int frame) {
                               for (int puff = 0; puff < 3; ++puff)
                               {
                                   // Each puff is one step of 8 pixels ahead of its left
                                   // neighbour, so the three stand at different heights. The
                                   // remainder by 4 must match the strip's four frames: a puff
                                   // climbs 0, 8, 16, 24 and starts again just as the loop does.
                                   const float rise = float((frame + puff) % 4) * 8.0f;
                                   c.Disc(l + 14 + 10 * float(puff), 40 - rise, 6 + float(puff), colour);
                               }
                           },
                           {{"main", 140, {1, 2, 3, 4}, true}});
}

// A cooked product as it lies on a pan or burner (and in the quality bubble): one still picture,
// 48 x 48 like the item pictures.
bool Cooked(const std::string& path, TRgba colour, TRgba spots)
{
    return WriteStill(path, 48, 48, [=](TCanvas& c) {
        // The divisors are squared half-axes: 400 and 196 make an ink ellipse of 20 by 14, and 324
        // and 144 below a coloured one of 18 by 12, leaving an outline of 2 pixels. To resize the
        // food, change both pairs together.
        c.Paint([](float x, float y) { return (x - 24) * (x - 24) / 400.0f + (y - 26) * (y - 26) / 196.0f <= 1; },
                kInk);
        c.Paint([](float x, float y) { return (x - 24) * (x - 24) / 324.0f + (y - 26) * (y - 26) / 144.0f <= 1; },
                colour);
        for (int spot = 0; spot < 3; ++spot)
            c.Disc(16 + 8 * float(spot), 24 + 2 * float(spot % 2), 3, spots);
    });
}

bool StoveParts()
{
    // The strips here keep their timeline names and frame numbers in step with the painters: a
    // frame added to a painter shows only once a timeline lists it.
    const std::string s = kStove;
    // A cast-iron range: the hob with its burner ring under the pan, the front with the oven door
    // and two knobs; the ring and the knobs glow while it cooks.
    const auto stoveBody = [](TCanvas& c, float l, int frame) {
        // Frame 0 is the cold range and frame 1 the hot one. The timelines call them 1 and 2, and
        // "work" and "ready" share the hot picture, so the range still glows when the food is
        // done.
        const bool hot = frame != 0;
        c.RoundedBox(l + 2, 6, l + 118, 74, 10, kInk);
        c.ShadedBox(l + 5, 9, l + 115, 50, 8, {95, 95, 105, 255}, {70, 70, 80, 255});
        c.ShadedBox(l + 5, 48, l + 115, 71, 6, {60, 60, 72, 255}, {40, 40, 50, 255});
        // Four ellipses, each smaller than the last, make two rings: every one covers the middle
        // of the one before. Drawn in another order, the large ink ellipse would hide the glow.
        c.Ellipse(l + 60, 32, 42, 14, kInk);
        c.Ellipse(l + 60, 32, 38, 11, hot ? TRgba{240, 110, 40, 255} : TRgba{55, 55, 62, 255});
        c.Ellipse(l + 60, 32, 30, 7, kInk);
        c.Ellipse(l + 60, 32, 26, 5, hot ? TRgba{255, 190, 80, 255} : TRgba{75, 75, 85, 255});
        c.RoundedBox(l + 36, 53, l + 84, 68, 3, {30, 30, 38, 255});
        c.RoundedBox(l + 44, 55, l + 76, 58, 1.5f, {190, 190, 200, 255});
        for (int knob = 0; knob < 2; ++knob)
        {
            // The two knobs sit at 18 and 102, the same distance from either edge of the 120 pixel
            // frame.
            const float x = l + 18 + 84 * float(knob);
            c.Disc(x, 60, 6, kInk);
            c.Disc(x, 60, 4.5f, hot ? kRed : TRgba{150, 150, 160, 255});
        }
    };
    return Cooked(s + "meat", {150, 80, 50, 255}, {110, 50, 30, 255}) &&
           Cooked(s + "potato", {235, 190, 90, 255}, {200, 150, 60, 255}) &&
           Cooked(s + "cutlet", {170, 110, 60, 255}, {210, 160, 90, 255}) &&
           WriteFrameStrip(s + "stove", 120, 80, 2, stoveBody,
                           {{"empty", 100, {1}, false}, {"work", 100, {2}, false}, {"ready", 100, {2}, false}}) &&
           WriteStill(
               s + "pan", 96, 40,
               [](TCanvas& c) {
                   // The pan's ellipses are centred on x = 40, not on the picture's middle, to
                   // leave room for the handle. The inner one has a half-width of 36 and so ends
                   // at 76, just where the handle begins.
                   c.Paint([](float x,
                              float y) { return (x - 40) * (x - 40) / 1444.0f + (y - 20) * (y - 20) / 256.0f <= 1; },
                           kInk);
                   c.Paint([](float x,
                              float y) { return (x - 40) * (x - 40) / 1296.0f + (y - 20) * (y - 20) / 196.0f <= 1; },
                           {50, 50, 55, 255});
                   c.RoundedBox(76, 16, 96, 24, 3, {90, 60, 40, 255});
               }) &&
           WriteStill(s + "coals", 100, 24,
                      [](TCanvas& c) {
                          // The remainder makes the green part run 110, 130, 150 and over again,
                          // so neighbouring coals differ and the value stays well within a byte.
                          for (int coal = 0; coal < 6; ++coal)
                              c.Disc(12 + 15 * float(coal), 12 + 3 * float(coal % 2), 8,
                                     TRgba{255, uint8_t(110 + (20 * coal) % 60), 30, 255});
                      }) &&
           WriteStill(s + "burn_icon", 28, 28,
                      [](TCanvas& c) {
                          c.Disc(14, 14, 13, kInk);
                          c.Disc(14, 14, 11, {250, 220, 60, 255});
                          c.RoundedBox(12, 6, 16, 17, 2, kInk);
                          c.Disc(14, 21, 2, kInk);
                      }) &&
           WriteStill(s + "trigger", 40, 28,
                      [](TCanvas& c) {
                          c.RoundedBox(0, 8, 40, 28, 6, kInk);
                          c.RoundedBox(3, 11, 37, 25, 4, {200, 170, 60, 255});
                          c.Disc(20, 8, 7, kInk);
                          c.Disc(20, 8, 5, {240, 210, 90, 255});
                      }) &&
           WriteFrameStrip(
               s + "safe_flame", 24, 32, 6,
               [](TCanvas& c, float l, int frame) {
                   // The flame grows from 4 pixels at frame 0 to 26.5 at frame 5, its foot fixed
                   // at y = 30. Its half-width runs evenly from 0 at the tip to 8 at the foot;
                   // above the tip the right side turns negative, so nothing is painted there. The
                   // starting 4 also keeps h from being zero in the division.
                   const float h = 4.0f + 4.5f * float(frame);
                   c.Paint([=](float x, float y) { return std::abs(x - l - 12) < 8 * (y - (30 - h)) / h && y <= 30; },
                           {80, 150, 255, 255});
               },
               FramesOnce(6)) &&
           CookGauge(s + "cook_progress") && BurnGauge(s + "bad_progress") && ReadySign("restaurants/common/ready") &&
           WriteFrameStrip(
               s + "cook_effect", 80, 24, 3,
               [](TCanvas& c, float l, int frame) {
                   for (int tongue = 0; tongue < 5; ++tongue)
                   {
                       // Heights cycle through 10, 15 and 20 pixels. In each frame every tongue
                       // takes the height its right neighbour had in the frame before, so the
                       // flicker seems to travel left, and the period of 3 lets the three frames
                       // loop without a break.
                       const float h = 10.0f + float((tongue + frame) % 3) * 5.0f;
                       const float cx = l + 10 + 15 * float(tongue);
                       c.Paint([=](float x, float y) { return std::abs(x - cx) < 5 * (y - (23 - h)) / h && y <= 23; },
                               TRgba{250, uint8_t(140 + 30 * frame), 40, 230});
                   }
               },
               {{"main", 120, {1, 2, 3}, true}}) &&
           Puffs(s + "steam", {235, 235, 240, 200}) && Puffs(s + "steam_bad", {70, 60, 60, 220});
}

// The bubble's cloud: the ring around it runs down over 11 frames.
bool QualityCloud()
{
    // The ring lies between radius 22 and 26, inside the white disc, so the cloud's ink outline
    // stays whole as the time runs out.
    return WriteFrameStrip(
        "progress/cloud_progress", 72, 64, 11,
        [](TCanvas& c, float l, int frame) {
            c.Disc(l + 36, 30, 28, kInk);
            c.Disc(l + 36, 30, 26, kWhite);
            c.Disc(l + 16, 56, 5, kInk);
            c.Disc(l + 16, 56, 3, kWhite);
            // Frame 0 leaves the full ring, frame 5 a half and frame 10 nothing of it but at most
            // the line straight up.
            const float left = 1.0f - float(frame) / 10.0f; // the time left
            c.Paint(
                [=](float x, float y) {
                    const float dx = x - l - 36, dy = y - 30, r2 = dx * dx + dy * dy;
                    // atan2 with dx first and -dy second measures the turn clockwise from straight
                    // up, as y grows downwards. The right side gives 0.25; the left side gives
                    // -0.25, which the next line lifts to 0.75 by adding 1. Pixels up to `left`
                    // are kept, so the gap opens at the top and eats the ring anticlockwise: at
                    // frame 5 only the right half remains.
                    const float turn = std::atan2(dx, -dy) / 6.2832f;
                    return r2 <= 26 * 26 && r2 >= 22 * 22 && (turn < 0 ? turn + 1 : turn) <= left;
                },
                {90, 180, 240, 255});
        },
        FramesOnce(11));
}

// The cooks' colours by world: the apron, then the hair.
struct TGrannyLook
{
    TRgba apron, hair;
};

TGrannyLook LookOf(eGrannyCook cook)
{
    switch (cook)
    {
    case eGrannyCook::kLogRide: return {{90, 130, 200, 255}, {200, 200, 210, 255}};
    case eGrannyCook::kHauntedHouse: return {{120, 70, 140, 255}, {230, 230, 235, 255}};
    case eGrannyCook::kSubmarine: return {{60, 150, 160, 255}, {210, 210, 220, 255}};
    }
    // Reached only by a value that matches no case: such a cook gets an ink apron and white hair.
    // A new cook needs a case of its own above.
    return {kInk, kWhite};
}

// A cook: a round figure in an apron, with bobbing frames; timelines for standing, working,
// bringing and walking back.
bool GrannyCook(const std::string& path, eGrannyCook cook)
{
    // Frames 1 and 2 have the arms down, 3 and 4 have them raised, and within a pair only the bob
    // differs. "work_fast" plays the working pair at 120 in place of 250, and "bring_dish" holds a
    // single raised frame. PaintGrannyCook's tests on the frame number must keep to this split.
    return WriteFrameStrip(path + "granny", kGrannyFrameW, kGrannyFrameH, 4,
                           [=](TCanvas& c, float l, int frame) { PaintGrannyCook(c, l, frame, cook); },
                           {{"idle", 400, {1, 2}, true},
                            {"main", 400, {1, 2}, true},
                            {"work", 250, {3, 4}, true},
                            {"work_fast", 120, {3, 4}, true},
                            {"bring_dish", 200, {3}, false},
                            {"move_back", 200, {1, 2}, true}}) &&
           // Her worktable: a scrubbed top over a cupboard of two drawers, a tea towel on the rail.
           WriteStill(path + "table", 200, 70, [](TCanvas& c) {
               c.RoundedBox(0, 10, 200, 70, 8, kInk);
               c.ShadedBox(3, 13, 197, 67, 6, {170, 120, 75, 255}, {125, 85, 50, 255});
               c.RoundedBox(0, 8, 200, 24, 5, kInk);
               c.ShadedBox(2, 10, 198, 22, 4, {235, 205, 160, 255}, {205, 170, 120, 255});
               for (const float x : {10.0f, 94.0f})
               {
                   c.RoundedBox(x, 30, x + 76, 62, 4, {105, 70, 40, 255});
                   c.RoundedBox(x + 3, 33, x + 73, 59, 3, {185, 135, 85, 255});
                   c.Disc(x + 38, 46, 4, kInk);
                   c.Disc(x + 38, 46, 2.5f, {230, 185, 80, 255});
               }
               // The towel comes last because it hangs over both the top and the right-hand
               // drawer.
               c.RoundedBox(176, 22, 194, 54, 3, {250, 250, 245, 255});
               for (const float y : {30.0f, 38.0f, 46.0f})
                   c.RoundedBox(176, y, 194, y + 3, 0, {210, 60, 60, 255});
           });
}

// A glass of juice of the colour on an order key's face.
void PaintKeyGlass(TCanvas& c, TRgba juice)
{
    c.Polygon({12, 8, 28, 8, 26, 31, 14, 31}, kInk);
    c.Polygon({14, 10, 26, 10, 24.5f, 29, 15.5f, 29}, {235, 240, 245, 255});
    // The juice starts at y = 15, five pixels below the glass's rim, so the glass looks not quite
    // full. Its sides follow the slant: the glass's left wall is at about 14.4 there, just outside
    // the juice's 14.5.
    c.Polygon({14.5f, 15, 25.5f, 15, 24.5f, 29, 15.5f, 29}, juice);
    c.Line(22, 5, 19, 20, 1.5f, kInk);
}

// An order button with a bowl of the product's colour (a glass for a drink) and a ticket with the
// product's colour.
bool OrderPictures(const std::string& path, const std::string& product, TRgba colour, bool drink = false)
{
    // Writes two files per product: "soup_clam" gives button_soup_clam and ticket_soup_clam.
    // `drink` changes the key only; the ticket shows a plain disc of the colour for food and
    // drinks alike.
    return WriteStill(path + "button_" + product, 40, 40,
                      [colour, drink](TCanvas& c) {
                          PaintOrderKey(c, [colour, drink](TCanvas& face) {
                              if (drink)
                                  PaintKeyGlass(face, colour);
                              else
                                  PaintKeyBowl(face, colour);
                          });
                      }) &&
           WriteStill(path + "ticket_" + product, 40, 52, [colour](TCanvas& c) {
               c.RoundedBox(0, 0, 40, 52, 4, kInk);
               c.RoundedBox(2, 2, 38, 50, 3, kWhite);
               c.Disc(20, 20, 10, colour);
               for (int line = 0; line < 2; ++line)
                   c.RoundedBox(8, 36 + 6 * float(line), 32, 39 + 6 * float(line), 1, {150, 150, 150, 255});
           });
}

// What a cook stirs at her table: a pot or bowl whose content moves.
bool Stirred(const std::string& path, TRgba vessel, TRgba content)
{
    // The three timelines share the same frames and differ only in pace, so the cook's contents
    // move alike at any speed.
    return WriteFrameStrip(
        path, 48, 40, 3,
        [=](TCanvas& c, float l, int frame) {
            c.RoundedBox(l + 6, 14, l + 42, 38, 8, kInk);
            c.RoundedBox(l + 9, 17, l + 39, 35, 6, vessel);
            c.RoundedBox(l + 9, 14, l + 39, 20, 3, content);
            // The spoon steps 8 pixels to the right per frame, from 14 to 30, and stays within the
            // vessel's walls at 6 and 42. It is drawn last so that it stands in front of the
            // content.
            c.RoundedBox(l + 14 + 8 * float(frame), 0, l + 18 + 8 * float(frame), 18, 2, {140, 100, 60, 255});
        },
        {{"main", 150, {1, 2, 3}, true}, {"work", 200, {1, 2, 3}, true}, {"work1", 100, {1, 2, 3}, true}});
}

bool LogRideCook()
{
    const std::string g = kLogGranny;
    // Each soup needs its whole set: key, ticket, dish and pot, all under the same product name.
    // Another soup means the same three calls with its colour.
    return GrannyCook(g, eGrannyCook::kLogRide) && OrderPictures(g, "soup_clam", kClam) &&
           Cooked(g + "soup_clam", kClam, {250, 250, 235, 255}) &&
           Cooked(g + "soup_tomato", kTomato, {250, 200, 180, 255}) && OrderPictures(g, "soup_tomato", kTomato) &&
           Stirred(g + "pot_soup_clam", {120, 120, 130, 255}, kClam) &&
           Stirred(g + "pot_soup_tomato", {120, 120, 130, 255}, kTomato) &&
           // The burner: a small steel range with its black grate and burner ring on top, which glows
           // while a soup boils, and its knob; a cooking place, not a button.
           WriteFrameStrip(g + "primus", 96, 64, 2,
                           [](TCanvas& c, float l, int frame) {
                               const bool hot = frame != 0;
                               c.RoundedBox(l + 14, 32, l + 82, 62, 6, kInk);
                               c.ShadedBox(l + 17, 35, l + 79, 59, 4, {150, 150, 160, 255}, {95, 95, 105, 255});
                               c.Ellipse(l + 48, 32, 32, 10, kInk);
                               c.Ellipse(l + 48, 32, 28, 7, hot ? TRgba{240, 110, 40, 255} : TRgba{70, 70, 80, 255});
                               c.Ellipse(l + 48, 32, 18, 4, kInk);
                               // Each bar runs from x at the back to 96 - x at the front: 24 to
                               // 72, 48 to 48 and 72 to 24. So all three cross at the ring's
                               // centre, (48, 32).
                               for (const float x : {24.0f, 48.0f, 72.0f}) // the grate's bars
                                   c.Line(l + x, 25, l + 96 - x, 39, 2.5f, kInk);
                               c.Disc(l + 48, 50, 5, kInk);
                               c.Disc(l + 48, 50, 3.5f, hot ? kRed : TRgba{190, 190, 200, 255});
                           },
                           {{"empty", 100, {1}, false}, {"work", 100, {2}, false}, {"ready", 100, {2}, false}}) &&
           // The burner's seasoning button, shown while a soup asks for seasoning: a salt shaker on
           // a round button, the size of its touch area.
           WriteStill(g + "season_button", 36, 28, [](TCanvas& c) {
               c.RoundedBox(0, 0, 36, 28, 10, kInk);
               c.ShadedBox(2, 2, 34, 26, 8, {250, 215, 120, 255}, {220, 160, 60, 255});
               c.RoundedBox(12, 9, 24, 24, 4, kInk);
               c.RoundedBox(14, 11, 22, 22, 3, kWhite);
               c.RoundedBox(13, 4, 23, 10, 3, kInk);
               c.RoundedBox(15, 5, 21, 9, 2, {170, 170, 180, 255});
               for (const float x : {16.0f, 18.0f, 20.0f})
                   c.Disc(x, 7, 0.8f, kInk);
           });
}

// A salad on a plate, 48 x 48 like every product picture.
bool PlatedSalad(const std::string& name, TRgba leaves, TRgba dots)
{
    // Unlike the cook's own pictures, the finished salads go to the items folder.
    return WriteStill(std::string(kHauntedItems) + name, 48, 48, [=](TCanvas& c) {
        c.Paint([](float x, float y) { return (x - 24) * (x - 24) / 484.0f + (y - 30) * (y - 30) / 196.0f <= 1; },
                kInk);
        c.Paint([](float x, float y) { return (x - 24) * (x - 24) / 400.0f + (y - 30) * (y - 30) / 144.0f <= 1; },
                kWhite);
        // Leaves first, then dots: the dots would vanish under the leaves the other way round.
        for (int leaf = 0; leaf < 5; ++leaf)
            c.Disc(12 + 6 * float(leaf), 24 + 3 * float(leaf % 2), 7, leaves);
        for (int dot = 0; dot < 3; ++dot)
            c.Disc(16 + 8 * float(dot), 22, 3, dots);
    });
}

bool HauntedCook()
{
    const std::string g = kHauntedGranny;
    return GrannyCook(g, eGrannyCook::kHauntedHouse) && OrderPictures(g, "salad_green", kGreen) &&
           OrderPictures(g, "salad_red", kRed) && Stirred(g + "bowl_salad_green", {200, 190, 160, 255}, kGreen) &&
           Stirred(g + "bowl_salad_red", {200, 190, 160, 255}, kRed) &&
           PlatedSalad("salad_green", kGreen, {240, 240, 120, 255}) &&
           PlatedSalad("salad_red", {220, 70, 80, 255}, kGreen);
}

// The blender: empty, blending (the jug shakes) and ready, per juice colour.
bool Blender()
{
    // Indexed by the number worked out from the frame below. The painter holds this array by
    // reference, so it must not be kept beyond this call.
    const TRgba juices[] = {{200, 220, 235, 160}, kOrange, kGreen};
    return WriteFrameStrip(std::string(kBlender) + "blender", 48, 80, 5,
                           [&juices](TCanvas& c, float l, int frame) {
                               // Frames 1 and 2 are orange, 3 and 4 green. In each pair the first
                               // has the jug moved by 2 pixels and the second has it at rest, so
                               // the "work" timelines alternate the two and the "ready" ones hold
                               // the resting frame. The base takes no shake and stands still.
                               const int juice = frame == 0 ? 0 : frame <= 2 ? 1 : 2; // 0 empty, 1 orange, 2 green
                               const float shake = frame == 1 || frame == 3 ? 2.0f : 0.0f;
                               c.RoundedBox(l + 6, 58, l + 42, 80, 4, kInk);
                               c.RoundedBox(l + 9, 61, l + 39, 77, 3, {90, 90, 100, 255});
                               c.RoundedBox(l + 10 + shake, 6, l + 38 + shake, 58, 6, kInk);
                               c.RoundedBox(l + 13 + shake, 9, l + 35 + shake, 55, 4, {225, 240, 250, 255});
                               if (juice != 0)
                                   c.RoundedBox(l + 13 + shake, 24, l + 35 + shake, 55, 4, juices[juice]);
                           },
                           {{"empty", 100, {1}, false},
                            {"work_orange_juice", 80, {2, 3}, true},
                            {"ready_orange_juice", 100, {3}, false},
                            {"work_green_juice", 80, {4, 5}, true},
                            {"ready_green_juice", 100, {5}, false}});
}

bool SubmarineCook()
{
    const std::string g = kSubGranny;
    // Makes a painter for a fruit of the colour. The inner function copies the colour, since the
    // parameter is gone by the time it paints.
    const auto fruit = [](TRgba colour) {
        return [colour](TCanvas& c) {
            c.Disc(24, 26, 18, kInk);
            c.Disc(24, 26, 16, colour);
            c.RoundedBox(22, 4, 26, 12, 2, {90, 140, 60, 255});
        };
    };
    return GrannyCook(g, eGrannyCook::kSubmarine) && OrderPictures(g, "orange_juice", kOrange, true) &&
           OrderPictures(g, "green_juice", kGreen, true) && WriteStill(g + "fruit_orange_juice", 48, 48, fruit(kOrange)) &&
           WriteStill(g + "fruit_green_juice", 48, 48, fruit(kGreen)) && Blender();
}

bool Wave()
{
    return WriteStill("restaurants/common/wave", 96, 24, [](TCanvas& c) {
        // Two whole periods fit the 96 pixels, so the line leaves at the height it came in and
        // copies set side by side join up. A swing of 5 and a half-thickness of 3 keep it between
        // y = 4 and 20 of the 24 rows.
        c.Paint([](float x, float y) { return std::abs(y - 12 - 5 * std::sin(x / 96 * 6.2832f * 2)) < 3; },
                {255, 240, 150, 255});
    });
}

bool BlinkCurves()
{
    // Both curves start and end at scale 1, so a repeated blink has no jump; fx_blink swells more
    // (1.2 against 1.15) and over a longer span.
    return WriteCurveFile("config/curves/fx_progress_blink.xml",
                          {{"scale", {{0.0f, 1.0f}, {0.25f, 1.15f}, {0.5f, 1.0f}}}}) &&
           WriteCurveFile("config/curves/fx_blink.xml", {{"scale", {{0.0f, 1.0f}, {0.3f, 1.2f}, {0.6f, 1.0f}}}});
}

bool StoveAndCookSounds()
{
    const std::string f = "audio/sfx/game/";
    // The numbers step down for mstation_to_bad (440 to 330) and up for mstation_operation (660 to
    // 880), its good version (784, 988, 1175) and stove_ready (1046 to 1568), so the turn to bad
    // stands apart by ear.
    return Tones(f + "mstation_to_bad.ogg", 0.6, {{0.0, 440, 0.25}, {0.3, 330, 0.3}}, 0.1) &&
           Tones(f + "mstation_operation.ogg", 0.5, {{0.0, 660, 0.2}, {0.15, 880, 0.3}}, 0.0) &&
           Tones(f + "mstation_operation_good.ogg", 0.6, {{0.0, 784, 0.25}, {0.1, 988, 0.25}, {0.2, 1175, 0.35}},
                 0.0) &&
           Tones(f + "stove_sizzle.ogg", 0.8, {{0.0, 90, 0.6}}, 0.6) &&
           Tones(f + "stove_sizzle2.ogg", 0.8, {{0.0, 70, 0.6}}, 0.7) &&
           Tones(f + "stove_ready.ogg", 0.5, {{0.0, 1046, 0.3}, {0.12, 1568, 0.35}}, 0.0) &&
           Tones(f + "primus_boil.ogg", 0.8, {{0.0, 120, 0.3}, {0.3, 140, 0.3}}, 0.3) &&
           Tones(f + "granny_chop.ogg", 0.5, {{0.0, 300, 0.08}, {0.2, 300, 0.08}}, 0.4) &&
           Tones(f + "blender_work.ogg", 0.9, {{0.0, 180, 0.9}, {0.0, 360, 0.9}}, 0.3);
}

} // namespace

// Paints one cook at the offset l, for frames 0 to 3. Odd frames lower the head, the arms and the
// body's top by 2 pixels while the hem stays at 94, so she bobs without leaving the ground. From
// frame 2 on the arms are 8 pixels higher: their top is at 50 in frame 0, 42 in frame 2 and 44 in
// frame 3. The hair follows the face, as it covers the top of it.
void PaintGrannyCook(TCanvas& c, float l, int frame, eGrannyCook cook)
{
    const TGrannyLook look = LookOf(cook);
    const float bob = float(frame % 2) * 2.0f, arm = frame >= 2 ? 8.0f : 0.0f;
    c.RoundedBox(l + 12, 36 + bob, l + 52, 94, 14, kInk);
    c.RoundedBox(l + 15, 39 + bob, l + 49, 91, 12, look.apron);
    c.RoundedBox(l + 22, 52 + bob, l + 42, 84, 6, kWhite);
    c.Disc(l + 32, 24 + bob, 15, kInk);
    c.Disc(l + 32, 24 + bob, 13, {245, 210, 180, 255});
    c.Disc(l + 32, 10 + bob, 9, look.hair);
    c.Disc(l + 27, 24 + bob, 2, kInk);
    c.Disc(l + 37, 24 + bob, 2, kInk);
    c.RoundedBox(l + 4, 50 + bob - arm, l + 14, 70 + bob - arm, 4, {245, 210, 180, 255});
    c.RoundedBox(l + 50, 50 + bob - arm, l + 60, 70 + bob - arm, 4, {245, 210, 180, 255});
}

// Draws the key and then lets `what` paint on it, in the same 40 x 40 coordinates, so a picture
// must place itself on the raised face, y 3 to 33. `what` must hold a function: calling an empty
// std::function throws. The face covers the top of the dark side, leaving only its strip from 33
// to 38 in view.
void PaintOrderKey(TCanvas& c, const std::function<void(TCanvas&)>& what)
{
    c.RoundedBox(0, 1, 40, 40, 8, kInk);                                     // the key and its base
    c.RoundedBox(2, 30, 38, 38, 6, {90, 75, 60, 255});                        // the base's dark side
    c.ShadedBox(2, 3, 38, 33, 7, {255, 235, 170, 255}, {225, 175, 80, 255}); // the raised face
    c.RoundedBox(6, 5, 34, 8, 2, {255, 250, 225, 255});                       // its highlight
    what(c);
}

// The ellipses come after the bowl's body, so the content lies across the opening with an ink rim
// around it. The coordinates are those of PaintOrderKey's face.
void PaintKeyBowl(TCanvas& c, TRgba content)
{
    c.Polygon({7, 16, 33, 16, 28, 29, 12, 29}, kInk);
    c.Polygon({9, 17, 31, 17, 26.5f, 27.5f, 13.5f, 27.5f}, kWhite);
    c.Ellipse(20, 17, 12, 4, kInk);
    c.Ellipse(20, 17, 10.5f, 3, content);
    for (const float x : {16.0f, 23.0f}) // its steam
        c.Line(x, 6, x + 1.5f, 12, 1.5f, {255, 255, 255, 255});
}

// Makes every folder the builders write into before the first of them runs; a builder with a new
// folder needs it added to this list. Folders that exist already are no failure, but one that
// can't be made throws rather than returning false. The paths are relative to the current folder,
// and files written before a failure stay there.
bool CooksPack()
{
    for (const char* folder : {kStove, kLogGranny, kHauntedGranny, kHauntedItems, kSubGranny, kBlender, "progress",
                               "restaurants/common", "audio/sfx/game", "config/curves"})
        std::filesystem::create_directories(folder);
    return StoveParts() && QualityCloud() && LogRideCook() && HauntedCook() && SubmarineCook() && Wave() &&
           BlinkCurves() && StoveAndCookSounds();
}

} // namespace makeassets
