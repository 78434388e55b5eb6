// Saving a file whole. The new content goes to a temporary file beside the old one, which it
// replaces only once every byte is written, synced to the disk and the temporary closed without
// error; the folder is then synced so that the replacement itself outlives a power cut. Any step
// that fails removes the temporary, leaves the old file as it was and writes one debug line
// naming the file, the step and the system's reason. A process killed meanwhile leaves the old
// file or the new one, never a part of either (and at worst a stray temporary beside them,
// which the next start, or the next save of the file, removes). The saved file keeps the old file's mode (a new
// one gets 0666 less the umask); a symbolic link stays a link, its target gets the content.
//
//   TFileSaver saver(path);                       // a real path
//   if (saver.Begin() && saver.Write(bytes, n)) saver.Commit();
//
// Every file the engine saves goes through here; oxSaveFile does it in one call, for logical
// names too ("user:hiscore.dat").
#pragma once

#include <cstddef>
#include <string>

#include "ox/str.h"

namespace VT51 {

class TFileSaver
{
public:
    explicit TFileSaver(std::string path);
    // Abandons a save not committed: the temporary goes, the old file stays.
    ~TFileSaver();
    TFileSaver(const TFileSaver&) = delete;
    TFileSaver& operator=(const TFileSaver&) = delete;

    // Makes the missing folders and the temporary file.
    bool Begin();
    // Appends to the temporary; false once any step has failed.
    bool Write(const void* bytes, size_t count);
    // Syncs and closes the temporary, renames it over the file and syncs the folder. True when
    // the file now holds everything written.
    bool Commit();
    // Drops the temporary without a line (the caller gave up, nothing failed).
    void Abandon();

    const std::string& GetPath() const { return mPath; }

private:
    // The debug line of a failed step, the temporary removed.
    bool Fail(const char* step, int error);
    void RemoveTemporary();

    std::string mPath;
    std::string mTarget; // the file replaced: mPath, or the file a link at mPath names
    std::string mTemporary;
    int mFd = -1;
    bool mFailed = false;
};

// Removes the temporaries that killed saves left in the folder and the folders below it; the
// start does so for the data folders before anything is saved.
void RemoveStaleSaveTemporaries(const std::string& folder);

// The bytes as the whole new content of the named file (a logical name or a real path given
// as "::path"); see TFileSaver. False, with a debug line, when the file keeps its old content.
bool oxSaveFile(const str& name, const void* bytes, size_t count);

} // namespace VT51
