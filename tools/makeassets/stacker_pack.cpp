#include "stacker_pack.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "canvas.h"
#include "frame_strip.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

constexpr const char* kStackerFolder = "minigame_stacker/";

// A product's picture: the products stack on the tray one above the other, so each is wider than
// high. Its outline texture has the same size, so that both sprites share one centre.
constexpr int kProductW = 120, kProductH = 96;
constexpr float kCx = kProductW / 2.0f, kCy = kProductH / 2.0f;

const TRgba kGlowOuter{255, 230, 90, 140};
const TRgba kGlowInner{255, 250, 170, 255};

// ---- the silhouette a product is drawn from ----

// A shape made of a few primitives around the picture's centre; drawn grown by some pixels it
// gives the ink edge of the picture and the glow of the highlight outline, both true to the shape.
struct TPiece
{
    enum eKind
    {
        kDisc,
        kEllipse,
        kBox,
        kPolygon,
    } kind;
    std::vector<float> v; // disc: x, y, r; ellipse: x, y, rx, ry; box: x0, y0, x1, y1, radius; polygon: x, y, ...
};

using TSilhouette = std::vector<TPiece>;

void DrawShape(TCanvas& c, const TSilhouette& shape, float grow, TRgba colour)
{
    for (const TPiece& p : shape)
    {
        const std::vector<float>& v = p.v;
        switch (p.kind)
        {
        case TPiece::kDisc: c.Disc(kCx + v[0], kCy + v[1], v[2] + grow, colour); break;
        case TPiece::kEllipse: c.Ellipse(kCx + v[0], kCy + v[1], v[2] + grow, v[3] + grow, colour); break;
        case TPiece::kBox:
            c.RoundedBox(kCx + v[0] - grow, kCy + v[1] - grow, kCx + v[2] + grow, kCy + v[3] + grow, v[4] + grow,
                         colour);
            break;
        case TPiece::kPolygon: {
            std::vector<float> xy(v.size());
            for (size_t i = 0; i < v.size(); ++i)
                xy[i] = v[i] + (i % 2 == 0 ? kCx : kCy);
            c.Polygon(xy, colour);
            if (grow > 0)
                for (size_t i = 0; i < xy.size(); i += 2)
                {
                    const size_t j = (i + 2) % xy.size();
                    c.Line(xy[i], xy[i + 1], xy[j], xy[j + 1], 2 * grow, colour);
                }
            break;
        }
        }
    }
}

// One product kind: its file name, silhouette, body colour and the detail drawn over the body.
struct TProduct
{
    const char* name;
    TSilhouette shape;
    TRgba body;
    std::function<void(TCanvas&)> detail;
};

// ---- the products (x, y relative to the picture's centre; the detail in picture pixels) ----
// Each fits the catch outline of its products file (about 88 x 60 for a good product), which is
// also the height it takes in the stack.

TProduct MeatballsProduct()
{
    return {
        "meatballs",
        {{TPiece::kEllipse, {0, 12, 44, 18}},
         {TPiece::kDisc, {-18, -8, 13}},
         {TPiece::kDisc, {0, -14, 13}},
         {TPiece::kDisc, {18, -8, 13}}},
        {200, 60, 40, 255},
        [](TCanvas& c) {
            c.Ellipse(kCx, kCy + 12, 42, 16, {235, 235, 240, 255}); // the bowl
            c.Ellipse(kCx, kCy + 6, 36, 8, {215, 50, 35, 255});     // the sauce in it
            for (const auto& [dx, dy] : {std::pair{-18.0f, -8.0f}, std::pair{18.0f, -8.0f}, std::pair{0.0f, -14.0f}})
            {
                c.Disc(kCx + dx, kCy + dy, 12, {130, 70, 40, 255});
                c.Disc(kCx + dx - 4, kCy + dy - 4, 4, {190, 130, 90, 255});
            }
            c.Ellipse(kCx + 6, kCy - 24, 6, 3, {70, 160, 60, 255}); // a basil leaf
        }};
}

