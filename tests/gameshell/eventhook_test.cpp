// The event hook in process: pausing on focus loss and Escape, resuming pause panels, touches,
// memory warnings and quitting.
#include "ox/button.h"
#include "ox/luaconsole.h"
#include "ox/message.h"
#include "shell/eventhook.h"
#include "shell_fixture.h"
#include "support/debug_capture.h"

#include <utility>

namespace shell_test {
namespace {

using Calls = std::vector<std::string>;
using VT51::TEvent;

// A pause panel that keeps the names of the buttons pressed in it.
class TPausePanel : public VT51::TModalWindow
{
public:
    bool OnMessage(VT51::TMessage* message) override
    {
        if (message->GetType() == VT51::TMessage::kButtonPress)
            mPressed.push_back(message->GetName().get_utf8());
        // Every message is answered with true, presses and the rest alike, so a press leaves
        // nothing behind but its name in the list.
        return true;
    }
    // In order of arrival; Pressed() empties it between checks.
    std::vector<std::string> mPressed;
};

// Each test feeds events straight to the hook and reads the script calls that came of it from
// mScripts->Take(). The starting scene is a level being played: a window named lr_gameloop holds
// the focus. Tests that want pausing permitted call AllowPause() themselves.
class EventHookTest : public ShellTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines below already use its mScripts.
        ShellTest::SetUp();
        mEvents = std::make_unique<TGameEvents>(mConsole);
        // The screen adopts this window on the next line, so the fixture keeps a plain pointer and
        // does not delete it.
        mFocus = new VT51::TWindow();
        mScripts->Screen()->AdoptChild(mFocus, true);
        // The name selects the pause script: lr_gameloop leads to scripts/log_ride/lr_pause.lua.
        // Tests rename this same window to stand for other screens.
        mFocus->SetName("lr_gameloop");
        mScripts->Manager().SetFocus(mFocus);
    }
    void TearDown() override
    {
        // The hook goes while the base fixture is still whole; the other order would leave it
        // alive after the teardown of what it works on.
        mEvents.reset();
        ShellTest::TearDown();
    }

    // Both flags are needed: with the first alone, losing the focus opens nothing.
    void AllowPause()
    {
        mUtils->SetPauseMenuCanShow(true);
        mUtils->SetConfirmExitCanShow(true);
    }
    // Calls the hook directly, so its effect can be checked on the next line. The second argument
    // is the key code for key events; for kActivate it is 1 when the focus comes and 0 when it
    // goes.
    bool Send(uint32_t type, uint32_t message = 0)
    {
        return mEvents->Handle(VT51::MakeTEvent(type, message, VT51::TPoint(), 0));
    }
    // Escape as a keyboard sends it: down, its character, up.
    void PressEscape()
    {
        // Tests in which something must happen between the down and the up send the events one by
        // one instead.
        for (uint32_t type : {TEvent::kKeyDown, TEvent::kChar, TEvent::kKeyUp})
            Send(type, uint32_t(TEvent::kEscape));
    }
    // A pause panel of that name on top, with a "resume" button unless told otherwise.
    TPausePanel* PushPausePanel(const char* name, bool withResume = true)
    {
        auto* panel = new TPausePanel();
        panel->SetName(name);
        mScripts->Manager().PushModal(panel);
        if (withResume)
        {
            auto* resume = new VT51::TButton();
            resume->SetName("resume");
            panel->AdoptChild(resume, true);
        }
        return panel;
    }
    int QueuedMessages() { return mScripts->Manager().GetQueuedMessageCount(); }
    // Delivers the queued messages and answers the buttons pressed in the panel.
    Calls Pressed(TPausePanel* panel)
    {
        // Dispatching comes first, so that a press still waiting in the queue is counted.
        mScripts->Manager().DispatchMessages();
        // The exchange leaves an empty list behind, so the next call answers newer presses alone.
        return std::exchange(panel->mPressed, {});
    }

    // Declared ahead of mEvents, which is built with it: members are destroyed in reverse order,
    // so the console outlasts the hook.
    VT51::TLuaConsole mConsole;
    std::unique_ptr<TGameEvents> mEvents;
    VT51::TWindow* mFocus = nullptr;
};

TEST_F(EventHookTest, FocusLostOverALevelOpensItsPauseOnceWhateverFollows)
{
    AllowPause();
    Send(TEvent::kActivate, 0);
    // No focus gain comes between these events and the loss above, so all five together must leave
    // a single DoModal, the second loss included.
    for (uint32_t type : {TEvent::kMouseMove, TEvent::kKeyDown, TEvent::kChar, TEvent::kActivate})
        Send(type, 0);
    EXPECT_EQ(Calls{"DoModal(scripts/log_ride/lr_pause.lua)"}, mScripts->Take());
    EXPECT_TRUE(mUtils->GetTimer(TUtils::kPanelSpriteClock).IsPaused());
    Send(TEvent::kActivate, 1);
    EXPECT_FALSE(mUtils->GetTimer(TUtils::kPanelSpriteClock).IsPaused());
    // The focus has been back in between, so this counts as a new loss and asks for the pause
    // again.
    Send(TEvent::kActivate, 0);
    EXPECT_EQ(Calls{"DoModal(scripts/log_ride/lr_pause.lua)"}, mScripts->Take()) << "each focus loss pauses once";
}

