// The story road through the log ride in the whole game, headless, on a copy of the game's asset
// folder: from level 11, each level is started on its start panel, ended by the developers' key
// "W" (the goal reached) and left through the won panel's Next, as a player taps them. The game
// then goes where its saved progress leads: before every level but the first of the world, the
// shop and then the minigame of that level (hidden objects before levels 16 and 20, up in the air
// before the others), here the stand-in screens that show their script's name; after level 20 the
// third comic (a stand-in too), whose Next leads to the main menu. Every level number reached and
// every saved step is checked on the way.
#include <gtest/gtest.h>

#include <string>

#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "shell/scriptcall.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kFirstLevel = 11;
constexpr unsigned kLastLevel = 20;

// A stand-in screen: its window and the script whose name it shows.
struct TStandIn
{
    const char* window;
    const char* script;
};

constexpr TStandIn kShop{"sh_shop_loop", "scripts/sh_shop_loop.lua"};
constexpr TStandIn kHiddenObjects{"hog_loop", "scripts/minigame_hog/hog_loop.lua"};
constexpr TStandIn kUpInTheAir{"ua_loop", "scripts/minigame_up_in_the_air/ua_loop.lua"};
constexpr TStandIn kComic3{"comic3", "scripts/comics/comic3/scene1.lua"};

// The minigame the game puts before a level of the log ride.
const TStandIn& MinigameBefore(unsigned level)
{
    return level == 16 || level == 20 ? kHiddenObjects : kUpInTheAir;
}

class StoryRoad : public TGameCopyTest
{
protected:
    // The level on screen is the one expected; its start panel's button starts it, the key "W"
    // ends it with the goal, and the won panel (its result saved by then) goes on by Next.
    void WinLevel(TLevelRun& run, unsigned level)
    {
        SCOPED_TRACE(testing::Message() << "level " << level);
        TUserData* progress = TUserData::GetInstance();
        ASSERT_TRUE(run.StartFromThePanel()) << mDebug.Text();
        EXPECT_EQ(level, progress->GetCurrLevelNum());
        EXPECT_EQ(2, progress->mWorld);

        RunScriptCommand("CheatKey('W')");
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("lr_panelwin") != nullptr; }, 300)) << mDebug.Text();
        const unsigned goal = progress->GetLevelGoal();
        EXPECT_GT(goal, 0u);
        EXPECT_EQ(int(goal), Saved(std::to_string(level) + "0_levelscore"));
        EXPECT_EQ(int(goal), Saved(std::to_string(level) + "0_levelhighscore"));
        ASSERT_TRUE(run.Tap("lr_next"));
    }

    // The stand-in screen shows its script's name; its button goes on.
    void PassStandIn(TLevelRun& run, const TStandIn& screen, bool picture)
    {
        SCOPED_TRACE(screen.script);
        ASSERT_TRUE(run.FramesUntil([&screen] { return Find(screen.window) != nullptr; }, 300)) << mDebug.Text();
        EXPECT_NE(std::string::npos, TextOf("title").find(screen.script)) << TextOf("title");
        run.Frames(2);
        if (picture) run.App().SaveFrame(std::string("story_road_") + screen.window + ".png");
        ASSERT_TRUE(run.Tap("go_on"));
    }
};

TEST_F(StoryRoad, WonPanelsLeadFromLevel11ThroughShopsAndMinigamesToComic3AndTheMenu)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    TUserData* progress = TUserData::GetInstance();
    ASSERT_TRUE(progress->IsNeedShowComics(3));
    run.OpenLevel(kFirstLevel);

    for (unsigned level = kFirstLevel; level <= kLastLevel; ++level)
    {
        ASSERT_NO_FATAL_FAILURE(WinLevel(run, level));
        if (level == kLastLevel) break;
        const unsigned next = level + 1;
        const bool firstVisit = level == kFirstLevel;
        ASSERT_NO_FATAL_FAILURE(PassStandIn(run, kShop, firstVisit));
        // Next has moved the story on and saved it before the shop opened.
        EXPECT_EQ(next, progress->GetCurrLevelNum());
        EXPECT_EQ(int(next), Saved("0_curlevel"));
        EXPECT_EQ(int(next), Saved("0_highlevel"));
        ASSERT_NO_FATAL_FAILURE(PassStandIn(run, MinigameBefore(next), firstVisit || next == 16));
    }

    // After the world's last level: the third comic, marked as shown, then the main menu.
    ASSERT_NO_FATAL_FAILURE(PassStandIn(run, kComic3, true));
    EXPECT_FALSE(progress->IsNeedShowComics(3));
    EXPECT_EQ(kLastLevel + 1, progress->GetCurrLevelNum());
    EXPECT_EQ(int(kLastLevel + 1), Saved("0_curlevel"));
    EXPECT_EQ(int(kLastLevel + 1), Saved("0_highlevel"));
    EXPECT_EQ(nullptr, GameWindow());
    ASSERT_TRUE(run.FramesUntil([] { return Find("mainmenu") != nullptr; }, 300)) << mDebug.Text();

    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