TProduct SpaghettiProduct()
{
    return {"spaghetti", {{TPiece::kEllipse, {0, 4, 44, 26}}}, {245, 215, 110, 255}, [](TCanvas& c) {
                // A nest of noodles: loops of darker strands over the yellow heap.
                for (int loop = 0; loop < 7; ++loop)
                {
                    const float a = loop * 2 * kPi / 7;
                    c.Ring(kCx + 20 * std::cos(a), kCy + 6 + 10 * std::sin(a), 12, 10, {215, 170, 60, 255});
                }
                c.Ellipse(kCx, kCy - 4, 20, 12, {220, 45, 35, 255}); // red sauce on top
                c.Disc(kCx - 6, kCy - 7, 3, {250, 120, 100, 255});
                c.Ellipse(kCx + 10, kCy - 14, 6, 3, {70, 160, 60, 255});
            }};
}

TProduct Spider()
{
    return {"spider",
            {{TPiece::kEllipse, {0, 6, 18, 15}},
             {TPiece::kDisc, {0, -14, 10}},
             {TPiece::kPolygon, {-40, -14, -16, -2, -16, 10, -40, 28}},
             {TPiece::kPolygon, {40, -14, 16, -2, 16, 10, 40, 28}}},
            {50, 40, 60, 255},
            [](TCanvas& c) {
                // Eight bent legs, four a side, over the ink silhouette's leg fans.
                for (float side : {-1.0f, 1.0f})
                    for (int leg = 0; leg < 4; ++leg)
                    {
                        const float y = kCy - 6 + leg * 9;
                        c.Line(kCx + side * 14, y, kCx + side * 30, y - 8 + leg * 3, 3.5f, {100, 90, 110, 255});
                        c.Line(kCx + side * 30, y - 8 + leg * 3, kCx + side * 38, y + 6 + leg * 3, 3.5f,
                               {100, 90, 110, 255});
                    }
                c.Ellipse(kCx, kCy + 6, 16, 13, {70, 60, 80, 255});
                c.Ellipse(kCx, kCy + 9, 6, 7, {230, 50, 50, 255}); // the warning mark on its back
                c.Disc(kCx - 4, kCy - 16, 3, {255, 60, 60, 255});
                c.Disc(kCx + 4, kCy - 16, 3, {255, 60, 60, 255});
            }};
}

// A round bomb with a lit fuse, in the world's colour: it knocks the whole stack off.
TProduct Bomb(TRgba body)
{
    return {"bomb", {{TPiece::kDisc, {-3, 6, 28}}, {TPiece::kBox, {4, -32, 18, -18, 3}}}, body, [body](TCanvas& c) {
                c.RoundedBox(kCx + 5, kCy - 31, kCx + 17, kCy - 19, 2, {120, 120, 130, 255});
                c.Line(kCx + 11, kCy - 31, kCx + 24, kCy - 39, 3, {150, 110, 60, 255});
                c.Star(kCx + 26, kCy - 39, 11, 4.5f, 8, {255, 200, 40, 255});
                c.Star(kCx + 26, kCy - 39, 5.5f, 2.5f, 8, {255, 250, 200, 255});
                c.Ellipse(kCx - 14, kCy - 6, 8, 5, {255, 255, 255, 110});
                // A white skull mark: no one mistakes it for food.
                c.Disc(kCx - 3, kCy + 6, 10, {240, 240, 240, 255});
                c.RoundedBox(kCx - 9, kCy + 10, kCx + 3, kCy + 18, 2, {240, 240, 240, 255});
                c.Disc(kCx - 7, kCy + 5, 3, body);
                c.Disc(kCx + 1, kCy + 5, 3, body);
            }};
}

