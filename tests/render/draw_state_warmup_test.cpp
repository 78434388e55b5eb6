// The warm-up draws every mix of device state the 2D drawing can select, invisibly, so that the
// first real draws of each mix meet drawing code the driver has built already.
#include "render_fixture.h"

#include <vector>

namespace VT51::test {

namespace {

std::shared_ptr<TTestTexture> WarmUpTestTexture()
{
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 16; ++i)
        pixels.push_back((i * 17u) << 24 | 0x00C08040u);
    return TTestTexture::Create("warmup", 4, 4, pixels);
}

} // namespace

class DrawStateWarmUpTest : public RenderTest
{
protected:
    // Runs the warm-up in small slices inside frames, as a loading screen does.
    void WarmUp()
    {
        bool done = false;
        for (int frame = 0; frame < 1000 && !done; ++frame)
        {
            BeginFrame();
            ASSERT_TRUE(mRenderer->Begin2d());
            done = mRenderer->WarmUpDrawStates(1.0);
            mRenderer->End2d();
            EndFrame(false);
        }
        ASSERT_TRUE(done);
    }

    // One frame of what the engine's 2D drawing does: sprites in each blend mode, filter and
    // colour (opaque white or tinted), inside and outside a clip box, and a filled rectangle.
    void DrawEveryKindOfSprite(const TTexturePtr& texture)
    {
        static const int kBlendModes[] = {TEffect::kBlendAlpha,          TEffect::kBlendOpaque,
                                          TEffect::kBlendAdditiveAlpha,  TEffect::kBlendSubtractive,
                                          TEffect::kBlendMultiplicative, TEffect::kBlendCopy,
                                          TEffect::kBlendAdditive};
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d());
        mRenderer->FillRect(TURect(0, 0, kScreenW - 1, kScreenH - 1), TColor(0.2f, 0.3f, 0.4f, 1.0f));
        for (bool clipped : {false, true})
        {
            if (clipped)
                mRenderer->PushClippingRectangle(TURect(8, 8, 120, 120));
            for (int filtering : {TBasicEffect::kFilterNearest, TBasicEffect::kFilterLinear})
                for (uint32_t colour : {0xFFFFFFFFu, 0x80FF8040u})
                    for (int blend : kBlendModes)
                    {
                        mRenderer->GetDefault2dEffect()->SetFilteringMode(filtering);
                        DrawQuad(texture, 10.5f, 10.5f, 40.0f, 40.0f, colour, blend);
                        DrawQuad(nullptr, 20.5f, 20.5f, 60.0f, 60.0f, colour, blend);
                        mRenderer->Flush();
                    }
            if (clipped)
                mRenderer->PopClippingRectangle();
        }
        mRenderer->End2d();
        EndFrame();
    }
};

TEST_F(DrawStateWarmUpTest, AfterTheWarmUpNoSpriteMeetsANewStateMix)
{
    WarmUp();
    DrawEveryKindOfSprite(WarmUpTestTexture());
    EXPECT_EQ(mRenderer->GetLateDrawStateMixes(), 0u);
}

TEST_F(DrawStateWarmUpTest, AWarmUpFinishedBetweenFramesCoversTheSameMixes)
{
    // A loading screen hands over outside its frames: the rest is drawn there.
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    EXPECT_FALSE(mRenderer->WarmUpDrawStates(0.0));
    mRenderer->End2d();
    EndFrame(false);
    while (!mRenderer->WarmUpDrawStates(1.0))
    {
    }
    DrawEveryKindOfSprite(WarmUpTestTexture());
    EXPECT_EQ(mRenderer->GetLateDrawStateMixes(), 0u);
}

TEST_F(DrawStateWarmUpTest, WithoutTheWarmUpTheSameFrameMeetsNewMixes)
{
    // The count the warm-up keeps at 0 does count: marked warm with nothing drawn, the frame
    // above meets new mixes.
    TGlStateCache::GetInstance().GetDrawStateMixes().MarkWarm();
    DrawEveryKindOfSprite(WarmUpTestTexture());
    EXPECT_GT(mRenderer->GetLateDrawStateMixes(), 10u);
}

TEST_F(DrawStateWarmUpTest, TheWarmUpLeavesNoPixelAndNoStateBehind)
{
    const std::shared_ptr<TTestTexture> texture = WarmUpTestTexture();
    const auto drawFrame = [&] {
        ClearScreen(0.1f, 0.5f, 0.9f);
        BeginFrame();
        EXPECT_TRUE(mRenderer->Begin2d());
        mRenderer->PushClippingRectangle(TURect(0, 0, 100, 100));
        DrawQuad(texture, 30.0f, 30.0f, 150.0f, 150.0f, 0xC0FFFFFFu, TEffect::kBlendAdditiveAlpha);
        // In the middle of a frame: what is pending and what the renderer has set stay as they were.
        mRenderer->WarmUpDrawStates(1000.0);
        DrawQuad(texture, 60.0f, 10.0f, 200.0f, 50.0f, 0xFF80FF80u, TEffect::kBlendMultiplicative);
        mRenderer->PopClippingRectangle();
        mRenderer->End2d();
        EndFrame();
        return mGl->ReadPixelsRGBA();
    };
    const std::vector<uint8_t> warmedInTheFrame = drawFrame();
    // The second time the warm-up has nothing left to draw.
    const std::vector<uint8_t> plain = drawFrame();
    ASSERT_EQ(warmedInTheFrame.size(), plain.size());
    size_t differing = 0;
    for (size_t i = 0; i < plain.size(); ++i)
        differing += warmedInTheFrame[i] != plain[i];
    EXPECT_EQ(differing, 0u);
}

} // namespace VT51::test
