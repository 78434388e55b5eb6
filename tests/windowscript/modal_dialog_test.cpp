// Dialogs driven from the window script: DoModal of a dialog whose button closes it, messages
// queued while nothing waits, waits with a time-out, closing modals nobody waits for yet, and
// commands injected into the waiting coroutine.
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "windowscript_fixture.h"

namespace VT51::test {
namespace {

// Child positions are relative to the parent: the button covers x 30 to 90 and y 40 to 60 of the
// screen, from the panel's 10, 10 plus its own 20, 30.
const char* const kOkDialog = R"lua(
MakeDialog{
  name = "confirm",
  TestPanel{ name = "panel", x = 10, y = 10, w = 200, h = 100,
    TestButton{ name = "ok", x = 20, y = 30, w = 60, h = 20,
                command = function() CloseWindow("x") end },
  },
}
)lua";

TEST_F(WindowScriptTest, DoModalAnswersTheValueTheButtonClosedWithAndTheModalIsGone)
{
    AddFile("dialogs/confirm.lua", kOkDialog);
    // Run comes back while DoModal is still waiting: the coroutine is parked inside the call, and
    // the two assignments happen only after the dialog closes.
    Run("return function() result = DoModal('dialogs/confirm.lua'); after = gReturnValue end");

    // Two modals are the screen at the bottom and the dialog above it.
    ASSERT_EQ(2, mManager->GetModalCount());
    TModalWindow* dialog = mManager->GetTopModalWindow();
    EXPECT_EQ(str("confirm"), dialog->GetName());
    TWindow* ok = dialog->GetChildWindow("ok", -1);
    ASSERT_NE(nullptr, ok);
    EXPECT_EQ(str("panel"), ok->GetParent()->GetName());
    EXPECT_EQ(TWindowScript::kWaitWaiting, mScript->GetWaitState());
    EXPECT_EQ("nil", Global("result"));

    // The point 35, 45 lies 5 units inside the button's top left corner.
    Click(10 + 20 + 5, 10 + 30 + 5);
    // The close is not finished within the click; the frames let the modal go and the coroutine
    // resume.
    Frames(4);

    EXPECT_EQ("x", Global("result"));
    EXPECT_EQ("nil", Global("after")); // reset once taken
    EXPECT_EQ(1, mManager->GetModalCount());
    EXPECT_FALSE(mScript->CoroutineWaiting());
}

TEST_F(WindowScriptTest, AnEmptyDialogScriptGivesBackTheScreenBelowWithOneLine)
{
    // The script loads and runs without an error but makes no window, so there is no button that
    // could ever end the wait.
    AddFile("dialogs/empty.lua", "-- made nothing\n");
    Testing::TDebugCapture debug;
    // Opened twice, as a loop that opens a screen again and again would.
    Run("return function()\n"
        "  first = tostring(DoModal('dialogs/empty.lua'))\n"
        "  second = tostring(DoModal('dialogs/empty.lua'))\n"
        "end");
    Frames(6);
    EXPECT_EQ("nil", Global("first"));
    EXPECT_EQ("nil", Global("second"));
    EXPECT_EQ(1, mManager->GetModalCount()) << "only the screen is left";
    EXPECT_FALSE(mScript->CoroutineWaiting());
    const std::string line = "DoModal: dialogs/empty.lua made no window; back to the screen below it";
    EXPECT_TRUE(debug.Contains(line)) << debug.Text();
    // The first and last place of the line are the same, so it was written exactly once although
    // the dialog was opened twice.
    EXPECT_EQ(debug.Text().find(line), debug.Text().rfind(line)) << "told once";
}

TEST_F(WindowScriptTest, AnEmptyScreenSwappedInGivesUpItsModalToWhoeverOpenedIt)
{
    // A screen in a modal window of its own, as the game's screens are swapped into the main
    // menu's.
    AddFile("dialogs/confirm.lua", kOkDialog);
    AddFile("dialogs/empty.lua", "");
    // The coroutine waits for the confirm dialog's modal to close. The swap below empties that
    // same modal, so giving it up has to wake this wait, or the opener would hang.
    Run("return function() DoModal('dialogs/confirm.lua'); backToTheOpener = true end");
    ASSERT_EQ(2, mManager->GetModalCount());
    Testing::TDebugCapture debug;
    mScript->DoLuaString("SwapToModal('dialogs/empty.lua')");
    Frames(4);
    EXPECT_EQ(1, mManager->GetModalCount());
    EXPECT_EQ("true", Global("backToTheOpener"));
    EXPECT_TRUE(debug.Contains("SwapToModal: dialogs/empty.lua made no window; back to the screen below it"))
        << debug.Text();

    // The screen at the bottom is never given up, empty or not.
    mScript->DoLuaString("SwapToModal('dialogs/empty.lua')");
    Frames(2);
    EXPECT_EQ(1, mManager->GetModalCount());
}

TEST_F(WindowScriptTest, AModalClosedBeforeAnybodyWaitsIsStillNoticed)
{
    // The two waits run one after the other, so the close of B arrives while only A is being
    // waited for.
    Run("return function()\n"
        "  WaitForCloseMessage('A'); closedA = true\n"
        "  WaitForCloseMessage('B'); closedB = true\n"
        "end");
    // B closes while the script still waits for A: remembered for later.
    mScript->OnMessage(new TMessage(TMessage::kModalClosed, "B"), nullptr);
    EXPECT_EQ("true", Eval("gClosedWindows.B"));
    EXPECT_EQ("nil", Global("closedA"));
    // This ends the first wait and carries the coroutine straight into the wait for B within the
    // same call.
    mScript->OnMessage(new TMessage(TMessage::kModalClosed, "A"), nullptr);
    EXPECT_EQ("true", Global("closedA"));
    // B is already noted in gClosedWindows, but the second wait looks there only once a message
    // has arrived.
    EXPECT_EQ("nil", Global("closedB"));
    // The wait for B ends at the next message and forgets the entry.
    mScript->OnMessage(new TMessage(TMessage::kGeneric, "any"), nullptr);
    EXPECT_EQ("true", Global("closedB"));
    EXPECT_EQ("nil", Eval("gClosedWindows.B"));
}

TEST_F(WindowScriptTest, MessagesPostedWhileNobodyWaitsComeOutOfTheNextWaitNewestFirst)
{
    // No coroutine is waiting yet, so both messages are kept in gMessageQueue.
    mScript->OnMessage(new TMessage(TMessage::kUserMessageBase + 1, "older"), nullptr);
    mScript->OnMessage(new TMessage(TMessage::kUserMessageBase + 2, "newer"), nullptr);
    EXPECT_EQ("2", Eval("#gMessageQueue"));

    // Both waits are met from the queue within this Run, with no new message needed. The last one
    // in comes out first, with type 1000 + 2 = 1002.
    Run("return function()\n"
        "  local a = WaitForMessage(); first = a.name; firstType = a.type\n"
        "  local b = WaitForMessage(); second = b.name\n"
        "end");
    EXPECT_EQ("newer", Global("first"));
    EXPECT_EQ("1002", Global("firstType"));
    EXPECT_EQ("older", Global("second"));
    EXPECT_EQ("0", Eval("#gMessageQueue"));
}

TEST_F(WindowScriptTest, AWaitWithATimeOutAnswersNil)
{
    // The fake clock must be in place before the script starts, because the time-out is counted
    // from the moment the wait begins: 1000 + 250 = 1250.
    Testing::TFakeTime time(1000);
    // got is set before the wait, so that the text 'nil' can only come from the wait's answer and
    // not from a script that never ran.
    Run("return function() got = 'waiting'; got = tostring(WaitForMessage(250)) end");
    EXPECT_EQ("waiting", Global("got"));

    // At 1249 the wait still holds; at 1250 it ends, so the limit itself counts as reached.
    time.Advance(249);
    Frame();
    EXPECT_EQ("waiting", Global("got"));
    time.Advance(1);
    Frame();
    EXPECT_EQ("nil", Global("got"));
}

TEST_F(WindowScriptTest, AMessageEndsAWaitBeforeItsTimeOut)
{
    // The clock never moves in this test, so only the message can end the wait.
    Testing::TFakeTime time(0);
    Run("return function() local m = WaitForMessage(1000); got = m.name end");
    mScript->OnMessage(new TMessage(TMessage::kGeneric, "hello"), nullptr);
    EXPECT_EQ("hello", Global("got"));
    // The coroutine has ended without waiting again, so the state stays at the last delivery.
    EXPECT_EQ(TWindowScript::kWaitDelivered, mScript->GetWaitState());
}

TEST_F(WindowScriptTest, ACommandDeliveredWithAMessageRunsAndTheWaitGoesOn)
{
    Run("return function() last = WaitForMessage(); done = true end");
    lua_State* S = L();
    // luaL_loadstring leaves the compiled chunk on top of the Lua stack, and TLuaFunction is given
    // only the state, so nothing may be pushed between the two.
    luaL_loadstring(S, "ran = (ran or 0) + 1; return 'result'");
    mScript->OnMessage(new TMessage(TMessage::kCommandOnly, "LuaAction:x"), new TLuaFunction(S));
    EXPECT_EQ("1", Global("ran"));
    EXPECT_EQ("nil", Global("done")); // the message that came with the command is dropped
    // What the command returns is left in gYieldResult; it does not become the answer of
    // WaitForMessage.
    EXPECT_EQ("result", Global("gYieldResult"));

    // A message without a command does end the wait. That last is this one shows that
    // 'LuaAction:x' was not kept for later.
    mScript->OnMessage(new TMessage(TMessage::kGeneric, "next"), nullptr);
    EXPECT_EQ("true", Global("done"));
    EXPECT_EQ("next", Eval("last.name"));
}

TEST_F(WindowScriptTest, CommandsQueuedWhileNobodyWaitsRunAtTheNextWait)
{
    lua_State* S = L();
    luaL_loadstring(S, "order = (order or '') .. 'c'");
    // A command without a message goes into the command queue alone; the message queue stays
    // empty.
    mScript->OnMessage(nullptr, new TLuaFunction(S));
    EXPECT_EQ("1", Eval("#gCommandQueue"));
    EXPECT_EQ("0", Eval("#gMessageQueue"));

    Run("return function() local m = WaitForMessage(); order = (order or '') .. 'm:' .. m.name end");
    EXPECT_EQ("nil", Global("order")); // waiting: a queued command runs after the next arrival
    mScript->OnMessage(new TMessage(TMessage::kGeneric, "go"), nullptr);
    // The command adds its 'c' before WaitForMessage answers, so it comes ahead of 'm:go'.
    EXPECT_EQ("cm:go", Global("order"));
}

TEST_F(WindowScriptTest, EngineCallsWhileTheCoroutineWaitsAreInjectedIntoIt)
{
    // The endless loop keeps the coroutine alive, so it is back in a wait after whatever it is
    // handed.
    Run("return function() while true do WaitForMessage() end end");
    // Run's behaviour depends on this: the source given to it next is injected only because the
    // coroutine is waiting.
    ASSERT_TRUE(mScript->CoroutineWaiting());
    // Engine code runs Lua while the coroutine waits: it runs inside the coroutine, once.
    Run("calls = (calls or 0) + 1; inCoroutine = coroutine.running() ~= nil");
    EXPECT_EQ("1", Global("calls"));
    // In Lua 5.1 coroutine.running() answers nil on the main state, so a value here means the code
    // ran inside the coroutine.
    EXPECT_EQ("true", Global("inCoroutine"));
    EXPECT_EQ(TWindowScript::kWaitWaiting, mScript->GetWaitState());

    Run("calls = calls + 1");
    // The count goes from 1 to 2, so the first injected command was not run a second time.
    EXPECT_EQ("2", Global("calls"));
}

TEST_F(WindowScriptTest, ACommandInjectedWhileTheCoroutineIsNotInItsWaitIsQueued)
{
    Testing::TFakeTime time(0);
    // The coroutine yields outside HandleGetMessage (a plain Yield): the call is queued.
    Run("return function() Yield(); local m = WaitForMessage(); got = m.name end");
    Run("queued = true");
    EXPECT_EQ("nil", Global("queued"));
    EXPECT_EQ("1", Eval("#gCommandQueue"));
    Frame(); // the coroutine goes on into WaitForMessage
    // One message does both jobs: the queued command runs first, then the wait answers with the
    // message itself.
    mScript->OnMessage(new TMessage(TMessage::kGeneric, "m"), nullptr);
    EXPECT_EQ("true", Global("queued"));
    EXPECT_EQ("m", Global("got"));
}

TEST_F(WindowScriptTest, DeferredCommandsRunOutsideTheCoroutineAndAnswerTheYield)
{
    // The function left in gDeferredCommand is run on the main state once the coroutine yields,
    // and its result becomes the answer of Yield. The script gets through all its calls within
    // this one Run, with no frame in between.
    Run("return function()\n"
        "  gDeferredCommand = function() return coroutine.running() == nil and 'outside' or 'inside' end\n"
        "  where = Yield()\n"
        "  started = StartMovie('intro', false, false)\n"
        "  noMovie = StartMovie('', false, false)\n"
        "  playing = IsMoviePlaying()\n"
        "  value = GetMovieVariable('v', 'default')\n"
        "  set = SetMovieVariable('v', '1')\n"
        "end");
    EXPECT_EQ("outside", Global("where"));
    EXPECT_EQ("false", Global("started")); // this device plays no movies
    EXPECT_EQ("false", Global("noMovie"));
    EXPECT_EQ("false", Global("playing"));
    EXPECT_EQ("default", Global("value"));
    EXPECT_EQ("false", Global("set"));
    // The command is cleared after it has run, so a later yield does not run it again.
    EXPECT_EQ("nil", Global("gDeferredCommand"));
}

TEST_F(WindowScriptTest, PauseEndsOnAKeyAndKeepsOtherMessages)
{
    Testing::TFakeTime time(0);
    // The second argument lets a key press end the pause. The clock stands still, so the 500 can't
    // run out on its own.
    Run("return function() Pause(500, true); paused = 'done'; a = WaitForMessage().name end");
    mScript->OnMessage(new TMessage(TMessage::kGeneric, "kept"), nullptr);
    EXPECT_EQ("nil", Global("paused"));
    mScript->OnMessage(new TMessage(TMessage::kPressAnyKey, "key:Enter"), nullptr);
    EXPECT_EQ("done", Global("paused"));
    // The message that came during the pause is handed to the next wait at once. The key press was
    // used up by the pause and does not turn up here.
    EXPECT_EQ("kept", Global("a"));
}

TEST_F(WindowScriptTest, PauseWithoutAKeyRunsItsTime)
{
    Testing::TFakeTime time(0);
    Run("return function() Pause(100); paused = 'done' end");
    // Without the second argument the key press does not shorten the pause.
    mScript->OnMessage(new TMessage(TMessage::kPressAnyKey, "key:Enter"), nullptr);
    EXPECT_EQ("nil", Global("paused"));
    time.Advance(100);
    Frame();
    EXPECT_EQ("done", Global("paused"));
    EXPECT_EQ("1", Eval("#gMessageQueue")); // the key press is kept
}

TEST_F(WindowScriptTest, DisplaySplashWithoutAGraphicTakesItsModalDown)
{
    // With no graphic there is nothing to show, so the call returns at once although a time of
    // 1000 is given; neither a frame nor the clock is needed.
    Run("return function() DisplaySplash(nil, nil, 1000); splashDone = true end");
    EXPECT_EQ("true", Global("splashDone"));
    EXPECT_EQ(1, mManager->GetModalCount());
}

TEST_F(WindowScriptTest, DoMainWindowRunsUntilItsModalCloses)
{
    AddFile("screens/main.lua", "MakeDialog{ TestPanel{ name = 'bg', w = 50, h = 50 } }");
    Run("return function() DoMainWindow('screens/main.lua'); mainDone = true end");
    EXPECT_EQ(2, mManager->GetModalCount());
    // A message other than the close leaves DoMainWindow waiting and is kept in gLastMessage.
    mScript->OnMessage(new TMessage(TMessage::kGeneric, "noise"), nullptr);
    EXPECT_EQ("nil", Global("mainDone"));
    EXPECT_EQ("noise", Eval("gLastMessage.name"));

    // The coroutine is waiting, so this call is injected into it; the frames that follow let the
    // close go through and end DoMainWindow.
    Run("CloseWindow()");
    Frames(3);
    EXPECT_EQ("true", Global("mainDone"));
    EXPECT_EQ(1, mManager->GetModalCount());
}

TEST_F(WindowScriptTest, SwapToModalReplacesTheScreensContent)
{
    AddFile("screens/a.lua", "MakeDialog{ TestPanel{ name = 'a', w = 50, h = 50 } }");
    AddFile("screens/b.lua", "MakeDialog{ TestPanel{ name = 'b', w = 80, h = 20 } }");
    // This source runs without a coroutine of its own, and the modal it opens stays up after Run
    // returns.
    Run("PushModal('screen'); ReadFile('screens/a.lua')");
    TModalWindow* top = mManager->GetTopModalWindow();
    ASSERT_NE(nullptr, top->GetChildWindow("a", -1));
    Run("SwapToModal('screens/b.lua')");
    // The modal window itself is kept and only its children change, so a pointer to it stays good
    // across the swap.
    EXPECT_EQ(top, mManager->GetTopModalWindow());
    EXPECT_EQ(nullptr, top->GetChildWindow("a", -1));
    EXPECT_NE(nullptr, top->GetChildWindow("b", -1));
    // The modal takes its size from the new content: 80 wide for panel b, where panel a was 50.
    EXPECT_EQ(80, top->GetWindowWidth());
}

} // namespace
} // namespace VT51::test