TProduct SandwichProduct()
{
    return {"sandwich", {{TPiece::kBox, {-44, -26, 44, 26, 10}}}, {235, 190, 120, 255}, [](TCanvas& c) {
                c.RoundedBox(kCx - 42, kCy - 24, kCx + 42, kCy - 8, 9, {240, 200, 130, 255});  // the top slice
                c.RoundedBox(kCx - 46, kCy - 9, kCx + 46, kCy - 2, 3, {110, 200, 70, 255});    // lettuce
                c.RoundedBox(kCx - 42, kCy - 3, kCx + 42, kCy + 4, 2, {250, 210, 60, 255});    // cheese
                c.RoundedBox(kCx - 40, kCy + 4, kCx + 40, kCy + 10, 3, {225, 60, 50, 255});    // tomato
                c.RoundedBox(kCx - 42, kCy + 10, kCx + 42, kCy + 24, 6, {220, 170, 100, 255}); // the bottom slice
                for (float x : {-26.0f, -8.0f, 10.0f, 28.0f})
                    c.Ellipse(kCx + x, kCy - 18, 3, 1.8f, {255, 245, 215, 255});
            }};
}

TProduct FishProduct()
{
    return {"fish",
            {{TPiece::kEllipse, {-6, 0, 34, 20}}, {TPiece::kPolygon, {22, 0, 44, -22, 44, 22}}},
            {245, 140, 50, 255},
            [](TCanvas& c) {
                c.Ellipse(kCx - 6, kCy, 32, 18, {250, 160, 70, 255});
                for (float x : {-6.0f, 6.0f})
                    c.Line(kCx + x, kCy - 14, kCx + x + 4, kCy + 14, 2, {200, 100, 30, 255}); // grill marks
                c.Disc(kCx - 26, kCy - 4, 4, kInk);
                c.Disc(kCx - 27, kCy - 5, 1.3f, {255, 255, 255, 255});
                c.Disc(kCx - 14, kCy + 16, 8, {230, 200, 40, 255}); // a lemon slice
                c.Disc(kCx - 14, kCy + 16, 6, {255, 240, 120, 255});
            }};
}

TProduct Fishbone()
{
    return {"fishbone",
            {{TPiece::kDisc, {-28, 0, 14}},
             {TPiece::kBox, {-18, -4, 26, 4, 2}},
             {TPiece::kPolygon, {22, 0, 40, -18, 40, 18}},
             {TPiece::kPolygon, {-10, -20, 18, -20, 18, 20, -10, 20}}},
            {215, 215, 205, 255},
            [](TCanvas& c) {
                // The bones over the pale silhouette: a skull with an empty eye, ribs, a tail.
                c.Disc(kCx - 28, kCy, 11, {245, 245, 235, 255});
                c.Disc(kCx - 31, kCy - 3, 3.5f, kInk);
                c.RoundedBox(kCx - 18, kCy - 2, kCx + 26, kCy + 2, 1, {245, 245, 235, 255});
                for (float x = -8; x <= 16; x += 8)
                    c.Line(kCx + x, kCy - 18, kCx + x, kCy + 18, 3, {245, 245, 235, 255});
                c.Polygon({kCx + 24, kCy, kCx + 38, kCy - 15, kCx + 38, kCy + 15}, {245, 245, 235, 255});
                c.Line(kCx - 20, kCy + 8, kCx - 14, kCy + 12, 2, {140, 170, 120, 255}); // a green tinge: spoiled
            }};
}

TProduct RiceProduct()
{
    return {"rice",
            {{TPiece::kEllipse, {0, -8, 38, 20}}, {TPiece::kPolygon, {-44, -2, 44, -2, 30, 28, -30, 28}}},
            {230, 110, 60, 255},
            [](TCanvas& c) {
                c.Ellipse(kCx, kCy - 8, 36, 18, {252, 252, 246, 255});
                for (int grain = 0; grain < 9; ++grain)
                {
                    const float x = kCx - 24 + grain * 6.0f, y = kCy - 12 + (grain % 3) * 5.0f;
                    c.Ellipse(x, y, 2.5f, 1.4f, {225, 225, 215, 255});
                }
                c.Polygon({kCx - 42, kCy, kCx + 42, kCy, kCx + 29, kCy + 26, kCx - 29, kCy + 26}, {235, 120, 70, 255});
                c.RoundedBox(kCx - 42, kCy - 2, kCx + 42, kCy + 4, 2, {250, 200, 80, 255}); // the bowl's rim
                c.Line(kCx + 14, kCy - 26, kCx + 40, kCy - 40, 3, {120, 80, 40, 255});      // chopsticks
                c.Line(kCx + 20, kCy - 24, kCx + 44, kCy - 34, 3, {120, 80, 40, 255});
            }};
}

