#pragma once
// The tables of the preferences file (see core/prefs/prefsstore.h) as SQL.

namespace VT51::oxPrefsLayout {

constexpr int kVersion = 1;

constexpr const char* kTableNames[] = {"metaglobals", "install", "globals", "users", "uservalues"};

constexpr const char* kCreate =
    "CREATE TABLE metaglobals(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);"
    "CREATE TABLE install(id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE);"
    "CREATE TABLE globals(install INTEGER NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
    " PRIMARY KEY(install, key)) WITHOUT ROWID;"
    "CREATE TABLE users(id INTEGER PRIMARY KEY, install INTEGER NOT NULL, position INTEGER NOT NULL);"
    "CREATE INDEX users_by_position ON users(install, position);"
    "CREATE TABLE uservalues(user INTEGER NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
    " PRIMARY KEY(user, key)) WITHOUT ROWID;";

// Each statement names every column the store uses: preparing them proves the layout.
constexpr const char* kProbes[] = {
    "SELECT key, value FROM metaglobals LIMIT 0",      "SELECT id, key FROM install LIMIT 0",
    "SELECT install, key, value FROM globals LIMIT 0", "SELECT id, install, position FROM users LIMIT 0",
    "SELECT user, key, value FROM uservalues LIMIT 0",
};

} // namespace VT51::oxPrefsLayout
