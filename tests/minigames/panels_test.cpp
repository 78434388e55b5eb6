// The minigames' start, continue and fail panels, all twelve members, on linear one-second
// curves: what each code of the script function leads to (signed or unsigned), the lamps and
// the fade count at the end of the entry, a Hide while entering, the start button, the message
// texts, the timer the panels run on, missing children, and the script function's life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/framework/panels.h"
#include "minigames/framework/tutorial.h"
#include "ox/button.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "support/debug_capture.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"

using namespace VT51;
using restaurant_test::Calls;
using restaurant_test::Playing;

namespace minigame_test {
namespace {

// Sound names given to Played, which counts plays over a whole test. A test with several panels
// therefore compares counts before and after.
constexpr const char* kAppear = "audio/sfx/game_interface/panel_appear";
constexpr const char* kDisappear = "audio/sfx/game_interface/panel_disappear";

// The kind decides which calls a panel makes at its end, which message windows its layout holds
// and which lamp animation plays. Continue and fail share the end calls and the "goal" lamp, while
// a start panel has its own of both.
enum eKind
{
    kStart,
    kContinue,
    kFail,
};

// One row describes one panel class, so the tests can loop over the panels and name the failing
// one through SCOPED_TRACE.
struct TMember
{
    const char* type; // the window type
    const char* className;
    eKind kind;
    const char* hide;     // the script function
    // Continue and fail have different keys although both show the text in the window msg_end.
    const char* labelKey; // where the game's level stored the message label
    const char* prefix;   // of the screen's script functions
    // True where the script's number is read as unsigned, so -1 becomes 0. Where it is false, -1
    // stays -1. The two readings differ only for negative codes in these tests.
    bool unsignedCode;
};

// Some tests pick members by index, so the order matters: four games of three rows each, start,
// continue, fail. Index 3 is Hog's start panel, 6 the stacker's, 9 Ua's, and 10 is Ua's continue
// panel. A row inserted in the middle would silently change what those tests check.
const TMember kMembers[] = {
    {"FpPanelStart", "TVLFpPanelStart", kStart, "HideFpStartPanel", "fp_msg_start", "Fp", false},
    {"FpPanelContinue", "TVLFpPanelContinue", kContinue, "HideFpContinuePanel", "fp_msg_end", "Fp", true},
    {"FpPanelFail", "TVLFpPanelFail", kFail, "HideFpFailPanel", "fp_msg_end_fail", "Fp", true},
    {"HogPanelStart", "TVLHogPanelStart", kStart, "HideHogStartPanel", "hog_msg_start", "Hog", false},
    {"HogPanelContinue", "TVLHogPanelContinue", kContinue, "HideHogContinuePanel", "hog_msg_end", "Hog", false},
    {"HogPanelFail", "TVLHogPanelFail", kFail, "HideHogFailPanel", "hog_msg_end_fail", "Hog", false},
    {"StackerPanelStart", "TVLStackerPanelStart", kStart, "HideStackerStartPanel", "st_msg_start", "Stacker", false},
    {"StackerPanelContinue", "TVLStackerPanelContinue", kContinue, "HideStackerContinuePanel", "st_msg_end", "Stacker",
     true},
    {"StackerPanelFail", "TVLStackerPanelFail", kFail, "HideStackerFailPanel", "st_msg_end_fail", "Stacker", true},
    {"UaPanelStart", "TVLUaPanelStart", kStart, "HideUaStartPanel", "ua_msg_start", "Ua", false},
    {"UaPanelContinue", "TVLUaPanelContinue", kContinue, "HideUaContinuePanel", "ua_msg_end", "Ua", true},
    {"UaPanelFail", "TVLUaPanelFail", kFail, "HideUaFailPanel", "ua_msg_end_fail", "Ua", true},
};

// Name of the message window inside the body; its shadow has the same name with _sh added. A fail
// panel has no name of its own and uses msg_end.
std::string Message(const TMember& member)
{
    return member.kind == kStart ? "msg_start" : "msg_end";
}

// A member's layout: the panel over the whole screen on the linear curves, its lamps at
// (300, 200), its 400 x 300 body "panel" with the message, its shadow and the start buttons.
std::string Layout(const TMember& member, bool withChildren = true)
{
    std::string children;
    if (withChildren)
    {
        children = R"(Text{ name = ")" + Message(member) + R"(_sh", x = 22, y = 22, w = 360, h = 160, label = "#" },
        Text{ name = ")" +
                   Message(member) + R"(", x = 20, y = 20, w = 360, h = 160, label = "#" },)";
        // Both start windows lie on the same spot, because the panel shows one or the other: start
        // while it waits for the player, start_dis while it moves.
        if (member.kind == kStart)
            children += R"(
        Window{ name = "start", x = 40, y = 220, w = 120, h = 50 },
        Window{ name = "start_dis", x = 40, y = 220, w = 120, h = 50 },)";
    }
    // The outer window's type comes from the member, but its name is fixed, so MakePanel finds any
    // member as "mgpanel". The body starts at 0, 0, and the curves then place it by its centre.
    return std::string(member.type) + R"({ name = "mgpanel", x = 0, y = 0, w = 1024, h = 768,
      enter_curve = "config/curves/test_panel_enter.xml", exit_curve = "config/curves/test_panel_exit.xml",
      lamps_x = "300", lamps_y = "200",
      Window{ name = "panel", x = 0, y = 0, w = 400, h = 300,
        )" +
           children + R"(
      },
    })";
}

