#include "submarine_pack.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "canvas.h"
#include "cars_pack.h"
#include "kitchen_pack.h"
#include "palette.h"
#include "room_furniture.h"
#include "room_layout.h"
#include "shape.h"
#include "shop_pack.h"
#include "submarine_hog.h"

namespace makeassets {
namespace {

namespace fs = std::filesystem;

const std::string kSubmarineFolder = "restaurants/submarine/";
const std::string kSubmarineInterior = kSubmarineFolder + "interior/";
const std::string kSubmarineKitchen = kSubmarineFolder + "kitchen/";
const std::string kSubmarineItems = kSubmarineFolder + "items/";

const TRgba kPlateSteel{120, 135, 150, 255};
const TRgba kDarkSteel{75, 88, 104, 255};
const TRgba kSubmarineBrass{205, 160, 70, 255};

// The log ride's pictures of what every restaurant shares, under the submarine's folder; what the
// submarine draws for itself (its room, its sources and products, its car) or never shows (soups,
// potatoes, cutlets, the burner granny, the meat grinder) is left out.
bool CopyShared(const std::string& from, const std::string& to, std::initializer_list<const char*> skip)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from, error))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = fs::relative(entry.path(), from).generic_string();
        if (std::any_of(skip.begin(), skip.end(),
                        [&](const char* part) { return relative.find(part) != std::string::npos; }))
            continue;
        const fs::path target = fs::path(to) / relative;
        fs::create_directories(target.parent_path());
        if (!fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error))
            return false;
    }
    return !error;
}

// ---- The room -------------------------------------------------------------------------------

// The sea beyond the viewport: deep water darkening downwards, shafts of light from above, weed
// and rocks on the sea bed, bubbles rising.
void Sea(TCanvas& c, float top, float bottom, int level)
{
    c.ShadedBox(0, top, kRoomWidth, bottom, 0, {40, 130, 170, 255}, {15, 55, 95, 255});
    for (float x = 40; x < kRoomWidth; x += 190)
        c.Polygon({x, top, x + 60, top, x + 130, bottom, x + 90, bottom}, {180, 230, 240, 28});
    // The sea bed: sand, rocks and swaying weed.
    c.Paint([&](float x, float y) { return y > bottom - 14 + 5 * std::sin(x / 47.0f) && y < bottom; },
            {170, 150, 100, 255});
    for (float x = 70; x < kRoomWidth; x += 230)
        c.Ellipse(x, bottom - 10, 26, 12, {95, 100, 110, 255});
    const TRgba weed = level == 3 ? TRgba{60, 170, 110, 255} : TRgba{50, 140, 90, 255};
    for (float x = 20; x < kRoomWidth; x += 57)
        for (float y = bottom - 8; y > bottom - 46; y -= 6)
            c.Line(x + 4 * std::sin(y / 7.0f), y, x + 4 * std::sin((y - 6) / 7.0f), y - 6, 3, weed);
    for (float x = 130; x < kRoomWidth; x += 170)
        for (int b = 0; b < 4; ++b)
            c.Ring(x + 6 * std::sin(float(b)), bottom - 30 - float(b) * 22, 4.0f - float(b) * 0.5f,
                   2.6f - float(b) * 0.4f, {210, 240, 250, 200});
}

// A steel plate with a rivet at each corner.
void RivetedPlate(TCanvas& c, float x0, float y0, float x1, float y1, TRgba steel)
{
    c.RoundedBox(x0, y0, x1, y1, 0, Mix(steel, kInk, 0.5f));
    c.ShadedBox(x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, 0, Mix(steel, kWhite, 0.12f), Mix(steel, kInk, 0.12f));
    for (const float x : {x0 + 6, x1 - 6})
        for (const float y : {y0 + 6, y1 - 6})
            c.Disc(x, y, 2.2f, Mix(steel, kInk, 0.4f));
}

