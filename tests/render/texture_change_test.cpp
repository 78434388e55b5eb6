// A texture whose pixels, storage or device name change while a quad drawn from it still waits
// in the draw cache: the quad shows the pixels of its own time, whichever way the texture
// changes, and a texture drawn into shows the quads drawn into it before it changed.
#include "render_fixture.h"

#include "core/render/draw_cache.h"
#include "core/render/renderer_data.h"
#include "core/texture/texturedata.h"
#include "ox/surfacetexture.h"

#include <functional>
#include <memory>
#include <vector>

namespace VT51::test {
namespace {

constexpr uint32_t kRed = 0xFFFF0000u;

// Fills a texture with one colour through a write lock, as a game fills a texture it made.
void FillWith(TSurfaceTexture& texture, uint32_t argb)
{
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(texture.Lock(&pixels, &pitch, TTexture::kLockWriteOnly));
    for (uint32_t y = 0; y < texture.GetHeight(); ++y)
        for (uint32_t x = 0; x < texture.GetWidth(); ++x)
            pixels[size_t(y) * pitch + x].value = argb;
    texture.Unlock();
}

struct TChangeCase
{
    const char* name;
    std::function<void(TSurfaceTexture&)> change;
};

const std::vector<TChangeCase>& ChangeCases()
{
    static const std::vector<TChangeCase> cases = {
        {"new pixels sent",
         [](TSurfaceTexture& t) {
             const std::vector<TColor32> green(16, TColor32(0, 255, 0, 255));
             EXPECT_TRUE(t.GetData()->UploadRect(0, 0, 4, 4, green.data()));
         }},
        {"new storage for the next picture", [](TSurfaceTexture& t) { EXPECT_TRUE(t.GetData()->RenewStorage()); }},
        {"made again", [](TSurfaceTexture& t) { EXPECT_TRUE(t.GetData()->CreateTexture(4, 4, false)); }},
        {"cleared inside the frame", [](TSurfaceTexture& t) { t.Clear(); }},
        {"drawn into",
         [](TSurfaceTexture& t) {
             static_cast<TGLESTextureData*>(t.GetData())->FillRect(0, 0, 4, 4, TColor(0.0f, 0.0f, 1.0f, 1.0f));
         }},
        {"its device texture let go", [](TSurfaceTexture& t) { t.Free(); }},
    };
    return cases;
}

} // namespace

class TextureChangeTest : public RenderTest
{
protected:
    TSurfaceTexturePtr MakeTexture(uint32_t argb, TTexture::ETextureTypes type = TTexture::kTexturePlain)
    {
        TSurfaceTexturePtr texture = TSurfaceTexture::Create(4, 4, true, type, true, true, str());
        if (texture && argb)
            FillWith(*texture, argb);
        return texture;
    }
};

TEST_F(TextureChangeTest, APendingQuadShowsThePixelsOfItsOwnTime)
{
    // A red quad waits in its batch, alone or behind a quad of another page; then its texture
    // changes. The quad is drawn red all the same.
    TSurfaceTexturePtr other = MakeTexture(0xFF0000FFu);
    for (const TChangeCase& c : ChangeCases())
    {
        for (bool otherPageBetween : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.name << (otherPageBetween ? ", another page between" : ""));
            TSurfaceTexturePtr texture = MakeTexture(kRed);
            ASSERT_TRUE(texture);
            ClearScreen(0, 0, 0);
            BeginFrame();
            ASSERT_TRUE(mRenderer->Begin2d());
            DrawQuad(texture, 4, 4, 20, 20);
            if (otherPageBetween)
                DrawQuad(other, 30, 4, 46, 20);
            c.change(*texture);
            mRenderer->End2d();
            EndFrame();
            EXPECT_TRUE(RgbNear(Pixel(12, 12), 0xFF0000));
        }
    }
}

