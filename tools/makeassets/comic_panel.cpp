/*
 * Starts a panel, ends it and sets the levels' figures into it. A page begins with ComicPanel,
 * paints its scene on the canvas it gets back, and hands that canvas to SaveComicPanel, which inks
 * the frame again and writes the file. In between, the figure functions turn a TStand into a
 * placement through DrawFigure, laying shadow or glow down before the figure. Calls paint straight
 * over what is there, so a scene has to be drawn from back to front.
 */
#include "comic_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "guests_pack.h"
#include "ketta_pack.h"
#include "palette.h"

namespace makeassets {
namespace {

constexpr float kFrame = 6; // the ink frame's width

// Draws a figure's frame (frameW wide, its feet on row feetY) where the stand puts it.
void DrawFigure(TCanvas& c, const TStand& at, float frameW, float feetY, const std::function<void(TCanvas&)>& paint)
{
    // A negative x scale flips the frame, and the same signed scale goes into the left offset. The
    // origin then lands to the right of at.x and the frame runs leftwards, so its middle stays on
    // at.x either way.
    const float scaleX = at.mirrored ? -at.scale : at.scale;
    c.DrawPlaced({at.x - scaleX * frameW / 2, at.feet - at.scale * feetY, scaleX, at.scale}, paint);
}

} // namespace

TCanvas ComicPanel(TRgba top, TRgba bottom)
{
    TCanvas panel(kComicPanelW, kComicPanelH, kInk);
    panel.ShadedBox(kFrame, kFrame, kComicPanelW - kFrame, kComicPanelH - kFrame, 10, top, bottom);
    return panel;
}

bool SaveComicPanel(TCanvas& c, const std::string& path)
{
    // The frame with its rounded inner corners, over anything drawn up to the edge.
    c.Paint(
        [](float x, float y) {
            // Clamping finds the nearest point of a rectangle 16 pixels in, the 6 of the frame
            // plus the corner radius of 10 that ComicPanel uses. Near a corner, (8, 8) gives 64 +
            // 64 = 128 > 100 and is inked, while (10, 10) gives 72 and keeps its picture.
            const float cx = std::clamp(x, 16.0f, float(kComicPanelW) - 16.0f);
            const float cy = std::clamp(y, 16.0f, float(kComicPanelH) - 16.0f);
            return x < kFrame || y < kFrame || x > kComicPanelW - kFrame || y > kComicPanelH - kFrame ||
                   (x - cx) * (x - cx) + (y - cy) * (y - cy) > 100;
        },
        kInk);
    return c.Save(path);
}

void FloorShadow(TCanvas& c, const TStand& at, float width)
{
    c.Ellipse(at.x, at.feet - 2 * at.scale, width * 0.5f * at.scale, 6 * at.scale, {20, 10, 20, 70});
}

void ComicHeroine(TCanvas& c, const TStand& at, eView view, int handsOut, bool running, float step)
{
    FloorShadow(c, at, 44);
    DrawFigure(c, at, kHeroineFrameW, 124,
               [&](TCanvas& placed) { PaintHeroine(placed, 0, view, running, handsOut, step); });
}

void ComicShipCook(TCanvas& c, const TStand& at, eShipCookArms arms, int frame)
{
    FloorShadow(c, at, 52);
    DrawFigure(c, at, kShipCookW, 100, [&](TCanvas& placed) { PaintShipCook(placed, 0, frame, arms); });
}

void ComicGuest(TCanvas& c, const TStand& at, int kind, const char* pose, TRgba shirt, int frame)
{
    FloorShadow(c, at, 44);
    DrawFigure(c, at, kGuestFrameW, kGuestFeetY,
               [&](TCanvas& placed) { PaintGuest(placed, 0, kind, pose, shirt, frame); });
}

void ComicGranny(TCanvas& c, const TStand& at, eGrannyCook cook, int frame)
{
    const bool ghost = cook == eGrannyCook::kHauntedHouse;
    if (!ghost)
        FloorShadow(c, at, 52);
    else
    {
        // A pale glow round her, and wisps where her feet would be.
        const float s = at.scale, middle = at.feet - 48 * s;
        // The four ellipses lie over one another, so the faint alpha of 26 adds up towards the
        // middle and the glow fades outwards.
        for (int ring = 0; ring < 4; ++ring)
            c.Ellipse(at.x, middle, (44 + 9 * float(ring)) * s, (62 + 9 * float(ring)) * s, {210, 235, 255, 26});
        for (int wisp = 0; wisp < 5; ++wisp)
        {
            const float wx = at.x + (float(wisp) - 2) * 9 * s;
            c.Ellipse(wx, at.feet + (4 + 3 * float(wisp % 2)) * s, 6 * s, (10 + 2 * float(wisp % 3)) * s,
                      {225, 240, 255, 120});
        }
    }
    DrawFigure(c, at, kGrannyFrameW, 94, [&](TCanvas& placed) { PaintGrannyCook(placed, 0, frame, cook); });
    if (ghost)
        for (int spark = 0; spark < 6; ++spark)
        {
            // Steps of 1.05 radians take six sparks about once round her, at radii of 40, 48 and
            // 56 in turn.
            const float a = float(spark) * 1.05f + 0.4f, r = (40 + 8 * float(spark % 3)) * at.scale;
            c.Star(at.x + r * std::cos(a), at.feet - 50 * at.scale + r * 1.3f * std::sin(a), 3.5f * at.scale,
                   1.2f * at.scale, 4, {235, 250, 255, 220});
        }
}

} // namespace makeassets
