// The window base class: identity and flags, the child tree, hit testing, destruction order and
// the animation task.
#include "support/debug_capture.h"
#include "window_fixture.h"

namespace VT51::test {

using Testing::TDebugCapture;

TEST(WindowIdentity, NewWindowsHaveConsecutiveIdsInTheirTopByteAndAreEnabledAndVisible)
{
    TWindow first;
    TWindow second;
    EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
    // 0x300 is the enabled and visible bits, and the top byte holds the low 8 bits of the serial.
    // Serial 0x1a therefore gives 0x1A000300, while serial 0x100 leaves the top byte 0.
    EXPECT_EQ(first.GetFlags(), 0x300u | ((first.GetSerial() & 0xFFu) << 24));
    EXPECT_TRUE(first.GetName().empty());
    EXPECT_EQ(first.GetRect(), TRect());
    EXPECT_EQ(first.GetParent(), nullptr);
}

TEST(WindowIdentity, IdTextIsBlankPaddedLowerCaseHex)
{
    // Ids are process-wide: make windows until one has the id 26 (0x1a), or check the format on
    // whatever id comes.
    TWindow window;
    // The expected text is built with the standard formatter from the serial this window happened
    // to get, so the check does not depend on how many windows earlier tests made.
    const std::string expected = [&] {
        char text[16];
        std::snprintf(text, sizeof text, "%8x", window.GetSerial());
        return std::string(text);
    }();
    EXPECT_EQ(std::string(window.GetID().get_utf8()), expected);
    // Eight columns, so the two digits of 0x1a are preceded by six blanks.
    EXPECT_EQ(std::string(str::getFormatted("%8x", 26u).get_utf8()), "      1a");
}

TEST(WindowIdentity, CreatedByIdOnlyForClassesWithAFactory)
{
    TWindow* made = TWindow::CreateFromId(TWindow::ClassId());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeName(), "TWindow");
    delete made;
    // A class without a factory yields null; it does not fall back to creating a plain TWindow.
    EXPECT_EQ(TWindow::CreateFromId(TModalWindow::ClassId()), nullptr);
    EXPECT_EQ(TWindow::CreateFromId(TScreen::ClassId()), nullptr);

    TScreen screen;
    EXPECT_TRUE(screen.IsKindOf(TWindow::ClassId()));
    // The cast goes by the object's real class and not by the pointer's type: a TScreen seen as a
    // TWindow is still accepted as a TModalWindow. A null pointer comes back as null.
    EXPECT_NE(oxClassCast<TModalWindow>(static_cast<TWindow*>(&screen)), nullptr);
    EXPECT_EQ(oxClassCast<TModalWindow>(static_cast<TWindow*>(nullptr)), nullptr);
    EXPECT_EQ(std::string(screen.GetName().get_utf8()), "_screen_");
    // Masked because the rest of the word varies, the id byte in particular; the three bits in the
    // mask must all be set.
    EXPECT_EQ(screen.GetFlags() & 0x1005u, 0x1005u);
}

TEST(WindowFlags, OnlyChangeableBitsChangeAndAttemptsOnOthersAreReported)
{
    struct Case
    {
        const char* what;
        // Each case derives the new flags from the current ones, so the id byte is passed back
        // unchanged and only the bit under test can cause a warning.
        uint32_t (*make)(uint32_t flags);
        uint32_t expectedClearedOrSet; // bits expected to differ from before
        const char* warning;           // fragment of the expected warning, or null
    };
    const Case cases[] = {
        {"clear enabled and visible", [](uint32_t f) { return f & ~0x300u; }, 0x300u, nullptr},
        {"set the modal bit", [](uint32_t f) { return f | 1u; }, 0u, "unchangeable flags: 00000001"},
        {"set default button", [](uint32_t f) { return f | 0x40000u; }, 0x40000u, nullptr},
    };
    for (const Case& c : cases)
    {
        TWindow window;
        const uint32_t before = window.GetFlags();
        TDebugCapture capture;
        window.SetFlags(c.make(before));
        // The exclusive or leaves exactly the bits that changed: 0x300 when both were cleared, 0
        // when the modal bit was refused.
        EXPECT_EQ(window.GetFlags() ^ before, c.expectedClearedOrSet) << c.what;
        if (c.warning)
            EXPECT_TRUE(capture.Contains(c.warning)) << c.what << ": " << capture.Text();
        else
            EXPECT_FALSE(capture.Contains("unchangeable")) << c.what;
    }

    // SetFlags(0) keeps the id byte (and warns about it when it is not 0).
    std::vector<std::unique_ptr<TWindow>> windows;
    // One serial in 256 has a zero low byte, which would leave nothing to warn about. Serials are
    // consecutive, so a second window is enough in that case.
    do
        windows.push_back(std::make_unique<TWindow>());
    while ((windows.back()->GetFlags() >> 24) == 0);
    TWindow& window = *windows.back();
    const uint32_t idBits = window.GetFlags() & 0xFF000000u;
    TDebugCapture capture;
    window.SetFlags(0);
    // Enabled and visible are cleared while the id byte stays: 0x1A000300 becomes 0x1A000000, and
    // the warning names 1a000000.
    EXPECT_EQ(window.GetFlags(), idBits);
    EXPECT_TRUE(capture.Contains(str::getFormatted("%08x", idBits).get_utf8()));
}

