// The script host: running files and source text, coroutines resumed by the task list, the
// standard environment, and loading through the file layer.
#include <lua.hpp>

#include "ox/luatable.h"
#include "ox/script.h"
#include "ox/task.h"
#include "script_fixture.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

using Testing::TDebugCapture;

// Runs a script as the engine does, as a task in a list. The list owns the script once it is
// adopted, so TearDown ends it through DestroyAll and never deletes mScript itself; that happens
// before the base class empties the file layer and removes the folder.
class ScriptHostTest : public ScriptFolderTest
{
protected:
    void SetUp() override
    {
        ScriptFolderTest::SetUp();
        mScript = new TScript(nullptr);
        mTasks.AdoptTask(mScript);
    }
    void TearDown() override
    {
        mTasks.DestroyAll();
        ScriptFolderTest::TearDown();
    }
    // The script's own state, which stays the same while GetState() names a waiting coroutine's
    // thread. Both share one set of globals, so Global() also sees what a coroutine has written.
    lua_State* L() const { return mScript->GetOwnState(); }
    std::string Global(const char* name) const { return GlobalText(L(), name); }

    TTaskList mTasks;
    TScript* mScript = nullptr;
};

TEST_F(ScriptHostTest, ScriptReturningAFunctionRunsAsACoroutineResumedEveryFrameUntilItEnds)
{
    WriteAsset("scripts/counter.lua", "frames = 0\n"
                                      "return function()\n"
                                      "  while frames < 3 do frames = frames + 1; coroutine.yield() end\n"
                                      "  finished = true\n"
                                      "end\n");
    ASSERT_TRUE(mScript->IsPaused());
    ASSERT_TRUE(mScript->RunScript("scripts/counter.lua"));
    // Resumed at once, then once per update pass.
    EXPECT_EQ(Global("frames"), "1");
    EXPECT_TRUE(mScript->CoroutineWaiting());
    EXPECT_FALSE(mScript->IsPaused());
    EXPECT_NE(mScript->GetState(), L());
    // Taken while the coroutine waits; the same height after its end shows that resuming and
    // ending it leave nothing behind on the script's own stack.
    const int stackHeight = lua_gettop(L());

    mTasks.DoAll(TTask::kUpdate);
    EXPECT_EQ(Global("frames"), "2");
    mTasks.DoAll(TTask::kDraw); // not a draw-pass task
    EXPECT_EQ(Global("frames"), "2");
    mTasks.DoAll(TTask::kUpdate);
    EXPECT_EQ(Global("frames"), "3");
    EXPECT_EQ(Global("finished"), "nil");
    // The third yield came with frames already at 3, so only this resumption finds the loop
    // condition false and goes on to set finished.
    mTasks.DoAll(TTask::kUpdate);
    EXPECT_EQ(Global("finished"), "true");
    // Ended: the task sleeps and the script's state is its own again.
    EXPECT_TRUE(mScript->IsPaused());
    EXPECT_FALSE(mScript->CoroutineWaiting());
    EXPECT_EQ(mScript->GetState(), L());
    EXPECT_EQ(lua_gettop(L()), stackHeight);
    mTasks.DoAll(TTask::kUpdate);
    EXPECT_EQ(Global("frames"), "3");
}

