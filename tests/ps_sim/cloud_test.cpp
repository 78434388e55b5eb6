// A pirate-ship guest's order bubble and the item in its hand, on the fixture's clocks: the fade
// and what it answers meanwhile, the pulse on the interface clock, the progress animation, the
// mirror and the picture that follows the customer item's code.
#include <gtest/gtest.h>

#include <string>

#include "ox/drawspec.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "shell/utils.h"
#include "sim_helpers.h"
#include "support/ps_fixture.h"

namespace {

using ps_test::Item;
using ps_test::kFrameMs;

class PSCloud : public ps_test::PSInterfaceClockTest
{
protected:
    void Step(TPSCloud& cloud, uint32_t ms = kFrameMs)
    {
        ClockFrame(ms, [&](float dt) { cloud.Update(dt); });
    }
};

TEST_F(PSCloud, TheOrderIsAnsweredOnlyOnceTheFadeInHasEnded)
{
    TPSCloud cloud(false);
    EXPECT_EQ(5, cloud.GetObjectID());
    cloud.SetItem(Item(1100100), false);
    cloud.Show();
    Step(cloud);
    EXPECT_EQ(0, cloud.GetItem().code) << "fading in";
    EXPECT_NEAR(TPSCloud::kFadeSpeed * kFrameMs / 1000.0f, cloud.GetAlpha(), 0.01f);
    for (int i = 0; i < 20; ++i)
        Step(cloud);
    EXPECT_FLOAT_EQ(1.0f, cloud.GetAlpha());
    EXPECT_EQ(1100100, cloud.GetItem().code);
}

TEST_F(PSCloud, HiddenDuringTheFadeInItFadesOutFromWhereItWasAndEmptiesThePicture)
{
    TPSCloud cloud(false);
    cloud.SetItem(Item(5), false);
    cloud.Show();
    Step(cloud, 60);
    const float reached = cloud.GetAlpha();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);
    cloud.Hide();
    Step(cloud, 20);
    EXPECT_NEAR(reached - TPSCloud::kFadeSpeed * 0.02f, cloud.GetAlpha(), 0.01f);
    for (int i = 0; i < 10; ++i)
        Step(cloud);
    EXPECT_FALSE(cloud.IsHiding());
    EXPECT_FLOAT_EQ(0.0f, cloud.GetAlpha());
    EXPECT_EQ(0, cloud.GetItem().code);
    EXPECT_EQ(0, cloud.GetItemPicture().GetItem().code);
}

TEST_F(PSCloud, ThePulseFollowsTheInterfaceClockAndStandsWhileItIsPaused)
{
    TPSCloud cloud(false);
    cloud.SetItem(Item(5), false);
    cloud.SetOrderBlink(true);
    EXPECT_TRUE(cloud.GetGlowSprite()->IsVisible());
    EXPECT_FLOAT_EQ(TPSCloud::kGlowAlpha, cloud.GetGlowSprite()->mDrawSpec.mAlpha);
    for (int i = 0; i < 8; ++i) // 0.16 s into the swell
        Step(cloud);
    const float swelling = ScaleOf(cloud.GetBubbleSprite());
    EXPECT_GT(swelling, 1.0f);
    EXPECT_FLOAT_EQ(swelling, ScaleOf(cloud.GetGlowSprite()));
    TUtils::GetInstance()->GetTimer(TUtils::kPanelClock).SetPause(true);
    for (int i = 0; i < 5; ++i)
        Step(cloud);
    EXPECT_FLOAT_EQ(swelling, ScaleOf(cloud.GetBubbleSprite())) << "the interface clock is paused";
    TUtils::GetInstance()->GetTimer(TUtils::kPanelClock).SetPause(false);
    Step(cloud);
    Step(cloud);
    EXPECT_NE(swelling, ScaleOf(cloud.GetBubbleSprite()));
    cloud.SetOrderBlink(false);
    const float kept = ScaleOf(cloud.GetBubbleSprite());
    Step(cloud);
    EXPECT_FLOAT_EQ(kept, ScaleOf(cloud.GetBubbleSprite())) << "stopping keeps the last scale";
    EXPECT_FALSE(cloud.GetGlowSprite()->IsVisible());
}