// The hull wall: a long viewport onto the sea between riveted plates, split by ribs; brass frames
// and lamps at the higher levels.
bool HullWall(int level)
{
    const TRgba steel = level == 1 ? kPlateSteel : level == 2 ? TRgba{110, 140, 150, 255} : TRgba{100, 130, 160, 255};
    TCanvas wall(kRoomWidth, kWallHeight);
    for (float x = 0; x < kRoomWidth; x += 128)
    {
        RivetedPlate(wall, x, 0, x + 128, 24, steel);
        RivetedPlate(wall, x, 140, x + 128, kWallHeight, steel);
    }
    Sea(wall, 24, 140, level);
    const int ribs = level == 1 ? 8 : level == 2 ? 6 : 5;
    const TRgba rim = level == 1 ? kDarkSteel : kSubmarineBrass;
    for (int r = 0; r <= ribs; ++r)
    {
        const float x = std::clamp(float(r) * kRoomWidth / float(ribs), 8.0f, kRoomWidth - 8.0f);
        wall.RoundedBox(x - 8, 18, x + 8, 146, 3, kInk);
        wall.ShadedBox(x - 6, 20, x + 6, 144, 2, Mix(rim, kWhite, 0.2f), Mix(rim, kInk, 0.25f));
        for (float y = 32; y < 140; y += 22)
            wall.Disc(x, y, 2, Mix(rim, kInk, 0.45f));
    }
    wall.RoundedBox(0, 20, kRoomWidth, 24, 0, Mix(rim, kInk, 0.3f));
    wall.RoundedBox(0, 140, kRoomWidth, 144, 0, Mix(rim, kInk, 0.3f));
    if (level >= 2)
        for (int r = 0; r < ribs; ++r)
        {
            // Caged lamps between the ribs under the top plates.
            const float x = (float(r) + 0.5f) * kRoomWidth / float(ribs);
            wall.Disc(x, 12, 13, {255, 240, 160, 50});
            wall.RoundedBox(x - 8, 4, x + 8, 18, 6, kInk);
            wall.RoundedBox(x - 6, 6, x + 6, 16, 5, level == 3 ? TRgba{255, 230, 120, 255} : TRgba{250, 210, 110, 255});
            wall.Line(x, 4, x, 18, 1.5f, kInk);
        }
    if (level == 3)
        // Signal flags strung along the bottom plates.
        for (int f = 0; f < 40; ++f)
        {
            const TRgba flags[4] = {{220, 60, 50, 255}, {250, 210, 60, 255}, {240, 240, 240, 255}, {50, 90, 190, 255}};
            const float x = float(f) * kRoomWidth / 40.0f + 12;
            wall.Polygon({x - 9, 148, x + 9, 148, x + 9, 164, x - 9, 164}, flags[f % 4]);
        }
    return wall.Save(kSubmarineInterior + "wall0" + std::to_string(level) + ".png");
}

// The mess room's deck: plates with rivets (lino, then teak boards at the higher levels), and the
// kitchen's diamond plate behind the counter.
bool SubmarineFloor(int level)
{
    const TRgba deck[3] = {{130, 140, 150, 255}, {95, 130, 135, 255}, {165, 120, 80, 255}};
    TCanvas floor(kRoomWidth, kFloorHeight, deck[level - 1]);
    if (level < 3)
    {
        const float size = level == 1 ? 64 : 48;
        for (float y = 0; y < kFloorHeight; y += size)
            for (float x = 0; x < kRoomWidth; x += size)
                RivetedPlate(floor, x, y, x + size, y + size, deck[level - 1]);
    }
    else
    {
        for (float y = 0; y < kFloorHeight; y += 20)
        {
            floor.RoundedBox(0, y + 18, kRoomWidth, y + 20, 0, {60, 40, 30, 255}); // caulking
            for (float x = float(int(y * 3) % 150); x < kRoomWidth; x += 150)
                floor.RoundedBox(x, y, x + 1.5f, y + 18, 0, {110, 75, 50, 255});
        }
    }
    floor.ShadedBox(kKitchenLeft, kKitchenTop, kRoomWidth, kFloorHeight, 0, {150, 155, 160, 255}, {120, 125, 130, 255});
    for (float y = kKitchenTop + 8; y < kFloorHeight; y += 16)
        for (float x = kKitchenLeft + 8 + (int(y) / 16 % 2) * 8; x < kRoomWidth; x += 16)
            floor.Line(x - 3, y + 2, x + 3, y - 2, 2.5f, {175, 180, 185, 255}); // diamond plate
    return floor.Save(kSubmarineInterior + "floor0" + std::to_string(level) + ".png");
}

// The bought kitchen floor over the diamond plate: blue and white tiles, then yellow and black
// checks.
bool SubmarineKitchenFloor(int level)
{
    TCanvas floor(kKitchenWidth, kKitchenHeight);
    const float tile = level == 1 ? 32 : 40;
    const TRgba a = level == 1 ? TRgba{230, 240, 245, 255} : TRgba{240, 200, 60, 255};
    const TRgba b = level == 1 ? TRgba{60, 120, 180, 255} : TRgba{50, 50, 60, 255};
    for (int row = 0; float(row) * tile < kKitchenHeight; ++row)
        for (int column = 0; float(column) * tile < kKitchenWidth; ++column)
        {
            const float x = float(column) * tile, y = float(row) * tile;
            floor.RoundedBox(x, y, x + tile, y + tile, 0, (row + column) % 2 ? a : b);
            floor.RoundedBox(x, y, x + tile, y + 1.5f, 0, Mix(b, kInk, 0.4f));
        }
    return floor.Save(kSubmarineInterior + "floor_kitchen0" + std::to_string(level) + ".png");
}

