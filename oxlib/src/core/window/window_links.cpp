#include "core/window/window_links.h"

#include "ox/luatable.h"
#include "ox/message.h"
#include "ox/window.h"
#include "ox/xsellwindow.h"

#if __has_include("ox/windowscript.h")
#include "ox/windowscript.h"
#define OX_HAVE_WINDOW_SCRIPT 1
#endif
#if __has_include("ox/button.h")
#include "ox/button.h"
#define OX_HAVE_BUTTON 1
#endif

namespace VT51::oxWindowLinks {

#ifdef OX_HAVE_WINDOW_SCRIPT

TTask* ScriptTask(TWindowScript* script) { return script; }
lua_State* ScriptState(TWindowScript* script) { return script ? script->GetOwnState() : nullptr; }
void ScriptAddWindowType(TWindowScript* script, const str& name, TClassId classId)
{
    script->AddWindowType(name, classId);
}
void ScriptPushWindow(TWindowScript* script, TWindow* window) { script->PushWindow(window); }
void ScriptPopWindow(TWindowScript* script) { script->PopWindow(); }
void ScriptNewModalWindow(TWindowScript* script, TWindow* window) { script->NewModalWindow(window); }
void ScriptOnMessage(TWindowScript* script, TMessage* message, TLuaFunction* command)
{
    script->OnMessage(message, command);
}
void ScriptResume(TWindowScript* script, int nargs) { script->Resume(nargs); }
bool ScriptEnableStringTable(TWindowScript* script, bool enable) { return script->EnableStringTable(enable); }
void ScriptDoLuaString(TWindowScript* script, const str& source) { script->DoLuaString(source); }
void ScriptForgetWindow(TWindowScript* script, TWindow* window) { script->ForgetWindow(window); }

#else

// No window script can exist in the program yet: nothing is ever attached.
TTask* ScriptTask(TWindowScript*) { return nullptr; }
lua_State* ScriptState(TWindowScript*) { return nullptr; }
void ScriptAddWindowType(TWindowScript*, const str&, TClassId) {}
void ScriptPushWindow(TWindowScript*, TWindow*) {}
void ScriptPopWindow(TWindowScript*) {}
void ScriptNewModalWindow(TWindowScript*, TWindow*) {}
void ScriptOnMessage(TWindowScript*, TMessage* message, TLuaFunction* command)
{
    delete message;
    delete command;
}
void ScriptResume(TWindowScript*, int) {}
bool ScriptEnableStringTable(TWindowScript*, bool) { return false; }
void ScriptDoLuaString(TWindowScript*, const str&) {}
void ScriptForgetWindow(TWindowScript*, TWindow*) {}

#endif

TClassId CrossPromotionWindowClass() { return TXSellWindow::ClassId(); }

#ifdef OX_HAVE_BUTTON
bool IsButton(TWindow* window) { return oxClassCast<TButton>(window) != nullptr; }
bool ButtonDoCommand(TWindow* window)
{
    TButton* button = oxClassCast<TButton>(window);
    return button && button->DoCommand();
}
void ButtonPress(TWindow* window)
{
    if (TButton* button = oxClassCast<TButton>(window))
        button->Press();
}
#else
bool IsButton(TWindow*) { return false; }
bool ButtonDoCommand(TWindow*) { return false; }
void ButtonPress(TWindow*) {}
#endif

} // namespace VT51::oxWindowLinks
