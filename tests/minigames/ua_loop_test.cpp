// The up-in-the-air screen window on its real layout (scripts/minigame_up_in_the_air/ua_loop.lua)
// and level files, where it differs from the other minigames' screens (loop_cases_test.cpp): the
// playfield drawn before there is a level, the ticket's slots fitted to the recipe, the status
// sprites joining the overlay when each run's start panel opens, and play again in the middle of
// play: a fresh level with no effect of the old one, one timer bar and one set of status sprites.
// The panels the window opens by script are recorded, not opened: the tests answer them as the
// panels would. The tutorial's hints that end by their timer during play keep their Next button
// clear of the products in the air.
#include <gtest/gtest.h>

#include <algorithm>

#include "levelui/panelsupport.h"
#include "loop_games.h"
#include "minigames/framework/tutorial.h"
#include "minigames/framework/tutorialpanel.h"
#include "minigames/up_in_the_air/object.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "ox/button.h"
#include "progress/datacontainer.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

class UaLoopTest : public LoopGround<UaGame>
{
protected:
    void SetUp() override
    {
        LoopGround::SetUp();
        SetCurrentLevel(UaGame::kPlainLevel);
    }

    // Taps a product the set still needs once one is up; false when none was within the time.
    bool TapNeededProduct(float withinSeconds)
    {
        for (float t = 0.0f; t < withinSeconds; t += 0.05f)
        {
            PlayFor(0.05f);
            const TVLUaLevel* level = mLoop->GetLevel();
            if (!level || level->GetState() != TVLUaLevel::kPlay)
                continue;
            for (TVLUaObject* object : level->GetObjects())
                if (object->GetState() == TVLUaObject::kUp && level->GetStillNeeded().count(object->GetType()))
                {
                    const TPoint at(int(object->GetPosition().x), int(object->GetPosition().y));
                    mLoop->OnMouseDown(at);
                    mLoop->OnMouseUp(at);
                    return true;
                }
        }
        return false;
    }
    static long InOverlay(const TSpritePtr& sprite)
    {
        const auto& sprites = TSpriteHolder::GetInstance()->GetSprites();
        return std::count(sprites.begin(), sprites.end(), sprite);
    }
};

TEST_F(UaLoopTest, TheLevelStartsOverThePlayfieldAndTheStatusSpritesJoinWhenTheStartPanelOpens)
{
    TVLUaLoop& loop = Open();
    ASSERT_NE(nullptr, loop.GetBackground()) << "drawn even before there is a level";
    EXPECT_EQ(levelui::Texture("minigame_up_in_the_air/log_ride/background"), loop.GetBackground()->GetTexture());
    EXPECT_EQ(nullptr, loop.GetLevel());
    TVLUaPanelStatus* status = loop.GetStatusPanel();
    ASSERT_NE(nullptr, status);

    PlayFor(0.05f);
    ASSERT_NE(nullptr, loop.GetLevel());
    EXPECT_EQ(loop.GetLevel()->GetNeededProductCount(), status->GetProductCount());
    EXPECT_EQ(0, InOverlay(status->GetDishPicture())) << "not before the start panel";
    PlayFor(0.5f);
    EXPECT_TRUE(Recorded(kStartPanel));
    EXPECT_EQ(1, InOverlay(status->GetDishPicture()));
    EXPECT_EQ(1, InOverlay(status->GetSlot(0).product));
}

