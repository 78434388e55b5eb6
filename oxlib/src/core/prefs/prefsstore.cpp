#include "core/prefs/prefsstore.h"

#include <sqlite3.h>

#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/prefs/prefs_salvage.h"
#include "core/prefs/prefs_statement.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {

namespace {

// Waiting for another holder of the file's lock (a second process on the same folder).
constexpr int kBusyTimeoutMs = 5000;
constexpr int kLayoutVersion = 1;

constexpr const char* kTableNames[] = {"metaglobals", "install", "globals", "users", "uservalues"};

constexpr const char* kCreateLayout =
    "CREATE TABLE metaglobals(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);"
    "CREATE TABLE install(id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE);"
    "CREATE TABLE globals(install INTEGER NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
    " PRIMARY KEY(install, key)) WITHOUT ROWID;"
    "CREATE TABLE users(id INTEGER PRIMARY KEY, install INTEGER NOT NULL, position INTEGER NOT NULL);"
    "CREATE INDEX users_by_position ON users(install, position);"
    "CREATE TABLE uservalues(user INTEGER NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
    " PRIMARY KEY(user, key)) WITHOUT ROWID;";

// Each statement names every column this code uses: preparing them proves the layout.
constexpr const char* kLayoutProbes[] = {
    "SELECT key, value FROM metaglobals LIMIT 0",
    "SELECT id, key FROM install LIMIT 0",
    "SELECT install, key, value FROM globals LIMIT 0",
    "SELECT id, install, position FROM users LIMIT 0",
    "SELECT user, key, value FROM uservalues LIMIT 0",
};

bool IsDamageCode(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool PathExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

bool IsEmptyFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 && !error;
}

// "profiles 3 kept, 0 lost; values 412 kept, 1 lost."
std::string DescribeSalvage(const TPrefsSalvage& salvage)
{
    if (!salvage.opened) return "nothing; every profile and value is lost.";
    const auto count = [](int kept, int lost) {
        return std::to_string(kept) + " kept, " + (lost < 0 ? std::string("an unknown number") : std::to_string(lost)) +
               " lost";
    };
    return "profiles " + count(salvage.profilesSaved, salvage.profilesLost) + "; values " +
           count(salvage.valuesSaved, salvage.valuesLost) + ".";
}

// The journal of a rolled-back or interrupted transaction belongs with its database.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal"};

} // namespace

TPrefsStore::~TPrefsStore()
{
    Close();
}

void TPrefsStore::Close()
{
    if (mDb)
        sqlite3_close_v2(mDb);
    mDb = nullptr;
}

bool TPrefsStore::Exec(const char* sql)
{
    return sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool TPrefsStore::Open(const std::string& path, bool writable)
{
    Close();
    mSetAsidePath.clear();
    if (writable)
    {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    }

    if (writable && IsEmptyFile(path))
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s is empty; a new one is started in it.",
                                     path.c_str()));

    std::string reason;
    EOpenResult result = TryOpen(path, writable, reason);
    if (result == EOpenResult::kDamaged && writable)
    {
        Close();
        if (!SetAside(path))
        {
            oxWriteDbg(str::getFormatted("ERROR: The preferences database %s is damaged (%s) and "
                                         "could not be moved aside; changes will not be saved.",
                                         path.c_str(), reason.c_str()));
            return false;
        }
        const std::string damage = reason;
        result = TryOpen(path, writable, reason);
        const TPrefsSalvage salvage =
            result == EOpenResult::kOpened ? SalvagePrefs(mSetAsidePath, mDb) : TPrefsSalvage();
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s is damaged (%s); moved it to %s and "
                                     "started a new one with what could still be read: %s",
                                     path.c_str(), damage.c_str(), mSetAsidePath.c_str(),
                                     DescribeSalvage(salvage).c_str()));
    }

    if (result == EOpenResult::kOpened)
        return true;
    Close();
    if (result == EOpenResult::kDamaged)
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s is damaged (%s); reading it as empty.",
                                     path.c_str(), reason.c_str()));
    else if (result == EOpenResult::kFailed)
        oxWriteDbg(str::getFormatted("ERROR: Cannot open the preferences database %s (%s); changes will not "
                                     "be saved.",
                                     path.c_str(), reason.c_str()));
    return false;
}

