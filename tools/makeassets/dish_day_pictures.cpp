/*
 * Composes dish pictures for three minigames out of item pictures that must already lie below the
 * current folder. For a world with a dish list, ReadItems parses its items file, PicturesOf picks
 * the pictures that together show a dish, and LayPicture copies each one's first frame onto a
 * canvas, lowest layer first. The pirate ship takes another path, with drawn strips and fixed
 * textures. DishOfTheDayPictures runs the three producers in turn; they share no mutable state,
 * only the constant tables and the files they read.
 */
#include "dish_day_pictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "fp_pack.h"
#include "palette.h"
#include "ps_items_pack.h"

namespace makeassets {
namespace {

using TProducts = std::vector<std::string>;

// The dishes of the day of each world by type (type 1 first), as the restaurant level makes them.
const std::vector<TProducts> kHauntedHouseDishes = {
    {"meatballs", "green_eyes"},
    {"meatballs", "brown_eyes"},
    {"spaghetti", "souse_red"},
    {"spaghetti", "souse_white"},
    {"meatballs", "green_eyes", "spaghetti"},
    {"meatballs", "brown_eyes", "spaghetti"},
    {"meatballs", "green_eyes", "spaghetti", "souse_red"},
    {"meatballs", "green_eyes", "spaghetti", "souse_white"},
    {"meatballs", "brown_eyes", "spaghetti", "souse_red"},
    {"meatballs", "brown_eyes", "spaghetti", "souse_white"},
};
// The position in a list is the dish's type, so inserting a dish in the middle renumbers those
// after it, along with the file names made from the type. FlipThePlatePlates indexes each list up
// to kFlipThePlateTypes without a check, and this shortest list, with six dishes, sets the limit.
const std::vector<TProducts> kSubmarineDishes = {
    {"white_bread", "meat"}, {"white_bread", "meat", "lettuce"}, {"white_bread", "meat", "tomato"},
    {"brown_bread", "meat"}, {"brown_bread", "meat", "lettuce"}, {"brown_bread", "meat", "tomato"},
};
const std::vector<TProducts> kTreeTopDishes = {
    {"rice"},
    {"meat"},
    {"diced_pork"},
    {"kebab"},
    {"rice", "meat"},
    {"rice", "meat", "souse_white"},
    {"rice", "kebab", "souse_red"},
    {"rice", "diced_pork", "souse_white"},
    {"rice", "meat", "souse_red"},
};

// Ties a world's folder name to its dish list. The folder goes into both the config path that is
// read and the output path that is written, so it must match on both sides.
struct TWorldDishes
{
    const char* folder;
    // A reference, not a copy: the list must outlive the entry, which the constants above do.
    const std::vector<TProducts>& dishes;
};

// The pirate ship has no entry, so StackerDishes makes nothing for it and FlipThePlatePlates
// handles it separately.
const TWorldDishes kDishWorlds[] = {
    {"haunted_house", kHauntedHouseDishes},
    {"submarine", kSubmarineDishes},
    {"tree_top", kTreeTopDishes},
};

// One picture of the world's items file: a product's or a set's ("override").
struct TItemPicture
{
    // Kept as a set because PicturesOf calls std::includes, which needs sorted ranges. More than
    // one product marks a combined picture.
    std::set<std::string> products;
    // Path without extension; LayPicture appends ".png" for the pixels and ".xml" for the strip.
    std::string texture;
    // Offset from the dish's middle at scale 1; LayDish multiplies it by the scale, so parts keep
    // their places when enlarged.
    float dx = 0, dy = 0;
    int layer = 0;
};

// Gives an empty string when the file can't be opened. LayPicture relies on this for pictures that
// have no strip file.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Finds the value of a double-quoted attribute, or "" when it is absent. The word boundary before
// the name matters: without it, asking for "x" could match the end of "regx".
std::string AttributeOf(const std::string& element, const std::string& name)
{
    const std::regex pattern("\\b" + name + "=\"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(element, match, pattern) ? match[1].str() : "";
}

std::vector<TItemPicture> ReadItems(const std::string& world)
{
    std::vector<TItemPicture> pictures;
    const std::string text = ReadText("config/" + world + "/items.xml");
    const std::regex element("<(item|override) [^>]*>");
    // The iterator and its matches point into the text and the pattern, so both must be named
    // variables that outlive the loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it)
    {
        const std::string tag = it->str();
        TItemPicture picture;
        if ((*it)[1] == "item")
            picture.products.insert(AttributeOf(tag, "type"));
        else
            for (const char* slot : {"product1", "product2", "product3", "product4"})
                if (const std::string product = AttributeOf(tag, slot); !product.empty())
                    picture.products.insert(product);
        picture.texture = AttributeOf(tag, "texture");
        // Two numbers separated by white space. With no "pos" the extraction fails and both
        // offsets stay 0; a missing layer likewise becomes 0.
        std::istringstream(AttributeOf(tag, "pos")) >> picture.dx >> picture.dy;
        picture.layer = std::atoi(AttributeOf(tag, "layer").c_str());
        pictures.push_back(picture);
    }
    return pictures;
}

// The pictures that show the dish: the largest sets first, then each product left over, bottom
// layer first.
std::vector<TItemPicture> PicturesOf(const std::vector<TItemPicture>& items, const TProducts& dish)
{
    // Products still to be shown. Each chosen picture removes its own, so no product is drawn
    // twice; one that has no picture is left out without an error.
    std::set<std::string> left(dish.begin(), dish.end());
    std::vector<TItemPicture> sets;
    for (const TItemPicture& item : items)
        if (item.products.size() > 1)
            sets.push_back(item);
    // Larger sets must come first, or a pair could use up products that a fuller picture needs.
    // For rice, meat and souse_white, a picture of all three wins over one of rice and meat, which
    // would leave souse_white to a single picture. Sets of equal size keep their order in the
    // file.
    std::stable_sort(sets.begin(), sets.end(), [](const TItemPicture& a, const TItemPicture& b) {
        return a.products.size() > b.products.size();
    });
    std::vector<TItemPicture> shown;
    for (const TItemPicture& set : sets)
        if (std::includes(left.begin(), left.end(), set.products.begin(), set.products.end()))
        {
            shown.push_back(set);
            for (const std::string& product : set.products)
                left.erase(product);
        }
    for (const TItemPicture& item : items)
        if (item.products.size() == 1 && left.count(*item.products.begin()))
        {
            shown.push_back(item);
            left.erase(*item.products.begin());
        }
    // The choice went by set size, but drawing goes by layer. The stable sort keeps the order of
    // choice within a layer.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const TItemPicture& a, const TItemPicture& b) { return a.layer < b.layer; });
    return shown;
}

// Lays the picture's first frame (a strip's, else the whole picture) centred on its registration
// point at (x, y), scale times as large, pixel for pixel.
void LayPicture(TCanvas& c, const std::string& texture, float x, float y, float scale)
{
    const TCanvas picture = TCanvas::Load(texture + ".png");
    int fx = 0, fy = 0, fw = picture.Width(), fh = picture.Height();
    float regX = fw / 2.0f, regY = fh / 2.0f;
    const std::string strip = ReadText(texture + ".xml");
    std::smatch frame;
    // Only the first frame tag is used. Without one, the whole picture is laid by its centre, as
    // set above.
    if (std::regex_search(strip, frame, std::regex("<frame [^>]*>")))
    {
        const std::string tag = frame.str();
        fx = std::atoi(AttributeOf(tag, "x").c_str());
        fy = std::atoi(AttributeOf(tag, "y").c_str());
        fw = std::atoi(AttributeOf(tag, "w").c_str());
        fh = std::atoi(AttributeOf(tag, "h").c_str());
        regX = float(std::atof(AttributeOf(tag, "regx").c_str()));
        regY = float(std::atof(AttributeOf(tag, "regy").c_str()));
    }
    // Each pixel of the canvas takes the frame's pixel under its middle: whole pixels, no seams.
    const float left = x - regX * scale, top = y - regY * scale;
    // The range is clipped to the canvas, and the extra 1 takes in a last pixel that is only
    // partly covered; the check inside drops what falls beyond the frame.
    for (int row = std::max(0, int(top)); row < std::min(c.Height(), int(top + fh * scale) + 1); ++row)
        for (int column = std::max(0, int(left)); column < std::min(c.Width(), int(left + fw * scale) + 1); ++column)
        {
            // Maps the pixel's middle back into the frame. With left 10 and scale 1.5, columns 10
            // to 13 give 0.33, 1, 1.67 and 2.33, so they take source columns 0, 1, 1 and 2.
            const int sx = int((column + 0.5f - left) / scale), sy = int((row + 0.5f - top) / scale);
            if (sx < 0 || sy < 0 || sx >= fw || sy >= fh || fx + sx >= picture.Width() || fy + sy >= picture.Height())
                continue;
            const TRgba colour = picture.At(fx + sx, fy + sy);
            if (colour.a > 0)
                c.RoundedBox(float(column), float(row), float(column + 1), float(row + 1), 0, colour);
        }
}

// The dish as the restaurant serves it (without its plate), its middle at (x, y).
void LayDish(TCanvas& c, const std::vector<TItemPicture>& items, const TProducts& dish, float x, float y, float scale)
{
    for (const TItemPicture& picture : PicturesOf(items, dish))
        LayPicture(c, picture.texture, x + picture.dx * scale, y + picture.dy * scale, scale);
}

// The pirate ship's dishes on flip the plate's plates 2 to 4: a guest's other orders.
const char* const kPirateShipOtherDishes[] = {"restaurants/pirate_ship/items/ml_item01",
                                              "restaurants/pirate_ship/items/mc_item01",
                                              "restaurants/pirate_ship/items/mr_item01"};

// Middle of the plate on both axes, in canvas pixels.
constexpr float kPlateMiddle = 56.0f;

bool FlipThePlatePlates()
{
    for (const TWorldDishes& world : kDishWorlds)
    {
        const std::vector<TItemPicture> items = ReadItems(world.folder);
        for (int type = 1; type <= kFlipThePlateTypes; ++type)
            if (!SaveFlipThePlatePlate(world.folder, type, [&](TCanvas& c) {
                    LayDish(c, items, world.dishes[size_t(type) - 1], kPlateMiddle, kPlateMiddle + 6, 1.5f);
                }))
                return false;
    }
    // The pirate ship: its dish of the day, the fried strips, on plate 1.
    if (!SaveFlipThePlatePlate("pirate_ship", 1, [](TCanvas& c) {
            // The offset is 56 - 1.7 * 32 = 1.6, so at scale 1.7 the point (32, 32) of the strips
            // lands on the plate's middle: 1.6 + 54.4 = 56.
            c.DrawPlaced({kPlateMiddle - 1.7f * 32, kPlateMiddle - 1.7f * 32, 1.7f, 1.7f},
                         [](TCanvas& placed) { FriedStrips(placed, 0.0f, 0.0f); });
        }))
        return false;
    for (int type = 2; type <= kFlipThePlateTypes; ++type)
        if (!SaveFlipThePlatePlate("pirate_ship", type, [type](TCanvas& c) {
                // Type 2 takes entry 0. The array has three entries, so kFlipThePlateTypes can't
                // go above 4 unless it grows too.
                LayPicture(c, kPirateShipOtherDishes[type - 2], kPlateMiddle, kPlateMiddle, 1.4f);
            }))
            return false;
    return true;
}

// The stacker's dish of each type on the status panel's plate.
bool StackerDishes()
{
    for (const TWorldDishes& world : kDishWorlds)
    {
        const std::vector<TItemPicture> items = ReadItems(world.folder);
        // Runs over the whole list rather than kFlipThePlateTypes, so a dish added to a list gets
        // its picture here without further change.
        for (size_t type = 1; type <= world.dishes.size(); ++type)
        {
            TCanvas c(120, 100);
            // The order matters, as each ellipse covers part of the one before. The ink spans 50
            // to 94 in height and the plate 52 to 90, which leaves a dark edge of 2 above and 4
            // below, thicker towards the viewer.
            c.Ellipse(60, 72, 56, 22, kInk);
            c.Ellipse(60, 71, 53, 19, {252, 250, 244, 255});
            c.Ellipse(60, 71, 42, 14, {226, 228, 232, 255});
            // The dish's middle is at 58, 13 above the plate's at 71, so the food rises from the
            // plate instead of lying centred on it.
            LayDish(c, items, world.dishes[type - 1], 60, 58, 1.5f);
            if (!c.Save(std::string("minigame_stacker/") + world.folder + "/dish_" + std::to_string(type) + ".png"))
                return false;
        }
    }
    return true;
}

// The hidden-object game's pirate-ship dish: the fried strips on its plate.
bool HiddenObjectPirateShipDish()
{
    TCanvas c(112, 112);
    c.Disc(56, 56, 53, kInk);
    c.Disc(56, 56, 51, {252, 250, 244, 255});
    c.Ring(56, 56, 44, 41, {120, 170, 220, 255});
    c.DrawPlaced({56 - 1.7f * 32, 56 - 1.7f * 32, 1.7f, 1.7f},
                 [](TCanvas& placed) { FriedStrips(placed, 0.0f, 0.0f); });
    return c.Save("minigame_hog/dishes/pirate_ship_20100.png");
}

} // namespace

// Stops at the first producer that fails and returns false; pictures saved before that stay on
// disk.
bool DishOfTheDayPictures()
{
    return FlipThePlatePlates() && StackerDishes() && HiddenObjectPirateShipDish();
}

} // namespace makeassets
