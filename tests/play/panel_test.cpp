// The level panels on linear one-second curves: the slide and the fade, the ends of the two
// animations with their lamps, fade count and commands, a Hide during either animation, the
// texts, the start button, and the panel's life after "CloseWindow()".
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// The tutorial starts the start panel asks for.
std::vector<int> gTutorialStarts;

// The start panel calls through a plain function pointer, which cannot carry a capture, so the
// levels are collected in a global list.
void RecordTutorialStart(int level)
{
    gTutorialStarts.push_back(level);
}

constexpr const char* kDisappear = "audio/sfx/game_interface/panel_disappear";
constexpr const char* kAppear = "audio/sfx/game_interface/panel_appear";

// A panel of the type on the linear curves, its board "lr_panel" with the texts and the buttons.
std::string Layout(const char* type, const std::string& buttons = "")
{
    return restaurant_test::PanelLayout(type, "lr_panel", buttons);
}

// The enabled and the disabled button cover the same rectangle; the panel shows one or the other.
const std::string kStartButtons = R"(Window{ name = "lr_start", x = 140, y = 220, w = 120, h = 50 },
        Window{ name = "lr_start_dis", x = 140, y = 220, w = 120, h = 50 },)";

// What sets one panel type apart from the others, so that a test can run the same steps over all
// of them. An absent button is an empty string and not null, because the tests read its first
// character. The exit calls are listed in the order they must run.
struct TKind
{
    const char* type;
    std::string buttons;
    const char* hide;        // the script function
    const char* lamp;        // at a score below the expert goal
    const char* shownButton; // visible only while in view ("" for none)
    Calls exitCalls;
};

// The order matters: tests take the start panel as entry 0 and the fail panel as entry 3, and the
// fade counts expected at resume are listed in parallel.
const TKind kKinds[] = {
    {TLRPanelStart::kTypeName,
     kStartButtons,
     "LR_HideStartPanel()",
     "start",
     "",
     {"SetPauseMenuCanShow(true)", "SetConfirmExitCanShow(true)", "SetGamePause(false)", "CloseWindow()"}},
    {TLRPanelWin::kTypeName,
     "",
     "LR_HideWinPanel()",
     "goal",
     "",
     {"SetGamePause(false)", "LR_NextLevel()", "CloseWindow()"}},
    {TLRPanelWinFP::kTypeName,
     R"(Window{ name = "lr_continue", x = 140, y = 220, w = 120, h = 50 },)",
     "LR_HideWinFPPanel()",
     "goal",
     "lr_continue",
     {"SetGamePause(false)", "LR_ToMainMenu()", "CloseWindow()"}},
    {TLRPanelFail::kTypeName,
     R"(Window{ name = "lr_tryagain", x = 140, y = 220, w = 120, h = 50 },)",
     "LR_HideFailPanel()",
     "fail",
     "lr_tryagain",
     {"SetGamePause(false)", "LR_ResetLevel(true)", "CloseWindow()"}},
};

// Sets the score to 150, between the goal of 100 and the expert goal of 200, so the won panels
// light "goal" unless a test changes it. With "CloseWindow" recorded instead of run, a panel stays
// alive after its exit and the test removes it with CloseTop().
class PanelTest : public PlayWindowTest
{
protected:
    void SetUp() override
    {
        PlayWindowTest::SetUp();
        // The base class has set up its recorders without "CloseWindow"; this second call adds it
        // if the class asks for it.
        Spy(SpyCloseWindow());
        gTutorialStarts.clear();
        // The pointer is static and would outlast the test, so the old one is kept here and put
        // back in TearDown.
        mStarter = std::exchange(TLRPanelStart::sStartTutorial, &RecordTutorialStart);
        Progress().SetCurrLevelNum(11);
        Progress().mLevelGoal = 100;
        Progress().mLevelExpert = 200;
        Progress().mLevelData.mLevelScore = 150;
    }

    void TearDown() override
    {
        TLRPanelStart::sStartTutorial = mStarter;
        PlayWindowTest::TearDown();
    }

    virtual bool SpyCloseWindow() const { return true; }
    TFlyingPanel* MakePanel(const TKind& kind) { return Make<TFlyingPanel>(Layout(kind.type, kind.buttons), "panel"); }
    void Hide(const TKind& kind) { mScript->DoLuaString(str(kind.hide), -1, 0); }
    // Past the end of a one-second curve.
    void ToTheEnd(TFlyingPanel* panel) { Frames(11, panel); }

