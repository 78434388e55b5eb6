#pragma once
// The temporary file a save writes beside the file it is to replace, then renames over it.
//
//   const std::string target = SaveTarget(path);           // through symbolic links
//   RemoveStaleTemporaries(target, ".save-");               // left by a killed process
//   std::string temporary;
//   const int fd = CreateTemporaryBeside(target, ".save-", temporary);
//   ... write, sync, close fd, rename(temporary, target), SyncFolderOf(target)
#include <initializer_list>
#include <string>

namespace VT51 {

// The file a save of the path replaces: the path itself, or the file a symbolic link names
// (links to links followed), so that the link stays a link and its target gets the content.
std::string SaveTarget(const std::string& path);

// Creates target + tag + six random characters + four that mark it as made here, in the
// target's folder, open for reading and writing, with the mode of the target when it exists and
// otherwise the mode of any new file (0666 less the umask). While the descriptor is open the
// file is locked: no RemoveStaleTemporaries takes it away (a save closes it only after its
// rename). -1 (errno set) on failure.
int CreateTemporaryBeside(const std::string& target, const char* tag, std::string& name);

// Removes the temporaries of the target that no open descriptor holds (a process killed while
// saving left them), with their companions (the temporary's name plus each suffix). Only
// regular files that carry the mark go: a player's file of a like name, a named pipe, a folder
// or a link stays, and none is waited on.
void RemoveStaleTemporaries(const std::string& target, const char* tag,
                            std::initializer_list<const char*> companionSuffixes = {});
// The same for the temporaries of every file in the folder and the folders below it.
void RemoveStaleTemporariesBelow(const std::string& folder, const char* tag,
                                 std::initializer_list<const char*> companionSuffixes = {});

// Syncs the entries of the file's folder, so that a rename into it outlives a power cut. 0, or
// the system's error (a file system that cannot sync folders is no error: it keeps the rename).
int SyncFolderOf(const std::string& file);

} // namespace VT51
