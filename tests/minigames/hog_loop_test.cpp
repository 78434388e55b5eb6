// The hidden-object screen window on its real layout (scripts/minigame_hog/hog_loop.lua) and level
// files: who may skip, the hidden-object flag for the window's life, the level's start from black
// with the status column already drawn and its pick filter on the shown orders, the skip that
// leaves the level as it is, the result panels by set count, play again from an empty progress
// dish, dishes landing together, the developer key, a layout without its children and a level
// without any level file. The panels the window opens by script are recorded, not opened: the
// tests answer them as the panels would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/framework/tutorialpanel.h"
#include "minigames/hog/level.h"
#include "minigames/hog/loop.h"
#include "minigames/hog/object.h"
#include "minigames/hog/panelstatus.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace minigame_test {
namespace {

constexpr const char* kLayout = "scripts/minigame_hog/hog_loop.lua";
constexpr const char* kStartPanel = "DoModal(scripts/minigame_hog/hog_panel_start.lua)";
constexpr const char* kContinuePanel = "DoModal(scripts/minigame_hog/hog_panel_continue.lua)";
constexpr const char* kFailPanel = "DoModal(scripts/minigame_hog/hog_panel_fail.lua)";
constexpr const char* kToRestaurant = "SwapToModal(scripts/pirate_ship/ps_game_loop.lua)";
// Story level 6 plays the tutorial on level105.xml; level 10 plays level109.xml untutored.
constexpr unsigned kTutorialLevel = 6;
constexpr unsigned kPlainLevel = 10;
constexpr int kTutorialDish = 20100; // level105.xml's "need_object_type_game"

class HogLoopTest : public restaurant_test::WindowGround<MinigameTest>
{
protected:
    void SetUp() override
    {
        WindowGround::SetUp();
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->EnqueueDirectory("config/minigame_hog", true);
        for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
            resources->LoadConfig();
        AddWindowType<TVLHogLoop>();
        AddWindowType<TVLHogPanelStatus>();
        AddWindowType<TVLMgTutorialPanel>();
        SpyOn({"DoModal", "SwapToModal", "QuitToMainMenu"});
        SetCurrentLevel(kPlainLevel);
    }
    void TearDown() override
    {
        TPlatform::SetConfig(TPlatform::kCheatMode, "0");
        TVLHogLevel::DestroyFX();
        WindowGround::TearDown();
    }

    // The screen as the load part opens it: its layout script read into a modal window.
    TVLHogLoop& Open()
    {
        Run(std::string("PushModal('") + kLayout + "'); ReadFile('" + kLayout + "')");
        TWindow* window = Child("hogminigame");
        mLoop = window ? window->GetCast<TVLHogLoop>() : nullptr;
        EXPECT_NE(nullptr, mLoop) << "the layout makes \"hogminigame\" of type HOGMinigame";
        return *mLoop;
    }
    // Frames of 50 ms of the window's frame step and the status panel's (its own task in the game).
    void PlayFor(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float) {
                mLoop->OnTaskAnimate();
                if (TVLHogPanelStatus* panel = mLoop->GetStatusPanel())
                    panel->OnTaskAnimate();
            });
    }
    bool Recorded(const std::string& call) const
    {
        return std::find(mCalls.begin(), mCalls.end(), call) != mCalls.end();
    }
    // The fade-in, the start panel answered and the countdown: the level plays.
    void StartPlaying()
    {
        PlayFor(0.6f);
        ASSERT_TRUE(Recorded(kStartPanel));
        Run("SetGamePause(false)");
        mCalls.clear();
        for (int frame = 0; frame < 200 && mLoop->GetLevel()->GetState() != TVLHogLevel::kPlay; ++frame)
            PlayFor(0.05f);
        ASSERT_EQ(int(TVLHogLevel::kPlay), mLoop->GetLevel()->GetState());
    }
    // The first hidden object (by layer) of the label.
    TVLHogObject* Wanted(const str& label) const
    {
        for (const auto& [layer, object] : mLoop->GetLevel()->GetWantedObjects())
            if (object->GetLabel() == label) return object;
        return nullptr;
    }
    void Tap(const TVLHogObject& object)
    {
        const TPoint at(int(object.GetPosition().x), int(object.GetPosition().y));
        mLoop->OnMouseDown(at);
        mLoop->OnMouseUp(at);
    }
    void PlayUntilFinished(float withinSeconds)
    {
        for (float t = 0.0f; t < withinSeconds && !(Recorded(kContinuePanel) || Recorded(kFailPanel)); t += 0.05f)
            PlayFor(0.05f);
    }
    unsigned AllowSkip()
    {
        Run("hog_allow = HogAllowSkip()");
        lua_State* L = mScript->GetOwnState();
        lua_getglobal(L, "hog_allow");
        const unsigned allow = unsigned(lua_tonumber(L, -1));
        lua_pop(L, 1);
        return allow;
    }
    bool HogActiveByScript()
    {
        Run("hog_active = HogActive()");
        lua_State* L = mScript->GetOwnState();
        lua_getglobal(L, "hog_active");
        const bool active = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return active;
    }
    static cDataContainer& Values() { return *cDataContainer::GetInstance(); }

    TVLHogLoop* mLoop = nullptr;
};

