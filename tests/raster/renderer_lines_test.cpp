// Text drawn without a pixel target goes through the renderer as one-pixel-high lines: on a
// headless GL context it must look like the same text drawn into memory.
#include <GLES/gl.h>

#include <cstdlib>

#include "gles/gl_state_cache.h"
#include "ox/effect.h"
#include "ox/renderer.h"
#include "raster_fixture.h"
#include "support/gl_test_context.h"

namespace VT51::test {
namespace {

// Draws one string twice with the same rasteriser, colour and origin, first through the renderer
// onto a GL page and then into memory, and compares the two pictures channel by channel. The
// fixture adds a GL context and a renderer of the same size to the fresh rasteriser of its base.
constexpr int kWidth = 180, kHeight = 44;

class RendererLinesTest : public RasterTest
{
protected:
    // The context is made and checked before the renderer is fetched; if the check fails, the test
    // body is skipped but TearDown still runs.
    void SetUp() override
    {
        RasterTest::SetUp();
        gl = std::make_unique<GlTestContext>(kWidth, kHeight);
        ASSERT_TRUE(gl->Valid());
        renderer = TRenderer::GetInstance();
        renderer->SetOption("width", str(std::to_string(kWidth).c_str()));
        renderer->SetOption("height", str(std::to_string(kHeight).c_str()));
    }
    // Reverse of SetUp: the context goes only after the renderer and the state cache.
    void TearDown() override
    {
        TRenderer::ShutDown();
        TGlStateCache::DeleteInstance();
        gl.reset();
        RasterTest::TearDown();
    }

    std::unique_ptr<GlTestContext> gl;
    TRenderer* renderer = nullptr;
};

TEST_F(RendererLinesTest, TextThroughTheRendererMatchesTheMemoryTarget)
{
    const TMvecFont font(GetDefaultFontImage().bytes, GetDefaultFontImage().size);
    const TTextLayout layout{font, 32};
    draw->SetColor(1, TColor(0.1f, 0.2f, 0.5f, 1.0f), 1.0f);

    ASSERT_TRUE(renderer->BeginDraw());
    renderer->ClearZBuffer(1.0f);
    renderer->PushClippingRectangle(TURect(0, 0, kWidth, kHeight));
    renderer->PushViewport(TRect(0, 0, kWidth, kHeight));
    ASSERT_TRUE(renderer->Begin2d());
    // The page must be white like the memory target's fill, since background pixels are compared
    // too.
    renderer->FillRect(TURect(0, 0, kWidth - 1, kHeight - 1), TColor(1, 1, 1, 1));
    renderer->GetDefault2dEffect()->SetBlendMode(TEffect::kBlendAlpha);
    draw->Start(6.0f, 2.0f + layout.Baseline());
    layout.Draw(draw, "Whisk 123");
    // Stop comes before End2d so that the text's lines fall inside the 2d section.
    draw->Stop();
    renderer->End2d();
    renderer->PopViewport();
    renderer->PopClippingRectangle();
    renderer->EndDraw(true);
    const std::vector<std::uint8_t> screen = gl->ReadPixelsRGBA();
    SavePng(TestOutputDir() + "/whisk123_renderer.png", screen, kWidth, kHeight);

    TMemoryTarget memory(kWidth, kHeight, TColor32(255, 255, 255, 255));
    draw->Start(6.0f, 2.0f + layout.Baseline(), memory.Target());
    layout.Draw(draw, "Whisk 123");
    draw->Stop();
    const std::vector<std::uint8_t> expected = memory.Rgba();

    // Blending on the device rounds differently by a level or so; alpha is not compared.
    int differing = 0, ink = 0;
    for (std::size_t i = 0; i < screen.size(); i += 4)
    {
        for (std::size_t c = 0; c < 3; ++c)
            differing += std::abs(int(screen[i + c]) - int(expected[i + c])) > 3;
        // Red is about 25 in full ink and 255 on the page, so an edge pixel at half coverage, near
        // 140, is not counted.
        ink += screen[i] < 128;
    }
    EXPECT_EQ(differing, 0);
    // Without this, two blank pages would match and pass.
    EXPECT_GT(ink, 300);
}

} // namespace
} // namespace VT51::test