// The progress animation runs once through its frames over the time and stays on the frame it
// showed last; hiding the bubble hides it, only a new progress shows it again.
TEST_F(PSCloud, TheProgressRunsOnceOverItsTimeAndKeepsItsLastFrame)
{
    TPSCloud cloud(true);
    const int frames = cloud.GetProgressSprite()->GetNumFrames();
    ASSERT_GT(frames, 2);
    cloud.SetBlinkProgress(2.0f);
    EXPECT_TRUE(cloud.GetProgressSprite()->IsVisible());
    cloud.Update(1.0f);
    EXPECT_EQ(int(0.5f * float(frames)), cloud.GetProgressSprite()->GetCurrentFrame());
    cloud.Update(0.9f);
    EXPECT_EQ(int(0.95f * float(frames)), cloud.GetProgressSprite()->GetCurrentFrame());
    const int last = cloud.GetProgressSprite()->GetCurrentFrame();
    cloud.Update(0.5f);
    EXPECT_EQ(last, cloud.GetProgressSprite()->GetCurrentFrame()) << "kept after the time";
    cloud.Hide();
    EXPECT_FALSE(cloud.GetProgressSprite()->IsVisible());
    cloud.Show();
    EXPECT_FALSE(cloud.GetProgressSprite()->IsVisible());
}

TEST_F(PSCloud, AProgressOfNoTimeShowsTheLastFrame)
{
    for (float seconds : {0.0f, -1.0f})
    {
        TPSCloud cloud(true);
        cloud.SetBlinkProgress(seconds);
        cloud.Update(0.02f);
        EXPECT_EQ(cloud.GetProgressSprite()->GetNumFrames() - 1, cloud.GetProgressSprite()->GetCurrentFrame())
            << seconds;
    }
}

// The stove's bare bubble is the progress picture itself, an opaque cloud that fills as the time
// runs: the tool it asks for shows over it, never under it.
TEST_F(PSCloud, TheItemShowsOverTheProgress)
{
    for (bool bare : {true, false})
    {
        TPSCloud cloud(bare);
        cloud.SetItem(Item(psitems::kPaddle), false);
        cloud.SetLayer(10);
        cloud.SetBlinkProgress(2.0f);
        const int progress = cloud.GetProgressSprite()->GetLayer();
        EXPECT_GE(progress, cloud.GetBubbleSprite()->GetLayer()) << bare;
        for (int slot = 0; slot < TPSItem::kSlots; ++slot)
            EXPECT_LT(progress, cloud.GetItemPicture().GetComponent(slot)->GetLayer()) << bare << " slot " << slot;
    }
}

TEST_F(PSCloud, ABareBubbleHasNoBubbleOrGlowPicture)
{
    TPSCloud bare(true), full(false);
    EXPECT_FALSE(bare.GetBubbleSprite()->GetTexture());
    EXPECT_FALSE(bare.GetGlowSprite()->GetTexture());
    EXPECT_TRUE(full.GetBubbleSprite()->GetTexture());
    EXPECT_TRUE(full.GetGlowSprite()->GetTexture());
}

TEST_F(PSCloud, LeftDirectionMirrorsBubbleAndGlowBothWays)
{
    TPSCloud cloud(false);
    constexpr uint32_t both = VT51::TDrawSpec::kMirrorHorizontal | VT51::TDrawSpec::kMirrorVertical;
    cloud.SetLeftDir(true);
    EXPECT_EQ(both, cloud.GetBubbleSprite()->mDrawSpec.mFlags & both);
    EXPECT_EQ(both, cloud.GetGlowSprite()->mDrawSpec.mFlags & both);
    cloud.SetLeftDir(false);
    EXPECT_EQ(0u, cloud.GetBubbleSprite()->mDrawSpec.mFlags & both);
    EXPECT_EQ(0u, cloud.GetGlowSprite()->mDrawSpec.mFlags & both);
}

} // namespace
