// The up-in-the-air screen window on its real layout (scripts/minigame_up_in_the_air/ua_loop.lua)
// and level files: who may skip, the level's start over the world's playfield, the ticket's slots
// fitted to the recipe, the status sprites joining the overlay when each run's start panel opens,
// the result panels by set count, and play again in the middle of play: a fresh level with no
// effect of the old one, one timer bar and one set of status sprites. The panels the window opens
// by script are recorded, not opened: the tests answer them as the panels would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levelui/panelsupport.h"
#include "minigames/framework/tutorialpanel.h"
#include "minigames/up_in_the_air/fxcollectimage.h"
#include "minigames/up_in_the_air/fxflyimage.h"
#include "minigames/up_in_the_air/level.h"
#include "minigames/up_in_the_air/loop.h"
#include "minigames/up_in_the_air/object.h"
#include "minigames/up_in_the_air/panelstatus.h"
#include "ox/platform.h"
#include "progress/datacontainer.h"
#include "support/debug_capture.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

constexpr const char* kLayout = "scripts/minigame_up_in_the_air/ua_loop.lua";
constexpr const char* kStartPanel = "DoModal(scripts/minigame_up_in_the_air/ua_panel_start.lua)";
constexpr const char* kContinuePanel = "DoModal(scripts/minigame_up_in_the_air/ua_panel_continue.lua)";
constexpr const char* kFailPanel = "DoModal(scripts/minigame_up_in_the_air/ua_panel_fail.lua)";
constexpr unsigned kTutorialLevel = 12; // world 2, level 2
constexpr unsigned kPlainLevel = 13;

class UaLoopTest : public restaurant_test::WindowGround<MinigameTest>
{
protected:
    void SetUp() override
    {
        WindowGround::SetUp();
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->EnqueueDirectory("config/minigame_up_in_the_air", true);
        for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
            resources->LoadConfig();
        SetCurrentLevel(kPlainLevel);
        AddWindowType<TVLUaLoop>();
        AddWindowType<TVLUaPanelStatus>();
        AddWindowType<TVLMgTutorialPanel>();
        SpyOn({"DoModal", "SwapToModal", "QuitToMainMenu"});
    }
    void TearDown() override
    {
        TStorage<TVLUaFxCollectImage>::DestroyAll();
        TStorage<TVLUaFxFlyImage>::DestroyAll();
        WindowGround::TearDown();
    }

    // The screen as the load part opens it: its layout script read into a modal window.
    TVLUaLoop& Open()
    {
        Run(std::string("PushModal('") + kLayout + "'); ReadFile('" + kLayout + "')");
        TWindow* window = Child("uaminigame");
        mLoop = window ? window->GetCast<TVLUaLoop>() : nullptr;
        EXPECT_NE(nullptr, mLoop) << "the layout makes \"uaminigame\" of type UaMinigame";
        return *mLoop;
    }
    // Frames of 50 ms of the window's and the status panel's frame steps.
    void PlayFor(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float) {
                mLoop->OnTaskAnimate();
                if (TVLUaPanelStatus* status = mLoop->GetStatusPanel())
                    status->OnTaskAnimate();
            });
    }
    bool Recorded(const std::string& call) const
    {
        return std::find(mCalls.begin(), mCalls.end(), call) != mCalls.end();
    }
    // The fade-in, then the start panel answered: the game clock runs.
    void StartPlaying()
    {
        PlayFor(0.6f);
        ASSERT_TRUE(Recorded(kStartPanel));
        Run("SetGamePause(false)");
        mCalls.clear();
    }
    // Taps a product the set still needs once one is up; false when none was within the time.
    bool TapNeededProduct(float withinSeconds)
    {
        for (float t = 0.0f; t < withinSeconds; t += 0.05f)
        {
            PlayFor(0.05f);
            const TVLUaLevel* level = mLoop->GetLevel();
            if (!level || level->GetState() != TVLUaLevel::kPlay)
                continue;
            for (TVLUaObject* object : level->GetObjects())
                if (object->GetState() == TVLUaObject::kUp && level->GetStillNeeded().count(object->GetType()))
                {
                    const TPoint at(int(object->GetPosition().x), int(object->GetPosition().y));
                    mLoop->OnMouseDown(at);
                    mLoop->OnMouseUp(at);
                    return true;
                }
        }
        return false;
    }
    void PlayUntilFinished(float withinSeconds)
    {
        for (float t = 0.0f; t < withinSeconds && !(Recorded(kContinuePanel) || Recorded(kFailPanel)); t += 0.05f)
            PlayFor(0.05f);
    }
    static long InOverlay(const TSpritePtr& sprite)
    {
        const auto& sprites = TSpriteHolder::GetInstance()->GetSprites();
        return std::count(sprites.begin(), sprites.end(), sprite);
    }
    static cDataContainer& Values() { return *cDataContainer::GetInstance(); }

    TVLUaLoop* mLoop = nullptr;
};

