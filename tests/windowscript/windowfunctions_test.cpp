// The engine functions bound into the window script, called from Lua: answers in a table of
// cases, effects on the window tree checked from the engine side.
#include "windowscript_fixture.h"

#include "support/debug_capture.h"

namespace VT51::test {
namespace {

// Tests start on a stack of three modals: the base entry, then 'lower', then 'upper' on top. Both
// dialogs own a window named 'shared', while 'onlyLower' exists in the lower one alone, so a test
// can tell which modal a look-up reached.
class WindowFunctionsTest : public WindowScriptTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because Run needs the manager and script it creates.
        WindowScriptTest::SetUp();
        // Two dialogs: "lower" below "upper", each with named windows.
        Run("lowerId = PushModal('lower')\n"
            "MakeDialog{ TestPanel{ name = 'onlyLower', w = 10, h = 10 },\n"
            "            TestPanel{ name = 'shared', w = 10, h = 10 } }\n"
            "upperId = PushModal('upper')\n"
            "MakeDialog{ TestPanel{ name = 'plain', x = 5, y = 6, w = 20, h = 10,\n"
            "              TestPanel{ name = 'inner', w = 4, h = 4 } },\n"
            "            TestPanel{ name = 'shared', w = 10, h = 10 } }\n");
        mUpper = mManager->GetTopModalWindow();
        // Two pushes on top of the screen's entry give 3, which puts 'lower' at index 1. A failed
        // assertion here also keeps the test body from running with mLower still null.
        ASSERT_EQ(3, mManager->GetModalCount());
        mLower = mManager->GetModal(1);
    }

    TModalWindow* mUpper = nullptr;
    TModalWindow* mLower = nullptr;
};

TEST_F(WindowFunctionsTest, AnswersTable)
{
    // The rows run in order against one script state. Answers are compared as text, so false and
    // nil appear as words. StripKeyFromLabel returns two values that table.concat joins: '&Play'
    // becomes the label "Play" and the key "@P", a doubled '&' leaves one '&' in the label, and a
    // marked letter outside ASCII (bytes 195 169) gives an empty key. The select('#') row counts
    // results, so "0" means StopMovie returns nothing at all, not nil.
    const TEvalCase cases[] = {
        {"GetLabel('missing')", "missing_is_not_found"},
        {"GetLabel('plain')", "plain_is_not_a_TText_window_or_TButton"},
        {"GetLabel('onlyLower')", "onlyLower_is_not_found"}, // the top modal's windows only
        {"table.concat({ StripKeyFromLabel('&Play') }, ',')", "Play,@P"},
        {"table.concat({ StripKeyFromLabel('Save &As') }, ',')", "Save As,@A"},
        {"table.concat({ StripKeyFromLabel('A && B') }, ',')", "A & B,@&"},
        {"table.concat({ StripKeyFromLabel('Plain') }, ',')", "Plain,"},
        {"table.concat({ StripKeyFromLabel('caf&\\195\\169') }, ',')", "caf\xC3\xA9,"},
        {"table.concat({ StripKeyFromLabel('end&') }, ',')", "end,"},
        {"TagHotKey('@P', 'Play', 0)", "<u>P</u>lay"},
        {"TagHotKey('ctrl-s', 'Save As', nil)", "<u>S</u>ave As"},
        {"TagHotKey('A', 'Save As')", "S<u>a</u>ve As"},
        {"TagHotKey('x', 'Play')", "Play"},
        {"TagHotKey('', 'Play')", "Play"},
        {"_GetString('#Literal text')", "Literal text"},
        {"_GetString('NO_SUCH_LABEL')", "#####"},
        {"GetWindowDepth()", "3"},
        {"SetWindowVisible('nowhere', false)", "false"},
        {"GetButtonToggleState('plain')", "false"},
        {"GetButtonToggleState('nowhere')", "false"},
        {"ImageLoaded('plain')", "false"},
        {"CreateNamedMessage(1001, 'hi').type", "1001"},
        {"CreateNamedMessage(1001, 'hi').name", "hi"},
        {"CreateNamedMessage(3, 'x').window", "nil"},
        {"CreateCloseMessage().type", "1"},
        {"CreateCloseMessage().name == upperId", "true"},
        {"GetConfig('no.such.key', 'fallback')", "fallback"},
        {"IsEnabled('no.such.key')", "false"},
        {"RandRange(3, 3)", "3"},
        {"RandFloat() >= 0 and RandFloat() < 1", "true"},
        {"type(GetTimer())", "number"},
        {"_StartMovie('', false, false)", "false"},
        {"_StartMovie('intro', true, true)", "false"},
        {"_IsMoviePlaying()", "false"},
        {"IsMovieReady()", "false"},
        {"_GetMovieVariable('v', 'dflt')", "dflt"},
        {"_SetMovieVariable('v', 'x')", "false"},
        {"select('#', StopMovie())", "0"},
        {"PopWindow()", "1"}, // never below the last entry
    };
    for (const TEvalCase& c : cases)
        EXPECT_EQ(c.expected, Eval(c.expression)) << c.expression;
}

