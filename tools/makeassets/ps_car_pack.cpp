#include "ps_car_pack.h"

#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "cars_pack.h"
#include "curve_writer.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

const TRgba kCartWood{150, 95, 45, 255};
const TRgba kCartDarkWood{100, 60, 30, 255};

// The cart faces left (it drives in from the right); its centre is the car's position. The guest
// shows through the window in the cabin, drawn behind the cart.
constexpr int kCartW = 220, kCartH = 140;
constexpr float kCartCx = kCartW / 2.0f, kCartCy = kCartH / 2.0f;

bool PirateCar()
{
    TCanvas car(kCartW, kCartH);
    // The hull: a boat-shaped body with a pointed bow at the front (left).
    const std::vector<float> hull = {4,           kCartCy + 4,  30,         kCartCy + 34,
                                     kCartW - 14, kCartCy + 34, kCartW - 4, kCartCy + 4};
    car.Polygon({0, kCartCy, 28, kCartCy + 38, kCartW - 10, kCartCy + 38, kCartW, kCartCy}, kInk);
    car.Polygon(hull, kCartWood);
    for (float y : {kCartCy + 14, kCartCy + 24})
        car.Line(20, y, kCartW - 10, y, 2, kCartDarkWood);
    // The cabin with its window, left open: the guest shows through it.
    const auto window = [](float x, float y) {
        const float dx = (x - (kCartCx + 4)) / 40.0f, dy = (y - (kCartCy - 26)) / 26.0f;
        return dx * dx + dy * dy < 1.0f;
    };
    car.Paint(
        [&](float x, float y) {
            return x > kCartCx - 46 && x < kCartCx + 58 && y > kCartCy - 58 && y < kCartCy + 6 && !window(x, y);
        },
        kInk);
    car.Paint(
        [&](float x, float y) {
            return x > kCartCx - 43 && x < kCartCx + 55 && y > kCartCy - 55 && y < kCartCy + 4 && !window(x + 3, y) &&
                   !window(x - 3, y) && !window(x, y + 3) && !window(x, y - 3);
        },
        kCartDarkWood);
    // The mast and its red-striped sail at the back.
    car.Line(kCartW - 30, kCartCy + 4, kCartW - 30, 4, 4, kInk);
    car.Polygon({kCartW - 28, 8, kCartW - 4, 30, kCartW - 28, 50}, {200, 40, 40, 255});
    car.Line(kCartW - 28, 28, kCartW - 10, 28, 3, {250, 240, 215, 255});
    // Two spoked wheels.
    for (float wheel : {48.0f, kCartW - 48.0f})
    {
        car.Disc(wheel, kCartCy + 44, 20, kInk);
        car.Disc(wheel, kCartCy + 44, 17, kCartDarkWood);
        car.Line(wheel - 15, kCartCy + 44, wheel + 15, kCartCy + 44, 2, kInk);
        car.Line(wheel, kCartCy + 29, wheel, kCartCy + 59, 2, kInk);
        car.Disc(wheel, kCartCy + 44, 4, kGold);
    }
    return car.Save("restaurants/pirate_ship/car.png");
}

// Three crossed planks over the window's opening, nailed at the ends.
bool Shutters()
{
    constexpr int w = 160, h = 140;
    TCanvas shutters(w, h);
    for (float y : {18.0f, 56.0f, 94.0f})
    {
        shutters.RoundedBox(2, y, w - 2, y + 32, 4, kInk);
        shutters.RoundedBox(4, y + 2, w - 4, y + 30, 3, kCartWood);
        shutters.Line(10, y + 16, w - 10, y + 16, 1.5f, kCartDarkWood);
        for (float x : {14.0f, w - 14.0f})
            shutters.Disc(x, y + 16, 3, {90, 90, 100, 255});
    }
    shutters.Line(12, 12, w - 12, h - 12, 16, kInk);
    shutters.Line(12, 12, w - 12, h - 12, 12, kCartDarkWood);
    return shutters.Save("restaurants/pirate_ship/interior/shutters.png");
}

// The window's opening in the cabin wall, under the planks until the window opens: a wooden
// frame round the quay's sky, the sill below, so that the window shows before any car stops.
bool WindowOpening()
{
    constexpr int w = 150, h = 100;
    TCanvas window(w, h);
    window.RoundedBox(0, 0, w, h, 8, kInk);
    window.RoundedBox(3, 3, w - 3, h - 3, 6, kCartWood);
    window.ShadedBox(14, 12, w - 14, h - 20, 4, {170, 215, 240, 255}, {225, 240, 250, 255});
    window.Line(14, h - 34, w - 14, h - 34, 2, {200, 200, 205, 255}); // the quay's edge far off
    window.RoundedBox(0, h - 18, w, h, 3, kInk);
    window.RoundedBox(2, h - 16, w - 2, h - 2, 2, kCartDarkWood);
    return window.Save("restaurants/pirate_ship/interior/window.png");
}

// Drives in from beyond the right edge to the window in 2 s, slowing down; drives off to the
// left, speeding up. The window opens in 1.2 s: the bell fades in as the shutters fade out.
bool PirateCarCurves()
{
    const std::vector<TNamedCurve> drive = {{"appear_x", {{0, 520}, {1.4f, 40}, {2, 0}}},
                                            {"appear_y", {{0, 0}, {2, 0}}},
                                            {"disappear_x", {{0, 0}, {0.8f, -120}, {2, -900}}},
                                            {"disappear_y", {{0, 0}, {2, 0}}}};
    const std::vector<TNamedCurve> bell = {{"alpha", {{0, 0}, {1.2f, 255}}}};
    const std::vector<TNamedCurve> planks = {{"alpha", {{0, 255}, {0.3f, 255}, {1.2f, 0}}}};
    return WriteCurveFile("config/curves/fx_car.xml", drive) && WriteCurveFile("config/curves/fx_car_bell.xml", bell) &&
           WriteCurveFile("config/curves/fx_car_planks.xml", planks);
}

// Knocks of loosened planks and a clatter of wood.
bool PirateCarSounds()
{
    return Tones("audio/sfx/game/boards.ogg", 0.9,
                 {{0, 140, 0.12}, {0.18, 120, 0.12}, {0.34, 160, 0.15}, {0.5, 95, 0.3}}, 0.45, 5151u);
}

} // namespace

bool PsCarPack()
{
    for (const char* folder : {"restaurants/pirate_ship/interior", "config/curves", "audio/sfx/game"})
        std::filesystem::create_directories(folder);
    return PirateCar() && Shutters() && WindowOpening() &&
           SwingingBell("restaurants/pirate_ship/interior/bell", {190, 150, 70, 255}) && PirateCarCurves() &&
           PirateCarSounds();
}

} // namespace makeassets
