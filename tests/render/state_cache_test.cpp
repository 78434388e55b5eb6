// The GL state cache keeps redundant state away from the device: checked by counting the
// device calls that reach the driver.
#include "render_fixture.h"

#include "gles/renderer_impl.h"
#include "support/debug_capture.h"

namespace VT51::test {

namespace {

// Device calls that change render state (everything but drawing, array pointers, texture
// binding and clears).
uint64_t StateCalls(const TGlCallCounter& c)
{
    uint64_t n = 0;
    for (EGlFunction f : {kGlEnable, kGlDisable, kGlEnableClientState, kGlDisableClientState, kGlBlendFunc,
                          kGlMatrixMode, kGlLoadMatrixf, kGlViewport, kGlScissor, kGlColorMask, kGlAlphaFunc,
                          kGlColor4ub, kGlDepthMask, kGlFrontFace, kGlTexParameteri, kGlTexEnvi})
        n += c.Count(f);
    return n;
}

} // namespace

TEST_F(RenderTest, BlendOnAndOffAgainBeforeADrawSendsNothing)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.SynchronizeVtAndGlStates();
    TGlCallCounter counter;
    const bool blend = cache.IsEnabled(GL_BLEND);
    cache.SetAttribute(GL_BLEND, !blend);
    cache.SetAttribute(GL_BLEND, blend);
    cache.SynchronizeVtAndGlStates();
    EXPECT_EQ(counter.Total(), 0u);
    cache.SetAttribute(GL_BLEND, !blend);
    cache.SynchronizeVtAndGlStates();
    cache.SynchronizeVtAndGlStates();
    EXPECT_EQ(counter.Count(blend ? kGlDisable : kGlEnable), 1u);
    EXPECT_EQ(counter.Total(), 1u);
}

TEST_F(RenderTest, CapabilityOutsideTheListIsReportedAndIgnored)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.SynchronizeVtAndGlStates();
    Testing::TDebugCapture capture;
    TGlCallCounter counter;
    cache.SetAttribute(GL_TEXTURE_2D, true);
    EXPECT_FALSE(cache.IsEnabled(GL_TEXTURE_2D));
    cache.SynchronizeVtAndGlStates();
    EXPECT_EQ(counter.Total(), 0u);
    EXPECT_TRUE(capture.Contains("Illegal enum 3553 requested in GlenumToAttribIdx"));
}

TEST_F(RenderTest, ScissorBoxIsSentOnlyWhileTheTestIsWanted)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.SetAttribute(GL_SCISSOR_TEST, false);
    cache.SynchronizeVtAndGlStates();
    TGlCallCounter counter;
    cache.mScissorStack.back() = TRect(1, 2, 30, 40);
    cache.SynchronizeVtAndGlStates();
    EXPECT_EQ(counter.Count(kGlScissor), 0u);
    cache.SetAttribute(GL_SCISSOR_TEST, true);
    cache.SynchronizeVtAndGlStates();
    cache.SynchronizeVtAndGlStates();
    EXPECT_EQ(counter.Count(kGlScissor), 1u);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 1);
    EXPECT_EQ(box[1], 2);
    EXPECT_EQ(box[2], 29);
    EXPECT_EQ(box[3], 38);
}

TEST_F(RenderTest, ClipCoveringTheWholeTargetSwitchesScissoringOff)
{
    TRendererImpl* device = mRenderer->GetDevice();
    device->SetClipRectangle(TURect(0, 0, kScreenW, kScreenH));
    EXPECT_FALSE(TGlStateCache::GetInstance().IsEnabled(GL_SCISSOR_TEST));
    device->SetClipRectangle(TURect(0, 0, kScreenW - 1, kScreenH));
    EXPECT_TRUE(TGlStateCache::GetInstance().IsEnabled(GL_SCISSOR_TEST));
}

// One frame of quads alternating between two textures; answers the counter's view of it.
void DrawAlternatingFrame(TRenderer* r, const TTexturePtr& a, const TTexturePtr& b, int quads, TGlCallCounter& counter,
                          uint64_t& stateCalls, uint64_t& binds, uint64_t& draws)
{
    counter.Reset();
    ASSERT_TRUE(r->BeginDraw());
    r->ClearZBuffer(1.0f);
    r->PushClippingRectangle(TURect(0, 0, kScreenW, kScreenH));
    r->PushViewport(TRect(0, 0, kScreenW, kScreenH));
    ASSERT_TRUE(r->Begin2d());
    auto effect = r->GetDefault2dEffect();
    for (int i = 0; i < quads; ++i)
    {
        TTransformedLitVert v[4];
        MakeQuad(v, float(i % 16) * 16, float(i / 16) * 16, float(i % 16) * 16 + 12, float(i / 16) * 16 + 12);
        effect->SetTexture(i % 2 ? b : a);
        effect->SetBlendMode(TEffect::kBlendAlpha);
        r->DrawVertices(TRenderer::kTriangleFan, TVertexSet(v, 4));
    }
    r->End2d();
    r->PopViewport();
    r->PopClippingRectangle();
    r->EndDraw(true);
    stateCalls = StateCalls(counter);
    binds = counter.Count(kGlBindTexture);
    draws = counter.Draws();
}

TEST_F(RenderTest, PerDrawStateCostsNothingBeyondTheTextureBind)
{
    auto a = TTestTexture::Solid("a", 1, 1, 0xFFFF0000u);
    auto b = TTestTexture::Solid("b", 1, 1, 0xFF0000FFu);
    // Every quad a draw of its own: the draw cache keeps the call order, so that each texture
    // switch reaches the device (reordered, the quads of each texture would share a draw).
    mRenderer->SetOption(str("reorder"), str("0"));
    TGlCallCounter counter;
    uint64_t state10 = 0, binds10 = 0, draws10 = 0, state40 = 0, binds40 = 0, draws40 = 0;
    DrawAlternatingFrame(mRenderer, a, b, 10, counter, state10, binds10, draws10); // warms the caches
    DrawAlternatingFrame(mRenderer, a, b, 10, counter, state10, binds10, draws10);
    DrawAlternatingFrame(mRenderer, a, b, 40, counter, state40, binds40, draws40);
    EXPECT_EQ(draws10, 10u);
    EXPECT_EQ(draws40, 40u);
    // Thirty more draws, each a texture switch: thirty more binds and not one state call more.
    EXPECT_EQ(binds40 - binds10, 30u);
    EXPECT_EQ(state40, state10);
    // What the frame itself costs (depth clear, arrays on and off around it) stays small.
    EXPECT_LE(state10, 12u);
    mRenderer->SetOption(str("reorder"), str("1"));
}

TEST_F(RenderTest, UnchangedEffectFieldsDoNotBreakTheBatch)
{
    auto a = TTestTexture::Solid("a", 1, 1, 0xFFFF0000u);
    TGlCallCounter counter;
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    counter.Reset();
    auto effect = mRenderer->GetDefault2dEffect();
    DrawQuad(a, 0, 0, 10, 10);
    effect->SetCullMode(effect->GetCullMode());
    effect->SetFilteringMode(effect->GetFilteringMode());
    DrawQuad(a, 20, 0, 30, 10);
    EXPECT_EQ(counter.Draws(), 0u);
    effect->SetColorWrite(false);
    DrawQuad(a, 40, 0, 50, 10);
    EXPECT_EQ(counter.Draws(), 1u) << "a changed field flushes the batch before the next draw";
    effect->SetColorWrite(true);
    mRenderer->End2d();
    EndFrame();
}

} // namespace VT51::test
