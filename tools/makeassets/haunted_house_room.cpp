/*
 * Paints the haunted house's room shape by shape and writes its pictures together with the config
 * files that place and move them. HauntedHouseRoom drives it: it makes the folders first, since
 * the writers open files inside them, then runs step after step and stops at the first that
 * returns false, leaving what was already written. Shapes are painted back to front, so the order
 * of calls decides what is seen. Pictures and config text are tied only by file names and
 * coordinates, so changing one may mean changing the other. HallWall and HallFloor paint on a
 * canvas the caller owns, which lets the public Paint functions share them.
 */
#include "haunted_house_pack.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "canvas.h"
#include "cars_pack.h"
#include "curve_writer.h"
#include "frame_strip.h"
#include "palette.h"
#include "room_furniture.h"
#include "room_layout.h"
#include "shop_pack.h"
#include "streak_badge.h"

namespace makeassets {
namespace {

// These three are built at start-up in the order they stand here, so the base folder must stay
// above the two that are made from it. Each ends in a slash because file names are appended to it
// directly.
const std::string kHauntedHouseFolder = "restaurants/haunted_house/";
const std::string kHauntedHouseInterior = kHauntedHouseFolder + "interior/";
const std::string kHauntedHouseChairs = kHauntedHouseFolder + "chairs/";

const TRgba kMoon{250, 245, 200, 255};

// The night seen through the tall windows: a starry sky, the moon, a graveyard's crosses and a
// bare tree on the hill. The scenery's ghosts float across it.
void NightView(TCanvas& c, int level)
{
    // The sky ends at 152, 2 below the top of the wainscot that HallWall paints later, so no gap
    // can open between the two.
    c.ShadedBox(0, 0, kRoomWidth, 152, 0, {20, 20, 55, 255}, {80, 60, 120, 255});
    // The places come from multiplying and wrapping, not from a random generator, so every run
    // paints the same sky. Star 1 lands at x 173, y 8 + 61 = 69; star 2 at x 346, y 8 + 122 % 90 =
    // 40. Every fifth star is larger.
    for (int star = 0; star < 60; ++star)
        c.Disc(float((star * 173) % kRoomWidth), float(8 + (star * 61) % 90), star % 5 ? 1.0f : 1.8f,
               {255, 255, 230, 200});
    // The moon in the right-hand window: a crescent, full once the wall is at its best.
    c.Disc(900, 72, 22, kMoon);
    // The crescent is made by covering part of the full moon with a smaller sky-coloured disc set
    // up and to the right. Levels 1 and 2 get it; level 3 leaves the moon whole. Its colour has to
    // stay close to the sky's at that height or the disc shows.
    if (level < 3)
        c.Disc(912, 64, 18, {45, 40, 85, 255});
    // The hill comes after the sky and the stars so that it hides any star that falls below its
    // ridge.
    c.Polygon({0, 132, 200, 104, 420, 124, 640, 98, 860, 126, 1024, 110, 1024, 152, 0, 152}, {40, 35, 60, 255});
    for (float x = 60; x < kRoomWidth; x += 110)
    {
        // The remainder by 7 sets the crosses at uneven heights: x 60 gives 132, x 170 gives 130
        // and x 280 gives 128.
        const float y = 128 + float(int(x) % 7);
        c.RoundedBox(x - 2, y - 16, x + 2, y + 6, 1, {120, 115, 130, 255});
        c.RoundedBox(x - 8, y - 10, x + 8, y - 6, 1, {120, 115, 130, 255});
    }
    // A bare tree: a trunk and forking branches.
    c.Line(140, 140, 150, 70, 6, {25, 20, 30, 255});
    c.Line(148, 96, 110, 60, 3, {25, 20, 30, 255});
    c.Line(149, 84, 190, 50, 3, {25, 20, 30, 255});
    c.Line(120, 70, 104, 66, 2, {25, 20, 30, 255});
}

// The wall: the night view through the windows, dark wallpaper between them, a moulding above
// and a wainscot below; richer with each upgrade (candle sconces, then violet drapes).
void HallWall(TCanvas& wall, int level)
{
    const TRgba paper = level == 1   ? TRgba{70, 55, 85, 255}
                        : level == 2 ? TRgba{85, 50, 90, 255}
                                     : TRgba{95, 40, 75, 255};
    // The night is painted across the whole width first, and the wallpaper then covers it
    // everywhere but in the window openings. Painting it later would bury the wallpaper.
    NightView(wall, level);
    const int panes = level == 1 ? 4 : 5;
    const float paneWidth = float(kRoomWidth) / float(panes);
    for (int p = 0; p < panes; ++p)
    {
        // The wallpaper between two windows, striped, with the window's pointed arch cut out.
        const float x0 = float(p) * paneWidth, cx = x0 + paneWidth / 2;
        // The opening is 56% of the pane wide, centred. With a pane of 200, half is 56, so 44 of
        // wallpaper stays on each side of the window.
        const float half = paneWidth * 0.28f;
        // True where wallpaper belongs: inside this pane and not in the window. The top of the
        // opening starts at y 40 in the middle and falls by half the distance to the side, so with
        // half at 56 it meets the sides at 40 + 28 = 68. The stripes below ask the same test,
        // which keeps them out of the window.
        const auto outside = [=](float x, float y) {
            if (x < x0 || x > x0 + paneWidth || y > 152)
                return false;
            const bool inWindow = std::abs(x - cx) < half && y > 40 + std::abs(x - cx) * 0.5f && y < 150;
            return !inWindow;
        };
        wall.PaintWithin(x0, 0, x0 + paneWidth, 152, outside, paper);
        for (float sx = x0 + 6; sx < x0 + paneWidth; sx += 16)
            wall.PaintWithin(
                sx, 0, sx + 4, 152, [=](float x, float y) { return outside(x, y) && x >= sx && x < sx + 4; },
                Mix(paper, {0, 0, 0, 255}, 0.2f));
        // The window's frame.
        for (float side : {-1.0f, 1.0f})
        {
            // The frame repeats the numbers of the cut-out above: apex at 40, slope 0.5, foot at
            // 150. Change them in both places, or the frame comes away from the edge of the
            // wallpaper.
            wall.Line(cx + side * half, 150, cx + side * half, 40 + half * 0.5f, 4, kInk);
            wall.Line(cx + side * half, 40 + half * 0.5f, cx, 40, 4, kInk);
        }
        wall.Line(cx, 40, cx, 150, 3, kInk);
        if (level >= 2)
        {
            // A candle sconce between two windows.
            const float sx = x0 + 8;
            // The sconce hangs 8 inside the pane's left edge, so its glow, 12 in radius, reaches 4
            // into the pane before. Panes are painted from left to right, so that neighbour's
            // wallpaper is already there and does not cover the glow.
            wall.RoundedBox(sx - 6, 90, sx + 6, 96, 2, kGold);
            wall.RoundedBox(sx - 3, 74, sx + 3, 90, 1, kCream);
            wall.Ellipse(sx, 70, 3, 5, {255, 200, 80, 255});
            wall.Disc(sx, 70, 12, {255, 220, 120, 50});
        }
        // The drapes come after the frame because they overlap it: at the top they run from 10
        // inside the window's side to 8 outside it, at the foot from 2 inside to 14 outside.
        if (level == 3)
            // Violet drapes at the window's sides.
            for (float side : {-1.0f, 1.0f})
                wall.Polygon({cx + side * (half + 8), 18, cx + side * (half - 10), 18, cx + side * (half - 2), 150,
                              cx + side * (half + 14), 150},
                             {120, 40, 130, 255});
    }
    // The moulding and the wainscot go on last. They cover the raw ends of what was painted
    // before: the wallpaper's top, and the feet of the frames, drapes and night view, which run
    // down to 150 or 152.
    wall.ShadedBox(0, 0, kRoomWidth, 16, 0, {60, 40, 40, 255}, {35, 25, 30, 255});
    wall.ShadedBox(0, 150, kRoomWidth, kWallHeight, 0, {90, 60, 45, 255}, {55, 35, 30, 255});
    for (float x = 0; x < kRoomWidth; x += 64)
        wall.RoundedBox(x, 152, x + 2, kWallHeight, 0, {40, 25, 20, 255});
}

// Gives the wall a canvas of its own and saves it as wall01.png to wall03.png. The zero is part of
// the fixed text, so the level has to be a single digit.
bool HauntedHouseWall(int level)
{
    TCanvas wall(kRoomWidth, kWallHeight);
    HallWall(wall, level);
    return wall.Save(kHauntedHouseInterior + "wall0" + std::to_string(level) + ".png");
}

// The dining room's creaking dark boards and, below the counter, the kitchen's grey flagstones.
void HallFloor(TCanvas& floor, int level)
{
    const TRgba boards[3] = {{95, 75, 70, 255}, {110, 70, 60, 255}, {80, 60, 80, 255}};
    // The level picks the colour directly from a table of three, so it must be 1, 2 or 3; there is
    // no check here.
    const TRgba board = boards[level - 1];
    floor.RoundedBox(0, 0, kRoomWidth, kFloorHeight, 0, board);
    const float boardHeight = level == 1 ? 24 : 28;
    for (int row = 0; float(row) * boardHeight < kFloorHeight; ++row)
    {
        const float y = float(row) * boardHeight;
        // Even rows are mixed slightly towards ink and odd rows towards a pale violet, so
        // neighbouring boards can be told apart without a second colour for each level.
        floor.RoundedBox(0, y, kRoomWidth, y + boardHeight, 0,
                         Mix(board, row % 2 ? TRgba{200, 180, 200, 255} : kInk, 0.08f));
        floor.RoundedBox(0, y + boardHeight - 1.5f, kRoomWidth, y + boardHeight, 0, Mix(board, kInk, 0.6f));
        // The joints stand 160 apart, and each row starts 83 further on, wrapped at 160: rows 0 to
        // 3 start at 0, 83, 6 and 89. This keeps the joints of neighbouring rows from lining up.
        for (float x = float((row * 83) % 160); x < kRoomWidth; x += 160)
            floor.RoundedBox(x, y, x + 1.5f, y + boardHeight, 0, Mix(board, kInk, 0.6f));
    }
    if (level == 3)
        // A runner of violet carpet along the dining room.
        floor.ShadedBox(0, 120, kRoomWidth, 180, 0, {110, 40, 110, 255}, {90, 30, 95, 255});
    // The kitchen's base is painted over the boards and over the level 3 carpet, so both may run
    // the full width above without regard to the kitchen. It also shows as the joints between the
    // flagstones.
    floor.ShadedBox(kKitchenLeft, kKitchenTop, kRoomWidth, kFloorHeight, 0, {115, 120, 115, 255}, {90, 95, 95, 255});
    // Rows are 50 apart while the sideways shift wraps at 100, so each row is moved half a stone
    // against the one before. A stone fills 98 by 48 of its 100 by 50 cell, which leaves joints 2
    // wide.
    for (float y = kKitchenTop; y < kFloorHeight; y += 50)
        for (float x = kKitchenLeft + float(int(y) % 100); x < kRoomWidth; x += 100)
            floor.RoundedBox(x, y, x + 98, y + 48, 6, {125, 130, 125, 255});
}

bool HauntedHouseFloor(int level)
{
    TCanvas floor(kRoomWidth, kFloorHeight);
    HallFloor(floor, level);
    return floor.Save(kHauntedHouseInterior + "floor0" + std::to_string(level) + ".png");
}

// The bought kitchen floor: black and bone checks, then moss-green glazed tiles.
bool HauntedHouseKitchenFloor(int level)
{
    TCanvas floor(kKitchenWidth, kKitchenHeight);
    const float tile = level == 1 ? 32 : 40;
    const TRgba a = level == 1 ? TRgba{225, 220, 200, 255} : TRgba{90, 130, 90, 255};
    const TRgba b = level == 1 ? TRgba{45, 40, 50, 255} : TRgba{70, 105, 75, 255};
    // Both loops go on as long as a tile begins inside the picture, so the last row and column may
    // run over the edge; that way no bare strip is left when the size is not a multiple of the
    // tile.
    for (int row = 0; float(row) * tile < kKitchenHeight; ++row)
        for (int column = 0; float(column) * tile < kKitchenWidth; ++column)
        {
            const float x = float(column) * tile, y = float(row) * tile;
            // At level 1 this square is the finished check. At level 2 it is only the dark joint
            // colour, and the rounded tile painted over it is 2 smaller on each side, so two
            // neighbouring tiles of 36 have 4 of joint between them.
            floor.RoundedBox(x, y, x + tile, y + tile, 0,
                             level == 2           ? TRgba{50, 70, 55, 255}
                             : (row + column) % 2 ? a
                                                  : b);
            if (level == 2)
                floor.RoundedBox(x + 2, y + 2, x + tile - 2, y + tile - 2, 4, (row + column) % 2 ? a : b);
        }
    return floor.Save(kHauntedHouseInterior + "floor_kitchen0" + std::to_string(level) + ".png");
}

// The rug under the tables: a round worn red rug with a pentacle-free star, then a long blue rug
// with bats (the shop's hints name them by these colours).
bool HauntedHouseFloorDecor(int level)
{
    TCanvas rug(400, 120);
    if (level == 1)
    {
        // Each ellipse covers the middle of the one before, so only a ring of it remains. At the
        // sides the radii 196, 193, 170 and 150 leave 3 of ink, 23 of red and 20 of tan around the
        // red centre.
        rug.Ellipse(200, 60, 196, 56, kInk);
        rug.Ellipse(200, 60, 193, 53, {140, 35, 45, 255});
        rug.Ellipse(200, 60, 170, 44, {130, 90, 60, 255});
        rug.Ellipse(200, 60, 150, 36, {140, 35, 45, 255});
        rug.Star(200, 60, 34, 14, 6, {200, 170, 90, 255});
    }
    else
    {
        rug.RoundedBox(6, 4, 394, 116, 6, kInk);
        rug.RoundedBox(8, 6, 392, 114, 5, {30, 50, 110, 255});
        rug.RoundedBox(22, 18, 378, 102, 4, {160, 140, 80, 255});
        rug.RoundedBox(28, 24, 372, 96, 3, {40, 65, 140, 255});
        // Five bats, at x 70, 135, 200, 265 and 330, which is even about the rug's middle at 200.
        // A new step needs a new start to keep them centred.
        for (float x = 70; x < 360; x += 65)
        {
            rug.Ellipse(x, 60, 16, 6, kInk);
            rug.Disc(x, 60, 5, kInk);
        }
    }
    return rug.Save(kHauntedHouseInterior + "floor_decor0" + std::to_string(level) + ".png");
}

// Decor 1: a portrait of a stern ancestor whose eyes follow you; the upgrade has a gilt frame.
void Portrait(TCanvas& c, int level)
{
    c.RoundedBox(10, 6, 90, 94, 6, kInk);
    // The frame's colour is the only thing the level changes. The canvas box painted next leaves 8
    // of it visible on each side.
    c.RoundedBox(13, 9, 87, 91, 4, level == 1 ? TRgba{90, 60, 40, 255} : kGold);
    c.RoundedBox(21, 17, 79, 83, 2, {60, 70, 60, 255});
    c.Ellipse(50, 90, 26, 30, {40, 30, 50, 255});
    c.Ellipse(50, 44, 15, 19, {220, 200, 170, 255});
    c.Polygon({34, 36, 50, 20, 66, 36}, {50, 40, 40, 255});
    for (const float x : {44.0f, 56.0f})
    {
        c.Disc(x, 44, 3.5f, kBone);
        // The red pupil sits 1 right of the middle of both eyes, so the two look the same way.
        c.Disc(x + 1, 44, 1.8f, {200, 30, 30, 255});
    }
    c.Line(45, 54, 55, 54, 1.5f, kInk);
}

// Decor 2: a cobweb in the corner with its spider; the upgrade adds a second web and a bat.
void Web(TCanvas& c, int level)
{
    const TRgba silk{230, 230, 240, 220};
    for (int spoke = 0; spoke <= 6; ++spoke)
    {
        // The step of 0.2618 radians is 15 degrees, so the seven spokes fan over the quarter
        // circle from straight right (spoke 0) to straight down (spoke 6). They start at (2, 2)
        // and are 96 long, which ends them at 98 in a picture of 100.
        const float a = float(spoke) * 0.2618f;
        c.Line(2, 2, 2 + 96 * std::cos(a), 2 + 96 * std::sin(a), 1.2f, silk);
    }
    // Five rings, at radius 20, 38, 56, 74 and 92. Each is six straight threads from one spoke to
    // the next, using the same angle step as the spokes so that the threads meet them.
    for (float r = 20; r < 95; r += 18)
        for (int spoke = 0; spoke < 6; ++spoke)
        {
            const float a0 = float(spoke) * 0.2618f, a1 = a0 + 0.2618f;
            c.Line(2 + r * std::cos(a0), 2 + r * std::sin(a0), 2 + r * std::cos(a1), 2 + r * std::sin(a1), 1.2f, silk);
        }
    c.Line(60, 40, 60, 62, 1, silk);
    c.Disc(60, 66, 6, kInk);
    c.Disc(60, 60, 4, kInk);
    if (level == 2)
    {
        // A bat hanging beside the web.
        c.Ellipse(80, 30, 7, 10, kInk);
        c.Polygon({73, 26, 60, 40, 68, 38, 72, 46, 76, 36}, kInk);
        c.Polygon({87, 26, 100, 40, 92, 38, 88, 46, 84, 36}, kInk);
        c.Disc(78, 34, 1.5f, {250, 60, 60, 255});
        c.Disc(82, 34, 1.5f, {250, 60, 60, 255});
    }
}

// Decor 3: a grandfather clock's face stopped at midnight; the upgrade swings a pendulum.
void StoppedClock(TCanvas& c, int level)
{
    c.RoundedBox(26, 4, 74, 96, 8, kInk);
    c.RoundedBox(29, 7, 71, 93, 6, {80, 45, 40, 255});
    c.Disc(50, 32, 19, kInk);
    c.Disc(50, 32, 16, {230, 220, 190, 255});
    c.Line(50, 32, 50, 18, 2.5f, kInk);
    c.Line(50, 32, 52, 20, 2, kInk);
    c.RoundedBox(38, 56, 62, 88, 4, {40, 25, 25, 255});
    if (level == 2)
    {
        // The picture is still, so the pendulum is drawn once, at the left of its swing. Its bob
        // covers x 39 to 49 and y 77 to 87 and so stays inside the case's dark opening, 38 to 62
        // by 56 to 88, which is empty at level 1.
        c.Line(50, 56, 44, 80, 2, kGold);
        c.Disc(44, 82, 5, kGold);
    }
}

bool HauntedHouseDecor()
{
    // The painters share one signature so that a single loop can paint and save them all. The file
    // number is the piece times 100 plus the level: the web, piece 2, gives decor201.png and
    // decor202.png. A reordered table therefore changes which picture each number holds.
    void (*const pieces[3])(TCanvas&, int) = {Portrait, Web, StoppedClock};
    for (int piece = 1; piece <= 3; ++piece)
        for (int level = 1; level <= 2; ++level)
        {
            TCanvas c(100, 100);
            pieces[piece - 1](c, level);
            if (!c.Save(kHauntedHouseInterior + "decor" + std::to_string(piece * 100 + level) + ".png"))
                return false;
        }
    return true;
}

// The dish-of-the-day board: a tombstone with a star that glows while the day's dish lasts; the
// closed sign: a coffin lid hung on two chains.
bool HauntedHouseSigns()
{
    // Both states use the same shapes at the same places and differ in colour and glow, so the
    // board does not shift when one picture takes the other's place.
    for (const bool on : {true, false})
    {
        TCanvas c(120, 60);
        c.RoundedBox(10, 0, 110, 60, 26, kInk);
        c.RoundedBox(14, 4, 106, 58, 23, on ? TRgba{150, 150, 165, 255} : TRgba{100, 100, 110, 255});
        c.Star(60, 32, 16, 7, 5, on ? TRgba{150, 255, 160, 255} : TRgba{80, 90, 80, 255});
        // The glow is painted after the star and is mostly transparent, so it tints the star and
        // the stone around it instead of hiding them.
        if (on)
            c.Disc(60, 32, 24, {150, 255, 160, 60});
        if (!c.Save(kHauntedHouseInterior + (on ? "dish_of_the_day_on.png" : "dish_of_the_day_off.png")))
            return false;
    }
    TCanvas closed(260, 120);
    closed.Line(40, 0, 70, 24, 3, {150, 150, 160, 255});
    closed.Line(220, 0, 190, 24, 3, {150, 150, 160, 255});
    // The chains take the top of the picture and the board the rest, from 30 to 118 of 120. The
    // sign's text has its own position in HauntedHouseInteriorFile, chosen for this board, so
    // moving the board means moving the text as well.
    closed.Polygon({10, 30, 250, 30, 236, 118, 24, 118}, kInk);
    closed.Polygon({16, 35, 244, 35, 231, 113, 29, 113}, {90, 55, 45, 255});
    closed.Polygon({26, 42, 234, 42, 223, 106, 37, 106}, {60, 35, 35, 255});
    for (const float x : {70.0f, 190.0f})
        closed.Disc(x, 30, 4, {170, 170, 180, 255});
    return closed.Save(kHauntedHouseInterior + "closed_rest.png");
}

// The guests' seats: a high-backed chair with a pointed top in the seat's colour, its tray, and
// the streak's stars; the table is a round stone table on a claw foot.
bool HauntedHouseChairs()
{
    // Names and colours are matched by index, and the loop's 7 is the length of both lists: a new
    // seat colour needs an entry in each and a higher count.
    const char* chairNames[] = {"gray", "red", "green", "blue", "yellow", "purple", "turquoise"};
    const TRgba colours[] = {{150, 150, 150, 255}, {200, 40, 50, 255},  {50, 160, 70, 255}, {60, 90, 210, 255},
                             {225, 195, 50, 255},  {150, 60, 180, 255}, {40, 190, 175, 255}};
    for (int c = 0; c < 7; ++c)
    {
        TCanvas chair(64, 96), tray(112, 48);
        // The outlines here come from painting a shape in ink and then a slightly smaller one in
        // colour over it, so each pair has to stay in this order.
        chair.Polygon({5, 70, 5, 14, 18, 0, 31, 14, 31, 70}, kInk);
        chair.Polygon({8, 67, 8, 15, 18, 4, 28, 15, 28, 67}, colours[c]);
        chair.Disc(18, 24, 4, Mix(colours[c], kInk, 0.5f));
        chair.RoundedBox(4, 56, 60, 72, 4, kInk);
        chair.RoundedBox(7, 59, 57, 69, 3, Mix(colours[c], {60, 40, 40, 255}, 0.3f));
        chair.RoundedBox(9, 70, 15, 94, 2, kInk);
        chair.RoundedBox(49, 70, 55, 94, 2, kInk);
        tray.RoundedBox(2, 6, 110, 42, 10, kInk);
        tray.ShadedBox(5, 9, 107, 39, 8, {170, 170, 180, 255}, {120, 120, 135, 255});
        tray.RoundedBox(14, 16, 98, 32, 6, colours[c]);
        // The first colour is spelt two ways in the file names: chair_gray01.png but
        // tray_grey01.png. The other colours use the same word for both.
        if (!chair.Save(kHauntedHouseChairs + "chair_" + chairNames[c] + "01.png") ||
            !tray.Save(kHauntedHouseChairs + "tray_" + (c == 0 ? std::string("grey") : std::string(chairNames[c])) +
                       "01.png"))
            return false;
    }
    TCanvas table(90, 50);
    // The foot is painted before the top, which then covers its upper end at y 22.
    table.Polygon({34, 50, 40, 22, 50, 22, 56, 50}, kInk);
    table.Polygon({37, 48, 42, 22, 48, 22, 53, 48}, {90, 90, 100, 255});
    table.Ellipse(45, 20, 45, 19, kInk);
    // Two ellipses of equal size, the darker one 3 lower, so the strip that stays visible below
    // the light one reads as the thickness of the stone.
    table.Ellipse(45, 21, 42, 16, {110, 110, 120, 255});
    table.Ellipse(45, 18, 42, 16, {170, 170, 180, 255});
    table.Ellipse(30, 16, 8, 4, {150, 150, 160, 255});
    return table.Save(kHauntedHouseChairs + "table01.png") &&
           WriteStreakMarks(kHauntedHouseChairs + "chair_nums", 48, {170, 255, 170, 255},
                            "A seat's streak: its bonus for the next guest of its colour.");
}

// The drive-up car: a long black hearse with violet curtains in its window, facing left; the
// seat behind the guest.
bool Hearse()
{
    constexpr int w = 248, h = 132;
    constexpr float cx = w / 2.0f, cy = h / 2.0f;
    // The car is described by tests on points instead of boxes, so the outline and the fill below
    // can both be derived from the same shapes. With a middle of (124, 66) the cabin covers y 14
    // to 58 and the body 46 to 106; they overlap, so no seam shows between them.
    const auto cabin = [=](float x, float y) { return x > 30 && x < w - 12 && y > cy - 52 && y < cy - 8; };
    const auto body = [=](float x, float y) { return x > 6 && x < w - 6 && y > cy - 20 && y < cy + 40; };
    // An ellipse around (94, 36), 34 wide and 22 high to each side. Both paints of the car leave
    // it out, so it stays a see-through hole, and the back picture fills the same shape.
    const auto window = [=](float x, float y) {
        const float dx = (x - (cx - 30)) / 34.0f, dy = (y - (cy - 30)) / 22.0f;
        return dx * dx + dy * dy < 1.0f;
    };
    TCanvas car(w, h);
    car.Paint(
        [&](float x, float y) {
            // Ink goes wherever a copy of the cabin or body moved by 2 or 3 covers the point,
            // which makes the silhouette slightly larger than the car itself. The fill painted
            // next leaves that extra edge as the outline.
            return (cabin(x - 2, y) || cabin(x + 2, y) || cabin(x, y - 3) || body(x - 3, y) || body(x + 3, y) ||
                    body(x, y - 3) || body(x, y + 3)) &&
                   !window(x, y);
        },
        kInk);
    car.Paint(
        [&](float x, float y) {
            // The fill also keeps 3 away from the window at its sides and above it, so ink remains
            // there as a rim. At the window's middle height the hole starts at x 60, so the fill
            // stops at 57 and the ink shows between.
            return (cabin(x, y) || body(x, y)) && !window(x + 3, y) && !window(x - 3, y) && !window(x, y + 3);
        },
        {45, 40, 55, 255});
    // The back windows with drawn curtains, a silver stripe and the lamps.
    car.RoundedBox(cx + 20, cy - 46, w - 20, cy - 14, 6, {120, 50, 140, 255});
    for (float x = cx + 26; x < w - 22; x += 10)
        car.Line(x, cy - 44, x, cy - 16, 1.5f, {90, 30, 105, 255});
    car.RoundedBox(10, cy + 14, w - 10, cy + 20, 3, {190, 190, 200, 255});
    car.RoundedBox(6, cy - 14, 22, cy + 2, 5, {250, 240, 170, 255});
    car.RoundedBox(w - 18, cy - 12, w - 6, cy + 2, 4, {200, 50, 60, 255});
    // The wheels are centred on the body's lower edge and painted last, so they cover it. They
    // reach y 106 + 22 = 128, just inside the picture's height of 132.
    for (float wheel : {48.0f, w - 52.0f})
    {
        car.Disc(wheel, cy + 40, 22, kInk);
        car.Disc(wheel, cy + 40, 19, {50, 50, 55, 255});
        car.Disc(wheel, cy + 40, 8, {200, 200, 210, 255});
    }
    TCanvas back(w, h);
    back.Paint(window, {40, 30, 60, 255});
    // The seat's back covers x 104 to 130, the right part of the window, since the car faces left
    // and the guest leans towards the right.
    back.RoundedBox(cx - 20, cy - 50, cx + 6, cy - 10, 8, {120, 50, 140, 255});
    return car.Save(kHauntedHouseFolder + "car.png") && back.Save(kHauntedHouseFolder + "car_back.png");
}

// The ghosts that float past the windows (the room's scenery): a white one and a green one.
bool Ghosts()
{
    const TRgba colours[2] = {{240, 240, 255, 210}, {180, 255, 200, 200}};
    for (int g = 0; g < 2; ++g)
    {
        TCanvas c(80, 64);
        // The ghost's outline: a dome above y 30, 24 high and so with its top at y 6, straight
        // sides below it from x 18 to 62, and a wavy hem.
        const auto body = [](float x, float y) {
            const float dx = (x - 40) / 22;
            // The factor 9.42 is about three times pi, so the hem makes three full waves across
            // the ghost. It lies at 52 in the middle and drops to 60 a third of the way out, still
            // inside the picture's height of 64.
            if (std::abs(dx) > 1 || y > 56 - 4 * std::cos(dx * 9.42f))
                return false;
            if (y > 30)
                return true;
            const float dy = (y - 30) / 24;
            return dx * dx + dy * dy <= 1;
        };
        c.Paint(body, colours[g]);
        c.Polygon({20, 40, 2, 30, 20, 48}, colours[g]);
        c.Ellipse(32, 26, 3.5f, 5, kInk);
        c.Ellipse(46, 26, 3.5f, 5, kInk);
        c.Ellipse(39, 40, 4, 5, kInk);
        if (!c.Save(kHauntedHouseFolder + (g == 0 ? "ghost_white.png" : "ghost_green.png")))
            return false;
    }
    return true;
}

bool HauntedHouseScenery()
{
    // Binary mode keeps the line ends the same on every platform. Opening a file does not create
    // its folder, so this and the other config writers depend on HauntedHouseRoom having made it.
    std::ofstream file("config/haunted_house/rollercoaster.ini", std::ios::binary);
    file << R"(// The haunted house's window scenery: ghosts drift past the windows in groups of 1 to 3, 4 to 8
// seconds apart, a second apart within a group.
[COMMON]
delay_between_cars_in_group = 1
delay_between_car_groups_range = "4 8"
quantity_of_cars_in_group_range = "1 3"

[CAR]
alpha = 200
angle = 0
position = "0 90"
scale = "1 1"
curve = config/curves/rollercoaster_car.xml
texture1 = restaurants/haunted_house/ghost_white
texture2 = restaurants/haunted_house/ghost_green
layer = 5
)";
    // A stream that failed to open stays failed and ignores what is written to it, so this one
    // test reports a failed open as well as a failed write.
    return bool(file);
}

// Every piece the room reads, at the log ride's places: the haunted house has the same plan.
bool HauntedHouseInteriorFile()
{
    std::ofstream file("config/haunted_house/interior.xml", std::ios::binary);
    // The XML declaration must be the very first thing in the file, so the text starts right after
    // the opening bracket. The shop's borders are put in before the closing tag, which is why that
    // tag is written separately.
    file << R"(<?xml version="1.0"?>
<!-- The haunted house's room: each piece's centre and layer. The dining room takes the boards under
     the windows, the guests' line and the entrance the left strip; the serving counter (250, what
     stands on it 260) closes the kitchen's flagstones, where a row of stoves, the centre table and
     the granny's table stand against the counter (265 to 270) and the work tables (26) stand at the
     front. The wall's pieces hang on layer 6, over the ghosts (scenery layer 5) seen through the
     windows. -->
<interior>
  <wall pos_x="512" pos_y="85" layer="1"/>
  <floor pos_x="512" pos_y="469" layer="0"/>
  <greenbin pos_x="1000" pos_y="630" layer="28"/>
  <trashbin_over pos_x="940" pos_y="606" layer="45"/>
  <dish_of_the_day_on pos_x="430" pos_y="100" layer="6"/>
  <right_table_raw01 pos_x="690" pos_y="640" layer="26"/>
  <left_table_raw01 pos_x="320" pos_y="640" layer="26"/>
  <!-- The closed sign hangs down from the top of the wall on the right, its board over the band
       above the seated guests' bubbles: clear of the tables, the guests still to be served and
       cleared, the line and the kitchen. -->
  <closed_rest pos_x="740" pos_y="10" layer="900"/>
  <!-- The closed text's words stand 50 right of and 25 below its point (the text sprite draws its
       100 x 50 layout from the middle of its box): in the middle of the sign's board, which
       hangs 10 below the sign's centre. -->
  <closed_rest_text pos_x="690" pos_y="-5" layer="901"/>
  <counter1 pos_x="612" pos_y="448" layer="250"/>
  <floor_kitchen pos_x="612" pos_y="618" layer="2"/>
  <interior01_1 pos_x="570" pos_y="82" layer="6"/>
  <interior01_2 pos_x="570" pos_y="82" layer="6"/>
  <interior02_1 pos_x="720" pos_y="82" layer="6"/>
  <interior02_2 pos_x="720" pos_y="82" layer="6"/>
  <interior03_1 pos_x="900" pos_y="82" layer="6"/>
  <interior03_2 pos_x="900" pos_y="82" layer="6"/>
  <floor_decor pos_x="490" pos_y="320" layer="1"/>
  <food_holder_table01 pos_x="320" pos_y="408" layer="255"/>
  <food_holder_table02 pos_x="420" pos_y="408" layer="255"/>
  <center_table_w1 pos_x="700" pos_y="514" layer="265"/>
  <center_table_w2 pos_x="680" pos_y="514" layer="265"/>
  <mc_heart_keep pos_x="985" pos_y="408" layer="255"/>
  <customer_table01 pos_x="260" pos_y="300" layer="95"/>
  <customer_table02 pos_x="490" pos_y="300" layer="95"/>
  <customer_table03 pos_x="720" pos_y="300" layer="95"/>
  <!-- The shop's preview: the centre table, the second raw table and the granny at her table. -->
  <center_table01 pos_x="700" pos_y="534" layer="264"/>
  <right_table_raw02 pos_x="690" pos_y="600" layer="25"/>
  <granny pos_x="920" pos_y="505" layer="271"/>
)" << ShopInteriorBorders()
         << "</interior>\n";
    return bool(file);
}

