// Fixture for drawing tests: a headless GL context, the renderer on it, a call counter over
// the device, and helpers to build quads and read pixels back.
#pragma once

#include "gles/gl_call_counter.h"
#include "gles/gl_state_cache.h"
#include "ox/effect.h"
#include "ox/renderer.h"
#include "support/gl_test_context.h"
#include "support/test_texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace VT51::test {

constexpr int kScreenW = 256;
constexpr int kScreenH = 256;

// The four corners of an axis-aligned quad as a triangle fan, texture 0..1, one colour.
inline void MakeQuad(TTransformedLitVert v[4], float x0, float y0, float x1, float y1, uint32_t argb = 0xFFFFFFFFu,
                     float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f)
{
    const TColor32 c{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
    v[0] = {TVec3(x0, y0, 0.1f), c, TVec2(u0, v0)};
    v[1] = {TVec3(x1, y0, 0.1f), c, TVec2(u1, v0)};
    v[2] = {TVec3(x1, y1, 0.1f), c, TVec2(u1, v1)};
    v[3] = {TVec3(x0, y1, 0.1f), c, TVec2(u0, v1)};
}

// True when two 0xAARRGGBB colours agree in red, green and blue within tolerance.
inline ::testing::AssertionResult RgbNear(uint32_t actual, uint32_t expected, int tolerance = 2)
{
    for (int shift : {16, 8, 0})
    {
        const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "colour 0x" << actual << " expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

class RenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mGl = std::make_unique<GlTestContext>(kScreenW, kScreenH);
        ASSERT_TRUE(mGl->Valid());
        mRenderer = TRenderer::GetInstance();
        mRenderer->SetOption("width", "256");
        mRenderer->SetOption("height", "256");
    }

    void TearDown() override
    {
        TRenderer::ShutDown();
        TGlStateCache::DeleteInstance();
        mGl.reset();
    }

    // Clears the screen to a colour (outside any frame).
    void ClearScreen(float r, float g, float b, float a = 1.0f)
    {
        TGlStateCache::GetInstance().SynchronizeVtAndGlStates();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
        if (TGlStateCache::GetInstance().IsEnabled(GL_SCISSOR_TEST))
            glEnable(GL_SCISSOR_TEST);
    }

    // The window manager's frame opening: frame, depth clear, screen clip and viewport.
    void BeginFrame()
    {
        ASSERT_TRUE(mRenderer->BeginDraw());
        mRenderer->ClearZBuffer(1.0f);
        mRenderer->PushClippingRectangle(TURect(0, 0, kScreenW, kScreenH));
        mRenderer->PushViewport(TRect(0, 0, kScreenW, kScreenH));
    }
    void EndFrame(bool present = true)
    {
        mRenderer->PopViewport();
        mRenderer->PopClippingRectangle();
        mRenderer->EndDraw(present);
    }

    // Draws a quad through the shared 2D effect, as a sprite does (visiblePart: see
    // TRenderer::DrawVertices).
    void DrawQuad(const TTexturePtr& texture, float x0, float y0, float x1, float y1, uint32_t argb = 0xFFFFFFFFu,
                  int blendMode = TEffect::kBlendAlpha, const float* visiblePart = nullptr)
    {
        TTransformedLitVert v[4];
        MakeQuad(v, x0, y0, x1, y1, argb);
        auto effect = mRenderer->GetDefault2dEffect();
        effect->SetTexture(texture);
        effect->SetBlendMode(blendMode);
        mRenderer->DrawVertices(TRenderer::kTriangleFan, TVertexSet(v, 4), visiblePart);
    }

    // A pixel of the screen. The state cache binds its targets lazily: one a texture was cleared
    // or filled through stays bound until the next draw, so the screen is made the target first.
    uint32_t Pixel(int x, int y) const
    {
        TGlStateCache::GetInstance().SynchronizeVtAndGlStates();
        return mGl->PixelAt(x, y);
    }
    void SavePicture(const std::string& name) const
    {
        SavePng(TestOutputDir() + "/" + name + ".png", mGl->ReadPixelsRGBA(), kScreenW, kScreenH);
    }

    std::unique_ptr<GlTestContext> mGl;
    TRenderer* mRenderer = nullptr;
};

} // namespace VT51::test
