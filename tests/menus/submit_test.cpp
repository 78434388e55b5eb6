// The score submission window against the loopback leaderboard server: the setup text with its
// escaped values, anonymous and account submissions, the outcome handed back through
// gReturnValue, a server's message, a name that sends nothing, and the confirm button following
// the entry fields.
#include <string>

#include "hiscore_fixture.h"
#include "ox/message.h"
#include "ox/prefsdb.h"
#include "ox/textedit.h"

using namespace VT51;

namespace menus_test {
namespace {

// Drives the submission dialog through its C++ call, its Lua function and its messages, then reads
// the result from the windows, the Lua globals and the requests the server received. MakeDialog
// puts a SubmitWindow into a modal, a test submits to it, and Settle polls OnTaskAnimate until the
// dialog reports its end. A success closes the modal and sets gReturnValue; a failure keeps the
// modal open, leaves gReturnValue alone and shows the error windows. Tests that submit record a
// score of 420 first, so that there is something to send.
class SubmitTest : public HiscoreEnvironmentTest
{
protected:
    void SetUp() override
    {
        HiscoreEnvironmentTest::SetUp();
        mWindows->DoLuaString(mScreen,
                              "gModes = '' function SwitchModes(busy) gModes = gModes .. tostring(busy) .. ' ' end");
    }

    // The dialog in a modal of its own, as scripts/submit.lua makes it.
    TServerSubmit* MakeDialog()
    {
        // A second call makes a second modal and mModal then points at that one, so DialogOpen
        // speaks of the latest dialog only.
        mModal = new TModalWindow();
        mModal->SetName("submitdialog");
        mWindows->PushModal(mModal);
        // The tests find these children by name, so a renamed one has to be renamed there too. The
        // layout has no password field; a password reaches the dialog as an argument of
        // SubmitToServer.
        mWindows->DoLuaString(mModal, R"(MakeDialog{ SubmitWindow{ name = 'submit', x = 0, y = 0, w = 560, h = 440,
            TextEdit{ name = 'nameedit', x = 10, y = 10, w = 300, h = 30, label = '', length = 20 },
            TextEdit{ name = 'accountedit', x = 10, y = 50, w = 300, h = 30, label = '', length = 20 },
            Window{ name = 'submittoserver', x = 10, y = 100, w = 100, h = 40 },
            Text{ name = 'submiterror', x = 10, y = 150, w = 500, h = 60, label = '#' },
            Window{ name = 'submitconnect', x = 10, y = 220, w = 100, h = 30 },
            Window{ name = 'submiterrorok', x = 10, y = 260, w = 100, h = 30 },
          } })");
        TWindow* window = mModal->GetChildWindow("submit", -1);
        TServerSubmit* dialog = window ? window->GetCast<TServerSubmit>() : nullptr;
        // A fatal ASSERT needs a function returning void, so a missing dialog is only noted here
        // and each caller asserts on the pointer it gets.
        EXPECT_NE(nullptr, dialog);
        // Both error windows start hidden, so finding one visible later means that the dialog
        // showed it.
        if (TWindow* error = Child("submiterror"))
            error->SetFlag(TWindow::kVisible, false);
        if (TWindow* ok = Child("submiterrorok"))
            ok->SetFlag(TWindow::kVisible, false);
        return dialog;
    }
    // Compares pointers without following mModal, which lets a test ask after the dialog has
    // closed.
    bool DialogOpen() { return mWindows->GetTopModalWindow() == mModal; }

    // Polls as the window's task does until it ends.
    static void Settle(TServerSubmit& dialog)
    {
        // The first false from OnTaskAnimate ends the loop, so a finished dialog is not polled
        // again. The limit of 2000 polls with 5 ms between them, about ten seconds, keeps a silent
        // server from hanging the run; the expectations after the call then fail.
        for (int i = 0; i < 2000 && dialog.OnTaskAnimate(); ++i)
            oxSleep(5);
    }
    std::string Setup(bool medals) { return TServerSubmit::GetLuaSetupVars(medals).get_utf8(); }

