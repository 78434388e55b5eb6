// Cheat mode for the game on this computer, unlocked as a developer unlocks it: the computer's id
// encrypted with the game's data key, as the settings' "cheatcode". The game then makes its
// developer console and takes its developer keys.
#pragma once

#include <filesystem>

namespace VT51::Testing {

// Adds the code to the settings.xml of an asset folder (a copy of the game's).
void AddTheCheatCode(const std::filesystem::path& assets);

} // namespace VT51::Testing
