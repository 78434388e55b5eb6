#include "core/prefs/prefsstore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/files/data_folder_lock.h"
#include "core/files/temporary_file.h"
#include "core/prefs/prefs_layout.h"
#include "core/prefs/prefs_new_file.h"
#include "core/prefs/prefs_salvage.h"
#include "core/prefs/prefs_statement.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {

namespace {

// Waiting for another holder of the file's lock (a second process on the same folder).
constexpr int kBusyTimeoutMs = 5000;
// Waiting for another start that opens the file (and may be salvaging it).
constexpr int kOpeningWaitMs = 20000;
constexpr const char* kSetAsideSuffix = ".damaged";
// Beside a file set aside: its rows went into a successor.
constexpr const char* kSalvagedSuffix = ".salvaged";
// The journal of a rolled-back or interrupted transaction belongs with its database.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal"};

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

// "profiles 3 kept, 0 lost; values 412 kept, an unknown number lost."
std::string DescribeSalvage(const TPrefsSalvage& salvage)
{
    if (!salvage.opened)
        return "nothing; no part of it is a database page.";
    const auto count = [](int kept, int lost) {
        return std::to_string(kept) + " kept, " + (lost < 0 ? std::string("an unknown number") : std::to_string(lost)) +
               " lost";
    };
    return "profiles " + count(salvage.profilesSaved, salvage.profilesLost) + "; values " +
           count(salvage.valuesSaved, salvage.valuesLost) + ".";
}

// The names a damaged file is set aside under, in the order they are taken: ".damaged",
// ".damaged.1", ...
std::string SetAsideName(const std::string& path, int number)
{
    return path + kSetAsideSuffix + (number ? "." + std::to_string(number) : "");
}

// The number of a set-aside name of the file, or -1.
int SetAsideNumber(const std::string& fileName, const std::string& name)
{
    const std::string first = fileName + kSetAsideSuffix;
    if (name == first)
        return 0;
    if (name.compare(0, first.size() + 1, first + ".") != 0 || name.size() > first.size() + 4)
        return -1;
    const std::string digits = name.substr(first.size() + 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0')
        return -1;
    return std::stoi(digits);
}

// The file set aside last, or empty when none is.
std::string LastSetAside(const std::string& path)
{
    const std::filesystem::path file(path);
    std::error_code error;
    int last = -1;
    for (std::filesystem::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error))
        last = std::max(last, SetAsideNumber(file.filename().string(), entry->path().filename().string()));
    return last < 0 ? std::string() : SetAsideName(path, last);
}

// The file set aside last, when its salvage never finished; empty otherwise.
std::string UnsalvagedSetAside(const std::string& path)
{
    const std::string last = LastSetAside(path);
    return last.empty() || PathExists(last + kSalvagedSuffix) ? std::string() : last;
}

// The mark that the file set aside went into a successor; a mark that cannot be made (a full
// disk) is made by the next start that finds the successor in place.
void MarkSalvagedOrSay(const std::string& setAside)
{
    const std::string mark = setAside + kSalvagedSuffix;
    const int fd = open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
    {
        oxWriteDbg(str::getFormatted("ERROR: Cannot make %s (%s); the next start marks the salvage as done.",
                                     mark.c_str(), std::strerror(errno)));
        return;
    }
    close(fd);
    SyncFolderOf(setAside);
}

} // namespace

TPrefsStore::~TPrefsStore()
{
    Close();
}

void TPrefsStore::Close()
{
    CloseDatabase();
    mLock.Release();
}

void TPrefsStore::CloseDatabase()
{
    if (mDb)
        sqlite3_close_v2(mDb);
    mDb = nullptr;
}

bool TPrefsStore::Exec(const char* sql)
{
    return sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool TPrefsStore::Open(const std::string& givenPath, bool writable)
{
    Close();
    mSetAsidePath.clear();
    return writable ? OpenForWriting(givenPath) : OpenForReading(givenPath);
}

bool TPrefsStore::OpenForReading(const std::string& path)
{
    std::string reason;
    const EOpenResult result = TryOpen(path, reason);
    if (result == EOpenResult::kOpened)
        return true;
    CloseDatabase();
    if (result == EOpenResult::kDamaged)
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s is damaged (%s); reading it as empty.",
                                     path.c_str(), reason.c_str()));
    else if (result == EOpenResult::kFailed)
        oxWriteDbg(
            str::getFormatted("ERROR: Cannot open the preferences database %s (%s).", path.c_str(), reason.c_str()));
    return false;
}