// The mat under the mess tables: a round red mat with a compass rose, then a long blue runner with
// anchors (the shop's hints name them by these colours).
bool SubmarineFloorDecor(int level)
{
    TCanvas mat(400, 120);
    if (level == 1)
    {
        mat.Ellipse(200, 60, 196, 56, kInk);
        mat.Ellipse(200, 60, 192, 53, {165, 40, 45, 255});
        mat.Ellipse(200, 60, 170, 46, {230, 220, 190, 255});
        mat.Ellipse(200, 60, 162, 42, {165, 40, 45, 255});
        mat.Polygon({200, 22, 210, 60, 200, 98, 190, 60}, kGold);
        mat.Polygon({120, 60, 200, 52, 280, 60, 200, 68}, kGold);
        mat.Disc(200, 60, 6, {200, 60, 50, 255});
    }
    else
    {
        mat.RoundedBox(6, 4, 394, 116, 8, kInk);
        mat.RoundedBox(8, 6, 392, 114, 7, {30, 55, 105, 255});
        mat.RoundedBox(20, 16, 380, 104, 5, {235, 225, 200, 255});
        mat.RoundedBox(26, 22, 374, 98, 4, {40, 70, 120, 255});
        for (float x = 80; x < 360; x += 80)
        {
            // An anchor: ring, shank, stock and flukes.
            mat.Ring(x, 38, 7, 4, kGold);
            mat.Line(x, 44, x, 82, 4, kGold);
            mat.Line(x - 12, 52, x + 12, 52, 4, kGold);
            mat.Line(x - 16, 74, x, 84, 4, kGold);
            mat.Line(x + 16, 74, x, 84, 4, kGold);
        }
    }
    return mat.Save(kSubmarineInterior + "floor_decor0" + std::to_string(level) + ".png");
}

// The three wall pieces bought for the mess room, each in two looks: a lifebuoy, a ship's wheel
// and a depth gauge.
bool SubmarineDecor()
{
    for (int level = 1; level <= 2; ++level)
    {
        TCanvas buoy(100, 100);
        buoy.Ring(50, 50, 42, 22, kInk);
        buoy.Ring(50, 50, 39, 25, kWhite);
        for (int q = 0; q < 4; ++q)
        {
            const float a = float(q) * 1.5708f + 0.4f;
            buoy.PaintWithin(
                0, 0, 100, 100,
                [a](float x, float y) {
                    const float d = std::hypot(x - 50, y - 50), t = std::atan2(y - 50, x - 50);
                    const float u = std::remainder(t - a, 6.2832f);
                    return d > 25 && d < 39 && std::fabs(u) < 0.38f;
                },
                level == 1 ? TRgba{220, 70, 50, 255} : TRgba{240, 140, 40, 255});
        }
        if (level == 2)
            buoy.Ring(50, 50, 46, 43, kSubmarineBrass);
        TCanvas wheel(100, 100);
        const TRgba wood = level == 1 ? TRgba{150, 95, 55, 255} : TRgba{120, 70, 40, 255};
        for (int s = 0; s < 8; ++s)
        {
            const float a = float(s) * 0.7854f;
            wheel.Line(50 + 10 * std::cos(a), 50 + 10 * std::sin(a), 50 + 46 * std::cos(a), 50 + 46 * std::sin(a), 7,
                       kInk);
            wheel.Line(50 + 10 * std::cos(a), 50 + 10 * std::sin(a), 50 + 45 * std::cos(a), 50 + 45 * std::sin(a), 4,
                       wood);
        }
        wheel.Ring(50, 50, 36, 26, kInk);
        wheel.Ring(50, 50, 34, 28, wood);
        wheel.Disc(50, 50, 11, kInk);
        wheel.Disc(50, 50, 8, level == 1 ? wood : kSubmarineBrass);
        TCanvas gauge(100, 100);
        gauge.Disc(50, 50, 42, kInk);
        gauge.Disc(50, 50, 39, level == 1 ? kPlateSteel : kSubmarineBrass);
        gauge.Disc(50, 50, 31, kCream);
        for (int tick = 0; tick < 10; ++tick)
        {
            const float a = 2.4f + float(tick) * 0.5f;
            gauge.Line(50 + 24 * std::cos(a), 50 + 24 * std::sin(a), 50 + 29 * std::cos(a), 50 + 29 * std::sin(a), 2,
                       kInk);
        }
        gauge.Line(50, 50, 68, 36, 3, {200, 50, 45, 255});
        gauge.Disc(50, 50, 4, kInk);
        if (!buoy.Save(kSubmarineInterior + "decor10" + std::to_string(level) + ".png") ||
            !wheel.Save(kSubmarineInterior + "decor20" + std::to_string(level) + ".png") ||
            !gauge.Save(kSubmarineInterior + "decor30" + std::to_string(level) + ".png"))
            return false;
    }
    return true;
}

