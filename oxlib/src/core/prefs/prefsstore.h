#pragma once
// The file behind the preferences database: an SQLite database holding
//   metaglobals(key, value)          the meta values ("lastkey"), value bytes in plain
//   install(id, key)                 one row per install key
//   globals(install, key, value)     an install's global values
//   users(id, install, position)     an install's users, ordered by position
//   uservalues(user, key, value)     a user's values
// Values arrive already encrypted. A commit is one transaction with full synchronisation, so
// the file always holds a complete committed state. A new file's empty layout is written
// without waiting for the disk and synced once, whole, before the file takes its name.
// Starts that open the file at once take turns (core/prefs/prefs_lock.h): only a start that has
// it alone salvages, makes or replaces it. The game's starts never meet there (one game per data
// folder, core/files/data_folder_lock.h); starts without the platform (tests, tools) may.
#include <cstdint>
#include <string>
#include <vector>

#include "core/prefs/prefs_lock.h"
#include "core/prefs/prefsmodel.h"

struct sqlite3;

namespace VT51 {

class TPrefsFailure;

class TPrefsStore
{
public:
    TPrefsStore() = default;
    ~TPrefsStore();
    TPrefsStore(const TPrefsStore&) = delete;
    TPrefsStore& operator=(const TPrefsStore&) = delete;

    // Opens the file. Writable: a missing file (and its folders) is created, made whole under
    // another name first (core/prefs/prefs_new_file.h); a file that is not a sound database of
    // this layout is kept under another name (".damaged") and replaced by a new one holding every
    // row that could still be read from it (core/prefs/prefs_salvage.h), once that one is
    // committed; the file set aside is marked as salvaged once its successor is in place (a start
    // cut short in between leaves the mark to the next start that finds the successor); a file
    // that holds nothing saved while a damaged file set aside by an earlier start, never
    // salvaged, lies beside it gets that file's rows. Through a symbolic link the file it names
    // is used and replaced. While another start (one without the platform) has the file open, it
    // is used as it is, or, when it cannot be, this start stays out of the saves; a folder that
    // another running start of the game holds is never opened for writing. Not writable: a
    // missing or unusable file is left alone and nothing is open. False (with a debug line) when
    // no file is open afterwards.
    bool Open(const std::string& path, bool writable);
    bool IsOpen() const { return mDb != nullptr; }
    void Close();

    // Reads every meta row.
    bool LoadMeta(TPrefsValueView& meta);
    // Reads the install row of install.mKey with its globals and users (nothing when absent).
    bool LoadInstall(TPrefsInstall& install);
    // Writes every change of meta and install in one transaction. On success the changes
    // count as stored; on failure the file is unchanged and the changes stay pending.
    bool Commit(TPrefsValueView& meta, TPrefsInstall& install);

private:
    // kAbsent: no file, or one without tables (nothing saved).
    enum class EOpenResult
    {
        kOpened,
        kAbsent,
        kDamaged,
        kFailed
    };
    EOpenResult TryOpen(const std::string& path, std::string& reason);
    EOpenResult CheckLayout(std::string& reason);
    void CloseDatabase();
    // Any row committed (every run commits its install key at once), or not known to be empty.
    bool HoldsState();

    // The outcomes of opening, each with its line.
    bool OpenForReading(const std::string& path);
    bool OpenForWriting(const std::string& givenPath);
    // No other start has the file open: it may be salvaged, made or replaced.
    bool OpenAlone(const std::string& path);
    // Nothing was ever committed to the file (or there is none, or it is empty).
    bool OpenHoldingNothing(const std::string& path, bool laidOut, bool emptyFile);
    // Other starts have the file open and commit to it: used as it is, or not at all.
    bool JoinOtherStarts(const std::string& path);
    bool Create(const std::string& path);
    // Carries the rows of the damaged file (the file at path, or one set aside earlier) into a
    // new file at path.
    bool Salvage(const std::string& path, const std::string& damaged, const std::string& damage);
    // Marks the file set aside last as salvaged when it is not: the file at path holds saves.
    void FinishSalvageMark(const std::string& path);
    bool SetAside(const std::string& path);
    bool Exec(const char* sql);

    // The parts of a commit, in its transaction; false (the failure kept) at the first refusal.
    bool WriteMeta(TPrefsValueView& meta, TPrefsFailure& failure);
    bool FindInstallRow(const TPrefsInstall& install, int64_t& installId, TPrefsFailure& failure);
    bool DropDeletedUsers(const TPrefsInstall& install, TPrefsFailure& failure);
    bool WriteUsers(const TPrefsInstall& install, int64_t installId, std::vector<int64_t>& userIds,
                    TPrefsFailure& failure);
    bool WriteGlobals(const TPrefsInstall& install, int64_t installId, TPrefsFailure& failure);

    sqlite3* mDb = nullptr;
    TPrefsLock mLock;
    std::string mSetAsidePath;
};

} // namespace VT51
