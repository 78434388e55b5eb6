// The renderer front end's state machine, options, statistics and presentation.
#include "render_fixture.h"

#include <algorithm>

#include "gles/renderer_impl.h"
#include "ox/mutex.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"

namespace VT51::test {

// Each refused call is checked twice: by the debug text it leaves, and by the draw count, which
// must still be zero when the frame ends.
TEST_F(RenderTest, MisuseIsReportedAndDrawsNothing)
{
    auto white = TTestTexture::Solid("white", 1, 1, 0xFFFFFFFFu);
    Testing::TDebugCapture capture;
    TGlCallCounter counter;

    EXPECT_FALSE(mRenderer->Begin2d());
    EXPECT_TRUE(capture.Contains("ERROR: Calling Begin2d outside of a BeginDraw or BeginRenderTarget block!"));

    BeginFrame();
    // The count restarts once the frame is open, so the zero expected below covers everything from
    // here through EndFrame, the empty 2D block included.
    counter.Reset();
    DrawQuad(white, 0, 0, 10, 10);
    EXPECT_TRUE(capture.Contains("DrawVertices called when not in Begin2d or Begin3d state"));
    const uint16_t indices[3] = {0, 1, 2};
    TTransformedLitVert v[4];
    MakeQuad(v, 0, 0, 1, 1);
    mRenderer->DrawIndexedVertices(TRenderer::kTriangleList, TVertexSet(v, 4), indices, 3);
    EXPECT_TRUE(capture.Contains("DrawIndexedVertices called when not in Begin2d or Begin3d state"));

    ASSERT_TRUE(mRenderer->Begin2d());
    EXPECT_FALSE(mRenderer->Begin2d());
    EXPECT_TRUE(capture.Contains("Begin2d called when already in Begin2d state"));
    mRenderer->End2d();
    mRenderer->End2d();
    EXPECT_TRUE(capture.Contains("End2d called when not in Begin2d state"));
    // A frame cannot be opened inside another. The refused call must not be matched by an end of
    // its own: the single EndFrame below closes the outer frame, and the lock depth is back at 0
    // by the end of the test.
    EXPECT_FALSE(mRenderer->BeginDraw());
    EndFrame();
    EXPECT_EQ(counter.Draws(), 0u);

    // End2d after the frame ended still leaves 2D mode.
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    EndFrame();
    // The late call is reported but must still leave 2D mode, because a renderer stuck in it would
    // refuse the next Begin2d as already begun.
    mRenderer->End2d();
    EXPECT_TRUE(capture.Contains("ERROR: Calling End2d after EndDraw or EndRenderTarget!"));
    EXPECT_FALSE(mRenderer->In2d());

    // Closing what was never opened does not give away a lock nobody holds.
    mRenderer->EndDraw(true);
    mRenderer->EndRenderTarget();
    EXPECT_EQ(mRenderer->GetLock().GetLockDepth(), 0);
}

// InDraw and the lock go together: both hold between BeginFrame and EndFrame on the calling
// thread, and a hold left over on either side would show as a depth other than 0.
TEST_F(RenderTest, FrameHoldsTheRendererLock)
{
    EXPECT_EQ(mRenderer->GetLock().GetLockDepth(), 0);
    BeginFrame();
    EXPECT_TRUE(mRenderer->GetLock().IsLockedByCallingThread());
    EXPECT_TRUE(mRenderer->InDraw());
    EndFrame();
    EXPECT_EQ(mRenderer->GetLock().GetLockDepth(), 0);
    EXPECT_FALSE(mRenderer->InDraw());
}

// The call between Begin2d and End2d leaves the default 2D effect in place, while the same call
// after End2d takes effect at once, still inside the frame.
TEST_F(RenderTest, SetEffectInside2dChangesNothingUntilItEnds)
{
    auto other = std::make_shared<TBasicEffect>();
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->SetEffect(other);
    EXPECT_EQ(mRenderer->GetEffect(), mRenderer->GetDefault2dEffect());
    mRenderer->End2d();
    mRenderer->SetEffect(other);
    EXPECT_EQ(mRenderer->GetEffect(), other);
    EndFrame();
}

// The default 2D effect is one shared object, so whatever its last user set would carry over into
// the next 2D block. It is spoiled here with 3D defaults, additive blending and colour writes off,
// and Begin2d has to put the 2D settings back.
TEST_F(RenderTest, Begin2dResetsTheShared2dEffect)
{
    auto effect = mRenderer->GetDefault2dEffect();
    effect->Set3dDefaults();
    effect->SetBlendMode(TEffect::kBlendAdditive);
    effect->SetColorWrite(false);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    EXPECT_EQ(effect->GetBlendMode(), TEffect::kBlendAlpha);
    EXPECT_EQ(effect->GetCullMode(), TEffect::kCullNone);
    EXPECT_FALSE(effect->GetDepthTest());
    EXPECT_FALSE(effect->GetDepthWrite());
    EXPECT_TRUE(effect->GetColorWrite());
    EXPECT_EQ(effect->GetTextureMapModeU(), TBasicEffect::kMapClamp);
    EXPECT_EQ(effect->GetFilteringMode(), TBasicEffect::kFilterLinear);
    mRenderer->End2d();
    EndFrame();
}

TEST_F(RenderTest, OptionsAreReadAndAnsweredAsDocumented)
{
    mRenderer->SetOption("initcache", "1");
    mRenderer->SetOption("new_subtractive", "1");
    // An option that was never set here, and even the width, is answered with an empty string.
    EXPECT_EQ(mRenderer->GetOption("gfxnull"), str());
    EXPECT_EQ(mRenderer->GetOption("width"), str());
    Testing::TDebugCapture capture;
    mRenderer->SetOption("textureswitches", "1");
    auto a = TTestTexture::Solid("tex-a", 1, 1, 0xFFFFFFFFu);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    DrawQuad(a, 0, 0, 4, 4);
    // The second quad uses the texture that is already current, so it must add no switch line to
    // the log.
    DrawQuad(a, 4, 0, 8, 4);
    mRenderer->End2d();
    EndFrame();
    mRenderer->SetOption("textureswitches", "0");
    EXPECT_TRUE(capture.Contains("NEW FRAME: "));
    const std::string text = capture.Text();
    // The search finds the first switch line, then goes on one character later; a second hit would
    // mean the texture was counted again for the second quad.
    const size_t first = text.find("\tTexture switch: tex-a");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("\tTexture switch: tex-a", first + 1), std::string::npos) << "one switch for one texture";
}