// The drive-up window as the log ride has it, and the car's drive: in from the right in 2 s,
// slowing down; off to the left, speeding up.
bool CarWindow()
{
    std::ofstream file("config/haunted_house/c_car_window.xml", std::ios::binary);
    // The {world} in the curve's path is written to the file as it stands; nothing here replaces
    // it. The curve file itself is written below, into this world's own folder.
    file << R"(<?xml version="1.0"?>
<!-- The haunted house's drive-up window, high on the back wall: the window (its touch box, check
     mark, bell and the walk-grid cell the heroine serves from), the hearse that stops there (every
     car position is relative to car_pos; the guest sits in the car picture's window, one offset per
     guest kind), and the bubble's dish places for one, two and three orders. The car is drawn at
     car_scale (its back, its guest and the guest's mood with it) at the top left, left of the
     first table's guests and their bubbles; its bubble, at cloud_scale, stands over it in the
     wall's window band and the bell beside that, clear of the seated guests' bubbles even while
     they pulse. -->
<c_car_window pos_x="70" pos_y="100" gong_off_x="150" gong_off_y="-68" control_pnt_x="9" control_pnt_y="17" layer="20"
              car_pos_x="70" car_pos_y="100" car_scale="0.5" customer_scale="0.85" back_off="0 -18"
              customer1_off_x="-34" customer1_off_y="24" customer2_off_x="-34" customer2_off_y="24"
              customer3_off_x="-34" customer3_off_y="24" customer4_off_x="-34" customer4_off_y="24"
              customer5_off_x="-34" customer5_off_y="24" customer6_off_x="-34" customer6_off_y="24"
              customer7_off_x="-34" customer7_off_y="24" customer8_off_x="-34" customer8_off_y="24"
              customer9_off_x="-34" customer9_off_y="24"
              mood_off_x="84" mood_off_y="-64" cloud_off_x="25" cloud_off_y="-65" cloud_scale="0.55"
              steam_off_x="16" steam_off_y="-80" steam_rotation="0.3"
              curve="config/{world}/c_car_window_curve.xml">
  <bbox x1="-62" y1="-42" x2="62" y2="-42" x3="62" y3="33" x4="-62" y4="33"/>
  <checkmarks count="1"><mark_1 layer="40" offset="0 -40"/></checkmarks>
  <items1 off_x1="0" off_y1="-8"/>
  <items2 off_x1="-38" off_y1="-8" off_x2="38" off_y2="-8"/>
  <items3 off_x1="-68" off_y1="-8" off_x2="0" off_y2="-8" off_x3="68" off_y3="-8"/>
</c_car_window>
)";
    // Each pair is a time in seconds and an offset from the car's stopping place. Arriving, it
    // covers 440 in the first 1.4 s and the last 40 in 0.6 s; leaving, 120 in 0.8 s and then 780
    // in 1.2 s. The arrival must end at 0 and the departure begin at 0, or the car jumps at the
    // window.
    return bool(file) && WriteCurveFile("config/haunted_house/c_car_window_curve.xml",
                                        {{"appear_x", {{0, 480}, {1.4f, 40}, {2, 0}}},
                                         {"appear_y", {{0, 0}, {2, 0}}},
                                         {"disappear_x", {{0, 0}, {0.8f, -120}, {2, -900}}},
                                         {"disappear_y", {{0, 0}, {2, 0}}}});
}

} // namespace