    void (*mStarter)(int) = nullptr;
};

// Five frames of 0.1 s are half of the one-second curve. On a linear curve that puts the fade at
// 0.5, with the panel still entering.
TEST_F(PanelTest, HalfWayTheBodyAndTheFadeAreHalfWayAlongTheCurves)
{
    for (const TKind& kind : kKinds)
    {
        SCOPED_TRACE(kind.type);
        TFlyingPanel* panel = MakePanel(kind);
        ASSERT_NE(nullptr, panel);
        Frames(5, panel);
        // The body's centre at (500, 300).
        EXPECT_EQ(300, Child("lr_panel")->GetLeft());
        // A body of 400 by 300 centred at (500, 300) has its left edge at 500 - 200 = 300 and its
        // top at 300 - 150 = 150.
        EXPECT_EQ(150, Child("lr_panel")->GetTop());
        EXPECT_NEAR(0.5f, panel->GetFadeAlpha(), 0.01f);
        EXPECT_EQ(TFlyingPanel::kEntering, panel->GetState());
        // The next panel uses the same window names, so this one has to go before Child() can find
        // the right one.
        CloseTop();
    }
}

// The lamp and the wink share a clock of their own. Pausing it must not hold back the slide or the
// fade, which reach the same half-way values as without the pause.
TEST_F(PanelTest, PausedPanelSpritesStandStillWhileThePanelMoves)
{
    TLRPanelStart* panel = static_cast<TLRPanelStart*>(MakePanel(kKinds[0]));
    ASSERT_NE(nullptr, panel);
    const TClockPtr& spriteClock = Utils().GetTimer(TUtils::kPanelSpriteClock).GetClock();
    EXPECT_EQ(spriteClock, panel->GetLamp()->GetClock());
    EXPECT_EQ(spriteClock, panel->GetWink()->GetClock());
    Utils().SetPanelSpritePause(true);
    Frames(5, panel);
    EXPECT_NEAR(0.5f, panel->GetFadeAlpha(), 0.01f) << "the panel moves on timer 4";
    EXPECT_EQ(300, Child("lr_panel")->GetLeft());
}

TEST_F(PanelTest, TheEnterEndLightsTheLampAndRaisesTheFadeCountOnce)
{
    for (const TKind& kind : kKinds)
    {
        SCOPED_TRACE(kind.type);
        // Started from zero for each panel, so that the count below shows what this panel alone
        // has added.
        Utils().SetFadeCount(0);
        TFlyingPanel* panel = MakePanel(kind);
        ASSERT_NE(nullptr, panel);
        if (*kind.shownButton)
        {
            EXPECT_FALSE(Visible(kind.shownButton)) << "hidden while entering";
        }
        // At 0.9 s the panel is still entering: no lamp and no fade count yet.
        Frames(9, panel);
        EXPECT_FALSE(panel->GetLamp()->IsVisible());
        EXPECT_EQ(0, Utils().GetFadeCount());
        // Ten more frames run far beyond the end of the entry, so raising the count again on a
        // later frame would show as 2.
        Frames(10, panel);
        EXPECT_EQ(TFlyingPanel::kShown, panel->GetState());
        EXPECT_EQ(1, Utils().GetFadeCount());
        EXPECT_TRUE(panel->GetLamp()->IsVisible());
        EXPECT_EQ(kind.lamp, Playing(panel->GetLamp()));
        EXPECT_EQ(TVec3(300, 200, 1), panel->GetLamp()->mDrawSpec.mMatrix[2]);
        if (*kind.shownButton)
        {
            EXPECT_TRUE(Visible(kind.shownButton));
        }
        EXPECT_TRUE(TakeCalls().empty());
        CloseTop();
    }
}

