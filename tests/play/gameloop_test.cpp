// The restaurant game window: the level's start from black, the fades, the end of the level with
// the won or failed panel, and where the panels' script functions lead after the fade-out.
#include <gtest/gtest.h>

#include "ox/platform.h"
#include "play/gameloop_fixture.h"
#include "progress/userdata.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"
#include "restaurant/play/statusbar.h"
#include "shell/utils.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// Panel commands as the recorders write them. The fixture keeps its record until Forget, so
// finding one of these means the panel was opened at some time since then, not necessarily in the
// last frame.
constexpr const char* kStartPanel = "DoModal(scripts/log_ride/lr_panel_start.lua)";
constexpr const char* kWinPanel = "DoModal(scripts/log_ride/lr_panel_win.lua)";
constexpr const char* kFailPanel = "DoModal(scripts/log_ride/lr_panel_fail.lua)";

// Asks the shared game clock rather than the window, so it sees the pause whether the window set
// it or a script call ended it.
bool GamePaused()
{
    return TUtils::GetInstance()->GetTimer(TUtils::kGameClock).IsPaused();
}

class GameLoop : public GameLoopTest
{
};

TEST_F(GameLoop, TheFirstFrameStartsTheLevelFromBlackAndTheFadeInOpensTheStartPanel)
{
    // Making the window builds no level; the first frame of its task does that. The null check
    // before Frames and the non-null check after it pin the order down.
    TLRGameLoop& window = Window();
    EXPECT_EQ(nullptr, window.GetLevel());
    Frames(0.05f);
    ASSERT_NE(nullptr, window.GetLevel());
    EXPECT_TRUE(window.IsShowing());
    EXPECT_EQ(1.0f, window.GetFadeAlpha()) << "black";
    EXPECT_TRUE(GamePaused()) << "until the start panel resumes the game";
    // The context is published as the level starts. World 2, level 1, mode 0 gives this text by
    // the rule that the GuideContext test below spells out.
    EXPECT_EQ(str("log_ride_level_01_casual"), TPlatform::GetConfig(TUtils::kContextKey, ""));

    // A tap during the fade does nothing.
    window.OnMouseDown(TPoint(376, 248));
    // A tap that got through would put the object under it into her queue, so an empty queue shows
    // that the press was dropped while the window was still fading.
    EXPECT_TRUE(window.GetLevel()->GetKetta()->GetQueue().empty());
    EXPECT_FALSE(Recorded(kStartPanel));

    // Ten more frames bring the total to 0.55 s, just past the half-second fade. The start panel
    // opens at the fade's end, which is why it was absent from the record above.
    Frames(0.5f);
    EXPECT_FALSE(window.IsShowing());
    EXPECT_EQ(0.0f, window.GetFadeAlpha());
    EXPECT_TRUE(Recorded(kStartPanel));
}

TEST_F(GameLoop, AScoreOfTheGoalWinsAndIsRecorded)
{
    StartPlaying();
    // Running out the clock by hand spares playing the level. The next frame finds the time up and
    // judges the level by the score set here, so both values must be in place before Frames.
    Progress().mLevelTimeLeft = 0.0f;
    // A score equal to the goal is the lowest that wins; the next test takes one point less, and
    // together they fix the comparison as "at least the goal".
    Progress().mLevelData.mLevelScore = Progress().GetLevelGoal();
    Frames(0.05f);
    EXPECT_TRUE(Recorded(kWinPanel));
    EXPECT_FALSE(Recorded(kFailPanel));
    // The fixture plays level 1 of world 2, which has the story number 10 * (2 - 1) + 1 = 11,
    // hence this entry.
    EXPECT_EQ(Progress().GetLevelGoal(), Progress().Mode().mLevels[11].mLevelScore) << "the result is stored";
}

TEST_F(GameLoop, OnePointBelowTheGoalFailsAndRecordsNothing)
{
    StartPlaying();
    Progress().mLevelTimeLeft = 0.0f;
    Progress().mLevelData.mLevelScore = Progress().GetLevelGoal() - 1;
    Frames(0.05f);
    EXPECT_TRUE(Recorded(kFailPanel));
    EXPECT_FALSE(Recorded(kWinPanel));
    // With a goal of 100 the player ends on 99 points, and the stored result still stays at 0: a
    // failed level leaves no partial score behind.
    EXPECT_EQ(0u, Progress().Mode().mLevels[11].mLevelScore);
}