    TModalWindow* mModal = nullptr;
};

TEST_F(SubmitTest, TheSetupTextMatchesTheFormatAndItsValuesSurviveAsLua)
{
    // The text is compared to the character: score mode has no space before gEligibleScore and no
    // semicolon after it, while medals mode leaves the score out and ends in a semicolon.
    EXPECT_EQ("gNameEdit=''; gAccountEdit=''; gPassEdit=''; gRemember=false; gMedalsMode=false;gEligibleScore=0",
              Setup(false));
    EXPECT_EQ("gNameEdit=''; gAccountEdit=''; gPassEdit=''; gRemember=false; gMedalsMode=true;", Setup(true));
    Hiscores().RecordScore(420, false, "");
    EXPECT_EQ("gNameEdit=''; gAccountEdit=''; gPassEdit=''; gRemember=false; gMedalsMode=false;gEligibleScore=420",
              Setup(false));

    // A remembered account, with characters that would end a plain literal.
    TServerSubmit* dialog = MakeDialog();
    ASSERT_NE(nullptr, dialog);
    dialog->SubmitToServer("", "O'Hara", "p\\w'; os.exit() --", true, false);
    Settle(*dialog);
    // A quote and a backslash each gain a backslash: the password p\w' becomes p\\w\' in the Lua
    // text, and the C++ literal doubles each backslash once more.
    EXPECT_EQ("gNameEdit=''; gAccountEdit='O\\'Hara'; gPassEdit='p\\\\w\\'; os.exit() --'; gRemember=true; "
              "gMedalsMode=true;",
              Setup(true));
    // Running the text is the real proof of the escaping: the globals must hold the values exactly
    // as they were submitted.
    mWindows->DoLuaString(mScreen, TServerSubmit::GetLuaSetupVars(false));
    EXPECT_EQ("O'Hara", Eval("gAccountEdit"));
    EXPECT_EQ("p\\w'; os.exit() --", Eval("gPassEdit"));
    EXPECT_EQ("true", Eval("gRemember"));
    EXPECT_EQ("420", Eval("gEligibleScore"));
}

TEST_F(SubmitTest, AnAnonymousSubmissionRemembersTheNameAndQualifies)
{
    Hiscores().RecordScore(420, false, "");
    TServerSubmit* dialog = MakeDialog();
    ASSERT_NE(nullptr, dialog);
    // Cleared first, so that the 'qualified' read below can only come from this submission.
    mWindows->DoLuaString(mScreen, "gReturnValue = nil");
    mWindows->DoLuaString(mModal, "SubmitToServer(\"O'Hara\", '', '', false, false)");
    // Checked before the first poll: the submission itself switches to the busy mode, once.
    EXPECT_EQ("true ", Eval("gModes"));
    Settle(*dialog);
    EXPECT_EQ("qualified", Eval("gReturnValue"));
    EXPECT_FALSE(DialogOpen()) << "the dialog closed";
    // Requests().back() needs at least one entry, so the wait has to succeed before the next line.
    ASSERT_TRUE(mServer.WaitForRequests(1));
    const Testing::TLeaderboardRequest request = mServer.Requests().back();
    EXPECT_EQ("submit", request.Action());
    // The name is kept for the current user; the empty default makes a name that was not stored
    // fail the comparison.
    EXPECT_EQ("O'Hara",
              std::string(TSettings::GetInstance()
                              ->GetPrefsDB()
                              ->GetStr(TServerSubmit::kAnonNameKey, "", TSettings::GetInstance()->GetCurrentUser())
                              .get_utf8()));
    mWindows->DoLuaString(mScreen, TServerSubmit::GetLuaSetupVars(false));
    EXPECT_EQ("O'Hara", Eval("gNameEdit"));
}

