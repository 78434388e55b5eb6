// TWindowScript core: construction, the window-type registry and window creation from Lua
// tables, the current-window stack, message delivery to the waiting coroutine, injected and
// deferred commands.
#include "ox/windowscript.h"

#include <lua.hpp>

#include <cstring>

#include "core/script/lua_values.h"
#include "core/script/windowscript_library.h"
#include "core/script/windowscript_loaders.h"
#include "core/window/windowfunctions_widgets.h"
#include "ox/handheld.h"
#include "ox/luabind.h"
#include "ox/luatable.h"
#include "ox/message.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/window.h"
#include "ox/windowstyle.h"

namespace VT51 {

namespace {

constexpr const char* kMessageMetatable = "oxMessageMetatable";

// "__gc" of a message value: the value owns its message.
int MessageCollect(lua_State* L)
{
    if (lua_type(L, 1) == LUA_TUSERDATA && lua_objlen(L, 1) >= sizeof(TMessage*))
    {
        TMessage** slot = static_cast<TMessage**>(lua_touserdata(L, 1));
        delete *slot;
        *slot = nullptr;
    }
    return 0;
}

// "__index" of a message value: "type" and "name"; anything else is nil.
int MessageIndex(lua_State* L)
{
    const TMessage* message = oxLuaBind::ToMessage(L, 1);
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
    if (message && key)
    {
        if (std::strcmp(key, "type") == 0)
        {
            lua_pushnumber(L, message->GetType());
            return 1;
        }
        if (std::strcmp(key, "name") == 0)
        {
            oxLuaBind::PushStr(L, message->GetName());
            return 1;
        }
    }
    lua_pushnil(L);
    return 1;
}

// Lua names of window types become global function names in generated source: only plain
// identifiers are accepted.
bool IsLuaIdentifier(const str& name)
{
    const char* text = name.get_utf8();
    if (!text || !*text || (*text >= '0' && *text <= '9'))
        return false;
    for (const char* c = text; *c; ++c)
    {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        if (!letter && !(*c >= '0' && *c <= '9') && *c != '_')
            return false;
    }
    return true;
}

} // namespace

// ---- construction ----

TWindowScript::TWindowScript(lua_State* state) : TScript(state)
{
    if (!mState)
        return;
    BindFunctions();
    RegisterWindowTypes();
    CreateMessageMetatable();
    RunWindowLibrary();
}

TWindowScript::~TWindowScript()
{
    StopMovie();
    if (lua_State* L = GetState())
        lua_gc(L, LUA_GCCOLLECT, 0);
    oxScriptLoaders::DeleteAll(mLoaders);
    mLoaders.clear();
    mLoaderList.clear();
    mWindowTypes.clear();
    mWindowStack.clear();
}

void TWindowScript::RegisterWindowTypes()
{
    oxScriptWidgets::RegisterBuiltInTypes(*this);
    AddWindowType("Window", TWindow::ClassId());
}

void TWindowScript::CreateMessageMetatable()
{
    lua_State* L = mState;
    lua_newtable(L);
    lua_pushcfunction(L, &MessageCollect);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, &MessageIndex);
    lua_setfield(L, -2, "__index");
    lua_setfield(L, LUA_REGISTRYINDEX, kMessageMetatable);
}

void TWindowScript::RunWindowLibrary()
{
    lua_State* L = mState;
    const int top = lua_gettop(L);
    if (luaL_loadbuffer(L, oxWindowLibrarySource(), oxWindowLibrarySize(), "gScreenInit") != 0 ||
        lua_pcall(L, 0, LUA_MULTRET, 0) != 0)
        oxWriteDbg(str::getFormatted("TWindowScript: the window library failed: %s", oxLuaPopString(L)));
    lua_settop(L, top);
}

void TWindowScript::RunQuietly(lua_State* L, const str& source, const char* chunkName)
{
    const int top = lua_gettop(L);
    if (luaL_loadbuffer(L, source.get_utf8(), size_t(source.bytes()), chunkName) == 0)
        lua_pcall(L, 0, 0, 0);
    lua_settop(L, top);
}

// ---- window types and creation ----

void TWindowScript::AddWindowType(const str& name, TClassId classId)
{
    if (!mState)
        return;
    if (!IsLuaIdentifier(name))
    {
        oxWriteDbg(str::getFormatted("TWindowScript::AddWindowType: \"%s\" is not a Lua name", name));
        return;
    }
    const str source = str::getFormatted(
        "function %s( table )\tCreating( '%s', table );\ttable.typename='%s';\n\treturn function() DoWindow( table ) end end;",
        name, name, name);
    RunQuietly(mState, source, source.get_utf8());
    mWindowTypes[name] = classId;
}