// The centre table of the shop's preview (where the blenders stand) and the serving counter's
// steel top.
bool Tables()
{
    TCanvas centre(200, 70);
    centre.RoundedBox(0, 0, 200, 44, 6, kInk);
    centre.ShadedBox(3, 3, 197, 41, 4, {180, 195, 205, 255}, {130, 145, 160, 255});
    for (float x : {16.0f, 176.0f})
        centre.RoundedBox(x, 40, x + 8, 70, 2, kDarkSteel);
    TCanvas counter(824, 40);
    counter.RoundedBox(0, 0, 824, 40, 4, kInk);
    counter.ShadedBox(2, 2, 822, 16, 3, {200, 210, 220, 255}, {160, 175, 190, 255});
    counter.ShadedBox(2, 16, 822, 38, 2, {60, 110, 150, 255}, {40, 80, 115, 255});
    for (float x = 20; x < 824; x += 60)
        counter.Disc(x, 27, 2.5f, {180, 200, 215, 255});
    return centre.Save(kSubmarineInterior + "center_table01.png") && counter.Save(kSubmarineInterior + "counter1.png");
}

// The two fish that swim past the viewport (the scenery's cars): a yellow striped one and a red
// one with big fins; each faces right, the way the scenery moves them.
bool PassingFish()
{
    struct
    {
        const char* name;
        TRgba body, fin;
    } fish[] = {{"fish_yellow", {250, 200, 50, 255}, {230, 120, 40, 255}},
                {"fish_red", {220, 70, 70, 255}, {250, 160, 120, 255}}};
    for (const auto& f : fish)
    {
        TCanvas c(64, 40);
        c.Polygon({4, 6, 22, 20, 4, 34}, kInk);
        c.Polygon({7, 10, 20, 20, 7, 30}, f.fin);
        c.Ellipse(38, 20, 24, 14, kInk);
        c.Ellipse(38, 20, 22, 12, f.body);
        c.Polygon({30, 8, 44, 2, 46, 10}, f.fin);
        for (const float x : {30.0f, 40.0f})
            c.Line(x, 10, x, 30, 3, Mix(f.body, kWhite, 0.5f));
        c.Disc(52, 17, 4, kWhite);
        c.Disc(53, 17, 2.2f, kInk);
        if (!c.Save(kSubmarineFolder + f.name + ".png"))
            return false;
    }
    return true;
}

// The guests' little submarine that stops at the drive-up hatch: it faces left (it comes in from
// the right), the guest shows through its bubble canopy, the same window the car of the other
// restaurants has.
bool InHull(float x, float y)
{
    const float dx = (x - kCarCx) / 118.0f, dy = (y - (kCarCy + 14)) / 38.0f;
    return dx * dx + dy * dy < 1.0f;
}
bool InCanopy(float x, float y)
{
    const float dx = (x - (kCarCx - 8)) / 56.0f, dy = (y - (kCarCy - 24)) / 46.0f;
    return y < kCarCy + 4 && dx * dx + dy * dy < 1.0f;
}