// HallWall is local to this file, so this is how other code gets the same wall onto its own
// canvas, without a file being written.
void PaintHauntedHouseWall(TCanvas& c, int level)
{
    HallWall(c, level);
}

// The level must be 1 to 3, as HallFloor looks its board colour up by it.
void PaintHauntedHouseFloor(TCanvas& c, int level)
{
    HallFloor(c, level);
}

bool HauntedHouseRoom()
{
    // Folders that already exist are left as they are, so the pack can be made again over an
    // earlier one. A folder that cannot be made throws an exception; it does not return false like
    // the other steps.
    for (const std::string& folder :
         {kHauntedHouseInterior, kHauntedHouseChairs, kHauntedHouseFolder + "objects/food_holder_st",
          std::string("config/haunted_house")})
        std::filesystem::create_directories(folder);
    // Walls and dining room floors come in three levels, the kitchen floor and the rug in two,
    // hence the two loops. HallFloor's colour table has exactly three entries, so this loop cannot
    // be lengthened alone.
    for (int level = 1; level <= 3; ++level)
        if (!HauntedHouseWall(level) || !HauntedHouseFloor(level))
            return false;
    for (int level = 1; level <= 2; ++level)
        if (!HauntedHouseKitchenFloor(level) || !HauntedHouseFloorDecor(level))
            return false;
    // The log ride's counter, work tables, bins, centre tables and food holders, then the haunted
    // house's own wall pieces over its decor.
    return RoomFurniture(kHauntedHouseInterior, kHauntedHouseFolder + "objects/food_holder_st/", kHauntedHouseChairs) &&
           HauntedHouseDecor() && HauntedHouseSigns() && HauntedHouseChairs() && Hearse() && Ghosts() &&
           HauntedHouseScenery() && HauntedHouseInteriorFile() && CarWindow() &&
           SwingingBell(kHauntedHouseInterior + "bell", {170, 170, 185, 255}) && ShopWorldPack("haunted_house");
}

} // namespace makeassets
