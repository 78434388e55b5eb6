// The game's window types: every window class the layout scripts create by name.
#pragma once

#include <span>

#include "ox/classid.h"

namespace VT51 {
class TWindowManager;
}

struct TWindowType
{
    const char* name;
    VT51::TClassId (*classId)();
    // The script functions the type's layout scripts call before any window of it exists;
    // published with the type. Null: none.
    void (*publishScriptFunctions)() = nullptr;
};

// Registers the window types (given by the program, which knows every screen and the shell's
// own types) in the given order, each with its script functions.
void RegisterWindowTypes(VT51::TWindowManager& windows, std::span<const TWindowType> types);
