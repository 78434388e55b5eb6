// The level status bar: the crops of its two bars, the lamp for a rising score, the clock dial,
// the open and closed signs, the texts written only when their values change, and the slides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "levelui/panelsupport.h"
#include "ox/animatedtexture.h"
#include "restaurant/play/statusbar.h"
#include "support/debug_capture.h"
#include "support/restaurant_fixture.h"
#include "support/status_panel_ground.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// Slides 100 pixels between y 768 and 668 at 200 pixels a second.
const std::string kStatusLayout = R"(LR_PanelStatus{ name = "lr_panelstatus", x = 0, y = 668, w = 1024, h = 100,
      start_pos_x = 0, start_pos_y = 768, end_pos_x = 0, end_pos_y = 668, move_speed = 200,
      timer_pos_x = 60.7, timer_pos_y = 50, lamps_pos_x = 900, lamps_pos_y = 50,
      progress_pos_x = 400.9, progress_pos_y = 40,
      Window{ name = "lr_pause", x = 980, y = 10, w = 40, h = 40 },
      Text{ name = "lr_level_shade", x = 142, y = 12, w = 200, h = 30, label = "#" },
      Text{ name = "lr_level", x = 140, y = 10, w = 200, h = 30, label = "#" },
      Text{ name = "lr_score", x = 400, y = 60, w = 240, h = 30, label = "#" },
      Text{ name = "lr_goal_expert", x = 660, y = 40, w = 200, h = 30, label = "#" },
      Text{ name = "lr_open", x = 20, y = 60, w = 100, h = 30, label = "#" },
      Text{ name = "lr_closed", x = 20, y = 60, w = 100, h = 30, label = "#" },
    })";

// Runs the panel from kStatusLayout against the level's progress data. Tests change that data, let
// frames pass and read what the panel shows.
class StatusBarTest : public StatusPanelGround<RestaurantTest, TLRPanelStatus>
{
protected:
    void SetUp() override
    {
        StatusPanelGround::SetUp();
        // Level 14 with a goal of 100 and an expert goal of 200; the tests below count on these
        // unless they set their own.
        MakePanel(kStatusLayout, "lr_panelstatus", 14, 100, 200);
    }
};

TEST_F(StatusBarTest, BarsCropToTheirShareOfTheGoalAndOfTheWayToTheExpertGoal)
{
    // The crop of a full bar. The first bar shows score / goal, the second (score - goal) /
    // (expert - goal), both held between 0 and this width.
    const int w = mFull;
    const struct
    {
        const char* name;
        // The edge cases are the ones without a usable divisor. Goal 0 leaves the first bar empty
        // at score 0 and fills it above that. An expert goal equal to the goal fills the second
        // bar as soon as it is reached; one below the goal keeps it empty.
        unsigned score, goal, expert;
        int scoreCrop, expertCrop;
    } cases[] = {
        {"score 0", 0, 100, 200, 0, 0},
        {"half the goal", 50, 100, 200, w / 2, 0},
        {"at the goal", 100, 100, 200, w, 0},
        {"between goal and expert", 150, 100, 200, w, w / 2},
        {"at the expert goal", 200, 100, 200, w, w},
        {"above the expert goal", 300, 100, 200, w, w},
        {"goal 0 at score 0", 0, 0, 50, 0, 0},
        {"goal 0 above score 0", 10, 0, 50, w, int(0.2f * float(w))},
        {"expert = goal below it", 99, 100, 100, int(0.99f * float(w)), 0},
        {"expert = goal reached", 100, 100, 100, w, w},
        {"expert < goal at the goal", 100, 100, 50, w, 0},
        {"expert < goal above it", 150, 100, 50, w, 0},
    };
    // All cases run on one panel, so the crops also have to shrink again, as from score 300 to the
    // goal of 0 at score 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Progress().mLevelGoal = c.goal;
        Progress().mLevelExpert = c.expert;
        SetScore(c.score);
        EXPECT_EQ(c.scoreCrop, mPanel->GetScoreCrop());
        EXPECT_EQ(c.expertCrop, mPanel->GetExpertCrop());
    }
}

