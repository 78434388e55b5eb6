// Window messages: the climb to the modal window and its default-focus window, the queue, the
// default route, messages of windows being destroyed, and messages nobody can take.
#include <lua.hpp>

#include "ox/script.h"
#include "sdl/handheld_services.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "window_fixture.h"

namespace VT51::test {
namespace {

using Testing::TDebugCapture;

// The button sits in the panel and the panel in the dialog, with the default-focus window as the
// panel's sibling. The window below the dialog takes every message, so one that got past the modal
// window would show up in the journal.
class MessagesTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        mBelow = Rec(mScreen, "below", TRect(0, 0, 400, 300));
        mBelow->mTakesMessages = true;
        mDialog = Push("dialog");
        mPanel = Rec(mDialog, "panel", TRect(0, 0, 100, 100));
        mButton = Rec(mPanel, "button", TRect(0, 0, 10, 10));
        mDefault = Rec(mDialog, "default", TRect(0, 0, 1, 1));
        mDialog->SetDefaultFocus(mDefault);
        mJournal.clear();
    }

    TRecorder* mBelow = nullptr;
    TRecordingModal* mDialog = nullptr;
    TRecorder* mPanel = nullptr;
    TRecorder* mButton = nullptr;
    TRecorder* mDefault = nullptr;
};

// Sending delivers at once and hands over the message. The dialog leaves no journal entry of its
// own here: its turn shows as the entry of its default-focus window.
TEST_F(MessagesTest, AnUnhandledMessageClimbsToTheModalWindowItsDefaultFocusAndTheScript)
{
    TDebugCapture capture;
    mButton->SendWindowMessage(new TMessage(TMessage::kButtonPress, "button", mButton));
    EXPECT_EQ(mJournal, (TJournal{"msg3(button):button", "msg3(button):panel", "msg3(button):default"}));
    // No script attached: the last step reports and frees it; the window below never saw it.
    EXPECT_TRUE(capture.Contains("OnScriptMessage dumps message"));

    mJournal.clear();
    // Once the panel takes the message the climb ends there, so neither the default focus nor the
    // script is reached.
    mPanel->mTakesMessages = true;
    mButton->SendWindowMessage(new TMessage(TMessage::kButtonPress, "button", mButton));
    EXPECT_EQ(mJournal, (TJournal{"msg3(button):button", "msg3(button):panel"}));
}

// A posted message waits for the dispatch. One with a window starts at that window, one without
// starts at the focus, here the panel, and both then climb as a sent message does.
TEST_F(MessagesTest, PostedMessagesFollowTheirWindowOrTheDefaultRoute)
{
    mManager->SetFocus(mPanel);
    mManager->PostWindowMessage(new TMessage(TMessage::kGeneric, "to button", mButton));
    mManager->PostWindowMessage(new TMessage(TMessage::kGeneric, "to focus"));
    EXPECT_TRUE(mJournal.empty());
    mManager->DispatchMessages();
    EXPECT_EQ(mJournal, (TJournal{"msg0(to button):button", "msg0(to button):panel", "msg0(to button):default",
                                  "msg0(to focus):panel", "msg0(to focus):default"}));
}

TEST_F(MessagesTest, MessagesPostedDuringDispatchAreDeliveredInTheSameCall)
{
    struct TRepost : TRecorder
    {
        using TRecorder::TRecorder;
        bool OnMessage(TMessage* message) override
        {
            TRecorder::OnMessage(message);
            // Only the first message posts another; answering the second one too would keep the
            // queue from ever running empty.
            if (message->GetName() == "first")
                TWindowManager::GetInstance()->PostWindowMessage(new TMessage(TMessage::kGeneric, "second", this));
            return true;
        }
    };
    auto* repost = Add<TRepost>(mDialog, TRect(0, 0, 1, 1), &mJournal, "repost");
    mManager->PostWindowMessage(new TMessage(TMessage::kGeneric, "first", repost));
    mManager->DispatchMessages();
    EXPECT_EQ(mJournal, (TJournal{"msg0(first):repost", "msg0(second):repost"}));
    EXPECT_EQ(mManager->GetQueuedMessageCount(), 0);
}