// The commands belong to the end of the exit and not to the hide: nothing is recorded after nine
// frames, and the whole list is there after two more. The lamp and the button go at once, while
// the fade count stays at 1 until the end.
TEST_F(PanelTest, TheExitEndRunsTheCommandsInOrderAndLowersTheFadeCount)
{
    for (const TKind& kind : kKinds)
    {
        SCOPED_TRACE(kind.type);
        Utils().SetFadeCount(0);
        TFlyingPanel* panel = MakePanel(kind);
        ASSERT_NE(nullptr, panel);
        ToTheEnd(panel);
        Hide(kind);
        EXPECT_EQ(TFlyingPanel::kLeaving, panel->GetState());
        EXPECT_FALSE(panel->GetLamp()->IsVisible());
        if (*kind.shownButton)
        {
            EXPECT_FALSE(Visible(kind.shownButton)) << "hidden again as the panel leaves";
        }
        Frames(9, panel);
        EXPECT_TRUE(TakeCalls().empty());
        EXPECT_EQ(1, Utils().GetFadeCount());
        Frames(2, panel);
        EXPECT_EQ(kind.exitCalls, TakeCalls());
        EXPECT_EQ(0, Utils().GetFadeCount());
        EXPECT_EQ(TFlyingPanel::kClosed, panel->GetState());
        Frames(3, panel);
        EXPECT_TRUE(TakeCalls().empty()) << "the commands run once";
        CloseTop();
    }
}

// The won panel lowers the fade count before its closing lines lead on to the next level; the
// other panels lower it after theirs. The closing lines see the count as it then stands.
TEST_F(PanelTest, TheWonPanelLowersTheFadeCountBeforeItsClosingLines)
{
    // The second entry, the won panel, is the one that has already lowered its count when the game
    // resumes.
    const int kCountAtResume[] = {1, 0, 1, 1}; // as kKinds
    for (size_t i = 0; i < std::size(kKinds); ++i)
    {
        const TKind& kind = kKinds[i];
        SCOPED_TRACE(kind.type);
        Utils().SetFadeCount(0);
        TFlyingPanel* panel = MakePanel(kind);
        ASSERT_NE(nullptr, panel);
        ToTheEnd(panel);
        ASSERT_EQ(1, Utils().GetFadeCount());
        SpyOn({"FadeCountAtResume"});
        // Replaces the recorder of SetGamePause by a script function that passes on the fade count
        // of that very moment. Reading the count after the exit would give 0 for every panel and
        // hide the difference.
        Run("function SetGamePause() FadeCountAtResume(GetFadeCount()) end");
        Hide(kind);
        ToTheEnd(panel);
        const Calls calls = TakeCalls();
        const std::string resumed = "FadeCountAtResume(" + std::to_string(kCountAtResume[i]) + ")";
        // Searched for rather than compared as a whole, since the panel's other closing commands
        // are recorded in the same list.
        EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), resumed)) << testing::PrintToString(calls);
        EXPECT_EQ(0, Utils().GetFadeCount());
        // Puts the plain recorders back over the script function, so that the next panel starts
        // with them.
        Spy(true);
        CloseTop();
    }
}

// A panel hidden before its entry has ended has not raised the fade count, so it must not lower it
// either. The count starts at 1 for another panel and must still be 1 after the exit, though the
// closing commands run as usual.
TEST_F(PanelTest, AHideWhileEnteringLightsNoLampAndLeavesTheFadeCount)
{
    for (const TKind& kind : kKinds)
    {
        SCOPED_TRACE(kind.type);
        Utils().SetFadeCount(1); // another panel's
        TFlyingPanel* panel = MakePanel(kind);
        ASSERT_NE(nullptr, panel);
        Frames(4, panel);
        Hide(kind);
        // Looks after each single frame, so a lamp or button that showed for just one frame would
        // be caught. Twelve frames also take the exit past its end.
        for (int frame = 0; frame < 12; ++frame)
        {
            Frames(1, panel);
            EXPECT_FALSE(panel->GetLamp()->IsVisible());
            if (*kind.shownButton)
            {
                EXPECT_FALSE(Visible(kind.shownButton));
            }
        }
        // An empty name means that no lamp animation was started, not merely that the lamp was
        // hidden.
        EXPECT_EQ("", Playing(panel->GetLamp()));
        EXPECT_EQ(kind.exitCalls, TakeCalls());
        EXPECT_EQ(1, Utils().GetFadeCount());
        CloseTop();
    }
}