bool LittleSubmarine()
{
    TCanvas car(kCarW, kCarH);
    const TRgba paint{250, 200, 50, 255}, dark{210, 140, 30, 255};
    const auto body = [](float x, float y) {
        return InHull(x, y) || InCanopy(x, y) || (x > kCarW - 30 && x < kCarW - 4 && std::fabs(y - kCarCy - 14) < 26);
    };
    car.Paint(
        [&](float x, float y) {
            return (body(x - 2, y) || body(x + 2, y) || body(x, y - 2) || body(x, y + 2)) && !InCarWindow(x, y);
        },
        kInk);
    car.Paint(
        [&](float x, float y) {
            return body(x, y) && !InCarWindow(x + 3, y) && !InCarWindow(x - 3, y) && !InCarWindow(x, y + 3);
        },
        paint);
    car.RoundedBox(20, kCarCy + 26, kCarW - 30, kCarCy + 32, 3, dark);
    for (const float x : {70.0f, 160.0f, 190.0f})
    {
        car.Disc(x, kCarCy + 14, 8, kInk);
        car.Disc(x, kCarCy + 14, 6, {150, 210, 230, 255}); // portholes
    }
    car.Disc(16, kCarCy + 10, 7, {255, 245, 170, 255});                 // the headlamp at the bow (left)
    car.Line(kCarW - 18, kCarCy - 4, kCarW - 18, kCarCy + 32, 4, kInk); // the propeller
    car.Ellipse(kCarW - 10, kCarCy + 4, 5, 11, {200, 200, 210, 255});
    car.Ellipse(kCarW - 10, kCarCy + 24, 5, 11, {200, 200, 210, 255});
    car.Line(kCarCx + 40, kCarCy - 20, kCarCx + 40, kCarCy - 52, 4, kInk); // the periscope
    car.RoundedBox(kCarCx + 36, kCarCy - 58, kCarCx + 58, kCarCy - 50, 2, kInk);
    TCanvas back(kCarW, kCarH);
    back.Paint([](float x, float y) { return InCarWindow(x, y); }, {40, 90, 110, 255});
    back.RoundedBox(kCarCx + 6, kCarCy - 50, kCarCx + 40, kCarCy - 6, 8, {60, 80, 150, 255});
    return car.Save(kSubmarineFolder + "car.png") && back.Save(kSubmarineFolder + "car_back.png");
}

// ---- The kitchen ----------------------------------------------------------------------------

// One product picture in up to three frames: the frame f misses a bite from the right edge.
bool ProductBitten(float x, float y, int frame, int frames)
{
    if (frame == 0)
        return false;
    const float reach = 40.0f - 26.0f * float(frame) / float(frames);
    return x > reach && (x - reach) * (x - reach) + (y - 24) * (y - 24) < 200;
}

// Writes name.png: a still picture, or bite frames side by side with their sequence file.
bool Product(const std::string& name, int frames,
             const std::function<void(TCanvas&, float left, const std::function<TShape(TShape)>& cut)>& paint)
{
    TCanvas sheet(kItemSize * frames, kItemSize);
    for (int frame = 0; frame < frames; ++frame)
    {
        const float left = float(kItemSize * frame);
        paint(sheet, left, [=](TShape shape) {
            return [=](float x, float y) { return !ProductBitten(x - left, y, frame, frames) && shape(x - left, y); };
        });
    }
    if (frames > 1)
    {
        std::ofstream xml(kSubmarineItems + name + ".xml", std::ios::binary);
        xml << "<?xml version=\"1.0\"?>\n<!-- " << name << ": whole, then bite by bite. -->\n<sequence name=\"" << name
            << "\">\n  <img name=\"" << name << ".png\" w=\"" << kItemSize * frames << "\" h=\"" << kItemSize
            << "\"/>\n  <framelist>\n";
        for (int frame = 0; frame < frames; ++frame)
            xml << "    <frame name=\"bite" << frame << "\" x=\"" << kItemSize * frame << "\" y=\"0\" w=\"" << kItemSize
                << "\" h=\"" << kItemSize << "\" regx=\"24\" regy=\"24\"/>\n";
        xml << "  </framelist>\n</sequence>\n";
        if (!xml)
            return false;
    }
    return sheet.Save(kSubmarineItems + name + ".png");
}

TShape Grown(TShape shape, float by)
{
    return [=](float x, float y) {
        return shape(x, y) || shape(x - by, y) || shape(x + by, y) || shape(x, y - by) || shape(x, y + by);
    };
}

// A slice of bread: a rounded top over a square, crust around a soft middle.
bool BreadProduct(const std::string& name, TRgba crust, TRgba crumb, bool seeds)
{
    return Product(name, 3, [=](TCanvas& c, float, const std::function<TShape(TShape)>& cut) {
        const TShape slice = [](float x, float y) {
            return (x >= 8 && x <= 40 && y >= 18 && y <= 42) || (x - 16) * (x - 16) + (y - 18) * (y - 18) <= 100 ||
                   (x - 32) * (x - 32) + (y - 18) * (y - 18) <= 100;
        };
        const TShape soft = [](float x, float y) {
            return (x >= 11 && x <= 37 && y >= 19 && y <= 39) || (x - 16) * (x - 16) + (y - 18) * (y - 18) <= 56 ||
                   (x - 32) * (x - 32) + (y - 18) * (y - 18) <= 56;
        };
        c.Paint(cut(Grown(slice, 1.5f)), kInk);
        c.Paint(cut(slice), crust);
        c.Paint(cut(soft), crumb);
        if (seeds)
            for (const auto& [x, y] : {std::pair{16.0f, 22.0f}, {28.0f, 28.0f}, {20.0f, 34.0f}, {31.0f, 17.0f}})
                c.Paint(cut(Ellipse(x, y, 2.2f, 1.2f)), Mix(crust, kInk, 0.3f));
    });
}