TEST_F(UaLoopTest, OnlyTheStoryTutorialLevelHoldsTheSkipBackUntilTheTutorialWasPlayedThrough)
{
    const struct
    {
        const char* name;
        unsigned level;
        int mode, passed;
        unsigned allowSkip;
        bool tutorialOn;
    } cases[] = {
        {"story level 12, tutorial never finished", kTutorialLevel, 0, 0, 0, true},
        {"story level 12, tutorial once finished", kTutorialLevel, 0, 1, 1, true},
        {"expert level 12", kTutorialLevel, 1, 0, 1, false},
        {"story level 13", kPlainLevel, 0, 0, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLevel(c.level, c.mode);
        Values().SetInt("ua_mg_tutorial_passed", c.passed);
        TVLUaLoop& loop = Open();
        EXPECT_EQ(c.tutorialOn, loop.IsTutorialOn());
        Run("ua_allow = UaAllowSkip()");
        lua_State* L = mScript->GetOwnState();
        lua_getglobal(L, "ua_allow");
        EXPECT_EQ(double(c.allowSkip), lua_tonumber(L, -1));
        lua_pop(L, 1);
        CloseTop();
    }
}

TEST_F(UaLoopTest, TheLevelStartsOverThePlayfieldAndTheStatusSpritesJoinWhenTheStartPanelOpens)
{
    TVLUaLoop& loop = Open();
    ASSERT_NE(nullptr, loop.GetBackground()) << "drawn even before there is a level";
    EXPECT_EQ(levelui::Texture("minigame_up_in_the_air/log_ride/background"), loop.GetBackground()->GetTexture());
    EXPECT_EQ(nullptr, loop.GetLevel());
    TVLUaPanelStatus* status = loop.GetStatusPanel();
    ASSERT_NE(nullptr, status);

    PlayFor(0.05f);
    ASSERT_NE(nullptr, loop.GetLevel());
    EXPECT_EQ(str("minigame_up_in_the_air"), TPlatform::GetConfig("ox_context", ""));
    EXPECT_EQ(loop.GetLevel()->GetNeededProductCount(), status->GetProductCount());
    EXPECT_EQ(0, InOverlay(status->GetDishPicture())) << "not before the start panel";
    PlayFor(0.5f);
    EXPECT_TRUE(Recorded(kStartPanel));
    EXPECT_EQ(1, InOverlay(status->GetDishPicture()));
    EXPECT_EQ(1, InOverlay(status->GetSlot(0).product));
}

TEST_F(UaLoopTest, TheEndOfPlayOpensTheContinuePanelWithSetsAndTheFailPanelWithout)
{
    const struct
    {
        unsigned sets;
        const char* panel;
        const char* other;
    } cases[] = {{0, kFailPanel, kContinuePanel}, {2, kContinuePanel, kFailPanel}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sets);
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

TEST_F(UaLoopTest, PlayAgainInTheMiddleOfPlayStartsAtZeroWithNoOldEffectOneTimerBarAndOneSetOfStatusSprites)
{
    TVLUaLoop& loop = Open();
    StartPlaying();
    TVLUaPanelStatus& status = *loop.GetStatusPanel();
    // A set made and a product of the next one tapped: the dish flights and a collect flight are
    // in the air.
    const unsigned needed = loop.GetLevel()->GetNeededProductCount();
    ASSERT_GT(needed, 0u);
    for (unsigned taps = 0; taps < needed; ++taps)
        ASSERT_TRUE(TapNeededProduct(30.0f)) << "tap " << taps;
    for (int frame = 0; frame < 100 && TStorage<TVLUaFxFlyImage>::mHolder.empty(); ++frame)
        PlayFor(0.05f);
    ASSERT_FALSE(TStorage<TVLUaFxFlyImage>::mHolder.empty()) << "the ticket flies into the dish";
    ASSERT_TRUE(TapNeededProduct(30.0f));
    ASSERT_FALSE(TStorage<TVLUaFxCollectImage>::mHolder.empty());
    ASSERT_EQ(1, Values().GetInt("ua_mg_curr_subs", 0));
    const TVLUaLevel* oldLevel = loop.GetLevel();
    const TSpritePtr oldBar = oldLevel->GetTimeBarBack();

    Run("UaResetLevel()");
    EXPECT_EQ(0, Values().GetInt("ua_mg_curr_subs", -1));
    PlayFor(0.5f);
    ASSERT_NE(nullptr, loop.GetLevel()) << "a new level at once";
    EXPECT_NE(oldLevel, loop.GetLevel());
    EXPECT_TRUE(TStorage<TVLUaFxCollectImage>::mHolder.empty()) << "no flight of the old level";
    EXPECT_TRUE(TStorage<TVLUaFxFlyImage>::mHolder.empty());
    EXPECT_EQ(0, loop.GetLevel()->GetSets());
    EXPECT_EQ(0, status.GetScore()->GetTargetValue());
    for (unsigned i = 0; i < TVLUaPanelStatus::kSlotCount; ++i)
        EXPECT_FALSE(status.GetSlot(i).collected);
    PlayFor(0.55f);
    ASSERT_TRUE(Recorded(kStartPanel)) << "the start panel again";
    Run("SetGamePause(false)");
    PlayFor(1.0f);
    EXPECT_EQ(0, Values().GetInt("ua_mg_collected_product", -1)) << "nothing of the old run lands";
    for (unsigned i = 0; i < TVLUaPanelStatus::kSlotCount; ++i)
        EXPECT_FALSE(status.GetSlot(i).collected);

    // One timer bar: the new level's; the old one left the overlay with its level.
    EXPECT_EQ(0, InOverlay(oldBar));
    EXPECT_EQ(1, InOverlay(loop.GetLevel()->GetTimeBarBack()));
    EXPECT_EQ(1, InOverlay(status.GetDishPicture()));
    EXPECT_EQ(1, InOverlay(status.GetComboTimer()));
    for (unsigned i = 0; i < TVLUaPanelStatus::kSlotCount; ++i)
        EXPECT_EQ(1, InOverlay(status.GetSlot(i).back));
}

TEST_F(UaLoopTest, ALayoutWithoutItsChildrenNamesThemAndStillPlays)
{
    const struct
    {
        const char* children;
        std::vector<std::string> named;
    } cases[] = {
        {"", {"\"uapanelstatus\"", "\"pause\"", "\"ua_panel_tutorial\""}},
        {R"(Window{ name = "uapanelstatus", x = 0, y = 0, w = 10, h = 10 },)", {"is not a UaPanelStatus"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.children);
        Testing::TDebugCapture debug;
        mLoop = Make<TVLUaLoop>(std::string(R"(UaMinigame{ name = "uaminigame", x = 0, y = 0, w = 1024, h = 768, )") +
                                    c.children + " }",
                                "uaminigame");
        ASSERT_NE(nullptr, mLoop);
        for (const std::string& named : c.named)
            EXPECT_TRUE(debug.Contains(named)) << named;
        EXPECT_EQ(nullptr, mLoop->GetStatusPanel());
        PlayFor(0.55f);
        EXPECT_TRUE(Recorded(kStartPanel));
        Run("SetGamePause(false)");
        PlayFor(1.0f);
        Run("UaResetLevel()");
        PlayFor(0.5f);
        ASSERT_NE(nullptr, mLoop->GetLevel());
        mCalls.clear();
        CloseTop();
    }
}

} // namespace
} // namespace minigame_test
