// The program's side of the game hooks: what only the program knows, every screen's window type.
#pragma once

#include <span>

#include "shell/windowtypes.h"

// Every window type of the game, in the order the enter hook registers them.
std::span<const TWindowType> GameWindowTypes();