// The default focus is journalled twice: first as the focus window, where the default route
// starts, then as the window the dialog falls back on when the climb reaches it.
TEST_F(MessagesTest, AMessageForAWindowQueuedForDestructionTakesTheDefaultRoute)
{
    mManager->SetFocus(mDefault);
    mManager->PostWindowMessage(new TMessage(TMessage::kGeneric, "late", mButton));
    mDialog->OrphanChild(mPanel);
    mManager->SafeDestroyWindow(mPanel); // the button goes with it
    mManager->DispatchMessages();
    EXPECT_EQ(mJournal, (TJournal{"msg0(late):default", "msg0(late):default"}));
}

// Destroying the panel clears the focus inside it, so the message has neither a window nor a focus
// to start from. It begins at the top modal window, and the default focus sees it once.
TEST_F(MessagesTest, AMessageWithoutAWindowStillReachesTheModalWindowWhenTheFocusIsQueuedForDestruction)
{
    // As a dialog's closed message, waiting while the screen's content is swapped out.
    mManager->SetFocus(mButton);
    mManager->PostWindowMessage(new TMessage(TMessage::kModalClosed, "closed"));
    mDialog->OrphanChild(mPanel);
    mManager->SafeDestroyWindow(mPanel); // the button goes with it, later
    EXPECT_EQ(mManager->GetFocus(), nullptr);
    mManager->DispatchMessages();
    EXPECT_EQ(mJournal, TJournal{"msg6(closed):default"});
}

// Giving the dialog the focus passes it on to its default-focus window. Each round places that
// window inside the doomed panel, on the panel itself or outside it, and then destroys the panel.
TEST_F(MessagesTest, AModalWindowRegainingTheFocusNeverHandsItToAWindowQueuedForDestruction)
{
    enum
    {
        kChild,
        kPanel,
        kElsewhere
    };
    for (const int holder : {kChild, kPanel, kElsewhere})
    {
        auto* panel = Rec(mDialog, "going", TRect(0, 0, 50, 50));
        auto* child = Rec(panel, "going_child", TRect(0, 0, 5, 5));
        TWindow* chosen = holder == kChild ? static_cast<TWindow*>(child) : holder == kPanel ? panel : mDefault;
        mDialog->SetDefaultFocus(chosen);
        mManager->SetFocus(mDialog);
        ASSERT_EQ(mManager->GetFocus(), chosen) << holder;

        mDialog->OrphanChild(panel);
        mManager->SafeDestroyWindow(panel);
        // Only a choice outside the panel survives. In the other two rounds both pointers must be
        // null at once, although the windows still wait in the destruction queue.
        TWindow* kept = holder == kElsewhere ? chosen : nullptr;
        EXPECT_EQ(mDialog->GetDefaultFocus(), kept) << holder;
        EXPECT_EQ(mManager->GetFocus(), kept) << holder;
        mManager->SetFocus(mDialog);
        // With no default focus left, the dialog keeps the focus itself.
        EXPECT_EQ(mManager->GetFocus(), kept ? kept : mDialog) << holder;
        // Empties the destruction queue, so the next round starts with no panel pending.
        mManager->ClearDestroyedWindows();
    }
}

TEST_F(MessagesTest, AMessageWithNoReceiverIsFreed)
{
    // Outside any modal window: discarded, and freed (the leak checker watches).
    TRecorder loose(&mJournal, "loose");
    TDebugCapture capture;
    loose.SendWindowMessage(new TMessage(TMessage::kGeneric, "lost"));
    EXPECT_TRUE(capture.Contains("discards message"));
    EXPECT_EQ(mJournal, TJournal{"msg0(lost):loose"});

    // No start window, no focus, no modal window.
    mManager->BeginShutdown();
    // Shutdown has begun, so this message finds no window at all; the queue must still drain.
    mManager->PostWindowMessage(new TMessage(TMessage::kGeneric, "nobody"));
    mManager->DispatchMessages();
    // Quitting without a platform object just drops the message.
    mManager->PostWindowMessage(new TMessage(TMessage::kQuitNow));
    mManager->DispatchMessages();
    EXPECT_EQ(mManager->GetQueuedMessageCount(), 0);
}