TEST_F(ScriptHostTest, RunScriptRefusesEmptyAndUnknownNamesSilently)
{
    TDebugCapture capture;
    EXPECT_FALSE(mScript->RunScript(""));
    EXPECT_FALSE(mScript->RunScript("scripts/none.lua"));
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(ScriptHostTest, RunScriptReportsCompileAndRunFailures)
{
    WriteAsset("scripts/bad.lua", "x = = 1\n");
    WriteAsset("scripts/fails.lua", "error('boom')\n");
    TDebugCapture capture;
    EXPECT_FALSE(mScript->RunScript("scripts/bad.lua"));
    EXPECT_TRUE(capture.Contains("Lua error: scripts/bad.lua:1:")) << capture.Text();
    // Without this the checks below could match text left by the first script.
    capture.Clear();
    EXPECT_FALSE(mScript->RunScript("scripts/fails.lua"));
    EXPECT_TRUE(capture.Contains("Lua error: scripts/fails.lua:1: boom")) << capture.Text();
    // A run failure gives two messages, Lua's own and this one with the status; 2 is LUA_ERRRUN,
    // Lua's status for an error raised at run time.
    EXPECT_TRUE(capture.Contains("Failed to run script scripts/fails.lua: 2")) << capture.Text();
    EXPECT_EQ(lua_gettop(L()), 0);
}

// Returning no function is not a failure: RunMainScript still gives true and only writes a debug
// line. Each case has its own capture, so the line count belongs to that file alone.
TEST_F(ScriptHostTest, AMainScriptThatReturnsNoFunctionIsNamedInOneLine)
{
    WriteAsset("scripts/main_runs.lua", "return function() coroutine.yield() end\n");
    WriteAsset("scripts/main_forgot.lua", "function Main() end\n");
    WriteAsset("scripts/main_value.lua", "return 3\n");
    const struct
    {
        const char* file;
        bool named;
    } kCases[] = {
        {"scripts/main_forgot.lua", true},
        {"scripts/main_value.lua", true},
        {"scripts/main_runs.lua", false}, // last: its coroutine then waits
    };
    for (const auto& c : kCases)
    {
        TDebugCapture capture;
        EXPECT_TRUE(mScript->RunMainScript(c.file)) << c.file;
        const std::string line = std::string("Main script ") + c.file + " returns no function";
        EXPECT_EQ(capture.Contains(line), c.named) << capture.Text();
        EXPECT_EQ(capture.Lines().size(), c.named ? 1u : 0u) << capture.Text();
        EXPECT_EQ(lua_gettop(L()), 0) << c.file;
    }
    EXPECT_TRUE(mScript->CoroutineWaiting());
}

TEST_F(ScriptHostTest, DoLuaStringSyntaxErrorIsReportedWhenParsing)
{
    // The host also passes the error text to a global Lua function of this name if the script
    // defines one; here it keeps the text for the checks below.
    RunLua(L(), "function LuaErrorMessage(text) reported = text end");
    TDebugCapture capture;
    mScript->DoLuaString("x = = 1");
    const std::string text = capture.Text();
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("DoLuaString Lua Error: [string \"x = = 1\"]:1:", 0), 0u) << text;
    EXPECT_NE(text.find("\n\twhen parsing x = = 1"), std::string::npos) << text;
    const std::string reported = Global("reported");
    EXPECT_EQ(reported.rfind("Lua Error: ", 0), 0u) << reported;
    // The last 14 characters are a newline, a tab and the 12 of "when parsing": the text given to
    // Lua stops there, while the debug text goes on with the source.
    EXPECT_EQ(reported.substr(reported.size() - 14), "\n\twhen parsing");
    EXPECT_EQ(lua_gettop(L()), 0);
}

// A length of -1 takes the whole string. With 7, "x = 12345" is cut to "x = 123", so x becomes
// 123. The last argument is the number of results to leave on the stack: with 0 the 7 of "return
// 7" is dropped. The case starting with an escape byte has the signature of a precompiled chunk
// and ends as a parse error.
TEST_F(ScriptHostTest, DoLuaStringRunsTextAndKeepsTheStackAsItWas)
{
    struct
    {
        const char* code;
        int length;
        const char* expectedX;
        const char* expectedOutput; // fragment of the debug text, or "" for none
    } cases[] = {
        {"x = 1 + 2", -1, "3", ""},
        {"x = 12345", 7, "123", ""}, // only the first bytes
        {"return 7", -1, "nil", ""},
        {"error('boom')", -1, "nil", "Lua error: [string \"error('boom')\"]:1: boom"},
        {"\033Lua", -1, "nil", "when parsing"},
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, since a failing one would otherwise show the x of the case
        // before.
        RunLua(L(), "x = nil");
        TDebugCapture capture;
        mScript->DoLuaString(c.code, c.length, 0);
        EXPECT_EQ(Global("x"), c.expectedX) << c.code;
        EXPECT_EQ(lua_gettop(L()), 0) << c.code;
        if (*c.expectedOutput)
            EXPECT_TRUE(capture.Contains(c.expectedOutput)) << c.code << ": " << capture.Text();
        else
            EXPECT_EQ(capture.Text(), "") << c.code;
    }
    // Two results are asked for, so 4 and 5 stay with 5 on top, and the caller has to remove them.
    mScript->DoLuaString("return 4, 5", -1, 2);
    ASSERT_EQ(lua_gettop(L()), 2);
    EXPECT_EQ(lua_tonumber(L(), -1), 5);
    lua_settop(L(), 0);
}