// Hides the panel three times: at rest, half-way through the exit and after its end. The closing
// commands, the sound and, for the start panel, the tutorial start must each come from the first
// one alone.
TEST_F(PanelTest, ASecondHideWhileLeavingIsIgnored)
{
    for (const TKind& kind : kKinds)
    {
        SCOPED_TRACE(kind.type);
        gTutorialStarts.clear();
        TFlyingPanel* panel = MakePanel(kind);
        ASSERT_NE(nullptr, panel);
        ToTheEnd(panel);
        Hide(kind);
        Frames(5, panel);
        Hide(kind);
        // An exit begun anew would have put the fade back to its starting value; 0.5 shows that
        // the five frames already run still count.
        EXPECT_NEAR(0.5f, panel->GetFadeAlpha(), 0.01f) << "the exit goes on";
        // With the five before, this makes eleven frames, just past the end of the first exit.
        Frames(6, panel);
        EXPECT_EQ(kind.exitCalls, TakeCalls());
        Hide(kind);
        Frames(3, panel);
        EXPECT_TRUE(TakeCalls().empty());
        EXPECT_EQ(1, Played(kDisappear)); // the window manager's pass in CloseTop ends the sound's wait
        // Made into a string so that the text is compared and not the two pointers.
        const bool start = kind.type == std::string(TLRPanelStart::kTypeName);
        EXPECT_EQ(start ? std::vector<int>{11} : std::vector<int>{}, gTutorialStarts);
        CloseTop();
    }
}

// The expert goal itself counts as reached: a score of 200 lights "expert" and 199 still lights
// "goal".
TEST_F(PanelTest, TheWonLampsPlayExpertFromTheExpertGoalOn)
{
    const struct
    {
        unsigned score;
        const char* lamp;
    } cases[] = {{200, "expert"}, {250, "expert"}, {199, "goal"}, {100, "goal"}};
    for (const char* type : {TLRPanelWin::kTypeName, TLRPanelWinFP::kTypeName})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(type) + " at " + std::to_string(c.score));
            Progress().mLevelData.mLevelScore = c.score;
            TFlyingPanel* panel = Make<TFlyingPanel>(Layout(type), "panel");
            ASSERT_NE(nullptr, panel);
            ToTheEnd(panel);
            EXPECT_EQ(c.lamp, Playing(panel->GetLamp()));
            CloseTop();
        }
}

// A label is made of the mode, the level number and the panel's ending: mode 1 with level 12 on
// the fail panel gives expert_12_fail. The same text must reach both the main text and its shadow.
TEST_F(PanelTest, MainTextsComeFromTheModesLabelsOfTheLevel)
{
    // Adds two rows for level 23 with texts that differ by mode, so a panel that took the other
    // mode's label would be noticed.
    mFiles.Add("test_strings.xml", R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="strings"><Table>
  <Row><Cell><Data ss:Type="String">story_23_intro</Data></Cell><Cell><Data ss:Type="String">story intro</Data></Cell></Row>
  <Row><Cell><Data ss:Type="String">expert_23_intro</Data></Cell><Cell><Data ss:Type="String">expert intro</Data></Cell></Row>
 </Table></Worksheet>
</Workbook>)");
    ASSERT_TRUE(TPlatform::GetInstance()->GetStringTable()->MergeStringTable("test_strings.xml"));
    const struct
    {
        int mode;
        unsigned level;
        const char* type;
        std::string text;
    } cases[] = {
        {0, 23, TLRPanelStart::kTypeName, "story intro"},
        {1, 23, TLRPanelStart::kTypeName, "expert intro"},
        {0, 11, TLRPanelWin::kTypeName, S("story_11_succeed")},
        {1, 12, TLRPanelFail::kTypeName, S("expert_12_fail")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " level " + std::to_string(c.level));
        Progress().mGameMode = Progress().mModeIndex = c.mode;
        Progress().Mode().mCurrLevel = c.level;
        Make<TFlyingPanel>(Layout(c.type), "panel");
        EXPECT_EQ(c.text, Text("main_text"));
        EXPECT_EQ(c.text, Text("main_text_shadow"));
        CloseTop();
    }
}