TProduct KebabProduct()
{
    return {"kebab",
            {{TPiece::kBox, {-46, -3, 46, 3, 2}}, {TPiece::kBox, {-34, -18, 34, 18, 8}}},
            {150, 90, 50, 255},
            [](TCanvas& c) {
                c.Line(kCx - 46, kCy, kCx + 46, kCy, 3, {200, 170, 120, 255}); // the skewer
                const TRgba chunks[] = {
                    {150, 80, 45, 255}, {90, 180, 70, 255}, {150, 80, 45, 255}, {230, 60, 50, 255}, {150, 80, 45, 255}};
                for (int chunk = 0; chunk < 5; ++chunk)
                {
                    const float x = kCx - 28 + chunk * 14.0f;
                    c.RoundedBox(x - 6, kCy - 16, x + 6, kCy + 16, 4, chunks[chunk]);
                    c.Line(x - 4, kCy - 10, x + 4, kCy - 10, 1.5f, {255, 255, 255, 70});
                }
            }};
}

TProduct Beetle()
{
    return {
        "beetle",
        {{TPiece::kEllipse, {0, 4, 20, 24}},
         {TPiece::kDisc, {0, -22, 9}},
         {TPiece::kPolygon, {-38, -8, -16, 0, -16, 14, -38, 26}},
         {TPiece::kPolygon, {38, -8, 16, 0, 16, 14, 38, 26}}},
        {40, 120, 70, 255},
        [](TCanvas& c) {
            for (float side : {-1.0f, 1.0f})
                for (int leg = 0; leg < 3; ++leg)
                    c.Line(kCx + side * 16, kCy + leg * 10, kCx + side * 34, kCy - 4 + leg * 12, 3, {30, 60, 40, 255});
            c.Ellipse(kCx, kCy + 4, 18, 22, {60, 170, 90, 255});
            c.Line(kCx, kCy - 16, kCx, kCy + 26, 2, {20, 70, 40, 255});
            c.Ellipse(kCx - 8, kCy - 4, 4, 7, {170, 240, 170, 150});
            c.Line(kCx - 3, kCy - 29, kCx - 10, kCy - 37, 2, kInk);
            c.Line(kCx + 3, kCy - 29, kCx + 10, kCy - 37, 2, kInk);
        }};
}

// ---- the worlds ----

struct TWorldLook
{
    const char* folder;
    TRgba wall, wallDark, floor, trim;
    std::vector<TProduct> products; // good, good, bad, bomb
};

const std::vector<TWorldLook>& StackerWorlds()
{
    static const std::vector<TWorldLook> worlds = {
        {"haunted_house",
         {80, 60, 100, 255},
         {50, 35, 65, 255},
         {95, 70, 55, 255},
         {170, 130, 200, 255},
         {MeatballsProduct(), SpaghettiProduct(), Spider(), Bomb({45, 40, 55, 255})}},
        {"submarine",
         {70, 110, 130, 255},
         {40, 70, 90, 255},
         {90, 100, 105, 255},
         {220, 190, 80, 255},
         {SandwichProduct(), FishProduct(), Fishbone(), Bomb({50, 60, 80, 255})}},
        {"tree_top",
         {150, 200, 120, 255},
         {90, 140, 70, 255},
         {150, 105, 60, 255},
         {240, 210, 120, 255},
         {RiceProduct(), KebabProduct(), Beetle(), Bomb({90, 55, 35, 255})}},
    };
    return worlds;
}

std::string WorldFolder(const TWorldLook& world)
{
    return std::string(kStackerFolder) + world.folder + "/";
}

