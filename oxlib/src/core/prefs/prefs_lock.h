#pragma once
// Which start of the game may make, salvage or replace the preferences file, when two start at
// once (a double click): a lock on "<file>.lock" beside the file, held by every start that has
// the file open. A start opening the file holds it alone (exclusive) while it decides, salvages
// or makes the file, then shares it for as long as the file is open; a start that finds it
// shared joins the file as it is and never replaces it, since other starts are committing to it.
// The lock belongs to the open description (not the process), so two stores of one process
// are two holders too; the system drops it when the process ends, however it ends. Two starts of
// the game never both get here: the first holds the whole data folder (core/files/
// data_folder_lock.h); the lock serves stores opened without the platform (tests, tools).
//
//   TPrefsLock lock;
//   switch (lock.Take(path, waitMs)) { case kAlone: ...; lock.Share(); break; case kShared: ... }
#include <string>

namespace VT51 {

class TPrefsLock
{
public:
    enum class EHold
    {
        kAlone,   // no other start has the file open: it may be salvaged, made or replaced
        kShared,  // other starts have it open: it is used as it is
        kTimedOut // another start kept it alone past the wait (a long salvage)
    };

    TPrefsLock() = default;
    ~TPrefsLock() { Release(); }
    TPrefsLock(const TPrefsLock&) = delete;
    TPrefsLock& operator=(const TPrefsLock&) = delete;

    // Waits up to the milliseconds while another start holds the lock alone. A lock file that
    // cannot be made or locked (a read-only folder, a file system without such locks) counts
    // as alone: nothing else could serialise the starts there, and the error says why.
    EHold Take(const std::string& databasePath, int waitMs, std::string& error);
    // From alone to shared, without letting another start in between.
    void Share();
    void Release();

private:
    bool TryLock(short type);

    int mFd = -1;
};

} // namespace VT51
