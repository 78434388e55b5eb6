// The flip-the-plate screen window on its real layout (scripts/minigame_flip_the_plate/fp_loop.lua)
// and level files, where it differs from the other minigames' screens (loop_cases_test.cpp): play
// again in the middle of the tutorial, the skip and its dish of the day, and taps during the fades.
// The panels the window opens by script are recorded, not opened: the tests answer them as the
// panels would.
#include <gtest/gtest.h>

#include <string>

#include "loop_games.h"
#include "minigames/flip_the_plate/plate.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

class FpLoopTest : public LoopGround<FpGame>
{
protected:
    // Taps the plate the tutorial points at, or any shown plate of the needed type, once one is
    // shown; false when none showed within the time.
    bool TapNeededPlate(float withinSeconds)
    {
        for (float t = 0.0f; t < withinSeconds; t += 0.05f)
        {
            PlayFor(0.05f);
            const TVLFpLevel* level = mLoop->GetLevel();
            if (!level || level->GetState() != TVLFpLevel::kPlay)
                continue;
            // The tutorial's first steps wait for the plate they point at.
            const TVLMgTutorial* tutorial = mLoop->GetTutorial();
            const bool pointed = !tutorial->IsOver() && tutorial->GetCurrentStep() <= kFpCollectPlate3;
            for (TVLFpObject* plate : level->GetPlates())
            {
                const bool wanted =
                    pointed ? plate == level->GetTutorialTarget() : plate->GetType() == level->GetNeededType();
                if (wanted && plate->GetState() == TVLFpObject::kShown)
                {
                    const TVec2& at = plate->GetPosition();
                    mLoop->OnMouseDown(TPoint(int(at.x), int(at.y)));
                    mLoop->OnMouseUp(TPoint(int(at.x), int(at.y)));
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(FpLoopTest, PlayAgainInTheMiddleOfPlayStartsAFreshLevelAndTutorial)
{
    TVLFpLoop& loop = Open();
    StartPlaying();
    // The tutorial's three plates make the first set; its pictures fly to the counter.
    int taps = 0;
    while (taps < 3 && TapNeededPlate(20.0f))
        ++taps;
    ASSERT_EQ(3, taps);
    PlayFor(0.05f);
    ASSERT_EQ(1, Values().GetInt("fp_mg_curr_subs", 0));
    ASSERT_FALSE(TStorage<TVLFpFxFlyImage>::mHolder.empty()) << "a set's pictures in flight";
    ASSERT_GT(loop.GetTutorial()->GetCurrentStep(), 0u);

    const TVLFpLevel* oldLevel = ResetMidPlay();
    ExpectAFreshLevel(oldLevel);
    EXPECT_TRUE(TStorage<TVLFpFxFlyImage>::mHolder.empty()) << "no flight of the old level";
    EXPECT_EQ(0, loop.GetLevel()->GetSets());
    ExpectTheStartPanelAgain();
}

// A skip ends play; on the lesson's level in the story it still gives the lesson's dish, whether
// the player skips or the level has no file to play.
TEST_F(FpLoopTest, SkipOnTheTutorialLevelGivesTheLessonOneDishOfTheDay)
{
    const struct
    {
        const char* name;
        unsigned level;
        bool levelFile;
        int count;
    } cases[] = {
        {"the skip on story level 4", 4, true, 1},
        {"the skip on story level 5", 5, true, 0},
        // Last: the level files stay gone.
        {"story level 4 without its level file", 4, false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLevel(c.level);
        Progress().mLevelData.mDishDay1Count = 0;
        if (!c.levelFile)
            TResourceManager::GetInstance()->UnloadConfig();
        TVLFpLoop& loop = Open();
        if (c.levelFile)
        {
            StartPlaying();
            Call("Skip");
            EXPECT_EQ(TVLFpLevel::kDone, loop.GetLevel()->GetState()) << "play ended";
            PlayFor(0.5f);
        }
        else
        {
            PlayFor(0.1f);
        }
        EXPECT_EQ(1, Values().GetInt("minigame_skipped", 0));
        EXPECT_EQ(c.count, Progress().mLevelData.mDishDay1Count);
        EXPECT_TRUE(Recorded(FpGame::kToRestaurant));
        mCalls.clear();
        CloseTop();
    }
}

TEST_F(FpLoopTest, TapsDuringTheFadesReachNoPlate)
{
    TVLFpLoop& loop = Open();
    PlayFor(0.05f);
    ASSERT_TRUE(loop.IsShowing());
    const TVec2 at = loop.GetLevel()->GetPlates().at(0)->GetPosition();
    loop.OnMouseDown(TPoint(int(at.x), int(at.y)));
    EXPECT_EQ(nullptr, loop.GetLevel()->GetHoveredPlate());
    EXPECT_EQ(int(TVLFpLevel::kTapNone), loop.GetLevel()->GetLastTapResult()) << "the tap never reached the level";
}

} // namespace
} // namespace minigame_test
