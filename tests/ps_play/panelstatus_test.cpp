// The pirate ship's status panel: the lamp a rising score flashes, the crops of its bars at the
// marks and with a goal of 0 or an expert goal at the goal, the sign once no time is left, the
// slide turned back by Hide, and its "ps_" children found, with a debug line for each missing
// one. The panel shares its class with the restaurant's status bar, whose tests cover the texts
// written only on change and the clock dial.
#include <gtest/gtest.h>

#include <string>

#include "pirateship/play/panelstatus.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "support/status_panel_ground.h"

using namespace VT51;

namespace ps_test {
namespace {

// Slides 100 pixels between y 768 and 668 at 200 pixels a second. The signs are pictures.
const std::string kStatusLayout = R"(PS_PanelStatus{ name = "ps_panelstatus", x = 0, y = 668, w = 1024, h = 100,
      start_pos_x = 0, start_pos_y = 768, end_pos_x = 0, end_pos_y = 668, move_speed = 200,
      timer_pos_x = 60, timer_pos_y = 50, lamps_pos_x = 900, lamps_pos_y = 50,
      progress_pos_x = 400, progress_pos_y = 40,
      Window{ name = "ps_pause", x = 980, y = 10, w = 40, h = 40 },
      Text{ name = "ps_level_shade", x = 142, y = 12, w = 200, h = 30, label = "#" },
      Text{ name = "ps_level", x = 140, y = 10, w = 200, h = 30, label = "#" },
      Text{ name = "ps_score", x = 400, y = 60, w = 240, h = 30, label = "#" },
      Text{ name = "ps_goal_expert", x = 660, y = 40, w = 200, h = 30, label = "#" },
      Window{ name = "ps_open", x = 20, y = 60, w = 100, h = 30 },
      Window{ name = "ps_closed", x = 20, y = 60, w = 100, h = 30 },
    })";

// Each test gets a fresh panel at level 3 with a goal of 1000 and an expert goal of 2000, the last
// three arguments of MakePanel. The scores below are chosen around those two marks, so changing
// them here changes what nearly every test expects.
class PanelStatusTest : public restaurant_test::StatusPanelGround<PSTest, TPSPanelStatus>
{
protected:
    void SetUp() override
    {
        StatusPanelGround::SetUp();
        MakePanel(kStatusLayout, "ps_panelstatus", 3, 1000, 2000);
    }
};

TEST_F(PanelStatusTest, IsTheWorldsOwnWindowTypeOnTheSharedPanel)
{
    EXPECT_STREQ("TPSPanelStatus", mPanel->GetTypeName());
    EXPECT_NE(nullptr, mPanel->GetCast<TLevelStatusPanel>());
    EXPECT_EQ(7, mPanel->GetLampStrip()->GetCurrentFrame()) << "the lamps rest until the score rises";
}

TEST_F(PanelStatusTest, ARiseFlashesTheHighestMarkItCrosses)
{
    // The rows run in order on one panel, and each rise is measured from the score of the row
    // before. From 950 to 1100 the score crosses 1000 and flashes the goal lamp; from 1100 to 1200
    // it crosses no mark, so the plain score lamp flashes. After the penalty, 950 to 2100 crosses
    // both marks and flashes the higher one alone. Reordering the rows changes the lamps expected.
    const struct
    {
        unsigned score;
        const char* lamp;
    } steps[] = {
        {950, "score"},   {1100, "goal"},  {1200, "score"}, {1200, ""}, // over the goal, then on
        {900, ""},        {950, "score"},                               // a penalty flashes nothing
        {2100, "expert"}, {2300, "score"},                              // past both in one rise
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.score);
        EXPECT_EQ(step.lamp, LampFor(step.score));
    }
}