bool Sandwiches();

bool SubmarineProducts()
{
    const bool breads = BreadProduct("white_bread", {215, 165, 90, 255}, {250, 240, 215, 255}, false) &&
                        BreadProduct("brown_bread", {120, 70, 35, 255}, {170, 115, 65, 255}, true);
    const bool ham = Product("ham", 3, [](TCanvas& c, float, const std::function<TShape(TShape)>& cut) {
        const TShape slice = Ellipse(24, 28, 19, 12);
        c.Paint(cut(Grown(slice, 1.5f)), kInk);
        c.Paint(cut(slice), {240, 150, 160, 255});
        c.Paint(cut(Ellipse(24, 28, 14, 8)), {230, 120, 135, 255});
        c.Paint(cut(Ellipse(18, 25, 4, 2)), {250, 215, 220, 255});
        c.Paint(cut(Ellipse(30, 31, 3, 1.5f)), {250, 215, 220, 255});
    });
    const bool lettuce = Product("lettuce", 3, [](TCanvas& c, float, const std::function<TShape(TShape)>& cut) {
        const TShape leaf = [](float x, float y) {
            const float r = 14 + 3 * std::sin(std::atan2(y - 24, x - 24) * 7);
            return (x - 24) * (x - 24) / 1.6f + (y - 24) * (y - 24) * 1.2f <= r * r;
        };
        c.Paint(cut(Grown(leaf, 1.5f)), kInk);
        c.Paint(cut(leaf), {110, 190, 70, 255});
        c.Paint(cut([](float x, float y) { return std::fabs(y - 24) < 1.2f && x > 8 && x < 40; }),
                {190, 235, 140, 255});
    });
    const bool tomato = Product("tomato", 3, [](TCanvas& c, float, const std::function<TShape(TShape)>& cut) {
        for (const float x : {16.0f, 32.0f})
        {
            c.Paint(cut(Ellipse(x, 26, 11, 10)), kInk);
            c.Paint(cut(Ellipse(x, 26, 9.5f, 8.5f)), {220, 50, 40, 255});
            c.Paint(cut(Ellipse(x, 26, 6, 5)), {245, 120, 100, 255});
            for (const float s : {-2.5f, 2.5f})
                c.Paint(cut(Ellipse(x + s, 26, 1.2f, 2)), {250, 220, 120, 255});
        }
    });
    // The juices: a tall glass with a straw and a slice on the rim (still pictures, for the dish and
    // for the guest's table).
    const auto juice = [](const std::string& name, TRgba drink, TRgba fruit) {
        TCanvas c(kItemSize, kItemSize);
        c.Polygon({12, 6, 36, 6, 33, 46, 15, 46}, kInk);
        c.Polygon({14, 8, 34, 8, 31.5f, 44, 16.5f, 44}, {220, 240, 250, 255});
        c.Polygon({14.5f, 14, 33.5f, 14, 31.5f, 44, 16.5f, 44}, drink);
        c.Polygon({16, 16, 19, 16, 18, 42, 17, 42}, Mix(drink, kWhite, 0.35f));
        c.Line(27, 2, 22, 30, 2.5f, {230, 60, 120, 255});
        c.Disc(36, 10, 7, kInk);
        c.Disc(36, 10, 5.5f, fruit);
        c.Disc(36, 10, 3, Mix(fruit, kWhite, 0.5f));
        return c.Save(kSubmarineItems + name + ".png");
    };
    return breads && ham && lettuce && tomato && Sandwiches() &&
           juice("orange_juice", {250, 150, 30, 255}, {250, 180, 40, 255}) &&
           juice("green_juice", {130, 200, 60, 255}, {150, 220, 80, 255});
}