TEST_F(WindowTest, AdoptingTwiceInsertsOnceAndTheNewestChildIsInFront)
{
    TWindow* a = Rec(mScreen, "a", TRect(0, 0, 10, 10));
    TWindow* b = Rec(mScreen, "b", TRect(0, 0, 10, 10));
    // Rec has already adopted this window. The repeated call still reports success, but it neither
    // adds a second entry nor brings the window to the front, as b remains the first child.
    EXPECT_TRUE(mScreen->AdoptChild(a, true));
    EXPECT_EQ(mScreen->GetChildCount(), 2);
    EXPECT_EQ(mScreen->GetFirstChild(), b);
    EXPECT_EQ(b->GetNextSibling(), a);
    EXPECT_EQ(mScreen->GetChildWindow("a", -1), a);
    EXPECT_EQ(mScreen->GetChildWindow("missing", -1), nullptr);
}

TEST_F(WindowTest, MovingAWindowToAnotherParentDetachesItFromTheFirst)
{
    TWindow* first = Rec(mScreen, "first", TRect(0, 0, 100, 100));
    TWindow* second = Rec(mScreen, "second", TRect(0, 0, 100, 100));
    TWindow* child = Rec(first, "child", TRect(0, 0, 10, 10));
    // The child is not orphaned beforehand; AdoptChild itself takes it out of the old parent's
    // list, so it is never in two lists.
    second->AdoptChild(child, true);
    EXPECT_EQ(first->GetChildCount(), 0);
    EXPECT_EQ(child->GetParent(), second);
}

TEST_F(WindowTest, ARefusedChildIsQueuedForDestruction)
{
    struct TRefuses : TRecorder
    {
        using TRecorder::TRecorder;
        // AdoptChild consults this hook, and returning false vetoes the adoption.
        bool OnNewParent() override { return false; }
    };
    // Made directly because Add discards the result of AdoptChild, which is what this test checks.
    auto* refused = new TRefuses(&mJournal, "refused");
    EXPECT_FALSE(mScreen->AdoptChild(refused, true));
    // Reading the refused window is still valid here: it is only queued, and is deleted by
    // ClearDestroyedWindows below.
    EXPECT_EQ(refused->GetParent(), nullptr);
    EXPECT_EQ(mScreen->GetChildCount(), 0);
    EXPECT_TRUE(mManager->IsQueuedForDestruction(refused));
    mManager->ClearDestroyedWindows();
    EXPECT_EQ(mJournal, TJournal{"deleted:refused"});
}

TEST_F(WindowTest, HitTestingPrefersTheFrontChildAndSkipsDisabledOrHiddenOnes)
{
    TWindow* panel = Rec(mScreen, "panel", TRect(100, 100, 300, 200));
    TWindow* back = Rec(panel, "back", TRect(0, 0, 50, 50));
    TWindow* front = Rec(panel, "front", TRect(25, 25, 75, 75));
    TWindow* inner = Rec(front, "inner", TRect(0, 0, 10, 10));

    // On the screen back covers 100 to 150 and front 125 to 175 on both axes, so 140,140 lies in
    // both and the newer child wins. 126,126 is 1,1 inside front and so reaches inner, 110,110 is
    // in back alone, and 5,5 misses the panel and leaves the screen itself.
    EXPECT_EQ(mScreen->ChildWindowFromPoint(TPoint(140, 140), -1), front);
    EXPECT_EQ(mScreen->ChildWindowFromPoint(TPoint(126, 126), -1), inner);
    EXPECT_EQ(mScreen->ChildWindowFromPoint(TPoint(110, 110), -1), back);
    EXPECT_EQ(mScreen->ChildWindowFromPoint(TPoint(5, 5), -1), mScreen);

    front->SetFlag(TWindow::kEnabled, false);
    // A disabled window does not block the point; the search goes on to the sibling behind it.
    EXPECT_EQ(mScreen->ChildWindowFromPoint(TPoint(140, 140), -1), back);
    front->SetFlag(TWindow::kEnabled, true);
    front->SetFlag(TWindow::kVisible, false);
    EXPECT_EQ(mScreen->ChildWindowFromPoint(TPoint(140, 140), -1), back);
}