bool TPrefsStore::OpenForWriting(const std::string& givenPath)
{
    // Through a symbolic link the database is the file the link names: a new file replaces
    // that one, and the link stays.
    const std::string path = SaveTarget(givenPath);
    if (!MayWriteIn(path))
    {
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s is not opened for saving: another running "
                                     "start of the game holds its folder.",
                                     path.c_str()));
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);

    std::string lockError;
    bool opened = false;
    switch (mLock.Take(path, kOpeningWaitMs, lockError))
    {
    case TPrefsLock::EHold::kAlone:
        if (!lockError.empty())
            oxWriteDbg(str::getFormatted("The preferences database %s opens without taking turns with other starts "
                                         "of the game (%s).",
                                         path.c_str(), lockError.c_str()));
        opened = OpenAlone(path);
        break;
    case TPrefsLock::EHold::kShared: opened = JoinOtherStarts(path); break;
    case TPrefsLock::EHold::kTimedOut:
        oxWriteDbg(str::getFormatted("ERROR: Another start of the game has been opening the preferences database %s "
                                     "for %d s; this start stays out of the saves: changes will not be saved.",
                                     path.c_str(), kOpeningWaitMs / 1000));
        break;
    }
    if (opened)
        mLock.Share();
    else
        mLock.Release();
    return opened;
}

bool TPrefsStore::OpenAlone(const std::string& path)
{
    const bool emptyFile = IsEmptyFile(path);
    std::string reason;
    const EOpenResult result = TryOpen(path, reason);
    switch (result)
    {
    case EOpenResult::kDamaged: CloseDatabase(); return Salvage(path, path, reason);
    case EOpenResult::kFailed:
        CloseDatabase();
        oxWriteDbg(str::getFormatted("ERROR: Cannot open the preferences database %s (%s); changes will not "
                                     "be saved.",
                                     path.c_str(), reason.c_str()));
        return false;
    case EOpenResult::kOpened:
        if (HoldsState())
        {
            FinishSalvageMark(path);
            return true;
        }
        break;
    case EOpenResult::kAbsent: break;
    }
    return OpenHoldingNothing(path, result == EOpenResult::kOpened, emptyFile);
}

bool TPrefsStore::OpenHoldingNothing(const std::string& path, bool laidOut, bool emptyFile)
{
    // A damaged file set aside by a start that could not finish its salvage (an earlier version
    // set the file aside first) is salvaged now; one whose salvage finished is not again.
    const std::string unfinished = UnsalvagedSetAside(path);
    if (!unfinished.empty())
    {
        CloseDatabase();
        return Salvage(path, unfinished, "set aside by an earlier start");
    }
    if (laidOut)
    {
        oxWriteDbg(str::getFormatted("The preferences database %s holds nothing saved: a first start was cut short "
                                     "before its first save.",
                                     path.c_str()));
        return true;
    }
    if (emptyFile)
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s is empty: it was damaged (a first start "
                                     "cut short leaves no file or one laid out), and whatever it held is lost; a new "
                                     "one is started.",
                                     path.c_str()));
    else if (PathExists(path))
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s holds no tables: it was damaged, and "
                                     "whatever it held is lost; a new one is started.",
                                     path.c_str()));
    return Create(path);
}

bool TPrefsStore::JoinOtherStarts(const std::string& path)
{
    std::string reason;
    const EOpenResult result = TryOpen(path, reason);
    if (result == EOpenResult::kOpened)
        return true;
    CloseDatabase();
    if (result == EOpenResult::kAbsent)
        reason = PathExists(path) ? "it holds no tables" : "it is missing";
    oxWriteDbg(str::getFormatted("ERROR: Another start of the game has the preferences database %s open, and this "
                                 "start cannot use it as it is (%s); this start stays out of the saves: changes will "
                                 "not be saved.",
                                 path.c_str(), reason.c_str()));
    return false;
}

