// The Lua script host. A TScript wraps one Lua 5.1 state and is also a timed task: adopt it into
// a task list (normally the platform's) and a script that returns a function keeps running that
// function as a coroutine, resumed once per update pass until it ends.
//
//   TScript* script = new TScript(nullptr);    // a fresh state with the engine's environment
//   taskList.AdoptTask(script);
//   script->RunScript("scripts/intro.lua");   // compiled through the chunk cache, then run
//   script->DoLuaString("ShowTitle('x')");    // source text
//
// Engine code that pushes values or calls Lua uses GetState(), which answers the innermost
// running coroutine's state, so that a call made while the coroutine waits runs on its stack.
//
// The environment of every state the host creates: the base, package, table and string
// libraries (no io, os, math or debug); "loadfile", "dofile" and "require" reading source files
// through the file layer (precompiled chunks are refused); package.path set to the script's
// search path; "_ALERT" (writes "Lua error: <message>"), "DebugOut" (does nothing until the
// console replaces it), "toparams" (like unpack), "DumpTable"/"Dumptable" (writes a table
// through DebugOut) and "GetClosure" (binds arguments to a function); and "_SCRIPT", a light
// userdata naming the script.
//
// Main thread only.
#pragma once

#include <vector>

#include "ox/color.h"
#include "ox/str.h"
#include "ox/task.h"

struct lua_State;

namespace VT51 {

class TLuaTable;
class TLuaFunction;
class TLuaObjectWrapper;

class TScript : public TAnimTask
{
public:
    // The search path every script starts with.
    static str mDefaultLuaPath;

    // Over the given state, or over a new state the script creates, owns and closes (and in
    // which it sets "_SCRIPT"). A new script is a paused task.
    explicit TScript(lua_State* state = nullptr);
    // Deletes the coroutine and the deferred handles; closes the state when the script made it.
    ~TScript() override;
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;

    // The task's work: resumes the coroutine; sleeps (pauses) once it has ended or failed.
    bool Animate() override;
    // Offered a function lying on top of GetState()'s stack while a coroutine waits; answers
    // whether it took it. This one drops it and answers false (the caller then runs it).
    virtual bool InjectFunction();
    // Resumes the innermost coroutine with nargs values from its stack: 1 suspended again, 0
    // ended, above 1 an error (popped after a "Lua error: <message>" line: an error inside a
    // coroutine ends it, and that line is the only trace of why the script stopped).
    virtual int Resume(int nargs);
    virtual bool IsThread() const { return false; }

    // The state of the innermost running coroutine, or the script's own state.
    lua_State* GetState() const;
    // The script's own state (the coroutines' parent).
    lua_State* GetOwnState() const { return mState; }
    // Whether the innermost coroutine is suspended in a yield.
    bool CoroutineWaiting() const;

    // The search path of "require" (templates with "?" separated by ";").
    void SetLuaPath(const str& path);
    const str& GetLuaPath() const { return mLuaPath; }

    // Runs a Lua source file (by logical name) through the compiled-chunk cache. False, without
    // a message, for an empty or unknown name; false with a message through "_ALERT" when the
    // file cannot be compiled, and with "Failed to run script %s: %d" when it fails to run. A
    // chunk that returns a function starts the script's coroutine.
    bool RunScript(const str& file);
    // RunScript for a program's main script, whose chunk must return the function that runs the
    // program as the script's coroutine: a chunk that returns anything else runs, but writes one
    // line naming the file, since nothing would run after it.
    bool RunMainScript(const str& file);
    // Runs source text (its first length bytes; -1 for all) as a chunk named by the text, keeping
    // `results` results on the stack (0: none). A syntax error writes "DoLuaString <message>
    // <code>" where the message is "Lua Error: <parser message>\n\twhen parsing", and calls the
    // Lua global "LuaErrorMessage" with the message when it exists; a run-time error is written
    // by "_ALERT". A chunk that returns a function starts the script's coroutine.
    void DoLuaString(const str& code, int length = -1, int results = 0);
    // Calls the function lying below its nargs arguments on GetState()'s stack, protected, with
    // "_ALERT" as the error handler; answers the Lua status (0 success, with nresults results
    // left on the stack). While a coroutine waits, the call is bound into one closure and first
    // offered to InjectFunction. A single result that is a function starts the coroutine.
    int RunFunction(int nargs, int nresults);

    // A new coroutine script on this script's own state (the caller owns it).
    TScript* NewThread(int stackSize);

    // Table handles to delete at the next CleanTables (see TLuaTable::DeferDelete).
    void DeferDeleteTable(TLuaTable* table);
    // Deletes the deferred handles, unless a Lua call of the host is in progress (a handle
    // deferred during a call may still be read by that call): then the next clean-up does.
    void CleanTables();

    // Globals; the stack is left as it was.
    void SetGlobalString(const str& name, const str& value);
    // A new handle (the caller owns it) on the global when it is a table; null otherwise.
    TLuaTable* GetGlobalTable(const str& name);

    // Typed pops of the value at the top of GetState()'s stack (see TWindowStyle for the
    // conversions).
    str PopString();
    double PopNumber();
    bool PopBool();
    TColor PopColor();

protected:
    // For TLuaThread: a script over a coroutine of a parent state whose environment is already
    // set up (a coroutine shares its parent's globals), with the parent's search path.
    TScript(lua_State* threadState, const str& luaPath);

    // Deletes the child coroutine script.
    void DeleteChild();

    lua_State* mState = nullptr;

private:
    class TActiveCall;

    void LuaInit();
    // RunScript; *returnedFunction (when given) tells whether the chunk returned a function.
    bool RunFile(const str& file, bool* returnedFunction);
    // Makes the function on top of L's stack the script's coroutine and resumes it; answers the
    // status of that first resumption.
    int StartCoroutine(lua_State* L);
    // The script whose list holds the deferred handles of this state (the one that created it).
    TScript& Owner();

    TScript* mChild = nullptr;
    std::vector<TLuaTable*> mDeferredTables;
    str mLuaPath;
    bool mOwnsState = false;
    int mResumeDepth = 0;                      // > 0 while the coroutine runs
    int mActiveCalls = 0;                      // Lua calls of the host in progress (on the owner)
    TLuaFunction* mPendingCoroutine = nullptr; // started while the coroutine ran: starts after it
};

// The coroutine of a TScript: a script over a Lua thread of its parent's state. It keeps the
// thread referenced for its own life and never starts a coroutine of its own.
class TLuaThread : public TScript
{
public:
    TLuaThread(lua_State* parent, int stackSize, const str& luaPath);
    ~TLuaThread() override;
    bool IsThread() const override { return true; }

private:
    TLuaObjectWrapper* mPin = nullptr;
};

} // namespace VT51