TEST_F(WindowTest, RectanglesAndEnabledStateFollowTheTree)
{
    TWindow* panel = Rec(mScreen, "panel", TRect(100, 50, 300, 250));
    TWindow* child = Rec(panel, "child", TRect(-20, 10, 50, 500));
    TRect rect;
    child->GetWindowRect(&rect);
    // The child is 70 x 490 at -20,10 in the panel, whose origin is 100,50, so it starts at 80,60
    // and ends at 150,550.
    EXPECT_EQ(rect, TRect(80, 60, 150, 550));
    // Clipped by the panel and the screen.
    EXPECT_EQ(child->GetClippedRect(), TRect(100, 60, 150, 250));
    TPoint p(5, 5);
    child->ClientToScreen(&p);
    EXPECT_EQ(p, TPoint(85, 65));

    EXPECT_TRUE(child->IsEnabled());
    panel->SetFlag(TWindow::kVisible, false);
    // The child's own bits are untouched: IsEnabled also depends on the windows above it, so
    // hiding an ancestor is enough.
    EXPECT_FALSE(child->IsEnabled());
    TWindow loose;
    EXPECT_FALSE(loose.IsEnabled());      // no modal window above
    EXPECT_TRUE(loose.IsEnabledSimple()); // its own bits decide
}

TEST_F(WindowTest, DestroyingAWindowDeletesItsChildrenFirstThenReportsIt)
{
    auto* panel = Rec(mScreen, "panel", TRect(0, 0, 100, 100));
    auto* child = Rec(panel, "child", TRect(0, 0, 10, 10));
    Rec(child, "grandchild", TRect(0, 0, 5, 5));
    // Focus is put on a descendant, not on the window being destroyed, to show that it is cleared
    // for the whole subtree.
    mManager->SetFocus(child);
    mScreen->OrphanChild(panel);
    mManager->SafeDestroyWindow(panel);
    EXPECT_TRUE(mJournal.empty()); // deferred
    mManager->ClearDestroyedWindows();
    // Entries are written on entering each destructor, and children are deleted later in their
    // parent's destruction, so the journal reads from the outside in.
    EXPECT_EQ(mJournal, (TJournal{"deleted:panel", "deleted:child", "deleted:grandchild"}));
    EXPECT_EQ(mManager->GetFocus(), nullptr); // the focus went with its window
}

TEST_F(WindowTest, AnimationNeedsAModalWindow)
{
    TWindow loose;
    TDebugCapture capture;
    EXPECT_EQ(loose.GetWindowAnim(), nullptr);
    EXPECT_TRUE(capture.Contains("not inside a modal window"));
    loose.StartWindowAnimation(10, TAnimTask::kRepeatFromNow); // harmless

    auto* animated = Rec(mScreen, "animated", TRect(0, 0, 10, 10));
    TAnimTask* task = animated->GetWindowAnim();
    ASSERT_NE(task, nullptr);
    // The first call creates the task and later calls return the same one, so asking again does
    // not add a second animation.
    EXPECT_EQ(animated->GetWindowAnim(), task);
    // The task runs on the clock of the enclosing modal window, which stops while that window is
    // covered.
    EXPECT_EQ(task->GetClock(), mScreen->GetClock());
    mManager->Update(0.016f);
    EXPECT_EQ(animated->mAnimations, 1);

    // The window going first leaves the task ending by itself.
    mScreen->OrphanChild(animated);
    mManager->SafeDestroyWindow(animated);
    mManager->Update(0.016f); // the window is deleted at the end of this pass
    mManager->Update(0.016f); // and its task then ends
    // The task is held in the screen's list and not by the window, so it outlives the window for a
    // while and has to be seen leaving the list.
    EXPECT_EQ(mScreen->GetTaskList().Size(), 0);
}

} // namespace VT51::test
