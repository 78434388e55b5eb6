// The hidden-object screen window on its real layout (scripts/minigame_hog/hog_loop.lua) and level
// files, where it differs from the other minigames' screens (loop_cases_test.cpp): the
// hidden-object flag for the window's life, the status column drawn before the fade-in and its
// pick filter on the shown orders, the skip that leaves the level as it is, play again from an
// empty progress dish, dishes landing together, and no order shown without a status panel. The
// panels the window opens by script are recorded, not opened: the tests answer them as the panels
// would.
#include <gtest/gtest.h>

#include <algorithm>

#include "loop_games.h"
#include "minigames/framework/tutorialpanel.h"
#include "minigames/hog/object.h"
#include "ox/button.h"
#include "ox/event.h"
#include "ox/windowmanager.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace minigame_test {
namespace {

constexpr int kTutorialDish = 20100; // level105.xml's "need_object_type_game"

class HogLoopTest : public LoopGround<HogGame>
{
protected:
    void SetUp() override
    {
        LoopGround::SetUp();
        SetCurrentLevel(HogGame::kPlainLevel);
    }

    // The first hidden object (by layer) of the label.
    TVLHogObject* Wanted(const str& label) const
    {
        for (const auto& [layer, object] : mLoop->GetLevel()->GetWantedObjects())
            if (object->GetLabel() == label)
                return object;
        return nullptr;
    }
    void Tap(const TVLHogObject& object)
    {
        const TPoint at(int(object.GetPosition().x), int(object.GetPosition().y));
        mLoop->OnMouseDown(at);
        mLoop->OnMouseUp(at);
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
};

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

TEST_F(HogLoopTest, TheStatusColumnIsDrawnBeforeTheFadeIn)
{
    TVLHogLoop& loop = Open();
    ASSERT_NE(nullptr, loop.GetStatusPanel());
    const auto& sprites = TSpriteHolder::GetInstance()->GetSprites();
    EXPECT_NE(sprites.end(), std::find(sprites.begin(), sprites.end(), loop.GetStatusPanel()->GetBackground()))
        << "the column's pictures join the overlay with the children, before the fade-in";
    EXPECT_EQ(nullptr, loop.GetLevel());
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
    SetCurrentLevel(HogGame::kTutorialLevel, 1);
    Progress().mLevelData.mDishDay1Count = 0;
    TVLHogLoop& loop = Open();
    StartPlaying();
    EXPECT_EQ(kTutorialDish, Progress().mLevelData.mDishDay1Type) << "stored when the level loaded";
    Tap(*loop.GetLevel()->GetWantedObjects().begin()->second);
    Call("Skip");
    EXPECT_EQ(int(TVLHogLevel::kPlay), loop.GetLevel()->GetState()) << "the level is not ended";
    PlayFor(0.5f);
    EXPECT_TRUE(Recorded(HogGame::kToRestaurant));
    CloseTop();
    EXPECT_EQ(kTutorialDish, Progress().mLevelData.mDishDay1Type) << "the type stays in the working record";
    EXPECT_EQ(0, Progress().mLevelData.mDishDay1Count) << "a skip stores no count";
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

    const TVLHogLevel* oldLevel = ResetMidPlay();
    ExpectAFreshLevel(oldLevel);
    EXPECT_EQ(0, panel.GetProgressCount()) << "a replay starts its first dish from nothing";
    EXPECT_EQ(7u, panel.GetOrders().GetOrders().size());
    ExpectTheStartPanelAgain();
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

// The pick filter follows the orders the status panel shows: without the panel none can be found.
TEST_F(HogLoopTest, WithoutItsStatusPanelNoObjectCanBeFound)
{
    for (const char* children : {"", R"(Window{ name = "hogpanelstatus", x = 0, y = 0, w = 10, h = 10 },)"})
    {
        SCOPED_TRACE(children);
        ASSERT_NE(nullptr, MakeWithChildren(children));
        PlayFor(0.55f);
        ASSERT_TRUE(Recorded(kStartPanel));
        Run("SetGamePause(false)");
        PlayFor(6.0f);
        ASSERT_NE(nullptr, mLoop->GetLevel());
        ASSERT_EQ(int(TVLHogLevel::kPlay), mLoop->GetLevel()->GetState());
        const size_t before = mLoop->GetLevel()->GetWantedObjects().size();
        Tap(*mLoop->GetLevel()->GetWantedObjects().begin()->second);
        EXPECT_EQ(before, mLoop->GetLevel()->GetWantedObjects().size()) << "without a panel no order is shown";
        mCalls.clear();
        CloseTop();
    }
}

// The first hint's button lies over a wanted object (the key): the press and release, routed by the
// window manager as a click is, go to the button alone; the key under it stays unfound.
TEST_F(HogLoopTest, AClickOnTheTutorialHintsButtonNeverReachesTheSceneBelow)
{
    SetCurrentLevel(HogGame::kTutorialLevel);
    Values().SetInt(HogGame::kTutorialPassed, 0);
    TVLHogLoop& loop = Open();
    ASSERT_TRUE(loop.IsTutorialOn());
    PlayFor(0.6f);
    ASSERT_TRUE(Recorded(kStartPanel));
    // The start panel's start: play runs and the tutorial's first hint comes up.
    Run("SetGamePause(false)");
    loop.GetTutorial()->Resume();
    auto* panel = Child(HogGame::kTutorialChild)->GetCast<TVLMgTutorialPanel>();
    ASSERT_NE(nullptr, panel);
    for (int frame = 0; frame < 400 && !(panel->IsShown() && panel->GetSkipButton()->IsVisible()); ++frame)
        PlayFor(0.05f);
    ASSERT_TRUE(panel->IsShown() && panel->GetSkipButton()->IsVisible()) << "a hint with its button";

    TRect button;
    panel->GetSkipButton()->GetWindowRect(&button);
    // The level's key lies under the button of the first hints (level105.xml): the click lands on both.
    TPoint onBoth;
    bool found = false;
    for (const auto& [layer, object] : loop.GetLevel()->GetWantedObjects())
    {
        const TPoint at(int(object->GetPosition().x), int(object->GetPosition().y));
        if (object->IsEnabled() && object->HitTest(at) && at.x >= button.left && at.x < button.right &&
            at.y >= button.top && at.y < button.bottom)
        {
            onBoth = at;
            found = true;
        }
    }
    ASSERT_TRUE(found) << "no wanted object under the button";
    const size_t wanted = loop.GetLevel()->GetWantedObjects().size();

    TWindowManager* windows = TWindowManager::GetInstance();
    TButton* next = panel->GetSkipButton();
    for (const uint32_t type : {TEvent::kMouseMove, TEvent::kMouseDown, TEvent::kMouseUp})
    {
        const TEvent event = MakeTEvent(type, 0, onBoth, 0);
        windows->HandleEvent(&event);
        if (type == TEvent::kMouseDown)
            EXPECT_EQ(TButton::kPressed, next->GetState()) << "the button takes the press";
        PlayFor(0.05f);
    }
    EXPECT_EQ(wanted, loop.GetLevel()->GetWantedObjects().size()) << "the object under the button was found";
}

} // namespace
} // namespace minigame_test
