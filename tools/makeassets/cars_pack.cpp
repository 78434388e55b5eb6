#include "cars_pack.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "canvas.h"
#include "curve_writer.h"
#include "frame_strip.h"
#include "palette.h"
#include "synth.h"

namespace makeassets {
namespace {

bool InCabin(float x, float y)
{
    // A rounded cabin roof over the body's back two thirds.
    const float dx = (x - (kCarCx + 8)) / 84.0f, dy = (y - (kCarCy - 14)) / 62.0f;
    return y < kCarCy - 8 && dx * dx + dy * dy < 1.0f;
}

bool InBody(float x, float y)
{
    return x > 6 && x < kCarW - 6 && y > kCarCy - 20 && y < kCarCy + 40;
}

bool Car()
{
    TCanvas car(kCarW, kCarH);
    const TRgba paint{60, 150, 220, 255}, dark{35, 95, 160, 255};
    car.Paint(
        [](float x, float y) {
            return (InCabin(x - 2, y) || InCabin(x + 2, y) || InCabin(x, y - 3) || InBody(x - 3, y) ||
                    InBody(x + 3, y) || InBody(x, y - 3) || InBody(x, y + 3)) &&
                   !InCarWindow(x, y);
        },
        kInk);
    car.Paint(
        [](float x, float y) {
            return (InCabin(x, y) || InBody(x, y)) && !InCarWindow(x + 3, y) && !InCarWindow(x - 3, y) &&
                   !InCarWindow(x, y + 3);
        },
        paint);
    car.RoundedBox(10, kCarCy + 18, kCarW - 10, kCarCy + 26, 3, dark);       // the side stripe
    car.RoundedBox(6, kCarCy - 14, 22, kCarCy + 2, 5, {250, 230, 120, 255}); // headlight, at the front (left)
    car.RoundedBox(kCarW - 18, kCarCy - 12, kCarW - 6, kCarCy + 2, 4, {220, 60, 60, 255}); // tail light
    for (float wheel : {48.0f, kCarW - 52.0f})
    {
        car.Disc(wheel, kCarCy + 40, 22, kInk);
        car.Disc(wheel, kCarCy + 40, 19, {60, 60, 66, 255});
        car.Disc(wheel, kCarCy + 40, 8, {200, 200, 210, 255});
    }
    // The seat and far side seen through the window, drawn behind the guest.
    TCanvas back(kCarW, kCarH);
    back.Paint([](float x, float y) { return InCarWindow(x, y); }, {70, 80, 100, 255});
    back.RoundedBox(kCarCx + 6, kCarCy - 50, kCarCx + 40, kCarCy - 6, 8, {150, 60, 50, 255});
    return car.Save("restaurants/log_ride/car.png") && back.Save("restaurants/log_ride/car_back.png");
}

// A bubble wide enough for n dish pictures, with its tail pointing down at the car; the
// highlight is the same outline, grown and golden.
bool CarClouds()
{
    for (int n = 1; n <= 3; ++n)
    {
        const int w = 64 + 68 * n, h = 104;
        const auto shape = [w](TCanvas& c, TRgba colour, float grow) {
            c.RoundedBox(6 - grow, 8 - grow, float(w) - 6 + grow, 78 + grow, 30 + grow, colour);
            c.Disc(float(w) / 2 - 4, 88, 7 + grow, colour);
            c.Disc(float(w) / 2 - 12, 98, 4 + grow, colour);
        };
        TCanvas bubble(w, h), glow(w, h);
        shape(bubble, kInk, 2);
        shape(bubble, kWhite, 0);
        shape(glow, {255, 220, 60, 255}, 4);
        const std::string name = "customers/car_cloud" + std::to_string(n);
        if (!bubble.Save(name + ".png") || !glow.Save(name + "_a.png"))
            return false;
    }
    return true;
}

// Drives in from beyond the right edge to the window in 2 s, slowing down; drives off to the
// left, speeding up. Both curves run as long, as one set.
bool DriveCurve()
{
    return WriteCurveFile("config/log_ride/c_car_window_curve.xml", {{"appear_x", {{0, 480}, {1.4f, 40}, {2, 0}}},
                                                                     {"appear_y", {{0, 0}, {2, 0}}},
                                                                     {"disappear_x", {{0, 0}, {0.8f, -120}, {2, -900}}},
                                                                     {"disappear_y", {{0, 0}, {2, 0}}}});
}

bool CarSounds()
{
    const std::string game = "audio/sfx/game/";
    return Tones(game + "car_gong.ogg", 0.9, {{0, 1318, 0.8}, {0, 1976, 0.5}}, 0, 4242u) &&
           Tones(game + "car_appear.ogg", 0.7, {{0, 220, 0.5}, {0.3, 330, 0.3}}, 0.25, 4242u) &&
           Tones(game + "car_exit_happy.ogg", 0.7, {{0, 392, 0.2}, {0.15, 523, 0.2}, {0.3, 659, 0.3}}, 0.2, 4242u) &&
           Tones(game + "car_exit_angry.ogg", 0.8, {{0, 180, 0.3}, {0.25, 140, 0.4}}, 0.35, 4242u);
}

} // namespace

bool SwingingBell(const std::string& path, TRgba metal)
{
    const float swing[] = {0.0f, 0.45f, -0.35f, 0.2f, 0.0f};
    return WriteFrameStrip(
        path, 96, 72, 5,
        [&](TCanvas& c, float left, int frame) {
            const float a = swing[frame], px = left + 48, py = 10;
            c.RoundedBox(left + 24, 2, left + 72, 10, 3, kInk);
            c.Paint(
                [=](float x, float y) {
                    // Into the bell's frame: turned about the pivot by the swing.
                    const float dx = x - px, dy = y - py;
                    const float u = dx * std::cos(a) + dy * std::sin(a), v = -dx * std::sin(a) + dy * std::cos(a);
                    const float half = 8 + v * 0.45f;
                    return v > 4 && v < 50 && std::abs(u) < half;
                },
                metal);
            const float tx = px - std::sin(a) * 54, ty = py + std::cos(a) * 54; // the clapper under the rim
            c.Disc(tx, ty, 6, kInk);
        },
        {{"main", 90, {1, 2, 3, 4, 5}, false}}, "The drive-up window's bell: one swing per ring.");
}

bool CarsPack()
{
    for (const char* folder : {"customers", "restaurants/log_ride/interior", "audio/sfx/game", "config/log_ride"})
        std::filesystem::create_directories(folder);
    return Car() && CarClouds() && SwingingBell("restaurants/log_ride/interior/bell", {210, 160, 40, 255}) &&
           DriveCurve() && CarSounds();
}

} // namespace makeassets