bool TPrefsStore::Create(const std::string& path)
{
    CloseDatabase();
    TPrefsNewFile file(path);
    std::string reason;
    const std::string failure = !file.Place()                                   ? file.GetError()
                                : TryOpen(path, reason) != EOpenResult::kOpened ? reason
                                                                                : std::string();
    if (failure.empty())
        return true;
    CloseDatabase();
    oxWriteDbg(str::getFormatted("ERROR: Cannot make the preferences database %s (%s); changes will not be saved.",
                                 path.c_str(), failure.c_str()));
    return false;
}

bool TPrefsStore::Salvage(const std::string& path, const std::string& damaged, const std::string& damage)
{
    // What can be read goes into a new file beside the damaged one; the damaged file keeps its
    // name until its successor is committed and takes the name from it, so a salvage cut short
    // (a full disk, a kill, a failed rename) leaves the damaged file to be salvaged at the next
    // start. Only a successor in place lets the file set aside be marked as salvaged: a start cut
    // short between the two finds the successor and the mark missing, and marks it then.
    const bool resumed = damaged != path;
    TPrefsNewFile file(path);
    const TPrefsSalvage salvage = file.IsReady() ? SalvagePrefs(damaged, file.GetDb()) : TPrefsSalvage();
    std::string failure;
    if (!file.IsReady())
        failure = file.GetError();
    else if (!salvage.committed)
        failure = salvage.error;
    else if (!resumed && !SetAside(path))
        failure = "it could not be kept under another name";
    else if (!file.Place())
        failure = file.GetError();
    if (!failure.empty())
    {
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s is damaged (%s); what can still be read of "
                                     "it could not be saved (%s), so it is left as it is and salvaged at the next "
                                     "start; changes will not be saved.",
                                     damaged.c_str(), damage.c_str(), failure.c_str()));
        return false;
    }
    if (resumed)
    {
        mSetAsidePath = damaged;
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s holds nothing saved, and the salvage of the "
                                     "damaged file set aside as %s never finished; started it again with what could "
                                     "still be read: %s",
                                     path.c_str(), damaged.c_str(), DescribeSalvage(salvage).c_str()));
    }
    else
    {
        oxWriteDbg(str::getFormatted("ERROR: The preferences database %s is damaged (%s); kept it as %s and started a "
                                     "new one with what could still be read: %s",
                                     path.c_str(), damage.c_str(), mSetAsidePath.c_str(),
                                     DescribeSalvage(salvage).c_str()));
    }
    MarkSalvagedOrSay(mSetAsidePath);
    std::string reason;
    if (TryOpen(path, reason) == EOpenResult::kOpened)
        return true;
    CloseDatabase();
    oxWriteDbg(str::getFormatted("ERROR: Cannot open the preferences database %s (%s); changes will not be saved.",
                                 path.c_str(), reason.c_str()));
    return false;
}

void TPrefsStore::FinishSalvageMark(const std::string& path)
{
    // A file set aside and not marked, beside a file holding saves: a start was cut short after
    // putting the salvaged file in place and before marking the one set aside (or an earlier
    // version set it aside and play went on in a new file). Its rows are in the file or were
    // left behind long ago; salvaged again later, they would come back over a fresh start.
    const std::string unmarked = UnsalvagedSetAside(path);
    if (unmarked.empty())
        return;
    oxWriteDbg(str::getFormatted("The preferences database %s holds saves, and the damaged file %s beside it was "
                                 "never marked as salvaged; marking it now.",
                                 path.c_str(), unmarked.c_str()));
    MarkSalvagedOrSay(unmarked);
}

bool TPrefsStore::HoldsState()
{
    // Only a file known to hold nothing may be replaced: a query that fails (another process
    // holding the file) counts as finding something.
    TPrefsStatement state(mDb, "SELECT EXISTS(SELECT 1 FROM metaglobals) OR EXISTS(SELECT 1 FROM install)");
    return state.Step() != SQLITE_ROW || state.ColumnInt(0) != 0;
}

TPrefsStore::EOpenResult TPrefsStore::TryOpen(const std::string& path, std::string& reason)
{
    CloseDatabase();
    if (!PathExists(path))
        return EOpenResult::kAbsent;

    // Read-write also without the writable flag: an interrupted commit's journal must be
    // rolled back before anything is read. A new file is made whole elsewhere (TPrefsNewFile).
    int rc = sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE, nullptr);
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
            // The check's report runs over several lines; the debug line stays one.
            reason = verdict.get_utf8();
            std::replace(reason.begin(), reason.end(), '\n', ' ');
            return EOpenResult::kDamaged;
        }
    }
    return CheckLayout(reason);
}

