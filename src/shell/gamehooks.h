// What the game does in each of the engine's hooks (the program's hooks in src/hooks.cpp call
// these; tests call them directly).
//
//   GameInit        configuration values only, before the application exists
//   GameEnter       the game-wide services, the window types, the main script, the console
//   GameHandleEvent every platform event (see TGameEvents)
//   GameExit        the progress saved at the highest level reached, the services deleted
#pragma once

#include <span>

#include "ox/event.h"
#include "shell/windowtypes.h"

void GameInit();
// The screens' window types come from the program, which links the screens' areas.
void GameEnter(std::span<const TWindowType> screenTypes);
bool GameHandleEvent(const VT51::TEvent& event);
void GameExit();
