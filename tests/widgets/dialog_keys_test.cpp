// Enter and Escape in a dialog press its default and cancel buttons: the button's command runs,
// its press is posted, and no default-action message follows, whether or not the command took
// the button out of the window tree.
#include "ox/button.h"
#include "widget_fixture.h"

namespace VT51::test {
namespace {

// Counts its runs; optionally closes the dialog that holds the button, as a script's PopModal would.
class TKeyAction : public TButton::Action
{
public:
    TKeyAction(int* count, bool closes) : mCount(count), mCloses(closes) {}
    void DoAction(TButton*) override
    {
        ++*mCount;
        if (mCloses)
            TWindowManager::GetInstance()->_PopModal();
    }
    int* mCount;
    bool mCloses;
};

struct TKeyCase
{
    const char* what;
    uint32_t key;
    bool closes;  // the command closes the dialog
    bool enabled; // the button is enabled
};

class DialogKeysTest : public WidgetTest
{
protected:
    // A dialog pushed over the fixture's, holding a panel that takes the focus and an OK
    // (default) and a Cancel (cancel) button.
    void MakeDialog(const TKeyCase& c)
    {
        mKeyDialog = new TModalWindow();
        mManager->PushModal(mKeyDialog);
        mPanel = Make<TMessageSink>(mKeyDialog, "{ x = 0, y = 0, w = 300, h = 100 }");
        for (const char* name : {"ok", "cancel"})
        {
            const bool pressed = (c.key == TEvent::kEnter) == (std::string(name) == "ok");
            TButton* button =
                Make<TButton>(mPanel, std::string("{ name = '") + name + "', w = 80, h = 40, " +
                                          (std::string(name) == "ok" ? "default" : "cancel") + " = true }");
            button->SetCommand(new TKeyAction(pressed ? &mRuns : &mOtherRuns, c.closes));
            if (pressed && !c.enabled)
                button->SetFlags(button->GetFlags() & ~TWindow::kEnabled);
        }
        mManager->SetFocus(mPanel);
    }

    static int Count(const std::vector<std::string>& seen, const std::string& what)
    {
        int count = 0;
        for (const std::string& message : seen)
            count += message == what;
        return count;
    }

    TModalWindow* mKeyDialog = nullptr;
    TMessageSink* mPanel = nullptr;
    int mRuns = 0;
    int mOtherRuns = 0;
};

TEST_F(DialogKeysTest, EnterAndEscapePressTheDefaultAndCancelButtons)
{
    const TKeyCase cases[] = {
        {"enter, command keeps the dialog", TEvent::kEnter, false, true},
        {"enter, command closes the dialog", TEvent::kEnter, true, true},
        {"escape, command keeps the dialog", TEvent::kEscape, false, true},
        {"escape, command closes the dialog", TEvent::kEscape, true, true},
        {"enter, default button disabled", TEvent::kEnter, false, false},
        {"escape, cancel button disabled", TEvent::kEscape, false, false},
    };
    for (const TKeyCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        mRuns = mOtherRuns = 0;
        const int modals = mManager->GetModalCount();
        MakeDialog(c);
        TMessageSink* panel = mPanel;
        Send(TEvent::kChar, 0, 0, c.key);
        EXPECT_EQ(mRuns, c.enabled ? 1 : 0);
        EXPECT_EQ(mOtherRuns, 0);
        if (c.closes)
        {
            // The panel goes with the dialog at the update: what it saw is read before.
            EXPECT_EQ(Count(panel->mSeen, "2:"), 0) << "no default action after the button's command";
            Update();
        }
        else
        {
            Update();
            // Without an enabled button for the key the focus window gets the default action on
            // Enter (Escape is then left to the program); with one, the button's press reaches
            // its parent instead.
            EXPECT_EQ(Count(panel->mSeen, "2:"), c.enabled || c.key == TEvent::kEscape ? 0 : 1);
            EXPECT_EQ(Count(panel->mSeen, c.key == TEvent::kEnter ? "3:ok" : "3:cancel"), c.enabled ? 1 : 0);
            mManager->_PopModal();
            Update();
        }
        EXPECT_EQ(mManager->GetModalCount(), modals);
    }
}

} // namespace
} // namespace VT51::test