TEST_F(RenderTest, FrameRateLineComesAtMostOncePerSecondOnEverySixtiethFrame)
{
    Testing::TFakeTime time(1000000);
    mRenderer->SetOption("fps", "1");
    Testing::TDebugCapture capture;
    // 300 frames, 10 ms apart: frames 60, 180 and 300 report (120 and 240 are within a
    // second of the last report).
    for (int frame = 1; frame <= 300; ++frame)
    {
        // Frame 60 comes at 600 ms and reports. Frames 180 and 300 each come 1200 ms after the
        // last report, while 120 and 240 come only 600 ms after one and stay silent.
        time.Advance(10);
        ASSERT_TRUE(mRenderer->BeginDraw());
        // The frames are ended without being presented, and they count towards the rate all the
        // same.
        mRenderer->EndDraw(false);
    }
    mRenderer->SetOption("fps", "0");
    int lines = 0;
    for (const std::string& line : capture.Lines())
        if (line.rfind("fps: ", 0) == 0)
        {
            ++lines;
            // These frames draw nothing, so the texture thrash in the line has to read zero.
            EXPECT_NE(line.find("| avg thrash:       0.0kB  max thrash: 0kB @ virtual VRAM capacity 0Mb"),
                      std::string::npos)
                << line;
        }
    EXPECT_EQ(lines, 3);
}

TEST_F(RenderTest, PresentHookShowsEachPresentedFrame)
{
    struct CountingPresent : TPresentHook
    {
        int frames = 0;
        void Present() override { ++frames; }
    } hook;
    // Of the three frames only the first is both presented and hooked: the second ends without
    // presenting and the third runs after the hook is removed, which gives a count of 1.
    oxSetPresentHook(&hook);
    BeginFrame();
    EndFrame(true);
    BeginFrame();
    EndFrame(false);
    // The hook is a local object, so it must be unregistered before the test returns or the
    // pointer would dangle.
    oxSetPresentHook(nullptr);
    BeginFrame();
    EndFrame(true);
    EXPECT_EQ(hook.frames, 1);
}

