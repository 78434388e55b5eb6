#include "hog_objects.h"

#include <cmath>
#include <filesystem>

#include "canvas.h"
#include "palette.h"

namespace makeassets {
namespace {

// Drawing about the picture's middle: the level places an object by its middle, and its touch
// outline ("bbox" of the level files) is written about that point, so each picture is drawn on
// the same coordinates as its outline.
class TPen
{
public:
    explicit TPen(TCanvas& canvas, float width, float height) : c(canvas), mx(width / 2), my(height / 2) {}

    void Disc(float x, float y, float r, TRgba colour) { c.Disc(mx + x, my + y, r, colour); }
    void Ellipse(float x, float y, float rx, float ry, TRgba colour) { c.Ellipse(mx + x, my + y, rx, ry, colour); }
    void Ring(float x, float y, float outer, float inner, TRgba colour)
    {
        c.Ring(mx + x, my + y, outer, inner, colour);
    }
    void Box(float x0, float y0, float x1, float y1, float radius, TRgba colour)
    {
        c.RoundedBox(mx + x0, my + y0, mx + x1, my + y1, radius, colour);
    }
    void Line(float x0, float y0, float x1, float y1, float width, TRgba colour)
    {
        c.Line(mx + x0, my + y0, mx + x1, my + y1, width, colour);
    }
    void Star(float x, float y, float outer, float inner, int points, TRgba colour)
    {
        c.Star(mx + x, my + y, outer, inner, points, colour);
    }
    void Polygon(std::vector<float> xy, TRgba colour)
    {
        for (size_t i = 0; i < xy.size(); i += 2)
        {
            xy[i] += mx;
            xy[i + 1] += my;
        }
        c.Polygon(xy, colour);
    }
    // The polygon with an ink edge: grown away from its middle, then filled.
    void Inked(const std::vector<float>& xy, TRgba colour)
    {
        std::vector<float> grown = xy;
        float cx = 0, cy = 0;
        for (size_t i = 0; i < xy.size(); i += 2)
        {
            cx += xy[i];
            cy += xy[i + 1];
        }
        cx /= float(xy.size() / 2);
        cy /= float(xy.size() / 2);
        for (size_t i = 0; i < xy.size(); i += 2)
        {
            const float dx = xy[i] - cx, dy = xy[i + 1] - cy, d = std::max(1.0f, std::hypot(dx, dy));
            grown[i] += 2.0f * dx / d;
            grown[i + 1] += 2.0f * dy / d;
        }
        Polygon(grown, kInk);
        Polygon(xy, colour);
    }
    // A disc with an ink edge and a highlight.
    void Ball(float x, float y, float r, TRgba colour)
    {
        Disc(x, y, r + 2, kInk);
        Disc(x, y, r, colour);
        Ellipse(x - r * 0.35f, y - r * 0.4f, r * 0.3f, r * 0.2f, {255, 255, 255, 140});
    }
    // A thick line with an ink edge.
    void Bar(float x0, float y0, float x1, float y1, float width, TRgba colour)
    {
        Line(x0, y0, x1, y1, width + 3, kInk);
        Line(x0, y0, x1, y1, width, colour);
    }

private:
    TCanvas& c;
    float mx, my;
};

const TRgba kObjectBrass{225, 180, 60, 255};

// A gold coin with a star (outline: a disc of 18).
void Coin(TPen& p)
{
    p.Ball(0, 0, 16, kGold);
    p.Ring(0, 0, 12, 10, {200, 140, 30, 255});
    p.Star(0, 1, 7, 3, 5, {200, 140, 30, 255});
}

// A brass key lying flat, bow on the left (64 x 28).
void Key(TPen& p)
{
    p.Ring(-20, 0, 12, 5, kInk);
    p.Ring(-20, 0, 10.5f, 6.5f, kObjectBrass);
    p.Bar(-8, 0, 29, 0, 5, kObjectBrass);
    p.Bar(20, 2, 20, 11, 4, kObjectBrass);
    p.Bar(28, 2, 28, 9, 4, kObjectBrass);
}

// An iron anchor: ring, shank, stock and the curved arms with their flukes (a concave outline).
void Anchor(TPen& p)
{
    const TRgba iron{110, 120, 145, 255};
    p.Ring(0, -26, 6, 2.5f, kInk);
    p.Ring(0, -26, 5, 3.5f, iron);
    p.Bar(0, -20, 0, 26, 5, iron);
    p.Bar(-10, -12, 10, -12, 4, iron);
    for (float side : {-1.0f, 1.0f})
    {
        p.Bar(0, 28, side * 16, 24, 5, iron);
        p.Bar(side * 16, 24, side * 24, 14, 5, iron);
        p.Inked({side * 27, 8, side * 20, 15, side * 27, 18}, iron);
    }
}

// A round brass compass with its red needle (outline: a disc of 24).
void Compass(TPen& p)
{
    p.Ball(0, 0, 22, kObjectBrass);
    p.Disc(0, 0, 17, kCream);
    p.Polygon({0, -15, 4, 0, -4, 0}, {210, 40, 40, 255});
    p.Polygon({0, 15, 4, 0, -4, 0}, {60, 60, 80, 255});
    p.Disc(0, 0, 2, kInk);
    p.Ball(0, -23, 3, kObjectBrass);
}

// A green glass bottle with a cork and a label (28 x 64, the neck narrow).
void Bottle(TPen& p)
{
    const TRgba glass{60, 160, 90, 235};
    p.Box(-14, -8, 14, 32, 7, kInk);
    p.Box(-12, -6, 12, 30, 6, glass);
    p.Box(-7, -30, 7, -4, 2, kInk);
    p.Box(-5, -28, 5, -4, 2, glass);
    p.Box(-6, -32, 6, -25, 2, {160, 110, 60, 255});
    p.Box(-9, 4, 9, 20, 2, kCream);
    p.Line(-5, 10, 5, 10, 1.5f, {150, 60, 40, 255});
    p.Line(-5, 14, 3, 14, 1.5f, {150, 60, 40, 255});
    p.Line(-8, -2, -8, 24, 2, {255, 255, 255, 90});
}

// An orange five-armed starfish (a concave outline).
void Starfish(TPen& p)
{
    const TRgba orange{245, 130, 50, 255};
    std::vector<float> star;
    for (int i = 0; i < 10; ++i)
    {
        const float a = kPi * i / 5 - kPi / 2, r = (i % 2) ? 12.0f : 29.0f;
        star.push_back(r * std::cos(a));
        star.push_back(r * std::sin(a) + 2);
    }
    p.Inked(star, orange);
    for (int i = 0; i < 5; ++i)
    {
        const float a = 2 * kPi * i / 5 - kPi / 2;
        for (float r = 6; r < 22; r += 5)
            p.Disc(r * std::cos(a), r * std::sin(a) + 2, 1.5f, Shade(orange, -0.2f));
    }
}

// A rolled-open treasure map with a red cross (64 x 48).
void Map(TPen& p)
{
    const TRgba paper{235, 215, 165, 255};
    p.Inked({-30, -22, 30, -24, 31, 22, -31, 23}, paper);
    p.Box(-32, -24, -26, 24, 3, Shade(paper, 0.2f));
    p.Box(26, -24, 32, 24, 3, Shade(paper, 0.2f));
    p.Line(-18, 12, -6, -2, 1.5f, {160, 90, 50, 255});
    p.Line(-6, -2, 8, 6, 1.5f, {160, 90, 50, 255});
    p.Line(12, -2, 20, 6, 3, {200, 40, 40, 255});
    p.Line(20, -2, 12, 6, 3, {200, 40, 40, 255});
    p.Ellipse(-12, -12, 8, 5, {120, 170, 90, 255});
}

// A brass spyglass lying flat (72 x 24): leather grip, two drawn sections, the lens.
void Spyglass(TPen& p)
{
    p.Box(-36, -10, -8, 10, 4, kInk);
    p.Box(-34, -8, -10, 8, 3, {130, 80, 40, 255});
    p.Box(-10, -8, 16, 8, 2, kInk);
    p.Box(-8, -6, 14, 6, 2, kObjectBrass);
    p.Box(14, -6, 34, 6, 2, kInk);
    p.Box(16, -4, 32, 4, 2, kObjectBrass);
    p.Ellipse(34, 0, 2.5f, 5, {150, 210, 240, 255});
    for (float x : {-10.0f, 14.0f})
        p.Line(x, -7, x, 7, 2, Shade(kObjectBrass, 0.3f));
}

// A steel hook on a short shank, the bend at the bottom and its barb pointing up (36 x 56).
void Hook(TPen& p)
{
    const TRgba steel{185, 190, 205, 255};
    p.Ring(6, -22, 5, 2, kInk);
    // The shank and the bend: a half circle of short bars under the shank's foot.
    std::vector<std::pair<float, float>> bend;
    for (int i = 0; i <= 8; ++i)
    {
        const float a = kPi * float(i) / 8;
        bend.push_back({-5 + 11 * std::cos(a), 12 + 11 * std::sin(a)});
    }
    for (const auto& [width, colour] : {std::pair{8.0f, kInk}, std::pair{5.0f, steel}})
    {
        p.Line(6, -17, 6, 12, width, colour);
        for (size_t i = 1; i < bend.size(); ++i)
            p.Line(bend[i - 1].first, bend[i - 1].second, bend[i].first, bend[i].second, width, colour);
        p.Line(-16, 12, -16, 4, width, colour);
    }
    p.Inked({-16, -4, -12, 6, -19, 6}, steel);
}

// A brown leather boot, the toe to the right (an L-shaped, concave outline).
void Boot(TPen& p)
{
    const TRgba leather{120, 75, 40, 255};
    p.Inked({-22, -26, -6, -26, -6, 6, 20, 8, 22, 24, -22, 26}, leather);
    p.Box(-23, -28, -5, -22, 2, kInk);
    p.Box(-21, -27, -7, -23, 1, Shade(leather, 0.35f));
    p.Line(-22, 22, 22, 22, 2.5f, kInk);
    for (float y = -16; y < 4; y += 6)
        p.Line(-14, y, -8, y, 1.5f, kCream);
}

// A golden bell with its clapper (44 x 52).
void Bell(TPen& p)
{
    p.Inked({-14, 14, -12, -12, -5, -24, 5, -24, 12, -12, 14, 14, 21, 20, -21, 20}, kObjectBrass);
    p.Ring(0, -25, 4, 1.5f, kInk);
    p.Ball(0, 22, 4, Shade(kObjectBrass, 0.25f));
    p.Line(-8, -10, -10, 12, 2, {255, 240, 180, 200});
}

// A purple quill feather, upright (a diamond outline of 24 x 64).
void Feather(TPen& p)
{
    const TRgba plume{120, 60, 170, 255};
    p.Inked({0, -31, 10, -6, 6, 18, 0, 30, -6, 18, -10, -6}, plume);
    p.Line(0, -28, 0, 31, 1.5f, kCream);
    for (float y = -20; y < 16; y += 6)
    {
        p.Line(0, y, -6, y + 5, 1, Shade(plume, 0.35f));
        p.Line(0, y, 6, y + 5, 1, Shade(plume, 0.35f));
    }
}

// A red apple with a leaf (outline: a disc of about 21).
void Apple(TPen& p)
{
    const TRgba red{215, 40, 50, 255};
    p.Ball(-6, 3, 15, red);
    p.Ball(6, 3, 15, red);
    p.Disc(0, 3, 14, red);
    p.Ellipse(-7, -3, 4, 3, {255, 255, 255, 120});
    p.Bar(0, -10, 2, -20, 2, {110, 70, 40, 255});
    p.Ellipse(8, -16, 7, 3.5f, {70, 160, 60, 255});
}

// A blue fish facing left (a diamond outline of 68 x 32).
void BlueFish(TPen& p)
{
    const TRgba scale{80, 160, 220, 255};
    p.Inked({20, 0, 33, -13, 33, 13}, Shade(scale, 0.2f));
    p.Ellipse(-6, 0, 27, 13, kInk);
    p.Ellipse(-6, 0, 25, 11, scale);
    p.Disc(-22, -3, 3, kInk);
    p.Disc(-23, -4, 1, {255, 255, 255, 255});
    p.Line(-2, -9, -2, 9, 1.5f, Shade(scale, 0.3f));
    p.Line(6, -8, 6, 8, 1.5f, Shade(scale, 0.3f));
}

// A black top hat with a red band (its outline: the crown on the wide brim, concave).
void Hat(TPen& p)
{
    const TRgba felt{55, 45, 60, 255};
    p.Box(-32, 7, 32, 19, 5, kInk);
    p.Box(-30, 9, 30, 17, 4, felt);
    p.Box(-16, -20, 16, 10, 3, kInk);
    p.Box(-14, -18, 14, 10, 2, felt);
    p.Box(-14, 0, 14, 5, 0, {200, 40, 40, 255});
    p.Line(-10, -14, -10, -2, 2, {255, 255, 255, 60});
}

// A white tea cup with a blue rim on its saucer (44 x 44).
void Cup(TPen& p)
{
    const TRgba china{245, 245, 250, 255};
    const TRgba blue{70, 120, 210, 255};
    p.Ellipse(0, 16, 22, 6, kInk);
    p.Ellipse(0, 15, 20, 4.5f, china);
    p.Ring(14, -2, 9, 4, kInk);
    p.Ring(14, -2, 7.5f, 5.5f, china);
    p.Box(-16, -18, 14, 14, 9, kInk);
    p.Box(-14, -16, 12, 12, 8, china);
    p.Box(-14, -16, 12, -11, 2, blue);
    p.Disc(-1, 0, 4, blue);
    for (float x : {-6.0f, 0.0f, 6.0f})
        p.Line(x, -22, x - 2, -28, 1.5f, {200, 200, 210, 200});
}

// A pink fan shell, point down (a pentagon outline).
void Shell(TPen& p)
{
    const TRgba pink{250, 175, 165, 255};
    p.Inked({0, 20, -24, -8, -12, -20, 12, -20, 24, -8}, pink);
    for (float x : {-16.0f, -8.0f, 0.0f, 8.0f, 16.0f})
        p.Line(0, 17, x, -17, 1.5f, Shade(pink, 0.3f));
    p.Box(-5, 16, 5, 22, 2, Shade(pink, 0.2f));
}

// A golden crown with three jewels (60 x 44, the points up).
void Crown(TPen& p)
{
    p.Inked({-28, 20, -28, -20, -14, -6, 0, -20, 14, -6, 28, -20, 28, 20}, kGold);
    p.Box(-28, 10, 28, 20, 2, kInk);
    p.Box(-26, 12, 26, 18, 1, {225, 150, 40, 255});
    const TRgba jewels[] = {{220, 40, 60, 255}, {40, 120, 220, 255}, {40, 180, 90, 255}};
    for (int i = 0; i < 3; ++i)
        p.Ball(-14.0f + 14.0f * float(i), 2, 3.5f, jewels[i]);
}

struct THogObjectKind
{
    const char* kind;
    int width;
    int height;
    void (*paint)(TPen& pen);
};

const THogObjectKind kKinds[] = {
    {"coin", 44, 44, Coin},       {"key", 72, 36, Key},           {"anchor", 64, 72, Anchor},
    {"compass", 56, 56, Compass}, {"bottle", 36, 72, Bottle},     {"starfish", 66, 66, Starfish},
    {"map", 72, 56, Map},         {"spyglass", 80, 32, Spyglass}, {"hook", 44, 64, Hook},
    {"boot", 56, 64, Boot},       {"bell", 52, 60, Bell},         {"feather", 32, 72, Feather},
    {"apple", 48, 52, Apple},     {"fish", 76, 40, BlueFish},     {"hat", 72, 48, Hat},
    {"cup", 52, 60, Cup},         {"shell", 60, 52, Shell},       {"crown", 68, 52, Crown},
};

} // namespace

bool HogObjects(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    for (const THogObjectKind& kind : kKinds)
    {
        TCanvas canvas(kind.width, kind.height);
        TPen pen(canvas, float(kind.width), float(kind.height));
        kind.paint(pen);
        if (!canvas.Save(folder + kind.kind + ".png"))
            return false;
    }
    return true;
}

} // namespace makeassets
