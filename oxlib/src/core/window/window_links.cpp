/*
 * Forwards calls from the window core to the window script, the button and the cross-promotion
 * window, so that callers get by with forward declarations of those classes. No state is kept
 * here; each call goes straight to the object passed in. Apart from ScriptTask and ScriptState,
 * the script calls use their pointer untested and need a live script. The button calls accept a
 * plain window and cast it first.
 */
#include "core/window/window_links.h"

#include "ox/button.h"
#include "ox/luatable.h"
#include "ox/message.h"
#include "ox/window.h"
#include "ox/windowscript.h"
#include "ox/xsellwindow.h"

namespace VT51::oxWindowLinks {

TTask* ScriptTask(TWindowScript* script)
{
    // The conversion to the base class needs the full class definition; a null script stays null.
    return script;
}
lua_State* ScriptState(TWindowScript* script)
{
    return script ? script->GetOwnState() : nullptr;
}
void ScriptAddWindowType(TWindowScript* script, const str& name, TClassId classId)
{
    script->AddWindowType(name, classId);
}
void ScriptPushWindow(TWindowScript* script, TWindow* window)
{
    script->PushWindow(window);
}
void ScriptPopWindow(TWindowScript* script)
{
    script->PopWindow();
}
void ScriptNewModalWindow(TWindowScript* script, TWindow* window)
{
    script->NewModalWindow(window);
}
void ScriptOnMessage(TWindowScript* script, TMessage* message, TLuaFunction* command)
{
    script->OnMessage(message, command);
}
void ScriptResume(TWindowScript* script, int nargs)
{
    script->Resume(nargs);
}
bool ScriptEnableStringTable(TWindowScript* script, bool enable)
{
    return script->EnableStringTable(enable);
}
void ScriptDoLuaString(TWindowScript* script, const str& source)
{
    script->DoLuaString(source);
}
void ScriptForgetWindow(TWindowScript* script, TWindow* window)
{
    script->ForgetWindow(window);
}

TClassId CrossPromotionWindowClass()
{
    return TXSellWindow::ClassId();
}

bool IsButton(TWindow* window)
{
    return oxClassCast<TButton>(window) != nullptr;
}
bool ButtonDoCommand(TWindow* window)
{
    TButton* button = oxClassCast<TButton>(window);
    // False covers both a window that is not a button and a command that returned false.
    return button && button->DoCommand();
}
void ButtonPress(TWindow* window)
{
    if (TButton* button = oxClassCast<TButton>(window))
        button->Press();
}

} // namespace VT51::oxWindowLinks
