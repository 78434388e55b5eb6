// Text drawn without a target goes through the renderer onto the current 2D target, placed
// relative to the viewport: on a headless GL context it must match the same text drawn into
// memory at the viewport's offset. Text drawn into a target texture, even in the middle of a
// frame, lands in the texture's pixels exactly as in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "gles/gl_state_cache.h"
#include "ox/cachedtextgraphic.h"
#include "ox/effect.h"
#include "ox/renderer.h"
#include "ox/surfacetexture.h"
#include "richtext_fixture.h"
#include "support/gl_test_context.h"
#include "support/white_frame.h"

namespace VT51::test {
namespace {

constexpr int kTextScreenWidth = 200, kTextScreenHeight = 80;

class TextRendererTest : public RichTextTest
{
protected:
    void SetUp() override
    {
        gl = std::make_unique<GlTestContext>(kTextScreenWidth, kTextScreenHeight);
        ASSERT_TRUE(gl->Valid());
        renderer = TRenderer::GetInstance();
        renderer->SetOption("width", str(std::to_string(kTextScreenWidth).c_str()));
        renderer->SetOption("height", str(std::to_string(kTextScreenHeight).c_str()));
    }
    void TearDown() override
    {
        TRenderer::ShutDown();
        TGlStateCache::DeleteInstance();
        gl.reset();
        RichTextTest::TearDown();
    }

    std::unique_ptr<GlTestContext> gl;
    TRenderer* renderer = nullptr;
};

TEST_F(TextRendererTest, ScreenDrawingMatchesMemoryDrawingAtTheViewportOrigin)
{
    const str text("Whisk <b>123</b><br><i>sauce</i>");
    const TColor ink(0.1f, 0.2f, 0.5f, 1.0f);
    const TRect viewport(30, 8, kTextScreenWidth, kTextScreenHeight);
    const TVec2 position(5, 4);

    TTextGraphic onScreen(text, 150, 60, 0, str(), 22, ink);
    ASSERT_TRUE(renderer->BeginDraw());
    renderer->ClearZBuffer(1.0f);
    renderer->PushClippingRectangle(TURect(0, 0, kTextScreenWidth, kTextScreenHeight));
    renderer->PushViewport(TRect(0, 0, kTextScreenWidth, kTextScreenHeight));
    ASSERT_TRUE(renderer->Begin2d());
    renderer->FillRect(TURect(0, 0, kTextScreenWidth - 1, kTextScreenHeight - 1), TColor(1, 1, 1, 1));
    renderer->GetDefault2dEffect()->SetBlendMode(TEffect::kBlendAlpha);
    renderer->PushViewport(viewport);
    onScreen.Draw(position, 60, 1.0f, 1.0f, nullptr);
    renderer->PopViewport();
    renderer->End2d();
    renderer->PopViewport();
    renderer->PopClippingRectangle();
    renderer->EndDraw(true);
    const std::vector<std::uint8_t> screen = gl->ReadPixelsRGBA();
    SavePng(TestOutputDir() + "/richtext_renderer.png", screen, kTextScreenWidth, kTextScreenHeight);

    TTextGraphic inMemory(text, 150, 60, 0, str(), 22, ink);
    std::vector<TColor32> pixels(size_t(kTextScreenWidth * kTextScreenHeight), TColor32(255, 255, 255, 255));
    inMemory.DrawToPixels(TVec2(position.x + float(viewport.left), position.y + float(viewport.top)), 60, 1.0f, 1.0f,
                          {pixels.data(), kTextScreenWidth, kTextScreenHeight, kTextScreenWidth * 4});

    // Blending on the device rounds differently by a level or so; alpha is not compared.
    int differing = 0, inked = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const TColor32 p = pixels[i];
        const std::uint8_t expected[3] = {p.Red(), p.Green(), p.Blue()};
        for (size_t c = 0; c < 3; ++c)
            differing += std::abs(int(screen[i * 4 + c]) - int(expected[c])) > 3;
        inked += screen[i * 4] < 128;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 300);
}

TEST_F(TextRendererTest, TextDrawnIntoATextureDuringAFrameLandsInItsPixels)
{
    constexpr int kSide = 128, kRows = 64;
    const str text("Whisk <b>123</b><br><i>sauce</i>");
    const TColor ink(0.8f, 0.3f, 0.1f, 1.0f);
    const TVec2 position(3, 2);
    TTexturePtr target = TSurfaceTexture::Create(kSide, kRows, true, TTexture::kTexturePlain, true, true, str());
    ASSERT_NE(target, nullptr);

    // Inside a frame and a 2D pass, where the renderer will not switch its target.
    TTextGraphic intoTexture(text, 120, 60, 0, str(), 22, ink);
    ASSERT_TRUE(renderer->BeginDraw());
    renderer->PushClippingRectangle(TURect(0, 0, kTextScreenWidth, kTextScreenHeight));
    renderer->PushViewport(TRect(0, 0, kTextScreenWidth, kTextScreenHeight));
    ASSERT_TRUE(renderer->Begin2d());
    intoTexture.Draw(position, 60, 1.0f, 1.0f, target);
    renderer->End2d();
    renderer->PopViewport();
    renderer->PopClippingRectangle();
    renderer->EndDraw(true);

    TTextGraphic inMemory(text, 120, 60, 0, str(), 22, ink);
    std::vector<TColor32> expected(size_t(kSide * kRows), TColor32(0, 0, 0, 0));
    inMemory.DrawToPixels(position, 60, 1.0f, 1.0f, {expected.data(), kSide, kRows, kSide * 4});

    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(target->Lock(&pixels, &pitch, TTexture::kLockReadOnly));
    int differing = 0, inked = 0;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const TColor32 got = pixels[size_t(y) * pitch + size_t(x)];
            differing += got != expected[size_t(y * kSide + x)];
            inked += got.value != 0;
        }
    target->Unlock();
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 200);
}