TPrefsStore::EOpenResult TPrefsStore::TryOpen(const std::string& path, bool writable, std::string& reason)
{
    Close();
    if (!writable && !PathExists(path))
        return EOpenResult::kAbsent;

    // Read-write also without the writable flag: an interrupted commit's journal must be
    // rolled back before anything is read. Only a writable database creates the file.
    const int flags = SQLITE_OPEN_READWRITE | (writable ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &mDb, flags, nullptr);
    if (rc != SQLITE_OK)
    {
        reason = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
        return IsDamageCode(rc) ? EOpenResult::kDamaged : EOpenResult::kFailed;
    }
    sqlite3_busy_timeout(mDb, kBusyTimeoutMs);

    // Rollback journal with full synchronisation: a commit is on disk, whole, when it returns.
    if (!Exec("PRAGMA journal_mode=DELETE") || !Exec("PRAGMA synchronous=FULL"))
    {
        rc = sqlite3_errcode(mDb);
        reason = sqlite3_errmsg(mDb);
        return IsDamageCode(rc) ? EOpenResult::kDamaged : EOpenResult::kFailed;
    }

    {
        TPrefsStatement check(mDb, "PRAGMA integrity_check(1)");
        rc = check.Step();
        if (rc != SQLITE_ROW)
        {
            rc = sqlite3_errcode(mDb);
            reason = sqlite3_errmsg(mDb);
            return IsDamageCode(rc) ? EOpenResult::kDamaged : EOpenResult::kFailed;
        }
        const str verdict = check.ColumnText(0);
        if (verdict != str("ok"))
        {
            reason = verdict.get_utf8();
            return EOpenResult::kDamaged;
        }
    }
    return CheckLayout(writable, reason);
}

TPrefsStore::EOpenResult TPrefsStore::CheckLayout(bool writable, std::string& reason)
{
    int present = 0;
    {
        TPrefsStatement tables(mDb, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                               "('metaglobals', 'install', 'globals', 'users', 'uservalues')");
        if (tables.Step() != SQLITE_ROW)
        {
            reason = sqlite3_errmsg(mDb);
            return IsDamageCode(sqlite3_errcode(mDb)) ? EOpenResult::kDamaged : EOpenResult::kFailed;
        }
        present = static_cast<int>(tables.ColumnInt(0));
    }

    const int expected = static_cast<int>(std::size(kTableNames));
    if (present == 0)
    {
        if (!writable)
            return EOpenResult::kAbsent; // an empty file: nothing to read
        // A new file holds nothing to lose: its layout is written without waiting for the disk
        // (a fresh file's first syncs are the slowest of all), and the first commit of data
        // syncs the whole file. Cut short, the file holds no tables (made again on the next
        // open) or fails its integrity check (the damaged file's fallback).
        const std::string create = std::string("PRAGMA synchronous=OFF;BEGIN IMMEDIATE;") + kCreateLayout +
                                   "PRAGMA user_version=" + std::to_string(kLayoutVersion) + ";COMMIT;";
        if (!Exec(create.c_str()))
        {
            reason = sqlite3_errmsg(mDb);
            Exec("ROLLBACK");
            const bool damaged = IsDamageCode(sqlite3_errcode(mDb));
            Exec("PRAGMA synchronous=FULL");
            return damaged ? EOpenResult::kDamaged : EOpenResult::kFailed;
        }
        if (!Exec("PRAGMA synchronous=FULL"))
        {
            reason = sqlite3_errmsg(mDb);
            return IsDamageCode(sqlite3_errcode(mDb)) ? EOpenResult::kDamaged : EOpenResult::kFailed;
        }
        return EOpenResult::kOpened;
    }
    if (present != expected)
    {
        reason = "incomplete table layout";
        return EOpenResult::kDamaged;
    }
    for (const char* probe : kLayoutProbes)
    {
        TPrefsStatement statement(mDb, probe);
        if (!statement.IsValid())
        {
            reason = std::string("unexpected table layout: ") + sqlite3_errmsg(mDb);
            return EOpenResult::kDamaged;
        }
    }
    return EOpenResult::kOpened;
}

