// A batch whose vertex colours are all opaque white is drawn with its texels as they are
// (GL_REPLACE) instead of multiplied by the colour (GL_MODULATE): the pixels must not change by
// a single byte, and any other colour in the batch keeps the multiplication.
#include "render_fixture.h"

#include <vector>

namespace VT51::test {

namespace {

// An 8 x 8 texture of varied colours and alphas, so that filtering, blending and any rounding
// the two modes might do differently all show.
std::shared_ptr<TTestTexture> VariedTexture()
{
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 64; ++i)
    {
        const uint32_t alpha = i * 37u % 256u, red = i * 71u % 256u, green = 255u - i * 4u, blue = i * 13u % 256u;
        pixels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
    }
    return TTestTexture::Create("varied", 8, 8, pixels);
}

GLint AppliedTexEnvMode()
{
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    return mode;
}

} // namespace

class TextureEnvTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        mTexture = VariedTexture();
    }

    // One frame of overlapping white sprites at fractional places and scales (the texture is
    // filtered, and sprites blend over each other and over a backdrop of two colours); with
    // tinted, one more quad in the same batch lies off the screen with a colour that is not
    // white. Answers the frame's pixels.
    std::vector<uint8_t> DrawSprites(int blendMode, int filtering, bool tinted)
    {
        ClearScreen(0.1f, 0.2f, 0.7f);
        BeginFrame();
        EXPECT_TRUE(mRenderer->Begin2d());
        mRenderer->FillRect(TURect(0, 0, kScreenW - 1, kScreenH / 2), TColor(0.9f, 0.6f, 0.2f, 1.0f));
        mRenderer->GetDefault2dEffect()->SetFilteringMode(filtering);
        for (int i = 0; i < 60; ++i)
        {
            const float x = float(i % 10) * 23.37f + 1.25f, y = float(i / 10) * 39.61f + 0.5f;
            const float side = 30.0f + float(i % 7) * 3.3f;
            DrawQuad(mTexture, x, y, x + side, y + side, 0xFFFFFFFFu, blendMode);
        }
        if (tinted)
            DrawQuad(mTexture, -40.0f, -40.0f, -8.0f, -8.0f, 0xFFFFFFFEu, blendMode);
        mRenderer->End2d();
        EndFrame();
        return mGl->ReadPixelsRGBA();
    }

    std::shared_ptr<TTestTexture> mTexture;
};

TEST_F(TextureEnvTest, WhiteSpritesDrawTheSamePixelsAsModulatedOnes)
{
    struct TCase
    {
        const char* name;
        int blendMode;
        int filtering;
    } const cases[] = {
        {"alpha, linear", TEffect::kBlendAlpha, TBasicEffect::kFilterLinear},
        {"alpha, nearest", TEffect::kBlendAlpha, TBasicEffect::kFilterNearest},
        {"additive alpha, linear", TEffect::kBlendAdditiveAlpha, TBasicEffect::kFilterLinear},
        {"opaque, linear", TEffect::kBlendOpaque, TBasicEffect::kFilterLinear},
        {"multiplicative, linear", TEffect::kBlendMultiplicative, TBasicEffect::kFilterLinear},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> modulated = DrawSprites(c.blendMode, c.filtering, true);
        EXPECT_EQ(AppliedTexEnvMode(), GL_MODULATE);
        const std::vector<uint8_t> replaced = DrawSprites(c.blendMode, c.filtering, false);
        EXPECT_EQ(AppliedTexEnvMode(), GL_REPLACE);
        ASSERT_EQ(modulated.size(), replaced.size());
        size_t differing = 0;
        for (size_t i = 0; i < modulated.size(); ++i)
            differing += modulated[i] != replaced[i];
        EXPECT_EQ(differing, 0u);
    }
    SavePicture("texture_env_white_sprites");
}

TEST_F(TextureEnvTest, OnlyABatchOfOpaqueWhiteColoursSkipsTheColour)
{
    struct TCase
    {
        const char* name;
        uint32_t colours[3];
        GLint mode;
    } const cases[] = {
        {"all opaque white", {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, GL_REPLACE},
        {"one tinted", {0xFFFFFFFFu, 0xFFFF8080u, 0xFFFFFFFFu}, GL_MODULATE},
        {"one half transparent", {0xFFFFFFFFu, 0xFFFFFFFFu, 0x80FFFFFFu}, GL_MODULATE},
        {"first tinted", {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu}, GL_MODULATE},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d());
        for (int i = 0; i < 3; ++i)
            DrawQuad(mTexture, float(i) * 40.0f, 10.0f, float(i) * 40.0f + 32.0f, 42.0f, c.colours[i]);
        mRenderer->End2d();
        EndFrame();
        EXPECT_EQ(AppliedTexEnvMode(), c.mode);
    }
}

TEST_F(TextureEnvTest, TheModeReachesTheDeviceOnlyWhenItChanges)
{
    const auto frame = [this](uint32_t colour) {
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d());
        DrawQuad(mTexture, 10.0f, 10.0f, 42.0f, 42.0f, colour);
        mRenderer->End2d();
        EndFrame();
    };
    frame(0xFFFFFFFFu);
    TGlCallCounter counter;
    frame(0xFFFFFFFFu);
    frame(0xFFFFFFFFu);
    EXPECT_EQ(counter.Count(kGlTexEnvi), 0u);
    frame(0xFF808080u);
    frame(0xFF808080u);
    EXPECT_EQ(counter.Count(kGlTexEnvi), 1u);
    // An untextured fill between white frames leaves the mode where it is.
    frame(0xFFFFFFFFu);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->FillRect(TURect(0, 0, 20, 20), TColor(1.0f, 0.0f, 0.0f, 1.0f));
    mRenderer->End2d();
    EndFrame();
    frame(0xFFFFFFFFu);
    EXPECT_EQ(counter.Count(kGlTexEnvi), 2u);
}

} // namespace VT51::test
