// The pirate-ship game window: the level's start from black, the fades, the end of the shift on
// the won or failed panel, where the panels' script functions lead after the fade-out, the
// developer keys and the touches the window handles itself.
#include <gtest/gtest.h>

#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "ox/xml.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/trashbin.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "ps_play/gameloop_fixture.h"
#include "shell/utils.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace ps_test {
namespace {

constexpr const char* kStartPanel = "DoModal(scripts/pirate_ship/ps_panel_start.lua)";
constexpr const char* kFailPanel = "DoModal(scripts/pirate_ship/ps_panel_fail.lua)";
constexpr const char* kMedals = "DoModal(scripts/medals.lua)";
// These scores must agree with the marks of the level that SelectLevel picks: a score of kGoal
// wins, and kGoal - 1 already fails.
constexpr unsigned kGoal = 1000;
constexpr unsigned kExpert = 2000;

// Reads the shared game clock rather than the window, so it answers even before a window or level
// exists.
bool GamePaused()
{
    return TUtils::GetInstance()->GetTimer(TUtils::kGameClock).IsPaused();
}

class PSGameLoop : public PSGameLoopTest
{
};

TEST_F(PSGameLoop, TheFirstFrameStartsTheLevelFromBlackAndTheFadeInOpensTheStartPanel)
{
    TPSGameLoop& window = Window();
    // Making the window builds no level; the first frame step does, which is why each test plays
    // at least one frame before it looks at the level.
    EXPECT_EQ(nullptr, window.GetLevel());
    PlayFor(0.05f);
    ASSERT_NE(nullptr, window.GetLevel());
    EXPECT_TRUE(window.IsShowing());
    EXPECT_EQ(1.0f, window.GetFadeAlpha()) << "black";
    EXPECT_TRUE(GamePaused()) << "until the start panel resumes the game";
    EXPECT_EQ(str("pirate_ship_level_01_casual"), TPlatform::GetConfig(TUtils::kContextKey, ""));

    // A right click during the fade does nothing.
    TPSKetta* ketta = window.GetLevel()->GetKetta();
    ASSERT_NE(nullptr, ketta);
    // An errand in the queue makes the click's effect visible: kind 1 is the kind that empties the
    // queue during play, so a count still at 1 shows that the fade held it back.
    ketta->AddObject(window.GetLevel()->GetTrashSt());
    window.OnExtendedMouseEvent(TPoint(300, 300), 1);
    EXPECT_EQ(1u, ketta->GetQueue().size());
    EXPECT_FALSE(Recorded(kStartPanel));

    // The first frame leaves the alpha at 1, and each later one takes off 2 * 0.05 = 0.1. Nine
    // frames bring it to about 0.1, compared with a tolerance because the steps are rounded; the
    // tenth reaches 0 and opens the start panel.
    PlayFor(0.45f);
    EXPECT_TRUE(window.IsShowing()) << "half a second in all, at 2 per second";
    EXPECT_NEAR(0.1f, window.GetFadeAlpha(), 1e-4f);
    PlayFor(0.05f);
    EXPECT_FALSE(window.IsShowing());
    EXPECT_EQ(0.0f, window.GetFadeAlpha());
    EXPECT_TRUE(Recorded(kStartPanel));
}

TEST_F(PSGameLoop, TheGuideContextNamesTheLevelAndTheModeAndNoTutorialRunsInExpertMode)
{
    struct Case
    {
        int level, mode;
        const char* context;
    };
    const Case cases[] = {
        {3, 0, "pirate_ship_level_03_casual"},
        {3, 1, "pirate_ship_level_03_expert"},
        {10, 0, "pirate_ship_level_10_casual"},
        {10, 1, "pirate_ship_level_10_expert"},
    };
    for (const Case& c : cases)
    {
        SelectLevel(c.level, c.mode);
        // One frame is enough, since the context and the tutorial state are both set as the level
        // starts. The level number is padded to two digits, so level 3 reads "03".
        PlayFor(0.05f);
        EXPECT_EQ(str(c.context), TPlatform::GetConfig(TUtils::kContextKey, "")) << c.context;
        if (c.mode == 1)
        {
            EXPECT_EQ(-1, Progress().Mode().mTutorialState) << c.context;
        }
    }
}

TEST_F(PSGameLoop, AScoreOfTheGoalWinsAndIsRecordedOnePointLessFailsAndRecordsNothing)
{
    struct Case
    {
        unsigned score;
        const char* panel;
        const char* other;
        unsigned recorded;
    };
    const Case cases[] = {{kGoal, kWinPanel, kFailPanel, kGoal}, {kGoal - 1, kFailPanel, kWinPanel, 0}};
    for (const Case& c : cases)
    {
        SelectLevel(1, 0);
        // Clears the record so that each case sees only its own result: without this, the 1000
        // recorded by the winning case could still be there when the failing one expects 0.
        Progress().Mode().mLevels[1].mLevelScore = 0;
        StartPlaying();
        Forget();
        // The score has to stand before the next frame, because that single frame ends the shift
        // and picks the panel by comparing the score with the goal.
        Progress().mLevelData.mLevelScore = c.score;
        Window().GetLevel()->SetForceFinish(true);
        PlayFor(0.05f);
        EXPECT_TRUE(Recorded(c.panel)) << c.score;
        EXPECT_FALSE(Recorded(c.other)) << c.score;
        EXPECT_EQ(c.recorded, Progress().Mode().mLevels[1].mLevelScore) << c.score;
    }
}

TEST_F(PSGameLoop, NextLevelChoosesTheNextStepByLevelModeAndTheSecondComic)
{
    struct Case
    {
        int level, mode;
        bool comic2Seen;
        int step;
    };
    const Case cases[] = {
        {1, 0, false, TPSGameLoop::kStepStartLevel}, {2, 0, false, TPSGameLoop::kStepStartLevel},
        {3, 0, false, TPSGameLoop::kStepLoadGame},   {1, 1, false, TPSGameLoop::kStepLoadGame},
        {10, 0, false, TPSGameLoop::kStepComic2},    {10, 0, true, TPSGameLoop::kStepLoadGameAfterComic},
    };
    for (const Case& c : cases)
    {
        SelectLevel(c.level, c.mode);
        // The highest level starts equal to the level being played, so the step to c.level + 1
        // shows that NextLevel raised it along with the current one.
        Progress().Mode().mHighLevel = unsigned(c.level);
        Progress().Mode().mComicsShowed[1] = c.comic2Seen ? 1 : 0;
        // No frame has been played, so there is no level here: NextLevel chooses the step, moves
        // the numbers on and begins the fade-out by itself. Level 10 also moves on, to 11,
        // whichever step follows it.
        Window().NextLevel();
        EXPECT_EQ(c.step, Window().GetNextStep()) << c.level << " mode " << c.mode;
        EXPECT_EQ(unsigned(c.level + 1), Progress().GetCurrLevelNum()) << c.level;
        EXPECT_EQ(unsigned(c.level + 1), Progress().GetHighLevelNum()) << c.level;
        EXPECT_TRUE(Window().IsHiding());
    }
}

TEST_F(PSGameLoop, AReplayGoesThroughTheMinigameFromLevelFourOrFromLevelTwoInExpertMode)
{
    struct Case
    {
        int level, mode;
        int step;
    };
    // The cases lie on both sides of each mode's limit: 3 and 4 in mode 0, 1 and 2 in mode 1.
    const Case cases[] = {
        {3, 0, TPSGameLoop::kStepStartLevel},
        {4, 0, TPSGameLoop::kStepMinigame},
        {1, 1, TPSGameLoop::kStepStartLevel},
        {2, 1, TPSGameLoop::kStepMinigame},
    };
    for (const Case& c : cases)
    {
        SelectLevel(c.level, c.mode);
        StartPlaying();
        Run("PS_ResetLevel(false)");
        EXPECT_EQ(c.step, Window().GetNextStep()) << c.level << " mode " << c.mode;
        EXPECT_TRUE(Window().IsHiding());
    }
}

TEST_F(PSGameLoop, AfterTheFadeOutTheLevelIsGoneAndTheNextStepLeadsOn)
{
    struct Case
    {
        const char* function;
        int step;
        const char* screen;
    };
    const Case cases[] = {
        {"PS_ToHighscore()", TPSGameLoop::kStepHighscore, "SwapToModal(scripts/hiscore.lua)"},
        {"PS_ToMap()", TPSGameLoop::kStepMap, "SwapToModal(scripts/chooserestaurant.lua)"},
        {"PS_ToMainMenu()", TPSGameLoop::kStepMainMenu, "SwapToModal(scripts/mainmenu.lua)"},
    };
    for (const Case& c : cases)
    {
        SelectLevel(1, 0);
        StartPlaying();
        Forget();
        Run(c.function);
        EXPECT_EQ(c.step, Window().GetNextStep()) << c.function;
        EXPECT_TRUE(Window().IsHiding()) << c.function;
        // The fade-out takes ten frames, with no extra starting frame as the fade-in has. After
        // nine the level is still there; the tenth deletes it, leaves the screen black and makes
        // the switch, all in one step.
        PlayFor(0.45f);
        EXPECT_NE(nullptr, Window().GetLevel()) << c.function;
        PlayFor(0.05f);
        EXPECT_EQ(nullptr, Window().GetLevel()) << c.function;
        EXPECT_EQ(1.0f, Window().GetFadeAlpha()) << c.function;
        EXPECT_TRUE(Recorded(c.screen)) << c.function;
    }
}

TEST_F(PSGameLoop, AReplayOfAnEarlyLevelStartsItAgainInTheSameWindowAtTheEndOfTheFadeOut)
{
    StartPlaying();
    // StartPlaying has already recorded the start panel, so without this the last check would pass
    // even if the replay never opened it again.
    Forget();
    Run("PS_ResetLevel(false)");
    PlayFor(0.45f);
    EXPECT_TRUE(Window().IsHiding());
    PlayFor(0.05f);
    EXPECT_FALSE(Window().IsHiding());
    ASSERT_NE(nullptr, Window().GetLevel()) << "deleted and built again in the same frame";
    EXPECT_TRUE(Window().IsShowing());
    EXPECT_EQ(1.0f, Window().GetFadeAlpha());
    EXPECT_TRUE(GamePaused());
    // The frame that ended the fade-out also started the new level at alpha 1, so only the ten
    // fade-in frames remain until the panel opens.
    PlayFor(0.5f);
    EXPECT_TRUE(Recorded(kStartPanel));
}

TEST_F(PSGameLoop, AMedalEarnedInTheLevelIsShownBeforeTheNextScreen)
{
    StartPlaying();
    Run("PS_ToMap()");
    // Set after the fade-out has begun, which works because the flag is read only when the fade
    // ends. That frame opens the medals and clears the flag, so the following frame finds none and
    // goes on to the map.
    Progress().mNewMedal = true;
    PlayFor(0.5f);
    EXPECT_TRUE(Recorded(kMedals));
    EXPECT_FALSE(Progress().mNewMedal);
    EXPECT_FALSE(Recorded("SwapToModal(scripts/chooserestaurant.lua)")) << "not while the medals are open";
    PlayFor(0.05f);
    EXPECT_TRUE(Recorded("SwapToModal(scripts/chooserestaurant.lua)"));
}

TEST_F(PSGameLoop, WithoutALevelElementNoLevelIsBuiltAndTheMainMenuFollows)
{
    // The capture must be in place before the first frame, which is where the missing element is
    // reported.
    Testing::TDebugCapture debug;
    Progress().mLevelElement = nullptr;
    PlayFor(0.05f);
    EXPECT_EQ(nullptr, Window().GetLevel());
    EXPECT_EQ(TPSGameLoop::kStepMainMenu, Window().GetNextStep());
    // The failed start only sets the next step; the switch to the main menu comes with the
    // following frame.
    PlayFor(0.05f);
    EXPECT_TRUE(Recorded("SwapToModal(scripts/mainmenu.lua)"));
    EXPECT_TRUE(debug.Contains("no level element")) << debug.Text();
}

TEST_F(PSGameLoop, TheTutorialOfALevelComesFromTheTutorialFile)
{
    TiXmlDocument file;
    // Levels 9 and 10 are named here on purpose: TutorialName still gives an empty name for them,
    // just as it does for level 2, which has no attribute, and for a null element. The elements
    // belong to this document, so it has to outlive the loop.
    file.Parse(R"(<root><tutorials><levels level1="general" level8="objects" level9="late" level10="late"/>
                  </tutorials></root>)");
    const TiXmlElement* tutorials = file.RootElement()->FirstChildElement("tutorials");
    struct Case
    {
        const TiXmlElement* tutorials;
        unsigned level;
        const char* name;
    };
    const Case cases[] = {
        {tutorials, 1, "general"}, {tutorials, 8, "objects"}, {tutorials, 2, ""},
        {tutorials, 9, ""},        {tutorials, 10, ""},       {nullptr, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(c.name), TPSGameLoop::TutorialName(c.tutorials, c.level)) << c.level;
}

TEST_F(PSGameLoop, DeveloperKeysEndTheShiftWithTheirScore)
{
    struct Case
    {
        const char* key;
        unsigned score;
        const char* panel;
    };
    const Case cases[] = {{"W", kGoal, kWinPanel}, {"E", kExpert, kWinPanel}, {"L", 0, kFailPanel}};
    for (const Case& c : cases)
    {
        SelectLevel(1, 0);
        StartPlaying();
        Forget();
        // The count of sounds runs on from case to case, so each one compares with the count just
        // before its key.
        const int cheatSounds = Played("audio/sfx/game_interface/cheat");
        Run(std::string("CheatKey('") + c.key + "')");
        // The key sets the score at once, while the panel waits for the next frame: W gives 1000,
        // E 2000 and L 0.
        EXPECT_EQ(c.score, Progress().GetLevelScore()) << c.key;
        EXPECT_EQ(cheatSounds + 1, Played("audio/sfx/game_interface/cheat")) << c.key;
        PlayFor(0.05f);
        EXPECT_TRUE(Recorded(c.panel)) << c.key;
    }
}

TEST_F(PSGameLoop, TheKeyPNeverLowersAHighScoreAndTTogglesTheTouchAreas)
{
    StartPlaying();
    // Higher than the 10000 that the key gives, so the level score changes while the high score
    // has to stay.
    Progress().mLevelData.mLevelHighScore = 12000;
    Window().OnKeyDown(str("P"));
    EXPECT_EQ(10000u, Progress().GetLevelScore());
    EXPECT_EQ(12000u, Progress().mLevelData.mLevelHighScore);
    Window().OnKeyDown(str("T"));
    EXPECT_TRUE(Window().GetLevel()->IsShowingTouchAreas());
    Window().OnKeyDown(str("T"));
    EXPECT_FALSE(Window().GetLevel()->IsShowingTouchAreas());
}

TEST_F(PSGameLoop, ARightClickDropsTheHeroinesQueue)
{
    StartPlaying();
    TPSLevel* level = Window().GetLevel();
    level->GetKetta()->AddObject(level->GetTrashSt());
    ASSERT_FALSE(level->GetKetta()->GetQueue().empty());
    // Kind 2 is tried first, while the errand is still queued; the other order would leave nothing
    // for it to drop.
    Window().OnExtendedMouseEvent(TPoint(300, 300), 2);
    EXPECT_FALSE(level->GetKetta()->GetQueue().empty()) << "only kind 1";
    Window().OnExtendedMouseEvent(TPoint(300, 300), 1);
    EXPECT_TRUE(level->GetKetta()->GetQueue().empty());
}

TEST_F(PSGameLoop, ATapWhileATutorialCountsWrongClicksIsCounted)
{
    TPrefsDB prefs(false);
    TDataContainer::Create(&prefs);
    StartPlaying();
    TDataContainer* values = TDataContainer::GetInstance();
    // Both values are set outright so that the counts start from a known state: the first tap
    // comes with counting off and leaves 0, the next two come with it on and make 2.
    values->SetInt("wrong_clicks", 0);
    values->SetInt("count_wrong_clicks", 0);
    Window().OnMouseUp(TPoint(5, 5));
    EXPECT_EQ(0, values->GetInt("wrong_clicks", 0));
    values->SetInt("count_wrong_clicks", 1);
    Window().OnMouseUp(TPoint(5, 5));
    Window().OnMouseUp(TPoint(5, 5));
    EXPECT_EQ(2, values->GetInt("wrong_clicks", 0));
    // Deleted within the test, so that the container does not outlive prefs, a local whose address
    // it was given.
    TDataContainer::Delete();
}

TEST_F(PSGameLoop, ALayoutWithoutItsChildrenPlaysWithADebugLineForEach)
{
    Testing::TDebugCapture debug;
    // This window is built from a layout, apart from the one that Window() makes. PlayFor and
    // StartPlaying would drive that other one, so the loops below step this one directly.
    auto* window =
        Make<TPSGameLoop>(R"(PS_GameLoop{ name = "ps_gameloop", x = 0, y = 0, w = 1024, h = 768 })", "ps_gameloop");
    ASSERT_NE(nullptr, window);
    for (const char* child : {"ps_panelstatus", "ps_paneltutorial", "ps_pause", "cheat"})
        EXPECT_TRUE(debug.Contains(std::string("no child \"") + child + "\"")) << child << debug.Text();
    // Fifteen frames are more than the eleven needed for the start and the fade-in, and in the
    // second loop more than the ten of the fade-out.
    for (int frame = 0; frame < 15; ++frame)
        Frame(50, [window](float) { window->OnTaskAnimate(); });
    EXPECT_TRUE(Recorded(kStartPanel));
    // The start panel is left unanswered, so this also shows that leaving does not depend on the
    // game having been resumed.
    window->ToMap();
    for (int frame = 0; frame < 15; ++frame)
        Frame(50, [window](float) { window->OnTaskAnimate(); });
    EXPECT_EQ(nullptr, window->GetLevel());
}

} // namespace
} // namespace ps_test