TEST_F(StatusBarTest, ARisingScoreFlashesTheHighestMarkItCrosses)
{
    EXPECT_EQ("", Playing(mPanel->GetLampStrip())) << "score 0 at the start";
    // The strip rests on frame 7 while no lamp plays.
    EXPECT_EQ(7, mPanel->GetLampStrip()->GetCurrentFrame());
    // Each step starts from the score before it. From 0 to 250 both the goal 100 and the expert
    // goal 200 are crossed, and only the higher one flashes. 120 to 150 crosses neither and gives
    // the plain score lamp; an equal or falling score gives none. After the fall to 90, the rise
    // to 210 may flash the expert lamp again.
    const struct
    {
        unsigned score;
        const char* lamp;
    } steps[] = {{250, "expert"}, {50, ""},  {60, "score"}, {120, "goal"},
                 {150, "score"},  {150, ""}, {90, ""},      {210, "expert"}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.score);
        SetScore(step.score);
        EXPECT_EQ(step.lamp, Playing(mPanel->GetLampStrip()));
    }
}

TEST_F(StatusBarTest, TheClockDialShowsTheElapsedShareOfTheLevelTime)
{
    const int frames = mPanel->GetClockDial()->GetNumFrames();
    ASSERT_EQ(11, frames);
    // Half the time gone is frame 5, all of it the last frame, 10, and one second of 100 still
    // rounds down to 0. More time left than the level has hides the dial. A level time of 0 has no
    // share to work out and shows frame 0.
    const struct
    {
        float time, left;
        int frame; // -1: hidden
    } cases[] = {{100, 50, 5}, {100, 100, 0}, {100, 0, 10}, {100, 120, -1}, {100, 99, 0}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.time) + " s, " + std::to_string(c.left) + " s left");
        Progress().mLevelTime = c.time;
        Progress().mLevelTimeLeft = c.left;
        PanelFrames(1);
        EXPECT_EQ(c.frame >= 0, mPanel->GetClockDial()->IsVisible());
        // The frame of a hidden dial says nothing, so it is compared only for a visible one.
        if (c.frame >= 0)
        {
            EXPECT_EQ(c.frame, mPanel->GetClockDial()->GetCurrentFrame());
        }
    }
}

TEST_F(StatusBarTest, ADialWithoutFramesStaysHidden)
{
    // A valid sequence file with an empty frame list. It has to be among the memory files before
    // the texture is made from its name.
    mFiles.Add("restaurants/test_no_frames.xml", R"(<?xml version="1.0"?>
<sequence name="test_no_frames"><img name="empty.png" w="1" h="1"/><framelist/></sequence>)");
    mPanel->GetClockDial()->SetTexture(levelui::AnimatedTexture("restaurants/test_no_frames"));
    ASSERT_EQ(0, mPanel->GetClockDial()->GetNumFrames());
    // Full, half and no time left: with no frame to pick from, none of them may bring the dial
    // into view.
    for (float left : {100.0f, 50.0f, 0.0f})
    {
        Progress().mLevelTimeLeft = left;
        PanelFrames(1);
        EXPECT_FALSE(mPanel->GetClockDial()->IsVisible()) << left;
    }
}

TEST_F(StatusBarTest, TheClosedSignShowsOnceNoTimeIsLeft)
{
    // The signs follow the time left when a frame runs, so each change of the time needs one
    // before it can be seen.
    PanelFrames(1);
    EXPECT_TRUE(Visible("lr_open"));
    EXPECT_FALSE(Visible("lr_closed"));
    Progress().mLevelTimeLeft = 0.0f;
    PanelFrames(1);
    EXPECT_FALSE(Visible("lr_open"));
    EXPECT_TRUE(Visible("lr_closed"));
}

