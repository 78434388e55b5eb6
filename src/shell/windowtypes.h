// The game's window types: every window class the layout scripts create by name.
#pragma once

namespace VT51 {
class TWindowManager;
}

// Registers every game window type with the window manager, in the game's fixed order.
void RegisterWindowTypes(VT51::TWindowManager& windows);