TEST_F(HogLoopTest, OnlyTheStoryTutorialLevelHoldsTheSkipBackUntilTheTutorialWasPlayedThrough)
{
    const struct
    {
        const char* name;
        unsigned level;
        int mode, passed;
        unsigned allowSkip;
        bool tutorialOn;
    } cases[] = {
        {"story level 6, tutorial never finished", kTutorialLevel, 0, 0, 0, true},
        {"story level 6, tutorial once finished", kTutorialLevel, 0, 1, 1, true},
        {"expert level 6", kTutorialLevel, 1, 0, 1, false},
        {"story level 10", kPlainLevel, 0, 0, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLevel(c.level, c.mode);
        Values().SetInt("hog_mg_tutorial_passed", c.passed);
        TVLHogLoop& loop = Open();
        EXPECT_EQ(c.tutorialOn, loop.IsTutorialOn());
        EXPECT_EQ(!c.tutorialOn, loop.GetTutorial()->IsOver()) << "no tutorial: over from the start";
        EXPECT_EQ(c.allowSkip, AllowSkip());
        CloseTop();
    }
}

TEST_F(HogLoopTest, TheHiddenObjectFlagIsRaisedExactlyWhileTheScreenLives)
{
    EXPECT_FALSE(Utils().HogActive());
    Values().SetInt("hog_mg_curr_subs", 4);
    Values().SetStr("hog_mg_found_object", "mg_hog_item_key");
    Open();
    EXPECT_TRUE(Utils().HogActive());
    EXPECT_TRUE(HogActiveByScript());
    EXPECT_EQ(0, Values().GetInt("hog_mg_curr_subs", -1)) << "no result of an earlier screen";
    EXPECT_EQ(str(), Values().GetStr("hog_mg_found_object", "x"));
    PlayFor(0.6f);
    EXPECT_TRUE(Utils().HogActive());
    CloseTop();
    EXPECT_FALSE(Utils().HogActive());
    EXPECT_FALSE(HogActiveByScript());
}

TEST_F(HogLoopTest, TheFirstFrameStartsTheLevelUnderTheStatusColumnWithoutABackdrop)
{
    TVLHogLoop& loop = Open();
    ASSERT_NE(nullptr, loop.GetStatusPanel());
    const TSpriteHolder& holder = *TSpriteHolder::GetInstance();
    const auto& sprites = holder.GetSprites();
    EXPECT_NE(sprites.end(), std::find(sprites.begin(), sprites.end(), loop.GetStatusPanel()->GetBackground()))
        << "the column's pictures join the overlay with the children, before the fade-in";
    EXPECT_EQ(nullptr, loop.GetLevel());
    PlayFor(0.05f);
    ASSERT_NE(nullptr, loop.GetLevel());
    EXPECT_EQ(nullptr, loop.GetBackground()) << "the level's objects are the picture";
    EXPECT_EQ(str("minigame_hog"), TPlatform::GetConfig("ox_context", ""));
    EXPECT_TRUE(loop.IsShowing());
    PlayFor(0.5f);
    EXPECT_TRUE(Recorded(kStartPanel));
}

// Level 10 (level109.xml) lists seven labels; five lines show, the last two wait.
TEST_F(HogLoopTest, OnlyObjectsOfShownOrdersCanBeFound)
{
    TVLHogLoop& loop = Open();
    StartPlaying();
    const auto& orders = loop.GetStatusPanel()->GetOrders().GetOrders();
    ASSERT_EQ(7u, orders.size());
    const TVLHogObject* waiting = Wanted(orders.back().label);
    const TVLHogObject* shown = Wanted(orders.front().label);
    ASSERT_TRUE(waiting && shown);
    const size_t before = loop.GetLevel()->GetWantedObjects().size();
    Tap(*waiting);
    EXPECT_EQ(before, loop.GetLevel()->GetWantedObjects().size()) << "a waiting order's object stays hidden";
    Tap(*shown);
    EXPECT_EQ(before - 1, loop.GetLevel()->GetWantedObjects().size());
}

TEST_F(HogLoopTest, SkipLeavesForTheRestaurantWithoutEndingTheLevel)
{
    SetCurrentLevel(kTutorialLevel, 1);
    Progress().mLevelData.mDishDay1Count = 0;
    TVLHogLoop& loop = Open();
    StartPlaying();
    EXPECT_EQ(kTutorialDish, Progress().mLevelData.mDishDay1Type) << "stored when the level loaded";
    Tap(*loop.GetLevel()->GetWantedObjects().begin()->second);
    Run("HogSkip()");
    EXPECT_EQ(1, Values().GetInt("minigame_skipped", 0));
    EXPECT_EQ(int(TVLHogLevel::kPlay), loop.GetLevel()->GetState()) << "the level is not ended";
    EXPECT_TRUE(loop.IsHiding());
    PlayFor(0.5f);
    EXPECT_TRUE(Recorded(kToRestaurant));
    CloseTop();
    EXPECT_EQ(kTutorialDish, Progress().mLevelData.mDishDay1Type) << "the type stays in the working record";
    EXPECT_EQ(0, Progress().mLevelData.mDishDay1Count) << "a skip stores no count";
}

TEST_F(HogLoopTest, TheEndOfPlayOpensTheContinuePanelWithSetsAndTheFailPanelWithout)
{
    const struct
    {
        int sets;
        const char* panel;
        const char* other;
    } cases[] = {{0, kFailPanel, kContinuePanel}, {2, kContinuePanel, kFailPanel}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sets);
        Open();
        StartPlaying();
        Values().SetInt("hog_mg_curr_subs", c.sets);
        mLoop->GetLevel()->CheatContinue();
        PlayUntilFinished(5.0f);
        EXPECT_TRUE(Recorded(c.panel));
        EXPECT_FALSE(Recorded(c.other));
        mCalls.clear();
        CloseTop();
    }
}