TEST_F(EventHookTest, FocusLostWithoutPausingAllowedOpensNothing)
{
    // Just one of the two flags that AllowPause() sets. The mouse move further down checks that a
    // later event does not open the panel belatedly.
    mUtils->SetPauseMenuCanShow(true);
    Send(TEvent::kActivate, 0);
    Send(TEvent::kMouseMove);
    EXPECT_TRUE(mScripts->Take().empty());
}

TEST_F(EventHookTest, ThePauseScreenIsThePlayingScreensOwnWhateverHasTheFocus)
{
    const struct
    {
        const char* screen;
        const char* opened;
    } cases[] = {{"hogminigame", "DoModal(scripts/minigame_hog/hog_pause.lua)"},
                 {"fpminigame", "DoModal(scripts/minigame_flip_the_plate/fp_pause.lua)"},
                 {"uaminigame", "DoModal(scripts/minigame_up_in_the_air/ua_pause.lua)"},
                 {"stackerminigame", "DoModal(scripts/minigame_stacker/stacker_pause.lua)"},
                 {"ps_gameloop", "DoModal(scripts/pirate_ship/ps_pause.lua)"},
                 {"lr_gameloop", "DoModal(scripts/log_ride/lr_pause.lua)"}};
    AllowPause();
    // A lesson's hint inside the screen, tapped by the player, has the focus.
    auto* hint = new VT51::TWindow();
    hint->SetName("ps_paneltutorial");
    // The hint is a child of the playing window and keeps its ps_ name through all rows. With
    // hogminigame around it the answer must still be hog_pause.lua, so the focused window's own
    // name cannot be what decides.
    mFocus->AdoptChild(hint, true);
    for (const auto& c : cases)
    {
        mFocus->SetName(c.screen);
        // The row before ended with no focus window, so the focus is set again here.
        mScripts->Manager().SetFocus(mFocus);
        PressEscape();
        EXPECT_EQ(Calls{c.opened}, mScripts->Take()) << c.screen;
        mScripts->Manager().SetFocus(hint);
        PressEscape();
        EXPECT_EQ(Calls{c.opened}, mScripts->Take()) << c.screen << ", its hint focused";
        // With no focus window to start from, the playing screen still has to be found.
        mScripts->Manager().SetFocus(nullptr);
        PressEscape();
        EXPECT_EQ(Calls{c.opened}, mScripts->Take()) << c.screen << ", no focus window";
    }
}

// Once a level was played its pause flags may still be set; no pause panel opens over a screen
// that does not play (the menus: "LR_GameLoop" is not a level's window, names are exact), over a
// level's start, won or lost panel, nor over the level when the Escape's press went to a dialog
// over it, which closed.
TEST_F(EventHookTest, NoPausePanelOpensOverAnythingButAPlayingScreen)
{
    AllowPause();
    mFocus->SetName("LR_GameLoop");
    PressEscape();
    Send(TEvent::kActivate, 0);
    // Getting the focus back ends this loss. Otherwise the next one could stay silent merely as a
    // repeat, and the checks below would prove nothing.
    Send(TEvent::kActivate, 1);
    EXPECT_TRUE(mScripts->Take().empty()) << "over a menu";

    // From here the flags and the window's name would both allow a pause, so the silence must come
    // from the panel on top.
    mFocus->SetName("lr_gameloop");
    for (const char* panel : {"lr_panel_start", "lr_panel_win", "lr_panel_fail"})
    {
        auto* modal = new VT51::TModalWindow();
        modal->SetName(panel);
        mScripts->Manager().PushModal(modal);
        PressEscape();
        Send(TEvent::kActivate, 0);
        Send(TEvent::kActivate, 1);
        EXPECT_TRUE(mScripts->Take().empty()) << "over " << panel;
        mScripts->Manager().PopModal(panel);
    }

    auto* dialog = new VT51::TModalWindow();
    dialog->SetName("dialog");
    mScripts->Manager().PushModal(dialog);
    // The down and the character arrive with the dialog on top, the up after it has gone.
    Send(TEvent::kKeyDown, uint32_t(TEvent::kEscape));
    Send(TEvent::kChar, uint32_t(TEvent::kEscape));
    mScripts->Manager().PopModal("dialog"); // what its cancel button does
    // The level is focused again before the key-up, so that only the earlier part of the press can
    // hold the pause back.
    mScripts->Manager().SetFocus(mFocus);
    Send(TEvent::kKeyUp, uint32_t(TEvent::kEscape));
    EXPECT_TRUE(mScripts->Take().empty()) << "the Escape that closed a dialog over the level";
    // A whole press now pauses, which shows that the silence before was not due to the flags or
    // the window.
    PressEscape();
    EXPECT_EQ(Calls{"DoModal(scripts/log_ride/lr_pause.lua)"}, mScripts->Take()) << "the next one pauses";
}

