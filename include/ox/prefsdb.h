// The player's settings and saved progress: named values kept encrypted in "user:prefsdb.dat".
// Values are global or belong to one user (player profile); the values of one file are
// further separated by an install key, so installations sharing the user folder keep their
// own globals and users.
//
// Writes are kept in memory (and read back from there) until a commit, which writes every
// change at once or nothing: a crash never leaves a half-written file.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ox/str.h"

namespace VT51 {

class TEncrypt;
class TPrefsDBData;

class TPrefsDB
{
public:
    // User numbers: 0 and above name a user; kGlobal the global values; kCurrentUser the
    // current user, whose number is the global integer "curuser" (-1 when there is none; then
    // kCurrentUser reads and writes the global values).
    static constexpr int kGlobal = -1;
    static constexpr int kCurrentUser = -2;

    // Opens the file of the user data folder, keyed with the configuration value
    // "encryptionkey". A database that is not writable never changes its file. A damaged file
    // is set aside (renamed, never overwritten) and a new one is started with every profile and
    // value that could still be read from it.
    explicit TPrefsDB(bool writable);
    // Commits when writable.
    ~TPrefsDB();
    TPrefsDB(const TPrefsDB&) = delete;
    TPrefsDB& operator=(const TPrefsDB&) = delete;

    // The value, or the default when the user or the key does not exist.
    str GetStr(const str& key, const str& defaultValue, int user = kCurrentUser);
    // Writing for a user that does not exist yet creates the missing users up to it.
    // commit writes every pending change to the file (when writable).
    void SetStr(const str& key, const str& value, int user = kCurrentUser, bool commit = false);
    // The decimal reading of the value (digits up to the first other character); the
    // default for an absent or empty value.
    int GetInt(const str& key, int defaultValue, int user = kCurrentUser);
    void SetInt(const str& key, int value, int user = kCurrentUser, bool commit = false);
    // -1 when the user or the key does not exist; 0 when the value was copied to destination
    // (size bytes large); otherwise the value's size (pass a null destination to ask).
    int GetBinary(const str& key, void* destination, int size, int user = kCurrentUser);
    void SetBinary(const str& key, const void* bytes, int size, int user = kCurrentUser, bool commit = false);

    // The current user number, -1 when there is none.
    int GetCurrentUser();
    // Stores "curuser" (kCurrentUser counts as -1) without committing.
    void SetCurrentUser(int user);
    int GetNumUsers();
    // Removes a user; later users move down by one number. commit writes every pending change
    // to the file (when writable).
    void DeleteUser(unsigned user, bool commit = true);
    // Commits when writable; true when every change is in the file.
    bool SavePrefs();

private:
    str ReadText(int view, const str& key, const str& defaultValue, bool* found = nullptr);
    void WriteBytes(int view, const str& key, const void* bytes, int size);
    void Commit(bool commit);
    str DetermineInstallKey();

    TEncrypt* mEncrypt;
    str mKey;
    bool mWritable;
    TPrefsDBData* mData;
    const str mCurUserName = "curuser";
    int mCurrentUser = kCurrentUser;     // kCurrentUser: not read yet
    std::map<str, str> mUserCache;       // current user's values read or written as text
    std::vector<uint8_t> mCipherScratch; // the cipher text of the value being written
    std::vector<uint8_t> mPlainScratch;  // the plain text of the value being read
};

} // namespace VT51
