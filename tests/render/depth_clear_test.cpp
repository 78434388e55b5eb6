// The depth buffer is cleared when a frame first uses it: frames that never test or write depth
// (all 2D) cost no depth clear, and a draw that uses depth always finds it cleared.
#include "render_fixture.h"

#include "gles/gl_utils.h"

namespace VT51::test {
namespace {

constexpr uint32_t kGreen = 0xFF00FF00u;

// Fills device pixels (10, 10)-(50, 50) (rows counted from the bottom) through the state cache at depth 0 (half way into the buffer), with
// the depth test (less) and depth writes as asked.
void DrawRectWithDepth(const TColor32& color, bool depthTest, bool depthWrite)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.mProjectionStack.back() = TGlStateCache::GetGlOrthoMat(0, float(kScreenW), 0, float(kScreenH), -1, 1);
    cache.mModelviewStack.back() = TMat4();
    cache.mViewportStack.back() = TRect(0, 0, kScreenW, kScreenH);
    cache.SetAttribute(GL_SCISSOR_TEST, false);
    cache.SetAttribute(GL_BLEND, false);
    cache.SetAttribute(GL_DEPTH_TEST, depthTest);
    cache.SetDepthWrite(depthWrite);
    cache.mWantedColor = color;
    cache.mWantedTexture = nullptr;
    oxGL::DrawRect(10, 10, 50, 50);
}

TEST_F(RenderTest, AFrameThatNeverUsesDepthNeverClearsIt)
{
    auto white = TTestTexture::Solid("white", 1, 1, 0xFFFFFFFFu);
    TGlCallCounter counter;
    for (int frame = 0; frame < 3; ++frame)
    {
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d());
        DrawQuad(white, 10, 10, 40, 40);
        mRenderer->End2d();
        EndFrame();
    }
    EXPECT_EQ(0u, counter.Count(kGlClear));
    EXPECT_EQ(3u, counter.Draws());
    EXPECT_TRUE(TGlStateCache::GetInstance().IsDepthClearPending());
}

TEST_F(RenderTest, EveryDrawThatTestsOrWritesDepthFindsItClearedAndOnlyTheFirstClearsIt)
{
    struct TCase
    {
        const char* name;
        bool depthTest, depthWrite;
    } const cases[] = {
        {"test and write", true, true},
        {"test only", true, false},
        {"write only", false, true},
    };
    glDepthFunc(GL_LESS);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TGlStateCache& cache = TGlStateCache::GetInstance();
        // Depth 0 written where the rectangle goes; then a frame asks for a clear and draws
        // without depth first.
        cache.ClearDepthWhenNeeded();
        DrawRectWithDepth(TColor32(255, 0, 0, 255), true, true);
        TGlCallCounter counter;
        cache.ClearDepthWhenNeeded();
        DrawRectWithDepth(TColor32(0, 0, 255, 255), false, false);
        EXPECT_EQ(0u, counter.Count(kGlClear));
        // The draw that uses depth comes after the clear: at depth 0 it passes the test only
        // against a cleared buffer.
        DrawRectWithDepth(TColor32(0, 255, 0, 255), c.depthTest, c.depthWrite);
        DrawRectWithDepth(TColor32(0, 255, 0, 255), c.depthTest, c.depthWrite);
        EXPECT_EQ(1u, counter.Count(kGlClear));
        EXPECT_FALSE(cache.IsDepthClearPending());
        EXPECT_TRUE(RgbNear(Pixel(30, kScreenH - 1 - 30), kGreen));
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }
}

TEST_F(RenderTest, APendingDepthClearIsDoneBeforeAnotherTargetIsBound)
{
    auto target = TTestTexture::Create("target", 64, 64, {}, true);
    ASSERT_TRUE(target);
    BeginFrame();
    EndFrame();
    TGlCallCounter counter;
    ASSERT_TRUE(mRenderer->BeginRenderTarget(target));
    // The display's clear, done as the display was left; the target's own waits.
    EXPECT_EQ(1u, counter.Count(kGlClear));
    EXPECT_TRUE(TGlStateCache::GetInstance().IsDepthClearPending());
    mRenderer->EndRenderTarget();
}

} // namespace
} // namespace VT51::test