TEST_F(EventHookTest, EscapeDownResumesThePanelAndItsKeyUpOpensNothing)
{
    AllowPause();
    TPausePanel* panel = PushPausePanel("lr_panel_pause");
    Send(TEvent::kKeyDown, uint32_t(TEvent::kEscape));
    // Checked before the key-up is sent: the key-down alone presses the button.
    EXPECT_EQ(Calls{"resume"}, Pressed(panel));
    // The test panel merely records the press, so the test has to close it.
    mScripts->Manager().PopModal(panel->GetName()); // what resuming does
    mScripts->Manager().SetFocus(mFocus);
    // Pausing is allowed and the level has the focus, so a key-up judged by itself would pause
    // again just after the player resumed.
    Send(TEvent::kKeyUp, uint32_t(TEvent::kEscape));
    EXPECT_TRUE(mScripts->Take().empty()) << "the key-up of the resuming key";
    PressEscape();
    EXPECT_EQ(Calls{"DoModal(scripts/log_ride/lr_pause.lua)"}, mScripts->Take());
}

TEST_F(EventHookTest, NoPausePanelOpensOverAnother)
{
    AllowPause();
    PushPausePanel("panel_pause");
    // A key-up without its key-down, a focus loss and a mouse move: none may open a second panel
    // over this one.
    Send(TEvent::kKeyUp, uint32_t(TEvent::kEscape));
    Send(TEvent::kActivate, 0);
    Send(TEvent::kMouseMove);
    EXPECT_TRUE(mScripts->Take().empty());
}

TEST_F(EventHookTest, EscapeUpResumesThePanelWhilePausingIsNotAllowed)
{
    // AllowPause() is left out on purpose: resuming must not depend on the flags. The key-up has
    // no key-down before it here, and still presses the button.
    TPausePanel* panel = PushPausePanel("hog_panel_pause");
    Send(TEvent::kKeyUp, uint32_t(TEvent::kEscape));
    EXPECT_EQ(Calls{"resume"}, Pressed(panel));
    EXPECT_TRUE(mScripts->Take().empty());
}

TEST_F(EventHookTest, APausePanelWithoutResumeIsLeftAlone)
{
    // The capture has to exist before the event is sent, or the warning would be missed.
    VT51::Testing::TDebugCapture capture;
    TPausePanel* panel = PushPausePanel("ua_panel_pause", false);
    Send(TEvent::kKeyDown, uint32_t(TEvent::kEscape));
    EXPECT_TRUE(Pressed(panel).empty());
    EXPECT_TRUE(capture.Contains("Pause panel ua_panel_pause has no \"resume\" button")) << capture.Text();
}

// Keeps the messages that reach it.
class TMessageSink : public VT51::TWindow
{
public:
    bool OnMessage(VT51::TMessage* message) override
    {
        mTypes.push_back(message->GetType());
        return true;
    }
    std::vector<int> mTypes;
};

TEST_F(EventHookTest, AMemoryWarningReachesTheWindowsAsMessageThirteen)
{
    auto* sink = new TMessageSink();
    mScripts->Screen()->AdoptChild(sink, true);
    mScripts->Manager().SetFocus(sink);
    EXPECT_TRUE(Send(TEvent::kMemoryWarning));
    EXPECT_EQ(1, QueuedMessages()) << "posted, not handled at once";
    mScripts->Manager().DispatchMessages();
    // The literal 13 pins the number itself, so renumbering the message type fails here.
    EXPECT_EQ(std::vector<int>{13}, sink->mTypes);
}

TEST_F(EventHookTest, QuitStillReachesTheWindows)
{
    // This message is a marker: if the quit event did not get as far as the window manager, it
    // would still be queued and the count would be 1.
    mScripts->Manager().PostWindowMessage(new VT51::TMessage(VT51::TMessage::kGeneric, "waiting", nullptr));
    EXPECT_TRUE(Send(TEvent::kQuit));
    EXPECT_EQ(0, QueuedMessages()) << "the window manager handled the event (and delivered its queue)";
}

TEST_F(EventHookTest, ATouchListAnswersTheTouchAdapterOnly)
{
    // Send() has no means of adding touches, so the event carries an empty list and the hook must
    // answer false.
    EXPECT_FALSE(Send(TEvent::kTouches)) << "a touch event without touches makes no mouse event";
}

} // namespace
} // namespace shell_test
