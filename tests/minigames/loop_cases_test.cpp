// What every minigame screen does alike, on each game's real layout and level files: who may skip,
// the level's start from black, the result panels by set count, a tutorial played through, where
// the panels' script functions lead after the fade-out, the skip, the developer keys, a level that
// has no file to play, a layout without its children and the working level record handed to the
// progress. The panels the window opens by script are recorded, not opened: the tests answer them
// as the panels would. What only one game does is in its own loop test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_names.h"
#include "levelui/panelsupport.h"
#include "loop_games.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace minigame_test {
namespace {

// Each case runs on a level without tutorial unless it chooses another.
template <class TGame>
class MinigameScreenTest : public LoopGround<TGame>
{
protected:
    void SetUp() override
    {
        LoopGround<TGame>::SetUp();
        this->SetCurrentLevel(TGame::kPlainLevel);
    }
};

using MinigameScreenGames = ::testing::Types<FpGame, StackerGame, UaGame, HogGame>;

TYPED_TEST_SUITE(MinigameScreenTest, MinigameScreenGames, GameNames);

TYPED_TEST(MinigameScreenTest, OnlyTheStoryTutorialLevelHoldsTheSkipBackUntilTheTutorialWasPlayedThrough)
{
    const struct
    {
        const char* name;
        unsigned level;
        int mode, passed;
        unsigned allowSkip;
        bool tutorialOn;
    } cases[] = {
        {"story tutorial level, tutorial never finished", TypeParam::kTutorialLevel, 0, 0, 0, true},
        {"story tutorial level, tutorial once finished", TypeParam::kTutorialLevel, 0, 1, 1, true},
        {"expert tutorial level", TypeParam::kTutorialLevel, 1, 0, 1, false},
        {"another story level", TypeParam::kPlainLevel, 0, 0, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->SetCurrentLevel(c.level, c.mode);
        this->Values().SetInt(TypeParam::kTutorialPassed, c.passed);
        auto& loop = this->Open();
        EXPECT_EQ(c.tutorialOn, loop.IsTutorialOn());
        EXPECT_EQ(!c.tutorialOn, loop.GetTutorial()->IsOver()) << "no tutorial: over from the start";
        EXPECT_EQ(TypeParam::kStepCount, loop.GetTutorial()->GetStepCount());
        EXPECT_EQ(double(c.allowSkip), this->Answer("AllowSkip"));
        this->CloseTop();
    }
    EXPECT_TRUE(this->Records("TutorialTextExit").empty()) << "an unplayed tutorial sends no step record";
}

TYPED_TEST(MinigameScreenTest, TheFirstFrameStartsTheLevelFromBlackAndTheFadeInOpensTheStartPanel)
{
    auto& loop = this->Open();
    EXPECT_EQ(nullptr, loop.GetLevel()) << "nothing is built before the first frame";
    EXPECT_EQ(0, this->Values().GetInt("minigame_skipped", -1));
    this->PlayFor(0.05f);
    ASSERT_NE(nullptr, loop.GetLevel());
    EXPECT_EQ(str(TypeParam::kContext), TPlatform::GetConfig("ox_context", ""));
    EXPECT_TRUE(this->Utils().GetTimer(TUtils::kGameClock).IsPaused()) << "until the start panel starts play";
    EXPECT_TRUE(loop.IsShowing());
    EXPECT_FALSE(this->PauseEnabled());
    ASSERT_NE(nullptr, loop.GetStatusPanel());
    if (!TypeParam::kStatusAnimates)
    {
        EXPECT_TRUE(loop.GetStatusPanel()->IsShowing()) << "it slides in with the screen's frames";
    }

    this->PlayFor(0.45f);
    EXPECT_NEAR(0.1f, loop.GetFadeAlpha(), 1e-4f) << "2 per second on the interface timer";
    EXPECT_FALSE(this->Recorded(this->kStartPanel));
    this->PlayFor(0.05f);
    EXPECT_FALSE(loop.IsShowing());
    EXPECT_EQ(0.0f, loop.GetFadeAlpha());
    EXPECT_TRUE(this->Recorded(this->kStartPanel));
    EXPECT_TRUE(this->PauseEnabled());
    if (TypeParam::kBackground)
    {
        ASSERT_NE(nullptr, loop.GetBackground());
        EXPECT_EQ(levelui::Texture(TypeParam::kBackground), loop.GetBackground()->GetTexture());
    }
    else
    {
        EXPECT_EQ(nullptr, loop.GetBackground());
    }
}

// The keys persist in the profile: leaving while a finished set still flew to the dish saved its
// hand-over raised. The next screen starts from none of it, so its counter first flies in with
// the first set of its own run (which is what resumes the tutorial's set steps).
TYPED_TEST(MinigameScreenTest, KeysRaisedByAnEarlierRunAreClearedWhenTheScreenIsBuilt)
{
    for (const char* key : TypeParam::kHandOverKeys)
        this->Values().SetInt(key, 3);
    auto& loop = this->Open();
    for (const char* key : TypeParam::kHandOverKeys)
        EXPECT_EQ(0, this->Values().GetInt(key, -1)) << key;
    this->PlayFor(0.5f);
    ASSERT_NE(nullptr, loop.GetStatusPanel());
    EXPECT_EQ(0, loop.GetStatusPanel()->GetScore()->GetTargetValue()) << "nothing counted before play";
}

// The hint's box holds its text and, under the text, its "Next" button.
TYPED_TEST(MinigameScreenTest, TheHintsButtonLiesInsideItsBoxUnderTheText)
{
    auto& loop = this->Open();
    const auto rectOf = [&loop](const char* name) {
        TRect rect;
        if (TWindow* window = loop.GetChildWindow(name, -1))
            window->GetWindowRect(&rect);
        return rect;
    };
    const TRect box = rectOf("tut_hint"), text = rectOf("tut_tutorial_text"), button = rectOf("tut_button_skip_step");
    ASSERT_GT(box.right - box.left, 0) << "the box has its picture's size";
    for (const TRect& part : {text, button})
    {
        EXPECT_GE(part.left, box.left);
        EXPECT_LE(part.right, box.right);
        EXPECT_GE(part.top, box.top);
        EXPECT_LE(part.bottom, box.bottom);
    }
    EXPECT_LE(text.bottom, button.top);
    EXPECT_NEAR((box.left + box.right) / 2, (button.left + button.right) / 2, 1) << "centred";
}

TYPED_TEST(MinigameScreenTest, TheEndOfPlayOpensTheContinuePanelWithSetsAndTheFailPanelWithout)
{
    const struct
    {
        int sets;
        std::string panel;
        std::string other;
    } cases[] = {{0, this->kFailPanel, this->kContinuePanel}, {2, this->kContinuePanel, this->kFailPanel}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sets);
        this->Open();
        this->StartPlaying();
        TypeParam::EndWithSets(*this->mLoop->GetLevel(), c.sets);
        this->PlayUntilFinished(5.0f);
        EXPECT_TRUE(this->Recorded(c.panel));
        EXPECT_FALSE(this->Recorded(c.other));
        this->mCalls.clear();
        this->CloseTop();
    }
}

// Played through, with or without a set: the tutorial no longer holds the skip back.
TYPED_TEST(MinigameScreenTest, PlayingTheTutorialThroughLetsTheNextVisitSkip)
{
    const struct
    {
        int sets;
        std::string panel;
    } cases[] = {{0, this->kFailPanel}, {1, this->kContinuePanel}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sets);
        this->SetCurrentLevel(TypeParam::kTutorialLevel);
        this->Values().SetInt(TypeParam::kTutorialPassed, 0);
        auto& loop = this->Open();
        ASSERT_TRUE(loop.IsTutorialOn());
        loop.GetTutorial()->SkipAll(false);
        this->StartPlaying();
        TypeParam::EndWithSets(*loop.GetLevel(), c.sets);
        this->PlayUntilFinished(5.0f);
        EXPECT_TRUE(this->Recorded(c.panel));
        EXPECT_EQ(1, this->Values().GetInt(TypeParam::kTutorialPassed, 0));
        this->mCalls.clear();
        this->CloseTop();
    }
}