TEST_F(GameLoop, TheFadeOutDeletesTheLevelAndTheStepCodeLeadsOn)
{
    StartPlaying();
    TLRGameLoop& window = Window();
    // Goes through the script function, the way a panel would. The fade-out begins within the call
    // itself, so IsHiding holds before any frame has run.
    Script("LR_ToMap()");
    EXPECT_TRUE(window.IsHiding());
    window.OnMouseDown(TPoint(376, 248)); // nothing during the fade-out
    // The two waits bracket the end of the fade. After 0.45 s the level must still exist, since it
    // is what the fade covers; after 0.55 s it is deleted, and the window stays black while the
    // next scene is called.
    Frames(0.45f);
    EXPECT_NE(nullptr, window.GetLevel());
    Frames(0.1f);
    EXPECT_EQ(nullptr, window.GetLevel());
    EXPECT_EQ(1.0f, window.GetFadeAlpha());
    EXPECT_TRUE(RecordedContaining("chooserestaurant")) << "the map";
}

TEST_F(GameLoop, ResettingTheFirstLevelOfAWorldRestartsItAndALaterOneGoesThroughAMinigame)
{
    struct Case
    {
        int levelInWorld;
        int step;
    };
    for (const Case& c : {Case{1, TLRGameLoop::kStepStartLevel}, Case{2, TLRGameLoop::kStepMinigame}})
    {
        StartPlaying();
        // Changed after the level has started, so that the number affects the reset and not the
        // building of the level. Level 1 restarts directly, level 2 goes by way of the minigame.
        Progress().mLevelInWorld = c.levelInWorld;
        Window().ResetLevel(true);
        // The step code is chosen at the call, before the fade-out has run; the end of the fade
        // merely acts on it.
        EXPECT_EQ(c.step, Window().GetStepCode()) << c.levelInWorld;
        EXPECT_TRUE(Window().IsHiding());
        // The window and its level go before Select puts a fresh level element in place for the
        // next round. StartPlaying then gets a new window from Window().
        DeleteWindow();
        Select(R"(<level1 level_time="30" goal="100" expert="200"/>)");
    }
}

TEST_F(GameLoop, NextLevelMovesTheStoryOn)
{
    struct Case
    {
        unsigned level;
        bool comic3Shown, comic4Shown;
        int step;
        unsigned next;
    };
    // Leaving 19 simply loads 20. Leaving 20 leads to 21, through comic 3 if it has not been
    // shown. Level 30 has no successor, so the number stays at 30 and the comic flag decides
    // between the final comic and the main menu.
    const Case cases[] = {
        {19, false, false, TLRGameLoop::kStepLoadGame, 20},
        {20, false, false, TLRGameLoop::kStepComic3, 21},
        {20, true, false, TLRGameLoop::kStepLoadGameAfterComic, 21},
        {30, true, false, TLRGameLoop::kStepFinalComic, 30},
        {30, true, true, TLRGameLoop::kStepMainMenu, 30},
    };
    for (const Case& c : cases)
    {
        Progress().Mode().mCurrLevel = c.level;
        Progress().Mode().mHighLevel = c.level;
        // The flags count from zero: comic 3 is entry 2 and comic 4 is entry 3.
        Progress().Mode().mComicsShowed[2] = c.comic3Shown ? 1 : 0;
        Progress().Mode().mComicsShowed[3] = c.comic4Shown ? 1 : 0;
        // No frame has run in this round, so the window has no level here. NextLevel still moves
        // the progress and starts the fade-out.
        Window().NextLevel();
        EXPECT_EQ(c.step, Window().GetStepCode()) << c.level;
        EXPECT_EQ(c.next, Progress().GetCurrLevelNum()) << c.level;
        // The highest level follows the current one upwards: from 20 it becomes 21, while at 30
        // both stay where they are.
        EXPECT_EQ(std::max(c.level, c.next), Progress().GetHighLevelNum()) << c.level;
        EXPECT_TRUE(Window().IsHiding());
        DeleteWindow();
    }
}

