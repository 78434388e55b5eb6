#include "pirate_plates_pack.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "frame_strip.h"
#include "palette.h"

namespace makeassets {
namespace {

constexpr const char* kPirateShipItems = "restaurants/pirate_ship/items/";

// The bites taken by frame n: n discs eaten in from the right edge, each further left.
bool PartBitten(float x, float y, float halfWidth, int bites)
{
    for (int i = 0; i < bites; ++i)
    {
        const float bx = halfWidth * (1.0f - 0.55f * float(i)) - 2.0f;
        const float by = (i % 2 == 0) ? -4.0f : 5.0f;
        const float r = halfWidth * 0.42f;
        if ((x - bx) * (x - bx) + (y - by) * (y - by) < r * r)
            return true;
    }
    return false;
}

// One dish part eaten frame by frame: a body of `colour` with a darker rim and topping dots, bites
// removed from the right.
bool EatenPart(const std::string& name, int w, int h, int frames, float halfWidth, float halfHeight, TRgba rim,
               TRgba colour, TRgba topping)
{
    return WriteFrameStrip(
        std::string(kPirateShipItems) + name, w, h, frames,
        [=](TCanvas& c, float left, int frame) {
            const float cx = left + float(w) * 0.5f, cy = float(h) * 0.5f - 4.0f;
            auto body = [=](float grow) {
                return [=](float x, float y) {
                    const float dx = (x - cx) / (halfWidth + grow), dy = (y - cy) / (halfHeight + grow);
                    return dx * dx + dy * dy <= 1.0f && !PartBitten(x - cx, y - cy, halfWidth, frame);
                };
            };
            c.Paint(body(2.0f), rim);
            c.Paint(body(0.0f), colour);
            for (int i = 0; i < 5; ++i)
            {
                const float tx = cx - halfWidth * 0.6f + float(i) * halfWidth * 0.3f;
                const float ty = cy + ((i % 2) ? 3.0f : -3.0f);
                if (!PartBitten(tx - cx, ty - cy, halfWidth, frame))
                    c.Disc(tx, ty, 2.5f, topping);
            }
        },
        {{"eat", 100,
          [frames] {
              std::vector<int> all;
              for (int i = 1; i <= frames; ++i)
                  all.push_back(i);
              return all;
          }(),
          false}},
        "Eaten a bite per frame: " + name);
}

// A still picture in a one-frame animation: the plate and the dirty dishes are shown, not eaten.
bool StillPicture(const std::string& name, int w, int h, const std::function<void(TCanvas&, float cx, float cy)>& paint)
{
    return WriteFrameStrip(
        std::string(kPirateShipItems) + name, w, h, 1,
        [=](TCanvas& c, float left, int) { paint(c, left + float(w) * 0.5f, float(h) * 0.5f - 4.0f); },
        {{"still", 100, {1}, false}}, "One frame: " + name);
}

void PiratePlate(TCanvas& c, float cx, float cy, bool dirty)
{
    c.Ellipse(cx, cy, 56, 30, kInk);
    c.Ellipse(cx, cy, 54, 28, {240, 240, 235, 255});
    c.Ellipse(cx, cy, 38, 19, {215, 220, 225, 255});
    if (!dirty)
        return;
    c.Ellipse(cx - 12, cy + 2, 14, 7, {150, 110, 60, 200});
    c.Ellipse(cx + 16, cy - 4, 9, 5, {120, 80, 40, 200});
    c.Disc(cx + 4, cy + 9, 3, {120, 80, 40, 220});
}

bool Plates()
{
    return StillPicture("empty_plate_anim01", 128, 88,
                        [](TCanvas& c, float cx, float cy) { PiratePlate(c, cx, cy, false); }) &&
           StillPicture("dirty_plate_anim01", 128, 88,
                        [](TCanvas& c, float cx, float cy) { PiratePlate(c, cx, cy, true); }) &&
           StillPicture("dirty_glass_anim01", 96, 96, [](TCanvas& c, float cx, float cy) {
               c.RoundedBox(cx - 18, cy - 32, cx + 18, cy + 30, 6, kInk);
               c.RoundedBox(cx - 15, cy - 29, cx + 15, cy + 27, 5, {205, 230, 240, 230});
               c.RoundedBox(cx - 13, cy + 14, cx + 13, cy + 25, 3, {110, 60, 30, 200}); // the dregs
               c.Line(cx - 8, cy - 22, cx - 8, cy + 8, 3, {255, 255, 255, 160});
           });
}

bool Parts()
{
    // The left station's fried meat and the right station's fried fish and chips, the cook's rice
    // and greens, two sauces: each in the colours of its item picture.
    return EatenPart("ml_item_anim01", 88, 64, 4, 30, 16, {110, 55, 25, 255}, {175, 100, 50, 255},
                     {215, 150, 90, 255}) &&
           EatenPart("mr_item_anim01", 88, 64, 4, 26, 14, {170, 110, 30, 255}, {235, 170, 70, 255},
                     {250, 220, 140, 255}) &&
           EatenPart("mr_item_anim02", 88, 64, 4, 26, 14, {200, 150, 30, 255}, {250, 210, 80, 255},
                     {255, 240, 160, 255}) &&
           EatenPart("mc_item_anim01", 96, 64, 5, 34, 18, {190, 185, 165, 255}, {252, 250, 235, 255},
                     {215, 210, 190, 255}) &&
           EatenPart("mc_item_anim02", 96, 64, 5, 34, 18, {50, 110, 40, 255}, {90, 170, 70, 255},
                     {150, 215, 95, 255}) &&
           EatenPart("souse_anim01", 80, 48, 3, 22, 9, {150, 20, 20, 220}, {205, 40, 35, 220}, {240, 110, 90, 255}) &&
           EatenPart("souse_anim02", 80, 48, 3, 22, 9, {60, 110, 30, 220}, {120, 185, 60, 220}, {220, 240, 150, 255});
}

// The glow laid under a served dish's plate, and the flames of a chili dish.
bool Effects()
{
    TCanvas glow(128, 88);
    for (int i = 0; i < 6; ++i)
    {
        const float grow = float(6 - i) * 3.0f;
        glow.Ellipse(64, 40, 50 + grow, 26 + grow * 0.55f, {255, 230, 120, uint8_t(30 + i * 12)});
    }
    TCanvas chili(76, 56);
    chili.Polygon({38, 4, 48, 18, 44, 16, 50, 30, 38, 26, 26, 30, 32, 16, 28, 18}, {255, 150, 30, 230}); // flames
    chili.Ellipse(38, 32, 14, 6, kInk);
    chili.Ellipse(38, 32, 12, 4.5f, {220, 30, 30, 255});
    chili.Line(50, 30, 56, 24, 3, {60, 150, 40, 255}); // stalk
    return glow.Save("restaurants/plate_effect.png") && chili.Save("restaurants/plate_chili_effect.png");
}

} // namespace

bool PiratePlatesPack()
{
    std::filesystem::create_directories(kPirateShipItems);
    return Plates() && Parts() && Effects();
}

} // namespace makeassets
