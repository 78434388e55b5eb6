// What a level screen of any world does between levels: a medal earned in the level is shown
// before anything else, then the screen switches by load part; and the guide context that names
// the level being played.
#pragma once

#include "ox/str.h"

namespace levelui {

// A new medal waits: clears the flag and opens "scripts/medals.lua"; true when it did. The next
// screen is to be chosen once the medals window has closed.
bool OpenNewMedal();
// Stores the load part and runs its screen command (TUtils::SetLoadPart, LuaLoader).
void SwitchToPart(int part);
// The configuration value "ox_context" of a level: "<folder>_level_07_casual",
// "<folder>_level_10_expert" (expert in every game mode but 0).
VT51::str GuideContext(const VT51::str& worldFolder, int levelInWorld, int gameMode);

} // namespace levelui
