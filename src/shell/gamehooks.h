// What the game does in each of the engine's hooks (the program's hooks in src/hooks.cpp call
// these; tests call them directly).
//
//   GameInit        configuration values only, before the application exists
//   GameEnter       the game-wide services, the window types, the main script, the console
//   GameHandleEvent every platform event (see TGameEvents)
//   GameExit        the progress saved at the highest level reached, the services deleted
#pragma once

#include "ox/event.h"

void GameInit();
void GameEnter();
bool GameHandleEvent(const VT51::TEvent& event);
void GameExit();