TEST_F(RenderTest, IllegalDrawTypeWarnsAndLeavesTheDeviceAlone)
{
    Testing::TDebugCapture capture;
    TGlCallCounter counter;
    TTransformedLitVert v[4];
    MakeQuad(v, 0, 0, 4, 4);
    // The device is called directly, past the front end's check for 2D or 3D mode, so that the
    // draw type itself is what gets refused. The total of 0 means that not even a state call went
    // out.
    mRenderer->GetDevice()->DrawVertices(TRenderer::EDrawType(7), TVertexSet(v, 4));
    EXPECT_EQ(counter.Total(), 0u);
    EXPECT_TRUE(
        capture.Contains("Warning: Illegal type(7) provided for DrawType in DrawVertices. Aborting DrawVertices."));
}

TEST_F(RenderTest, AlphaTestReferenceAndItsOneWarning)
{
    // The warning is written once per process, so it is counted in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child process runs the test afresh, so the once-per-process
    // warning has not been written yet. Three calls must give one warning, and the exit code
    // carries the result, since a failed expectation inside the child would not reach the parent.
    EXPECT_EXIT(
        {
            Testing::TDebugCapture capture;
            mRenderer->GetDevice()->SetAlphaTest(128);
            mRenderer->GetDevice()->SetAlphaTest(64);
            mRenderer->GetDevice()->SetAlphaTest(128);
            const std::vector<std::string> lines = capture.Lines();
            const auto warnings = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.find("WARNING: Alpha testing requested.") != std::string::npos;
            });
            std::exit(warnings == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    mRenderer->GetDevice()->SetAlphaTest(64);
    mRenderer->GetDevice()->SetAlphaTest(128);
    TGlStateCache& cache = TGlStateCache::GetInstance();
    EXPECT_TRUE(cache.IsEnabled(GL_ALPHA_TEST));
    // The last reference set wins, and the byte is scaled to the 0 to 1 range: 128 / 255 is about
    // 0.502. A reference of 0 then switches the test off altogether.
    EXPECT_FLOAT_EQ(cache.mWantedAlphaRef, 128.0f / 255.0f);
    mRenderer->GetDevice()->SetAlphaTest(0);
    EXPECT_FALSE(cache.IsEnabled(GL_ALPHA_TEST));
}

TEST_F(RenderTest, AlphaTestDropsFragmentsBelowTheThreshold)
{
    // The alphas lie on either side of the threshold of 128: 0x40 is 64 and is dropped, 0xC0 is
    // 192 and passes.
    auto faint = TTestTexture::Solid("faint", 1, 1, 0x40FFFFFFu);
    auto strong = TTestTexture::Solid("strong", 1, 1, 0xC0FFFFFFu);
    ClearScreen(0, 0, 0);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->GetDefault2dEffect()->SetAlphaTest(128);
    DrawQuad(faint, 0, 0, 10, 10, 0xFFFFFFFFu, TEffect::kBlendAdditive);
    DrawQuad(strong, 20, 0, 30, 10, 0xFFFFFFFFu, TEffect::kBlendAdditive);
    // The threshold goes back to 0 before the 2D block ends, yet the quads drawn above must still
    // be tested against 128, even if they reach the device later.
    mRenderer->GetDefault2dEffect()->SetAlphaTest(0);
    mRenderer->End2d();
    EndFrame();
    EXPECT_TRUE(RgbNear(Pixel(5, 5), 0x000000));
    EXPECT_TRUE(RgbNear(Pixel(25, 5), 0xFFFFFF));
}

TEST_F(RenderTest, SlowTextureDrawsUntextured)
{
    auto slow = TTestTexture::Create("slow", 4, 4, {}, false, true);
    ClearScreen(0, 0, 0);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    // The quad is not skipped: it appears in its vertex colour alone, here opaque green.
    DrawQuad(slow, 0, 0, 10, 10, 0xFF00FF00u);
    mRenderer->End2d();
    EndFrame();
    EXPECT_TRUE(RgbNear(Pixel(5, 5), 0x00FF00));
}

} // namespace VT51::test
