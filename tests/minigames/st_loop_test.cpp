// The stacker screen window on its real layout (scripts/minigame_stacker/stacker_loop.lua) and
// level files, in the haunted house (world 3), where it differs from the other minigames' screens
// (loop_cases_test.cpp): the countdown under the start panel with one timer bar and one set of
// status pictures, play again in the middle of play (nothing of the old run comes back), and the
// finger during the fades. The panels the window opens by script are recorded, not opened: the
// tests answer them as the panels would.
#include <gtest/gtest.h>

#include "levelui/panelsupport.h"
#include "loop_games.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "progress/datacontainer.h"
#include "support/stacker_aim.h"
#include "toolkit/flytext.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

class StackerLoopTest : public LoopGround<StackerGame>
{
protected:
    void SetUp() override
    {
        LoopGround::SetUp();
        SetCurrentLevel(StackerGame::kTutorialLevel);
    }

    // Plays with the finger under the good products until the set count reaches the number, at
    // most the time given; answers whether it did.
    bool CatchUntilSets(int sets, float withinSeconds)
    {
        for (float t = 0.0f; t < withinSeconds; t += 0.05f)
        {
            if (Values().GetInt("stacker_mg_curr_subs", 0) >= sets)
                return true;
            if (const TVLStackerLevel* level = mLoop->GetLevel())
            {
                const float x = stacker_aim::AimX(*level, stacker_aim::eAim::kCatchGood);
                mLoop->OnMouseMove(TPoint(int(x), 600));
            }
            PlayFor(0.05f);
        }
        return false;
    }
    // How often the overlay holds a sprite of that texture.
    static int InOverlay(const char* texture)
    {
        const TTexturePtr wanted = levelui::Texture(texture);
        int count = 0;
        for (const TSpritePtr& sprite : TSpriteHolder::GetInstance()->GetSprites())
            if (sprite && sprite->GetTexture() == wanted)
                ++count;
        return count;
    }
    static bool NoEffects()
    {
        return TStorage<TVLStFxFlyImage>::mHolder.empty() && TStorage<TVLStFxFallImage>::mHolder.empty() &&
               TStorage<TVLMgFxBonus>::mHolder.empty() && TStorage<TVLMgFxStars>::mHolder.empty() &&
               TStorage<TVLFlyText>::mHolder.empty();
    }
};

// The status panel's pictures join the overlay with the children, the timer bar with the level;
// the countdown waits for the start panel to start the game clock.
TEST_F(StackerLoopTest, TheCountdownWaitsUnderTheStartPanelWithOneTimerBarAndOneSetOfStatusPictures)
{
    TVLStackerLoop& loop = Open();
    ASSERT_NE(nullptr, loop.GetStatusPanel());
    EXPECT_EQ(1, InOverlay("minigame_stacker/panel/background")) << "the status panel's pictures, once";
    EXPECT_EQ(24.0f, Values().GetFloat("stacker_mg_timer_pos_x", 0.0f)) << "the layout's timer place";
    PlayFor(0.05f);
    ASSERT_NE(nullptr, loop.GetLevel());
    EXPECT_EQ(TVLStackerLevel::kCountdown, loop.GetLevel()->GetState());
    EXPECT_EQ(1, InOverlay("minigame_stacker/timer_back"));
    PlayFor(0.5f);
    EXPECT_TRUE(Recorded(kStartPanel));
    EXPECT_EQ(TVLStackerLevel::kCountdown, loop.GetLevel()->GetState()) << "the game clock stood still";
}

// A replay starts at 0: no set, no effect and no bonus of the old run, one timer bar and one set
// of the status panel's pictures, the unfinished tutorial from its first step.
TEST_F(StackerLoopTest, PlayAgainInTheMiddleOfPlayStartsAFreshLevelWithNothingOfTheOldRun)
{
    TVLStackerLoop& loop = Open();
    StartPlaying();
    // The tutorial's first order: only good products fall; its pictures fly to the dish.
    ASSERT_TRUE(CatchUntilSets(1, 60.0f)) << "no order stacked";
    ASSERT_FALSE(TStorage<TVLStFxFlyImage>::mHolder.empty()) << "an order's pictures in flight";
    ASSERT_GT(loop.GetTutorial()->GetCurrentStep(), 0u);
    Values().SetFloat("stacker_mg_curr_time_bonus", 4.0f); // as a heart still on its way would leave it

    const TVLStackerLevel* oldLevel = ResetMidPlay();
    ExpectAFreshLevel(oldLevel);
    EXPECT_TRUE(NoEffects()) << "nothing of the old level flies on";
    EXPECT_EQ(0, loop.GetLevel()->GetCompletedSets());
    EXPECT_EQ(0, Values().GetInt("stacker_mg_curr_subs", -1));
    EXPECT_EQ(0.0f, Values().GetFloat("stacker_mg_curr_time_bonus", -1.0f));
    EXPECT_EQ(1, InOverlay("minigame_stacker/timer_back")) << "one timer bar";
    EXPECT_EQ(1, InOverlay("minigame_stacker/panel/background")) << "one set of status pictures";
    EXPECT_EQ(1, InOverlay("minigame_stacker/panel/holder"));
    ExpectTheStartPanelAgain();
}

TEST_F(StackerLoopTest, TheFingerMovesTheHeroineOnlyOutsideTheFades)
{
    TVLStackerLoop& loop = Open();
    PlayFor(0.05f);
    ASSERT_TRUE(loop.IsShowing());
    const float start = loop.GetLevel()->GetKettaPosition().x;
    EXPECT_TRUE(loop.OnMouseDown(TPoint(300, 600)));
    EXPECT_TRUE(loop.OnMouseMove(TPoint(320, 600)));
    EXPECT_EQ(start, loop.GetLevel()->GetKettaPosition().x) << "the fade swallows the finger";
    StartPlaying();
    loop.OnMouseDown(TPoint(300, 600));
    EXPECT_EQ(300.0f, loop.GetLevel()->GetKettaPosition().x) << "a touch moves her at once";
    loop.OnMouseMove(TPoint(5000, 600));
    EXPECT_EQ(loop.GetLevel()->GetKettaRightLimit(), loop.GetLevel()->GetKettaPosition().x);
}

} // namespace
} // namespace minigame_test
