// The flip-the-plate screen window on its real layout (scripts/minigame_flip_the_plate/fp_loop.lua)
// and level files: who may skip, the level's start from black, the result panels by set count,
// where the panels' script functions lead after the fade-out, play again in the middle of play,
// the skip and its dish of the day, the developer keys, taps during the fades, and a level that
// has no file to play. The panels the window opens by script are recorded, not opened: the tests
// answer them as the panels would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levelui/panelsupport.h"
#include "loop_ground.h"
#include "minigames/flip_the_plate/flyimage.h"
#include "minigames/flip_the_plate/level.h"
#include "minigames/flip_the_plate/loop.h"
#include "minigames/flip_the_plate/panelstatus.h"
#include "minigames/flip_the_plate/plate.h"
#include "minigames/flip_the_plate/tutorialsteps.h"
#include "minigames/framework/tutorialpanel.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

constexpr const char* kToRestaurant = "SwapToModal(scripts/pirate_ship/ps_game_loop.lua)";
constexpr const char* kToMainMenu = "QuitToMainMenu()";

const sLoopScreen kFpScreen = {
    "scripts/minigame_flip_the_plate/fp_loop.lua", "fpminigame",
    "scripts/minigame_flip_the_plate/fp_panel_start.lua", "scripts/minigame_flip_the_plate/fp_panel_continue.lua",
    "scripts/minigame_flip_the_plate/fp_panel_fail.lua"};

class FpLoopTest : public LoopGround<TVLFpLoop>
{
protected:
    FpLoopTest() : LoopGround(kFpScreen) {}

    void SetUp() override
    {
        LoopGround::SetUp();
        AddWindowType<TVLFpPanelStatus>();
        AddWindowType<TVLMgTutorialPanel>();
    }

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
                const bool wanted = pointed ? plate == level->GetTutorialTarget()
                                            : plate->GetType() == level->GetNeededType();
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
    bool PauseEnabled()
    {
        TWindow* pause = Child("pause");
        return pause && (pause->GetFlags() & TWindow::kEnabled) != 0;
    }
};

TEST_F(FpLoopTest, OnlyTheStoryTutorialLevelHoldsTheSkipBackUntilTheTutorialWasPlayedThrough)
{
    const struct
    {
        const char* name;
        unsigned level;
        int mode, passed;
        unsigned allowSkip;
        bool tutorialOn;
    } cases[] = {
        {"story level 4, tutorial never finished", 4, 0, 0, 0, true},
        {"story level 4, tutorial once finished", 4, 0, 1, 1, true},
        {"expert level 4", 4, 1, 0, 1, false},
        {"story level 5", 5, 0, 0, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLevel(c.level, c.mode);
        Values().SetInt("fp_mg_tutorial_passed", c.passed);
        TVLFpLoop& loop = Open();
        EXPECT_EQ(c.tutorialOn, loop.IsTutorialOn());
        EXPECT_EQ(!c.tutorialOn, loop.GetTutorial()->IsOver()) << "no tutorial: over from the start";
        Run("fp_allow = FpAllowSkip()");
        lua_State* L = mScript->GetOwnState();
        lua_getglobal(L, "fp_allow");
        EXPECT_EQ(double(c.allowSkip), lua_tonumber(L, -1));
        lua_pop(L, 1);
        CloseTop();
    }
    EXPECT_TRUE(Records("TutorialTextExit").empty()) << "an untutored screen sends no step record";
}

TEST_F(FpLoopTest, TheFirstFrameStartsTheLevelFromBlackAndTheFadeInOpensTheStartPanel)
{
    TVLFpLoop& loop = Open();
    EXPECT_EQ(nullptr, loop.GetLevel());
    EXPECT_EQ(0, Values().GetInt("minigame_skipped", -1));
    PlayFor(0.05f);
    ASSERT_NE(nullptr, loop.GetLevel());
    EXPECT_EQ(str("minigame_flip_the_plate"), TPlatform::GetConfig("ox_context", ""));
    EXPECT_TRUE(Utils().GetTimer(TUtils::kGameClock).IsPaused()) << "until the start panel starts play";
    EXPECT_TRUE(loop.IsShowing());
    EXPECT_FALSE(PauseEnabled());
    ASSERT_NE(nullptr, loop.GetStatusPanel());
    EXPECT_TRUE(loop.GetStatusPanel()->IsShowing());

    PlayFor(0.45f);
    EXPECT_NEAR(0.1f, loop.GetFadeAlpha(), 1e-4f) << "2 per second on the interface timer";
    EXPECT_FALSE(Recorded(kStartPanel));
    PlayFor(0.05f);
    EXPECT_FALSE(loop.IsShowing());
    EXPECT_EQ(0.0f, loop.GetFadeAlpha());
    EXPECT_TRUE(Recorded(kStartPanel));
    EXPECT_TRUE(PauseEnabled());
    ASSERT_NE(nullptr, loop.GetBackground());
    EXPECT_EQ(levelui::Texture("minigame_flip_the_plate/pirate_ship/background"), loop.GetBackground()->GetTexture());
}

TEST_F(FpLoopTest, TheEndOfPlayOpensTheContinuePanelWithSetsAndTheFailPanelWithout)
{
    const struct
    {
        unsigned sets;
        std::string panel;
        std::string other;
    } cases[] = {{0, kFailPanel, kContinuePanel}, {2, kContinuePanel, kFailPanel}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sets);
        SetCurrentLevel(5);
        Open();
        StartPlaying();
        mLoop->GetLevel()->CheatContinue(c.sets);
        PlayUntilFinished(5.0f);
        EXPECT_TRUE(Recorded(c.panel));
        EXPECT_FALSE(Recorded(c.other));
        mCalls.clear();
        CloseTop();
    }
}

