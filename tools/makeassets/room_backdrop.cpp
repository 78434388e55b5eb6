#include "room_backdrop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas.h"
#include "palette.h"
#include "room_layout.h"

namespace makeassets {
namespace {

float Smooth(float t)
{
    return t * t * (3 - 2 * t);
}

// Where the ride's boats float across the window at x: the scenery moves them along x and y by
// smooth steps (config/curves/rollercoaster_car.xml from y 120), so the flume follows the same path.
float FlumeY(float x)
{
    const float t = std::clamp((x + 100.0f) / 1200.0f, 0.0f, 1.0f);
    // x = -100 + 1200 * Smooth(t / 6) over the six seconds: find the time by bisection.
    float lo = 0, hi = 1;
    for (int i = 0; i < 30; ++i)
    {
        const float mid = (lo + hi) / 2;
        (Smooth(mid) < t ? lo : hi) = mid;
    }
    const float seconds = lo * 6;
    const float keys[4] = {0, -50, 10, 0};
    const int span = std::min(2, int(seconds / 2));
    const float u = (seconds - float(span) * 2) / 2;
    const float rise = keys[span] + (keys[span + 1] - keys[span]) * Smooth(u);
    // The boat's keel sits 16 pixels under its centre, a little less at its nine tenths size.
    return 120 + rise + 14;
}

// A horizontal log with rounded ends, light on top and dark below, and a grain line.
void Log(TCanvas& c, float x0, float y0, float x1, float y1, TRgba wood)
{
    const float r = (y1 - y0) / 2;
    c.RoundedBox(x0, y0, x1, y1, r, kInk);
    c.ShadedBox(x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, r - 1.5f, Mix(wood, {255, 240, 200, 255}, 0.25f),
                Mix(wood, {40, 20, 10, 255}, 0.35f));
    c.Line(x0 + r, y0 + r * 0.8f, x1 - r, y0 + r * 0.8f, 1.2f, Mix(wood, {40, 20, 10, 255}, 0.25f));
}

// A round log end: the sawn face with its year rings.
void LogEnd(TCanvas& c, float cx, float cy, float r, TRgba wood)
{
    c.Disc(cx, cy, r, kInk);
    c.Disc(cx, cy, r - 1.5f, Mix(wood, {250, 220, 160, 255}, 0.5f));
    for (float ring = r * 0.7f; ring > 2; ring -= r * 0.3f)
        c.Ring(cx, cy, ring, ring - 1.2f, Mix(wood, {40, 20, 10, 255}, 0.2f));
}

// A vertical log post.
void Post(TCanvas& c, float cx, float y0, float y1, float width, TRgba wood)
{
    c.RoundedBox(cx - width / 2, y0, cx + width / 2, y1, 3, kInk);
    c.RoundedBox(cx - width / 2 + 2, y0, cx + width / 2 - 2, y1, 2, wood);
    c.RoundedBox(cx - width / 2 + 3, y0, cx - width / 6, y1, 2, Mix(wood, {255, 240, 200, 255}, 0.2f));
}

// The view through the window: sky, hills, pines, and the flume on its trestles.
void WindowView(TCanvas& c, int level)
{
    const TRgba skyTop = level == 3 ? TRgba{90, 170, 245, 255} : TRgba{110, 175, 230, 255};
    c.ShadedBox(0, 14, kRoomWidth, 152, 0, skyTop, {210, 235, 250, 255});
    if (level == 3)
        c.Disc(930, 44, 18, {255, 225, 110, 255});
    for (const auto& [x, y, r] : {std::tuple{150.0f, 40.0f, 14.0f}, {420.0f, 34.0f, 18.0f}, {760.0f, 46.0f, 12.0f}})
    {
        c.Ellipse(x, y, r * 1.8f, r * 0.7f, {255, 255, 255, 230});
        c.Ellipse(x + r, y - r * 0.3f, r * 1.2f, r * 0.7f, {255, 255, 255, 230});
    }
    c.Polygon({0, 130, 120, 70, 260, 118, 400, 60, 560, 120, 700, 72, 860, 116, 980, 66, 1024, 90, 1024, 152, 0, 152},
              {140, 160, 190, 255});
    for (int tree = 0; tree < 30; ++tree)
    {
        const float x = 18.0f + float(tree) * 34.5f, h = 34.0f + float((tree * 37) % 17);
        c.Polygon({x - 13, 150, x, 150 - h, x + 13, 150}, {50, 110, 70, 255});
        c.Polygon({x - 9, 150 - h * 0.45f, x, 150 - h * 1.05f, x + 9, 150 - h * 0.45f}, {70, 135, 85, 255});
    }
    // Trestles under the flume, then the trough with its water.
    const TRgba trestle{120, 80, 50, 255};
    for (float x = 24; x < kRoomWidth; x += 64)
    {
        const float y = FlumeY(x);
        c.Line(x - 10, 152, x, y, 3, trestle);
        c.Line(x + 10, 152, x, y, 3, trestle);
    }
    for (float x = -4; x < kRoomWidth + 4; x += 2)
    {
        const float y0 = FlumeY(x), y1 = FlumeY(x + 2);
        c.Line(x, y0 + 4, x + 2, y1 + 4, 10, {140, 95, 55, 255});
        c.Line(x, y0 - 1, x + 2, y1 - 1, 4, {120, 200, 240, 255});
    }
    for (float x = 10; x < kRoomWidth; x += 40)
        c.Line(x, FlumeY(x) - 1, x + 10, FlumeY(x + 10) - 1, 1.5f, {240, 250, 255, 255});
}

void CabinWall(TCanvas& wall, int level)
{
    const TRgba wood = level == 1   ? TRgba{150, 100, 60, 255}
                       : level == 2 ? TRgba{170, 115, 65, 255}
                                    : TRgba{185, 125, 70, 255};
    WindowView(wall, level);
    // The cabin frame: a beam above, a sill of two logs below, posts between the panes.
    Log(wall, -20, 0, kRoomWidth + 20, 16, wood);
    const int panes = level == 1 ? 6 : level == 2 ? 5 : 4;
    for (int p = 0; p <= panes; ++p)
    {
        const float x = std::clamp(float(p) * kRoomWidth / float(panes), 9.0f, kRoomWidth - 9.0f);
        Post(wall, x, 12, 152, 18, wood);
    }
    Log(wall, -20, 148, kRoomWidth + 20, 160, wood);
    Log(wall, -20, 158, kRoomWidth + 20, 170, Mix(wood, {60, 30, 20, 255}, 0.2f));
    for (const float x : {9.0f, kRoomWidth - 9.0f})
        LogEnd(wall, x, 8, 8, wood);
    if (level >= 2)
    {
        // Lanterns hanging from the beam between the panes.
        for (int p = 0; p < panes; ++p)
        {
            const float x = (float(p) + 0.5f) * kRoomWidth / float(panes);
            wall.Line(x, 14, x, 26, 1.5f, kInk);
            wall.RoundedBox(x - 7, 26, x + 7, 44, 3, kInk);
            wall.RoundedBox(x - 5, 28, x + 5, 42, 2, level == 3 ? TRgba{255, 220, 90, 255} : TRgba{250, 190, 80, 255});
            wall.Disc(x, 35, 12, {255, 230, 140, 60});
        }
    }
    if (level == 3)
    {
        // Bunting along the beam in the ride's colours, and a red and white trim on the sill.
        const TRgba flags[4] = {{220, 60, 50, 255}, {250, 200, 60, 255}, {60, 150, 220, 255}, {80, 170, 90, 255}};
        for (int f = 0; f < 48; ++f)
        {
            const float x = float(f) * kRoomWidth / 48.0f + 10;
            wall.Polygon({x - 8, 16, x + 8, 16, x, 30}, flags[f % 4]);
        }
        for (float x = 0; x < kRoomWidth; x += 32)
            wall.RoundedBox(x, 160, x + 16, 170, 0, {200, 50, 45, 255});
    }
}

bool Wall(const std::string& folder, int level)
{
    TCanvas wall(kRoomWidth, kWallHeight);
    CabinWall(wall, level);
    return wall.Save(folder + "wall0" + std::to_string(level) + ".png");
}

// The dining room's and the entrance's boards and, below the counter, the kitchen's bare concrete.
void CabinFloor(TCanvas& floor, int level)
{
    const TRgba boards[3] = {{190, 150, 100, 255}, {200, 140, 85, 255}, {170, 100, 60, 255}};
    const TRgba board = boards[level - 1];
    floor.RoundedBox(0, 0, kRoomWidth, kFloorHeight, 0, board);
    const float boardHeight = level == 1 ? 26 : level == 2 ? 30 : 22;
    for (int row = 0; float(row) * boardHeight < kFloorHeight; ++row)
    {
        const float y = float(row) * boardHeight;
        // Alternate boards a shade apart, joints staggered from row to row.
        const TRgba shade = Mix(board, row % 2 ? TRgba{255, 240, 210, 255} : TRgba{90, 50, 30, 255}, 0.08f);
        floor.RoundedBox(0, y, kRoomWidth, y + boardHeight, 0, shade);
        floor.RoundedBox(0, y + boardHeight - 1.5f, kRoomWidth, y + boardHeight, 0, Mix(board, kInk, 0.45f));
        const float joint = level == 3 ? 96 : 180;
        for (float x = float((row * 67) % int(joint)); x < kRoomWidth; x += joint)
            floor.RoundedBox(x, y, x + 1.5f, y + boardHeight, 0, Mix(board, kInk, 0.45f));
        if (level >= 2)
            for (float x = float((row * 53) % 140) + 30; x < kRoomWidth; x += 140)
                floor.Disc(x, y + boardHeight / 2, 1.3f, Mix(board, kInk, 0.6f)); // nail heads
    }
    if (level == 3)
        // A polished border along the wall.
        floor.ShadedBox(0, 0, kRoomWidth, 14, 0, {120, 70, 40, 255}, {150, 90, 50, 255});
    floor.ShadedBox(kKitchenLeft, kKitchenTop, kRoomWidth, kFloorHeight, 0, {150, 150, 150, 255}, {120, 120, 125, 255});
    for (float x = kKitchenLeft; x < kRoomWidth; x += 128)
        floor.RoundedBox(x, kKitchenTop, x + 1.5f, kFloorHeight, 0, {105, 105, 110, 255});
}

bool Floor(const std::string& folder, int level)
{
    TCanvas floor(kRoomWidth, kFloorHeight);
    CabinFloor(floor, level);
    return floor.Save(folder + "floor0" + std::to_string(level) + ".png");
}

// The bought kitchen floor over the concrete: teal and cream checks, then terracotta tiles.
bool KitchenFloor(const std::string& folder, int level)
{
    TCanvas floor(kKitchenWidth, kKitchenHeight);
    const float tile = level == 1 ? 30 : 36;
    const TRgba a = level == 1 ? TRgba{235, 230, 210, 255} : TRgba{200, 110, 70, 255};
    const TRgba b = level == 1 ? TRgba{70, 150, 150, 255} : TRgba{175, 90, 55, 255};
    for (int row = 0; float(row) * tile < kKitchenHeight; ++row)
        for (int column = 0; float(column) * tile < kKitchenWidth; ++column)
        {
            const float x = float(column) * tile, y = float(row) * tile;
            floor.RoundedBox(x, y, x + tile, y + tile, 0, (row + column) % 2 ? a : b);
            if (level == 2)
                floor.RoundedBox(x + 1, y + 1, x + tile - 1, y + tile - 1, 3, (row + column) % 2 ? a : b);
        }
    if (level == 2)
        for (float x = 0; x < kKitchenWidth; x += tile)
            floor.RoundedBox(x, 0, x + 1.5f, kKitchenHeight, 0, {240, 225, 200, 255}); // grout
    return floor.Save(folder + "floor_kitchen0" + std::to_string(level) + ".png");
}

// The dining rug under the tables: a red braided oval, then a wider blue patterned rug with a
// fringe (the shop's hints name them by these colours).
bool FloorDecor(const std::string& folder, int level)
{
    TCanvas rug(400, 120);
    if (level == 1)
    {
        const TRgba braids[4] = {{170, 45, 45, 255}, {210, 60, 60, 255}, {150, 35, 40, 255}, {225, 170, 90, 255}};
        rug.Ellipse(200, 60, 196, 56, kInk);
        for (int b = 0; b < 8; ++b)
            rug.Ellipse(200, 60, 194.0f - float(b) * 22, 54.0f - float(b) * 6.2f, braids[b % 4]);
    }
    else
    {
        rug.RoundedBox(6, 4, 394, 116, 6, kInk);
        rug.RoundedBox(8, 6, 392, 114, 5, {35, 60, 125, 255});
        rug.RoundedBox(20, 16, 380, 104, 4, {200, 160, 80, 255});
        rug.RoundedBox(26, 22, 374, 98, 3, {45, 80, 160, 255});
        for (float x = 60; x < 360; x += 60)
        {
            rug.Star(x, 60, 20, 9, 4, {230, 200, 120, 255});
            rug.Disc(x, 60, 4, {170, 50, 50, 255});
        }
        for (float y = 8; y < 114; y += 6)
        {
            rug.Line(1, y, 8, y, 2, {240, 230, 200, 255});
            rug.Line(392, y, 399, y, 2, {240, 230, 200, 255});
        }
    }
    return rug.Save(folder + "floor_decor0" + std::to_string(level) + ".png");
}

} // namespace

void PaintLogCabinWall(TCanvas& c, int level)
{
    CabinWall(c, level);
}

void PaintLogCabinFloor(TCanvas& c, int level)
{
    CabinFloor(c, level);
}

void PaintLog(TCanvas& c, float x0, float y0, float x1, float y1, TRgba wood)
{
    Log(c, x0, y0, x1, y1, wood);
}

void PaintLogEnd(TCanvas& c, float cx, float cy, float r, TRgba wood)
{
    LogEnd(c, cx, cy, r, wood);
}

void PaintLogPost(TCanvas& c, float cx, float y0, float y1, float width, TRgba wood)
{
    Post(c, cx, y0, y1, width, wood);
}

bool RoomBackdrop(const std::string& folder)
{
    for (int level = 1; level <= 3; ++level)
        if (!Wall(folder, level) || !Floor(folder, level))
            return false;
    for (int level = 1; level <= 2; ++level)
        if (!KitchenFloor(folder, level) || !FloorDecor(folder, level))
            return false;
    return true;
}

} // namespace makeassets
