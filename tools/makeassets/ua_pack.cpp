#include "ua_pack.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "canvas.h"
#include "frame_strip.h"
#include "palette.h"
#include "synth.h"
#include "ua_foods.h"

namespace makeassets {
namespace {

constexpr const char* kUpInTheAirFolder = "minigame_up_in_the_air/";
// A product thrown up: its picture fills the touch outline the level files give it (112 across).
constexpr int kProductSize = 112;
constexpr int kIconSize = 56;
// The ticket card: the icon on its left, a window on its right where the tapped product shows
// (the product sprite lies under the card); the status layout places icon and product 52 pixels
// left and 36 right of the card's centre.
constexpr int kCardWidth = 180, kCardHeight = 110;
constexpr float kWindowCentreX = kCardWidth / 2.0f + 36.0f;
constexpr float kWindowHalf = 46.0f;
constexpr int kDishWidth = 160, kDishHeight = 120;
// The combo timer covers the product in its window.
constexpr int kComboSize = 104;

// A product of a world: the name its recipes file gives it and the food it is drawn as.
struct TRecipeProduct
{
    std::string name;
    const char* food;
};

struct TRecipe
{
    std::string dish;
    std::vector<std::string> products; // by name; an empty slot is left out
};

// How a world's playfield looks: the sky from top to bottom, the scenery painted over it, the
// colour of its ticket cards and counter, and the food each product of its recipes file is.
struct TPlayfieldLook
{
    const char* folder;
    TRgba skyTop;
    TRgba skyBottom;
    std::function<void(TCanvas&)> scenery;
    TRgba card;
    std::vector<TRecipeProduct> products;
};

// The value of the attribute in an element's text; empty when it has none.
std::string Attribute(const std::string& element, const std::string& name)
{
    const size_t at = element.find(" " + name + "=\"");
    if (at == std::string::npos)
        return {};
    const size_t begin = at + name.size() + 3;
    return element.substr(begin, element.find('"', begin) - begin);
}

// The dishes of the world's recipes file (config/minigame_up_in_the_air/recipes_<world>.xml, in
// the game's asset folder), each with the products of its slots.
std::vector<TRecipe> ReadRecipes(const std::string& world)
{
    std::ifstream file("config/minigame_up_in_the_air/recipes_" + world + ".xml");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<TRecipe> recipes;
    for (size_t at = text.find("<recipe "); at != std::string::npos; at = text.find("<recipe ", at + 1))
    {
        const std::string element = text.substr(at, text.find('>', at) - at);
        TRecipe recipe{Attribute(element, "dish"), {}};
        for (const char* slot : {"product1", "product2", "product3"})
            if (std::string product = Attribute(element, slot); !product.empty())
                recipe.products.push_back(product);
        if (!recipe.dish.empty())
            recipes.push_back(recipe);
    }
    return recipes;
}

// ---- the playfields: the world below, open sky above, where the products fly ----

void Hills(TCanvas& c, float top, float height, TRgba colour, float phase)
{
    std::vector<float> outline = {0, 768};
    for (float x = 0; x <= 1024; x += 16)
    {
        outline.push_back(x);
        outline.push_back(top + height * (0.5f + 0.5f * std::sin(x * 0.008f + phase)));
    }
    outline.insert(outline.end(), {1024, 768});
    c.Polygon(outline, colour);
}

void LogRide(TCanvas& c)
{
    // Clouds, a pine forest on hills and the river the logs ride down.
    for (const auto& [x, y] : {std::pair{150.0f, 290.0f}, std::pair{480.0f, 250.0f}, std::pair{800.0f, 320.0f}})
        for (float dx : {-40.0f, 0.0f, 40.0f})
            c.Ellipse(x + dx, y - (dx == 0 ? 14 : 0), 50, 26, {255, 255, 255, 200});
    Hills(c, 470, 90, {110, 170, 90, 255}, 0.0f);
    for (float x = 20; x < 1024; x += 55)
    {
        const float base = 560 + 20 * std::sin(x * 0.02f);
        c.Polygon({x - 24, base, x + 24, base, x, base - 90}, {40, 110, 60, 255});
        c.RoundedBox(x - 4, base, x + 4, base + 14, 1, {100, 70, 40, 255});
    }
    c.ShadedBox(0, 640, 1024, 768, 0, {80, 160, 210, 255}, {40, 110, 170, 255});
    for (float x = 40; x < 1024; x += 120)
        c.Line(x, 690, x + 50, 690, 3, {200, 235, 255, 180});
    c.RoundedBox(120, 660, 330, 690, 12, {140, 90, 50, 255});
    c.RoundedBox(540, 700, 760, 730, 12, {140, 90, 50, 255});
}

void HauntedHouse(TCanvas& c)
{
    // A full moon over a crooked house and bare trees, and gravestones in the grass.
    c.Disc(640, 150, 70, {250, 245, 200, 255});
    c.Disc(615, 135, 14, {225, 220, 180, 255});
    Hills(c, 560, 60, {45, 60, 50, 255}, 1.0f);
    c.Polygon({300, 600, 300, 420, 390, 340, 480, 420, 480, 600}, {40, 30, 50, 255});
    for (const auto& [x, y] : {std::pair{340.0f, 450.0f}, std::pair{430.0f, 450.0f}, std::pair{385.0f, 520.0f}})
        c.RoundedBox(x - 14, y - 18, x + 14, y + 18, 3, {240, 200, 80, 255});
    for (float x : {120.0f, 720.0f})
    {
        c.Line(x, 640, x, 450, 10, {35, 25, 30, 255});
        c.Line(x, 520, x - 50, 470, 5, {35, 25, 30, 255});
        c.Line(x, 500, x + 60, 440, 5, {35, 25, 30, 255});
    }
    for (float x = 60; x < 800; x += 140)
    {
        c.RoundedBox(x - 18, 660, x + 18, 720, 14, {150, 150, 160, 255});
        c.Line(x - 8, 680, x + 8, 680, 3, {100, 100, 110, 255});
    }
}

void Submarine(TCanvas& c)
{
    // Light falling into the sea, rising bubbles, kelp and sand.
    for (float x = 80; x < 1024; x += 200)
        c.Polygon({x, 0, x + 70, 0, x + 160, 600, x + 60, 600}, {255, 255, 255, 25});
    for (int i = 0; i < 30; ++i)
    {
        const float x = float((i * 137) % 1024), y = float(100 + (i * 211) % 520);
        c.Ring(x, y, 7 - i % 4, 5 - i % 4, {220, 240, 255, 150});
    }
    c.ShadedBox(0, 660, 1024, 768, 0, {220, 200, 140, 255}, {180, 160, 100, 255});
    for (float x = 30; x < 1024; x += 90)
        for (int seg = 0; seg < 6; ++seg)
            c.Ellipse(x + 10 * std::sin(seg * 1.3f + x), 660 - seg * 28.0f, 9, 18, {40, 140, 80, 255});
}

void TreeTop(TCanvas& c)
{
    // The crowns of great trees, a rope bridge and the huts between them.
    for (const auto& [x, y, r] :
         {std::tuple{80.0f, 620.0f, 160.0f}, std::tuple{420.0f, 680.0f, 170.0f}, std::tuple{780.0f, 630.0f, 150.0f}})
    {
        c.Disc(x, y, r, {50, 130, 50, 255});
        c.Disc(x - r * 0.3f, y - r * 0.3f, r * 0.6f, {80, 160, 60, 255});
    }
    c.Line(0, 470, 1024, 500, 4, {120, 80, 40, 255});
    for (float x = 10; x < 1024; x += 26)
        c.RoundedBox(x, 478 + x * 0.03f, x + 18, 492 + x * 0.03f, 2, {170, 120, 60, 255});
    for (float x : {200.0f, 620.0f})
    {
        c.Polygon({x - 60, 470, x + 60, 470, x, 400}, {150, 90, 40, 255});
        c.RoundedBox(x - 45, 470, x + 45, 540, 4, {190, 140, 80, 255});
        c.RoundedBox(x - 14, 495, x + 14, 540, 3, {90, 60, 30, 255});
    }
}

// The status shelf along the top, above the products' highest row: a board behind the dish,
// the ticket and the counter.
void StatusBoard(TCanvas& c, TRgba card)
{
    c.RoundedBox(14, 58, 1010, 206, 24, {40, 30, 60, 120});
    const TRgba wood = Mix(card, {60, 40, 30, 255}, 0.55f);
    c.RoundedBox(20, 64, 1004, 200, 20, wood);
    for (float y : {98.0f, 132.0f, 166.0f})
        c.Line(30, y, 994, y, 2, Mix(wood, kInk, 0.35f));
}

bool PlayfieldBackground(const TPlayfieldLook& world)
{
    TCanvas c(1024, 768);
    c.ShadedBox(0, 0, 1024, 768, 0, world.skyTop, world.skyBottom);
    world.scenery(c);
    StatusBoard(c, world.card);
    return c.Save(std::string(kUpInTheAirFolder) + world.folder + "/background.png");
}

// ---- the products, their icons and the dishes ----

// The food in a circle of radius r, or nothing (and a message) for a food without a painter.
bool DrawFood(TCanvas& c, const char* food, float x, float y, float r)
{
    const TFoodPainter paint = FoodPainter(food);
    if (!paint)
    {
        std::fprintf(stderr, "makeassets: no painter draws the food \"%s\"\n", food);
        return false;
    }
    paint(c, x, y, r);
    return true;
}

const TRecipeProduct* FindProduct(const TPlayfieldLook& world, const std::string& name)
{
    for (const TRecipeProduct& product : world.products)
        if (product.name == name)
            return &product;
    std::fprintf(stderr, "makeassets: %s has no product \"%s\"\n", world.folder, name.c_str());
    return nullptr;
}

// An icon: the food small on a cream token with an ink ring.
void IconToken(TCanvas& c)
{
    c.Disc(kIconSize / 2.0f, kIconSize / 2.0f, kIconSize / 2.0f - 1, kInk);
    c.Disc(kIconSize / 2.0f, kIconSize / 2.0f, kIconSize / 2.0f - 3.5f, kCream);
}

bool ThrownProducts(const TPlayfieldLook& world)
{
    const std::string folder = std::string(kUpInTheAirFolder) + world.folder + "/";
    std::filesystem::create_directories(folder + "products");
    std::filesystem::create_directories(folder + "icons");
    for (const TRecipeProduct& product : world.products)
    {
        TCanvas picture(kProductSize, kProductSize);
        TCanvas icon(kIconSize, kIconSize);
        IconToken(icon);
        if (!DrawFood(picture, product.food, kProductSize / 2.0f, kProductSize / 2.0f, kProductSize / 2.0f - 6) ||
            !DrawFood(icon, product.food, kIconSize / 2.0f, kIconSize / 2.0f, kIconSize / 2.0f - 9) ||
            !picture.Save(folder + "products/" + product.name + ".png") ||
            !icon.Save(folder + "icons/" + product.name + ".png"))
            return false;
    }
    // An untapped slot shows a faint ring in the card's window; an unused icon a bare token.
    TCanvas empty(kProductSize, kProductSize);
    empty.Ring(kProductSize / 2.0f, kProductSize / 2.0f, 34, 31, {40, 30, 60, 70});
    TCanvas emptyIcon(kIconSize, kIconSize);
    IconToken(emptyIcon);
    return empty.Save(folder + "products/empty.png") && emptyIcon.Save(folder + "icons/empty.png");
}

// A dish: a plate with the recipe's products laid on it.
bool RecipeDishes(const TPlayfieldLook& world)
{
    const std::string folder = std::string(kUpInTheAirFolder) + world.folder + "/dishes/";
    std::filesystem::create_directories(folder);
    const std::vector<TRecipe> recipes = ReadRecipes(world.folder);
    if (recipes.empty())
    {
        std::fprintf(stderr, "makeassets: no recipes for %s\n", world.folder);
        return false;
    }
    for (const TRecipe& recipe : recipes)
    {
        TCanvas c(kDishWidth, kDishHeight);
        const float cx = kDishWidth / 2.0f, cy = kDishHeight / 2.0f + 8;
        c.Ellipse(cx, cy + 6, 76, 44, {20, 10, 30, 60});
        c.Ellipse(cx, cy, 76, 44, kInk);
        c.Ellipse(cx, cy, 73, 41, {252, 250, 244, 255});
        c.Ellipse(cx, cy, 67, 37, world.card);
        c.Ellipse(cx, cy, 62, 33, {252, 250, 244, 255});
        c.Ellipse(cx, cy + 2, 54, 27, {236, 236, 240, 255});
        const size_t count = recipe.products.size();
        for (size_t i = 0; i < count; ++i)
        {
            const TRecipeProduct* product = FindProduct(world, recipe.products[i]);
            const float x = cx + (float(i) - float(count - 1) / 2.0f) * 42.0f;
            const float y = cy - 14 + (i % 2 == 1 ? 10.0f : 0.0f);
            if (!product || !DrawFood(c, product->food, x, y, 28))
                return false;
        }
        if (!c.Save(folder + recipe.dish + ".png"))
            return false;
    }
    return true;
}

// ---- the ticket's cards, the counter and the shadow of each world ----

bool Cards(const TPlayfieldLook& world)
{
    const std::string folder = std::string(kUpInTheAirFolder) + world.folder + "/";
    for (int slot = 1; slot <= 3; ++slot)
    {
        TCanvas c(kCardWidth, kCardHeight);
        c.RoundedBox(1, 1, kCardWidth - 1, kCardHeight - 1, 16, kInk);
        c.RoundedBox(4, 4, kCardWidth - 4, kCardHeight - 4, 13, world.card);
        c.RoundedBox(9, 9, kCardWidth - 9, kCardHeight - 9, 9, Mix(world.card, kCream, 0.7f));
        // The window the tapped product shows through, with its frame.
        c.RoundedBox(kWindowCentreX - kWindowHalf - 3, kCardHeight / 2.0f - kWindowHalf - 3,
                     kWindowCentreX + kWindowHalf + 3, kCardHeight / 2.0f + kWindowHalf + 3, 12, kInk);
        c.CutRoundedBox(kWindowCentreX - kWindowHalf, kCardHeight / 2.0f - kWindowHalf, kWindowCentreX + kWindowHalf,
                        kCardHeight / 2.0f + kWindowHalf, 10);
        // The slot's number in a gold badge at the top left corner.
        c.Disc(16, 16, 12, kInk);
        c.Disc(16, 16, 10, kGold);
        for (int dot = 0; dot < slot; ++dot)
            c.Disc(16 + (float(dot) - float(slot - 1) / 2.0f) * 5.0f, 16, 2, kInk);
        if (!c.Save(folder + "icons_back_" + std::to_string(slot) + ".png"))
            return false;
    }
    TCanvas counter(112, 112);
    counter.Disc(56, 56, 54, kInk);
    counter.Disc(56, 56, 51, {252, 250, 244, 255});
    counter.Ring(56, 56, 46, 41, world.card);
    TCanvas shadow(90, 40);
    for (int i = 0; i < 4; ++i)
        shadow.Ellipse(45, 20, 44 - i * 5.0f, 19 - i * 2.5f, {20, 10, 30, 45});
    return counter.Save(folder + "counter.png") && shadow.Save(folder + "shadow.png");
}

// ---- the pictures every world shares ----

// The combo timer: a clock hand sweeping a shaded sector over the product, from a thin sliver
// to the full circle as the combo time runs out, over eight frames.
bool SweepComboTimer()
{
    constexpr int kFrames = 8;
    return WriteFrameStrip(
        std::string(kUpInTheAirFolder) + "combo_timer", kComboSize, kComboSize, kFrames,
        [](TCanvas& c, float left, int frame) {
            const float cx = left + kComboSize / 2.0f, cy = kComboSize / 2.0f;
            const float passed = float(frame + 1) / kFrames;
            c.Ring(cx, cy, 49, 44, kInk);
            c.Ring(cx, cy, 47.5f, 45.5f, {255, 230, 120, 255});
            c.PaintWithin(cx - 44, cy - 44, cx + 44, cy + 44,
                          [=](float x, float y) {
                              const float dx = x - cx, dy = y - cy;
                              if (dx * dx + dy * dy > 44.0f * 44.0f)
                                  return false;
                              float turn = std::atan2(dx, -dy) / (2 * kPi);
                              if (turn < 0)
                                  turn += 1;
                              return turn <= passed;
                          },
                          {60, 40, 120, 70});
            const float hand = passed * 2 * kPi;
            c.Line(cx, cy, cx + 40 * std::sin(hand), cy - 40 * std::cos(hand), 3,
                   Mix({80, 200, 90, 255}, {230, 60, 50, 255}, passed));
            c.Disc(cx, cy, 4, kInk);
        },
        {{"run", 100, {1, 2, 3, 4, 5, 6, 7, 8}, false}},
        "The combo time running out over a ticket slot: eight frames of a hand sweeping the dial.");
}

bool SharedUpInTheAirPictures()
{
    // The time bar: a sky-blue fill in a rope-bound frame. The level draws the fill from the
    // frame's top left corner and cuts it from the right, so the fill's picture keeps the frame's
    // margin on its left and top, transparent.
    constexpr float kMargin = 10;
    TCanvas back(370, 40);
    back.RoundedBox(0, 0, 370, 40, 20, kInk);
    back.RoundedBox(3, 3, 367, 37, 17, {200, 160, 100, 255});
    back.RoundedBox(kMargin - 1, kMargin - 1, 361, 31, 10, {50, 45, 70, 255});
    for (float x = 20; x < 370; x += 40)
        back.Line(x, 3, x + 8, 8, 2, {150, 110, 60, 255});
    TCanvas bar(360, 30);
    bar.ShadedBox(kMargin, kMargin, 360, 30, 9, {140, 215, 255, 255}, {40, 130, 220, 255});
    bar.RoundedBox(kMargin + 8, kMargin + 3, 352, kMargin + 7, 2, {255, 255, 255, 110});
    // The bonus heart: a red heart with a white glint.
    TCanvas heart(50, 46);
    for (const auto& [grow, colour] : {std::pair{2.0f, kInk}, std::pair{0.0f, TRgba{240, 60, 110, 255}}})
    {
        heart.Disc(15, 15, 11 + grow, colour);
        heart.Disc(35, 15, 11 + grow, colour);
        heart.Polygon({4 - grow, 19, 46 + grow, 19, 25, 43 + grow}, colour);
    }
    heart.Disc(13, 12, 4, {255, 230, 240, 230});
    return back.Save(std::string(kUpInTheAirFolder) + "timer_back.png") &&
           bar.Save(std::string(kUpInTheAirFolder) + "timer.png") &&
           heart.Save(std::string(kUpInTheAirFolder) + "heart.png") && SweepComboTimer();
}

// A tick under five seconds left, a rising chime for a right product, a low thud for a wrong one
// and a bright three-note fanfare for a completed set reaching the counter.
bool UpInTheAirSounds()
{
    const std::string folder = "audio/sfx/minigame_up_in_the_air/";
    std::filesystem::create_directories(folder);
    return Tones(folder + "timer_warning.ogg", 0.3, {{0.0, 1568, 0.07}, {0.12, 1175, 0.09}}, 0.15, 5151u) &&
           Tones(folder + "right.ogg", 0.4, {{0.0, 880, 0.25}, {0.07, 1319, 0.3}}, 0.0) &&
           Tones(folder + "wrong.ogg", 0.45, {{0.0, 147, 0.4}, {0.02, 110, 0.4}}, 0.18, 4242u) &&
           Tones(folder + "set.ogg", 0.7, {{0.0, 1047, 0.3}, {0.1, 1319, 0.3}, {0.2, 1568, 0.45}}, 0.0);
}

// The worlds that have an up-in-the-air game, with the food each product of their recipes files
// is drawn as.
const std::vector<TPlayfieldLook>& UpInTheAirWorlds()
{
    static const std::vector<TPlayfieldLook> worlds = {
        {"log_ride",
         {120, 190, 240, 255},
         {200, 235, 250, 255},
         LogRide,
         {150, 100, 60, 255},
         {{"bread_for_soup", "bread"},
          {"bread_for_meat", "bun"},
          {"soup_clam", "clam"},
          {"soup_tomato", "tomato"},
          {"cutlet", "cutlet"},
          {"souse_white", "white_sauce"},
          {"souse_red", "red_sauce"}}},
        {"haunted_house",
         {30, 25, 60, 255},
         {90, 70, 120, 255},
         HauntedHouse,
         {130, 90, 170, 255},
         {{"meatballs", "meatballs"},
          {"green_eyes", "green_eye"},
          {"brown_eyes", "brown_eye"},
          {"spaghetti", "spaghetti"},
          {"souse_red", "red_sauce"},
          {"souse_white", "white_sauce"}}},
        {"submarine",
         {30, 110, 160, 255},
         {10, 50, 100, 255},
         Submarine,
         {40, 150, 170, 255},
         {{"white_bread", "white_slice"},
          {"brown_bread", "brown_slice"},
          {"meat", "steak"},
          {"lettuce", "lettuce"},
          {"tomato", "tomato"}}},
        {"tree_top",
         {130, 200, 250, 255},
         {220, 245, 220, 255},
         TreeTop,
         {100, 160, 60, 255},
         {{"rice", "rice"},
          {"meat", "steak"},
          {"diced_pork", "diced_pork"},
          {"kebab", "kebab"},
          {"souse_white", "white_sauce"},
          {"souse_red", "red_sauce"}}},
    };
    return worlds;
}

} // namespace

bool UpInTheAirPack()
{
    for (const TPlayfieldLook& world : UpInTheAirWorlds())
    {
        std::filesystem::create_directories(std::string(kUpInTheAirFolder) + world.folder);
        if (!PlayfieldBackground(world) || !ThrownProducts(world) || !RecipeDishes(world) || !Cards(world))
            return false;
    }
    return SharedUpInTheAirPictures() && UpInTheAirSounds();
}

} // namespace makeassets
