#include "ps_drinks_pack.h"

#include <filesystem>
#include <string>

#include "canvas.h"
#include "frame_strip.h"
#include "palette.h"
#include "ps_items_pack.h"
#include "ps_palette.h"
#include "synth.h"

namespace makeassets {
namespace {

constexpr const char* kTaps = "restaurants/pirate_ship/objects/cola_ice_st/";
constexpr const char* kCoffee = "restaurants/pirate_ship/objects/coffee_st/";
constexpr const char* kDishDay = "restaurants/pirate_ship/objects/dish_day/";
const TRgba kFoam{245, 235, 215, 255};
const TRgba kSteam{235, 235, 240, 200};

// The tap: a copper stand whose arm ends in a nozzle above the glass; the stream falls through
// the clear gap between them (x 24-32, y 12-36), so a frame without the stream shows nothing
// there. Frame 0 an empty glass, 1 and 2 filling, 3 full with foam.
bool Tap()
{
    constexpr int w = 56, h = 80;
    return WriteFrameStrip(
        std::string(kTaps) + "tap", w, h, 4,
        [](TCanvas& c, float l, int frame) {
            c.RoundedBox(l + 2, 2, l + 14, 72, 3, kInk); // stand
            c.ShadedBox(l + 4, 4, l + 12, 70, 2, kCopper, kCopperDark);
            c.RoundedBox(l + 2, 2, l + 34, 10, 3, kInk); // arm
            c.RoundedBox(l + 4, 4, l + 32, 8, 2, kCopper);
            c.RoundedBox(l + 24, 6, l + 32, 12, 1, kInk); // nozzle
            c.RoundedBox(l + 26, 8, l + 30, 11, 1, kCopperDark);
            c.Disc(l + 8, 16, 4, kInk); // handle knob
            c.Disc(l + 8, 16, 2.5f, frame == 0 || frame == 3 ? kIron : TRgba{230, 60, 50, 255});
            // The glass, filled by the frame.
            c.Polygon({l + 16, 38, l + 42, 38, l + 39, 70, l + 19, 70}, kInk);
            c.Polygon({l + 18, 40, l + 40, 40, l + 37, 68, l + 21, 68}, kGlass);
            const float fill[] = {0.0f, 0.35f, 0.7f, 1.0f};
            if (fill[frame] > 0.0f)
            {
                const float top = 68 - 26 * fill[frame];
                const float inset = 3 * (top - 40) / 28; // the glass narrows downward
                c.Polygon({l + 18 + inset, top, l + 40 - inset, top, l + 37, 68, l + 21, 68}, kCola);
            }
            if (frame == 3)
                c.RoundedBox(l + 18, 39, l + 40, 45, 3, kFoam);
            c.RoundedBox(l + 0, 71, l + 56, 80, 2, kPlankWoodDark); // base board
        },
        {{"empty", 100, {1}, false}, {"work", 200, {2, 3}, true}, {"ready", 100, {4}, false}},
        "The cola tap: an empty glass, filling, a full glass.");
}

// The pouring stream: a brown ribbon whose bubbles move down, looping.
bool Flow()
{
    return WriteFrameStrip(
        std::string(kTaps) + "flow", 8, 28, 3,
        [](TCanvas& c, float l, int frame) {
            c.RoundedBox(l + 2, 0, l + 6, 28, 2, kCola);
            for (int bubble = 0; bubble < 3; ++bubble)
                c.Disc(l + 4, 4 + 9.0f * float(bubble) + 3.0f * float(frame), 1.2f, {200, 150, 110, 255});
        },
        {{"main", 90, {1, 2, 3}, true}}, "The cola tap's stream while it pours.");
}

// The barrel the cola comes from: staves and two iron hoops, a spigot on its side.
bool Barrel()
{
    TCanvas c(64, 84);
    c.Ellipse(32, 42, 28, 40, kInk);
    c.Ellipse(32, 42, 25, 37, kPlankWood);
    for (float x : {18.0f, 32.0f, 46.0f})
        c.Line(x, 8, x, 76, 1.5f, kPlankWoodDark);
    for (float y : {20.0f, 64.0f})
        c.RoundedBox(6, y - 3, 58, y + 3, 2, kIron);
    c.RoundedBox(54, 44, 63, 50, 2, kCopperDark);
    return c.Save(std::string(kTaps) + "barrel.png");
}

// The speed badge of an upgraded tap: a yellow bolt on a dark disc.
bool SpeedIcon()
{
    TCanvas c(28, 34);
    c.Disc(14, 14, 13, kInk);
    c.Polygon({16, 3, 7, 16, 13, 16, 11, 26, 21, 11, 15, 11}, {255, 220, 40, 255});
    return c.Save(std::string(kTaps) + "speed_icon.png");
}

// The coffee machine: a boiler with a spout over a cup; while it works the steam puffs and a
// drop falls, when ready the cup steams. The upgraded machine is brass with a pressure gauge.
bool PirateCoffeeMachine(const char* name, TRgba top, TRgba bottom, bool gauge)
{
    constexpr int w = 80, h = 100;
    return WriteFrameStrip(
        std::string(kCoffee) + name, w, h, 4,
        [=](TCanvas& c, float l, int frame) {
            c.RoundedBox(l + 10, 14, l + 70, 86, 10, kInk);
            c.ShadedBox(l + 13, 17, l + 67, 83, 8, top, bottom);
            c.RoundedBox(l + 34, 6, l + 46, 16, 3, kInk); // chimney
            c.RoundedBox(l + 36, 8, l + 44, 16, 2, bottom);
            if (gauge)
            {
                c.Disc(l + 54, 32, 8, kInk);
                c.Disc(l + 54, 32, 6, kFoam);
                c.Line(l + 54, 32, l + 58, 28, 1.5f, {200, 40, 40, 255});
            }
            c.RoundedBox(l + 24, 44, l + 56, 52, 3, kInk); // spout
            c.RoundedBox(l + 36, 50, l + 44, 58, 2, kIron);
            c.RoundedBox(l + 28, 66, l + 52, 84, 4, kInk); // cup
            c.RoundedBox(l + 30, 68, l + 50, 82, 3, kFoam);
            c.Ring(l + 54, 75, 6, 3.5f, kInk);
            if (frame < 3)
            {
                c.Disc(l + 40, 60 + 2.0f * float(frame), 2, kCola);                // a drop falls
                c.Disc(l + 34 + 6.0f * float(frame), 6 - float(frame), 4, kSteam); // a puff rises
            }
            else
            {
                c.RoundedBox(l + 31, 69, l + 49, 73, 2, kCola);
                for (float x : {35.0f, 45.0f})
                    c.Line(l + x, 64, l + x + 2, 56, 2, kSteam);
            }
        },
        {{"work", 250, {1, 2, 3}, true}, {"ready", 100, {4}, false}},
        std::string("The coffee machine ") + name + ": brewing, then a cup ready.");
}

// The dish-of-the-day platter, the lesson's dish (code 20100, its fried strips) on it, and the board
// whose upper left quarter (72 x 28 from its corner) is the plate for the portions left.
bool DishOfTheDay()
{
    TCanvas plate(112, 64);
    plate.Ellipse(56, 34, 54, 28, kInk);
    plate.Ellipse(56, 34, 51, 25, {200, 205, 215, 255});
    plate.Ellipse(56, 34, 40, 18, {245, 245, 240, 255});
    plate.Ring(56, 34, 46, 44, kGold);

    TCanvas dish(72, 48);
    FriedStrips(dish, 4.0f, -7.0f); // the battered dish as the guests' bubbles show it

    TCanvas board(144, 60);
    board.RoundedBox(0, 0, 144, 60, 8, kInk);
    board.ShadedBox(3, 3, 141, 57, 6, kPlankWood, kPlankWoodDark);
    board.RoundedBox(4, 3, 70, 27, 5, kCream); // where the number stands
    board.Star(108, 18, 10, 4, 5, kGold);

    return plate.Save(std::string(kDishDay) + "plate.png") && dish.Save(std::string(kDishDay) + "dish_20100.png") &&
           board.Save(std::string(kDishDay) + "board.png");
}

// A bubbling gurgle with a hiss of steam.
bool CoffeeSound()
{
    return Tones("audio/sfx/game/work_coffee.ogg", 1.0, {{0.0, 180, 0.25}, {0.2, 150, 0.25}, {0.45, 200, 0.3}}, 0.5,
                 777u);
}

} // namespace

bool PsDrinksPack()
{
    for (const char* folder : {kTaps, kCoffee, kDishDay, "audio/sfx/game"})
        std::filesystem::create_directories(folder);
    return Tap() && Flow() && Barrel() && SpeedIcon() &&
           PirateCoffeeMachine("coffee_st01", {120, 70, 50, 255}, {70, 40, 30, 255}, false) &&
           PirateCoffeeMachine("coffee_st02", {235, 195, 90, 255}, {170, 120, 40, 255}, true) && DishOfTheDay() &&
           CoffeeSound();
}

} // namespace makeassets
