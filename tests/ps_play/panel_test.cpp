// The pirate ship's level panels on linear one-second curves: the board's flight and the fade,
// the ends of the two flights with their lamps, wink, buttons, fade count, closing lines and
// play-time metrics, a second press while the panel leaves, the texts of each mode, and a
// layout without the children.
#include <gtest/gtest.h>

#include <string>

#include "ox/gamestate.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "pirateship/play/panelfail.h"
#include "pirateship/play/panelstart.h"
#include "pirateship/play/panelwin.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "support/window_ground.h"

using namespace VT51;
using restaurant_test::Calls;
using restaurant_test::Playing;

namespace ps_test {
namespace {

constexpr const char* kDisappear = "audio/sfx/game_interface/panel_disappear";
constexpr const char* kAppear = "audio/sfx/game_interface/panel_appear";
constexpr const char* kPlayTime = "StoryModePlayTime";

// A panel of the type on the linear curves, its board "ps_panel" with the texts and the buttons.
std::string Layout(const char* type, const std::string& buttons = "")
{
    return restaurant_test::PanelLayout(type, "ps_panel", buttons);
}

// What one panel type is expected to do. Most tests loop over these rows and compare the live
// panel with them, so a changed panel means a changed row rather than a changed test.
struct TKind
{
    const char* type;
    std::string buttons;
    const char* hide;        // the script function's call
    const char* lamps;       // at a score below the expert goal
    // Tests read the first character to see whether there is a name, so a kind without such a
    // button needs "" here; a null pointer would be dereferenced.
    const char* shownButton; // visible only while in view ("" for none)
    float fadeAtStart;       // before the first frame
    // Compared as a whole with the recorded calls, so order, arguments and number all count.
    Calls closing;
};

// The one kind whose fade is already full before its first frame, and the one that allows the
// pause menu and the exit confirmation again before it unpauses the game.
const TKind kStart{
    TPSPanelStart::kTypeName,
    R"(Window{ name = "ps_start", x = 140, y = 220, w = 120, h = 50 },
        Window{ name = "ps_start_dis", x = 140, y = 220, w = 120, h = 50 },)",
    "PS_HideStartPanel()",
    "start",
    "",
    1.0f,
    {"SetPauseMenuCanShow(true)", "SetConfirmExitCanShow(true)", "SetGamePause(false)", "CloseWindow()"}};
const TKind kWin{TPSPanelWin::kTypeName,
                 "",
                 "PS_HideWinPanel()",
                 "goal",
                 "",
                 0.0f,
                 {"SetGamePause(false)", "PS_NextLevel()", "CloseWindow()"}};
const TKind kFail{TPSPanelFail::kTypeName,
                  R"(Window{ name = "ps_tryagain", x = 140, y = 220, w = 120, h = 50 },)",
                  "PS_HideFailPanel()",
                  "fail",
                  "ps_tryagain",
                  0.0f,
                  {"SetGamePause(false)", "PS_ResetLevel(true)", "CloseWindow()"}};
// Pointers to the rows themselves, not copies, so a test can single out a kind by address, as in
// kind == &kStart.
const TKind* const kKinds[] = {&kStart, &kWin, &kFail};

// Shared ground for the three panels: registered window types, recorded script calls and a level
// whose score lies between its two goals.
class PSPanelTest : public restaurant_test::WindowGround<PSTest>
{
protected:
    void SetUp() override
    {
        WindowGround::SetUp();
        AddWindowType<TPSPanelStart>();
        AddWindowType<TPSPanelWin>();
        AddWindowType<TPSPanelFail>();
        SpyOn({"SetGamePause", "SetPauseMenuCanShow", "SetConfirmExitCanShow", "PS_NextLevel", "PS_ResetLevel"});
        // With CloseWindow recorded instead of carried out, a panel that has finished its exit
        // stays in place, and the tests can still read its state until CloseTop().
        if (SpyCloseWindow())
            SpyOn({"CloseWindow"});
        Progress().SetCurrLevelNum(3);
        Progress().mLevelGoal = 100;
        Progress().mLevelExpert = 200;
        // 150 lies between the goal of 100 and the expert goal of 200, so the win panel is
        // expected to play "goal" unless a test sets another score.
        Progress().mLevelData.mLevelScore = 150;
        TGameState::GetInstance()->SetState(str(kPlayTime), str("0"));
    }