bool StackerProducts(const TWorldLook& world)
{
    const std::string folder = WorldFolder(world) + "products/";
    std::filesystem::create_directories(folder);
    for (const TProduct& product : world.products)
    {
        TCanvas picture(kProductW, kProductH);
        DrawShape(picture, product.shape, 2.5f, kInk);
        DrawShape(picture, product.shape, 0.0f, product.body);
        product.detail(picture);
        TCanvas outline(kProductW, kProductH);
        DrawShape(outline, product.shape, 8.0f, kGlowOuter);
        DrawShape(outline, product.shape, 5.0f, kGlowInner);
        if (!picture.Save(folder + product.name + ".png") || !outline.Save(folder + product.name + "_outline.png"))
            return false;
    }
    return true;
}

// The world's room: the wall with its decoration behind the falling products, and the floor the
// heroine walks on.
bool RoomBackground(const TWorldLook& world)
{
    constexpr float kFloorTop = 620;
    TCanvas c(1024, 768, world.wall);
    // Wall panels in two tones, a dado rail and the floor's boards.
    for (float x = 0; x < 1024; x += 128)
        c.RoundedBox(x + 10, 110, x + 118, kFloorTop - 30, 10, Shade(world.wall, 0.12f));
    c.RoundedBox(0, kFloorTop - 24, 1024, kFloorTop, 0, world.wallDark);
    c.RoundedBox(0, kFloorTop, 1024, 768, 0, world.floor);
    for (float y = kFloorTop + 24; y < 768; y += 30)
        c.Line(0, y, 1024, y, 2, Shade(world.floor, 0.25f));
    // Three windows high on the wall, the world's sky in them.
    for (float x : {192.0f, 512.0f, 832.0f})
    {
        c.RoundedBox(x - 70, 150, x + 70, 330, 60, kInk);
        c.RoundedBox(x - 64, 156, x + 64, 324, 55, world.trim);
        c.RoundedBox(x - 56, 164, x + 56, 316, 50, world.wallDark);
        c.Line(x, 164, x, 316, 5, world.trim);
        c.Line(x - 56, 250, x + 56, 250, 5, world.trim);
    }
    return c.Save(WorldFolder(world) + "background.png");
}

// The interface frame of the world: the ceiling strip at the top (the products fall from under it)
// and the bar along the bottom edge under the heroine's feet.
bool Interface(const TWorldLook& world)
{
    const std::string folder = WorldFolder(world) + "interface/";
    std::filesystem::create_directories(folder);
    TCanvas ceiling(1024, 96);
    ceiling.RoundedBox(0, 0, 1024, 70, 0, world.wallDark);
    ceiling.RoundedBox(0, 64, 1024, 76, 0, kInk);
    ceiling.RoundedBox(0, 66, 1024, 74, 0, world.trim);
    // A garland of pennants under the ceiling.
    for (float x = 16; x < 1024; x += 48)
    {
        const TRgba flag = (int(x) / 48) % 2 == 0 ? world.trim : world.products[0].body;
        ceiling.Polygon({x, 74, x + 32, 74, x + 16, 94}, kInk);
        ceiling.Polygon({x + 3, 75, x + 29, 75, x + 16, 90}, flag);
    }
    TCanvas bar(1024, 60);
    bar.RoundedBox(0, 0, 1024, 60, 0, kInk);
    bar.ShadedBox(0, 4, 1024, 60, 0, world.trim, Shade(world.trim, 0.45f));
    for (float x = 32; x < 1024; x += 64)
        bar.Disc(x, 30, 5, Shade(world.trim, 0.55f));
    return ceiling.Save(folder + "ceiling.png") && bar.Save(folder + "bar.png");
}

// ---- what every world shares ----

// The heroine seen from the front, both hands raised to hold the tray above her head (the tray is
// a sprite of its own, 110 px above her centre).
constexpr int kKettaW = 160, kKettaH = 260;

