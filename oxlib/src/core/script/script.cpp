#include "ox/script.h"

#include <lua.hpp>

#include <algorithm>

#include "core/script/lua_values.h"
#include "core/script/script_env.h"
#include "ox/file.h"
#include "ox/luatable.h"
#include "ox/oxos.h"
#include "ox/scriptcode.h"

namespace VT51 {

str TScript::mDefaultLuaPath("?.lua;scripts/?.lua;../?.lua;../../?.lua;?;scripts/?;../?;../../?");

namespace {

// Pushes the error handler of protected calls: the global "_ALERT" (the console may replace it),
// or the built-in reporter when a script has removed it.
void PushErrorHandler(lua_State* L)
{
    lua_getglobal(L, "_ALERT");
    if (!lua_isfunction(L, -1))
    {
        lua_pop(L, 1);
        lua_pushcfunction(L, oxLuaAlert);
    }
}

// Calls "_ALERT" with the message.
void Alert(lua_State* L, const str& message)
{
    PushErrorHandler(L);
    lua_pushstring(L, message.get_utf8());
    if (lua_pcall(L, 1, 0, 0) != 0)
        lua_pop(L, 1);
}

} // namespace

// Counts a Lua call of the host in progress, on the script that owns the deferred handles.
class TScript::TActiveCall
{
public:
    explicit TActiveCall(TScript& script) : mOwner(script.Owner()) { ++mOwner.mActiveCalls; }
    ~TActiveCall() { --mOwner.mActiveCalls; }
    TActiveCall(const TActiveCall&) = delete;
    TActiveCall& operator=(const TActiveCall&) = delete;

private:
    TScript& mOwner;
};

// --- construction ---

TScript::TScript(lua_State* state) : mState(state)
{
    Pause();
    if (!mState)
    {
        mState = luaL_newstate();
        if (!mState)
        {
            oxWriteDbg("ERROR: TScript: cannot create a Lua state (out of memory)");
            return;
        }
        mOwnsState = true;
        oxLuaStateOpened(mState);
        oxLuaSetOwner(mState, this);
        lua_pushlightuserdata(mState, this);
        lua_setglobal(mState, "_SCRIPT");
    }
    LuaInit();
    SetLuaPath(mDefaultLuaPath);
}

TScript::TScript(lua_State* threadState, const str& luaPath) : mState(threadState), mLuaPath(luaPath)
{
    Pause();
}

TScript::~TScript()
{
    DeleteChild();
    delete mPendingCoroutine;
    mPendingCoroutine = nullptr;
    CleanTables();
    for (TLuaTable* table : mDeferredTables) // left by a clean-up skipped during a call
        delete table;
    mDeferredTables.clear();
    if (mState && mOwnsState)
    {
        lua_gc(mState, LUA_GCCOLLECT, 0);
        lua_close(mState);
        oxLuaStateClosed(mState);
    }
    mState = nullptr;
}

void TScript::LuaInit()
{
    oxLuaRecordMainState(mState);
    oxLuaOpenEnvironment(mState);
}

void TScript::DeleteChild()
{
    delete mChild;
    mChild = nullptr;
}

TScript* TScript::NewThread(int stackSize)
{
    return new TLuaThread(mState, stackSize, mLuaPath);
}

// --- state ---

lua_State* TScript::GetState() const
{
    const TScript* script = this;
    while (script->mChild)
        script = script->mChild;
    return script->mState;
}

bool TScript::CoroutineWaiting() const
{
    lua_State* L = GetState();
    return L && lua_status(L) == LUA_YIELD;
}

void TScript::SetLuaPath(const str& path)
{
    if (path == mLuaPath)
        return;
    mLuaPath = path;
    if (mState && !IsThread())
    {
        const int top = lua_gettop(mState);
        lua_getglobal(mState, "package");
        if (lua_istable(mState, -1))
        {
            lua_pushstring(mState, path.get_utf8());
            lua_setfield(mState, -2, "path");
        }
        lua_settop(mState, top);
    }
    if (mChild)
        mChild->SetLuaPath(path);
}

// --- running code ---

int TScript::RunFunction(int nargs, int nresults)
{
    lua_State* L = GetState();
    CleanTables();

    if (CoroutineWaiting() && nresults <= 1)
    {
        // Bind the function and its arguments into one closure that can be handed to the waiting
        // coroutine (or run here) as a whole.
        const int function = lua_gettop(L) - nargs;
        lua_getglobal(L, "GetClosure");
        lua_insert(L, function);
        PushErrorHandler(L);
        lua_insert(L, function);
        int status;
        {
            TActiveCall active(*this);
            status = lua_pcall(L, nargs + 1, 1, function);
        }
        lua_remove(L, function);
        if (status != 0)
            return status;
        TLuaFunction closure(L);
        closure.Push(L);
        if (InjectFunction())
            return 0;
        closure.Push(L);
        nargs = 0;
    }

    const int function = lua_gettop(L) - nargs;
    PushErrorHandler(L);
    lua_insert(L, function);
    int status;
    {
        TActiveCall active(*this);
        status = lua_pcall(L, nargs, nresults, function);
    }
    lua_remove(L, function);
    if (status != 0)
    {
        if (nresults > 1)
            oxWriteDbg(str::getFormatted("TScript::RunFunction failure. Too many return results? (%d, FAILURE CODE %d)",
                                         nresults, status));
        return status;
    }
    if (nresults == 1 && lua_isfunction(L, -1) && !CoroutineWaiting())
        StartCoroutine(L);
    return 0;
}

int TScript::StartCoroutine(lua_State* L)
{
    if (GetTimeUntilReady() == -1)
        SetDelay(0, kRepeatFromNow); // resume every frame
    if (IsThread())
        return 0; // a coroutine never starts one of its own

    if (mResumeDepth > 0)
    {
        // Called from inside the running coroutine: replacing it now would free the stack it
        // runs on, so the new one starts as soon as the running one yields or ends.
        delete mPendingCoroutine;
        mPendingCoroutine = new TLuaFunction(L);
        return LUA_YIELD;
    }
    TScript* child = NewThread(-1);
    lua_xmove(L, child->mState, 1);
    DeleteChild();
    mChild = child;
    return Resume(0);
}

int TScript::Resume(int nargs)
{
    CleanTables();
    if (mChild)
    {
        int status;
        {
            TActiveCall active(*this);
            ++mResumeDepth;
            status = mChild->Resume(nargs);
            --mResumeDepth;
        }
        if (status != LUA_YIELD)
            DeleteChild();
        if (mPendingCoroutine && mResumeDepth == 0)
        {
            TLuaFunction* pending = mPendingCoroutine;
            mPendingCoroutine = nullptr;
            pending->Push(mState);
            delete pending;
            status = StartCoroutine(mState);
        }
        return status;
    }
    if (!mState)
        return LUA_ERRRUN;
    if (!IsThread() && lua_status(mState) != LUA_YIELD)
        return 0; // no coroutine: nothing to resume
    const int status = lua_resume(mState, nargs);
    if (status > LUA_YIELD)
    {
        // The coroutine ends with its error; say why, since nothing else will.
        const char* message = lua_tostring(mState, -1);
        oxWriteDbg(str::getFormatted("Lua error: %s", str(message ? message : "(error object is not a string)")));
        lua_pop(mState, 1);
    }
    return status;
}

bool TScript::InjectFunction()
{
    lua_pop(GetState(), 1);
    return false;
}

bool TScript::Animate()
{
    if (Resume(0) != LUA_YIELD)
    {
        Pause();
        DeleteChild();
    }
    if (!CoroutineWaiting())
    {
        Pause();
        DeleteChild();
    }
    return true;
}

bool TScript::RunScript(const str& file)
{
    return RunFile(file, nullptr);
}

bool TScript::RunMainScript(const str& file)
{
    bool returnedFunction = false;
    if (!RunFile(file, &returnedFunction))
        return false;
    if (!returnedFunction)
        oxWriteDbg(str::getFormatted("Main script %s returns no function: nothing runs after it", file));
    return true;
}

bool TScript::RunFile(const str& file, bool* returnedFunction)
{
    lua_State* L = GetState();
    if (!L || file.empty() || !TFile::Exists(file))
        return false;
    const int top = lua_gettop(L);

    str error;
    std::shared_ptr<TScriptCode> code = TScriptCode::Get(file, mLuaPath, &error);
    if (!code)
    {
        Alert(L, error);
        return false;
    }
    if (luaL_loadbuffer(L, code->GetData(), code->GetSize(), file.get_utf8()) != 0)
    {
        Alert(L, oxLuaPopString(L));
        lua_settop(L, top);
        return false;
    }
    code.reset();

    const int status = RunFunction(0, 1);
    if (status != 0)
    {
        oxWriteDbg(str::getFormatted("Failed to run script %s: %d", file, status));
        if (GetState() == L)
            lua_settop(L, top);
        return false;
    }
    if (returnedFunction)
    {
        // A function result has become the coroutine (moved off this stack); any other result
        // is still on it.
        *returnedFunction = lua_gettop(L) == top || lua_isfunction(L, top + 1);
    }
    if (GetState() == L)
        lua_settop(L, top);
    return true;
}

void TScript::DoLuaString(const str& code, int length, int results)
{
    lua_State* L = GetState();
    if (!L)
        return;
    const int top = lua_gettop(L);
    const size_t size = length < 0 ? size_t(code.bytes()) : std::min(size_t(length), size_t(code.bytes()));

    const char* phase = "parsing";
    int status;
    if (size > 0 && code.get_utf8()[0] == '\033')
    {
        // Source text only: a precompiled chunk is not verified by Lua and could corrupt memory.
        lua_pushliteral(L, "precompiled chunks are refused (only source is run)");
        status = LUA_ERRSYNTAX;
    }
    else
    {
        status = luaL_loadbuffer(L, code.get_utf8(), size, code.get_utf8());
    }
    if (status == 0)
    {
        status = RunFunction(0, results > 0 ? results : 1);
        if (status == 0)
        {
            if (results <= 0 && GetState() == L)
                lua_settop(L, top);
            return;
        }
        phase = "running";
    }

    if (lua_type(L, -1) == LUA_TSTRING)
    {
        const str message = str::getFormatted("Lua Error: %s\n\twhen %s", str(lua_tostring(L, -1)), str(phase));
        oxWriteDbg(str::getFormatted("DoLuaString %s %s", message, code));
        lua_getglobal(L, "LuaErrorMessage");
        if (!lua_isnil(L, -1))
        {
            lua_pushstring(L, message.get_utf8());
            if (lua_pcall(L, 1, 0, 0) != 0)
                Alert(L, oxLuaPopString(L));
        }
    }
    lua_settop(L, top);
}

// --- handles and globals ---

void TScript::DeferDeleteTable(TLuaTable* table)
{
    if (table)
        mDeferredTables.push_back(table);
}

TScript& TScript::Owner()
{
    TScript* owner = mState ? oxLuaOwner(mState) : nullptr;
    return owner ? *owner : *this;
}

void TScript::CleanTables()
{
    if (!mState)
        return;
    TScript* owner = &Owner();
    // A handle deferred during a call may still be read by that call: clean only between calls.
    if (owner->mActiveCalls > 0)
        return;
    std::vector<TLuaTable*> tables;
    tables.swap(owner->mDeferredTables);
    for (TLuaTable* table : tables)
        delete table;
}

void TScript::SetGlobalString(const str& name, const str& value)
{
    lua_State* L = GetState();
    lua_pushlstring(L, value.get_utf8(), size_t(value.bytes()));
    lua_setglobal(L, name.get_utf8());
}

TLuaTable* TScript::GetGlobalTable(const str& name)
{
    lua_State* L = GetState();
    lua_getglobal(L, name.get_utf8());
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return nullptr;
    }
    return new TLuaTable(L);
}

str TScript::PopString()
{
    return oxLuaPopString(GetState());
}
double TScript::PopNumber()
{
    return oxLuaPopNumber(GetState());
}
bool TScript::PopBool()
{
    return oxLuaPopBool(GetState());
}
TColor TScript::PopColor()
{
    return oxLuaPopColor(GetState());
}

// --- coroutine scripts ---

namespace {

// A new coroutine of the parent state, left on the parent's stack.
lua_State* PushNewThread(lua_State* parent)
{
    return lua_newthread(parent);
}

} // namespace

TLuaThread::TLuaThread(lua_State* parent, int /*stackSize*/, const str& luaPath)
    : TScript(PushNewThread(parent), luaPath), mPin(new TLuaObjectWrapper(parent))
{
}

TLuaThread::~TLuaThread()
{
    CleanTables();
    delete mPin; // the thread object may now be collected
    mPin = nullptr;
    mState = nullptr;
}

} // namespace VT51