TEST_F(ScriptHostTest, CommandsRunWhileTheCoroutineWaits)
{
    mScript->DoLuaString("return function() while true do coroutine.yield() end end");
    ASSERT_TRUE(mScript->CoroutineWaiting());
    lua_State* coroutine = mScript->GetState();
    // A command must not run on the waiting coroutine's stack, where extra values would mix with
    // what its next resumption expects; the height is compared after the command.
    const int height = lua_gettop(coroutine);
    mScript->DoLuaString("x = 5");
    EXPECT_EQ(Global("x"), "5");
    EXPECT_TRUE(mScript->CoroutineWaiting());
    EXPECT_EQ(lua_gettop(coroutine), height);
    // A function returned while a coroutine waits does not replace it.
    mScript->DoLuaString("return function() replaced = true end");
    EXPECT_EQ(Global("replaced"), "nil");
    EXPECT_EQ(mScript->GetState(), coroutine);
}

// Starts a new coroutine from inside the running one, as a screen command run by a script may.
int StartOtherCoroutine(lua_State* L)
{
    // The host publishes its own pointer in this global, which lets a plain C function find the
    // script it was called from.
    lua_getglobal(L, "_SCRIPT");
    auto* script = static_cast<TScript*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    // This runs while the calling coroutine is still active, so the returned function cannot start
    // here; it has to wait until control is back in the host.
    script->DoLuaString("return function() second = 'started'; coroutine.yield(); second = 'ended' end");
    return 0;
}

// One update pass does two things here: the first coroutine runs from its yield through StartOther
// to its next yield, and then the second one starts. The next pass resumes only the second, which
// ends.
TEST_F(ScriptHostTest, ACoroutineStartedFromTheRunningOneStartsWhenThatOneYields)
{
    lua_register(L(), "StartOther", StartOtherCoroutine);
    mScript->DoLuaString("return function() first = 'running'; coroutine.yield(); StartOther(); "
                         "first = 'continued'; coroutine.yield(); first = 'resumed again' end");
    EXPECT_EQ(Global("first"), "running");
    mTasks.DoAll(TTask::kUpdate);
    // The first one ran on to its yield; then the second replaced it.
    EXPECT_EQ(Global("first"), "continued");
    EXPECT_EQ(Global("second"), "started");
    EXPECT_TRUE(mScript->CoroutineWaiting());
    mTasks.DoAll(TTask::kUpdate);
    EXPECT_EQ(Global("second"), "ended");
    // The first coroutine was dropped at its second yield, so "resumed again" is never written,
    // and the script pauses instead of going back to it.
    EXPECT_EQ(Global("first"), "continued");
    EXPECT_TRUE(mScript->IsPaused());
}

// The yield comes before the error, so the failure happens in a task pass and not inside
// DoLuaString. It must end the coroutine without disturbing the list that resumed it.
TEST_F(ScriptHostTest, AnErrorInTheCoroutineEndsItWithADebugLine)
{
    TDebugCapture capture;
    mScript->DoLuaString("return function() coroutine.yield(); error('broken') end");
    EXPECT_TRUE(mScript->CoroutineWaiting());
    mTasks.DoAll(TTask::kUpdate);
    EXPECT_TRUE(capture.Contains("Lua error: ")) << capture.Text();
    EXPECT_TRUE(capture.Contains("broken")) << capture.Text();
    EXPECT_FALSE(mScript->CoroutineWaiting());
    EXPECT_TRUE(mScript->IsPaused());
}

