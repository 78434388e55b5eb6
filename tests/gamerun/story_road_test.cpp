// The story road through the log ride in the whole game, headless, on a copy of the game's asset
// folder: from level 11, each level is started on its start panel, ended by the developers' key
// "W" (the goal reached) and left through the won panel's Next, as a player taps them. The game
// then goes where its saved progress leads: before every level but the first of the world, the
// shop (left by Continue) and then the minigame of that level: hidden objects before levels 16 and
// 20 and up in the air before the others, played on level 12 (its tutorial) and skipped after;
// after level 20 the third comic, its three pages turned by Next, whose last Next goes where the
// saved progress leads: the haunted house's first level, on its start panel. Every level number
// reached and every saved step is checked on the way.
#include <gtest/gtest.h>

#include <string>

#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "level_run.h"
#include "screen_queries.h"
#include "shop_road.h"
#include "story_road.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kFirstLogRideLevel = 11;
constexpr unsigned kLastLogRideLevel = 20;
constexpr const char* kLogRideShotPrefix = "story_road_";

using StoryRoad = TGameCopyTest;

TEST_F(StoryRoad, WonPanelsLeadFromLevel11ThroughShopsMinigamesAndComic3ToLevel21)
{
    TLevelRun run;
    TCashChain cash;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    TUserData* progress = TUserData::GetInstance();
    ASSERT_TRUE(progress->IsNeedShowComics(3));
    run.OpenLevel(kFirstLogRideLevel);

    for (unsigned level = kFirstLogRideLevel; level <= kLastLogRideLevel; ++level)
    {
        ASSERT_NO_FATAL_FAILURE(WinLevel(run, kLogRideScreens, level, 2, mDebug));
        if (level == kLastLogRideLevel)
            break;
        const unsigned next = level + 1;
        const bool firstVisit = level == kFirstLogRideLevel;
        ASSERT_NO_FATAL_FAILURE(PassShop(run, firstVisit ? kLogRideShotPrefix : nullptr, mDebug, &cash));
        // Next has moved the story on and saved it before the shop opened.
        ExpectStoryAt(next);
        const char* minigameShot = firstVisit || next == 16 ? kLogRideShotPrefix : nullptr;
        ASSERT_NO_FATAL_FAILURE(PassMinigameBefore(run, next, minigameShot, mDebug));
    }

    // After the world's last level: the third comic, marked as shown, then the haunted house's
    // first level (the first of a world comes without shop and minigame), from its start panel.
    ASSERT_TRUE(run.FramesUntil([] { return Find("comic3") != nullptr; }, 300)) << mDebug.Text();
    EXPECT_FALSE(progress->IsNeedShowComics(3));
    EXPECT_EQ(nullptr, GameWindow());
    ASSERT_NO_FATAL_FAILURE(PassComic(run, kComic3, kLogRideShotPrefix, mDebug));
    ExpectStoryAt(kLastLogRideLevel + 1);
    ASSERT_TRUE(run.StartFromThePanel(kLogRideScreens)) << mDebug.Text();
    EXPECT_EQ(kLastLogRideLevel + 1, progress->GetCurrLevelNum());
    EXPECT_EQ(3, progress->mWorld);
    run.Frames(2);
    run.App().SaveFrame("story_road_level21.png");

    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    // Every text of the road is there; level 21's start panel texts are the haunted house's own
    // (its level pack names them).
    const std::string debug = mDebug.Text();
    const std::string missing = "Missing string for label '";
    for (size_t at = debug.find(missing); at != std::string::npos; at = debug.find(missing, at + 1))
        EXPECT_EQ(0, debug.compare(at + missing.size(), 9, "story_21_")) << debug.substr(at, 60);
}

} // namespace
} // namespace VT51::Testing