// Unlike GetLabel, which answers not found for 'onlyLower' in the table above, these calls go on
// to the modals below when the top one lacks the name.
TEST_F(WindowFunctionsTest, VisibilityAndToggleStatesSearchTheChainOfModals)
{
    TWindow* onlyLower = mLower->GetChildWindow("onlyLower", -1);
    ASSERT_NE(nullptr, onlyLower);
    EXPECT_EQ("true", Eval("SetWindowVisible('onlyLower', false)"));
    EXPECT_FALSE(onlyLower->IsVisible());
    // A hidden window's pixels stay until the next drawing, so the change has to mark the screen
    // invalid.
    EXPECT_TRUE(mManager->IsScreenInvalid());

    // The first window of the chain that has the name decides: the upper one.
    TWindow* upperShared = mUpper->GetChildWindow("shared", 1);
    TWindow* lowerShared = mLower->GetChildWindow("shared", 1); // its own, not the upper modal's
    EXPECT_EQ("true", Eval("SetWindowVisible('shared', false)"));
    EXPECT_FALSE(upperShared->IsVisible());
    EXPECT_TRUE(lowerShared->IsVisible());
    // The search must still find a window that is hidden. If it skipped those, this call would
    // reach the lower 'shared' and the upper one would stay hidden.
    EXPECT_EQ("true", Eval("SetWindowVisible('shared', true)"));
    EXPECT_TRUE(upperShared->IsVisible());
}

TEST_F(WindowFunctionsTest, CurrentWindowFunctions)
{
    TWindow* plain = mUpper->GetChildWindow("plain", -1);
    Run("RealSetFocus('plain')");
    EXPECT_EQ(plain, mManager->GetFocus());

    // 'inner' is a child of 'plain', not of the modal itself, so the name has to be searched below
    // the first level. It was the one child of 'plain', whose count therefore drops to 0.
    Run("DestroyWindow('inner')");
    EXPECT_EQ(nullptr, mUpper->GetChildWindow("inner", -1));
    EXPECT_EQ(0, plain->GetChildCount());
    // A name that no window has is passed over, and the script goes on working for the calls
    // below.
    Run("DestroyWindow('nowhere')");

    // There is no window argument here: the name goes to the top modal itself.
    Run("SetWindowName('renamed')");
    EXPECT_EQ(str("renamed"), mUpper->GetName());

    // Shrinking to 1 x 1 first means that the size checked afterwards has to come from the
    // children.
    mUpper->SetWindowSize(1, 1);
    Run("DoFitToChildren()");
    EXPECT_EQ(25, mUpper->GetWindowWidth()); // "plain" reaches x 5 + 20
    // The height also comes from 'plain', y 6 + 10 = 16, which outreaches the 10 high 'shared'.
    EXPECT_EQ(16, mUpper->GetWindowHeight());
}

TEST_F(WindowFunctionsTest, SetPositionResolvesSpecialPositionsAgainstTheParent)
{
    TWindow* plain = mUpper->GetChildWindow("plain", -1);
    // The centred position depends on the parent's width: with 320 and a child 20 wide, left
    // becomes 150. Another width would make the next check meaningless.
    ASSERT_EQ(320, mUpper->GetWindowWidth());
    // Only x gets the special value, so this also shows that the two coordinates are resolved
    // separately.
    Run("SetPosition('plain', kCenter, 30)");
    EXPECT_EQ((320 - 20) / 2, plain->GetLeft());
    EXPECT_EQ(30, plain->GetTop());
    // Ordinary numbers replace the old position and are not added to it: left becomes 7, not 157.
    Run("SetPosition('plain', 7, 8)");
    EXPECT_EQ(7, plain->GetLeft());
    EXPECT_EQ(8, plain->GetTop());
}

TEST_F(WindowFunctionsTest, ModalsPushPopAndClear)
{
    Run("thirdId = PushModal('third')");
    EXPECT_EQ(4, mManager->GetModalCount());
    EXPECT_EQ(str("third"), mManager->GetTopModalWindow()->GetName());
    EXPECT_EQ("4", Eval("GetWindowDepth()"));
    // The pop takes the id that PushModal returned. With 'third' gone, 'upper' is the top modal
    // again and receives the calls that follow.
    Run("DoPopModal(thirdId)");
    EXPECT_EQ(3, mManager->GetModalCount());
    mManager->Update(0);

    // Hotkeys are stored in the top modal. The empty key is registered second to show that it
    // leaves the 'ctrl-s' entry alone.
    Run("_RegisterHotkey('ctrl-s', 'plain'); _RegisterHotkey('', 'shared')");
    EXPECT_EQ(str("plain"), mUpper->GetHotkey("ctrl-s"));

    // Clearing empties the modal but keeps it on the stack, so mUpper stays valid. Its size goes
    // too: the width falls from 320 to 0.
    Run("ClearModalChildren()");
    EXPECT_EQ(0, mUpper->GetChildCount());
    EXPECT_EQ(0, mUpper->GetWindowWidth());
    // The next windows land in the cleared modal.
    Run("MakeDialog{ TestPanel{ name = 'fresh', w = 5, h = 5 } }");
    EXPECT_NE(nullptr, mUpper->GetChildWindow("fresh", 1));
}