// The screen's line for the code a continue or fail panel ends with.
std::string EndLine(const TMember& member, long long code)
{
    const std::string game = member.prefix;
    // Anything other than 0 and 1 means another play, including 7 and a signed -1. For code -1
    // Hog's continue panel gives HogResetLevel(), while Fp's, which reads it as 0, gives
    // FpToMainGame().
    return code == 0 ? game + "ToMainGame()" : code == 1 ? game + "ToMainMenu()" : game + "ResetLevel()";
}

// The tests create a panel with MakePanel, move time with Frames, end it with Hide and read the
// recorded script calls with TakeCalls. One frame is a tenth of the one-second test curves, so
// nine frames stop just short of the end and eleven are past it.
class PanelsTest : public restaurant_test::WindowGround<MinigameTest>
{
protected:
    void SetUp() override
    {
        WindowGround::SetUp();
        AddWindowType<TVLFpPanelStart>();
        AddWindowType<TVLFpPanelContinue>();
        AddWindowType<TVLFpPanelFail>();
        AddWindowType<TVLHogPanelStart>();
        AddWindowType<TVLHogPanelContinue>();
        AddWindowType<TVLHogPanelFail>();
        AddWindowType<TVLStackerPanelStart>();
        AddWindowType<TVLStackerPanelContinue>();
        AddWindowType<TVLStackerPanelFail>();
        AddWindowType<TVLUaPanelStart>();
        AddWindowType<TVLUaPanelContinue>();
        AddWindowType<TVLUaPanelFail>();
        // These script functions are recorded as text, such as "SetGamePause(false)", which lets a
        // test compare both the arguments and the order of the calls.
        SpyOn({"SetGamePause", "SetPauseMenuCanShow", "SetConfirmExitCanShow", "CloseWindow"});
        // Four games times three actions give twelve screen functions, from FpToMainGame to
        // UaResetLevel. All are watched for every member, so a panel that calls another game's
        // screen shows up as a wrong call.
        for (const char* game : {"Fp", "Hog", "Stacker", "Ua"})
            for (const char* action : {"ToMainGame", "ToMainMenu", "ResetLevel"})
                SpyOn({(std::string(game) + action).c_str()});
    }

    TVLMgPanel* MakePanel(const TMember& member, bool withChildren = true)
    {
        // Made and handled through the common base class, since the tests need nothing from the
        // concrete types beyond their registration.
        return Make<TVLMgPanel>(Layout(member, withChildren), "mgpanel");
    }
    // The code is script text rather than a number, so fractions and negative values go through
    // the panel's own conversion from Lua.
    void Hide(const TMember& member, const std::string& code) { Run(std::string(member.hide) + "(" + code + ")"); }
    // Past the end of a one-second curve.
    void ToTheEnd(TVLMgPanel* panel) { Frames(11, panel); }
    // The fallback equals the -5 that a test stores beforehand, so -5 means that no panel has
    // written the value, whether it was left alone or is absent.
    int Skipped() { return TDataContainer::GetInstance()->GetInt(str("mg_skipped"), -5); }
    // Counts the recorded writes equal to the given "name=value" text. The record grows during a
    // test, so callers subtract an earlier count.
    int Wrote(const std::string& write)
    {
        int count = 0;
        for (const std::string& each : Writes())
            count += each == write;
        return count;
    }
};

