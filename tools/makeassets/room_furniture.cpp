#include "room_furniture.h"

#include <cmath>

#include "canvas.h"
#include "drawing_parts.h"
#include "palette.h"

namespace makeassets {
namespace {

const TRgba kCabinDarkWood{120, 75, 45, 255};
const TRgba kSteel{190, 198, 205, 255};
const TRgba kSteelDark{120, 130, 140, 255};

// The serving counter between the dining room and the kitchen, from the entrance strip to the
// right wall: a butcher-block top on a front of upright half logs with a brass foot rail.
bool Counter(const std::string& folder)
{
    constexpr int kW = 824;
    TCanvas c(kW, 40);
    InkedPanel(c, 0, 0, kW + 4, 12, 3, {235, 200, 150, 255}, {200, 160, 110, 255});
    for (float x = 0; x < kW; x += 48)
        c.RoundedBox(x, 2, x + 1, 10, 0, {180, 140, 95, 255});
    InkedPanel(c, 0, 10, kW + 4, 40, 0, {150, 95, 55, 255}, {105, 65, 38, 255});
    for (float x = 8; x < kW; x += 24)
    {
        c.RoundedBox(x, 12, x + 18, 38, 6, {160, 105, 62, 255});
        c.RoundedBox(x + 3, 13, x + 7, 37, 2, {185, 130, 80, 255});
    }
    c.Line(0, 31, kW, 31, 4, kBrass);
    c.Line(0, 30, kW, 30, 1.2f, {250, 225, 150, 255});
    return c.Save(folder + "counter1.png");
}

// The kitchen's work tables along the front: a steel table with a blue edge on the left (five
// sources), a butcher block on steel legs on the right (five sources).
bool KitchenTables(const std::string& folder)
{
    constexpr float kLeft = 340, kRight = 370;
    TCanvas left(int(kLeft), 60);
    for (const float x : {14.0f, kLeft - 16})
        left.RoundedBox(x - 4, 20, x + 4, 60, 2, kSteelDark);
    left.RoundedBox(6, 48, kLeft - 6, 52, 1, kSteelDark);
    InkedPanel(left, 0, 0, kLeft, 26, 5, {230, 236, 240, 255}, kSteel);
    left.RoundedBox(2, 20, kLeft - 2, 26, 2, {60, 120, 190, 255});
    for (float x = 30; x < kLeft; x += 60)
        left.Line(x, 5, x + 20, 5, 1.5f, {250, 252, 255, 255});

    TCanvas right(int(kRight), 60);
    for (const float x : {14.0f, kRight - 16})
        right.RoundedBox(x - 4, 20, x + 4, 60, 2, kSteelDark);
    right.RoundedBox(6, 48, kRight - 6, 52, 1, kSteelDark);
    InkedPanel(right, 0, 0, kRight, 28, 4, {225, 180, 120, 255}, {190, 140, 85, 255});
    for (float x = 20; x < kRight; x += 20)
        right.RoundedBox(x, 3, x + 1.2f, 25, 0, {170, 125, 75, 255});
    right.RoundedBox(2, 22, kRight - 2, 28, 2, kCabinDarkWood);
    return left.Save(folder + "left_table_raw.png") && right.Save(folder + "right_table_raw.png");
}

// The green bin with its lid and the recycling arrows, and the trash bin's front rim that covers
// whatever falls in.
bool Bins(const std::string& folder)
{
    TCanvas green(50, 70);
    green.Polygon({6, 14, 44, 14, 40, 68, 10, 68}, kInk);
    green.Polygon({9, 16, 41, 16, 38, 66, 12, 66}, {70, 165, 80, 255});
    InkedPanel(green, 2, 6, 48, 18, 4, {110, 200, 110, 255}, {60, 140, 70, 255});
    green.RoundedBox(19, 1, 31, 8, 3, kInk);
    for (int arrow = 0; arrow < 3; ++arrow)
    {
        const float a = float(arrow) * 2.0944f, cx = 25 + 8 * std::sin(a), cy = 42 - 8 * std::cos(a);
        green.Star(cx, cy, 5, 2.2f, 3, {235, 250, 235, 255});
    }
    TCanvas cover(60, 30);
    cover.Ellipse(30, 12, 30, 11, kInk);
    cover.Ellipse(30, 12, 27, 8.5f, {150, 158, 165, 255});
    cover.Ellipse(30, 10, 22, 5, {80, 85, 92, 255});
    cover.RoundedBox(3, 12, 57, 30, 4, kInk);
    cover.ShadedBox(5, 12, 55, 28, 3, {160, 168, 175, 255}, {110, 118, 126, 255});
    for (float x = 12; x < 55; x += 12)
        cover.RoundedBox(x, 15, x + 2, 27, 1, {95, 100, 108, 255});
    return green.Save(folder + "greenbin01.png") && cover.Save(folder + "trashbin_over.png");
}

// The centre table: a plank top on crossed legs; the wide one carries a vegetable crate on its end.
bool CentreTables(const std::string& folder)
{
    for (const int wide : {0, 1})
    {
        const float w = wide ? 220 : 140;
        TCanvas c(int(w), 60);
        for (const float x : {16.0f, w - 16})
        {
            c.Line(x - 8, 58, x + 8, 24, 5, kCabinDarkWood);
            c.Line(x + 8, 58, x - 8, 24, 5, kCabinDarkWood);
        }
        InkedPanel(c, 0, 6, w, 30, 5, {215, 165, 105, 255}, {170, 120, 70, 255});
        for (float x = 28; x < w; x += 28)
            c.RoundedBox(x, 9, x + 1.2f, 27, 0, {150, 100, 60, 255});
        if (wide)
        {
            InkedPanel(c, w - 60, 0, w - 8, 20, 3, {170, 120, 70, 255}, {130, 85, 50, 255});
            c.Disc(w - 48, 3, 6, {230, 70, 50, 255});
            c.Disc(w - 34, 2, 6, {90, 170, 60, 255});
            c.Disc(w - 20, 4, 6, {250, 190, 50, 255});
        }
        if (!c.Save(folder + (wide ? "center_table_w2.png" : "center_table_w1.png")))
            return false;
    }
    return true;
}

// The fresh box: a pale blue cooler with frost and a heart on its front.
bool FreshBox(const std::string& folder)
{
    TCanvas c(80, 60);
    InkedPanel(c, 2, 12, 78, 58, 8, {200, 235, 250, 255}, {130, 190, 230, 255});
    InkedPanel(c, 0, 4, 80, 18, 6, {240, 250, 255, 255}, {170, 215, 240, 255});
    c.RoundedBox(30, 0, 50, 7, 3, kInk);
    c.Disc(34, 36, 7, {230, 60, 90, 255});
    c.Disc(46, 36, 7, {230, 60, 90, 255});
    c.Polygon({27.5f, 38, 52.5f, 38, 40, 51}, {230, 60, 90, 255});
    for (const auto& [x, y] : {std::pair{12.0f, 26.0f}, {66.0f, 28.0f}, {16.0f, 48.0f}, {64.0f, 48.0f}})
        c.Star(x, y, 5, 1.5f, 6, {255, 255, 255, 255});
    return c.Save(folder + "fresh_box.png");
}

// The stands under the food holders: a log-slice stand, then a steel cart with a warming lamp glow.
bool FoodHolderTables(const std::string& folder)
{
    TCanvas stand(80, 60);
    stand.RoundedBox(30, 20, 50, 58, 4, kInk);
    stand.RoundedBox(33, 20, 47, 56, 3, {140, 95, 55, 255});
    stand.Ellipse(40, 58, 22, 3, {0, 0, 0, 60});
    stand.Ellipse(40, 18, 40, 14, kInk);
    stand.Ellipse(40, 18, 37, 11.5f, {220, 180, 120, 255});
    stand.Ring(40, 18, 26, 24.8f, {180, 130, 80, 255});
    stand.Ring(40, 18, 15, 13.8f, {180, 130, 80, 255});
    TCanvas cart(80, 60);
    cart.Ellipse(40, 24, 44, 22, {255, 150, 60, 50});
    for (const float x : {10.0f, 70.0f})
        cart.RoundedBox(x - 3, 18, x + 3, 52, 2, kSteelDark);
    InkedPanel(cart, 0, 12, 80, 28, 4, {235, 240, 245, 255}, kSteel);
    cart.RoundedBox(6, 38, 74, 42, 1, kSteelDark);
    for (const float x : {10.0f, 70.0f})
    {
        cart.Disc(x, 54, 5, kInk);
        cart.Disc(x, 54, 2.5f, kSteel);
    }
    cart.RoundedBox(4, 20, 76, 24, 1, {230, 90, 50, 255});
    return stand.Save(folder + "food_holder01.png") && cart.Save(folder + "food_holder02.png");
}

// The guests' table: a round slice of a great log on a stout foot.
bool GuestTable(const std::string& folder)
{
    TCanvas c(90, 50);
    c.RoundedBox(36, 20, 54, 50, 4, kInk);
    c.RoundedBox(39, 20, 51, 48, 3, kCabinDarkWood);
    c.Ellipse(45, 20, 45, 19, kInk);
    c.Ellipse(45, 22, 42, 16, {150, 100, 60, 255});
    c.Ellipse(45, 19, 42, 16, {225, 185, 125, 255});
    for (const float r : {0.75f, 0.5f, 0.25f})
    {
        c.Ellipse(45, 19, 42 * r + 0.6f, 16 * r + 0.6f, {185, 140, 90, 255});
        c.Ellipse(45, 19, 42 * r - 0.6f, 16 * r - 0.6f, {225, 185, 125, 255});
    }
    return c.Save(folder + "table01.png");
}

// Decor 1: a framed painting of the flume's big drop; the upgrade has a gilt frame and a bigger splash.
void Painting(TCanvas& c, int level)
{
    const TRgba frame = level == 1 ? kCabinDarkWood : kGold;
    InkedPanel(c, 8, 14, 92, 86, 4, frame, level == 1 ? TRgba{90, 55, 30, 255} : TRgba{200, 140, 40, 255});
    c.ShadedBox(16, 22, 84, 78, 0, {120, 190, 240, 255}, {200, 230, 250, 255});
    c.Polygon({16, 78, 16, 60, 40, 40, 60, 58, 84, 50, 84, 78}, {60, 130, 80, 255});
    c.Line(18, 34, 70, 70, 7, {140, 95, 55, 255});
    c.Line(18, 33, 70, 69, 3, {120, 200, 240, 255});
    c.Ellipse(46, 51, 8, 4, {150, 100, 55, 255});
    const float splash = level == 1 ? 6 : 10;
    for (int drop = 0; drop < 5; ++drop)
        c.Disc(66 + float(drop % 3) * 5, 68 - float(drop) * splash / 3, splash / 3, {235, 248, 255, 255});
    c.Line(50, 4, 50, 14, 1.5f, kInk);
}

// Decor 2: two crossed paddles; the upgrade hangs them on a red and white life ring.
void Paddles(TCanvas& c, int level)
{
    if (level == 2)
    {
        c.Ring(50, 50, 40, 24, kInk);
        c.Ring(50, 50, 38, 26, kCream);
        for (int band = 0; band < 4; ++band)
        {
            const float a = float(band) * 1.5708f + 0.3f;
            c.PaintWithin(10, 10, 90, 90,
                          [a](float x, float y) {
                              const float d = std::hypot(x - 50, y - 50);
                              const float angle = std::atan2(y - 50, x - 50);
                              const float delta = std::remainder(angle - a, 6.2832f);
                              return d <= 38 && d >= 26 && std::abs(delta) < 0.35f;
                          },
                          {220, 50, 45, 255});
        }
    }
    for (const int side : {-1, 1})
    {
        const float x0 = 50 - 34 * float(side), x1 = 50 + 26 * float(side);
        c.Line(x0, 88, x1, 18, 7, kInk);
        c.Line(x0, 88, x1, 18, 4, {200, 150, 90, 255});
        const float bx = 50 + 24 * float(side), by = 22;
        c.Ellipse(bx, by, 9, 17, kInk);
        c.Ellipse(bx, by, 7, 15, level == 1 ? TRgba{190, 130, 70, 255} : TRgba{60, 130, 200, 255});
    }
}

// Decor 3: a wall clock in a slice of log; the upgrade has a brass rim and a swinging pendulum.
void Clock(TCanvas& c, int level)
{
    if (level == 2)
    {
        c.Line(50, 60, 62, 94, 3, kInk);
        c.Disc(62, 92, 7, kInk);
        c.Disc(62, 92, 5, kBrass);
    }
    c.Disc(50, 44, 40, kInk);
    c.Disc(50, 44, 37, level == 1 ? TRgba{170, 115, 65, 255} : kBrass);
    c.Disc(50, 44, 29, kCream);
    for (int hour = 0; hour < 12; ++hour)
    {
        const float a = float(hour) * 0.5236f;
        c.Disc(50 + 24 * std::sin(a), 44 - 24 * std::cos(a), hour % 3 ? 1.5f : 2.8f, kInk);
    }
    c.Line(50, 44, 50, 24, 3, kInk);
    c.Line(50, 44, 64, 50, 3, kInk);
    c.Disc(50, 44, 3.5f, {200, 50, 45, 255});
}

bool Decor(const std::string& folder)
{
    void (*const pieces[3])(TCanvas&, int) = {Painting, Paddles, Clock};
    for (int piece = 1; piece <= 3; ++piece)
        for (int level = 1; level <= 2; ++level)
        {
            TCanvas c(100, 100);
            pieces[piece - 1](c, level);
            if (!c.Save(folder + "decor" + std::to_string(piece * 100 + level) + ".png"))
                return false;
        }
    return true;
}

} // namespace

bool RoomFurniture(const std::string& interior, const std::string& holders, const std::string& chairs)
{
    return Counter(interior) && KitchenTables(interior) && Bins(interior) && CentreTables(interior) &&
           FreshBox(interior) && Decor(interior) && FoodHolderTables(holders) && GuestTable(chairs);
}

} // namespace makeassets