// Follows the button through the panel's life: hidden until the first frame, enabled during the
// entry, and replaced by the disabled one from the hide on. The wink waits for the end of the
// entry and goes again with the hide.
TEST_F(PanelTest, TheStartPanelsButtonShowsFromTheFirstFrameAndStaysDisabledOnceLeft)
{
    const TKind& start = kKinds[0];
    auto* panel = static_cast<TLRPanelStart*>(MakePanel(start));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(1, Played(kAppear));
    EXPECT_FALSE(Visible("lr_start"));
    Frames(1, panel);
    EXPECT_TRUE(Visible("lr_start"));
    EXPECT_FALSE(Visible("lr_start_dis"));
    EXPECT_FALSE(panel->GetWink()->IsVisible());
    ToTheEnd(panel);
    EXPECT_TRUE(panel->GetWink()->IsVisible());
    EXPECT_EQ("main", Playing(panel->GetWink()));
    EXPECT_EQ(TVec3(700, 320, 1), panel->GetWink()->mDrawSpec.mMatrix[2]);
    EXPECT_TRUE(gTutorialStarts.empty());

    Hide(start);
    // The tutorial is asked for by the hide itself, with the current level, before any frame of
    // the exit has run.
    EXPECT_EQ(std::vector<int>{11}, gTutorialStarts);
    EXPECT_FALSE(panel->GetWink()->IsVisible());
    // Eight frames stay inside the one-second exit, so each check sees a panel that is still
    // leaving.
    for (int frame = 0; frame < 8; ++frame)
    {
        Frames(1, panel);
        EXPECT_FALSE(Visible("lr_start"));
        EXPECT_TRUE(Visible("lr_start_dis"));
    }
}

// The window library's own "CloseWindow()": the modal closes on the window manager's next pass.
class PanelCloseTest : public PanelTest
{
protected:
    // Keeps the library's real "CloseWindow()" in place, while the other commands are still
    // recorded.
    bool SpyCloseWindow() const override { return false; }
};

// The start panel lowers its fade count after "CloseWindow()", so it must still exist at that
// point. The count of 0 shows that the later steps ran, and the second modal shows that the
// panel's window was still open.
TEST_F(PanelCloseTest, ThePanelOutlivesCloseWindowUntilTheWindowManagersNextPass)
{
    Utils().SetFadeCount(0);
    TFlyingPanel* panel = MakePanel(kKinds[0]);
    ASSERT_NE(nullptr, panel);
    ToTheEnd(panel);
    EXPECT_EQ(1, Utils().GetFadeCount());
    Hide(kKinds[0]);
    ToTheEnd(panel);
    // The steps after "CloseWindow()" ran on a live panel.
    EXPECT_EQ(0, Utils().GetFadeCount());
    EXPECT_EQ(panel, Child("panel"));
    EXPECT_EQ(2, mWindows->GetModalCount());

    mWindows->Update(0.1f);
    mWindows->Update(0.1f);
    EXPECT_EQ(nullptr, Child("panel"));
    EXPECT_EQ(1, mWindows->GetModalCount());
    lua_State* L = mScript->GetOwnState();
    // A missing global is pushed as nil, so there is one value to pop in either case and the stack
    // stays balanced.
    lua_getglobal(L, TLRPanelStart::kScriptFunction);
    EXPECT_TRUE(lua_isnil(L, -1)) << "the script function goes with the panel";
    lua_pop(L, 1);
}

// Builds the fail panel from a layout with no children at all. It must name each one it misses in
// the debug output and still go through entry, hide and closing commands like a complete panel.
TEST_F(PanelTest, MissingChildrenAreNamedAndLeftOut)
{
    Testing::TDebugCapture debug;
    auto* panel = Make<TFlyingPanel>(R"(LR_PanelFail{ name = "panel", x = 0, y = 0, w = 1024, h = 768,
      enter_curve = "config/curves/test_panel_enter.xml", exit_curve = "config/curves/test_panel_exit.xml" })",
                                     "panel");
    ASSERT_NE(nullptr, panel);
    // The quotes are part of the search: without them "main_text" would also be found inside
    // "main_text_shadow".
    for (const char* child : {"lr_panel", "main_text", "main_text_shadow", "lr_tryagain"})
        EXPECT_TRUE(debug.Contains(std::string("\"") + child + "\"")) << child;
    ToTheEnd(panel);
    Hide(kKinds[3]);
    ToTheEnd(panel);
    EXPECT_EQ(kKinds[3].exitCalls, TakeCalls());
}

} // namespace
} // namespace restaurant_test