TEST_F(PanelsTest, EveryCodeLeadsWhereItsPanelSays)
{
    // Fractions are cut off, not rounded: 1.9 gives 1 and 0.5 gives 0. Only -1 tells the signed
    // panels from the unsigned ones.
    const struct
    {
        const char* code;
        long long asSigned;
        long long asUnsigned;
    } codes[] = {{"0", 0, 0}, {"0.5", 0, 0}, {"1", 1, 1}, {"1.9", 1, 1}, {"2", 2, 2}, {"7", 7, 7}, {"-1", -1, 0}};
    for (const TMember& member : kMembers)
        for (const auto& c : codes)
        {
            SCOPED_TRACE(std::string(member.type) + " code " + c.code);
            const long long code = member.unsignedCode ? c.asUnsigned : c.asSigned;
            // An earlier start panel leaves 0 or 1 here, so the marker is put back before each
            // case.
            TDataContainer::GetInstance()->SetInt(str("mg_skipped"), -5);
            const int startsBefore = Wrote("MiniGameTime=1"), storyBefore = Wrote("StoryModePlayTime=1");
            TVLMgPanel* panel = MakePanel(member);
            ASSERT_NE(nullptr, panel);
            ToTheEnd(panel);
            Hide(member, c.code);
            // The code is readable as soon as the script function returns, although it takes
            // effect only when the exit has ended.
            EXPECT_EQ(code, panel->GetHideCode());
            Frames(9, panel);
            EXPECT_TRUE(TakeCalls().empty()) << "nothing runs before the exit ends";
            Frames(2, panel);
            // The order counts too. An end panel lifts the pause before it calls its screen and
            // closes itself last. A start panel with code 0 gives the pause menu and the exit
            // question back before it lifts the pause; with another code it leaves through
            // ToMainGame and does not touch the pause itself.
            Calls expected;
            if (member.kind != kStart)
                expected = {"SetGamePause(false)", EndLine(member, code), "CloseWindow()"};
            else if (code == 0)
                expected = {"SetPauseMenuCanShow(true)", "SetConfirmExitCanShow(true)", "SetGamePause(false)",
                            "CloseWindow()"};
            else
                expected = {std::string(member.prefix) + "ToMainGame()", "CloseWindow()"};
            EXPECT_EQ(expected, TakeCalls());
            if (member.kind == kStart)
            {
                // For a start panel every code but 0 is a skip, so 2, 7 and -1 store 1 just as 1
                // does. Playing writes MiniGameTime=1 and skipping writes StoryModePlayTime=1,
                // never both.
                EXPECT_EQ(code == 0 ? 0 : 1, Skipped());
                EXPECT_EQ(code == 0 ? 1 : 0, Wrote("MiniGameTime=1") - startsBefore);
                EXPECT_EQ(code == 0 ? 0 : 1, Wrote("StoryModePlayTime=1") - storyBefore);
            }
            else
            {
                EXPECT_EQ(-5, Skipped()) << "only the start panels write it";
            }
            // TakeCalls has emptied the record, so these extra frames would reveal an exit that
            // fires again on a panel that is already closed but still animated.
            Frames(3, panel);
            EXPECT_TRUE(TakeCalls().empty()) << "the exit runs once";
            CloseTop();
        }
}