TEST_F(UaLoopTest, PlayAgainInTheMiddleOfPlayStartsAtZeroWithNoOldEffectOneTimerBarAndOneSetOfStatusSprites)
{
    TVLUaLoop& loop = Open();
    StartPlaying();
    TVLUaPanelStatus& status = *loop.GetStatusPanel();
    // A set made and a product of the next one tapped: the dish flights and a collect flight are
    // in the air.
    const unsigned needed = loop.GetLevel()->GetNeededProductCount();
    ASSERT_GT(needed, 0u);
    for (unsigned taps = 0; taps < needed; ++taps)
        ASSERT_TRUE(TapNeededProduct(30.0f)) << "tap " << taps;
    for (int frame = 0; frame < 100 && TStorage<TVLUaFxFlyImage>::mHolder.empty(); ++frame)
        PlayFor(0.05f);
    ASSERT_FALSE(TStorage<TVLUaFxFlyImage>::mHolder.empty()) << "the ticket flies into the dish";
    ASSERT_TRUE(TapNeededProduct(30.0f));
    ASSERT_FALSE(TStorage<TVLUaFxCollectImage>::mHolder.empty());
    ASSERT_EQ(1, Values().GetInt("ua_mg_curr_subs", 0));
    const TSpritePtr oldBar = loop.GetLevel()->GetTimeBarBack();

    const TVLUaLevel* oldLevel = ResetMidPlay();
    ExpectAFreshLevel(oldLevel);
    EXPECT_TRUE(TStorage<TVLUaFxCollectImage>::mHolder.empty()) << "no flight of the old level";
    EXPECT_TRUE(TStorage<TVLUaFxFlyImage>::mHolder.empty());
    EXPECT_EQ(0, loop.GetLevel()->GetSets());
    for (unsigned i = 0; i < TVLUaPanelStatus::kSlotCount; ++i)
        EXPECT_FALSE(status.GetSlot(i).collected);
    ExpectTheStartPanelAgain();
    Run("SetGamePause(false)");
    PlayFor(1.0f);
    EXPECT_EQ(0, Values().GetInt("ua_mg_collected_product", -1)) << "nothing of the old run lands";
    for (unsigned i = 0; i < TVLUaPanelStatus::kSlotCount; ++i)
        EXPECT_FALSE(status.GetSlot(i).collected);

    // One timer bar: the new level's; the old one left the overlay with its level.
    EXPECT_EQ(0, InOverlay(oldBar));
    EXPECT_EQ(1, InOverlay(loop.GetLevel()->GetTimeBarBack()));
    EXPECT_EQ(1, InOverlay(status.GetDishPicture()));
    EXPECT_EQ(1, InOverlay(status.GetComboTimer()));
    for (unsigned i = 0; i < TVLUaPanelStatus::kSlotCount; ++i)
        EXPECT_EQ(1, InOverlay(status.GetSlot(i).back));
}

// A player who reaches for a hint's Next button as its timer closes the hint clicks where the
// button stood, play running again: that click must not catch or drop a product. So no button of
// a hint that ends by its timer once products fly lies over a place where a product stands up.
TEST_F(UaLoopTest, TheButtonsOfHintsThatEndByTheirTimerDuringPlayLieClearOfTheProducts)
{
    SetCurrentLevel(UaGame::kTutorialLevel);
    TVLUaLoop& loop = Open();
    PlayFor(0.05f);
    const TVLUaLevel* level = loop.GetLevel();
    ASSERT_NE(nullptr, level);
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    ASSERT_NE(nullptr, tutorial);
    TVLMgTutorialPanel* panel = tutorial->GetPanel();
    ASSERT_TRUE(panel && panel->GetSkipButton());

    // The opening hint ends before the countdown, while no product flies.
    for (unsigned step = kUaCollectPlate1; step < kUaStepCount; ++step)
    {
        const TVLMgTutorial::TStepInfo& info = tutorial->GetSteps()[step];
        if (!info.timed || !info.skipButton)
            continue;
        SCOPED_TRACE(testing::Message() << "step " << step);
        panel->SetupHint(info.hintPosition, info.text, info.skipButton);
        panel->Show();
        TRect button;
        panel->GetSkipButton()->GetWindowRect(&button);
        for (const TVLUaObject* object : level->GetObjects())
        {
            const TVec2 up = object->GetEndPoint();
            const TVLUaObject::TBounds& outline = object->GetBounds();
            const bool apart = float(button.right) < up.x + outline.left || float(button.left) > up.x + outline.right ||
                               float(button.bottom) < up.y + outline.top || float(button.top) > up.y + outline.bottom;
            EXPECT_TRUE(apart) << "the button " << button.left << "," << button.top << " - " << button.right << ","
                               << button.bottom << " over the product up at " << up.x << "," << up.y;
        }
    }
    panel->Hide();
}

} // namespace
} // namespace minigame_test
