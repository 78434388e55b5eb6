// The stacker screen window on its real layout (scripts/minigame_stacker/stacker_loop.lua) and
// level files, in the haunted house (world 3): who may skip, the level's start from black, the
// result panels by set count, where the panels' script functions lead after the fade-out, play
// again in the middle of play (nothing of the old run comes back), the developer keys, the
// finger during the fades, and a level that has no file to play. The panels the window opens by
// script are recorded, not opened: the tests answer them as the panels would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levelui/panelsupport.h"
#include "loop_ground.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "minigames/framework/tutorialpanel.h"
#include "minigames/stacker/fxfallimage.h"
#include "minigames/stacker/fxflyimage.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/loop.h"
#include "minigames/stacker/panelstatus.h"
#include "minigames/stacker/tutorialsteps.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/stacker_aim.h"
#include "toolkit/flytext.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

// World 3's restaurant levels follow on the log ride's screen.
constexpr const char* kToRestaurant = "SwapToModal(scripts/log_ride/lr_game_loop.lua)";
constexpr const char* kToMainMenu = "QuitToMainMenu()";
constexpr unsigned kTutorialLevel = 23; // the haunted house's level 3
constexpr unsigned kOtherLevel = 25;

const sLoopScreen kStackerScreen = {
    "scripts/minigame_stacker/stacker_loop.lua", "stackerminigame",
    "scripts/minigame_stacker/stacker_panel_start.lua", "scripts/minigame_stacker/stacker_panel_continue.lua",
    "scripts/minigame_stacker/stacker_panel_fail.lua"};

class StackerLoopTest : public LoopGround<TVLStackerLoop>
{
protected:
    StackerLoopTest() : LoopGround(kStackerScreen) {}

