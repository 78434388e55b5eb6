#include "core/prefs/prefsstore.h"

#include <sqlite3.h>

#include <filesystem>
#include <iterator>
#include <system_error>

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

// A prepared statement that finalises itself.
class TStatement
{
public:
    TStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr); }
    ~TStatement() { sqlite3_finalize(mStmt); }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    bool IsValid() const { return mStmt != nullptr; }

    void BindInt(int index, int64_t value) { sqlite3_bind_int64(mStmt, index, value); }
    void BindText(int index, const str& text)
    {
        sqlite3_bind_text(mStmt, index, text.get_utf8(), text.bytes(), SQLITE_STATIC);
    }
    void BindBlob(int index, const TPrefsBytes& bytes)
    {
        static const uint8_t sNothing = 0; // a null pointer would bind NULL, not an empty value
        sqlite3_bind_blob(mStmt, index, bytes.empty() ? &sNothing : bytes.data(),
                          static_cast<int>(bytes.size()), SQLITE_STATIC);
    }

    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() { return mStmt ? sqlite3_step(mStmt) : SQLITE_MISUSE; }
    // Runs a statement that returns no rows and makes it ready for new bindings.
    bool Run()
    {
        const int rc = Step();
        sqlite3_reset(mStmt);
        sqlite3_clear_bindings(mStmt);
        return rc == SQLITE_DONE;
    }
    void Reset()
    {
        sqlite3_reset(mStmt);
        sqlite3_clear_bindings(mStmt);
    }

    int64_t ColumnInt(int column) { return sqlite3_column_int64(mStmt, column); }
    str ColumnText(int column)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, column));
        return text ? str(text, sqlite3_column_bytes(mStmt, column)) : str("");
    }
    TPrefsBytes ColumnBlob(int column)
    {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(mStmt, column));
        const int size = sqlite3_column_bytes(mStmt, column);
        return data ? TPrefsBytes(data, data + size) : TPrefsBytes();
    }

private:
    sqlite3_stmt* mStmt = nullptr;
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
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s is damaged (%s); moved it to "
                                     "%s and started a new one.",
                                     path.c_str(), reason.c_str(), mSetAsidePath.c_str()));
        result = TryOpen(path, writable, reason);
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
        TStatement check(mDb, "PRAGMA integrity_check(1)");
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
        TStatement tables(mDb, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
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
        TStatement statement(mDb, probe);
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
    TStatement rows(mDb, "SELECT key, value FROM metaglobals");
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
        TStatement find(mDb, "SELECT id FROM install WHERE key = ?1");
        find.BindText(1, install.mKey);
        int rc = find.Step();
        ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        if (rc == SQLITE_ROW)
        {
            install.mId = find.ColumnInt(0);

            TStatement globals(mDb, "SELECT key, value FROM globals WHERE install = ?1");
            globals.BindInt(1, install.mId);
            while ((rc = globals.Step()) == SQLITE_ROW)
                install.mGlobals.Load(globals.ColumnText(0), globals.ColumnBlob(1));
            ok = ok && rc == SQLITE_DONE;

            TStatement users(mDb, "SELECT id, position FROM users WHERE install = ?1 ORDER BY position, id");
            users.BindInt(1, install.mId);
            while ((rc = users.Step()) == SQLITE_ROW)
            {
                TPrefsUser user;
                user.mId = users.ColumnInt(0);
                user.mStoredPosition = users.ColumnInt(1);
                install.mUsers.push_back(std::move(user));
            }
            ok = ok && rc == SQLITE_DONE;

            TStatement values(mDb, "SELECT key, value FROM uservalues WHERE user = ?1");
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
        TStatement putMeta(mDb, "INSERT OR REPLACE INTO metaglobals(key, value) VALUES(?1, ?2)");
        for (const str& key : meta.Dirty())
        {
            putMeta.BindText(1, key);
            putMeta.BindBlob(2, *meta.Find(key));
            ok = ok && putMeta.Run();
        }

        if (ok && installId == 0)
        {
            TStatement addInstall(mDb, "INSERT INTO install(key) VALUES(?1) ON CONFLICT(key) DO NOTHING");
            addInstall.BindText(1, install.mKey);
            ok = addInstall.Run();
            TStatement findInstall(mDb, "SELECT id FROM install WHERE key = ?1");
            findInstall.BindText(1, install.mKey);
            ok = ok && findInstall.Step() == SQLITE_ROW;
            if (ok)
                installId = findInstall.ColumnInt(0);
        }

        TStatement dropValues(mDb, "DELETE FROM uservalues WHERE user = ?1");
        TStatement dropUser(mDb, "DELETE FROM users WHERE id = ?1");
        for (int64_t id : install.mDeletedUserIds)
        {
            dropValues.BindInt(1, id);
            dropUser.BindInt(1, id);
            ok = ok && dropValues.Run() && dropUser.Run();
        }

        TStatement addUser(mDb, "INSERT INTO users(install, position) VALUES(?1, ?2)");
        TStatement moveUser(mDb, "UPDATE users SET position = ?2 WHERE id = ?1");
        TStatement putUserValue(mDb, "INSERT OR REPLACE INTO uservalues(user, key, value) VALUES(?1, ?2, ?3)");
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

        TStatement putGlobal(mDb, "INSERT OR REPLACE INTO globals(install, key, value) VALUES(?1, ?2, ?3)");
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