TClassId TWindowScript::GetWindowType(const str& name) const
{
    const auto found = mWindowTypes.find(name);
    return found == mWindowTypes.end() ? 0 : found->second;
}

void TWindowScript::CreateCustomWindow(TLuaTable* table)
{
    TWindowStyle style(table);
    const str typeName = style.GetString("typename", str());
    const TClassId classId = GetWindowType(typeName);
    TWindow* window = classId ? TWindow::CreateFromId(classId) : nullptr;
    if (!window)
    {
        // The library pops the window it expects to be made current after the children: keep the
        // stack balanced so that later windows still land in the right parent.
        if (TWindow* current = GetCurrentWindow())
            PushWindow(current);
        return;
    }
    window->SetFlag(TWindow::kInitPending | TWindow::kPostInitPending, true);
    InitWindow(window, table);
}

void TWindowScript::InitWindow(TWindow* window, TLuaTable* table)
{
    TWindow* parent = GetCurrentWindow();
    if (!parent)
    {
        oxWriteDbg(str::getFormatted("TWindowScript: no current window to hold a new %s", str(window->GetTypeName())));
        delete window;
        return;
    }
    if (!parent->AdoptChild(window, true))
    {
        // The parent refused the window (and queued it for destruction): the table initialises a
        // plain window in its place, unless that is refused as well.
        window->SetFlag(TWindow::kInitPending | TWindow::kPostInitPending, false);
        TWindow* placeholder = new TWindow();
        placeholder->SetFlag(TWindow::kInitPending | TWindow::kPostInitPending, true);
        if (!parent->AdoptChild(placeholder, true))
        {
            oxWriteDbg(str::getFormatted("TWindowScript: %s refuses every child", parent->GetName()));
            PushWindow(parent);
            return;
        }
        window = placeholder;
    }

    // The window may keep its style handle while the script runs: the copy lives until the next
    // resumption.
    TLuaTable* pinned = new TLuaTable(*table);
    TLuaTable::DeferDelete(pinned);
    TWindowStyle style(pinned);
    window->Init(style);
    PushWindow(window);

    lua_State* L = GetState();
    lua_pushnumber(L, window->GetWindowWidth());
    lua_setglobal(L, "gDialogWidth");
    lua_pushnumber(L, window->GetWindowHeight());
    lua_setglobal(L, "gDialogHeight");
}

void TWindowScript::PostChildCreate(TLuaTable* table, const str& /*typeName*/)
{
    TWindow* window = GetCurrentWindow();
    if (!window)
        return;
    TWindowStyle style(table);
    window->PostChildrenInit(style);
}

// ---- current-window stack ----

void TWindowScript::PushWindow(TWindow* window)
{
    mWindowStack.push_back(window);
}

int TWindowScript::PopWindow()
{
    const int size = int(mWindowStack.size());
    if (size > 1)
        mWindowStack.pop_back();
    return size;
}

void TWindowScript::NewModalWindow(TWindow* window)
{
    mWindowStack.clear();
    if (window)
        mWindowStack.push_back(window);
}

TWindow* TWindowScript::GetCurrentWindow() const
{
    return mWindowStack.empty() ? nullptr : mWindowStack.back();
}

void TWindowScript::ForgetWindow(TWindow* window)
{
    std::erase(mWindowStack, window);
}

bool TWindowScript::EnableStringTable(bool enable)
{
    const bool previous = mStringTableEnabled;
    mStringTableEnabled = enable;
    return previous;
}

// ---- messages ----

void TWindowScript::PushMessageValue(lua_State* L, TMessage* message)
{
    if (TLuaMessageWrapper* wrapper = oxClassCast<TLuaMessageWrapper>(message))
    {
        // The very object the sender posted.
        wrapper->GetLuaMessage().Push(L);
        delete wrapper;
        return;
    }
    oxLuaBind::PushMessage(L, message);
}

bool TWindowScript::OnMessage(TMessage* message, TLuaFunction* command)
{
    lua_State* L = GetState();
    if (!L)
    {
        delete message;
        delete command;
        return true;
    }

    if (mWaitState == kWaitWaiting && CoroutineWaiting())
    {
        PushMessageValue(L, message ? message : new TMessage(TMessage::kCommandOnly, str()));
        int nargs = 1;
        if (command)
        {
            command->Push(L);
            delete command;
            ++nargs;
        }
        if (Resume(nargs) != LUA_YIELD)
            mWaitState = kWaitDelivered;
        return true;
    }

    // Nobody waits: queue both for the next WaitForMessage.
    if (message)
    {
        PushMessageValue(L, message);
        lua_setglobal(L, "gMessageToQueue");
        RunQuietly(L, "table.insert(gMessageQueue,gMessageToQueue); gMessageToQueue=nil;", "queue a message");
    }
    if (command)
    {
        command->Push(L);
        delete command;
        lua_setglobal(L, "gMessageCommand");
        RunQuietly(L, "table.insert(gCommandQueue,gMessageCommand); gMessageCommand=nil;", "queue a command");
    }
    return true;
}

