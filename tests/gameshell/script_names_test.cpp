// Script names a window publishes for its own methods and withdraws when it goes: a window
// opened in place of one of its kind publishes the same names before the one it replaces is
// deleted, and that deletion leaves them to the new window.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "shell/scriptcall.h"
#include "support/lua_eval.h"

namespace {

struct TNamedWindow
{
    int number;
    int Number() { return number; }
};

class ScriptNames : public ::testing::Test
{
protected:
    void SetUp() override { L = luaL_newstate(); }
    void TearDown() override { lua_close(L); }
    lua_State* L = nullptr;
};

TEST_F(ScriptNames, AWindowWithdrawsOnlyTheNamesStillItsOwn)
{
    TNamedWindow old{1}, replacement{2};
    PublishMethod(L, "Number", &old, &TNamedWindow::Number);
    EXPECT_EQ("1", EvalLuaToText(L, "Number()"));
    PublishMethod(L, "Number", &replacement, &TNamedWindow::Number);

    WithdrawMethod(L, "Number", &old);
    EXPECT_EQ("2", EvalLuaToText(L, "Number()")) << "the replacement's name stays";
    WithdrawMethod(L, "Number", &replacement);
    EXPECT_EQ("nil", EvalLuaToText(L, "Number"));
}

TEST_F(ScriptNames, WithdrawingANameOfAnotherKindLeavesIt)
{
    TNamedWindow window{1};
    luaL_dostring(L, "Number = function() return 7 end  Count = 3");
    WithdrawMethod(L, "Number", &window);
    WithdrawMethod(L, "Count", &window);
    WithdrawMethod(L, "Missing", &window);
    EXPECT_EQ("7", EvalLuaToText(L, "Number()"));
    EXPECT_EQ("3", EvalLuaToText(L, "Count"));
    EXPECT_EQ(0, lua_gettop(L)) << "the stack is left as it was";
}

} // namespace