TEST_F(FpLoopTest, PlayingTheTutorialThroughLetsTheNextVisitSkip)
{
    TVLFpLoop& loop = Open();
    StartPlaying();
    loop.GetTutorial()->SkipAll(false);
    loop.GetLevel()->CheatContinue(1);
    PlayUntilFinished(5.0f);
    EXPECT_TRUE(Recorded(kContinuePanel));
    EXPECT_EQ(1, Values().GetInt("fp_mg_tutorial_passed", 0));
}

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
    const TVLFpLevel* oldLevel = loop.GetLevel();

    Run("FpResetLevel()");
    EXPECT_TRUE(loop.IsHiding());
    EXPECT_EQ(0, Values().GetInt("fp_mg_curr_subs", -1));
    EXPECT_EQ(0u, loop.GetTutorial()->GetCurrentStep()) << "the tutorial was not over: from its first step";
    EXPECT_TRUE(loop.GetStatusPanel()->IsHiding());
    PlayFor(0.5f);
    EXPECT_FALSE(loop.IsHiding());
    ASSERT_NE(nullptr, loop.GetLevel()) << "a new level at once";
    EXPECT_NE(oldLevel, loop.GetLevel());
    EXPECT_TRUE(TStorage<TVLFpFxFlyImage>::mHolder.empty()) << "no flight of the old level";
    EXPECT_EQ(0, loop.GetLevel()->GetSets());
    EXPECT_EQ(0, loop.GetStatusPanel()->GetScore()->GetTargetValue());
    EXPECT_TRUE(loop.IsShowing());
    PlayFor(0.55f);
    EXPECT_TRUE(Recorded(kStartPanel)) << "the start panel again";
}

TEST_F(FpLoopTest, ThePanelsLeadOnToTheRestaurantOrTheMainMenuAfterTheFadeOut)
{
    const struct
    {
        const char* call;
        std::string command;
        int exit;
    } cases[] = {
        {"FpToMainGame()", kToRestaurant, TVLMinigameLoop::kExitToRestaurant},
        {"FpNextLevel()", kStartPanel, TVLMinigameLoop::kExitPlayAgain},
        {"FpToMainMenu()", kToMainMenu, TVLMinigameLoop::kExitToMainMenu},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        SetCurrentLevel(5);
        TVLFpLoop& loop = Open();
        StartPlaying();
        loop.GetLevel()->CheatContinue(1);
        PlayUntilFinished(5.0f);
        mCalls.clear();
        Run(c.call);
        EXPECT_EQ(c.exit, loop.GetExit());
        EXPECT_EQ(0.0f, loop.GetFadeAlpha()) << "the fade-out starts from clear";
        PlayFor(0.45f);
        EXPECT_NE(nullptr, loop.GetLevel()) << "the level lives until the screen is black";
        PlayFor(0.05f);
        if (c.exit != TVLMinigameLoop::kExitPlayAgain)
        {
            EXPECT_EQ(nullptr, loop.GetLevel());
            EXPECT_TRUE(Recorded(c.command));
        }
        else
        {
            PlayFor(0.5f);
            EXPECT_TRUE(Recorded(c.command));
        }
        CloseTop();
    }
}

