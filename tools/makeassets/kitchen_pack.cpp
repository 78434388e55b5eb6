/*
 * Draws the log ride kitchen's pictures from geometric shapes and saves them as PNG files, with
 * XML frame lists for the animated ones, a few tones and one curve. Products() describes each dish
 * as a stack of coloured layers, PaintPicture() rasterises such a stack, and WritePicture() turns
 * it into a still or a sheet of bite frames. Sources() uses the same descriptions again to lay a
 * sample on some crates, so a change to a product shows there too. The machine and the bin are
 * painted straight onto sheets. KitchenPack() creates the folders before any writer runs and stops
 * at the first failure.
 */
#include "kitchen_pack.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "curve_writer.h"
#include "palette.h"
#include "shape.h"
#include "synth.h"

namespace makeassets {
namespace {

// The trailing slash matters, because file names are appended to this string directly.
constexpr const char* kLogRideItems = "restaurants/log_ride/items/";

// A disc whose edge counts as inside; comparing squared distances avoids a square root.
TShape Circle(float cx, float cy, float r)
{
    // The capture is by value because the returned shape outlives this call's parameters.
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
// A rectangle given by two corners, not by a corner and a size; swapped corners give an empty
// shape.
TShape Box(float x0, float y0, float x1, float y1)
{
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

struct TLayer
{
    // A test that answers whether a point lies inside, in the picture's own 48 x 48 coordinates.
    TShape shape;
    TRgba colour;
};

// One product picture: layers painted in order, with an outline under the first.
struct TProductPicture
{
    // Serves as the file name, the sequence name in the XML and the key by which other code finds
    // the picture.
    std::string name;
    // Must hold at least one layer, since PaintPicture() takes the outline from the front one.
    // Later layers cover earlier ones.
    std::vector<TLayer> layers;
    int frames; // 1: a still picture; more: bite frames, each missing a bigger bite
};

// The bite of frame f: discs taken from the right edge, growing with every frame.
bool Bitten(float x, float y, int frame, int frames)
{
    // Without this exit the whole dish would already be cut at x > 40, where the bowl, for one,
    // reaches x = 44.
    if (frame == 0)
        return false;
    // The left limit of the bite. With 3 frames it is about 31.3 in frame 1 and 22.7 in frame 2;
    // with 2 frames it is 27 in frame 1.
    const float reach = 40.0f - 26.0f * float(frame) / float(frames);
    return (x > reach && (x - reach) * (x - reach) + (y - 20) * (y - 20) < 180) ||
           (x > reach + 4 && (x - reach - 4) * (x - reach - 4) + (y - 32) * (y - 32) < 150);
}

// Paints one frame with its top left corner at (left, top). Nothing clips the shapes to the
// frame's cell, so a layer that leaves the 48 x 48 square would run into the neighbouring frame of
// a sheet.
void PaintPicture(TCanvas& c, const TProductPicture& picture, float left, int frame, float top = 0)
{
    // Shifts canvas points back into picture coordinates before testing them, so that shapes and
    // bites need not know where the frame lies.
    const auto moved = [&](const TShape& shape) {
        return [=](float x, float y) {
            return !Bitten(x - left, y - top, frame, picture.frames) && shape(x - left, y - top);
        };
    };
    // Only the first layer gets an outline, so it should be the one that forms the silhouette.
    const TShape& first = picture.layers.front().shape;
    // The outline is the first shape tested at the point itself and 1.5 pixels to each side, which
    // widens it by that much along both axes. The bite is applied to the widened shape as well, so
    // a bitten edge shows no ink.
    c.Paint(moved([first](float x, float y) {
                return first(x, y) || first(x - 1.5f, y) || first(x + 1.5f, y) || first(x, y - 1.5f) ||
                       first(x, y + 1.5f);
            }),
            kInk);
    for (const TLayer& layer : picture.layers)
        c.Paint(moved(layer.shape), layer.colour);
}

// A still picture, or a sheet of bite frames with its animation file (frames only, no timeline:
// the dish visual steps them itself).
bool WritePicture(const TProductPicture& picture)
{
    const std::string base = std::string(kLogRideItems) + picture.name;
    if (picture.frames == 1)
    {
        TCanvas c(kItemSize, kItemSize);
        PaintPicture(c, picture, 0, 0);
        return c.Save(base + ".png");
    }
    // The frames stand side by side, so a dish with 3 frames gives a sheet 144 pixels wide.
    TCanvas sheet(kItemSize * picture.frames, kItemSize);
    for (int frame = 0; frame < picture.frames; ++frame)
        PaintPicture(sheet, picture, float(kItemSize * frame), frame);
    std::ofstream xml(base + ".xml", std::ios::binary);
    xml << "<?xml version=\"1.0\"?>\n<!-- " << picture.name << ": whole, then bite by bite. -->\n<sequence name=\""
        << picture.name << "\">\n  <img name=\"" << picture.name << ".png\" w=\"" << kItemSize * picture.frames
        << "\" h=\"" << kItemSize << "\"/>\n  <framelist>\n";
    // The x offsets must match those used for painting above: frame 2 starts at 96 in both. The
    // registration point 24, 24 is the middle of a 48 pixel frame and has to follow kItemSize if
    // that changes.
    for (int frame = 0; frame < picture.frames; ++frame)
        xml << "    <frame name=\"bite" << frame << "\" x=\"" << kItemSize * frame << "\" y=\"0\" w=\"" << kItemSize
            << "\" h=\"" << kItemSize << "\" regx=\"24\" regy=\"24\"/>\n";
    xml << "  </framelist>\n</sequence>\n";
    // An XML file that could not be opened leaves its stream in a failed state, which is reported
    // here together with a failed picture.
    return sheet.Save(base + ".png") && bool(xml);
}

// Raw, ready and burnt members of a family share a shape in three colourings.
struct TFamilyColours
{
    // The family calls below fill these by position, so the order must stay raw, ready, burnt.
    TRgba raw, ready, burnt;
};

std::vector<TProductPicture> Products()
{
    std::vector<TProductPicture> products;
    // Adds three pictures for one name, for example "meat_raw", "meat" and "meat_bad". The first
    // shape takes the colour of the state, and the others share the detail colour. Only the ready
    // picture gets 3 frames; the other two are stills. The shape list must not be empty.
    const auto family = [&](const std::string& name, const std::vector<TShape>& shapes, TFamilyColours colours,
                            TRgba detail) {
        const std::string raw = name + "_raw", burnt = name + "_bad";
        for (const auto& [suffix, colour, frames] :
             {std::tuple{raw, colours.raw, 1}, std::tuple{name, colours.ready, 3}, std::tuple{burnt, colours.burnt, 1}})
        {
            TProductPicture picture{suffix, {}, frames};
            picture.layers.push_back({shapes[0], colour});
            for (size_t i = 1; i < shapes.size(); ++i)
                picture.layers.push_back({shapes[i], detail});
            products.push_back(picture);
        }
    };
    // A bowl with its soup: the bowl below, the soup as its top.
    const TShape bowl = [](float x, float y) {
        // The lower half of an ellipse centred at (24, 22) with radii 20 and 18, so it ends at y =
        // 40.
        return y > 22 && y < 40 && (x - 24) * (x - 24) / 400.0f + (y - 22) * (y - 22) / 324.0f <= 1;
    };
    const TShape soupTop = Ellipse(24, 23, 19, 5);
    family("soup_clam", {soupTop, Circle(18, 23, 2.5f), Circle(28, 22, 2.5f)},
           {{225, 220, 190, 255}, {240, 225, 170, 255}, {90, 70, 50, 255}}, {200, 150, 120, 255});
    family("soup_tomato", {soupTop, Circle(20, 23, 2), Circle(30, 23, 2)},
           {{240, 160, 150, 255}, {225, 70, 50, 255}, {80, 40, 30, 255}}, {250, 230, 200, 255});
    // Puts the bowl under every picture made so far, which at this point means the six soups. The
    // loop must stay after the soup families and before the meat, or other dishes would get a bowl
    // too. As the front layer the bowl also receives the outline.
    for (auto& picture : products)
        picture.layers.insert(picture.layers.begin(), {bowl, {120, 150, 210, 255}});
    family("meat", {Ellipse(24, 26, 18, 12), Ellipse(17, 24, 4, 3)},
           {{230, 110, 120, 255}, {150, 80, 45, 255}, {50, 35, 30, 255}}, {250, 240, 230, 255});
    family("cutlet", {Ellipse(24, 26, 16, 10), Box(12, 24, 36, 26)},
           {{240, 150, 150, 255}, {215, 160, 70, 255}, {70, 50, 35, 255}}, {250, 210, 120, 255});
    // The three fries form a single shape, so they take one colour and are outlined together.
    family("potato", {[](float x, float y) {
               return (std::abs(x - 16) < 4 && y > 12 && y < 38) || (std::abs(x - 24) < 4 && y > 10 && y < 38) ||
                      (std::abs(x - 32) < 4 && y > 14 && y < 38);
           }},
           {{220, 200, 150, 255}, {250, 200, 60, 255}, {80, 60, 30, 255}}, kWhite);
    // Raw potatoes are whole tubers, not fries.
    for (auto& picture : products)
        if (picture.name == "potato_raw")
            picture.layers = {{Ellipse(20, 28, 10, 8), {190, 150, 90, 255}},
                              {Ellipse(31, 24, 9, 7), {200, 160, 100, 255}}};
    products.push_back({"bread_for_soup",
                        {{Ellipse(24, 28, 18, 11), {200, 140, 70, 255}}, {Box(14, 24, 34, 26), {240, 200, 140, 255}}},
                        3});
    products.push_back({"bread_for_meat",
                        {{Ellipse(24, 32, 19, 7), {225, 170, 90, 255}},
                         {Ellipse(24, 22, 19, 8), {210, 150, 70, 255}},
                         {Circle(18, 19, 1.5f), kWhite},
                         {Circle(28, 18, 1.5f), kWhite}},
                        3});
    products.push_back({"souse_white",
                        {{Ellipse(24, 30, 14, 6), {250, 250, 235, 255}}, {Circle(20, 20, 4), {250, 250, 235, 255}}},
                        2});
    products.push_back(
        {"souse_red", {{Ellipse(24, 30, 14, 6), {220, 40, 40, 255}}, {Circle(28, 20, 4), {220, 40, 40, 255}}}, 2});
    products.push_back(
        {"cola", {{Box(15, 8, 33, 42), {200, 230, 245, 255}}, {Box(17, 14, 31, 40), {90, 45, 25, 255}}}, 3});
    products.push_back(
        {"ice", {{Box(16, 14, 26, 24), {200, 240, 255, 255}}, {Box(24, 22, 34, 32), {180, 230, 250, 255}}}, 1});
    products.push_back(
        {"coffee",
         {{Box(12, 18, 34, 40), kWhite}, {Ellipse(23, 19, 10, 3), {100, 60, 30, 255}}, {Circle(38, 29, 5), kWhite}},
         3});
    products.push_back({"dessert",
                        {{Box(12, 24, 36, 40), {250, 180, 200, 255}},
                         {Box(12, 20, 36, 24), kWhite},
                         {Circle(24, 15, 4), {220, 30, 60, 255}}},
                        3});
    // An outer disc minus an inner one. The outline widens the ring inwards as well, so along the
    // axes the hole shrinks from radius 5 to 3.5. The icing covers radii 6 to 10 and leaves dough
    // visible on both sides.
    const TShape ring = [](float x, float y) { return Circle(24, 26, 14)(x, y) && !Circle(24, 26, 5)(x, y); };
    const TShape icing = [](float x, float y) { return Circle(24, 26, 10)(x, y) && !Circle(24, 26, 6)(x, y); };
    products.push_back({"snack", {{ring, {220, 150, 80, 255}}, {icing, {240, 120, 180, 255}}}, 3});
    products.push_back({"dirty_plate",
                        {{Ellipse(24, 28, 21, 10), {200, 200, 195, 255}},
                         {Circle(18, 27, 3), {120, 90, 60, 255}},
                         {Circle(30, 30, 2), {120, 90, 60, 255}}},
                        1});
    // The next entry takes its layers from products.back(), so nothing may be added between the
    // two. It copies them into a temporary first, before the vector can move its elements.
    products.push_back(
        {"dirty_glass", {{Box(16, 8, 32, 42), {200, 215, 220, 255}}, {Box(18, 34, 30, 40), {130, 100, 70, 255}}}, 1});
    // The glass the heroine throws out as she clears a table.
    products.push_back({"dirty_glass01", products.back().layers, 1});
    // Combined pictures: the soup with its bread, and with white sauce too.
    products.push_back(
        {"soup_clam_bread",
         {{bowl, {120, 150, 210, 255}}, {soupTop, {240, 225, 170, 255}}, {Ellipse(36, 14, 9, 6), {200, 140, 70, 255}}},
         3});
    // Repeats the layers of the picture before it and adds the sauce last, so that it lies on top
    // of the soup.
    products.push_back({"soup_clam_bread_white",
                        {{bowl, {120, 150, 210, 255}},
                         {soupTop, {240, 225, 170, 255}},
                         {Ellipse(36, 14, 9, 6), {200, 140, 70, 255}},
                         {Ellipse(20, 23, 6, 2.5f), {250, 250, 235, 255}}},
                        3});
    return products;
}

bool Plate()
{
    // Two pixels of ink remain visible around the white, because its radii are 2 smaller than
    // those of the ink.
    TCanvas plate(64, 32);
    plate.Paint(Ellipse(32, 16, 31, 15), kInk);
    plate.Paint(Ellipse(32, 16, 29, 13), kWhite);
    plate.Paint(Ellipse(32, 16, 20, 8), {225, 225, 220, 255});
    TCanvas chili(24, 24);
    // A band around a parabola: its middle line is at y = 14 in the centre and about 12.4 near x =
    // 4 and x = 20, so the ends curl upwards.
    chili.Paint([](float x, float y) { return std::abs(y - 14 + (x - 12) * (x - 12) / 40.0f) < 4 && x > 4 && x < 20; },
                {220, 30, 30, 255});
    chili.Paint(Box(18, 6, 21, 12), {60, 160, 60, 255});
    return plate.Save(std::string(kLogRideItems) + "plate.png") && chili.Save(std::string(kLogRideItems) + "chili.png");
}

// A source's picture: a crate or tray of its colour with a sample of its product on it. The
// crates of one kitchen stand side by side, so each has a colour of its own and shows the very
// product the heroine takes from it (the bread bins their breads, the potato crate its tubers).
bool Sources()
{
    // Some names, such as "souse_white", also exist among the products. They do not overwrite each
    // other, because these pictures go to the kitchen folder and not to the items folder.
    struct
    {
        const char* name;
        TRgba box, goods;
        int shape;          // 0 crate, 1 bottle, 2 tray
        const char* sample; // the product picture lying on the crate, or discs of the goods' colour
    } sources[] = {{"breadbin1", {150, 100, 60, 255}, {200, 140, 70, 255}, 0, "bread_for_soup"},
                   {"breadbin2", {205, 165, 115, 255}, {225, 170, 90, 255}, 0, "bread_for_meat"},
                   {"meat_tray", {190, 195, 205, 255}, {230, 110, 120, 255}, 2, nullptr},
                   {"potato_crate", {95, 110, 65, 255}, {190, 150, 90, 255}, 0, "potato_raw"},
                   {"souse_white", {230, 230, 230, 255}, {250, 250, 235, 255}, 1, nullptr},
                   {"souse_red", {200, 40, 40, 255}, {240, 80, 80, 255}, 1, nullptr},
                   {"ice_box", {120, 190, 240, 255}, {220, 245, 255, 255}, 0, nullptr},
                   {"snack_box", {240, 190, 120, 255}, {240, 120, 180, 255}, 2, nullptr},
                   {"dessert_box", {250, 200, 220, 255}, {220, 30, 60, 255}, 2, nullptr}};
    const std::vector<TProductPicture> products = Products();
    for (const auto& source : sources)
    {
        TCanvas c(64, 64);
        if (source.shape == 1)
        {
            // The bottle's body comes first and the neck after it, so the neck covers the body's
            // upper edge between y = 8 and y = 12.
            c.RoundedBox(20, 8, 44, 60, 8, kInk);
            c.RoundedBox(23, 11, 41, 57, 6, source.box);
            c.RoundedBox(27, 2, 37, 12, 2, kInk);
            c.Disc(32, 34, 6, source.goods);
        }
        else
        {
            // A tray starts lower than a crate, which makes it 24 pixels high instead of 40.
            const float top = source.shape == 2 ? 36 : 20;
            c.RoundedBox(4, top, 60, 60, 6, kInk);
            c.RoundedBox(7, top + 3, 57, 57, 4, source.box);
            // The null check comes first because comparing a std::string with a null pointer is
            // undefined. A source without a sample matches nothing and gets discs; so would a
            // misspelt name, without any error.
            const auto sample = std::find_if(products.begin(), products.end(), [&](const TProductPicture& picture) {
                return source.sample && picture.name == source.sample;
            });
            // An offset of 8 centres the 48 pixel picture in the 64 pixel canvas. For a crate the
            // top offset is 20 - 30 = -10, so bread centred at y = 28 lands at 18, just over the
            // rim at 20. Frame 0 shows it whole.
            if (sample != products.end())
                PaintPicture(c, *sample, 8, 0, top - 30);
            else
                for (int i = 0; i < 3; ++i)
                    c.Disc(18 + 14 * float(i), top - 2, 8, source.goods);
        }
        if (!c.Save(std::string(kLogRideKitchen) + source.name + ".png"))
            return false;
    }
    return true;
}

// Counters: the holder's shelf and the dish-of-the-day board behind its number.
bool Counters()
{
    // The ink box is painted first and the wood 3 pixels inside it, which leaves the border. The
    // top 8 rows stay unpainted.
    TCanvas shelf(96, 40);
    shelf.RoundedBox(0, 8, 96, 40, 6, kInk);
    shelf.ShadedBox(3, 11, 93, 37, 4, {180, 140, 100, 255}, {130, 95, 65, 255});
    TCanvas board(48, 32);
    board.RoundedBox(0, 0, 48, 32, 8, kInk);
    board.RoundedBox(3, 3, 45, 29, 6, {60, 120, 80, 255});
    return shelf.Save(std::string(kLogRideKitchen) + "holder.png") &&
           board.Save(std::string(kLogRideKitchen) + "dish_of_the_day_back.png");
}

// The coffee machine: frame 0 idle, 1-2 brewing (steam moving), 3 a full cup waiting; and the
// level variant 2 in chrome. Timelines "empty", "work" (looping) and "ready".
bool CoffeeMachine(const std::string& name, TRgba body)
{
    // The registration point 40, 48 in the XML below is half of these sizes and must change with
    // them.
    constexpr int kW = 80, kH = 96;
    TCanvas sheet(kW * 4, kH);
    for (int frame = 0; frame < 4; ++frame)
    {
        const float l = float(kW * frame);
        sheet.RoundedBox(l + 6, 4, l + 74, 92, 10, kInk);
        sheet.ShadedBox(l + 9, 7, l + 71, 89, 8, body, {60, 60, 70, 255});
        sheet.RoundedBox(l + 20, 14, l + 60, 34, 4, {30, 30, 30, 255});
        // The lamp is grey when idle, amber while brewing and green when the cup is ready.
        sheet.Disc(l + 40, 24, 5,
                   frame == 0   ? TRgba{90, 90, 90, 255}
                   : frame == 3 ? TRgba{80, 220, 80, 255}
                                : TRgba{240, 180, 40, 255});
        sheet.RoundedBox(l + 34, 40, l + 46, 50, 2, {30, 30, 30, 255});
        if (frame > 0)
        {
            sheet.RoundedBox(l + 28, 62, l + 52, 84, 4, kWhite);
            sheet.RoundedBox(l + 31, 64, l + 49, 68, 2, {100, 60, 30, 255});
        }
        // The puffs rise by 3 pixels each. In frame 1 they stand at x = 36, 42, 48 and in frame 2
        // at 48, 42, 36, so the slant flips as the two frames alternate.
        if (frame == 1 || frame == 2)
            for (int puff = 0; puff < 3; ++puff)
                sheet.Disc(l + 36 + 6 * float(frame == 1 ? puff : 2 - puff), 56 - 3 * float(puff), 3,
                           {235, 235, 235, 200});
    }
    std::ofstream xml(std::string(kLogRideKitchen) + name + ".xml", std::ios::binary);
    xml << "<?xml version=\"1.0\"?>\n<!-- The coffee machine: idle, brewing, a cup ready. -->\n<sequence name=\""
        << name << "\">\n  <img name=\"" << name << ".png\" w=\"" << kW * 4 << "\" h=\"" << kH
        << "\"/>\n  <framelist>\n";
    for (int frame = 0; frame < 4; ++frame)
        xml << "    <frame name=\"f" << frame << "\" x=\"" << kW * frame << "\" y=\"0\" w=\"" << kW << "\" h=\"" << kH
            << "\" regx=\"40\" regy=\"48\"/>\n";
    // Keyframes count from 1 while the frame names count from 0: keyframe 1 shows "f0", and "work"
    // alternates keyframes 2 and 3, which are "f1" and "f2". Only "work" jumps back to its start.
    xml << "  </framelist>\n"
           "  <timeline name=\"empty\" frametime=\"100\">\n    <keyframe frame=\"1\"/>\n  </timeline>\n"
           "  <timeline name=\"work\" frametime=\"150\">\n    <keyframe frame=\"2\" name=\"loop\"/>\n"
           "    <keyframe frame=\"3\"/>\n    <keyframe jumpto=\"loop\"/>\n  </timeline>\n"
           "  <timeline name=\"ready\" frametime=\"100\">\n    <keyframe frame=\"4\"/>\n  </timeline>\n"
           "</sequence>\n";
    return sheet.Save(std::string(kLogRideKitchen) + name + ".png") && bool(xml);
}

// A vertical bar that fills from its bottom: 12 x 100, green.
bool ProgressBar()
{
    // Drawn at full height; the lighter strip is a highlight along the left edge.
    TCanvas bar(12, 100);
    bar.Paint(Box(0, 0, 12, 100), {70, 200, 90, 255});
    bar.Paint(Box(0, 0, 3, 100), {140, 240, 150, 255});
    return bar.Save(std::string(kLogRideKitchen) + "progress_coffee.png");
}

// The bin: three fill steps, then "main" shakes the full bin.
bool TrashBin()
{
    constexpr int kW = 64, kH = 80;
    TCanvas sheet(kW * 4, kH);
    for (int frame = 0; frame < 4; ++frame)
    {
        // Only the last frame is shifted, by 3 pixels to the right; the shake comes from
        // alternating it with the unshifted full one.
        const float l = float(kW * frame), tilt = frame == 3 ? 3.0f : 0.0f;
        sheet.RoundedBox(l + 8 + tilt, 14, l + 56 + tilt, 78, 6, kInk);
        sheet.ShadedBox(l + 11 + tilt, 17, l + 53 + tilt, 75, 4, {110, 140, 110, 255}, {60, 90, 60, 255});
        // The top of the rubbish: 56, 42 and 28 for frames 0 to 2. The cap at 2 keeps frame 3 at
        // 28, as full as frame 2, so that the level does not jump during the shake.
        const float fill = 70.0f - 14.0f * float(std::min(frame, 2) + 1);
        sheet.RoundedBox(l + 14 + tilt, fill, l + 50 + tilt, 72, 3, {150, 120, 80, 255});
        // The lid ignores the shift and is painted last, so it stays still and covers the moving
        // upper edge of the bin.
        sheet.RoundedBox(l + 4, 6, l + 60, 16, 4, kInk);
        sheet.RoundedBox(l + 6, 8, l + 58, 14, 3, {90, 120, 90, 255});
    }
    std::ofstream xml(std::string(kLogRideKitchen) + "trashbin.xml", std::ios::binary);
    xml << "<?xml version=\"1.0\"?>\n<!-- The trash bin: one frame per fill step; \"main\" shakes it when full. -->\n"
           "<sequence name=\"trashbin\">\n  <img name=\"trashbin.png\" w=\""
        << kW * 4 << "\" h=\"" << kH << "\"/>\n  <framelist>\n";
    for (int frame = 0; frame < 4; ++frame)
        xml << "    <frame name=\"fill" << frame << "\" x=\"" << kW * frame << "\" y=\"0\" w=\"" << kW << "\" h=\""
            << kH << "\" regx=\"32\" regy=\"40\"/>\n";
    // Counting from 1, this plays shifted, straight, shifted, and ends on the frame with the least
    // rubbish. There is no jump, so it does not loop.
    xml << "  </framelist>\n  <timeline name=\"main\" frametime=\"80\">\n    <keyframe frame=\"4\"/>\n"
           "    <keyframe frame=\"3\"/>\n    <keyframe frame=\"4\"/>\n    <keyframe frame=\"1\"/>\n  </timeline>\n"
           "</sequence>\n";
    return sheet.Save(std::string(kLogRideKitchen) + "trashbin.png") && bool(xml);
}

} // namespace

namespace {

bool KitchenSounds()
{
    return Tones("audio/sfx/game/ketta_throw_out.ogg", 0.4, {{0.0, 180, 0.3}, {0.05, 120, 0.3}}, 0.5) &&
           Tones("audio/sfx/game/coffee_work.ogg", 0.8, {{0.0, 220, 0.8}, {0.2, 330, 0.6}}, 0.2) &&
           Tones("audio/sfx/game/coffee_ready.ogg", 0.5, {{0.0, 1046, 0.4}, {0.12, 1318, 0.4}}, 0.0);
}

bool BlinkCurve()
{
    // The curve ends on the alpha it starts with, 0.2, so repeating it shows no jump.
    return WriteCurveFile("config/curves/fx_item_blink.xml", {{"alpha", {{0.0f, 0.2f}, {0.4f, 0.8f}, {0.8f, 0.2f}}}});
}

} // namespace

bool KitchenPack()
{
    // The writers open files by relative path and an output stream does not create missing
    // folders, so this must come first. Folders that already exist are no error, but one that
    // cannot be created throws instead of returning false.
    for (const char* folder : {kLogRideItems, kLogRideKitchen, "audio/sfx/game", "config/curves"})
        std::filesystem::create_directories(folder);
    for (const TProductPicture& picture : Products())
        if (!WritePicture(picture))
            return false;
    // The chain stops at the first writer that fails, and files already written stay on disk. Both
    // coffee machines come from the same drawing code and differ only in name and body colour.
    return Plate() && Sources() && Counters() && CoffeeMachine("coffee_machine", {170, 80, 60, 255}) &&
           CoffeeMachine("coffee_machine_chrome", {200, 205, 215, 255}) && ProgressBar() && TrashBin() &&
           KitchenSounds() && BlinkCurve();
}

} // namespace makeassets
