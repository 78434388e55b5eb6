// The minigame screen base on a row of its own (the stacker's names, keys and tutorial level, no
// backdrop, the status sprites registered with the children) and a stand-in level: the row alone
// decides the script functions' names, who may skip, which key a replay zeroes, which panel a
// result opens, when the status sprites join the overlay, and that a game without a skip of its
// own only records the skip and leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/flip_the_plate/tutorialsteps.h"
#include "minigames/framework/minigameloop.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace minigame_test {
namespace {

const TMinigameRow kStackerRow = {
    "Stacker",
    "minigame_stacker",
    &TAudioManager::PlaySTMusic,
    "config/minigame_stacker/tutorial.xml",
    7,
    &ParseFpTutorialStep,
    3,
    3,
    "stacker_mg_tutorial_passed",
    "stacker_mg_curr_subs",
    "stacker_mg_update_subs",
    "scripts/minigame_stacker/stacker_panel_start.lua",
    "scripts/minigame_stacker/stacker_panel_continue.lua",
    "scripts/minigame_stacker/stacker_panel_fail.lua",
    "stackerpanelstatus",
    "stacker_panel_tutorial",
    nullptr,
    false,
};

// A screen on the stacker's row whose level is a flag: it finishes when told to.
class TTestMinigameLoop : public TVLMinigameLoop
{
    OX_DYNAMIC_CLASS(TTestMinigameLoop, TVLMinigameLoop)

    static constexpr const char* kTypeName = "TestMinigame";

    TTestMinigameLoop() : TVLMinigameLoop(kStackerRow) {}

    bool mLevel = false;
    bool mFinished = false;
    bool mAnswer = true; // the level's answer to a press or a release
    int mEnded = 0;
    int mRegistered = 0;

protected:
    bool HasLevel() const override { return mLevel; }
    void CreateLevel() override
    {
        mLevel = true;
        mFinished = false;
    }
    void DeleteLevel() override { mLevel = false; }
    bool LevelUnplayable() const override { return false; }
    bool LevelFinished() const override { return mFinished; }
    void UpdateLevel(float) override {}
    bool LevelMouseDown(const TPoint&) override { return mAnswer; }
    void LevelMouseMove(const TPoint&) override {}
    bool LevelMouseUp(const TPoint&) override { return mAnswer; }
    void EndPlay(unsigned) override { ++mEnded; }
    void FindStatusPanel(TWindow*) override {}
    void StatusShow() override {}
    void StatusHide() override {}
    void StatusReset() override {}
    void StatusRegisterSprites() override { ++mRegistered; }
};

constexpr const char* kTestMinigameLayout = R"(TestMinigame{ name = "stackerminigame", x = 0, y = 0, w = 1024, h = 768,
      Window{ name = "pause", x = 940, y = 14, w = 60, h = 60 },
    })";

class MinigameLoopTest : public restaurant_test::WindowGround<MinigameTest>
{
protected:
    void SetUp() override
    {
        WindowGround::SetUp();
        AddWindowType<TTestMinigameLoop>();
        SpyOn({"DoModal", "SwapToModal", "QuitToMainMenu"});
    }

    TTestMinigameLoop& Open()
    {
        mLoop = Make<TTestMinigameLoop>(kTestMinigameLayout, "stackerminigame");
        return *mLoop;
    }
    void PlayFor(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float) { mLoop->OnTaskAnimate(); });
    }
    bool Recorded(const std::string& call) const
    {
        return std::find(mCalls.begin(), mCalls.end(), call) != mCalls.end();
    }
    bool Published(const char* name)
    {
        lua_State* L = mScript->GetOwnState();
        lua_getglobal(L, name);
        const bool function = lua_isfunction(L, -1);
        lua_pop(L, 1);
        return function;
    }
    static TDataContainer& Values() { return *TDataContainer::GetInstance(); }

    TTestMinigameLoop* mLoop = nullptr;
};