TEST_F(FpLoopTest, SkipOnTheTutorialLevelGivesTheLessonOneDishOfTheDay)
{
    const struct
    {
        unsigned level;
        int count;
    } cases[] = {{4, 1}, {5, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        SetCurrentLevel(c.level);
        Progress().mLevelData.mDishDay1Count = 0;
        TVLFpLoop& loop = Open();
        StartPlaying();
        Run("FpSkip()");
        EXPECT_EQ(1, Values().GetInt("minigame_skipped", 0));
        EXPECT_EQ(c.count, Progress().mLevelData.mDishDay1Count);
        EXPECT_EQ(TVLFpLevel::kDone, loop.GetLevel()->GetState()) << "play ended";
        EXPECT_TRUE(loop.IsHiding());
        PlayFor(0.5f);
        EXPECT_TRUE(Recorded(kToRestaurant));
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

TEST_F(FpLoopTest, DeveloperKeysWorkOnlyInTheCheatMode)
{
    SetCurrentLevel(5);
    TVLFpLoop& loop = Open();
    StartPlaying();
    loop.OnKeyDown('C', 0);
    EXPECT_NE(TVLFpLevel::kDone, loop.GetLevel()->GetState()) << "no cheat mode";
    EXPECT_EQ(0, Played("audio/sfx/game_interface/cheat"));

    TPlatform::SetConfig(TPlatform::kCheatMode, "1");
    loop.OnKeyDown('C', 0);
    EXPECT_EQ(TVLFpLevel::kDone, loop.GetLevel()->GetState());
    EXPECT_EQ(5, Values().GetInt("fp_mg_curr_subs", 0));
    EXPECT_EQ(5, Progress().mLevelData.mDishDay1Count);
    EXPECT_EQ(1, Played("audio/sfx/game_interface/cheat"));
    PlayUntilFinished(5.0f);
    EXPECT_TRUE(Recorded(kContinuePanel));

    loop.OnKeyDown('N', 0);
    EXPECT_TRUE(loop.IsHiding()) << "play again";
    EXPECT_EQ(TVLMinigameLoop::kExitPlayAgain, loop.GetExit());
}

TEST_F(FpLoopTest, ALevelWithoutItsFileIsSkippedUnderTheBlackSheet)
{
    // Neither the level's own file nor the default one is known.
    TResourceManager::GetInstance()->UnloadConfig();
    Testing::TDebugCapture debug;
    TVLFpLoop& loop = Open();
    PlayFor(0.1f); // the level is tried and dropped, then the restaurant's screen is loaded
    EXPECT_EQ(nullptr, loop.GetLevel());
    EXPECT_EQ(1, Values().GetInt("minigame_skipped", 0));
    EXPECT_EQ(1, Progress().mLevelData.mDishDay1Count) << "story level 4 keeps its lesson's dish";
    EXPECT_TRUE(Recorded(kToRestaurant));
    EXPECT_FALSE(Recorded(kStartPanel));
    EXPECT_EQ(1.0f, loop.GetFadeAlpha()) << "never shown";
    EXPECT_TRUE(debug.Contains("minigame is skipped"));
}

TEST_F(FpLoopTest, ALayoutWithoutItsChildrenNamesThemAndStillPlays)
{
    const struct
    {
        const char* children;
        std::vector<std::string> named;
    } cases[] = {
        {"", {"\"fppanelstatus\"", "\"pause\"", "\"fp_panel_tutorial\""}},
        {R"(Window{ name = "fppanelstatus", x = 0, y = 0, w = 10, h = 10 },)", {"is not a FpPanelStatus"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.children);
        Testing::TDebugCapture debug;
        mLoop = Make<TVLFpLoop>(std::string(R"(FpMinigame{ name = "fpminigame", x = 0, y = 0, w = 1024, h = 768, )") +
                                    c.children + " }",
                                "fpminigame");
        ASSERT_NE(nullptr, mLoop);
        for (const std::string& named : c.named)
            EXPECT_TRUE(debug.Contains(named)) << named;
        EXPECT_EQ(nullptr, mLoop->GetStatusPanel());
        PlayFor(0.55f);
        EXPECT_TRUE(Recorded(kStartPanel));
        Run("SetGamePause(false)");
        Run("FpResetLevel()");
        PlayFor(0.5f);
        ASSERT_NE(nullptr, mLoop->GetLevel());
        Run("FpSkip()");
        PlayFor(0.5f);
        EXPECT_TRUE(Recorded(kToRestaurant));
        mCalls.clear();
        CloseTop();
    }
}

TEST_F(FpLoopTest, TheWorkingLevelRecordGoesIntoTheProgressWhenTheScreenGoes)
{
    Open();
    StartPlaying();
    mLoop->GetLevel()->CheatContinue(3);
    PlayUntilFinished(5.0f);
    Progress().mLevelData.mBurnCount = 7; // a value only the record's hand-over copies
    CloseTop();
    EXPECT_EQ(7, Progress().Mode().mLevels[4].mBurnCount);
    lua_State* L = mScript->GetOwnState();
    lua_getglobal(L, "FpAllowSkip");
    EXPECT_TRUE(lua_isnil(L, -1)) << "the script functions go with the window";
    lua_pop(L, 1);
}

} // namespace
} // namespace minigame_test