TPrefsStore::EOpenResult TPrefsStore::CheckLayout(std::string& reason)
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

    // A file without tables holds nothing to read (an empty file is one too).
    if (present == 0)
        return EOpenResult::kAbsent;
    if (present != static_cast<int>(std::size(oxPrefsLayout::kTableNames)))
    {
        reason = "incomplete table layout";
        return EOpenResult::kDamaged;
    }
    for (const char* probe : oxPrefsLayout::kProbes)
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
    // The same file under a set-aside name (an earlier salvage of it was cut short after keeping
    // it), else the first free name: a file set aside before is never replaced.
    std::string target;
    for (int number = 0; number < 1000 && target.empty(); ++number)
    {
        const std::string candidate = SetAsideName(path, number);
        std::error_code error;
        if (std::filesystem::equivalent(candidate, path, error))
        {
            target = candidate;
            break;
        }
        bool free = !PathExists(candidate) && !PathExists(candidate + kSalvagedSuffix);
        for (const char* suffix : kCompanionSuffixes)
            free = free && !PathExists(candidate + suffix);
        if (!free)
            continue;
        // A second name for the same file: no copy, and no room needed on a full disk. A file
        // system without such names gets a copy. A name taken meanwhile is never touched: the
        // next one is tried.
        std::filesystem::create_hard_link(path, candidate, error);
        if (error == std::errc::file_exists)
            continue;
        if (error && !std::filesystem::copy_file(path, candidate, error))
        {
            if (error == std::errc::file_exists)
                continue;
            // Only a copy this start began is removed.
            std::filesystem::remove(candidate, error);
            return false;
        }
        target = candidate;
    }
    if (target.empty())
        return false;

    std::error_code error;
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
    TPrefsFailure failure(mDb);
    bool ok = true;
    {
        TPrefsStatement find(mDb, "SELECT id FROM install WHERE key = ?1");
        find.BindText(1, install.mKey);
        int rc = find.Step();
        ok = failure.Check(rc == SQLITE_ROW || rc == SQLITE_DONE);
        if (rc == SQLITE_ROW)
        {
            install.mId = find.ColumnInt(0);

            TPrefsStatement globals(mDb, "SELECT key, value FROM globals WHERE install = ?1");
            globals.BindInt(1, install.mId);
            while ((rc = globals.Step()) == SQLITE_ROW)
                install.mGlobals.Load(globals.ColumnText(0), globals.ColumnBlob(1));
            ok = failure.Check(ok && rc == SQLITE_DONE);

            TPrefsStatement users(mDb, "SELECT id, position FROM users WHERE install = ?1 ORDER BY position, id");
            users.BindInt(1, install.mId);
            while ((rc = users.Step()) == SQLITE_ROW)
            {
                TPrefsUser user;
                user.mId = users.ColumnInt(0);
                user.mStoredPosition = users.ColumnInt(1);
                install.mUsers.push_back(std::move(user));
            }
            ok = failure.Check(ok && rc == SQLITE_DONE);

            TPrefsStatement values(mDb, "SELECT key, value FROM uservalues WHERE user = ?1");
            for (TPrefsUser& user : install.mUsers)
            {
                values.BindInt(1, user.mId);
                while ((rc = values.Step()) == SQLITE_ROW)
                    user.mValues.Load(values.ColumnText(0), values.ColumnBlob(1));
                ok = failure.Check(ok && rc == SQLITE_DONE);
                values.Reset();
            }
        }
    }
    if (!ok)
        oxWriteDbg(
            str::getFormatted("ERROR: Reading the preferences database failed (%s).", failure.Message().c_str()));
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
    TPrefsFailure failure(mDb);
    if (!failure.Check(Exec("BEGIN IMMEDIATE")))
    {
        oxWriteDbg(str::getFormatted("ERROR: Saving the preferences failed (%s).", failure.Message().c_str()));
        return false;
    }

    // Row ids given out inside the transaction reach the model only once it is committed.
    int64_t installId = install.mId;
    std::vector<int64_t> userIds(install.mUsers.size());
    const bool ok = WriteMeta(meta, failure) && FindInstallRow(install, installId, failure) &&
                    DropDeletedUsers(install, failure) && WriteUsers(install, installId, userIds, failure) &&
                    WriteGlobals(install, installId, failure) && failure.Check(Exec("COMMIT"));
    if (!ok)
    {
        oxWriteDbg(str::getFormatted("ERROR: Saving the preferences failed (%s); the changes stay pending.",
                                     failure.Message().c_str()));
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

bool TPrefsStore::WriteMeta(TPrefsValueView& meta, TPrefsFailure& failure)
{
    TPrefsStatement putMeta(mDb, "INSERT OR REPLACE INTO metaglobals(key, value) VALUES(?1, ?2)");
    for (const str& key : meta.Dirty())
    {
        putMeta.BindText(1, key);
        putMeta.BindBlob(2, *meta.Find(key));
        if (!failure.Check(putMeta.Run()))
            return false;
    }
    return true;
}

bool TPrefsStore::FindInstallRow(const TPrefsInstall& install, int64_t& installId, TPrefsFailure& failure)
{
    if (installId != 0)
        return true;
    TPrefsStatement addInstall(mDb, "INSERT INTO install(key) VALUES(?1) ON CONFLICT(key) DO NOTHING");
    addInstall.BindText(1, install.mKey);
    if (!failure.Check(addInstall.Run()))
        return false;
    TPrefsStatement findInstall(mDb, "SELECT id FROM install WHERE key = ?1");
    findInstall.BindText(1, install.mKey);
    if (!failure.Check(findInstall.Step() == SQLITE_ROW))
        return false;
    installId = findInstall.ColumnInt(0);
    return true;
}

bool TPrefsStore::DropDeletedUsers(const TPrefsInstall& install, TPrefsFailure& failure)
{
    TPrefsStatement dropValues(mDb, "DELETE FROM uservalues WHERE user = ?1");
    TPrefsStatement dropUser(mDb, "DELETE FROM users WHERE id = ?1");
    for (int64_t id : install.mDeletedUserIds)
    {
        dropValues.BindInt(1, id);
        dropUser.BindInt(1, id);
        if (!failure.Check(dropValues.Run() && dropUser.Run()))
            return false;
    }
    return true;
}

bool TPrefsStore::WriteUsers(const TPrefsInstall& install, int64_t installId, std::vector<int64_t>& userIds,
                             TPrefsFailure& failure)
{
    TPrefsStatement addUser(mDb, "INSERT INTO users(install, position) VALUES(?1, ?2)");
    TPrefsStatement moveUser(mDb, "UPDATE users SET position = ?2 WHERE id = ?1");
    TPrefsStatement putUserValue(mDb, "INSERT OR REPLACE INTO uservalues(user, key, value) VALUES(?1, ?2, ?3)");
    for (size_t i = 0; i < install.mUsers.size(); ++i)
    {
        const TPrefsUser& user = install.mUsers[i];
        const int64_t position = static_cast<int64_t>(i);
        userIds[i] = user.mId;
        if (user.mId == 0)
        {
            addUser.BindInt(1, installId);
            addUser.BindInt(2, position);
            if (!failure.Check(addUser.Run()))
                return false;
            userIds[i] = sqlite3_last_insert_rowid(mDb);
        }
        else if (user.mStoredPosition != position)
        {
            moveUser.BindInt(1, user.mId);
            moveUser.BindInt(2, position);
            if (!failure.Check(moveUser.Run()))
                return false;
        }
        // Every row of a user new to the file was set since the last commit, so the changed
        // keys cover it too.
        for (const str& key : user.mValues.Dirty())
        {
            putUserValue.BindInt(1, userIds[i]);
            putUserValue.BindText(2, key);
            putUserValue.BindBlob(3, *user.mValues.Find(key));
            if (!failure.Check(putUserValue.Run()))
                return false;
        }
    }
    return true;
}

bool TPrefsStore::WriteGlobals(const TPrefsInstall& install, int64_t installId, TPrefsFailure& failure)
{
    TPrefsStatement putGlobal(mDb, "INSERT OR REPLACE INTO globals(install, key, value) VALUES(?1, ?2, ?3)");
    for (const str& key : install.mGlobals.Dirty())
    {
        putGlobal.BindInt(1, installId);
        putGlobal.BindText(2, key);
        putGlobal.BindBlob(3, *install.mGlobals.Find(key));
        if (!failure.Check(putGlobal.Run()))
            return false;
    }
    return true;
}

} // namespace VT51