TEST_F(PanelStatusTest, BarsCropAtTheMarksAndNeverDivideByZero)
{
    // The full crop comes from the fixture, so the rows state shares of a bar and not pixels.
    const int w = mFull;
    const struct
    {
        const char* name;
        unsigned score, goal, expert;
        // The expert bar measures the way from the goal to the expert goal: at 1500 that is 500 of
        // 1000, so w / 2. When both goals are equal that span is 0, and the bar must jump to full
        // once the goal is reached. With the expert goal below the goal it stays empty.
        int scoreCrop, expertCrop;
    } cases[] = {
        {"score 0", 0, 1000, 2000, 0, 0},
        {"at the goal", 1000, 1000, 2000, w, 0},
        {"half way to the expert goal", 1500, 1000, 2000, w, w / 2},
        {"above the expert goal", 2500, 1000, 2000, w, w},
        {"goal 0 at score 0", 0, 0, 0, 0, 0},
        {"goal 0 and expert 0 above score 0", 10, 0, 0, w, w},
        {"expert = goal at the goal", 1000, 1000, 1000, w, w},
        {"expert = goal above it", 1200, 1000, 1000, w, w},
        {"expert below the goal", 1500, 1000, 500, w, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both goals have to be in place before LampFor brings the score to the panel, because the
        // crops are read straight after it. The lamp it returns does not matter here.
        Progress().mLevelGoal = c.goal;
        Progress().mLevelExpert = c.expert;
        LampFor(c.score);
        EXPECT_EQ(c.scoreCrop, mPanel->GetScoreCrop());
        EXPECT_EQ(c.expertCrop, mPanel->GetExpertCrop());
    }
}

TEST_F(PanelStatusTest, TheSignClosesWhenNoTimeIsLeft)
{
    // At 0.05 s the sign still reads open, so it turns at no time left and not at a rounded
    // second. The last row gives time back and expects the open sign again: the sign follows the
    // time and does not latch.
    const struct
    {
        float left;
        bool closed;
    } steps[] = {{100.0f, false}, {0.05f, false}, {0.0f, true}, {3.0f, false}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.left);
        Progress().mLevelTimeLeft = step.left;
        PanelFrames(1);
        EXPECT_EQ(!step.closed, Visible("ps_open"));
        EXPECT_EQ(step.closed, Visible("ps_closed"));
    }
}

TEST_F(PanelStatusTest, ItsOwnChildrenShowTheLevelScoreAndTarget)
{
    // Show writes both level texts itself, so they are checked before a frame has run; the score
    // and the target are checked after one.
    mPanel->Show();
    EXPECT_EQ(S("level", "3"), Text("ps_level"));
    EXPECT_EQ(S("level", "3"), Text("ps_level_shade"));
    // A score equal to the goal counts as reached, which is why the target text changes to the
    // expert goal at exactly 1000.
    Progress().mLevelData.mLevelScore = 1000;
    PanelFrames(1);
    EXPECT_EQ(S("black_outline", "1000"), Text("ps_score"));
    EXPECT_EQ(S("goal_outline", S("expert", "2000").c_str()), Text("ps_goal_expert")) << "the goal is reached";
}

TEST_F(PanelStatusTest, HideWhileSlidingInTurnsBackFromWhereItIs)
{
    // The pause window is made visible by hand, here and again before Hide, so that each call is
    // seen to hide it.
    Child("ps_pause")->SetFlag(TWindow::kVisible, true);
    mPanel->Show();
    EXPECT_FALSE(Visible("ps_pause"));
    EXPECT_EQ(768, mPanel->GetTop());
    // At 200 pixels a second, three frames of 0.1 s cover 60 pixels: 768 - 60 = 708.
    PanelFrames(3);
    EXPECT_EQ(708, mPanel->GetTop());

    Child("ps_pause")->SetFlag(TWindow::kVisible, true);
    mPanel->Hide();
    EXPECT_FALSE(Visible("ps_pause"));
    EXPECT_FALSE(mPanel->IsShowing());
    // The way back runs at the same 20 pixels a frame: 708, 728, 748, 768. A Hide that restarted
    // the slide from its shown end at 668 would give 688 here.
    PanelFrames(1);
    EXPECT_EQ(728, mPanel->GetTop()) << "back down from 708";
    PanelFrames(2);
    EXPECT_EQ(768, mPanel->GetTop());
    EXPECT_FALSE(mPanel->IsHiding());
    PanelFrames(1);
    EXPECT_EQ(768, mPanel->GetTop()) << "at rest";
}

TEST_F(PanelStatusTest, MissingChildrenAreNamedAndLeftOut)
{
    // The capture has to stand before the panel is made, as the lines about its children are
    // written while it loads.
    Testing::TDebugCapture debug;
    TPSPanelStatus* bare = Make<TPSPanelStatus>(
        R"(PS_PanelStatus{ name = "bare", x = 0, y = 0, w = 100, h = 100, Window{ name = "ps_level" } })", "bare");
    ASSERT_NE(nullptr, bare);
    // "ps_level" is not in this list: the layout has it, but as a plain window, so it is reported
    // as the wrong type and left out as well.
    for (const char* child : {"ps_pause", "ps_level_shade", "ps_score", "ps_goal_expert", "ps_open", "ps_closed"})
        EXPECT_TRUE(debug.Contains(std::string("no child \"") + child + "\"")) << child;
    EXPECT_TRUE(debug.Contains("\"ps_level\" is not a text"));
    bare->Show();
    Progress().mLevelData.mLevelScore = 1200;
    Progress().mLevelTimeLeft = 0.0f;
    // PanelFrames is for the fixture's own panel, so this one is animated directly. A score over
    // the goal and no time left make the frame reach for the score, target and sign children,
    // which are all absent and must be passed over.
    Frame(100, [bare](float) { bare->OnTaskAnimate(); });
    bare->Hide();
    EXPECT_EQ(mFull, bare->GetScoreCrop()) << "its own bars still follow the score";
}

} // namespace
} // namespace ps_test
