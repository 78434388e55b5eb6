#pragma once
// The file behind the preferences database: an SQLite database holding
//   metaglobals(key, value)          the meta values ("lastkey"), value bytes in plain
//   install(id, key)                 one row per install key
//   globals(install, key, value)     an install's global values
//   users(id, install, position)     an install's users, ordered by position
//   uservalues(user, key, value)     a user's values
// Values arrive already encrypted. A commit is one transaction with full synchronisation, so
// the file always holds a complete committed state. Only a new file's empty layout is written
// without waiting for the disk: it holds nothing to lose, and the first commit syncs it too.
#include <string>

#include "core/prefs/prefsmodel.h"

struct sqlite3;

namespace VT51 {

class TPrefsStore
{
public:
    TPrefsStore() = default;
    ~TPrefsStore();
    TPrefsStore(const TPrefsStore&) = delete;
    TPrefsStore& operator=(const TPrefsStore&) = delete;

    // Opens the file. Writable: a missing file (and its folders) is created, and a file that
    // is not a sound database of this layout is renamed aside and replaced by a new one holding
    // every row that could still be read from it (core/prefs/prefs_salvage.h).
    // Not writable: a missing or unusable file is left alone and nothing is open.
    // False (with a debug line) when no file is open afterwards.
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

    // Where a damaged file was moved (empty when none was).
    const std::string& GetSetAsidePath() const { return mSetAsidePath; }

private:
    enum class EOpenResult { kOpened, kAbsent, kDamaged, kFailed };
    EOpenResult TryOpen(const std::string& path, bool writable, std::string& reason);
    EOpenResult CheckLayout(bool writable, std::string& reason);
    bool SetAside(const std::string& path);
    bool Exec(const char* sql);

    sqlite3* mDb = nullptr;
    std::string mSetAsidePath;
};

} // namespace VT51
