#pragma once
// The open preferences database: the in-memory state of the meta values and of one install,
// and the file it is loaded from and committed to. Values are bytes (already encrypted).
#include <string>

#include "core/prefs/prefsmodel.h"
#include "core/prefs/prefsstore.h"

namespace VT51 {

class TPrefsDBData
{
public:
    explicit TPrefsDBData(bool writable) : mWritable(writable) {}

    // Opens the file and reads the meta values. Without a usable file the database works in
    // memory only.
    void Open(const std::string& path);

    const TPrefsBytes* GetMeta(const str& key) const { return mMeta.Find(key); }
    void SetMeta(const str& key, const TPrefsBytes& value) { mMeta.Set(key, value); }

    // Reads the values of an install key. True when the key had no row yet (a new, empty one
    // is then pending).
    bool SelectInstall(const str& installKey);

    // The global values (user -1) or a user's values; null for a user that does not exist.
    TPrefsValueView* View(int user);
    // A user's values, creating the missing users up to it first.
    TPrefsValueView& CreateView(int user);
    int GetNumUsers() const { return static_cast<int>(mInstall.mUsers.size()); }
    // Later users move down by one number.
    void DeleteUser(int user);

    // Writes the pending changes in one transaction; true when the file holds them all.
    // Never writes when the database is not writable.
    bool Commit();

private:
    bool mWritable;
    bool mReportedNotSaved = false; // one debug line, not one per commit
    TPrefsStore mStore;
    TPrefsValueView mMeta;
    TPrefsInstall mInstall;
};

} // namespace VT51