TYPED_TEST(MinigameScreenTest, ThePanelsLeadOnToTheRestaurantOrTheMainMenuAfterTheFadeOut)
{
    const struct
    {
        const char* function;
        std::string command;
        int exit;
    } cases[] = {
        {"ToMainGame", TypeParam::kToRestaurant, TVLMinigameLoop::kExitToRestaurant},
        {"NextLevel", this->kStartPanel, TVLMinigameLoop::kExitPlayAgain},
        {"ToMainMenu", kToMainMenu, TVLMinigameLoop::kExitToMainMenu},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.function);
        auto& loop = this->Open();
        this->StartPlaying();
        TypeParam::EndWithSets(*loop.GetLevel(), 1);
        this->PlayUntilFinished(5.0f);
        this->mCalls.clear();
        this->Call(c.function);
        EXPECT_EQ(c.exit, loop.GetExit());
        EXPECT_EQ(0.0f, loop.GetFadeAlpha()) << "the fade-out starts from clear";
        this->PlayFor(0.45f);
        EXPECT_NE(nullptr, loop.GetLevel()) << "the level lives until the screen is black";
        this->PlayFor(0.05f);
        if (c.exit != TVLMinigameLoop::kExitPlayAgain)
        {
            EXPECT_EQ(nullptr, loop.GetLevel());
            EXPECT_TRUE(this->Recorded(c.command));
        }
        else
        {
            this->PlayFor(0.5f);
            EXPECT_TRUE(this->Recorded(c.command));
        }
        this->CloseTop();
    }
}