TEST_F(MinigameLoopTest, TheRowNamesTheScriptFunctionsWhileTheScreenLives)
{
    const char* const names[] = {"StackerAllowSkip",  "StackerNextLevel",  "StackerResetLevel",
                                 "StackerToMainMenu", "StackerToMainGame", "StackerSkip"};
    Open();
    for (const char* name : names)
        EXPECT_TRUE(Published(name)) << name;
    EXPECT_FALSE(Published("FpAllowSkip"));
    CloseTop();
    for (const char* name : names)
        EXPECT_FALSE(Published(name)) << name;
}

TEST_F(MinigameLoopTest, TheRowsTutorialLevelHoldsTheSkipBackInStoryMode)
{
    const struct
    {
        unsigned level;
        int passed;
        bool tutorialOn, skip;
    } cases[] = {{23, 0, true, false}, {23, 1, true, true}, {4, 0, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        SetCurrentLevel(c.level);
        Values().SetInt("stacker_mg_tutorial_passed", c.passed);
        TTestMinigameLoop& loop = Open();
        EXPECT_EQ(c.tutorialOn, loop.IsTutorialOn());
        EXPECT_EQ(c.skip ? 1u : 0u, loop.AllowSkip());
        CloseTop();
    }
}

TEST_F(MinigameLoopTest, TheRowsKeysPanelsAndSpriteTimingDriveThePlay)
{
    TTestMinigameLoop& loop = Open();
    EXPECT_EQ(1, loop.mRegistered) << "with the children";
    EXPECT_EQ(nullptr, loop.GetBackground());
    PlayFor(0.55f);
    EXPECT_TRUE(Recorded("DoModal(scripts/minigame_stacker/stacker_panel_start.lua)"));
    EXPECT_EQ(1, loop.mRegistered) << "not again when the fade-in ends";
    EXPECT_EQ(str("minigame_stacker"), TPlatform::GetConfig("ox_context", ""));

    Values().SetInt("stacker_mg_curr_subs", 2);
    loop.mFinished = true;
    PlayFor(0.05f);
    EXPECT_TRUE(Recorded("DoModal(scripts/minigame_stacker/stacker_panel_continue.lua)"));

    Values().SetInt("stacker_mg_update_subs", 4);
    Run("StackerResetLevel()");
    EXPECT_EQ(0, Values().GetInt("stacker_mg_update_subs", -1)) << "the row's replay key";
    EXPECT_EQ(2, Values().GetInt("stacker_mg_curr_subs", -1));
}

TEST_F(MinigameLoopTest, AGameWithoutASkipOfItsOwnRecordsItAndLeaves)
{
    TTestMinigameLoop& loop = Open();
    PlayFor(0.55f);
    Run("StackerSkip()");
    EXPECT_EQ(0, loop.mEnded) << "play is not ended by the base";
    EXPECT_EQ(1, Values().GetInt("minigame_skipped", 0));
    EXPECT_EQ(TVLMinigameLoop::kExitToRestaurant, loop.GetExit());
    PlayFor(0.5f);
    EXPECT_TRUE(Recorded("SwapToModal(scripts/pirate_ship/ps_game_loop.lua)"));
}

// A press or a release in play answers what the level answers; while the screen fades in or
// out, or without a level, it answers true.
TEST_F(MinigameLoopTest, PressesAndReleasesAnswerTheLevelsAnswerInPlay)
{
    TTestMinigameLoop& loop = Open();
    loop.mAnswer = false;
    EXPECT_TRUE(loop.OnMouseDown(TPoint(300, 300))) << "no level before the first frame";
    PlayFor(0.05f);
    ASSERT_TRUE(loop.IsShowing());
    EXPECT_TRUE(loop.OnMouseDown(TPoint(300, 300))) << "fading in";
    EXPECT_TRUE(loop.OnMouseUp(TPoint(300, 300)));
    PlayFor(0.55f);
    ASSERT_FALSE(loop.IsShowing());
    EXPECT_FALSE(loop.OnMouseDown(TPoint(300, 300)));
    EXPECT_FALSE(loop.OnMouseUp(TPoint(300, 300)));
    loop.mAnswer = true;
    EXPECT_TRUE(loop.OnMouseDown(TPoint(300, 300)));
    EXPECT_TRUE(loop.OnMouseUp(TPoint(300, 300)));
}

} // namespace
} // namespace minigame_test