TEST_F(TextureChangeTest, EveryDrawCacheHearsOfChangesWhileAnotherComesAndGoes)
{
    // A second draw cache on the same device (a second renderer's, a test's) made before the
    // frame and kept through it, or made and gone again before it: the renderer's own cache
    // still hears of the change and its pending quad is drawn red.
    for (bool secondLivesThroughTheFrame : {true, false})
    {
        SCOPED_TRACE(secondLivesThroughTheFrame ? "the second cache lives" : "the second cache has gone");
        auto second = std::make_unique<TDrawCache>(mRenderer->GetDevice());
        if (!secondLivesThroughTheFrame)
            second.reset();
        TSurfaceTexturePtr texture = MakeTexture(kRed);
        ASSERT_TRUE(texture);
        ClearScreen(0, 0, 0);
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d());
        DrawQuad(texture, 4, 4, 20, 20);
        const std::vector<TColor32> green(16, TColor32(0, 255, 0, 255));
        EXPECT_TRUE(texture->GetData()->UploadRect(0, 0, 4, 4, green.data()));
        mRenderer->End2d();
        EndFrame();
        EXPECT_TRUE(RgbNear(Pixel(12, 12), 0xFF0000));
    }
}

TEST_F(TextureChangeTest, AChangeDrawsOnlyTheBatchesUpToTheChangedTexturesLast)
{
    // Three pages wait in three batches; new pixels for the second texture draw its batch and
    // the one before it (which the picture draws first), while the third keeps waiting and
    // later quads of its page still join it.
    TSurfaceTexturePtr first = MakeTexture(kRed), second = MakeTexture(0xFF00FF00u), third = MakeTexture(0xFF0000FFu);
    TDrawCache& cache = *mRenderer->GetData()->mDrawCache;
    TGlCallCounter counter;
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    counter.Reset();
    DrawQuad(first, 4, 4, 20, 20);
    DrawQuad(second, 30, 4, 46, 20);
    DrawQuad(third, 60, 4, 76, 20);
    ASSERT_EQ(cache.GetPendingBatches(), 3u);
    const std::vector<TColor32> white(16, TColor32(255, 255, 255, 255));
    ASSERT_TRUE(second->GetData()->UploadRect(0, 0, 4, 4, white.data()));
    EXPECT_EQ(counter.Draws(), 2u);
    EXPECT_EQ(cache.GetPendingBatches(), 1u);
    DrawQuad(third, 60, 30, 76, 46);
    EXPECT_EQ(cache.GetPendingBatches(), 1u);
    counter.Reset();
    mRenderer->End2d();
    EndFrame();
    EXPECT_EQ(counter.Draws(), 1u);
    EXPECT_TRUE(RgbNear(Pixel(38, 12), 0x00FF00));
    EXPECT_TRUE(RgbNear(Pixel(68, 12), 0x0000FF));
    EXPECT_TRUE(RgbNear(Pixel(68, 38), 0x0000FF));
}

TEST_F(TextureChangeTest, ATextureClearedWhileDrawnIntoKeepsNothingDrawnBefore)
{
    // Inside a render target's block, a quad waits to be drawn into the target; the target is
    // then cleared. The clear comes after the quad, so the target is empty.
    TSurfaceTexturePtr source = MakeTexture(kRed);
    TSurfaceTexturePtr target = MakeTexture(0, TTexture::kTextureRenderTarget);
    ASSERT_TRUE(source && target);
    ASSERT_TRUE(mRenderer->BeginRenderTarget(target));
    ASSERT_TRUE(mRenderer->Begin2d());
    DrawQuad(source, 0, 0, 4, 4);
    target->Clear();
    mRenderer->End2d();
    mRenderer->EndRenderTarget();

    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(target->Lock(&pixels, &pitch, TTexture::kLockReadOnly));
    const uint32_t centre = pixels[size_t(2) * pitch + 2].value;
    target->Unlock();
    EXPECT_EQ(centre, 0u) << std::hex << "the quad drawn before the clear shows: 0x" << centre;
}

} // namespace VT51::test
