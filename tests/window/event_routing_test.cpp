// Event routing: mouse listeners, overlays, the deepest window under the point, the windows behind
// it, the focus, unhandled input as kPressAnyKey messages, and hot keys.
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "window_fixture.h"

namespace VT51::test {
namespace {

// A dialog of 200 x 100 at (100, 100) with a panel and two overlapping buttons, a listener and
// an overlay at the top-left corner of the screen; the screen's default focus records messages.
class EventRoutingTest : public WindowTest
{
public:
    void SetUp() override
    {
        WindowTest::SetUp();
        mSink = Rec(mScreen, "sink", TRect(0, 0, 1, 1));
        mSink->mTakesMessages = true;
        mDialog = Push("dialog");
        mDialog->SetWindowPos(100, 100);
        mDialog->SetWindowSize(200, 100);
        mDialog->SetDefaultFocus(nullptr);
        mPanel = Rec(mDialog, "panel", TRect(0, 0, 200, 100));
        mBehind = Rec(mPanel, "behind", TRect(10, 10, 60, 60));
        mFront = Rec(mPanel, "front", TRect(40, 40, 90, 90));
    }

    // The messages the dialog leaves to its default-focus window.
    void CatchMessages() { mDialog->SetDefaultFocus(mSink); }

    TRecorder* mSink = nullptr;
    TRecordingModal* mDialog = nullptr;
    TRecorder* mPanel = nullptr;
    TRecorder* mBehind = nullptr;
    TRecorder* mFront = nullptr;
};

TEST_F(EventRoutingTest, PointerEventsTravelFromTheDeepestWindowToTheOnesBehindAndUp)
{
    struct
    {
        const char* what;
        std::function<void(EventRoutingTest&)> arrange;
        TJournal expected;
    } cases[] = {
        {"front handles", [](EventRoutingTest& t) { t.mFront->mHandles = true; }, {"down:front@5,5"}},
        {"front passes to the sibling behind, then the panel",
         [](EventRoutingTest&) {},
         {"down:front@5,5", "down:behind@35,35", "down:panel@45,45"}},
        {"a disabled front is transparent",
         [](EventRoutingTest& t) { t.mFront->SetFlag(TWindow::kEnabled, false); },
         {"down:behind@35,35", "down:panel@45,45"}},
        {"a listener sees it first, in its own coordinates",
         [](EventRoutingTest& t) {
             TRecorder* listener = t.Rec(t.mPanel, "listener", TRect(150, 0, 200, 50), true);
             listener->SetMouseListen(true);
         },
         {"leave:listener", "down:listener@-105,45"}},
        {"an overlay comes before the window under the point",
         [](EventRoutingTest& t) {
             auto* overlay = new TRecorder(&t.mJournal, "overlay", true);
             overlay->SetWindowSize(400, 300);
             t.mManager->AdoptOverlayWindow(overlay);
         },
         {"down:overlay@145,145"}},
    };
    for (auto& c : cases)
    {
        TearDown();
        SetUp();
        c.arrange(*this);
        mJournal.clear();
        Send(TEvent::kMouseDown, 145, 145);
        EXPECT_EQ(mJournal, c.expected) << c.what;
    }
}

TEST_F(EventRoutingTest, AListenerThatStopsListeningOnLeaveGetsNothingMore)
{
    TRecorder* listener = Rec(mPanel, "listener", TRect(150, 0, 200, 50));
    listener->SetMouseListen(true);
    listener->mStopListeningOnLeave = true;
    mJournal.clear();
    Send(TEvent::kMouseMove, 145, 145);
    EXPECT_EQ(mJournal, (TJournal{"leave:listener", "move:front@5,5", "move:behind@35,35", "move:panel@45,45"}));
}

TEST_F(EventRoutingTest, AListenerClosingTheTopWindowConsumesTheEvent)
{
    struct TCloser : TRecorder
    {
        using TRecorder::TRecorder;
        bool OnMouseDown(const TPoint& p) override
        {
            Log("down", &p);
            TWindowManager::GetInstance()->_PopModal();
            return false;
        }
    };
    auto* closer = Add<TCloser>(mDialog, TRect(150, 50, 200, 100), &mJournal, "closer");
    closer->SetMouseListen(true);
    auto* overlay = new TRecorder(&mJournal, "overlay", true);
    overlay->SetWindowSize(400, 300);
    mManager->AdoptOverlayWindow(overlay);
    mJournal.clear();
    Send(TEvent::kMouseDown, 295, 195);
    // The listener's own unhandled press travels on inside its tree (to the panel behind it); the
    // overlay and the window under the point never see the event.
    EXPECT_EQ(mJournal, (TJournal{"down:closer@45,45", "down:panel@195,95"}));
}

TEST_F(EventRoutingTest, ClickingAFocusTakingWindowGivesItTheFocusAndConsumesThePress)
{
    struct TEntry : TRecorder
    {
        TEntry(TJournal* journal, const char* name) : TRecorder(journal, name) { mFlags |= kFocusOnClick; }
    };
    auto* entry = Add<TEntry>(mPanel, TRect(100, 0, 150, 20), &mJournal, "entry");
    mJournal.clear();
    Send(TEvent::kMouseDown, 210, 105);
    EXPECT_EQ(mManager->GetFocus(), entry);
    EXPECT_EQ(mJournal, TJournal{"down:entry@10,5"}); // not passed on to the panel
    mJournal.clear();
    Send(TEvent::kMouseDown, 210, 105); // already focused: passes on as usual
    EXPECT_EQ(mJournal, (TJournal{"down:entry@10,5", "down:panel@110,5"}));
}

TEST_F(EventRoutingTest, UnhandledInputBecomesPressAnyKeyMessages)
{
    struct
    {
        const char* what;
        uint32_t type;
        int32_t code;
        bool focus;
        const char* message; // null: nothing posted
    } cases[] = {
        {"mouse up", TEvent::kMouseUp, 0, false, "mouse:up"},
        {"mouse down", TEvent::kMouseDown, 0, false, nullptr},
        {"letter", TEvent::kKeyDown, 65, true, "raw:A"},
        {"escape", TEvent::kKeyDown, TEvent::kEscape, true, "key:Escape"},
        {"enter", TEvent::kKeyDown, TEvent::kEnter, true, "key:Enter"},
        {"key without a character", TEvent::kKeyDown, TEvent::kUp, true, "key:Tab"},
        {"no focus window", TEvent::kKeyDown, 65, false, nullptr},
        {"key up", TEvent::kKeyUp, 65, true, nullptr},
    };
    for (const auto& c : cases)
    {
        TearDown();
        SetUp();
        CatchMessages();
        mManager->SetFocus(c.focus ? static_cast<TWindow*>(mFront) : nullptr);
        mJournal.clear();
        Send(c.type, 145, 145, uint32_t(c.code));
        std::vector<std::string> messages;
        for (const std::string& entry : mJournal)
            if (entry.rfind("msg", 0) == 0 && entry.find(":sink") != std::string::npos)
                messages.push_back(entry);
        if (c.message)
            EXPECT_EQ(messages, TJournal{"msg4(" + std::string(c.message) + "):sink"}) << c.what;
        else
            EXPECT_TRUE(messages.empty()) << c.what;
    }
}

TEST_F(EventRoutingTest, KeysGoToTheFocusThenItsParentsUpToTheModalWindow)
{
    mManager->SetFocus(mFront);
    mJournal.clear();
    Send(TEvent::kKeyDown, 0, 0, 'x');
    // The key's point is (0, 0): no sibling lies there, so the key climbs the parents; unhandled,
    // it comes back as a message that starts at the focus.
    EXPECT_EQ(mJournal, (TJournal{"key120:front", "key120:panel", "msg4(raw:x):front", "msg4(raw:x):panel"}));
}

TEST_F(EventRoutingTest, HotKeysFireWithTheirModifiersAndSwallowTheFollowingCharacter)
{
    CatchMessages();
    mDialog->AddHotkey("control-s", "save");
    mDialog->AddHotkey("ctrl-S", "save"); // the same entry
    mDialog->AddHotkey("@escape", "close");
    EXPECT_EQ(std::string(mDialog->GetHotkey("Ctrl-s").get_utf8()), "save");

    struct
    {
        int32_t key;
        uint32_t modifiers;
        bool fires;
    } cases[] = {
        {'S', 2, true},
        {'S', 0, false},
        {'S', 1 | 2, false},
        {TEvent::kEscape, 0, true},
        {TEvent::kEscape, 1 | 4, true},
    };
    for (const auto& c : cases)
    {
        gIgnoreNextChar = false;
        mManager->SetFocus(nullptr);
        mJournal.clear();
        Testing::TDebugCapture capture;
        Send(TEvent::kKeyDown, 0, 0, uint32_t(c.key), c.modifiers);
        // No button of that name is in the dialog: the press is reported and still counts.
        EXPECT_EQ(capture.Contains("ERROR: Hot key button not found."), c.fires) << c.key << "/" << c.modifiers;
        EXPECT_EQ(gIgnoreNextChar, c.fires);
    }
    gIgnoreNextChar = false;
    Send(TEvent::kKeyDown, 0, 0, 'S', 2);
    mManager->SetFocus(mFront);
    mJournal.clear();
    Send(TEvent::kChar, 0, 0, 'S');
    EXPECT_TRUE(mJournal.empty()); // swallowed
    Send(TEvent::kChar, 0, 0, 'S');
    EXPECT_EQ(mJournal.front(), "charS:front");
}

TEST(HotKeyText, IsNormalised)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Ctrl-Shift-x", "shift-ctrl-X"},
        {"control-x", "ctrl-X"},
        {"ESCAPE", "escape"},
        {"@q", "@Q"},
        {"alt-shift-F1", "shift-alt-f1"},
        {"@", "@"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(std::string(TModalWindow::NormalizeKeyString(in).get_utf8()), out) << in;
}

TEST_F(EventRoutingTest, EnterWithoutADefaultButtonSendsDefaultActionToTheFocus)
{
    mFront->mTakesMessages = true;
    mManager->SetFocus(mFront);
    mJournal.clear();
    Send(TEvent::kChar, 0, 0, uint32_t(TEvent::kEnter));
    // The focus window does not take the character; it climbs to the dialog, whose Enter handling
    // sends the message to the focus window.
    EXPECT_EQ(mJournal.back(), "msg2():front");
}

// Escape answers only for a cancel button: without one it is not the dialog's default action (a
// lesson's Next, a focused button), and the game's own Escape handling (pause, back) takes it.
TEST_F(EventRoutingTest, EscapeWithoutACancelButtonSendsNoDefaultAction)
{
    mFront->mTakesMessages = true;
    mManager->SetFocus(mFront);
    mJournal.clear();
    Send(TEvent::kChar, 0, 0, uint32_t(TEvent::kEscape));
    for (const std::string& entry : mJournal)
        EXPECT_EQ(std::string::npos, entry.find("msg2(")) << entry;
}

} // namespace
} // namespace VT51::test

namespace VT51::test {
namespace {

// A window timing the gap between two touches reads when the input being handled was made: the
// event's own time, or the time it is handled when it carries none.
TEST_F(WindowTest, TheInputTimeIsWhenTheEventWasMade)
{
    Testing::TFakeTime clock(5000);
    TEvent made = Event(TEvent::kMouseDown, 10, 10);
    made.time = 4750;
    mManager->HandleEvent(&made);
    EXPECT_EQ(4750u, mManager->GetInputTime());
    clock.Advance(300);
    Send(TEvent::kMouseUp, 10, 10);
    EXPECT_EQ(5300u, mManager->GetInputTime());
}

} // namespace
} // namespace VT51::test