TEST_F(HogLoopTest, PlayAgainStartsAFreshLevelWithAnEmptyProgressDish)
{
    TVLHogLoop& loop = Open();
    StartPlaying();
    TVLHogPanelStatus& panel = *loop.GetStatusPanel();
    Tap(*Wanted(panel.GetOrders().GetOrders().front().label));
    for (int frame = 0; frame < 100 && panel.GetProgressCount() == 0; ++frame)
        PlayFor(0.05f);
    ASSERT_EQ(1, panel.GetProgressCount()) << "the found object landed on the progress dish";
    const TVLHogLevel* oldLevel = loop.GetLevel();

    Run("HogResetLevel()");
    EXPECT_TRUE(loop.IsHiding());
    EXPECT_EQ(0, Values().GetInt("hog_mg_curr_subs", -1));
    PlayFor(0.5f);
    ASSERT_NE(nullptr, loop.GetLevel()) << "a new level at once";
    EXPECT_NE(oldLevel, loop.GetLevel());
    EXPECT_EQ(0, panel.GetProgressCount()) << "a replay starts its first dish from nothing";
    EXPECT_EQ(7u, panel.GetOrders().GetOrders().size());
    PlayFor(0.55f);
    EXPECT_TRUE(Recorded(kStartPanel)) << "the start panel again";
}