TEST_F(PanelsTest, StartingPlayResumesTheTutorialsFirstStepInTheGamesThatWaitForIt)
{
    // A tutorial whose first step waits to be resumed.
    constexpr const char* kTutorialFile = "config/test_panels_tutorial.xml";
    mFiles.Add(kTutorialFile,
               R"(<tutorial string_table_prefix="test_"><step name="first"/><step name="second"/></tutorial>)");
    TResourceManager::GetInstance()->LoadXml(kTutorialFile);
    // Maps the step names of the file above to 0 and 1. Another name gives 2, the same number that
    // is passed to the tutorial's constructor.
    const auto parse = [](const str& name) -> unsigned {
        return name == str("first") ? 0 : name == str("second") ? 1 : 2;
    };
    // Only the start panels of Hog and Ua resume the tutorial, and only with code 0. Fp's and the
    // stacker's start panels leave it waiting, as do the end panels, shown by one with code 0 and
    // one with code 2.
    const struct
    {
        const TMember& member;
        const char* code;
        bool resumes;
    } cases[] = {{kMembers[0], "0", false}, {kMembers[3], "0", true},  {kMembers[3], "1", false},
                 {kMembers[6], "0", false}, {kMembers[9], "0", true},  {kMembers[9], "1", false},
                 {kMembers[4], "0", false}, {kMembers[10], "2", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.member.type) + " code " + c.code);
        // Built before the panel and alive until the end of the turn. The panel is not handed the
        // tutorial, so it has to find it by itself when its exit ends.
        TVLMgTutorial tutorial(str(kTutorialFile), 2, parse);
        ASSERT_EQ(2u, tutorial.GetSteps().size());
        // The step must be waiting at first; otherwise an active step at the end would not prove
        // that the panel resumed it.
        ASSERT_FALSE(tutorial.GetSteps()[0].active);
        TVLMgPanel* panel = MakePanel(c.member);
        ASSERT_NE(nullptr, panel);
        ToTheEnd(panel);
        Hide(c.member, c.code);
        ToTheEnd(panel);
        EXPECT_EQ(c.resumes, tutorial.GetSteps()[0].active);
        // Resuming activates the first step without moving on to the second.
        EXPECT_EQ(0u, tutorial.GetCurrentStep());
        CloseTop();
    }
}

TEST_F(PanelsTest, TheEntryEndLightsTheLampsOnTheInterfaceTimerAndRaisesTheFadeCountOnce)
{
    for (const TMember& member : kMembers)
    {
        SCOPED_TRACE(member.type);
        // Every member starts from 0, so the 1 checked below is this panel's own doing and not
        // left over from the one before.
        Utils().SetFadeCount(0);
        TVLMgPanel* panel = MakePanel(member);
        ASSERT_NE(nullptr, panel);
        EXPECT_STREQ(member.className, panel->GetTypeName());
        EXPECT_TRUE(panel->IsKindOf(TWindow::ClassId()));
        // Compares the clock itself, not a time, so a lamp on another timer fails even if both
        // show the same value.
        EXPECT_EQ(Utils().GetTimer(TUtils::kPanelClock).GetClock(), panel->GetLamp()->GetClock());
        EXPECT_EQ(0.0f, panel->GetFadeAlpha()) << "clear before the first frame";
        // Half of the entry: the body is 400 x 300, so a centre at (500, 300) puts its left edge
        // at 500 - 200 = 300 and its top at 300 - 150 = 150.
        Frames(5, panel);
        // The body's centre at (500, 300): the entry moves on the interface timer.
        EXPECT_EQ(300, Child("panel")->GetLeft());
        EXPECT_EQ(150, Child("panel")->GetTop());
        EXPECT_NEAR(0.5f, panel->GetFadeAlpha(), 0.01f);
        // Nine frames in all, just before the entry ends: the lamp and the fade count must not
        // change early.
        Frames(4, panel);
        EXPECT_FALSE(panel->GetLamp()->IsVisible());
        EXPECT_EQ(0, Utils().GetFadeCount());
        // Nineteen frames in all, well past the end. A count raised on every frame after the
        // entry, instead of once, would be above 1 by now.
        Frames(10, panel);
        EXPECT_EQ(TFlyingPanel::kShown, panel->GetState());
        EXPECT_EQ(1, Utils().GetFadeCount());
        EXPECT_TRUE(panel->GetLamp()->IsVisible());
        EXPECT_EQ(member.kind == kStart ? "start" : "goal", Playing(panel->GetLamp()));
        // The third row of the matrix holds the position, which comes from lamps_x and lamps_y in
        // the layout.
        EXPECT_EQ(TVec3(300, 200, 1), panel->GetLamp()->mDrawSpec.mMatrix[2]);
        EXPECT_TRUE(TakeCalls().empty());
        CloseTop();
    }
}

