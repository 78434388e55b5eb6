// Fixture for texture tests: a headless GL context with the renderer on it, a scratch "user:"
// folder for image files, an asset manager (without a loader thread, so textures asked for
// now load on the calling thread and the others on first use) and helpers to draw a texture
// and read pixels back.
#pragma once

#include "core/platform/config.h"
#include "core/texture/texture_switches.h"
#include "core/texture/texturedata.h"
#include "gles/gl_state_cache.h"
#include "ox/assetmanager.h"
#include "ox/drawspec.h"
#include "ox/effect.h"
#include "ox/imagefile.h"
#include "ox/renderer.h"
#include "ox/surfacetexture.h"
#include "support/gl_test_context.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace VT51::test {

constexpr int kScreenSize = 256;

// The 2 x 2 picture most fixtures hold: opaque red, half-transparent green, opaque blue and
// quarter-transparent white.
inline const std::vector<uint32_t> kQuad = {0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu, 0x40FFFFFFu};

// True when two 0xAARRGGBB colours agree in red, green and blue (and alpha when asked) within
// the tolerance.
inline ::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance = 2,
                                            bool withAlpha = false)
{
    for (int shift : {24, 16, 8, 0})
    {
        if (shift == 24 && !withAlpha)
            continue;
        const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "colour 0x" << actual << " expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

class TextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TConfig::Clear();
        oxTextureSwitches::Reset();
        mGl = std::make_unique<GlTestContext>(kScreenSize, kScreenSize);
        ASSERT_TRUE(mGl->Valid());
        mRenderer = TRenderer::GetInstance();
        mRenderer->SetOption("width", "256");
        mRenderer->SetOption("height", "256");
        mFolder = std::make_unique<TScratchFolder>();
        mManager = std::make_unique<TAssetManager>();
    }

    void TearDown() override
    {
        mManager.reset();
        mFolder.reset();
        TRenderer::ShutDown();
        TGlStateCache::DeleteInstance();
        mGl.reset();
        TConfig::Clear();
        oxTextureSwitches::Reset();
    }

public:
    // The logical name of a file in the scratch folder, and its real path.
    static str Name(const std::string& file) { return str(("user:" + file).c_str()); }
    std::string Path(const std::string& file) const { return mFolder->Path(file); }

    // Writes 0xAARRGGBB pixels (rows top first) as an 8-bit RGBA PNG.
    void WritePng(const std::string& file, int width, int height, const std::vector<uint32_t>& argb) const
    {
        ASSERT_TRUE(
            EzPngSaveImage(Name(file), 0.0f, width, height, width * 4, reinterpret_cast<const uint8_t*>(argb.data())));
    }
    void WriteJpeg(const std::string& file, int width, int height, const std::vector<uint32_t>& argb) const
    {
        ASSERT_TRUE(
            EzJpegSaveImage(Name(file), 1.0f, width, height, width * 4, reinterpret_cast<const uint8_t*>(argb.data())));
    }

protected:
    // The image's pixels (width x height, rows top first) read through a read-only lock.
    static std::vector<uint32_t> LockedPixels(const TTexturePtr& texture)
    {
        std::vector<uint32_t> out;
        TColor32* pixels = nullptr;
        uint32_t pitch = 0;
        if (!texture->Lock(&pixels, &pitch, TTexture::kLockReadOnly))
            return out;
        for (uint32_t y = 0; y < texture->GetHeight(); ++y)
            for (uint32_t x = 0; x < texture->GetWidth(); ++x)
                out.push_back(pixels[size_t(y) * pitch + x].value);
        texture->Unlock();
        return out;
    }

    // Clears the screen (outside any frame).
    void ClearScreen(float r, float g, float b, float a = 1.0f)
    {
        TGlStateCache::GetInstance().SynchronizeVtAndGlStates();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
        if (TGlStateCache::GetInstance().IsEnabled(GL_SCISSOR_TEST))
            glEnable(GL_SCISSOR_TEST);
    }

    void BeginFrame()
    {
        ASSERT_TRUE(mRenderer->BeginDraw());
        mRenderer->ClearZBuffer(1.0f);
        mRenderer->PushClippingRectangle(TURect(0, 0, kScreenSize, kScreenSize));
        mRenderer->PushViewport(TRect(0, 0, kScreenSize, kScreenSize));
        ASSERT_TRUE(mRenderer->Begin2d());
        mRenderer->GetDefault2dEffect()->SetFilteringMode(TBasicEffect::kFilterNearest);
        mRenderer->GetDefault2dEffect()->SetBlendMode(TEffect::kBlendOpaque);
    }
    void EndFrame()
    {
        mRenderer->End2d();
        mRenderer->PopViewport();
        mRenderer->PopClippingRectangle();
        mRenderer->EndDraw(true);
    }

    // Draws the texture by the spec in one frame over a black screen.
    void DrawOnBlack(const TTexturePtr& texture, const TDrawSpec& spec)
    {
        ClearScreen(0, 0, 0);
        BeginFrame();
        texture->DrawSprite(spec);
        EndFrame();
    }

    // A spec that draws the image's top-left corner at (x, y), each texel as a block of
    // scale x scale pixels, opaque.
    static TDrawSpec TopLeftAt(float x, float y, float scale)
    {
        TDrawSpec spec(TVec2(x, y), 1.0f, scale, TDrawSpec::kCenterGiven);
        spec.mBlendMode = TEffect::kBlendOpaque;
        return spec;
    }

    uint32_t Pixel(int x, int y) const { return mGl->PixelAt(x, y); }
    void SavePicture(const std::string& name) const
    {
        SavePng(TestOutputDir() + "/" + name + ".png", mGl->ReadPixelsRGBA(), kScreenSize, kScreenSize);
    }

    std::unique_ptr<GlTestContext> mGl;
    TRenderer* mRenderer = nullptr;
    std::unique_ptr<TScratchFolder> mFolder;
    std::unique_ptr<TAssetManager> mManager;
};

} // namespace VT51::test
