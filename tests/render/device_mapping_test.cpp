// The arithmetic behind keeping viewport and scissor changes off the device: a viewport folded
// into the projection puts every point on the pixel the wanted viewport would have, and the
// pixels a draw can touch are bounded exactly for triangles and generously for lines.
#include <gtest/gtest.h>

#include "gles/draw_bounds.h"
#include "gles/gl_state_cache.h"
#include "gles/viewport_fold.h"

namespace VT51 {
namespace {

// Window coordinates of a point through a projection (device layout) and a viewport.
TVec2 ToWindow(const TMat4& p, const TRect& viewport, float x, float y, float z)
{
    const float cx = p.m[0].x * x + p.m[1].x * y + p.m[2].x * z + p.m[3].x;
    const float cy = p.m[0].y * x + p.m[1].y * y + p.m[2].y * z + p.m[3].y;
    const float cw = p.m[0].w * x + p.m[1].w * y + p.m[2].w * z + p.m[3].w;
    return TVec2(float(viewport.left) + (cx / cw + 1.0f) * float(viewport.right - viewport.left) * 0.5f,
                 float(viewport.top) + (cy / cw + 1.0f) * float(viewport.bottom - viewport.top) * 0.5f);
}

TMat4 Perspective()
{
    // A frustum-like projection: w comes from z.
    TMat4 p;
    p.m[0] = TVec4(1.5f, 0, 0, 0);
    p.m[1] = TVec4(0, 2.0f, 0, 0);
    p.m[2] = TVec4(0.1f, -0.2f, -1.01f, -1.0f);
    p.m[3] = TVec4(0, 0, -0.2f, 0);
    return p;
}

TEST(DeviceMappingTest, AFoldedViewportPutsEveryPointWhereTheWantedViewportWould)
{
    const TRect screen(0, 0, 1024, 768);
    struct TCase
    {
        const char* name;
        TMat4 projection;
        TRect wanted, device;
    } const cases[] = {
        {"window on the screen", TGlStateCache::GetGlOrthoMat(0, 780, 16, 0, -1, 1), TRect(120, 700, 900, 716), screen},
        {"same viewport", TGlStateCache::GetGlOrthoMat(0, 1024, 768, 0, -1, 1), screen, screen},
        {"into a smaller device viewport", TGlStateCache::GetGlOrthoMat(0, 300, 200, 0, -1, 1), TRect(10, 20, 310, 220),
         TRect(5, 5, 400, 400)},
        {"perspective", Perspective(), TRect(100, 50, 500, 350), screen},
    };
    const float points[][3] = {{0, 0, -2}, {17.25f, 3.5f, -3}, {779, 15, -1.5f}, {-40, 300, -5}};
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TMat4 folded = FoldViewport(c.projection, c.wanted, c.device);
        for (const auto& p : points)
        {
            const TVec2 expected = ToWindow(c.projection, c.wanted, p[0], p[1], p[2]);
            const TVec2 actual = ToWindow(folded, c.device, p[0], p[1], p[2]);
            EXPECT_NEAR(expected.x, actual.x, 1e-3f);
            EXPECT_NEAR(expected.y, actual.y, 1e-3f);
        }
    }
}

TEST(DeviceMappingTest, AViewportIsFoldedOnlyWhereTheScissorBoxCutsWhatItWouldCut)
{
    const TRect screen(0, 0, 1024, 768), window(100, 100, 300, 200);
    struct TCase
    {
        const char* name;
        bool scissoring;
        TRect scissor, device;
        bool folds;
    } const cases[] = {
        {"box inside both", true, TRect(120, 110, 300, 200), screen, true},
        {"scissor test off", false, TRect(120, 110, 300, 200), screen, false},
        {"box reaches outside the wanted viewport", true, TRect(90, 110, 300, 200), screen, false},
        {"box outside the device viewport", true, TRect(120, 110, 300, 200), TRect(0, 0, 200, 768), false},
        {"no device viewport yet", true, TRect(120, 110, 300, 200), TRect(0, 0, 0, 0), false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.folds, CanFoldViewport(window, c.device, c.scissoring, c.scissor)) << c.name;
}

TEST(DeviceMappingTest, DrawBoundsHoldThePixelsATriangleOrALineCanTouch)
{
    const TRect viewport(100, 200, 356, 456); // 256 x 256, rows counted from the bottom
    const TMat4 ortho = TGlStateCache::GetGlOrthoMat(0, 256, 256, 0, -1, 1);
    struct TCase
    {
        const char* name;
        float x0, y0, x1, y1;
        bool lines;
        TRect expected;
    } const cases[] = {
        // Pixels 120..129 across; rows 30..39 from the top are device rows 416..425.
        {"quad on pixel edges", 20, 30, 30, 40, false, TRect(120, 416, 130, 426)},
        // The same pixel centres lie inside.
        {"quad off the pixel edges", 20.4f, 30.4f, 30.4f, 40.4f, false, TRect(120, 416, 130, 426)},
        {"line: a pixel more on every side", 20, 30, 30, 40, true, TRect(119, 415, 131, 427)},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float positions[4][3] = {{c.x0, c.y0, 0}, {c.x1, c.y0, 0}, {c.x1, c.y1, 0}, {c.x0, c.y1, 0}};
        TRect bounds;
        ASSERT_TRUE(DeviceBoundsOf(positions, 4, sizeof(positions[0]), c.lines, TMat4(), ortho, viewport, bounds));
        EXPECT_EQ(c.expected, bounds);
    }
    const float positions[1][3] = {{1, 2, -3}};
    TRect bounds;
    EXPECT_FALSE(DeviceBoundsOf(positions, 1, sizeof(positions[0]), false, TMat4(), Perspective(), viewport, bounds));
}

} // namespace
} // namespace VT51