TEST_F(HogLoopTest, TwoDishesLandingInOneFrameCountTwoSets)
{
    Open();
    StartPlaying();
    Values().SetInt("hog_mg_dish_collected", 2);
    PlayFor(0.05f);
    EXPECT_EQ(2, Values().GetInt("hog_mg_curr_subs", 0));
    EXPECT_EQ(0, Values().GetInt("hog_mg_dish_collected", -1));
}

// The developer key stores five dishes of the day but leaves the sets counted: none, the fail panel.
TEST_F(HogLoopTest, TheDeveloperKeyEndsPlayWithTheSetsCountedSoFar)
{
    TVLHogLoop& loop = Open();
    StartPlaying();
    loop.OnKeyDown('C', 0);
    EXPECT_EQ(int(TVLHogLevel::kPlay), loop.GetLevel()->GetState()) << "no cheat mode";

    TPlatform::SetConfig(TPlatform::kCheatMode, "1");
    loop.OnKeyDown('C', 0);
    EXPECT_EQ(int(TVLHogLevel::kFinished), loop.GetLevel()->GetState());
    EXPECT_EQ(5, Progress().mLevelData.mDishDay1Count);
    EXPECT_EQ(0, Values().GetInt("hog_mg_curr_subs", -1));
    EXPECT_EQ(1, Played("audio/sfx/game_interface/cheat"));
    PlayUntilFinished(5.0f);
    EXPECT_TRUE(Recorded(kFailPanel));
}

TEST_F(HogLoopTest, ALevelWithoutAnyLevelFileIsSkippedUnderTheBlackSheet)
{
    TResourceManager::GetInstance()->UnloadConfig();
    Testing::TDebugCapture debug;
    TVLHogLoop& loop = Open();
    PlayFor(0.1f);
    EXPECT_EQ(nullptr, loop.GetLevel());
    EXPECT_EQ(1, Values().GetInt("minigame_skipped", 0));
    EXPECT_TRUE(Recorded(kToRestaurant));
    EXPECT_FALSE(Recorded(kStartPanel));
    EXPECT_TRUE(debug.Contains("minigame is skipped"));
}

TEST_F(HogLoopTest, ALayoutWithoutItsChildrenNamesThemAndStillPlays)
{
    const struct
    {
        const char* children;
        std::vector<std::string> named;
    } cases[] = {
        {"", {"\"hogpanelstatus\"", "\"pause\"", "\"hog_panel_tutorial\""}},
        {R"(Window{ name = "hogpanelstatus", x = 0, y = 0, w = 10, h = 10 },)", {"is not a HogPanelStatus"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.children);
        Testing::TDebugCapture debug;
        mLoop = Make<TVLHogLoop>(std::string(R"(HOGMinigame{ name = "hogminigame", x = 0, y = 0, w = 1024, h = 768, )") +
                                     c.children + " }",
                                 "hogminigame");
        ASSERT_NE(nullptr, mLoop);
        for (const std::string& named : c.named)
            EXPECT_TRUE(debug.Contains(named)) << named;
        EXPECT_EQ(nullptr, mLoop->GetStatusPanel());
        PlayFor(0.55f);
        EXPECT_TRUE(Recorded(kStartPanel));
        Run("SetGamePause(false)");
        PlayFor(6.0f);
        ASSERT_NE(nullptr, mLoop->GetLevel());
        const size_t before = mLoop->GetLevel()->GetWantedObjects().size();
        Tap(*mLoop->GetLevel()->GetWantedObjects().begin()->second);
        EXPECT_EQ(before, mLoop->GetLevel()->GetWantedObjects().size()) << "without a panel no order is shown";
        Run("HogSkip()");
        PlayFor(0.5f);
        EXPECT_TRUE(Recorded(kToRestaurant));
        mCalls.clear();
        CloseTop();
    }
}

} // namespace
} // namespace minigame_test