// Stock Lua turns the dots of a module name into folder separators. Here 'cfg.colors' must find
// the file cfg.colors.lua, and the error for 'no.such' must list names with the dot and none with
// "no/such".
TEST_F(ScriptHostTest, RequireFindsModulesThroughTheFileLayerWithDotsKept)
{
    WriteAsset("scripts/util.lua", "return { answer = 42 }\n");
    WriteAsset("scripts/cfg.colors.lua", "red = 'ff0000'\n");
    WriteAsset("scripts/main.lua", "local util = require 'util'\nrequire 'cfg.colors'\nanswer = util.answer\n");
    ASSERT_TRUE(mScript->RunScript("scripts/main.lua"));
    EXPECT_EQ(Global("answer"), "42");
    EXPECT_EQ(Global("red"), "ff0000");

    // pcall turns the error into a value; uncaught, it would make RunLua fail the test.
    RunLua(L(), "ok, message = pcall(require, 'no.such')");
    const std::string message = Global("message");
    EXPECT_NE(message.find("no file 'no.such.lua'"), std::string::npos) << message;
    EXPECT_NE(message.find("no file 'scripts/no.such.lua'"), std::string::npos) << message;
    EXPECT_EQ(message.find("no/such"), std::string::npos) << message;
}

TEST_F(ScriptHostTest, LoadfileAndDofileReadThroughTheFileLayer)
{
    WriteAsset("scripts/values.lua", "return 6 * 7\n");
    // For a file it cannot open, loadfile returns nil and a message rather than raising an error.
    RunLua(L(), "loaded = loadfile('scripts/values.lua')() done = dofile('scripts/values.lua')\n"
                "missing, why = loadfile('scripts/none.lua')");
    EXPECT_EQ(Global("loaded"), "42");
    EXPECT_EQ(Global("done"), "42");
    EXPECT_EQ(Global("missing"), "nil");
    EXPECT_EQ(Global("why").rfind("cannot open scripts/none.lua", 0), 0u) << Global("why");
    // Stock dofile without a name reads standard input; this one raises an error instead, hence
    // the pcall.
    RunLua(L(), "ok, why = pcall(dofile)");
    EXPECT_EQ(Global("why"), "can't open NULL filename");
}

TEST_F(ScriptHostTest, PrecompiledChunkFilesAreRefused)
{
    // A separate state compiles the chunk without running it, so pwned can become set in the
    // script's state only if the host loads and runs the file.
    lua_State* compiler = luaL_newstate();
    ASSERT_EQ(luaL_loadstring(compiler, "pwned = true"), 0);
    std::string chunk;
    // lua_dump may deliver the chunk in several pieces, so the writer appends each one; returning
    // 0 tells Lua to go on.
    lua_dump(
        compiler,
        [](lua_State*, const void* p, size_t n, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
            return 0;
        },
        &chunk);
    lua_close(compiler);
    WriteAsset("scripts/chunk.lua", chunk);
    // The host skips a first line that starts with '#', so the chunk's signature must be noticed
    // after that line too, not just at the start of the file.
    WriteAsset("scripts/hashchunk.lua", "#!/bin/lua\n" + chunk);

    for (const char* name : {"scripts/chunk.lua", "scripts/hashchunk.lua"})
    {
        TDebugCapture capture;
        EXPECT_FALSE(mScript->RunScript(name)) << name;
        EXPECT_TRUE(capture.Contains("Refused precompiled Lua chunk")) << capture.Text();
    }
    TDebugCapture capture;
    // The other ways into the loader are refused as well: require raises an error, which pcall
    // reports as false, and loadfile returns nil.
    RunLua(L(), "ok = pcall(require, 'chunk') f = loadfile('scripts/chunk.lua')");
    EXPECT_EQ(Global("ok"), "false");
    EXPECT_EQ(Global("f"), "nil");
    EXPECT_EQ(Global("pwned"), "nil");
    EXPECT_TRUE(capture.Contains("Refused precompiled Lua chunk"));
}

