// Sprite quads drawn through the renderer by draw specs and read back: mirrors, centre point,
// source rectangles, rotations, blend modes, software culling and the quads blending hides.
#include "texture_fixture.h"

#include "gles/gl_call_counter.h"
#include "ox/platform.h"

#include <cmath>

namespace VT51::test {
namespace {

// Draws a four-coloured 2 x 2 texture through the renderer and checks either the resulting pixels
// or the number of GL draw calls. The fixture loads the texture, and Quadrants() samples one pixel
// on each side of (128, 128), so that mirrors and turns show up as a reordering of these colours.
// The culling and blending tests count calls instead, because a quad left out and a quad drawn
// invisibly look the same. Colours are compared as 0xRRGGBB without alpha.
constexpr uint32_t R = 0xFF0000u, G = 0x00FF00u, B = 0x0000FFu, W = 0xFFFFFFu, K = 0x000000u;

class TextureDrawTest : public TextureTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as writing and loading the image depend on what it sets up.
        TextureTest::SetUp();
        // Red, green / blue, white quadrants, opaque.
        WritePng("quad.png", 2, 2, {0xFF000000u | R, 0xFF000000u | G, 0xFF000000u | B, 0xFF000000u | W});
        mQuad = TSurfaceTexture::Get(Name("quad.png"), true);
        ASSERT_TRUE(mQuad);
    }
    void TearDown() override
    {
        // The texture is let go before the base fixture takes down the renderer.
        mQuad.reset();
        TextureTest::TearDown();
    }

    // The colours 4 pixels from (128, 128) towards the top left, top right, bottom left and
    // bottom right.
    std::vector<uint32_t> Quadrants() const
    {
        return {Pixel(124, 124) & 0xFFFFFFu, Pixel(132, 124) & 0xFFFFFFu, Pixel(124, 132) & 0xFFFFFFu,
                Pixel(132, 132) & 0xFFFFFFu};
    }

    TSurfaceTexturePtr mQuad;
};