    // SetUp() asks this, not a constructor, so the override in a derived fixture takes effect.
    virtual bool SpyCloseWindow() const { return true; }
    TFlyingPanel* MakePanel(const TKind& kind) { return Make<TFlyingPanel>(Layout(kind.type, kind.buttons), "panel"); }
    // Past the end of a one-second curve.
    void ToTheEnd(TFlyingPanel* panel) { Frames(11, panel); }
    static std::string PlayTime() { return TGameState::GetInstance()->GetState(str(kPlayTime)).get_utf8(); }
};

TEST_F(PSPanelTest, TheBoardsCentreFollowsTheCurveAndTheFadeItsAlpha)
{
    for (const TKind* kind : kKinds)
    {
        SCOPED_TRACE(kind->type);
        TFlyingPanel* panel = MakePanel(*kind);
        ASSERT_NE(nullptr, panel);
        // Read before any frame has run: the start panel is at 1, the other two at 0. From the
        // first frame on, all three follow the same curve.
        EXPECT_EQ(kind->fadeAtStart, panel->GetFadeAlpha()) << "before the first frame";
        // A frame is a tenth of a second, so five frames reach the middle of the one-second curve,
        // where the fade is 0.5.
        Frames(5, panel);
        // The curve's centre (500, 300) less half the board.
        EXPECT_EQ(300, Child("ps_panel")->GetLeft());
        EXPECT_EQ(150, Child("ps_panel")->GetTop());
        EXPECT_NEAR(0.5f, panel->GetFadeAlpha(), 0.01f);
        ToTheEnd(panel);
        // The curve ends at centre (1000, 600); less half of the 400 by 300 board, that is (800,
        // 450).
        EXPECT_EQ(800, Child("ps_panel")->GetLeft());
        EXPECT_EQ(450, Child("ps_panel")->GetTop());
        // The next kind uses the same window names, so this panel has to go before Child() looks
        // them up again.
        CloseTop();
    }
}

TEST_F(PSPanelTest, TheLampsLightAfterTheEntryAndTheFadeCountRisesOnce)
{
    for (const TKind* kind : kKinds)
    {
        SCOPED_TRACE(kind->type);
        // The count lives outside the panel, so each kind starts from a known zero whatever the
        // one before left behind.
        Utils().SetFadeCount(0);
        TFlyingPanel* panel = MakePanel(*kind);
        ASSERT_NE(nullptr, panel);
        // Nine frames stop at 0.9 seconds, clearly inside the entry. The tenth would land right on
        // the curve's end, where rounding could decide the result, so the tests step over it with
        // two frames at once.
        for (int frame = 0; frame < 9; ++frame)
        {
            Frames(1, panel);
            EXPECT_FALSE(panel->GetLamp()->IsVisible());
            if (*kind->shownButton)
            {
                EXPECT_FALSE(Visible(kind->shownButton)) << "hidden during the whole entry";
            }
        }
        EXPECT_EQ(0, Utils().GetFadeCount());
        Frames(2, panel);
        EXPECT_EQ(TFlyingPanel::kShown, panel->GetState());
        EXPECT_TRUE(panel->GetLamp()->IsVisible());
        EXPECT_EQ(kind->lamps, Playing(panel->GetLamp()));
        EXPECT_EQ(TVec3(300, 200, 1), panel->GetLamp()->mDrawSpec.mMatrix[2]);
        if (*kind->shownButton)
        {
            EXPECT_TRUE(Visible(kind->shownButton));
        }
        // Ten more frames at rest would show a count that rises on every frame instead of once at
        // the end of the entry.
        Frames(10, panel);
        EXPECT_EQ(1, Utils().GetFadeCount()) << "raised once";
        EXPECT_TRUE(TakeCalls().empty());
        CloseTop();
    }
}

TEST_F(PSPanelTest, TheExitEndRunsTheClosingLinesInOrderOnceAndLowersTheFadeCount)
{
    for (const TKind* kind : kKinds)
    {
        SCOPED_TRACE(kind->type);
        Utils().SetFadeCount(0);
        TFlyingPanel* panel = MakePanel(*kind);
        ASSERT_NE(nullptr, panel);
        ToTheEnd(panel);
        Run(kind->hide);
        // No frame has run since the press: the state, the lamps and the button must change within
        // the script call itself.
        EXPECT_EQ(TFlyingPanel::kLeaving, panel->GetState());
        EXPECT_FALSE(panel->GetLamp()->IsVisible());
        if (*kind->shownButton)
        {
            EXPECT_FALSE(Visible(kind->shownButton)) << "hidden as soon as the panel leaves";
        }
        Frames(9, panel);
        EXPECT_TRUE(TakeCalls().empty()) << "only once the board has left";
        EXPECT_EQ(1, Utils().GetFadeCount());
        Frames(2, panel);
        EXPECT_EQ(kind->closing, TakeCalls());
        EXPECT_EQ(0, Utils().GetFadeCount());
        EXPECT_EQ(TFlyingPanel::kClosed, panel->GetState());
        // The panel is closed but still exists because CloseWindow is only recorded, so its script
        // function can be called again and must add no calls.
        Run(kind->hide);
        Frames(12, panel);
        EXPECT_TRUE(TakeCalls().empty()) << "a press once gone does nothing";
        CloseTop();
    }
}

TEST_F(PSPanelTest, ASecondPressWhileLeavingRestartsTheExitAndItsLinesRunOnce)
{
    for (const TKind* kind : kKinds)
    {
        SCOPED_TRACE(kind->type);
        TFlyingPanel* panel = MakePanel(*kind);
        ASSERT_NE(nullptr, panel);
        ToTheEnd(panel);
        // Sounds add up over the kinds in this loop, so the two presses are counted from here.
        const int sounds = Played(kDisappear);
        Run(kind->hide);
        Frames(5, panel);
        EXPECT_NEAR(0.5f, panel->GetFadeAlpha(), 0.01f);
        Run(kind->hide);
        EXPECT_EQ(sounds + 2, Played(kDisappear));
        Frames(1, panel);
        // One frame into a fresh exit gives 0.9. Had the first exit simply gone on, six frames in
        // all would have brought the fade down to 0.4.
        EXPECT_NEAR(0.9f, panel->GetFadeAlpha(), 0.01f) << "the exit started again";
        // Nine frames since the second press, though fourteen since the first: the closing lines
        // must wait for the restarted exit.
        Frames(8, panel);
        EXPECT_TRUE(TakeCalls().empty());
        Frames(2, panel);
        EXPECT_EQ(kind->closing, TakeCalls());
        // Extra frames to catch a second set of closing lines, one for each press.
        Frames(5, panel);
        EXPECT_TRUE(TakeCalls().empty());
        CloseTop();
    }
}

TEST_F(PSPanelTest, APressWhileEnteringLightsNoLampsAndLeavesAnotherPanelsFadeCount)
{
    for (const TKind* kind : kKinds)
    {
        SCOPED_TRACE(kind->type);
        Utils().SetFadeCount(1); // another panel's
        TFlyingPanel* panel = MakePanel(*kind);
        ASSERT_NE(nullptr, panel);
        // Four frames are 0.4 seconds, so the press comes before the entry has ended and before
        // the panel has raised the fade count.
        Frames(4, panel);
        Run(kind->hide);
        Frames(12, panel);
        EXPECT_FALSE(panel->GetLamp()->IsVisible());
        EXPECT_EQ("", Playing(panel->GetLamp()));
        EXPECT_EQ(kind->closing, TakeCalls());
        // This panel never added its own count, so its exit must not take one away; otherwise the
        // other panel's 1 would drop to 0.
        EXPECT_EQ(1, Utils().GetFadeCount());
        CloseTop();
    }
}

TEST_F(PSPanelTest, TheWinLampsPlayExpertFromTheExpertGoalOn)
{
    // The expert goal is 200 and counts as reached at exactly that score; 199 still plays "goal",
    // as does 100, the level goal itself.
    const struct
    {
        unsigned score;
        const char* lamps;
    } cases[] = {{200, "expert"}, {201, "expert"}, {199, "goal"}, {100, "goal"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.score);
        Progress().mLevelData.mLevelScore = c.score;
        TFlyingPanel* panel = MakePanel(kWin);
        ASSERT_NE(nullptr, panel);
        ToTheEnd(panel);
        EXPECT_EQ(c.lamps, Playing(panel->GetLamp()));
        CloseTop();
    }
}

TEST_F(PSPanelTest, MainTextsComeFromTheModesLabelsOfTheLevel)
{
    const struct
    {
        int mode;
        unsigned level;
        const TKind* kind;
        const char* label;
    } cases[] = {
        {0, 3, &kStart, "story_3_intro"},
        {1, 7, &kStart, "expert_7_intro"},
        {0, 4, &kWin, "story_4_succeed"},
        {1, 9, &kFail, "expert_9_fail"},
    };
    // One spreadsheet row for each label, with the label in the first cell and its text in the
    // second, so every case has a text of its own.
    std::string rows;
    for (const auto& c : cases)
        rows += std::string("<Row><Cell><Data ss:Type=\"String\">") + c.label +
                "</Data></Cell><Cell><Data ss:Type=\"String\">text of " + c.label + "</Data></Cell></Row>";
    mFiles.Add("test_strings.xml", R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="strings"><Table>)" +
                                       rows + "</Table></Worksheet></Workbook>");
    // The strings must be merged before any panel is made, because the texts are checked straight
    // after creation with no frame run.
    ASSERT_TRUE(TPlatform::GetInstance()->GetStringTable()->MergeStringTable("test_strings.xml"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Progress().mGameMode = Progress().mModeIndex = c.mode;
        Progress().Mode().mCurrLevel = c.level;
        MakePanel(*c.kind);
        EXPECT_EQ(std::string("text of ") + c.label, Text("main_text"));
        EXPECT_EQ(std::string("text of ") + c.label, Text("main_text_shadow"));
        CloseTop();
    }
}

TEST_F(PSPanelTest, TheStartButtonShowsOnEveryFrameOfBothFlightsAndIsDisabledByThePress)
{
    // GetWink() needs the start panel's own type. The cast fits because kStart names that type in
    // its layout, and a null result stays null for the check below.
    auto* panel = static_cast<TPSPanelStart*>(MakePanel(kStart));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(1, Played(kAppear));
    // Neither flight has begun: the button appears only with the first frame.
    EXPECT_FALSE(Visible("ps_start"));
    Frames(1, panel);
    EXPECT_TRUE(Visible("ps_start"));
    EXPECT_FALSE(Visible("ps_start_dis"));
    EXPECT_FALSE(panel->GetWink()->IsVisible());
    ToTheEnd(panel);
    EXPECT_TRUE(panel->GetWink()->IsVisible());
    EXPECT_EQ("main", Playing(panel->GetWink()));
    EXPECT_EQ(TVec3(700, 320, 1), panel->GetWink()->mDrawSpec.mMatrix[2]);

    Run(kStart.hide);
    // The press itself swaps the buttons and hides the wink, before another frame runs.
    EXPECT_FALSE(panel->GetWink()->IsVisible());
    EXPECT_FALSE(Visible("ps_start"));
    EXPECT_TRUE(Visible("ps_start_dis"));
    // The swap lasts only until the next frame, since each frame of the exit shows the enabled
    // button again. Nine frames keep the check within the flight.
    for (int frame = 0; frame < 9; ++frame)
    {
        Frames(1, panel);
        EXPECT_TRUE(Visible("ps_start")) << "re-shown while the board leaves";
        EXPECT_FALSE(Visible("ps_start_dis"));
    }
}

TEST_F(PSPanelTest, OnlyTheStartPanelsEndSwitchesThePlayTimeToTheStoryLevel)
{
    for (const TKind* kind : kKinds)
    {
        SCOPED_TRACE(kind->type);
        // The start panel comes first in the loop and leaves "1" behind, which would fail the
        // checks for the win and fail panels.
        TGameState::GetInstance()->SetState(str(kPlayTime), str("0"));
        TFlyingPanel* panel = MakePanel(*kind);
        ASSERT_NE(nullptr, panel);
        ToTheEnd(panel);
        Run(kind->hide);
        Frames(9, panel);
        EXPECT_EQ("0", PlayTime());
        Frames(2, panel);
        EXPECT_EQ(kind == &kStart ? "1" : "0", PlayTime());
        CloseTop();
    }
}

TEST_F(PSPanelTest, MissingChildrenAreNamedAndLeftOut)
{
    for (const TKind* kind : kKinds)
    {
        SCOPED_TRACE(kind->type);
        // Set up before the panel is made, so that messages written during its creation are
        // caught, and renewed for each kind.
        Testing::TDebugCapture debug;
        auto* panel = Make<TFlyingPanel>(std::string(kind->type) + R"({ name = "panel", x = 0, y = 0, w = 1024,
          h = 768, enter_curve = "config/curves/test_panel_enter.xml",
          exit_curve = "config/curves/test_panel_exit.xml" })",
                                         "panel");
        ASSERT_NE(nullptr, panel);
        for (const char* child : {"ps_panel", "main_text", "main_text_shadow"})
            EXPECT_TRUE(debug.Contains(std::string("\"") + child + "\"")) << child;
        if (*kind->shownButton)
        {
            EXPECT_TRUE(debug.Contains(std::string("\"") + kind->shownButton + "\""));
        }
        if (kind == &kStart)
        {
            EXPECT_TRUE(debug.Contains("\"ps_start\""));
            EXPECT_TRUE(debug.Contains("\"ps_start_dis\""));
        }
        // Without the board, the texts and the buttons, both flights must still run to the end and
        // give the full closing calls.
        ToTheEnd(panel);
        Run(kind->hide);
        ToTheEnd(panel);
        EXPECT_EQ(kind->closing, TakeCalls());
        CloseTop();
    }
}

// The window library's own "CloseWindow()": the modal closes on the window manager's next pass.
class PSPanelCloseTest : public PSPanelTest
{
protected:
    bool SpyCloseWindow() const override { return false; }
};

TEST_F(PSPanelCloseTest, ThePanelOutlivesCloseWindowAndTakesItsScriptFunctionAlong)
{
    TFlyingPanel* panel = MakePanel(kWin);
    ASSERT_NE(nullptr, panel);
    ToTheEnd(panel);
    Run(kWin.hide);
    ToTheEnd(panel);
    // The exit has ended and CloseWindow has been called, yet the panel is still found, as only
    // the window manager's update removes it.
    EXPECT_EQ(panel, Child("panel")) << "the steps after CloseWindow ran on a live panel";
    mWindows->Update(0.1f);
    mWindows->Update(0.1f);
    EXPECT_EQ(nullptr, Child("panel"));
    lua_State* L = mScript->GetOwnState();
    lua_getglobal(L, TPSPanelWin::kScriptFunction);
    // lua_getglobal pushes nil for a name that is not set, so this shows that the script function
    // went with its panel. The pop below then leaves the stack as it was.
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
}

} // namespace
} // namespace ps_test
