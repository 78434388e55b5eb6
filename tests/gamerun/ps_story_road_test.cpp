// The story road through the pirate ship in the whole game, headless, on a copy of the game's
// asset folder: from level 1, each level is started on its start panel, ended by the developers'
// key "W" (the goal reached, the level's tutorial skipped) and left through the won panel's Next,
// as a player taps them. Levels 2 and 3 then start at once in the same game window; before each
// of levels 4 to 10 come the shop (its first visit's lesson skipped, left by Continue) and the
// minigame of that level: hidden objects (before levels 6 and 10), flip the plate before the others, played through its tutorial before
// level 4 and skipped from its start panel after that; after level 10 the second comic, its
// three pages turned by Next, whose last Next goes where the saved progress leads: the first level
// of the log ride. Every level number reached and every saved step is
// checked on the way.
#include <gtest/gtest.h>

#include <string>

#include "minigames/flip_the_plate/loop.h"
#include "minigames/hog/loop.h"
#include "pirateship/play/gameloop.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "fp_run.h"
#include "hog_run.h"
#include "level_run.h"
#include "screen_queries.h"
#include "shop_road.h"
#include "story_road.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kFirstPirateShipLevel = 1;
constexpr unsigned kLastPirateShipLevel = 10;
// Levels up to this one hand on to the next in their own game window.
constexpr unsigned kLastHandingOnInTheWindow = 2;
constexpr const char* kPirateShipShotPrefix = "ps_story_road_";
// The levels whose minigame is played with its lesson.
constexpr unsigned kFlipThePlateLesson = 4;
constexpr unsigned kHiddenObjectsLesson = 6;

using PSStoryRoad = TGameCopyTest;

TEST_F(PSStoryRoad, WonPanelsLeadFromLevel1ThroughShopsMinigamesAndComic2ToLevel11)
{
    TLevelRun run;
    TCashChain cash;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    TUserData* progress = TUserData::GetInstance();
    ASSERT_TRUE(progress->IsNeedShowComics(2));
    run.OpenLevel(kFirstPirateShipLevel);

    for (unsigned level = kFirstPirateShipLevel; level <= kLastPirateShipLevel; ++level)
    {
        ASSERT_NO_FATAL_FAILURE(WinLevel(run, kPirateShipScreens, level, 1, mDebug));
        if (level == kLastPirateShipLevel)
            break;
        const unsigned next = level + 1;
        if (level <= kLastHandingOnInTheWindow)
        {
            // The same game window fades out and in again on the next level's start panel.
            SCOPED_TRACE(testing::Message() << "in the window to level " << next);
            const TPSGameLoop* window = PSGameWindow();
            ASSERT_NE(nullptr, window);
            ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("ps_panelstart") != nullptr; }, 600)) << mDebug.Text();
            EXPECT_EQ(window, PSGameWindow());
            ExpectStoryAt(next);
            continue;
        }
        const bool firstVisit = level == kLastHandingOnInTheWindow + 1;
        ASSERT_NO_FATAL_FAILURE(PassShop(run, firstVisit ? kPirateShipShotPrefix : nullptr, mDebug, &cash));
        // Next has moved the story on and saved it before the shop opened.
        ExpectStoryAt(next);
        // A new player's first flip the plate (before level 4) and first hidden objects (before
        // level 6), reached from the shop, teach their lessons; the later ones do not.
        const bool lesson = next == kFlipThePlateLesson || next == kHiddenObjectsLesson;
        ASSERT_TRUE(run.FramesUntil([] { return FpWindow() || HogWindow(); }, 600)) << mDebug.Text();
        EXPECT_EQ(lesson, FpWindow() ? FpWindow()->IsTutorialOn() : HogWindow()->IsTutorialOn())
            << "before level " << next;
        const char* minigameShot = firstVisit || next == 6 ? kPirateShipShotPrefix : nullptr;
        ASSERT_NO_FATAL_FAILURE(PassMinigameBefore(run, next, minigameShot, mDebug));
    }

    // After the world's last level: the second comic, marked as shown, then the log
    // ride's first level, played from its own start panel.
    ASSERT_TRUE(run.FramesUntil([] { return Find("comic2") != nullptr; }, 300)) << mDebug.Text();
    EXPECT_FALSE(progress->IsNeedShowComics(2));
    ASSERT_NO_FATAL_FAILURE(PassComic(run, kComic2, kPirateShipShotPrefix, mDebug));
    ExpectStoryAt(kLastPirateShipLevel + 1);
    EXPECT_EQ(nullptr, PSGameWindow());
    ASSERT_TRUE(run.StartFromThePanel(kLogRideScreens)) << mDebug.Text();
    EXPECT_EQ(kLastPirateShipLevel + 1, progress->GetCurrLevelNum());
    EXPECT_EQ(2, progress->mWorld);
    run.Frames(2);
    run.App().SaveFrame("ps_story_road_level11.png");

    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