TEST_F(GameLoop, WinningTheLastStoryLevelTheFirstTimePlaysTheFinalComicFromLevelOne)
{
    StartPlaying();
    Progress().Mode().mCurrLevel = 30;
    Window().NextLevel();
    // Right after NextLevel the current level is still 30, as the table above shows. The return to
    // level 1 comes with the end of the fade-out, so the frames are needed before the checks.
    Frames(0.6f);
    EXPECT_EQ(nullptr, Window().GetLevel());
    EXPECT_EQ(1u, Progress().GetCurrLevelNum());
    EXPECT_TRUE(Recorded("SwapToModal(scripts/comics/comic_final/scene1.lua)"));
}

// A level above the story is opened only on purpose (the developers' console) and is played;
// once it is left other than to play it again, the player is back where the story stands, the
// highest level reached (at least 1), which is also where the saved progress resumes after a
// restart. Level 31 and the first won level above the story end with the final comic.
TEST_F(GameLoop, ALevelAboveTheStoryLeadsBackToWhereTheStoryStands)
{
    struct Case
    {
        unsigned level, highest;
        bool comic4Shown;
        const char* leave; // the script function that leaves the level
        const char* next;  // the scene that follows
        unsigned current;
    };
    const char* const kFinal = "SwapToModal(scripts/comics/comic_final/scene1.lua)";
    // The fourth row leaves level 31 for the map with the final comic already shown, and the comic
    // still plays. The last row has no level reached, so the player resumes at 1 rather than 0.
    const Case cases[] = {
        {31, 12, false, "LR_NextLevel()", kFinal, 12},          {35, 12, false, "LR_NextLevel()", kFinal, 12},
        {35, 12, true, "LR_NextLevel()", "QuitToMainMenu", 12}, {31, 12, true, "LR_ToMap()", kFinal, 12},
        {42, 0, true, "LR_NextLevel()", "QuitToMainMenu", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " " << c.leave);
        StartPlaying();
        Progress().Mode().mCurrLevel = c.level;
        Progress().Mode().mHighLevel = c.highest;
        Progress().Mode().mComicsShowed[3] = c.comic4Shown ? 1 : 0;
        // The record outlives the window. Without this, the comic recorded in the first round
        // would satisfy the second round's check.
        Forget();
        Script(c.leave);
        Frames(0.6f);
        EXPECT_EQ(nullptr, Window().GetLevel());
        EXPECT_TRUE(RecordedContaining(c.next));
        EXPECT_EQ(c.current, Progress().GetCurrLevelNum());
        DeleteWindow();
        Select(R"(<level1 level_time="30" goal="100" expert="200"/>)");
    }
}