// The finished sandwiches as the dish shows them (the items file's overrides): seen from the side,
// a slice of bread below, the meat or ham, the lettuce or tomato, and a slice on top, bitten from
// the right.
bool Sandwiches()
{
    struct sBread
    {
        const char* name;
        TRgba crust, crumb;
    };
    const sBread breads[] = {{"white", {215, 165, 90, 255}, {250, 240, 215, 255}},
                             {"brown", {120, 70, 35, 255}, {170, 115, 65, 255}}};
    struct sFilling
    {
        const char* name;
        TRgba colour;
    };
    const sFilling fillings[] = {{"meat", {150, 75, 45, 255}}, {"ham", {240, 150, 160, 255}}};
    struct sGreen
    {
        const char* name;
        TRgba colour;
    };
    const sGreen greens[] = {{"", {0, 0, 0, 0}}, {"_lettuce", {110, 190, 70, 255}}, {"_tomato", {220, 50, 40, 255}}};
    for (const sBread& bread : breads)
        for (const sFilling& filling : fillings)
            for (const sGreen& green : greens)
            {
                const std::string name = std::string("sandwich_") + bread.name + "_" + filling.name + green.name;
                const bool ok = Product(name, 3, [&](TCanvas& c, float, const std::function<TShape(TShape)>& cut) {
                    const auto layer = [&](float top, float bottom, float radius, TRgba colour) {
                        const TShape shape = [=](float x, float y) {
                            const float dx = std::max({0.0f, 8 + radius - x, x - (40 - radius)});
                            const float dy = std::max({0.0f, top + radius - y, y - (bottom - radius)});
                            return x >= 8 && x <= 40 && y >= top && y <= bottom && dx * dx + dy * dy <= radius * radius;
                        };
                        c.Paint(cut(Grown(shape, 1.2f)), kInk);
                        c.Paint(cut(shape), colour);
                    };
                    layer(32, 40, 3, bread.crust);
                    layer(33, 38, 2, bread.crumb);
                    layer(26, 32, 3, filling.colour);
                    if (green.name[0] != '\0')
                        layer(21, 26, 2.5f, green.colour);
                    layer(10, 21, 6, bread.crust);
                    layer(13, 20, 4, bread.crumb);
                });
                if (!ok)
                    return false;
            }
    return true;
}

// A source on the front work tables or the centre table: a box of 64 x 64 holding its product.
bool SubmarineSources()
{
    const auto box = [](const std::string& name, TRgba outside, TRgba inside,
                        const std::function<void(TCanvas&)>& fill) {
        TCanvas c(64, 64);
        c.RoundedBox(2, 14, 62, 62, 8, kInk);
        c.ShadedBox(5, 17, 59, 59, 6, outside, Mix(outside, kInk, 0.25f));
        c.RoundedBox(9, 20, 55, 34, 4, inside);
        fill(c);
        return c.Save(kSubmarineKitchen + name + ".png");
    };
    const TRgba steel{175, 190, 200, 255}, crate{180, 130, 70, 255};
    const auto slices = [](TCanvas& c, TRgba crust, TRgba crumb) {
        for (int s = 0; s < 3; ++s)
        {
            const float x = 16 + float(s) * 14;
            c.RoundedBox(x - 7, 4 + float(s) * 2, x + 7, 32, 6, kInk);
            c.RoundedBox(x - 5.5f, 5.5f + float(s) * 2, x + 5.5f, 30.5f, 5, crust);
            c.RoundedBox(x - 3.5f, 8 + float(s) * 2, x + 3.5f, 29, 3, crumb);
        }
    };
    return box("meat_tray", steel, {200, 215, 225, 255},
               [](TCanvas& c) {
                   for (const float x : {20.0f, 42.0f})
                   {
                       c.Ellipse(x, 24, 11, 8, kInk);
                       c.Ellipse(x, 24, 9.5f, 6.5f, {200, 70, 80, 255});
                       c.Ellipse(x - 2, 22, 3, 2, {245, 210, 210, 255});
                   }
               }) &&
           box("ham_board", {190, 140, 90, 255}, {215, 170, 115, 255},
               [](TCanvas& c) {
                   c.Ellipse(32, 24, 22, 13, kInk);
                   c.Ellipse(32, 24, 20, 11, {240, 150, 160, 255});
                   c.Ellipse(32, 24, 14, 7, {230, 120, 135, 255});
                   c.Disc(20, 24, 4, {250, 225, 225, 255}); // the bone end
               }) &&
           box("breadbin1", steel, {90, 100, 110, 255},
               [&](TCanvas& c) {
                   slices(c, {215, 165, 90, 255}, {250, 240, 215, 255});
               }) &&
           box("breadbin2", steel, {90, 100, 110, 255},
               [&](TCanvas& c) {
                   slices(c, {120, 70, 35, 255}, {170, 115, 65, 255});
               }) &&
           box("greenbin1", crate, {120, 80, 40, 255},
               [](TCanvas& c) {
                   for (const float x : {18.0f, 32.0f, 46.0f})
                   {
                       c.Disc(x, 22, 10, kInk);
                       c.Disc(x, 22, 8.5f, {110, 190, 70, 255});
                       c.Line(x - 4, 22, x + 4, 18, 1.5f, {190, 235, 140, 255});
                   }
               }) &&
           box("greenbin2", crate, {120, 80, 40, 255}, [](TCanvas& c) {
               for (const float x : {18.0f, 32.0f, 46.0f})
               {
                   c.Disc(x, 22, 9, kInk);
                   c.Disc(x, 22, 7.5f, {220, 50, 40, 255});
                   c.Star(x, 15, 4, 1.5f, 5, {60, 140, 50, 255});
               }
           });
}