TEST_F(PanelsTest, APanelAnimatesWhileTheGameIsPaused)
{
    TVLMgPanel* panel = MakePanel(kMembers[1]);
    ASSERT_NE(nullptr, panel);
    // Paused after the panel is made, so the entry has to run under the pause. On a clock that
    // stops with the game the fade would stay at 0 instead of reaching 0.5 after five frames.
    Utils().SetGamePause(true);
    Frames(5, panel);
    EXPECT_NEAR(0.5f, panel->GetFadeAlpha(), 0.01f);
    Frames(6, panel);
    EXPECT_EQ(TFlyingPanel::kShown, panel->GetState());
}

TEST_F(PanelsTest, AHideWhileEnteringLightsNoLampAndKeepsTheFadeCount)
{
    // Two starting counts catch both mistakes: from 0 an unwanted raise would show, from 1 an
    // unwanted lowering.
    for (int before : {0, 1})
        for (const TMember& member : kMembers)
        {
            SCOPED_TRACE(std::string(member.type) + " over a fade count of " + std::to_string(before));
            Utils().SetFadeCount(before);
            TVLMgPanel* panel = MakePanel(member);
            ASSERT_NE(nullptr, panel);
            // Four frames reach 0.4 of the entry, so Hide comes before the point where the lamp
            // would light and the count would rise.
            Frames(4, panel);
            Hide(member, "2");
            EXPECT_EQ(TFlyingPanel::kLeaving, panel->GetState());
            // Twelve frames cover the whole exit. The lamp is checked after each one, so a lamp
            // that lights for a moment is caught as well.
            for (int frame = 0; frame < 12; ++frame)
            {
                Frames(1, panel);
                EXPECT_FALSE(panel->GetLamp()->IsVisible());
            }
            EXPECT_EQ("", Playing(panel->GetLamp()));
            EXPECT_EQ(TFlyingPanel::kClosed, panel->GetState());
            EXPECT_FALSE(TakeCalls().empty());
            EXPECT_EQ(before, Utils().GetFadeCount());
            CloseTop();
        }
}

TEST_F(PanelsTest, ASecondHideRestartsTheExitAndItsCodeDecides)
{
    const TMember& member = kMembers[2]; // flip the plate's fail panel
    TVLMgPanel* panel = MakePanel(member);
    ASSERT_NE(nullptr, panel);
    ToTheEnd(panel);
    Hide(member, "0");
    // The first exit is now half done, with five frames left to run.
    Frames(5, panel);
    Hide(member, "1");
    Frames(1, panel);
    // One frame into a new exit the fade is 1 - 0.1 = 0.9; had the first exit simply gone on, it
    // would be about 0.4.
    EXPECT_NEAR(0.9f, panel->GetFadeAlpha(), 0.01f) << "the exit starts again";
    // Nine frames after the second Hide and fourteen after the first. The first exit would have
    // ended by now, so the empty record shows that it was dropped along with its code 0.
    Frames(8, panel);
    EXPECT_TRUE(TakeCalls().empty());
    Frames(2, panel);
    EXPECT_EQ((Calls{"SetGamePause(false)", "FpToMainMenu()", "CloseWindow()"}), TakeCalls());
    // Each Hide plays the sound, including the one that interrupts an exit.
    EXPECT_EQ(2, Played(kDisappear));
}

TEST_F(PanelsTest, TheStartButtonShowsOnlyWhileTheStartPanelWaits)
{
    for (const TMember& member : kMembers)
    {
        if (member.kind != kStart)
            continue;
        SCOPED_TRACE(member.type);
        // Earlier turns of the loop have played this sound too, so only the increase belongs to
        // this panel.
        const int appeared = Played(kAppear);
        TVLMgPanel* panel = MakePanel(member);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(1, Played(kAppear) - appeared);
        for (int frame = 0; frame < 9; ++frame)
        {
            Frames(1, panel);
            EXPECT_FALSE(Visible("start"));
            EXPECT_TRUE(Visible("start_dis"));
        }
        Frames(2, panel);
        EXPECT_TRUE(Visible("start"));
        EXPECT_FALSE(Visible("start_dis"));
        Hide(member, "0");
        // Checked without a frame in between: Hide itself swaps the windows, so the button is gone
        // before the exit starts to move.
        EXPECT_FALSE(Visible("start"));
        EXPECT_TRUE(Visible("start_dis"));
        CloseTop();
    }
}