// The message carries the ID of the window to close, and closing it also pops the ones above it.
// The screen counts as a modal window: four with the three dialogs, one after the lowest dialog is
// closed.
TEST_F(MessagesTest, CloseWindowMessagesPopTheNamedModalWindow)
{
    Push("second");
    TRecordingModal* third = Push("third");
    third->SendWindowMessage(new TMessage(TMessage::kCloseWindow, "")); // no name: not handled
    EXPECT_EQ(mManager->GetModalCount(), 4);
    third->SendWindowMessage(new TMessage(TMessage::kCloseWindow, mDialog->GetID()));
    EXPECT_EQ(mManager->GetModalCount(), 1);
}

// The opener below captures nothing, so it records the addresses here.
std::vector<std::string> gOpened;

// What follows "http=" is handed over unchanged, query included, with no scheme added.
TEST_F(MessagesTest, AnHttpMessageHandsItsAddressToTheBrowser)
{
    Testing::TScratchResources resources;
    Testing::TScratchPlatform platform;
    oxSetBrowserOpener([](const str& address) { gOpened.push_back(address.get_utf8()); });
    const struct
    {
        const char* name;
        std::vector<std::string> opened;
    } kCases[] = {
        {"http=www.example.org/games?id=3", {"www.example.org/games?id=3"}},
        {"http=", {}}, // nothing after it: handled, opens nothing
    };
    for (const auto& c : kCases)
    {
        gOpened.clear();
        mJournal.clear();
        mButton->SendWindowMessage(new TMessage(TMessage::kGeneric, c.name, mButton));
        EXPECT_EQ(gOpened, c.opened) << c.name;
        // Handled by the dialog: its default-focus window never sees it.
        EXPECT_EQ(mJournal,
                  (TJournal{std::string("msg0(") + c.name + "):button", std::string("msg0(") + c.name + "):panel"}))
            << c.name;
    }
    // The opener is not part of the fixture and would stay set for later tests.
    oxSetBrowserOpener(nullptr);
}

// The return value reports the platform, not whether anything was delivered. Only the first
// journal entry is compared, as the unhandled message climbs on from the button.
TEST_F(MessagesTest, UpdateAnswersWhetherThereIsAPlatformAndDeliversMessagesEitherWay)
{
    mManager->PostWindowMessage(new TMessage(TMessage::kGeneric, "first", mButton));
    EXPECT_FALSE(mManager->Update(0.016f));
    EXPECT_EQ(mJournal.front(), "msg0(first):button");

    Testing::TScratchResources resources;
    Testing::TScratchPlatform platform;
    mJournal.clear();
    mManager->PostWindowMessage(new TMessage(TMessage::kGeneric, "second", mButton));
    EXPECT_TRUE(mManager->Update(0.016f));
    EXPECT_EQ(mJournal.front(), "msg0(second):button");
}

// The wrapper takes its type and name from the message behind the Lua userdata. The user base is
// 1000, so base plus one reads as 1001.
TEST_F(MessagesTest, ALuaMessageReachesTheDefaultFocusAsTheWrappedMessage)
{
    TScript script(nullptr);
    lua_State* L = script.GetOwnState();
    // Lives on the test's stack, so the wrapper may refer to it but must not free it.
    TMessage wrapped(TMessage::kUserMessageBase + 1, "from lua", nullptr);
    *static_cast<TMessage**>(lua_newuserdata(L, sizeof(TMessage*))) = &wrapped;
    auto* wrapper = new TLuaMessageWrapper(L);
    EXPECT_EQ(wrapper->GetType(), 1001);
    EXPECT_EQ(std::string(wrapper->GetName().get_utf8()), "from lua");

    // Keeps the pointer it was given, since only the address tells the wrapped message from a
    // wrapper with the same type and name.
    struct TSeesWrapped : TRecorder
    {
        using TRecorder::TRecorder;
        TMessage* seen = nullptr;
        bool OnMessage(TMessage* message) override
        {
            seen = message;
            return true;
        }
    };
    auto* focus = Add<TSeesWrapped>(mDialog, TRect(0, 0, 1, 1), &mJournal, "focus");
    mDialog->SetDefaultFocus(focus);
    mDialog->SendWindowMessage(wrapper);
    EXPECT_EQ(focus->seen, &wrapped);
}

} // namespace
} // namespace VT51::test