TEST_F(SubmitTest, AReplyWithoutTheScoreIsASuccessAndAMessageKeepsTheDialogOpen)
{
    Hiscores().RecordScore(420, false, "");
    // A well-formed reply that names no score counts as 'success' rather than 'qualified'.
    mServer.SetReply("submit", "<hiscore></hiscore>");
    TServerSubmit* dialog = MakeDialog();
    ASSERT_NE(nullptr, dialog);
    dialog->SubmitToServer("Ann", "", "", false, false);
    Settle(*dialog);
    EXPECT_EQ("success", Eval("gReturnValue"));
    EXPECT_FALSE(DialogOpen());

    // A marker value shows that the failed submission leaves the variable as it was, which nil
    // could not tell from a cleared one.
    mWindows->DoLuaString(mScreen, "gReturnValue = 'before'");
    mServer.SetReply("submit", "<hiscore><message>Wrong password</message></hiscore>");
    dialog = MakeDialog();
    ASSERT_NE(nullptr, dialog);
    dialog->SubmitToServer("", "ann", "bad", false, false);
    Settle(*dialog);
    EXPECT_TRUE(DialogOpen());
    EXPECT_TRUE(Visible("submiterror"));
    EXPECT_EQ("Wrong password", Text("submiterror"));
    EXPECT_FALSE(Visible("submitconnect"));
    EXPECT_TRUE(Visible("submiterrorok"));
    EXPECT_EQ("before", Eval("gReturnValue")) << "kept on failure";
}

TEST_F(SubmitTest, ANameThatSendsNothingFailsAtOnceWithoutPollingAnOldRequest)
{
    Hiscores().RecordScore(420, false, "");
    TServerSubmit* dialog = MakeDialog();
    ASSERT_NE(nullptr, dialog);
    // A finished request first, so there is an old success to misreport.
    dialog->SubmitToServer("Ann", "", "", false, false);
    Settle(*dialog);
    dialog = MakeDialog();
    ASSERT_NE(nullptr, dialog);
    mWindows->DoLuaString(mScreen, "gReturnValue = nil");
    // Counted after the first request has settled, so a later difference could only come from the
    // calls below.
    const size_t before = mServer.Requests().size();
    // The last letter is outside ASCII and takes two bytes in UTF-8. There is no Settle after this
    // call, because the error must already stand when it returns.
    dialog->SubmitToServer("Zo\xC3\xAB", "", "", false, false);
    EXPECT_TRUE(Visible("submiterror"));
    EXPECT_EQ("Unable to connect to server. Please try again later.", Text("submiterror"));
    EXPECT_TRUE(Visible("submiterrorok"));
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ("nil", Eval("gReturnValue"));
    // Gives a request sent by mistake time to reach the server before the count is compared.
    oxSleep(50);
    EXPECT_EQ(before, mServer.Requests().size()) << "no request";

    // Nothing to send in medals mode either.
    dialog->SubmitToServer("Ann", "", "", false, true);
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(before, mServer.Requests().size());
}

TEST_F(SubmitTest, TheConfirmButtonShowsWhileEitherFieldHoldsText)
{
    TServerSubmit* dialog = MakeDialog();
    ASSERT_NE(nullptr, dialog);
    TTextEdit* name = Child("nameedit")->GetCast<TTextEdit>();
    TTextEdit* account = Child("accountedit")->GetCast<TTextEdit>();
    ASSERT_TRUE(name && account);
    // The last row repeats the first, so that hiding the button is also tested after it was shown.
    const struct
    {
        const char* name;
        const char* account;
        bool shown;
    } cases[] = {{"", "", false}, {"Ann", "", true}, {"", "ann", true}, {"Ann", "ann", true}, {"", "", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + "/" + c.account);
        name->SetText(c.name);
        account->SetText(c.account);
        // The message names nameedit in each row, even where only the account holds text, so the
        // dialog has to look at both fields and not just at the sender.
        TMessage changed(TMessage::kTextEditChanged, "nameedit", name);
        EXPECT_TRUE(dialog->OnMessage(&changed));
        EXPECT_EQ(c.shown, Visible("submittoserver"));
    }
    // A message the dialog does not handle is answered with false, in contrast to the text change
    // above.
    TMessage other(TMessage::kButtonPress, "submittoserver", nullptr);
    EXPECT_FALSE(dialog->OnMessage(&other));
}

} // namespace
} // namespace menus_test