TEST_F(PanelsTest, TheMessageIsTheTextOfTheLabelTheLevelStored)
{
    mFiles.Add("test_strings.xml", R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="strings"><Table>
  <Row><Cell><Data ss:Type="String">test_mg_message</Data></Cell><Cell><Data ss:Type="String">stored message</Data></Cell></Row>
 </Table></Worksheet>
</Workbook>)");
    // The label has to be in the string table before a panel is made, because the texts are
    // checked right after creation, without a frame.
    ASSERT_TRUE(TPlatform::GetInstance()->GetStringTable()->MergeStringTable("test_strings.xml"));
    for (const TMember& member : kMembers)
    {
        SCOPED_TRACE(member.type);
        // The level's part is played here: it stores a label, not the text, under the key of the
        // panel that will open next.
        TDataContainer::GetInstance()->SetStr(str(member.labelKey), str("test_mg_message"));
        MakePanel(member);
        EXPECT_EQ("stored message", Text(Message(member).c_str()));
        EXPECT_EQ("stored message", Text((Message(member) + "_sh").c_str()));
        CloseTop();
        // No label stored: the string table's answer for an empty label, in both windows.
        TDataContainer::GetInstance()->SetStr(str(member.labelKey), str());
        MakePanel(member);
        EXPECT_EQ(S(""), Text(Message(member).c_str()));
        EXPECT_EQ(S(""), Text((Message(member) + "_sh").c_str()));
        CloseTop();
    }
}

TEST_F(PanelsTest, MissingChildrenAreNamedAndThePanelStillRuns)
{
    for (const TMember& member : kMembers)
    {
        SCOPED_TRACE(member.type);
        // Set up before the panel is made, since the names of the missing windows are reported
        // while it is being created.
        Testing::TDebugCapture debug;
        TVLMgPanel* panel = Make<TVLMgPanel>(std::string(member.type) + R"({ name = "mgpanel", x = 0, y = 0,
            w = 1024, h = 768, enter_curve = "config/curves/test_panel_enter.xml",
            exit_curve = "config/curves/test_panel_exit.xml" })",
                                             "mgpanel");
        ASSERT_NE(nullptr, panel);
        EXPECT_TRUE(debug.Contains("\"panel\"")) << debug.Text();
        EXPECT_TRUE(debug.Contains("\"" + Message(member) + "\"")) << debug.Text();
        EXPECT_TRUE(debug.Contains("\"" + Message(member) + "_sh\"")) << debug.Text();
        if (member.kind == kStart)
        {
            EXPECT_TRUE(debug.Contains("\"start_dis\"")) << debug.Text();
        }
        ToTheEnd(panel);
        // Without a body, texts or buttons the entry and the exit must still finish and make their
        // calls; otherwise the player would be stuck behind the panel.
        Hide(member, "1");
        ToTheEnd(panel);
        EXPECT_EQ(TFlyingPanel::kClosed, panel->GetState());
        EXPECT_FALSE(TakeCalls().empty());
        CloseTop();
    }
}

TEST_F(PanelsTest, WithoutCurvesAPanelArrivesAndLeavesAtOnceAtTheOrigin)
{
    const TMember& member = kMembers[1];
    TVLMgPanel* panel = Make<TVLMgPanel>(std::string(member.type) + R"({ name = "mgpanel", x = 0, y = 0,
        w = 1024, h = 768, Window{ name = "panel", x = 10, y = 10, w = 400, h = 300 } })",
                                         "mgpanel");
    ASSERT_NE(nullptr, panel);
    Frames(1, panel);
    EXPECT_EQ(TFlyingPanel::kShown, panel->GetState());
    // The layout's x = 10, y = 10 does not survive the first frame. Without a curve the centre
    // goes to (0, 0), so the 400 x 300 body has its left at -200 and its top at -150.
    EXPECT_EQ(-200, Child("panel")->GetLeft());
    EXPECT_EQ(-150, Child("panel")->GetTop());
    EXPECT_EQ(0.0f, panel->GetFadeAlpha());
    Hide(member, "1");
    Frames(1, panel);
    EXPECT_EQ((Calls{"SetGamePause(false)", "FpToMainMenu()", "CloseWindow()"}), TakeCalls());
}

