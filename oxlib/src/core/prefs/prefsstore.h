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

    // Opens the file. Writable: a missing file (and its folders) is created, made whole under
    // another name first (core/prefs/prefs_new_file.h); a file that is not a sound database of
    // this layout is kept under another name (".damaged") and replaced by a new one holding every
    // row that could still be read from it (core/prefs/prefs_salvage.h), once that one is
    // committed; a file that holds nothing saved while a damaged file set aside by an earlier
    // start lies beside it gets that file's rows. Through a symbolic link the file it names is
    // used and replaced. Not writable: a missing or unusable file is left alone and nothing is
    // open. False (with a debug line) when no file is open afterwards.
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
    enum class EOpenResult { kOpened, kAbsent, kDamaged, kFailed };
    EOpenResult TryOpen(const std::string& path, std::string& reason);
    EOpenResult CheckLayout(std::string& reason);
    // Any row committed (every run commits its install key at once), or not known to be empty.
    bool HoldsState();
    bool Create(const std::string& path);
    // Carries the rows of the damaged file (the file at path, or one set aside earlier) into a
    // new file at path.
    bool Salvage(const std::string& path, const std::string& damaged, const std::string& damage);
    bool SetAside(const std::string& path);
    bool Exec(const char* sql);

    sqlite3* mDb = nullptr;
    std::string mSetAsidePath;
};

} // namespace VT51