// ---- Files ----------------------------------------------------------------------------------

// Every piece the room reads, at its place in the submarine.
bool SubmarineInteriorFile()
{
    std::ofstream file("config/submarine/interior.xml", std::ios::binary);
    file << R"(<?xml version="1.0"?>
<!-- The submarine's room: each piece's centre and layer. The mess room takes the deck under the
     hull's viewport, the guests' line and the hatch the left strip; the serving counter (250, what
     stands on it 260) closes the galley's diamond plate, where a row of stoves, the centre table with
     the greens and the blenders, and the granny's juice table stand against the counter (265 to 270)
     and the work tables (26) stand at the front. The wall's pieces hang on layer 6, over the fish
     (scenery layer 5) that swim past the viewport. -->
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
  <interior01_1 pos_x="590" pos_y="82" layer="6"/>
  <interior01_2 pos_x="590" pos_y="82" layer="6"/>
  <interior02_1 pos_x="740" pos_y="82" layer="6"/>
  <interior02_2 pos_x="740" pos_y="82" layer="6"/>
  <interior03_1 pos_x="900" pos_y="82" layer="6"/>
  <interior03_2 pos_x="900" pos_y="82" layer="6"/>
  <floor_decor pos_x="539" pos_y="320" layer="1"/>
  <food_holder_table01 pos_x="320" pos_y="408" layer="255"/>
  <food_holder_table02 pos_x="420" pos_y="408" layer="255"/>
  <center_table_w1 pos_x="650" pos_y="520" layer="265"/>
  <center_table_w2 pos_x="700" pos_y="520" layer="265"/>
  <mc_heart_keep pos_x="985" pos_y="408" layer="255"/>
  <customer_table01 pos_x="309" pos_y="300" layer="95"/>
  <customer_table02 pos_x="539" pos_y="300" layer="95"/>
  <customer_table03 pos_x="769" pos_y="300" layer="95"/>
  <!-- The shop's preview: the centre table under the blenders, the second raw table and the
       granny at her juice table. -->
  <center_table01 pos_x="772" pos_y="530" layer="264"/>
  <right_table_raw02 pos_x="690" pos_y="600" layer="25"/>
  <granny pos_x="930" pos_y="505" layer="267"/>
)" << ShopInteriorBorders()
         << "</interior>\n";
    return bool(file);
}

} // namespace

bool SubmarinePack()
{
    for (const std::string& folder :
         {kSubmarineInterior, kSubmarineKitchen, kSubmarineItems, kSubmarineFolder + "chairs",
          kSubmarineFolder + "objects/food_holder_st", std::string("config/submarine"), std::string("shop/submarine")})
        fs::create_directories(folder);
    bool ok = CopyShared("restaurants/log_ride", "restaurants/submarine",
                         {"potato", "cutlet", "soup", "primus", "granny/", "meat_chopper", "minced_meat", "bread_for_",
                          "breadbin", "center_table01", "wall0", "floor", "decor", "counter1", "car", "meat_tray"}) &&
              CopyShared("shop/log_ride", "shop/submarine", {"primus", "meat_chopper"});
    std::error_code error;
    fs::copy_file("config/log_ride/c_car_window_curve.xml", "config/submarine/c_car_window_curve.xml",
                  fs::copy_options::overwrite_existing, error);
    ok = ok && !error;
    ok = ok &&
         RoomFurniture(kSubmarineInterior, kSubmarineFolder + "objects/food_holder_st/", kSubmarineFolder + "chairs/");
    for (int level = 1; level <= 3; ++level)
        ok = ok && HullWall(level) && SubmarineFloor(level);
    for (int level = 1; level <= 2; ++level)
        ok = ok && SubmarineKitchenFloor(level) && SubmarineFloorDecor(level);
    return ok && SubmarineDecor() && Tables() && PassingFish() && LittleSubmarine() && SubmarineProducts() &&
           SubmarineSources() && SubmarineInteriorFile() && SubmarineHiddenObjectScenes();
}

} // namespace makeassets