TEST_F(PanelsTest, TheScriptFunctionLivesWithItsPanel)
{
    for (const TMember& member : kMembers)
    {
        SCOPED_TRACE(member.type);
        MakePanel(member);
        // The type name is stored in a script global and read back, so the check sees the function
        // as a script would.
        Run("gMgPanelFunction = type(" + std::string(member.hide) + ")");
        lua_State* L = mScript->GetOwnState();
        lua_getfield(L, LUA_GLOBALSINDEX, "gMgPanelFunction");
        EXPECT_STREQ("function", lua_tostring(L, -1));
        lua_pop(L, 1);
        CloseTop();
        lua_getfield(L, LUA_GLOBALSINDEX, member.hide);
        EXPECT_TRUE(lua_isnil(L, -1)) << "withdrawn with the panel";
        // Each value read is popped again, so the Lua stack does not grow over the twelve members.
        lua_pop(L, 1);
    }
}

// The flip-the-plate layouts of the asset folder, opened as the screen opens them.
class FpPanelLayoutsTest : public PanelsTest
{
protected:
    static constexpr const char* kStartLayout = "scripts/minigame_flip_the_plate/fp_panel_start.lua";
    static constexpr const char* kContinueLayout = "scripts/minigame_flip_the_plate/fp_panel_continue.lua";
    static constexpr const char* kFailLayout = "scripts/minigame_flip_the_plate/fp_panel_fail.lua";

    // The layout's panel, named as its file.
    TVLMgPanel* Open(const std::string& layout)
    {
        Run("PushModal('" + layout + "'); ReadFile('" + layout + "')");
        // Takes what lies between the last slash and the last dot:
        // "scripts/minigame_flip_the_plate/fp_panel_start.lua" gives "fp_panel_start". The window
        // in a layout must carry this name, or Open returns null.
        const std::string name = layout.substr(layout.rfind('/') + 1, layout.rfind('.') - layout.rfind('/') - 1);
        TWindow* panel = Child(name.c_str());
        return panel ? panel->GetCast<TVLMgPanel>() : nullptr;
    }
    // Presses the button, then runs the commands it queued as the game's script loop does.
    bool Press(const char* button)
    {
        TWindow* child = Child(button);
        VT51::TButton* pressed = child ? child->GetCast<VT51::TButton>() : nullptr;
        // False when the window is missing or is not a button, so the ASSERT_TRUE around the call
        // stops the test instead of pressing nothing.
        if (!pressed)
            return false;
        pressed->Press();
        // The queue is replaced by an empty table before the commands run, so a command that
        // queues another one adds to the new table and does not disturb the loop.
        Run("local queued = gCommandQueue; gCommandQueue = {}; for _, command in ipairs(queued) do command() end");
        return true;
    }
};

TEST_F(FpPanelLayoutsTest, TheStartPanelOffersTheSkipOnlyWhenTheScreenAllowsIt)
{
    const struct
    {
        const char* allowSkip; // the screen's script function
        bool skip;
    } cases[] = {{"function FpAllowSkip() return 1 end", true},
                 {"function FpAllowSkip() return 0 end", false},
                 {"FpAllowSkip = nil", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.allowSkip);
        // Run before the layout is opened, because the skip button is already present or absent
        // once Open returns. The last case removes the function altogether, and the layout must
        // then open without the button.
        Run(c.allowSkip);
        TVLMgPanel* panel = Open(kStartLayout);
        ASSERT_NE(nullptr, panel);
        EXPECT_STREQ("TVLFpPanelStart", panel->GetTypeName());
        EXPECT_EQ(c.skip, Child("skip") != nullptr);
        // Eight frames are enough for the entry curves of the real layouts, which are shorter than
        // the test curves.
        Frames(8, panel);
        EXPECT_EQ(TFlyingPanel::kShown, panel->GetState());
        // The body rests at the screen's centre.
        EXPECT_EQ(272, Child("panel")->GetLeft());
        EXPECT_EQ(234, Child("panel")->GetTop());
        ASSERT_TRUE(Press(c.skip ? "skip" : "start"));
        // The buttons pass the code: skip hides the panel with 1 and start with 0.
        EXPECT_EQ(c.skip ? 1 : 0, panel->GetHideCode());
        Frames(8, panel);
        const Calls expected = c.skip ? Calls{"FpToMainGame()", "CloseWindow()"}
                                      : Calls{"SetPauseMenuCanShow(true)", "SetConfirmExitCanShow(true)",
                                              "SetGamePause(false)", "CloseWindow()"};
        EXPECT_EQ(expected, TakeCalls());
        CloseTop();
    }
}

