// The modal stack: pushing and popping, clocks of covered windows, the modal-closed messages and
// deferred destruction during a pass.
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "window_fixture.h"

namespace VT51::test {
namespace {

using Testing::TDebugCapture;
using Testing::TFakeTime;

TEST_F(WindowTest, PushingMakesTheWindowAChildOfTheTopSizedToItWithTheFocus)
{
    TFakeTime time(1000);
    auto* dialog = new TModalWindow();
    EXPECT_EQ(dialog->GetClock()->GetTime(), 0u);
    time.Advance(50);
    EXPECT_EQ(dialog->GetClock()->GetTime(), 0u); // not running before it is pushed

    mManager->PushModal(dialog);
    EXPECT_EQ(mManager->GetTopModalWindow(), dialog);
    EXPECT_EQ(dialog->GetParent(), mScreen);
    EXPECT_EQ(dialog->GetRect(), TRect(0, 0, 400, 300));
    EXPECT_EQ(mManager->GetFocus(), dialog);

    const uint32_t screenTime = mScreen->GetClock()->GetTime();
    time.Advance(100);
    EXPECT_EQ(mScreen->GetClock()->GetTime(), screenTime); // covered: paused
    EXPECT_EQ(dialog->GetClock()->GetTime(), 100u);
    mManager->PopModal(dialog->GetID());
    time.Advance(30);
    EXPECT_EQ(mScreen->GetClock()->GetTime(), screenTime + 30); // resumed where it stopped
}

TEST_F(WindowTest, ADialogsDefaultFocusTakesTheFocusWhenItIsPushed)
{
    auto* dialog = new TModalWindow();
    TWindow* field = Rec(dialog, "field", TRect(0, 0, 10, 10));
    dialog->SetDefaultFocus(field);
    mManager->PushModal(dialog);
    EXPECT_EQ(mManager->GetFocus(), field);
}

TEST_F(WindowTest, PoppingByANameTwoLevelsDownPopsThreeAndRestartsTheNewTopsClock)
{
    TFakeTime time(5000);
    TRecordingModal* a = Push("a");
    TRecordingModal* b = Push("b");
    Push("c");
    Push("d");
    const uint32_t aTime = a->GetClock()->GetTime();
    ASSERT_NE(b, nullptr);

    mManager->PopModal("b");
    EXPECT_EQ(mManager->GetTopModalWindow(), a);
    EXPECT_EQ(mManager->GetModalCount(), 2); // screen and a
    EXPECT_EQ(mManager->GetFocus(), a);
    time.Advance(40);
    EXPECT_EQ(a->GetClock()->GetTime(), aTime + 40);

    // Popped windows are out of the stack and the tree, alive until the end of the pass.
    EXPECT_TRUE(mJournal.empty());
    EXPECT_EQ(a->GetChildCount(), 0);
    mManager->Update(0.016f);
    EXPECT_EQ(mJournal, (TJournal{"deleted:d", "deleted:c", "deleted:b"}));
}

TEST_F(WindowTest, PoppingAnUnknownNameOnlyRestartsTheTopClock)
{
    Push("a");
    mManager->PopModal("nobody");
    EXPECT_EQ(mManager->GetModalCount(), 2);
}

TEST_F(WindowTest, EachPoppedModalWindowSendsOneClosedMessageAfterItIsDeleted)
{
    // The screen's default-focus window receives what the top window does not handle.
    auto* listener = Rec(mScreen, "listener", TRect(0, 0, 1, 1));
    listener->mTakesMessages = true;
    TRecordingModal* a = Push("a");
    TRecordingModal* b = Push("b");
    const std::string aId = a->GetID().get_utf8(), bId = b->GetID().get_utf8();
    mScreen->SetDefaultFocus(listener);

    mManager->PopModal("a");
    mManager->Update(0.016f); // deletes them: their messages are queued
    EXPECT_EQ(mManager->GetQueuedMessageCount(), 2);
    mManager->Update(0.016f); // and delivered
    EXPECT_EQ(mJournal,
              (TJournal{"deleted:b", "deleted:a", "msg6(" + bId + "):listener", "msg6(" + aId + "):listener"}));
}

TEST_F(WindowTest, PoppingAnEmptyStackIsReportedAndHarmless)
{
    mManager->_PopModal(); // the screen
    EXPECT_EQ(mManager->GetTopModalWindow(), nullptr);
    TDebugCapture capture;
    mManager->_PopModal();
    EXPECT_TRUE(capture.Contains("empty modal stack"));
    mManager->PopModal("anything");
    mManager->Update(0.016f);
    mManager->DrawStack();
    Send(TEvent::kMouseDown, 1, 1);
}

TEST_F(WindowTest, WindowsQueuedDuringAPassAreDeletedOnceAtItsEnd)
{
    auto* panel = Rec(mScreen, "panel", TRect(0, 0, 100, 100));
    auto* self = Rec(panel, "self", TRect(0, 0, 10, 10));
    auto* sibling = Rec(panel, "sibling", TRect(10, 0, 20, 10));
    bool done = false;
    self->mOnAnimate = [&] {
        if (done)
            return;
        done = true;
        // Destroys itself, a sibling (twice) and the panel holding both, while its task runs.
        panel->OrphanChild(self);
        mManager->SafeDestroyWindow(self);
        mManager->SafeDestroyWindow(sibling); // not orphaned by the caller
        mManager->SafeDestroyWindow(sibling);
        mScreen->OrphanChild(panel);
        mManager->SafeDestroyWindow(panel);
    };
    self->StartWindowAnimation(0, TAnimTask::kRepeatEveryPass);
    TDebugCapture capture;
    mManager->Update(0.016f);
    EXPECT_TRUE(capture.Contains("Calling SafeDestroyWindow twice on the same window"));
    EXPECT_EQ(mJournal, (TJournal{"deleted:self", "deleted:sibling", "deleted:panel"}));
    EXPECT_EQ(mScreen->GetChildCount(), 0);
    mManager->Update(0.016f); // the task of the deleted window ends
    EXPECT_EQ(mScreen->GetTaskList().Size(), 0);
}

// A screen replaced between two passes (by an event's command, or a script resumed by the
// platform's tasks) is gone before the screen that replaced it runs: a game screen's first frame
// builds its level, which the old one's destructor would otherwise tear down with its own.
TEST_F(WindowTest, WindowsQueuedBeforeAPassAreDeletedBeforeTheTopModalWindowsTasksRun)
{
    auto* old = Rec(mScreen, "old", TRect(0, 0, 10, 10));
    auto* replacement = Rec(mScreen, "new", TRect(0, 0, 10, 10));
    replacement->mOnAnimate = [&] { replacement->Log("animate"); };
    replacement->StartWindowAnimation(0, TAnimTask::kRepeatEveryPass);
    mScreen->OrphanChild(old);
    mManager->SafeDestroyWindow(old);
    mManager->Update(0.016f);
    EXPECT_EQ(mJournal, (TJournal{"deleted:old", "animate:new"}));
}

TEST_F(WindowTest, OnlyTheTopModalWindowsTasksRun)
{
    auto* below = Rec(mScreen, "below", TRect(0, 0, 10, 10));
    below->StartWindowAnimation(0, TAnimTask::kRepeatEveryPass);
    TRecordingModal* dialog = Push("dialog");
    auto* above = Rec(dialog, "above", TRect(0, 0, 10, 10));
    above->StartWindowAnimation(0, TAnimTask::kRepeatEveryPass);
    mManager->Update(0.016f);
    mManager->Update(0.016f);
    EXPECT_EQ(below->mAnimations, 0);
    EXPECT_EQ(above->mAnimations, 2);
}

TEST_F(WindowTest, DescendantsOfAPoppedModalWindowAreTold)
{
    struct TNotified : TRecorder
    {
        using TRecorder::TRecorder;
        void OnParentModalPopped() override { Log("popped"); }
    };
    TRecordingModal* dialog = Push("dialog");
    auto* outer = Add<TNotified>(dialog, TRect(0, 0, 10, 10), &mJournal, "outer");
    Add<TNotified>(outer, TRect(0, 0, 5, 5), &mJournal, "inner");
    mManager->_PopModal();
    EXPECT_EQ(mJournal, (TJournal{"popped:inner", "popped:outer"}));
}

TEST_F(WindowTest, AWindowDeletedWhileOnTheStackLeavesNoDanglingEntry)
{
    TRecordingModal* dialog = Push("dialog");
    TDebugCapture capture;
    mScreen->OrphanChild(dialog);
    mManager->SafeDestroyWindow(dialog);
    mManager->ClearDestroyedWindows();
    EXPECT_TRUE(capture.Contains("destroyed while on the modal stack"));
    EXPECT_EQ(mManager->GetTopModalWindow(), mScreen);
}

TEST_F(WindowTest, AnOpaqueWindowCoversItsModalWindowOnlyWhileShownAndWhole)
{
    TRecordingModal* dialog = Push("dialog");
    TWindow* panel = Rec(dialog, "panel", TRect(0, 0, 400, 300));
    TWindow* backdrop = Rec(panel, "backdrop", TRect(0, 0, 400, 300));
    backdrop->SetFlag(TWindow::kOpaque, true);
    EXPECT_NE(dialog->GetFlags() & TWindow::kOpaque, 0u);

    panel->SetFlag(TWindow::kVisible, false); // hides the backdrop with it
    EXPECT_EQ(dialog->GetFlags() & TWindow::kOpaque, 0u);
    panel->SetFlag(TWindow::kVisible, true);
    EXPECT_NE(dialog->GetFlags() & TWindow::kOpaque, 0u);

    backdrop->SetWindowSize(399, 300); // no longer whole
    EXPECT_EQ(dialog->GetFlags() & TWindow::kOpaque, 0u);
    backdrop->SetWindowSize(400, 300);
    dialog->OrphanChild(panel); // detached with what it holds
    EXPECT_EQ(dialog->GetFlags() & TWindow::kOpaque, 0u);
    mManager->SafeDestroyWindow(panel);
}

TEST_F(WindowTest, ShutdownDeletesEverything)
{
    Push("a");
    TWindow* overlay = new TRecorder(&mJournal, "overlay");
    mManager->AdoptOverlayWindow(overlay);
    mManager->PostWindowMessage(new TMessage(TMessage::kGeneric, "undelivered"));
    mManager->BeginShutdown();
    EXPECT_EQ(mManager->GetTopModalWindow(), nullptr);
    EXPECT_EQ(mManager->GetQueuedMessageCount(), 0);
    EXPECT_EQ(mJournal, (TJournal{"deleted:a", "deleted:overlay"}));
}

} // namespace
} // namespace VT51::test