TEST_F(ScriptHostTest, FirstLineCommentKeepsLineNumbers)
{
    WriteAsset("scripts/shebang.lua", "#!/usr/bin/lua\nx = 1\nerror('third')\n");
    TDebugCapture capture;
    EXPECT_FALSE(mScript->RunScript("scripts/shebang.lua"));
    EXPECT_EQ(Global("x"), "1");
    EXPECT_TRUE(capture.Contains("scripts/shebang.lua:3: third")) << capture.Text();
}

TEST_F(ScriptHostTest, EnvironmentHasTheEngineGlobalsAndOnlyTheSafeLibraries)
{
    RunLua(L(), "has = type(string) .. type(table) .. type(package) .. type(coroutine) .. type(io) .. "
                "type(os) .. type(math) .. type(debug)");
    // The names are joined in the order asked: string, table, package and coroutine are tables,
    // while io, os, math and debug are absent.
    EXPECT_EQ(Global("has"), "tabletabletabletablenilnilnilnil");
    EXPECT_EQ(Global("_SCRIPT"), "userdata");
    lua_getglobal(L(), "_SCRIPT");
    EXPECT_EQ(lua_touserdata(L(), -1), mScript);
    lua_pop(L(), 1);
    RunLua(L(), "path = package.path");
    EXPECT_EQ(Global("path"), "?.lua;scripts/?.lua;../?.lua;../../?.lua;?;scripts/?;../?;../../?");

    // toparams unpacks; each closure of GetClosure keeps its own arguments.
    RunLua(L(), "a, b, c = toparams({1, 2, 3})\n"
                "local first = GetClosure(function(x, y) return x .. y end, 'p', 'q')\n"
                "local second = GetClosure(function(x) return x end, 'r')\n"
                "closed = first() .. second()");
    // toparams gives the array's elements as separate results, so c gets the third. The closures
    // give "pq" and "r", which shows that making the second did not overwrite the arguments of the
    // first.
    EXPECT_EQ(Global("c"), "3");
    EXPECT_EQ(Global("closed"), "pqr");

    // DumpTable hands its text to the global DebugOut, replaced here to catch it. Lua visits the
    // keys in no fixed order, so k and sub are looked up separately below.
    RunLua(L(), "function DebugOut(text) dumped = text end DumpTable({ k = 'v', sub = { 1 } })");
    const std::string dumped = Global("dumped");
    EXPECT_EQ(dumped.rfind("Dump Table: \n", 0), 0u) << dumped;
    EXPECT_NE(dumped.find("  k -> v\n\n"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("  sub -> {\n    1 -> 1\n\n  }\n"), std::string::npos) << dumped;
    // The dump is built up in this global, which must be empty again or the next dump would begin
    // with this one's text.
    EXPECT_EQ(Global("_accumulated_table_data"), "");

    TDebugCapture capture;
    RunLua(L(), "_ALERT('something broke')");
    EXPECT_EQ(capture.Text(), "Lua error: something broke\n");
}

// The sentinel is written behind the host's back. Setting the path the host already holds must
// leave it alone, while a different path replaces it.
TEST_F(ScriptHostTest, SetLuaPathTouchesTheStateOnlyWhenThePathChanges)
{
    RunLua(L(), "package.path = 'sentinel'");
    mScript->SetLuaPath(TScript::mDefaultLuaPath);
    EXPECT_EQ(mScript->GetLuaPath(), TScript::mDefaultLuaPath);
    RunLua(L(), "path = package.path");
    EXPECT_EQ(Global("path"), "sentinel");
    mScript->SetLuaPath("mods/?.lua");
    RunLua(L(), "path = package.path");
    EXPECT_EQ(Global("path"), "mods/?.lua");
}

// Each value is pushed anew for every pop, because a pop removes it. PopBool differs from Lua's
// own truth rule: 0 is false, and a string or a table gives false with a debug message. In the
// table's message, 5 is LUA_TTABLE.
TEST_F(ScriptHostTest, TypedPopsConvertAndRemoveTheValue)
{
    struct
    {
        const char* push; // Lua expression
        const char* text;
        double number;
        bool flag;
        const char* boolMessage; // "" for none
    } cases[] = {
        {"nil", "", 0, false, ""},
        {"false", "", 0, false, ""},
        {"true", "", 0, true, ""},
        {"12", "12", 12, true, ""},
        {"0", "0", 0, false, ""},
        {"'3.5'", "3.5", 3.5, false, "PopBool used on lua string 3.5"},
        {"{}", "", 0, false, "PopBool used on a type that isn't a number, a boolean, or nil. (type: 5)"},
    };
    auto push = [&](const char* expression) {
        lua_settop(L(), 0);
        lua_pushinteger(L(), 99); // a value below, which must stay
        ASSERT_EQ(luaL_loadstring(L(), (std::string("return ") + expression).c_str()), 0);
        lua_call(L(), 0, 1);
    };
    for (const auto& c : cases)
    {
        push(c.push);
        EXPECT_EQ(std::string(mScript->PopString().get_utf8()), c.text) << c.push;
        EXPECT_EQ(lua_gettop(L()), 1);
        push(c.push);
        EXPECT_EQ(mScript->PopNumber(), c.number) << c.push;
        push(c.push);
        // Made after the pops above, so it holds only what PopBool writes.
        TDebugCapture capture;
        EXPECT_EQ(mScript->PopBool(), c.flag) << c.push;
        EXPECT_EQ(lua_gettop(L()), 1);
        if (*c.boolMessage)
            EXPECT_TRUE(capture.Contains(c.boolMessage)) << capture.Text();
        else
            EXPECT_EQ(capture.Text(), "") << c.push;
    }
    // Only three components are given, and the missing alpha reads as 0, not 1.
    push("{0.5, 0.25, 1}");
    EXPECT_EQ(mScript->PopColor(), TColor(0.5f, 0.25f, 1.0f, 0.0f));
    EXPECT_EQ(lua_gettop(L()), 1);
    lua_settop(L(), 0);
}

TEST_F(ScriptHostTest, GlobalsAreSetAndReadWithoutLeavingValuesOnTheStack)
{
    mScript->SetGlobalString("greeting", "hello");
    EXPECT_EQ(Global("greeting"), "hello");
    RunLua(L(), "settings = { volume = 3 }");
    // The caller owns the returned handle and deletes it while the state is still open. A global
    // that is absent or not a table gives null instead.
    TLuaTable* settings = mScript->GetGlobalTable("settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetNumber("volume", 0), 3);
    delete settings;
    EXPECT_EQ(mScript->GetGlobalTable("greeting"), nullptr);
    EXPECT_EQ(mScript->GetGlobalTable("none"), nullptr);
    EXPECT_EQ(lua_gettop(L()), 0);
}

// A script built over a given state does not own it: the inner scope destroys the script, and the
// global is read again afterwards. The state's creator has to close it. Such a script also does
// not publish itself as _SCRIPT.
TEST(ScriptStateTest, AScriptOverAGivenStateLeavesItOpenAndUnnamed)
{
    lua_State* L = luaL_newstate();
    {
        TScript script(L);
        EXPECT_EQ(GlobalText(L, "_SCRIPT"), "nil");
        // luaL_newstate opens no libraries, so string.rep works only because the host opened the
        // string library in the given state.
        script.DoLuaString("x = string.rep('a', 3)");
        EXPECT_EQ(GlobalText(L, "x"), "aaa");
    }
    EXPECT_EQ(GlobalText(L, "x"), "aaa"); // still open
    lua_close(L);
}

} // namespace
} // namespace VT51::test
