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
};

// Registers the shell's window types and then the screens' (given by the program, as the
// screens' areas build on the shell), in the game's fixed order.
void RegisterWindowTypes(VT51::TWindowManager& windows, std::span<const TWindowType> screens);