TYPED_TEST(MinigameScreenTest, SkipLeavesForTheRestaurantMarkedAsSkipped)
{
    auto& loop = this->Open();
    this->StartPlaying();
    this->Call("Skip");
    EXPECT_EQ(1, this->Values().GetInt("minigame_skipped", 0));
    EXPECT_TRUE(loop.IsHiding());
    this->PlayFor(0.45f);
    EXPECT_FALSE(this->Recorded(TypeParam::kToRestaurant)) << "not before the screen is black";
    this->PlayFor(0.05f);
    EXPECT_TRUE(this->Recorded(TypeParam::kToRestaurant));
}

// A game played again (or a replay of a lost level, which passes through the minigame again) and
// then skipped resets nothing: the next level gets the portions the earlier run earned.
TYPED_TEST(MinigameScreenTest, PlayedAgainAndSkippedItHandsOnThePortionsOfTheEarlierRun)
{
    auto& loop = this->Open();
    this->StartPlaying();
    TPlatform::SetConfig(TPlatform::kCheatMode, "1");
    loop.OnKeyDown('C', 0); // the run ends with five portions
    this->PlayUntilFinished(5.0f);
    ASSERT_EQ(5, this->Progress().mLevelData.mDishDay1Count);
    loop.OnKeyDown('N', 0); // play again
    this->PlayFor(0.5f);
    ASSERT_NE(nullptr, loop.GetLevel()) << "the new run is built";
    EXPECT_EQ(5, this->Progress().mLevelData.mDishDay1Count) << "a new run resets nothing";
    this->Call("Skip");
    this->PlayFor(0.5f);
    this->CloseTop();
    EXPECT_EQ(5, this->Progress().mLevelData.mDishDay1Count);
    EXPECT_EQ(5, this->Progress().Mode().mLevels[TypeParam::kPlainLevel].mDishDay1Count);
}