TEST_F(GameLoop, TheGuideContextNamesTheWorldTheLevelAndTheMode)
{
    struct Case
    {
        int world, level, mode;
        const char* context;
    };
    // Levels are padded to two digits, and mode 0 is casual, 1 expert. World 1 has no name of its
    // own in the context, so its text begins with the underscore.
    const Case cases[] = {
        {3, 3, 1, "haunted_house_level_03_expert"},
        {4, 10, 1, "submarine_level_10_expert"},
        {2, 7, 0, "log_ride_level_07_casual"},
        {6, 10, 0, "gold_mine_level_10_casual"},
        {1, 2, 0, "_level_02_casual"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(c.context), TLRGameLoop::GuideContext(c.world, c.level, c.mode)) << c.context;
}

TEST_F(GameLoop, DeveloperKeysEndTheLevelWithTheirScore)
{
    struct Case
    {
        const char* key;
        unsigned score;
        const char* panel;
    };
    // W scores the goal of 100, E the expert score of 200 and L nothing, so the ordinary end of
    // the level picks the panel from the score.
    const Case cases[] = {{"W", 100, kWinPanel}, {"E", 200, kWinPanel}, {"L", 0, kFailPanel}};
    for (const Case& c : cases)
    {
        StartPlaying();
        Forget();
        Script(std::string("CheatKey('") + c.key + "')");
        EXPECT_EQ(c.score, Progress().GetLevelScore()) << c.key;
        // The key must leave the clock running, because the level is ended by the next frame and
        // not by the key itself.
        EXPECT_FALSE(GamePaused()) << c.key;
        Frames(0.05f);
        EXPECT_TRUE(Recorded(c.panel)) << c.key;
        DeleteWindow();
        Select(R"(<level1 level_time="30" goal="100" expert="200"/>)");
    }
}

TEST_F(GameLoop, TheKeyPNeverLowersAHighScore)
{
    StartPlaying();
    // Chosen above the 10000 points the key gives, so that an unconditional copy of the score
    // would show as a drop.
    Progress().mLevelData.mLevelHighScore = 12000;
    Window().OnKeyDown(str("P"));
    EXPECT_EQ(10000u, Progress().GetLevelScore());
    EXPECT_EQ(12000u, Progress().mLevelData.mLevelHighScore);
}

TEST_F(GameLoop, WithoutAWalkGridNoLevelIsBuiltAndTheMainMenuFollows)
{
    // Must be cleared before the first frame, where the level would be built. Two frames are then
    // enough to reach the main menu, so this way out does not wait for a half-second fade.
    Progress().mPathElement = nullptr;
    Frames(0.1f);
    EXPECT_EQ(nullptr, Window().GetLevel());
    EXPECT_EQ(TLRGameLoop::kStepMainMenu, Window().GetStepCode());
    EXPECT_TRUE(Recorded("QuitToMainMenu()"));
}

TEST_F(GameLoop, AMedalToShowComesBeforeTheNextScene)
{
    StartPlaying();
    Script("LR_ToMap()");
    // Set after the fade-out has begun, which shows that the medal is looked for at its end.
    // Showing it clears the flag, so it is not shown again at the next change of scene.
    Progress().mNewMedal = true;
    Frames(0.6f);
    EXPECT_TRUE(Recorded("DoModal(scripts/medals.lua)"));
    EXPECT_FALSE(Progress().mNewMedal);
}

TEST_F(GameLoop, TheLayoutGivesTheWindowItsStatusBarAndButtons)
{
    TLRGameLoop* window = OpenLayout("scripts/log_ride/lr_game_loop.lua");
    ASSERT_NE(nullptr, window);
    TWindow* pause = window->GetChildWindow("lr_pause", -1);
    ASSERT_NE(nullptr, pause);
    EXPECT_FALSE(pause->IsVisible()) << "hidden until the level shows";
    EXPECT_FALSE(window->GetChildWindow("cheat", -1)->IsVisible()) << "no cheat mode";
    auto* bar = window->GetChildWindow("lr_panelstatus", -1)->GetCast<TLRPanelStatus>();
    ASSERT_NE(nullptr, bar);
    // Frames drives the fixture's own window, not one opened from a layout, so its task is called
    // by hand here. Fifteen frames of 50 ms make 0.75 s, enough for the fade-in.
    for (int frame = 0; frame < 15; ++frame)
        Frame(50, [window](float) { window->OnTaskAnimate(); });
    TRect rect;
    bar->GetWindowRect(&rect);
    // Either sign will do: the bar reports that it is coming up, or its top edge is already above
    // the screen's lower edge at 768.
    EXPECT_TRUE(bar->IsShowing() || rect.top < 768) << "the bar comes up with the level";
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_FALSE(window->GetChildWindow("lr_button_skip", -1)->IsVisible()) << "no tutorial to skip";
}

TEST_F(GameLoop, ALayoutWithoutItsChildrenPlaysWithADebugLineForEach)
{
    // The capture must exist before the layout is opened, since the lines about absent children
    // are written while the window is being made.
    Testing::TDebugCapture debug;
    TLRGameLoop* window = OpenLayoutText(R"(LR_GameLoop{ name = "lr_gameloop", x = 0, y = 0, w = 1024, h = 768 })");
    ASSERT_NE(nullptr, window);
    for (const char* child : {"lr_panelstatus", "lr_paneltutorial", "lr_pause", "cheat"})
        EXPECT_TRUE(debug.Contains(std::string("no child \"") + child + "\"")) << child << debug.Text();
    for (int frame = 0; frame < 15; ++frame)
        Frame(50, [window](float) { window->OnTaskAnimate(); });
    EXPECT_TRUE(Recorded(kStartPanel));
    // Nobody has answered the start panel, yet the fade-out must still finish and delete the
    // level.
    window->ToMap();
    for (int frame = 0; frame < 15; ++frame)
        Frame(50, [window](float) { window->OnTaskAnimate(); });
    EXPECT_EQ(nullptr, window->GetLevel());
}

} // namespace
} // namespace restaurant_test