    void SetUp() override
    {
        LoopGround::SetUp();
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->EnqueueDirectory("config/minigame_stacker", true);
        for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
            resources->LoadConfig();
        AddWindowType<TVLStackerPanelStatus>();
        AddWindowType<TVLMgTutorialPanel>();
        SetCurrentLevel(kTutorialLevel);
    }
    void TearDown() override
    {
        TStorage<TVLStFxFallImage>::DestroyAll();
        TStorage<TVLStFxFlyImage>::DestroyAll();
        LoopGround::TearDown();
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

TEST_F(StackerLoopTest, OnlyTheStoryTutorialLevelHoldsTheSkipBackUntilTheTutorialWasPlayedThrough)
{
    const struct
    {
        const char* name;
        unsigned level;
        int mode, passed;
        unsigned allowSkip;
        bool tutorialOn;
    } cases[] = {
        {"story level 23, tutorial never finished", kTutorialLevel, 0, 0, 0, true},
        {"story level 23, tutorial once finished", kTutorialLevel, 0, 1, 1, true},
        {"expert level 23", kTutorialLevel, 1, 0, 1, false},
        {"story level 25", kOtherLevel, 0, 0, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLevel(c.level, c.mode);
        Values().SetInt("stacker_mg_tutorial_passed", c.passed);
        TVLStackerLoop& loop = Open();
        EXPECT_EQ(c.tutorialOn, loop.IsTutorialOn());
        EXPECT_EQ(!c.tutorialOn, loop.GetTutorial()->IsOver()) << "no tutorial: over from the start";
        EXPECT_EQ(unsigned(kStStepCount), loop.GetTutorial()->GetStepCount());
        Run("st_allow = StackerAllowSkip()");
        lua_State* L = mScript->GetOwnState();
        lua_getglobal(L, "st_allow");
        EXPECT_EQ(double(c.allowSkip), lua_tonumber(L, -1));
        lua_pop(L, 1);
        CloseTop();
    }
}

TEST_F(StackerLoopTest, TheFirstFrameStartsTheLevelFromBlackAndTheFadeInOpensTheStartPanel)
{
    TVLStackerLoop& loop = Open();
    EXPECT_EQ(nullptr, loop.GetLevel()) << "nothing is built before the first frame";
    ASSERT_NE(nullptr, loop.GetStatusPanel());
    EXPECT_EQ(1, InOverlay("minigame_stacker/panel/background")) << "the status panel's pictures, once";
    EXPECT_EQ(24.0f, Values().GetFloat("stacker_mg_timer_pos_x", 0.0f)) << "the layout's timer place";
    PlayFor(0.05f);
    ASSERT_NE(nullptr, loop.GetLevel());
    EXPECT_EQ(str("minigame_stacker"), TPlatform::GetConfig("ox_context", ""));
    EXPECT_TRUE(Utils().GetTimer(TUtils::kGameClock).IsPaused()) << "until the start panel starts play";
    EXPECT_TRUE(loop.IsShowing());
    EXPECT_TRUE(loop.GetStatusPanel()->IsShowing());
    EXPECT_EQ(TVLStackerLevel::kCountdown, loop.GetLevel()->GetState());
    EXPECT_EQ(1, InOverlay("minigame_stacker/timer_back"));

    PlayFor(0.45f);
    EXPECT_FALSE(Recorded(kStartPanel));
    PlayFor(0.05f);
    EXPECT_FALSE(loop.IsShowing());
    EXPECT_EQ(0.0f, loop.GetFadeAlpha());
    EXPECT_TRUE(Recorded(kStartPanel));
    EXPECT_EQ(TVLStackerLevel::kCountdown, loop.GetLevel()->GetState()) << "the game clock stood still";
    EXPECT_EQ(nullptr, loop.GetBackground()) << "the level draws its own room";
}

TEST_F(StackerLoopTest, TheEndOfPlayOpensTheContinuePanelWithSetsAndTheFailPanelWithout)
{
    const struct
    {
        int sets;
        std::string panel;
        std::string other;
    } cases[] = {{0, kFailPanel, kContinuePanel}, {2, kContinuePanel, kFailPanel}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sets);
        SetCurrentLevel(kOtherLevel);
        Open();
        StartPlaying();
        Values().SetInt("stacker_mg_curr_subs", c.sets);
        mLoop->GetLevel()->CheatContinue();
        PlayUntilFinished(5.0f);
        EXPECT_TRUE(Recorded(c.panel));
        EXPECT_FALSE(Recorded(c.other));
        mCalls.clear();
        CloseTop();
    }
}

TEST_F(StackerLoopTest, PlayingTheTutorialThroughLetsTheNextVisitSkip)
{
    TVLStackerLoop& loop = Open();
    StartPlaying();
    loop.GetTutorial()->SkipAll(false);
    loop.GetLevel()->CheatContinue();
    PlayUntilFinished(5.0f);
    EXPECT_TRUE(Recorded(kFailPanel));
    EXPECT_EQ(1, Values().GetInt("stacker_mg_tutorial_passed", 0));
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
    const TVLStackerLevel* oldLevel = loop.GetLevel();

    Run("StackerResetLevel()");
    EXPECT_TRUE(loop.IsHiding());
    EXPECT_EQ(0, Values().GetInt("stacker_mg_update_subs", -1));
    EXPECT_EQ(0u, loop.GetTutorial()->GetCurrentStep()) << "the tutorial was not over: from its first step";
    EXPECT_TRUE(loop.GetStatusPanel()->IsHiding());
    PlayFor(0.5f);
    EXPECT_FALSE(loop.IsHiding());
    ASSERT_NE(nullptr, loop.GetLevel()) << "a new level at once";
    EXPECT_NE(oldLevel, loop.GetLevel());
    EXPECT_TRUE(NoEffects()) << "nothing of the old level flies on";
    EXPECT_EQ(0, loop.GetLevel()->GetCompletedSets());
    EXPECT_EQ(0, Values().GetInt("stacker_mg_curr_subs", -1));
    EXPECT_EQ(0.0f, Values().GetFloat("stacker_mg_curr_time_bonus", -1.0f));
    EXPECT_EQ(0, loop.GetStatusPanel()->GetScore()->GetTargetValue());
    EXPECT_EQ(1, InOverlay("minigame_stacker/timer_back")) << "one timer bar";
    EXPECT_EQ(1, InOverlay("minigame_stacker/panel/background")) << "one set of status pictures";
    EXPECT_EQ(1, InOverlay("minigame_stacker/panel/holder"));
    EXPECT_TRUE(loop.IsShowing());
    PlayFor(0.55f);
    EXPECT_TRUE(Recorded(kStartPanel)) << "the start panel again";
}

TEST_F(StackerLoopTest, ThePanelsLeadOnToTheRestaurantOrTheMainMenuAfterTheFadeOut)
{
    const struct
    {
        const char* call;
        std::string command;
        int exit;
    } cases[] = {
        {"StackerToMainGame()", kToRestaurant, TVLMinigameLoop::kExitToRestaurant},
        {"StackerNextLevel()", kStartPanel, TVLMinigameLoop::kExitPlayAgain},
        {"StackerToMainMenu()", kToMainMenu, TVLMinigameLoop::kExitToMainMenu},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        SetCurrentLevel(kOtherLevel);
        TVLStackerLoop& loop = Open();
        StartPlaying();
        Values().SetInt("stacker_mg_curr_subs", 1);
        loop.GetLevel()->CheatContinue();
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

TEST_F(StackerLoopTest, SkipLeavesForTheRestaurantMarkedAsSkipped)
{
    SetCurrentLevel(kOtherLevel);
    TVLStackerLoop& loop = Open();
    StartPlaying();
    Run("StackerSkip()");
    EXPECT_EQ(1, Values().GetInt("minigame_skipped", 0));
    EXPECT_TRUE(loop.IsHiding());
    PlayFor(0.5f);
    EXPECT_TRUE(Recorded(kToRestaurant));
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

TEST_F(StackerLoopTest, DeveloperKeysWorkOnlyInTheCheatMode)
{
    SetCurrentLevel(kOtherLevel);
    TVLStackerLoop& loop = Open();
    StartPlaying();
    loop.OnKeyDown('C', 0);
    EXPECT_NE(TVLStackerLevel::kDone, loop.GetLevel()->GetState()) << "no cheat mode";
    EXPECT_EQ(0, Played("audio/sfx/game_interface/cheat"));

    TPlatform::SetConfig(TPlatform::kCheatMode, "1");
    loop.OnKeyDown('C', 0);
    EXPECT_EQ(TVLStackerLevel::kDone, loop.GetLevel()->GetState());
    EXPECT_EQ(5, Values().GetInt("stacker_mg_curr_subs", 0));
    EXPECT_EQ(5, Progress().mLevelData.mDishDay1Count);
    EXPECT_EQ(1, Played("audio/sfx/game_interface/cheat"));
    PlayUntilFinished(5.0f);
    EXPECT_TRUE(Recorded(kContinuePanel));

    loop.OnKeyDown('N', 0);
    EXPECT_TRUE(loop.IsHiding()) << "play again";
    EXPECT_EQ(TVLMinigameLoop::kExitPlayAgain, loop.GetExit());
}

TEST_F(StackerLoopTest, ALevelWithoutItsFileIsSkippedUnderTheBlackSheet)
{
    // Neither the level's own file nor the default one is known.
    TResourceManager::GetInstance()->UnloadConfig();
    Testing::TDebugCapture debug;
    TVLStackerLoop& loop = Open();
    PlayFor(0.1f); // the level is tried and dropped, then the restaurant's screen is loaded
    EXPECT_EQ(nullptr, loop.GetLevel());
    EXPECT_EQ(1, Values().GetInt("minigame_skipped", 0));
    EXPECT_TRUE(Recorded(kToRestaurant));
    EXPECT_FALSE(Recorded(kStartPanel));
    EXPECT_EQ(1.0f, loop.GetFadeAlpha()) << "never shown";
    EXPECT_TRUE(debug.Contains("minigame is skipped"));
}

TEST_F(StackerLoopTest, ALayoutWithoutItsChildrenNamesThemAndStillPlays)
{
    const struct
    {
        const char* children;
        std::vector<std::string> named;
    } cases[] = {
        {"", {"\"stackerpanelstatus\"", "\"pause\"", "\"stacker_panel_tutorial\""}},
        {R"(Window{ name = "stackerpanelstatus", x = 0, y = 0, w = 10, h = 10 },)", {"is not a StackerPanelStatus"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.children);
        Testing::TDebugCapture debug;
        mLoop = Make<TVLStackerLoop>(
            std::string(R"(StackerMinigame{ name = "stackerminigame", x = 0, y = 0, w = 1024, h = 768, )") +
                c.children + " }",
            "stackerminigame");
        ASSERT_NE(nullptr, mLoop);
        for (const std::string& named : c.named)
            EXPECT_TRUE(debug.Contains(named)) << named;
        EXPECT_EQ(nullptr, mLoop->GetStatusPanel());
        PlayFor(0.55f);
        EXPECT_TRUE(Recorded(kStartPanel));
        Run("SetGamePause(false)");
        Run("StackerResetLevel()");
        PlayFor(0.5f);
        ASSERT_NE(nullptr, mLoop->GetLevel());
        Run("StackerSkip()");
        PlayFor(0.5f);
        EXPECT_TRUE(Recorded(kToRestaurant));
        mCalls.clear();
        CloseTop();
    }
}

TEST_F(StackerLoopTest, TheWorkingLevelRecordGoesIntoTheProgressWhenTheScreenGoes)
{
    Open();
    StartPlaying();
    Values().SetInt("stacker_mg_curr_subs", 3);
    mLoop->GetLevel()->CheatContinue();
    PlayUntilFinished(5.0f);
    Progress().mLevelData.mBurnCount = 7; // a value only the record's hand-over copies
    CloseTop();
    EXPECT_EQ(7, Progress().Mode().mLevels[kTutorialLevel].mBurnCount);
    lua_State* L = mScript->GetOwnState();
    lua_getglobal(L, "StackerAllowSkip");
    EXPECT_TRUE(lua_isnil(L, -1)) << "the script functions go with the window";
    lua_pop(L, 1);
}

} // namespace
} // namespace minigame_test