TEST_F(TextRendererTest, ATextRedrawnWithOtherWordsInOneFrameShowsEveryPicture)
{
    // A turned text cannot be drawn from single glyphs: each new picture of it is rendered, the
    // first onto a shared page, the next into a texture of its own, and the one after into the
    // same texture with new storage. Drawn three times in one frame with other words each time,
    // every drawing shows its own words, as three texts drawn once each do.
    const TColor ink(0.1f, 0.2f, 0.5f, 1.0f);
    const str words[] = {str("Whisk 123"), str("Sauce 456"), str("Bread 789")};
    const float rows[] = {2.0f, 28.0f, 54.0f};
    auto frame = [&](const std::function<void()>& draw) {
        DrawWhiteFrame(*renderer, kTextScreenWidth, kTextScreenHeight, draw);
        return gl->ReadPixelsRGBA();
    };
    auto turned = [&](const str& text) {
        auto graphic = std::make_unique<TCachedTextGraphic>(text, 150, 24, 0, str(), 22, ink);
        graphic->SetRotation(4.0f, 0, 0);
        return graphic;
    };
    std::vector<std::unique_ptr<TCachedTextGraphic>> texts;
    for (const str& text : words)
        texts.push_back(turned(text));
    const std::vector<std::uint8_t> threeTexts = frame([&] {
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->Draw(TVec2(5, rows[i]), 24, 1.0f, 1.0f, nullptr);
    });
    auto changing = turned(words[0]);
    const std::vector<std::uint8_t> oneTextChanging = frame([&] {
        for (size_t i = 0; i < std::size(words); ++i)
        {
            changing->SetText(words[i]);
            changing->Draw(TVec2(5, rows[i]), 24, 1.0f, 1.0f, nullptr);
        }
    });
    SavePng(TestOutputDir() + "/richtext_changed_in_frame.png", oneTextChanging, kTextScreenWidth, kTextScreenHeight);
    int inked = 0;
    for (size_t i = 0; i < threeTexts.size(); i += 4)
        inked += threeTexts[i] < 128;
    EXPECT_GT(inked, 150);
    EXPECT_TRUE(oneTextChanging == threeTexts) << "a drawing does not show its own words";
}

} // namespace
} // namespace VT51::test