void Ketta(TCanvas& c, float left, int /*frame*/)
{
    const TRgba skin{250, 215, 185, 255}, hair{215, 85, 35, 255}, dress{40, 150, 140, 255}, apron{252, 250, 240, 255},
        shoes{70, 40, 30, 255};
    const float x = left + kKettaW / 2.0f;
    for (float side : {-1.0f, 1.0f})
    {
        c.RoundedBox(x + side * 14 - 8, 194, x + side * 14 + 8, 248, 4, kInk);
        c.RoundedBox(x + side * 14 - 6, 194, x + side * 14 + 6, 246, 3, skin);
        c.Ellipse(x + side * 16, 250, 14, 8, shoes);
        // Arms up from the shoulders to the tray's rim above the head.
        c.Line(x + side * 28, 116, x + side * 52, 28, 14, kInk);
        c.Line(x + side * 28, 116, x + side * 52, 28, 9, skin);
        c.Disc(x + side * 52, 24, 8, kInk);
        c.Disc(x + side * 52, 24, 6.5f, skin);
    }
    c.Polygon({x - 32, 110, x + 32, 110, x + 50, 204, x - 50, 204}, kInk);
    c.Polygon({x - 29, 113, x + 29, 113, x + 46, 201, x - 46, 201}, dress);
    c.Polygon({x - 20, 132, x + 20, 132, x + 30, 196, x - 30, 196}, apron);
    c.Disc(x, 84, 29, kInk);
    c.Disc(x, 84, 26.5f, skin);
    c.Ellipse(x, 64, 27, 14, hair);
    c.Ellipse(x + 28, 78, 9, 19, hair); // the red ponytail
    c.Disc(x - 9, 84, 3.5f, kInk);
    c.Disc(x + 9, 84, 3.5f, kInk);
    c.Line(x - 8, 97, x + 8, 97, 2.5f, {200, 80, 80, 255});
}

bool SharedStackerPictures()
{
    std::filesystem::create_directories(kStackerFolder);
    const std::string folder = kStackerFolder;
    // One frame: the level moves her (her catch recoil is a curve), and the picture serves both as
    // a plain texture and as the animation's only frame.
    bool ok = WriteFrameStrip(folder + "ketta", kKettaW, kKettaH, 1, Ketta, {{"idle", 400, {1}, true}},
                              "The heroine holding the tray above her head.");
    TCanvas tray(170, 28);
    tray.RoundedBox(0, 6, 170, 26, 10, kInk);
    tray.ShadedBox(3, 9, 167, 23, 8, {225, 225, 235, 255}, {150, 150, 165, 255});
    tray.RoundedBox(16, 2, 154, 10, 4, kInk);
    tray.RoundedBox(18, 4, 152, 9, 3, {240, 240, 250, 255});
    TCanvas cloud(130, 110);
    for (const auto& [grow, colour] : {std::pair{2.5f, kInk}, std::pair{0.0f, TRgba{255, 255, 255, 255}}})
    {
        for (const auto& [dx, dy, r] : {std::tuple{40.0f, 48.0f, 30.0f}, std::tuple{70.0f, 36.0f, 32.0f},
                                        std::tuple{94.0f, 54.0f, 28.0f}, std::tuple{64.0f, 64.0f, 30.0f}})
            cloud.Disc(dx, dy, r + grow, colour);
        cloud.Disc(52, 96, 8 + grow, colour);
        cloud.Disc(44, 106, 4 + grow, colour);
    }
    TCanvas highlight(140, 116);
    for (int i = 0; i < 6; ++i)
        highlight.Ellipse(70, 58, 68 - i * 8.0f, 56 - i * 7.0f, {255, 240, 150, 40});
    TCanvas back(320, 40);
    back.RoundedBox(0, 0, 320, 40, 18, kInk);
    back.RoundedBox(3, 3, 317, 37, 15, {60, 45, 70, 255});
    TCanvas fill(320, 40); // drawn over the back from the same corner, cut from its left
    fill.ShadedBox(6, 6, 314, 34, 12, {255, 210, 90, 255}, {230, 120, 40, 255});
    fill.RoundedBox(14, 9, 306, 14, 2, {255, 255, 255, 110});
    TCanvas heart(60, 56);
    for (const auto& [grow, colour] : {std::pair{2.5f, kInk}, std::pair{0.0f, TRgba{240, 60, 90, 255}}})
    {
        heart.Disc(19, 19, 13 + grow, colour);
        heart.Disc(41, 19, 13 + grow, colour);
        heart.Polygon({7 - grow, 23, 53 + grow, 23, 30, 50 + grow}, colour);
    }
    // A clock hand on the heart: the time it brings.
    heart.Ring(30, 26, 11, 8.5f, {255, 255, 255, 255});
    heart.Line(30, 26, 30, 19, 2, {255, 255, 255, 255});
    heart.Line(30, 26, 35, 26, 2, {255, 255, 255, 255});
    ok = ok && tray.Save(folder + "tray.png") && cloud.Save(folder + "thought_cloud.png") &&
         highlight.Save(folder + "product_highlight.png") && back.Save(folder + "timer_back.png") &&
         fill.Save(folder + "timer.png") && heart.Save(folder + "heart.png");
    return ok;
}