TYPED_TEST(MinigameScreenTest, DeveloperKeysWorkOnlyInTheCheatMode)
{
    auto& loop = this->Open();
    this->StartPlaying();
    const int playing = int(loop.GetLevel()->GetState());
    loop.OnKeyDown('C', 0);
    EXPECT_EQ(playing, int(loop.GetLevel()->GetState())) << "no cheat mode";
    EXPECT_EQ(0, this->Played("audio/sfx/game_interface/cheat"));

    TPlatform::SetConfig(TPlatform::kCheatMode, "1");
    loop.OnKeyDown('C', 0);
    EXPECT_EQ(TypeParam::kEndedState, int(loop.GetLevel()->GetState()));
    EXPECT_EQ(TypeParam::kCheatSets, this->Values().GetInt(TypeParam::kCurrSubs, -1));
    EXPECT_EQ(5, this->Progress().mLevelData.mDishDay1Count);
    EXPECT_EQ(1, this->Played("audio/sfx/game_interface/cheat"));
    this->PlayUntilFinished(5.0f);
    EXPECT_TRUE(this->Recorded(TypeParam::kCheatSets > 0 ? this->kContinuePanel : this->kFailPanel));

    loop.OnKeyDown('N', 0);
    EXPECT_TRUE(loop.IsHiding()) << "play again";
    EXPECT_EQ(TVLMinigameLoop::kExitPlayAgain, loop.GetExit());
}

TYPED_TEST(MinigameScreenTest, ALevelWithoutItsFileIsSkippedUnderTheBlackSheet)
{
    // Neither the level's own file nor the default one is known.
    TResourceManager::GetInstance()->UnloadConfig();
    Testing::TDebugCapture debug;
    auto& loop = this->Open();
    this->PlayFor(0.1f); // the level is tried and dropped, then the restaurant's screen is loaded
    EXPECT_EQ(nullptr, loop.GetLevel());
    EXPECT_EQ(1, this->Values().GetInt("minigame_skipped", 0));
    EXPECT_TRUE(this->Recorded(TypeParam::kToRestaurant));
    EXPECT_FALSE(this->Recorded(this->kStartPanel));
    EXPECT_EQ(1.0f, loop.GetFadeAlpha()) << "never shown";
    EXPECT_TRUE(debug.Contains("minigame is skipped"));
}

TYPED_TEST(MinigameScreenTest, ALayoutWithoutItsChildrenNamesThemAndStillPlays)
{
    const std::string status = TypeParam::kStatusChild;
    const struct
    {
        std::string children;
        std::vector<std::string> named;
    } cases[] = {
        {"", {"\"" + status + "\"", "\"pause\"", std::string("\"") + TypeParam::kTutorialChild + "\""}},
        {"Window{ name = \"" + status + "\", x = 0, y = 0, w = 10, h = 10 },",
         {std::string("is not a ") + TypeParam::Status::kTypeName}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.children);
        Testing::TDebugCapture debug;
        auto* loop = this->MakeWithChildren(c.children);
        ASSERT_NE(nullptr, loop);
        for (const std::string& named : c.named)
            EXPECT_TRUE(debug.Contains(named)) << named;
        EXPECT_EQ(nullptr, loop->GetStatusPanel());
        this->PlayFor(0.55f);
        EXPECT_TRUE(this->Recorded(this->kStartPanel));
        this->Run("SetGamePause(false)");
        this->PlayFor(1.0f);
        this->Call("ResetLevel");
        this->PlayFor(0.5f);
        ASSERT_NE(nullptr, loop->GetLevel());
        this->Call("Skip");
        this->PlayFor(0.5f);
        EXPECT_TRUE(this->Recorded(TypeParam::kToRestaurant));
        this->mCalls.clear();
        this->CloseTop();
    }
}

TYPED_TEST(MinigameScreenTest, TheWorkingLevelRecordGoesIntoTheProgressWhenTheScreenGoes)
{
    this->Open();
    this->StartPlaying();
    TypeParam::EndWithSets(*this->mLoop->GetLevel(), 3);
    this->PlayUntilFinished(5.0f);
    this->Progress().mLevelData.mBurnCount = 7; // a value only the record's hand-over copies
    this->CloseTop();
    EXPECT_EQ(7, this->Progress().Mode().mLevels[TypeParam::kPlainLevel].mBurnCount);
    lua_State* L = this->mScript->GetOwnState();
    lua_getglobal(L, (std::string(TypeParam::kPrefix) + "AllowSkip").c_str());
    EXPECT_TRUE(lua_isnil(L, -1)) << "the script functions go with the window";
    lua_pop(L, 1);
}

} // namespace
} // namespace minigame_test
