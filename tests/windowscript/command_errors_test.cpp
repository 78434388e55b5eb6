// A Lua error in a command that runs while a dialog waits for messages is reported and the dialog
// keeps waiting; commands that wait themselves (a nested DoModal) still run to their end.
#include <algorithm>
#include <string>
#include <vector>

#include "support/debug_capture.h"
#include "windowscript_fixture.h"

namespace VT51::test {
namespace {

// "broken" errs, "close" closes the dialog with "closed".
const char* const kDialogWithABrokenButton = R"lua(
MakeDialog{
  name = "broken_dialog",
  TestButton{ name = "broken", x = 10, y = 10, w = 40, h = 20,
              command = function() error("the broken command") end },
  TestButton{ name = "close", x = 100, y = 10, w = 40, h = 20,
              command = function() CloseWindow("closed") end },
}
)lua";

TEST_F(WindowScriptTest, AnErringButtonCommandIsReportedAndTheDialogStillCloses)
{
    AddFile("dialogs/broken.lua", kDialogWithABrokenButton);
    Run("return function() result = DoModal('dialogs/broken.lua') end");
    ASSERT_EQ(2, mManager->GetModalCount());

    Testing::TDebugCapture capture;
    Click(10 + 5, 10 + 5);
    Frames(2);
    EXPECT_TRUE(capture.Contains("Lua error: ")) << capture.Text();
    EXPECT_TRUE(capture.Contains("the broken command")) << capture.Text();
    EXPECT_TRUE(mScript->CoroutineWaiting());
    EXPECT_EQ(TWindowScript::kWaitWaiting, mScript->GetWaitState());

    Click(100 + 5, 10 + 5);
    Frames(4);
    EXPECT_EQ("closed", Global("result"));
    EXPECT_EQ(1, mManager->GetModalCount());
}

TEST_F(WindowScriptTest, AnErringQueuedCommandIsReportedAndTheWaitGoesOn)
{
    lua_State* S = L();
    luaL_loadstring(S, "error('queued failure')");
    mScript->OnMessage(nullptr, new TLuaFunction(S));

    Testing::TDebugCapture capture;
    Run("return function() local m = WaitForMessage(); got = m.name end");
    mScript->OnMessage(new TMessage(TMessage::kGeneric, "after"), nullptr);
    EXPECT_TRUE(capture.Contains("queued failure")) << capture.Text();
    EXPECT_EQ("after", Global("got"));
}

TEST_F(WindowScriptTest, ACommandThatOpensADialogWaitsForItAndAnswersItsValue)
{
    AddFile("dialogs/inner.lua", R"lua(
MakeDialog{ name = "inner",
  TestButton{ name = "inner_ok", x = 10, y = 100, w = 40, h = 20,
              command = function() CloseWindow("inner value") end } }
)lua");
    AddFile("dialogs/outer.lua", R"lua(
MakeDialog{ name = "outer",
  TestButton{ name = "open", x = 10, y = 10, w = 40, h = 20,
              command = function() inner = DoModal('dialogs/inner.lua') end },
  TestButton{ name = "outer_ok", x = 100, y = 10, w = 40, h = 20,
              command = function() CloseWindow("outer value") end } }
)lua");
    Run("return function() outer = DoModal('dialogs/outer.lua') end");
    ASSERT_EQ(2, mManager->GetModalCount());

    Click(10 + 5, 10 + 5);
    Frames(2);
    ASSERT_EQ(3, mManager->GetModalCount());
    EXPECT_EQ(TWindowScript::kWaitWaiting, mScript->GetWaitState());

    Click(10 + 5, 100 + 5);
    Frames(4);
    EXPECT_EQ("inner value", Global("inner"));
    EXPECT_EQ(2, mManager->GetModalCount());
    EXPECT_EQ("nil", Global("outer"));

    Click(100 + 5, 10 + 5);
    Frames(4);
    EXPECT_EQ("outer value", Global("outer"));
    EXPECT_EQ(1, mManager->GetModalCount());
}

// A dialog opened by source run on the script's state while its coroutine is not waiting (it has
// ended) has nobody to wait for its close: the call fails with one report instead of looping
// forever.
TEST_F(WindowScriptTest, ADialogOpenedOutsideTheScriptsCoroutineFailsOnceInsteadOfWaitingForever)
{
    AddFile("dialogs/plain.lua", "MakeDialog{ name = 'plain' }");
    Run("return function() end");
    ASSERT_FALSE(mScript->CoroutineWaiting());
    Testing::TDebugCapture capture;
    mScript->DoLuaString("DoModal('dialogs/plain.lua'); after = 'ran'");
    const std::vector<std::string> lines = capture.Lines();
    EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(),
                               [](const std::string& line) {
                                   return line.find("called outside the window script's coroutine") !=
                                          std::string::npos;
                               }))
        << capture.Text();
    EXPECT_EQ("nil", Global("after")) << "the failed call ends the source it was part of";
}

} // namespace
} // namespace VT51::test