int TWindowScript::CallDepth() const
{
    lua_State* L = GetState();
    if (!L)
        return 0;
    lua_Debug record;
    int depth = 0;
    while (lua_getstack(L, depth, &record))
        ++depth;
    return depth;
}

bool TWindowScript::IsCommandThread(lua_State* L)
{
    // The library's RunCommand lists the coroutines it runs commands in, as weak keys.
    const int top = lua_gettop(L);
    lua_getglobal(L, "gCommandThreads");
    bool listed = false;
    if (lua_istable(L, -1))
    {
        lua_pushthread(L);
        lua_rawget(L, -2);
        listed = lua_toboolean(L, -1) != 0;
    }
    lua_settop(L, top);
    return listed;
}

int TWindowScript::HandleGetMessage(lua_State* L)
{
    // A command that waits runs in a coroutine of its own, nested in the script's; its yields
    // reach the engine through the script's coroutine.
    if (L == mState || (L != GetState() && !IsCommandThread(L)))
    {
        // Only the script's coroutine (or a command it runs) can wait. Elsewhere no message can
        // ever come, and a caller waiting in a loop (a dialog's close) would spin forever: the
        // call fails instead, through the caller's error path.
        return luaL_error(L, "HandleGetMessage: called outside the window script's coroutine");
    }
    if (lua_gettop(L) == 1)
    {
        const lua_Number delay = lua_tonumber(L, 1);
        SetDelay(delay > 0 ? uint32_t(delay) : 0u, kRepeatFromNow);
    }
    else
    {
        Pause();
    }
    mWaitState = kWaitWaiting;
    mWaitDepth = CallDepth();
    lua_getglobal(L, "gYieldResult");
    return lua_yield(L, 1);
}

bool TWindowScript::InjectFunction()
{
    lua_State* L = GetState(); // the command lies on top
    if (mWaitState == kWaitWaiting && CoroutineWaiting() && CallDepth() == mWaitDepth)
    {
        // The coroutine sits in HandleGetMessage: hand it (no message, the command).
        lua_pushnil(L);
        lua_insert(L, -2);
        if (Resume(2) != LUA_YIELD)
            mWaitState = kWaitDelivered;
        // The command has run either way; the caller must not run it a second time.
        return true;
    }
    lua_setglobal(L, "__injectfunction_temp");
    RunQuietly(L, "table.insert(gCommandQueue,__injectfunction_temp); __injectfunction_temp = nil;",
               "InjectFunction deferring a command");
    return true;
}

int TWindowScript::Resume(int nargs)
{
    for (;;)
    {
        if (mWaitState != kWaitDelivered)
            mWaitState = kWaitRunning;
        const int status = TScript::Resume(nargs);
        if (status != LUA_YIELD)
            return status;
        if (mWaitState == kWaitWaiting)
            mWaitDepth = CallDepth();

        // A deferred command: run it outside the coroutine and hand its result back.
        lua_State* own = mState;
        lua_getglobal(own, "gDeferredCommand");
        if (!lua_isfunction(own, -1))
        {
            lua_pop(own, 1);
            return status;
        }
        lua_pushnil(own);
        lua_setglobal(own, "gDeferredCommand");
        lua_getglobal(own, "_ALERT");
        lua_insert(own, -2);
        const int handler = lua_gettop(own) - 1;
        if (lua_pcall(own, 0, 1, lua_isfunction(own, handler) ? handler : 0) != 0)
        {
            lua_pop(own, 1); // the error (reported by the handler)
            lua_pushnil(own);
        }
        lua_remove(own, handler);
        lua_State* coroutine = GetState();
        if (coroutine == own || !CoroutineWaiting())
        {
            lua_pop(own, 1); // the coroutine went away meanwhile
            return status;
        }
        lua_xmove(own, coroutine, 1);
        nargs = 1;
    }
}

void TWindowScript::CloseRequested()
{
    if (!mMovie)
        return;
    lua_State* L = GetState();
    const int top = L ? lua_gettop(L) : 0;
    mMovie->Stop();
    if (L)
        lua_settop(L, top);
}

TMessage* oxCreateNamedMessage(int type, const str& name)
{
    return new TMessage(type, name, nullptr);
}

} // namespace VT51