bool TPrefsStore::SetAside(const std::string& path)
{
    // The first free name: a file set aside before is never replaced.
    std::string target;
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        std::string candidate = path + ".damaged" + (attempt ? "." + std::to_string(attempt) : "");
        bool free = !PathExists(candidate);
        for (const char* suffix : kCompanionSuffixes)
            free = free && !PathExists(candidate + suffix);
        if (free)
        {
            target = candidate;
            break;
        }
    }
    if (target.empty())
        return false;

    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error)
        return false;
    for (const char* suffix : kCompanionSuffixes)
    {
        if (PathExists(path + suffix))
            std::filesystem::rename(path + suffix, target + suffix, error);
    }
    std::filesystem::remove(path + "-shm", error);
    mSetAsidePath = target;
    return true;
}

bool TPrefsStore::LoadMeta(TPrefsValueView& meta)
{
    if (!mDb)
        return false;
    TPrefsStatement rows(mDb, "SELECT key, value FROM metaglobals");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW)
        meta.Load(rows.ColumnText(0), rows.ColumnBlob(1));
    return rc == SQLITE_DONE;
}

bool TPrefsStore::LoadInstall(TPrefsInstall& install)
{
    if (!mDb || !Exec("BEGIN"))
        return false;
    bool ok = true;
    {
        TPrefsStatement find(mDb, "SELECT id FROM install WHERE key = ?1");
        find.BindText(1, install.mKey);
        int rc = find.Step();
        ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        if (rc == SQLITE_ROW)
        {
            install.mId = find.ColumnInt(0);

            TPrefsStatement globals(mDb, "SELECT key, value FROM globals WHERE install = ?1");
            globals.BindInt(1, install.mId);
            while ((rc = globals.Step()) == SQLITE_ROW)
                install.mGlobals.Load(globals.ColumnText(0), globals.ColumnBlob(1));
            ok = ok && rc == SQLITE_DONE;

            TPrefsStatement users(mDb, "SELECT id, position FROM users WHERE install = ?1 ORDER BY position, id");
            users.BindInt(1, install.mId);
            while ((rc = users.Step()) == SQLITE_ROW)
            {
                TPrefsUser user;
                user.mId = users.ColumnInt(0);
                user.mStoredPosition = users.ColumnInt(1);
                install.mUsers.push_back(std::move(user));
            }
            ok = ok && rc == SQLITE_DONE;

            TPrefsStatement values(mDb, "SELECT key, value FROM uservalues WHERE user = ?1");
            for (TPrefsUser& user : install.mUsers)
            {
                values.BindInt(1, user.mId);
                while ((rc = values.Step()) == SQLITE_ROW)
                    user.mValues.Load(values.ColumnText(0), values.ColumnBlob(1));
                ok = ok && rc == SQLITE_DONE;
                values.Reset();
            }
        }
    }
    if (!ok)
        oxWriteDbg(str::getFormatted("ERROR: Reading the preferences database failed (%s).", sqlite3_errmsg(mDb)));
    Exec(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

namespace {

bool HasPendingChanges(const TPrefsValueView& meta, const TPrefsInstall& install)
{
    if (!meta.Dirty().empty() || install.mId == 0 || !install.mDeletedUserIds.empty() ||
        !install.mGlobals.Dirty().empty())
        return true;
    for (size_t i = 0; i < install.mUsers.size(); ++i)
    {
        const TPrefsUser& user = install.mUsers[i];
        if (user.mId == 0 || user.mStoredPosition != static_cast<int64_t>(i) || !user.mValues.Dirty().empty())
            return true;
    }
    return false;
}

} // namespace

bool TPrefsStore::Commit(TPrefsValueView& meta, TPrefsInstall& install)
{
    if (!HasPendingChanges(meta, install))
        return true;
    if (!mDb)
        return false;
    if (!Exec("BEGIN IMMEDIATE"))
    {
        oxWriteDbg(str::getFormatted("ERROR: Saving the preferences failed (%s).", sqlite3_errmsg(mDb)));
        return false;
    }

    // Row ids given out inside the transaction reach the model only once it is committed.
    int64_t installId = install.mId;
    std::vector<int64_t> userIds(install.mUsers.size());
    bool ok = true;
    {
        TPrefsStatement putMeta(mDb, "INSERT OR REPLACE INTO metaglobals(key, value) VALUES(?1, ?2)");
        for (const str& key : meta.Dirty())
        {
            putMeta.BindText(1, key);
            putMeta.BindBlob(2, *meta.Find(key));
            ok = ok && putMeta.Run();
        }

        if (ok && installId == 0)
        {
            TPrefsStatement addInstall(mDb, "INSERT INTO install(key) VALUES(?1) ON CONFLICT(key) DO NOTHING");
            addInstall.BindText(1, install.mKey);
            ok = addInstall.Run();
            TPrefsStatement findInstall(mDb, "SELECT id FROM install WHERE key = ?1");
            findInstall.BindText(1, install.mKey);
            ok = ok && findInstall.Step() == SQLITE_ROW;
            if (ok)
                installId = findInstall.ColumnInt(0);
        }

        TPrefsStatement dropValues(mDb, "DELETE FROM uservalues WHERE user = ?1");
        TPrefsStatement dropUser(mDb, "DELETE FROM users WHERE id = ?1");
        for (int64_t id : install.mDeletedUserIds)
        {
            dropValues.BindInt(1, id);
            dropUser.BindInt(1, id);
            ok = ok && dropValues.Run() && dropUser.Run();
        }

        TPrefsStatement addUser(mDb, "INSERT INTO users(install, position) VALUES(?1, ?2)");
        TPrefsStatement moveUser(mDb, "UPDATE users SET position = ?2 WHERE id = ?1");
        TPrefsStatement putUserValue(mDb, "INSERT OR REPLACE INTO uservalues(user, key, value) VALUES(?1, ?2, ?3)");
        for (size_t i = 0; ok && i < install.mUsers.size(); ++i)
        {
            const TPrefsUser& user = install.mUsers[i];
            const int64_t position = static_cast<int64_t>(i);
            userIds[i] = user.mId;
            if (user.mId == 0)
            {
                addUser.BindInt(1, installId);
                addUser.BindInt(2, position);
                ok = addUser.Run();
                userIds[i] = sqlite3_last_insert_rowid(mDb);
            }
            else if (user.mStoredPosition != position)
            {
                moveUser.BindInt(1, user.mId);
                moveUser.BindInt(2, position);
                ok = moveUser.Run();
            }
            // Every row of a user new to the file was set since the last commit, so the
            // changed keys cover it too.
            for (const str& key : user.mValues.Dirty())
            {
                putUserValue.BindInt(1, userIds[i]);
                putUserValue.BindText(2, key);
                putUserValue.BindBlob(3, *user.mValues.Find(key));
                ok = ok && putUserValue.Run();
            }
        }

        TPrefsStatement putGlobal(mDb, "INSERT OR REPLACE INTO globals(install, key, value) VALUES(?1, ?2, ?3)");
        for (const str& key : install.mGlobals.Dirty())
        {
            putGlobal.BindInt(1, installId);
            putGlobal.BindText(2, key);
            putGlobal.BindBlob(3, *install.mGlobals.Find(key));
            ok = ok && putGlobal.Run();
        }
    }

    if (ok)
        ok = Exec("COMMIT");
    if (!ok)
    {
        oxWriteDbg(str::getFormatted("ERROR: Saving the preferences failed (%s); the changes stay pending.",
                                     sqlite3_errmsg(mDb)));
        Exec("ROLLBACK");
        return false;
    }

    meta.ClearDirty();
    install.mId = installId;
    install.mDeletedUserIds.clear();
    install.mGlobals.ClearDirty();
    for (size_t i = 0; i < install.mUsers.size(); ++i)
    {
        install.mUsers[i].mId = userIds[i];
        install.mUsers[i].mStoredPosition = static_cast<int64_t>(i);
        install.mUsers[i].mValues.ClearDirty();
    }
    return true;
}

} // namespace VT51