TEST_F(WindowFunctionsTest, PostedLuaMessagesReachTheScriptAsTheSameObject)
{
    // The global keeps a reference to the message, so the comparison below can tell this very
    // object from a copy with equal fields.
    Run("posted = CreateNamedMessage(kUserMessageBase, 'posted'); PostMessage(posted)");
    EXPECT_EQ(1, mManager->GetQueuedMessageCount());
    // PostMessage just queues the message; the script's own gMessageQueue receives it during the
    // update pass.
    mManager->Update(0);
    EXPECT_EQ("true", Eval("gMessageQueue[#gMessageQueue] == posted"));

    // A different type and a new object keep the first message, still known to the script, from
    // passing for this one.
    Run("toParent = CreateNamedMessage(kUserMessageBase + 1, 'up'); PostMessageToParent(toParent)");
    mManager->Update(0);
    EXPECT_EQ("true", Eval("gMessageQueue[#gMessageQueue] == toParent"));

    // Values that are not messages are dropped before they reach the queue. The count of 0 also
    // shows that the earlier updates emptied it.
    Run("PostMessage('not a message'); PostMessage(nil)");
    EXPECT_EQ(0, mManager->GetQueuedMessageCount());
}

TEST_F(WindowFunctionsTest, FunctionsOnMissingWindowsDoNothing)
{
    // Two kinds of miss are mixed here: names that no window has, and 'plain', which exists but is
    // neither a text nor a button.
    Run("SetLabel('nowhere', 'x'); SetLabel('plain', 'x'); _SetBitmap('nowhere', 'a.png', 1)\n"
        "SetCommand('plain', function() end); SetCommand('nowhere', function() end)\n"
        "SetButtonToggleState('plain', true); SetPosition('nowhere', 1, 2); PlaySound('no/such/sound')\n"
        "DoSelectLayer(1); LoaderReset(); _Unload('none.lua', '')\n");
    // The same answer as in the table shows that SetLabel left 'plain' alone and that the script
    // still runs.
    EXPECT_EQ("plain_is_not_a_TText_window_or_TButton", Eval("GetLabel('plain')"));

    // Without any modal window the look-ups answer their empty values.
    mManager->BeginShutdown();
    EXPECT_EQ("", Eval("GetLabel('plain')"));
    EXPECT_EQ("0", Eval("GetWindowDepth()"));
    EXPECT_EQ("false", Eval("SetWindowVisible('plain', true)"));
}

TEST_F(WindowFunctionsTest, TypesRegisteredLaterReplaceEarlierOnesAndLayOutAgainstTheirParent)
{
    // Both classes go under one name, and the cast below shows that the later one was used.
    mScript->AddWindowType("Custom", TTestPanel::ClassId());
    mScript->AddWindowType("Custom", TTestButton::ClassId());
    // The function among the children runs while 'made' is being filled, so the dialog size it
    // sees is that window's 60 x 40 and not the modal's size.
    Run("sizes = {}\n"
        "MakeDialog{ Custom{ name = 'made', w = 60, h = 40,\n"
        "  function() sizes.w = gDialogWidth; sizes.h = gDialogHeight end } }");
    TWindow* made = mUpper->GetChildWindow("made", 1);
    ASSERT_NE(nullptr, made);
    EXPECT_NE(nullptr, oxClassCast<TTestButton>(made));
    EXPECT_EQ("60", Eval("sizes.w"));
    EXPECT_EQ("40", Eval("sizes.h"));

    // An unknown type makes nothing, and the windows after it still land in the right parent.
    Run("MakeDialog{ TestPanel{ name = 'box', w = 50, h = 50,\n"
        "  function() local t = { typename = 'Unknown' }; DoWindow(t) end,\n"
        "  TestPanel{ name = 'afterUnknown', w = 5, h = 5 } },\n"
        "  TestPanel{ name = 'sibling', w = 5, h = 5 } }");
    TWindow* box = mUpper->GetChildWindow("box", 1);
    ASSERT_NE(nullptr, box);
    EXPECT_NE(nullptr, box->GetChildWindow("afterUnknown", 1));
    EXPECT_NE(nullptr, mUpper->GetChildWindow("sibling", 1));
    EXPECT_EQ(nullptr, box->GetChildWindow("sibling", -1));
}

} // namespace
} // namespace VT51::test