TEST_F(StatusBarTest, TextsChangeOnlyWithTheirValues)
{
    // Set directly in the level data, the score reaches the text only through the panel's own
    // frame.
    Progress().mLevelData.mLevelScore = 40;
    PanelFrames(1);
    EXPECT_EQ(S("black_outline", "40"), Text("lr_score"));
    EXPECT_EQ(S("goal_outline", S("goal", "100").c_str()), Text("lr_goal_expert"));

    // Unchanged values leave the texts alone.
    Child("lr_score")->GetCast<TText>()->SetText("kept");
    // The marker would be overwritten by any rewrite, even one with the same value, which a
    // comparison with the proper text could not tell.
    Child("lr_goal_expert")->GetCast<TText>()->SetText("kept");
    PanelFrames(2);
    EXPECT_EQ("kept", Text("lr_score"));
    EXPECT_EQ("kept", Text("lr_goal_expert"));

    // Reaching the goal of 100 exactly is enough to switch the goal text over to the expert goal.
    Progress().mLevelData.mLevelScore = 100;
    PanelFrames(1);
    EXPECT_EQ(S("black_outline", "100"), Text("lr_score"));
    EXPECT_EQ(S("goal_outline", S("expert", "200").c_str()), Text("lr_goal_expert")) << "the goal is reached";
}

TEST_F(StatusBarTest, ShowWritesTheLevelAndSlidesUpHideTurnsItBack)
{
    // Made visible first, so that the check after Show proves the panel hides it.
    Child("lr_pause")->SetFlag(TWindow::kVisible, true);
    mPanel->Show();
    EXPECT_FALSE(Visible("lr_pause"));
    EXPECT_EQ(S("level", "14"), Text("lr_level"));
    EXPECT_EQ(S("level", "14"), Text("lr_level_shade"));
    EXPECT_EQ(768, mPanel->GetTop());

    // At 200 pixels a second each of these frames moves the panel 20 pixels, so two take it from
    // 768 to 728.
    PanelFrames(2);
    EXPECT_EQ(728, mPanel->GetTop());
    // Hiding in the middle of the slide ends the showing at once and turns around at 728: one
    // frame to 748, another to 768, without a jump to the top position first.
    mPanel->Hide();
    EXPECT_FALSE(mPanel->IsShowing());
    PanelFrames(1);
    EXPECT_EQ(748, mPanel->GetTop()) << "back down from where it was";
    PanelFrames(1);
    EXPECT_EQ(768, mPanel->GetTop());
    EXPECT_FALSE(mPanel->IsHiding());

    mPanel->Show();
    // The full 100 pixels take five frames. The sixth shows that the panel stops at 668 instead of
    // running past it.
    PanelFrames(6);
    EXPECT_EQ(668, mPanel->GetTop());
    EXPECT_FALSE(mPanel->IsShowing());
}

TEST_F(StatusBarTest, SpritesStandAtTheirWholePixelPositions)
{
    // Row 2 of the matrix holds the position. The layout's 60.7 is cut to 60, not rounded to 61.
    EXPECT_EQ(TVec3(60, 50, 1), mPanel->GetClockDial()->mDrawSpec.mMatrix[2]);
    EXPECT_EQ(TVec3(900, 50, 1), mPanel->GetLampStrip()->mDrawSpec.mMatrix[2]);
    EXPECT_EQ(0, mPanel->GetScoreCrop());
}

TEST_F(StatusBarTest, MissingChildrenAreNamedAndLeftOut)
{
    // The capture has to exist before the panel is made, because the messages come while it looks
    // for its children.
    Testing::TDebugCapture debug;
    TLRPanelStatus* bare = Make<TLRPanelStatus>(
        R"(LR_PanelStatus{ name = "bare", x = 0, y = 0, w = 100, h = 100, Window{ name = "lr_score" } })", "bare");
    ASSERT_NE(nullptr, bare);
    // lr_score is not in this list: it is there, but as a plain window, which gets a message of
    // its own.
    for (const char* child : {"lr_pause", "lr_level", "lr_level_shade", "lr_goal_expert", "lr_open", "lr_closed"})
        EXPECT_TRUE(debug.Contains(std::string("no child \"") + child + "\"")) << child;
    EXPECT_TRUE(debug.Contains("\"lr_score\" is not a text"));
    // No checks follow: showing, a score of 120 past the goal, a frame and hiding just have to run
    // through without the children. The frame calls the animation on this panel directly, as
    // mPanel is another one.
    bare->Show();
    Progress().mLevelData.mLevelScore = 120;
    Frame(100, [bare](float) { bare->OnTaskAnimate(); });
    bare->Hide();
}

} // namespace
} // namespace restaurant_test
