/*
 * Draws each food as a stack of flat shapes on a canvas, back to front, so a later shape covers an
 * earlier one and the order of the calls shapes the picture. FoodPainter turns a food's name into
 * a plain function pointer, which the caller then runs with a centre and a radius. Positions and
 * sizes are fractions of that radius, with y growing downward, so one painter serves large and
 * small pictures alike. Many painters start from Blob for the outlined, shaded body and add their
 * details on top. The painters keep no state between calls.
 */
#include "ua_foods.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "palette.h"

namespace makeassets {
namespace {

// Partly transparent, so the food's own colour tints the highlight.
const TRgba kShine{255, 255, 255, 150};

// An ellipse with its ink outline, a darker rim and a shine at the upper left.
void Blob(TCanvas& c, float x, float y, float rx, float ry, TRgba colour, float r)
{
    // Here r sets only the outline's width, while rx and ry set the shape. The floor of 1.5 pixels
    // takes over below r = 25: at r = 50 the outline is 3 wide, at r = 19 the fraction would give
    // just 1.14.
    const float ink = std::max(1.5f, r * 0.06f);
    c.Ellipse(x, y, rx + ink, ry + ink, kInk);
    c.Ellipse(x, y, rx, ry, Shade(colour, 0.25f));
    // Moved up and left, this ellipse runs from -0.96 rx to 0.80 rx, so the darker one beneath
    // shows as a thin rim on the left and a wide shadow on the right; the same happens from top to
    // bottom.
    c.Ellipse(x - rx * 0.08f, y - ry * 0.08f, rx * 0.88f, ry * 0.86f, colour);
    c.Ellipse(x - rx * 0.4f, y - ry * 0.45f, rx * 0.22f, ry * 0.14f, kShine);
}

// A loaf of bread with three cuts across its golden crust.
void Bread(TCanvas& c, float x, float y, float r)
{
    Blob(c, x, y + r * 0.1f, r * 0.9f, r * 0.55f, {215, 150, 70, 255}, r);
    for (float dx : {-0.4f, 0.0f, 0.4f})
        c.Line(x + r * (dx - 0.12f), y - r * 0.05f, x + r * (dx + 0.12f), y + r * 0.3f, r * 0.07f,
               {250, 220, 160, 255});
}

// A clam: a ribbed fan-shaped shell.
void Clam(TCanvas& c, float x, float y, float r)
{
    const TRgba shell{235, 200, 190, 255};
    const float ink = std::max(1.5f, r * 0.06f);
    c.Polygon({x - r * 0.25f, y + r * 0.7f, x + r * 0.25f, y + r * 0.7f, x, y + r * 0.45f}, kInk);
    c.Ellipse(x, y, r * 0.9f + ink, r * 0.7f + ink, kInk);
    c.Ellipse(x, y, r * 0.9f, r * 0.7f, shell);
    for (int rib = -3; rib <= 3; ++rib)
    {
        // The seven ribs fan out around straight up, 0.28 radians apart and up to 0.84 to either
        // side. The sine is subtracted below because y grows downward.
        const float a = kPi / 2 + rib * 0.28f;
        c.Line(x, y + r * 0.55f, x + std::cos(a) * r * 0.8f, y + r * 0.55f - std::sin(a) * r * 1.1f, r * 0.05f,
               Shade(shell, 0.3f));
    }
    // Drawn last to cover the point where all the ribs start.
    c.Disc(x, y + r * 0.6f, r * 0.12f, Shade(shell, 0.2f));
}

// A red tomato with a green star of leaves.
void Tomato(TCanvas& c, float x, float y, float r)
{
    Blob(c, x, y + r * 0.05f, r * 0.85f, r * 0.72f, {225, 45, 40, 255}, r);
    c.Star(x, y - r * 0.55f, r * 0.3f, r * 0.12f, 5, {60, 150, 50, 255});
}

// A green leaf of lettuce, frilled.
void Lettuce(TCanvas& c, float x, float y, float r)
{
    // All the dark discs come before any green one. The lobes overlap, so in a single loop each
    // lobe's outline would cut across its neighbour; this way ink stays only around the outer
    // frill, 0.05 r wide.
    for (int i = 0; i < 7; ++i)
    {
        const float a = i * 2 * kPi / 7;
        c.Disc(x + std::cos(a) * r * 0.5f, y + std::sin(a) * r * 0.5f, r * 0.38f, kInk);
    }
    for (int i = 0; i < 7; ++i)
    {
        const float a = i * 2 * kPi / 7;
        c.Disc(x + std::cos(a) * r * 0.5f, y + std::sin(a) * r * 0.5f, r * 0.33f, {120, 200, 80, 255});
    }
    // The lobes reach inward only to 0.17 r from the centre, so this disc also fills the hole they
    // leave.
    c.Disc(x, y, r * 0.45f, {170, 225, 120, 255});
}

// A round burger bun, sesame on its dome.
void Bun(TCanvas& c, float x, float y, float r)
{
    const TRgba crust{225, 160, 70, 255};
    Blob(c, x, y + r * 0.1f, r * 0.9f, r * 0.6f, crust, r);
    c.RoundedBox(x - r * 0.85f, y + r * 0.25f, x + r * 0.85f, y + r * 0.45f, r * 0.08f, {250, 225, 170, 255});
    for (const auto& [dx, dy] : {std::pair{-0.45f, -0.15f}, std::pair{-0.1f, -0.3f}, std::pair{0.3f, -0.2f},
                                 std::pair{0.55f, 0.0f}, std::pair{0.05f, 0.0f}})
        c.Ellipse(x + r * dx, y + r * dy, r * 0.07f, r * 0.04f, {255, 248, 225, 255});
}

// A breaded cutlet: a golden-brown oval with crumbs.
void Cutlet(TCanvas& c, float x, float y, float r)
{
    const TRgba crumb{200, 130, 50, 255};
    Blob(c, x, y, r * 0.9f, r * 0.55f, crumb, r);
    // Nine crumbs step from -0.6 r to 0.6 r, alternating between an upper and a lower row.
    for (int i = 0; i < 9; ++i)
        c.Disc(x + r * (-0.6f + 0.15f * i), y + r * (i % 2 == 0 ? -0.15f : 0.2f), r * 0.05f, {160, 95, 30, 255});
}

// A squeeze bottle of sauce with its nozzle, in the sauce's colour.
void SauceBottle(TCanvas& c, float x, float y, float r, TRgba sauce, TRgba label)
{
    c.Polygon({x - r * 0.12f, y - r * 0.65f, x + r * 0.12f, y - r * 0.65f, x, y - r * 0.98f}, kInk);
    c.RoundedBox(x - r * 0.25f, y - r * 0.7f, x + r * 0.25f, y - r * 0.5f, r * 0.05f, kInk);
    // The body overlaps the cap's lower edge, which joins the two without a gap. Its colour is
    // inset by 0.06 r on each side, leaving the ink as an outline.
    c.RoundedBox(x - r * 0.5f, y - r * 0.55f, x + r * 0.5f, y + r * 0.92f, r * 0.22f, kInk);
    c.RoundedBox(x - r * 0.44f, y - r * 0.49f, x + r * 0.44f, y + r * 0.86f, r * 0.18f, sauce);
    // With square corners and the sauce's exact width, the label reads as a band around the
    // bottle.
    c.RoundedBox(x - r * 0.44f, y, x + r * 0.44f, y + r * 0.4f, 0, label);
    c.RoundedBox(x - r * 0.3f, y - r * 0.4f, x - r * 0.18f, y - r * 0.05f, r * 0.05f, kShine);
}

// TFoodPainter takes only a canvas, a centre and a radius, so a shape with colour parameters needs
// a small function like this one for each variant in the painters' table.
void WhiteSauce(TCanvas& c, float x, float y, float r)
{
    SauceBottle(c, x, y, r, {248, 246, 236, 255}, {90, 160, 220, 255});
}

void RedSauce(TCanvas& c, float x, float y, float r)
{
    SauceBottle(c, x, y, r, {215, 35, 35, 255}, {250, 220, 80, 255});
}

// Three meatballs in a heap.
void Meatballs(TCanvas& c, float x, float y, float r)
{
    // The upper ball comes last so that it rests on the two below. The smaller r given to Blob
    // thins the outlines to suit the smaller balls.
    for (const auto& [dx, dy] : {std::pair{-0.38f, 0.25f}, std::pair{0.38f, 0.25f}, std::pair{0.0f, -0.3f}})
        Blob(c, x + r * dx, y + r * dy, r * 0.42f, r * 0.4f, {140, 75, 45, 255}, r * 0.7f);
}

// A spooky eyeball: a white ball with a coloured iris.
void Eyeball(TCanvas& c, float x, float y, float r, TRgba iris)
{
    Blob(c, x, y, r * 0.78f, r * 0.78f, {250, 248, 240, 255}, r);
    // The veins run inward from near the rim; the iris is painted afterwards and hides the inner
    // end of the one at 0.5 radians.
    for (float a : {0.5f, 2.4f, 4.0f})
        c.Line(x + std::cos(a) * r * 0.75f, y + std::sin(a) * r * 0.75f, x + std::cos(a) * r * 0.45f,
               y + std::sin(a) * r * 0.45f, r * 0.04f, {220, 80, 80, 255});
    c.Disc(x + r * 0.1f, y + r * 0.05f, r * 0.38f, kInk);
    c.Disc(x + r * 0.1f, y + r * 0.05f, r * 0.34f, iris);
    c.Disc(x + r * 0.1f, y + r * 0.05f, r * 0.15f, kInk);
    c.Disc(x - r * 0.02f, y - r * 0.08f, r * 0.07f, {255, 255, 255, 255});
}

void GreenEye(TCanvas& c, float x, float y, float r)
{
    Eyeball(c, x, y, r, {70, 190, 70, 255});
}

void BrownEye(TCanvas& c, float x, float y, float r)
{
    Eyeball(c, x, y, r, {140, 90, 40, 255});
}

// A twirl of spaghetti on a fork's worth: yellow loops.
void Spaghetti(TCanvas& c, float x, float y, float r)
{
    const TRgba pasta{250, 215, 110, 255};
    c.Disc(x, y, r * 0.85f, kInk);
    c.Disc(x, y, r * 0.8f, Shade(pasta, 0.15f));
    // Each ring is 0.06 r thick and 0.13 r smaller than the last, so 0.07 r of darker pasta is
    // left between them on average. The shifting centres make the rings look twirled rather than
    // like a target.
    for (int loop = 0; loop < 5; ++loop)
        c.Ring(x + r * 0.05f * (loop - 2), y + r * 0.04f * (loop % 3 - 1), r * (0.72f - loop * 0.13f),
               r * (0.66f - loop * 0.13f), pasta);
}

// A slice of bread with its crust, white or brown.
void BreadSlice(TCanvas& c, float x, float y, float r, TRgba crust, TRgba crumb)
{
    // The same silhouette is painted three times, shrinking from ink to crust to crumb, so each
    // pass leaves a border of the one before.
    for (const auto& [grow, colour] : {std::pair{r * 0.06f, kInk}, std::pair{0.0f, crust}, std::pair{-r * 0.1f, crumb}})
    {
        c.Disc(x - r * 0.38f, y - r * 0.38f, r * 0.42f + grow, colour);
        c.Disc(x + r * 0.38f, y - r * 0.38f, r * 0.42f + grow, colour);
        // The sides line up with the two top discs (0.38 r + 0.42 r = 0.8 r), and both grow by the
        // same amount. The top edge stays fixed because it lies within the discs' height.
        c.RoundedBox(x - r * 0.8f - grow, y - r * 0.4f, x + r * 0.8f + grow, y + r * 0.85f + grow, r * 0.1f, colour);
    }
    for (const auto& [dx, dy] : {std::pair{-0.3f, 0.1f}, std::pair{0.25f, 0.35f}, std::pair{0.1f, -0.2f}})
        c.Disc(x + r * dx, y + r * dy, r * 0.05f, Shade(crumb, 0.15f));
}

void WhiteSlice(TCanvas& c, float x, float y, float r)
{
    BreadSlice(c, x, y, r, {215, 160, 80, 255}, {252, 244, 220, 255});
}

void BrownSlice(TCanvas& c, float x, float y, float r)
{
    BreadSlice(c, x, y, r, {110, 65, 30, 255}, {170, 115, 65, 255});
}

// A red steak with its fat rim and a bone.
void Steak(TCanvas& c, float x, float y, float r)
{
    // Blob's colour is the fat here; the smaller red ellipse on top leaves it visible as the rim.
    Blob(c, x, y, r * 0.9f, r * 0.62f, {245, 225, 210, 255}, r);
    c.Ellipse(x - r * 0.05f, y + r * 0.02f, r * 0.75f, r * 0.5f, {190, 50, 50, 255});
    c.Disc(x + r * 0.35f, y - r * 0.1f, r * 0.16f, {250, 245, 235, 255});
    c.Line(x - r * 0.5f, y + r * 0.1f, x, y - r * 0.25f, r * 0.05f, {225, 110, 110, 255});
}

// A bowl of white rice.
void Rice(TCanvas& c, float x, float y, float r)
{
    c.Disc(x, y - r * 0.05f, r * 0.72f, kInk);
    c.Disc(x, y - r * 0.05f, r * 0.68f, {252, 252, 248, 255});
    for (int i = 0; i < 10; ++i)
    {
        // Ten steps of 0.63 radians make 6.3, about one full turn, so the grains form a single
        // ring.
        const float a = i * 0.63f;
        c.Ellipse(x + std::cos(a) * r * 0.4f, y - r * 0.2f + std::sin(a) * r * 0.25f, r * 0.08f, r * 0.04f,
                  {225, 225, 215, 255});
    }
    // The bowl is painted after the rice and hides the lower part of the heap, so the rice seems
    // to sit inside it.
    c.Polygon({x - r * 0.95f, y + r * 0.05f, x + r * 0.95f, y + r * 0.05f, x + r * 0.55f, y + r * 0.85f, x - r * 0.55f,
               y + r * 0.85f},
              kInk);
    c.Polygon({x - r * 0.88f, y + r * 0.1f, x + r * 0.88f, y + r * 0.1f, x + r * 0.5f, y + r * 0.78f, x - r * 0.5f,
               y + r * 0.78f},
              {70, 120, 200, 255});
    c.Line(x - r * 0.6f, y + r * 0.35f, x + r * 0.6f, y + r * 0.35f, r * 0.06f, {240, 240, 250, 255});
}

// Diced pork: four pink cubes.
void DicedPork(TCanvas& c, float x, float y, float r)
{
    for (const auto& [dx, dy] :
         {std::pair{-0.4f, -0.35f}, std::pair{0.35f, -0.4f}, std::pair{-0.35f, 0.35f}, std::pair{0.4f, 0.3f}})
    {
        const float cx = x + r * dx, cy = y + r * dy, h = r * 0.32f;
        // This outline is a fixed 2 pixels at any size, unlike Blob's, which widens with r.
        c.RoundedBox(cx - h - 2, cy - h - 2, cx + h + 2, cy + h + 2, r * 0.08f, kInk);
        c.RoundedBox(cx - h, cy - h, cx + h, cy + h, r * 0.06f, {235, 150, 140, 255});
        // The lighter strip covers the top 30 percent of the square, from -h to -0.4 h, and reads
        // as the cube's upper face.
        c.RoundedBox(cx - h, cy - h, cx + h, cy - h * 0.4f, r * 0.06f, {250, 200, 190, 255});
    }
}

// A kebab skewer: meat and pepper pieces on a stick.
void Kebab(TCanvas& c, float x, float y, float r)
{
    c.Line(x - r * 0.9f, y + r * 0.9f, x + r * 0.9f, y - r * 0.9f, r * 0.08f, {150, 110, 60, 255});
    const TRgba pieces[] = {{150, 80, 40, 255}, {80, 170, 60, 255}, {150, 80, 40, 255}, {230, 60, 40, 255}};
    for (int i = 0; i < 4; ++i)
    {
        // t takes the values -0.5, -0.17, 0.17 and 0.5, so the pieces go from lower left to upper
        // right along the stick. Neighbours lie about 0.52 r apart, twice a piece's radius, so
        // they just touch.
        const float t = -0.5f + i / 3.0f;
        Blob(c, x + t * r * 1.1f, y - t * r * 1.1f, r * 0.26f, r * 0.26f, pieces[i], r * 0.6f);
    }
}

} // namespace

// The keys are the foods' names, not the products' names from the recipes files, and must match
// exactly. A new food needs its painter and an entry here; until then the lookup gives null, which
// the caller has to check before calling it.
TFoodPainter FoodPainter(const std::string& name)
{
    // Built on the first call and kept for later ones.
    static const std::map<std::string, TFoodPainter> painters = {
        {"bread", Bread},
        {"bun", Bun},
        {"clam", Clam},
        {"tomato", Tomato},
        {"cutlet", Cutlet},
        {"white_sauce", WhiteSauce},
        {"red_sauce", RedSauce},
        {"meatballs", Meatballs},
        {"green_eye", GreenEye},
        {"brown_eye", BrownEye},
        {"spaghetti", Spaghetti},
        {"white_slice", WhiteSlice},
        {"brown_slice", BrownSlice},
        {"steak", Steak},
        {"lettuce", Lettuce},
        {"rice", Rice},
        {"diced_pork", DicedPork},
        {"kebab", Kebab},
    };
    // A search with find leaves the table unchanged when the name is unknown.
    const auto found = painters.find(name);
    return found == painters.end() ? nullptr : found->second;
}

} // namespace makeassets