// The status panel in the top right corner: a board with the dish standing on its holder, and
// the badge the count of completed sets is written on.
bool PanelPictures()
{
    const std::string folder = std::string(kStackerFolder) + "panel/";
    std::filesystem::create_directories(folder);
    TCanvas board(220, 200);
    board.RoundedBox(0, 0, 220, 200, 26, kInk);
    board.ShadedBox(5, 5, 215, 195, 22, {250, 240, 215, 255}, {225, 200, 160, 255});
    board.RoundedBox(14, 14, 206, 186, 18, {255, 250, 235, 255});
    TCanvas holder(150, 40);
    holder.RoundedBox(0, 14, 150, 36, 8, kInk);
    holder.ShadedBox(3, 17, 147, 33, 6, {200, 150, 90, 255}, {140, 95, 50, 255});
    holder.RoundedBox(60, 30, 90, 40, 3, kInk);
    TCanvas badge(96, 60);
    badge.RoundedBox(0, 0, 96, 60, 24, kInk);
    badge.ShadedBox(4, 4, 92, 56, 20, {255, 220, 100, 255}, {240, 160, 40, 255});
    badge.Star(20, 30, 12, 5, 5, {255, 250, 220, 255});
    return board.Save(folder + "background.png") && holder.Save(folder + "holder.png") &&
           badge.Save(folder + "sets_back.png");
}

// The catch sounds: a soft pop for a good product, a low thud for a bad one, a burst for a bomb;
// a rising arpeggio for a completed order and a brighter one for a run; a tick under five seconds.
bool StackerSounds()
{
    const std::string folder = "audio/sfx/minigame_stacker/";
    std::filesystem::create_directories(folder);
    return Tones(folder + "timer_warning.ogg", 0.3, {{0.0, 1568, 0.08}, {0.12, 1175, 0.1}}, 0.2, 5150u) &&
           Tones(folder + "catch_good.ogg", 0.25, {{0.0, 880, 0.12}, {0.03, 1320, 0.12}}, 0.05, 61u) &&
           Tones(folder + "catch_bad.ogg", 0.45, {{0.0, 147, 0.35}, {0.05, 110, 0.35}}, 0.25, 62u) &&
           Tones(folder + "catch_bomb.ogg", 0.9, {{0.0, 73, 0.8}, {0.0, 98, 0.6}}, 0.9, 63u) &&
           Tones(folder + "stack_collected.ogg", 0.7, {{0.0, 784, 0.3}, {0.1, 988, 0.3}, {0.2, 1175, 0.4}}, 0.0) &&
           Tones(folder + "stack_collected_bonus.ogg", 0.8,
                 {{0.0, 1047, 0.3}, {0.08, 1319, 0.3}, {0.16, 1568, 0.3}, {0.24, 2093, 0.45}}, 0.05, 64u);
}

} // namespace

bool StackerPack()
{
    for (const TWorldLook& world : StackerWorlds())
        if (!StackerProducts(world) || !RoomBackground(world) || !Interface(world))
            return false;
    return SharedStackerPictures() && PanelPictures() && StackerSounds();
}

} // namespace makeassets