TEST_F(FpPanelLayoutsTest, TheEndPanelsButtonsLeadToTheRestaurantTheMainMenuOrAnotherPlay)
{
    // Both arrays are indexed by the hide code, so their order is part of the check: restaurant is
    // 0, main_menu is 1 and play_again is 2.
    const char* const buttons[] = {"restaurant", "main_menu", "play_again"};
    const char* const lines[] = {"FpToMainGame()", "FpToMainMenu()", "FpResetLevel()"};
    for (const char* layout : {kContinueLayout, kFailLayout})
        for (int code = 0; code < 3; ++code)
        {
            SCOPED_TRACE(std::string(layout) + " " + buttons[code]);
            TVLMgPanel* panel = Open(layout);
            ASSERT_NE(nullptr, panel);
            Frames(8, panel);
            ASSERT_TRUE(Press(buttons[code]));
            Frames(8, panel);
            EXPECT_EQ((Calls{"SetGamePause(false)", lines[code], "CloseWindow()"}), TakeCalls());
            CloseTop();
        }
}

TEST_F(FpPanelLayoutsTest, TheMessagesOfTheLevelFileHaveTheirTexts)
{
    const struct
    {
        const char* layout;
        const char* key;
        const char* label; // as the level files name them
        const char* message;
    } cases[] = {{kStartLayout, "fp_msg_start", "mg_fp_msg_start", "msg_start"},
                 {kContinueLayout, "fp_msg_end", "mg_fp_msg_end", "msg_end"},
                 {kFailLayout, "fp_msg_end_fail", "mg_fp_msg_end_fail", "msg_end"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.layout);
        TDataContainer::GetInstance()->SetStr(str(c.key), str(c.label));
        ASSERT_NE(nullptr, Open(c.layout));
        EXPECT_EQ(S(c.label), Text(c.message));
        // Guards the check above, which would also hold if the table had no such label and both
        // sides merely showed the label itself.
        EXPECT_NE(c.label, Text(c.message)) << "the string table has the label";
        EXPECT_EQ(S(c.label), Text((std::string(c.message) + "_sh").c_str()));
        CloseTop();
    }
}

// The stacker's layouts share the flip-the-plate panels' look; their buttons call the stacker
// screen's functions.
TEST_F(FpPanelLayoutsTest, TheStackerLayoutsLeadToTheStackerScreensFunctions)
{
    // The start layout is opened with and without the skip. The two end layouts do not set
    // StackerAllowSkip, so their script text is empty and the function from the case before stays
    // defined.
    const struct
    {
        const char* allowSkip;
        const char* layout;
        const char* button;
        Calls calls;
    } cases[] = {
        {"function StackerAllowSkip() return 0 end",
         "scripts/minigame_stacker/stacker_panel_start.lua",
         "start",
         {"SetPauseMenuCanShow(true)", "SetConfirmExitCanShow(true)", "SetGamePause(false)", "CloseWindow()"}},
        {"function StackerAllowSkip() return 1 end",
         "scripts/minigame_stacker/stacker_panel_start.lua",
         "skip",
         {"StackerToMainGame()", "CloseWindow()"}},
        {"",
         "scripts/minigame_stacker/stacker_panel_continue.lua",
         "main_menu",
         {"SetGamePause(false)", "StackerToMainMenu()", "CloseWindow()"}},
        {"",
         "scripts/minigame_stacker/stacker_panel_fail.lua",
         "play_again",
         {"SetGamePause(false)", "StackerResetLevel()", "CloseWindow()"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.layout) + " " + c.button);
        Run(c.allowSkip);
        TVLMgPanel* panel = Open(c.layout);
        ASSERT_NE(nullptr, panel);
        // Only the second case may have a skip button; in the end panels the window must be absent
        // too.
        EXPECT_EQ(std::string(c.button) == "skip", Child("skip") != nullptr);
        Frames(8, panel);
        ASSERT_TRUE(Press(c.button));
        Frames(8, panel);
        // Compares the whole list in order, so a layout copied from flip the plate that still
        // called an Fp function would fail here.
        EXPECT_EQ(c.calls, TakeCalls());
        CloseTop();
    }
}

} // namespace
} // namespace minigame_test
