// The record a TLuaConsole keeps, shared with its window so that whichever of the two goes first
// can tell the other.
#pragma once

#include "ox/str.h"

namespace VT51 {

class TLuaConsoleWindow;
class TScript;
class TTextEdit;
class TWindow;

struct TLuaConsoleData
{
    TLuaConsoleWindow* window = nullptr; // owned by the window manager's overlays
    bool open = false;
    TScript* script = nullptr;
    str scriptName;
    bool scriptHooked = false;        // the script's output hooks lead to the console
    TWindow* previousFocus = nullptr; // the focus when the console opened
    TTextEdit* entry = nullptr;       // a child of the window
    bool cheatModeRead = false;
    bool cheatMode = false;
};

} // namespace VT51
