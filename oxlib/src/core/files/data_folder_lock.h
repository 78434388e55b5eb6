#pragma once
// One running program per data folder. The platform takes the user data folder as it starts:
// an exclusive lock on "running.lock" in it, held for the program's whole run and dropped by the
// system when the process ends, however it ends, so a program killed leaves no lock behind. A
// start that finds the lock held by another running program stays out of the folder: it writes
// nothing there (the platform starts none of its writers, and the savers refuse with a line),
// and the game tells the player that it is already running.
//
//   if (TakeDataFolder(userFolder) == EDataFolder::kInUse) ...   // the platform, at start
//   if (!MayWriteIn(path)) return false;                          // a saver, before it writes
//   ReleaseDataFolder();                                          // the platform, at its end
#include <string>

namespace VT51 {

enum class EDataFolder
{
    kTaken,    // this program holds the folder
    kInUse,    // another running program holds it
    kUnlocked, // the lock could not be made or taken (a read-only folder, a file system without
               // locks): this program goes on as the only one, nothing else could tell
};

// Takes the folder (made when missing) for this process, with a debug line unless taken.
EDataFolder TakeDataFolder(const std::string& folder);
void ReleaseDataFolder();
// False for a path inside a folder that another running program holds.
bool MayWriteIn(const std::string& path);

} // namespace VT51