TEST_F(TextureDrawTest, SpecsPlaceMirrorAndTurnTheImage)
{
    struct
    {
        const char* label;
        uint32_t flags;
        TRect source;
        // In the order of Quadrants(): top left, top right, bottom left, bottom right. The image
        // normally covers 112 to 144 on both axes. A single texel still covers 120 to 136, so all
        // four samples hit it. With the centre point at the origin the image starts at (128, 128),
        // and only the last sample finds it, on its red texel.
        std::vector<uint32_t> expected;
    } const cases[] = {
        {"plain", 0, {}, {R, G, B, W}},
        {"mirrored horizontally", 1, {}, {G, R, W, B}},
        {"mirrored vertically", 2, {}, {B, W, R, G}},
        {"mirrored both ways", 1 | 2, {}, {W, B, G, R}},
        {"mirrored in place", 1 | 16, {}, {G, R, W, B}},
        {"rotated source: a quarter turn clockwise", 4 | 32, {0, 0, 2, 2}, {B, R, W, G}},
        {"source rectangle: the top right texel alone", 4, {1, 0, 2, 1}, {G, G, G, G}},
        {"centre point at the origin", 8, {}, {K, K, K, R}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each texel 16 x 16 pixels, the image centred on (128, 128).
        TDrawSpec spec(TVec2(128, 128), 1.0f, 16.0f, c.flags);
        spec.mSrcRect = c.source;
        DrawOnBlack(mQuad, spec);
        EXPECT_EQ(Quadrants(), c.expected);
    }
    SavePicture("texture_spec_last_case");
}

TEST_F(TextureDrawTest, QuickDrawTurnsByRadians)
{
    ClearScreen(0, 0, 0);
    BeginFrame();
    mQuad->DrawSprite(128, 128, 1.0f, 16.0f, float(M_PI / 2), 0);
    EndFrame();
    // The same order as the rotated source above: a positive angle turns the image clockwise on
    // the screen.
    EXPECT_EQ(Quadrants(), (std::vector<uint32_t>{B, R, W, G}));

    // Outside 2D drawing nothing is drawn.
    ClearScreen(0, 0, 0);
    mQuad->DrawSprite(128, 128, 1.0f, 16.0f, 0.0f, 0);
    EXPECT_EQ(Quadrants(), (std::vector<uint32_t>{K, K, K, K}));
}

TEST_F(TextureDrawTest, TintAlphaAndBlendModeOfTheSpec)
{
    TDrawSpec spec(TVec2(128, 128), 0.5f, 16.0f, 0);
    spec.mTint = TColor(1.0f, 0.0f, 1.0f, 0.0f); // the tint's own alpha is not used
    spec.mBlendMode = TEffect::kBlendAlpha;
    DrawOnBlack(mQuad, spec);
    const std::vector<uint32_t> drawn = Quadrants();
    // Half alpha over black halves what the tint lets through: red gives 255 * 0.5, about 0x80,
    // green is removed, and white keeps red and blue.
    EXPECT_TRUE(ColorNear(drawn[0], 0x800000u, 2));
    EXPECT_TRUE(ColorNear(drawn[1], 0x000000u, 2));
    EXPECT_TRUE(ColorNear(drawn[3], 0x800080u, 2));
    // The shared effect's own blend mode is put back.
    EXPECT_EQ(mRenderer->GetDefault2dEffect()->GetBlendMode(), TEffect::kBlendOpaque);
}

TEST_F(TextureDrawTest, FixDrawSpriteSwitchDrawsTheQuickDrawWithAlphaBlending)
{
    for (const bool fix : {false, true})
    {
        SCOPED_TRACE(fix ? "fixdrawsprite" : "inherited blend mode");
        TPlatform::SetConfig(TPlatform::kFixDrawSprite, fix ? "1" : "0");
        // The reset follows the change of configuration, so that the draw below goes by the new
        // value.
        oxTextureSwitches::Reset();
        ClearScreen(0, 0, 0);
        BeginFrame(); // the shared effect is opaque
        mQuad->DrawSprite(128, 128, 0.5f, 16.0f, 0.0f, 0);
        EndFrame();
        // White at half alpha tells the two apart: blended over black it gives 0x80 in each
        // channel, while the opaque effect writes it in full.
        EXPECT_TRUE(ColorNear(Quadrants()[3], fix ? 0x808080u : W, 2));
    }
}

TEST_F(TextureDrawTest, SoftwareCullingDropsOnlyQuadsWhollyOutsideTheClip)
{
    TPlatform::SetConfig(TPlatform::kSoftwareTextureCulling, "1");
    oxTextureSwitches::Reset();
    TGlCallCounter counter;
    // If the counter were not in place, a dropped quad could not be told from one nobody counted.
    ASSERT_TRUE(counter.Installed());
    struct
    {
        const char* label;
        float left;
        // The quad is 8 pixels wide and the clip ends at 100. Starting at 100 it shows nothing but
        // still touches the edge, so it is drawn; at 101 it is dropped.
        uint64_t draws;
    } const cases[] = {
        {"inside", 40, 1},
        {"touching the clip's right edge", 100, 1},
        {"wholly right of the clip", 101, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        BeginFrame();
        mRenderer->PushClippingRectangle(TURect(0, 0, 100, 100));
        counter.Reset();
        mQuad->DrawSprite(TopLeftAt(c.left, 10, 4.0f));
        // Pending quads must reach GL before the count is read, and while the clip is still in
        // force.
        mRenderer->Flush();
        mRenderer->PopClippingRectangle();
        EXPECT_EQ(counter.Draws(), c.draws);
        EndFrame();
    }
}

TEST_F(TextureDrawTest, QuadsWithoutAlphaAreLeftOutWhereBlendingHidesThem)
{
    TGlCallCounter counter;
    ASSERT_TRUE(counter.Installed());
    constexpr int32_t kInherit = TDrawSpec::kInheritBlend;
    struct
    {
        const char* label;
        float alpha;
        int32_t blend;
        bool depthWrite;
        // A quad is left out only if its alpha is 0, its own blend mode weights colour by alpha
        // and it writes no depth. At 0.01 it still adds about 2.55 of 255, and a depth write
        // leaves a trace even when no colour shows.
        uint64_t draws;
    } const cases[] = {
        {"no alpha, alpha blending", 0.0f, TEffect::kBlendAlpha, false, 0},
        {"no alpha, additive alpha blending", 0.0f, TEffect::kBlendAdditiveAlpha, false, 0},
        {"a little alpha", 0.01f, TEffect::kBlendAlpha, false, 1},
        {"no alpha, opaque", 0.0f, TEffect::kBlendOpaque, false, 1},
        {"no alpha, additive blending without alpha", 0.0f, TEffect::kBlendAdditive, false, 1},
        {"no alpha, the shared effect's blending (opaque here)", 0.0f, kInherit, false, 1},
        {"no alpha, alpha blending, writing depth", 0.0f, TEffect::kBlendAlpha, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        BeginFrame();
        mRenderer->GetDefault2dEffect()->SetDepthWrite(c.depthWrite);
        // The quad covers 112 to 144, well inside this clip, so a count of 0 cannot come from
        // culling.
        mRenderer->PushClippingRectangle(TURect(0, 0, 200, 200));
        counter.Reset();
        TDrawSpec spec(TVec2(128, 128), c.alpha, 16.0f, 0);
        spec.mBlendMode = c.blend;
        mQuad->DrawSprite(spec);
        mRenderer->Flush();
        mRenderer->PopClippingRectangle();
        EXPECT_EQ(counter.Draws(), c.draws);
        // The effect is shared, so depth writing is switched off again before the next case.
        mRenderer->GetDefault2dEffect()->SetDepthWrite(false);
        EndFrame();
    }
}

} // namespace
} // namespace VT51::test
