// What the window core asks of modules built on top of it: the window script (a TScript with the
// window registry, the current-window stack and message delivery), the button (pressed by hot
// keys, Enter and Escape) and the cross-promotion window type. Each call compiles against the
// module's header once it is in the program; until then the call answers "nothing there".
#pragma once

#include "ox/classid.h"
#include "ox/str.h"

struct lua_State;

namespace VT51 {

class TWindow;
class TWindowScript;
class TMessage;
class TLuaFunction;
class TTask;

namespace oxWindowLinks {

// --- window script ---
// The script as a task of the platform's task list.
TTask* ScriptTask(TWindowScript* script);
// The script's own Lua state (for publishing functions).
lua_State* ScriptState(TWindowScript* script);
void ScriptAddWindowType(TWindowScript* script, const str& name, TClassId classId);
void ScriptPushWindow(TWindowScript* script, TWindow* window);
void ScriptPopWindow(TWindowScript* script);
void ScriptNewModalWindow(TWindowScript* script, TWindow* window);
// Takes the message and the command over.
void ScriptOnMessage(TWindowScript* script, TMessage* message, TLuaFunction* command);
void ScriptResume(TWindowScript* script, int nargs);
bool ScriptEnableStringTable(TWindowScript* script, bool enable);
void ScriptDoLuaString(TWindowScript* script, const str& source);
// The window is being destroyed: the script drops it from its current-window stack.
void ScriptForgetWindow(TWindowScript* script, TWindow* window);

// The class id of the cross-promotion window, or 0 when it is not in the program.
TClassId CrossPromotionWindowClass();

// --- buttons ---
bool IsButton(TWindow* window);
// Runs the button's command and posts its messages (TButton::DoCommand); true when the command
// took the button out of the window tree (closed its dialog, say).
bool ButtonDoCommand(TWindow* window);
void ButtonPress(TWindow* window);

} // namespace oxWindowLinks
} // namespace VT51
