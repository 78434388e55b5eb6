#include "core/prefs/prefs_new_file.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/files/temporary_file.h"
#include "core/prefs/prefs_layout.h"

namespace VT51 {

namespace {

constexpr const char* kTemporaryTag = ".new-";
constexpr const char* kJournalSuffix = "-journal";

} // namespace

TPrefsNewFile::TPrefsNewFile(std::string path) : mPath(std::move(path))
{
    RemoveStaleTemporaries(mPath, kTemporaryTag, {kJournalSuffix});
    mFd = CreateTemporaryBeside(mPath, kTemporaryTag, mTemporary);
    if (mFd < 0)
    {
        Fail(std::strerror(errno));
        return;
    }
    if (sqlite3_open_v2(mTemporary.c_str(), &mDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        Fail(mDb ? sqlite3_errmsg(mDb) : "cannot open it");
        return;
    }
    // The layout is written without waiting for the disk: Place syncs the whole file once.
    const std::string create =
        std::string("PRAGMA journal_mode=DELETE;PRAGMA synchronous=OFF;BEGIN IMMEDIATE;") + oxPrefsLayout::kCreate +
        "PRAGMA user_version=" + std::to_string(oxPrefsLayout::kVersion) + ";COMMIT;PRAGMA synchronous=FULL;";
    if (sqlite3_exec(mDb, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(mDb));
}

TPrefsNewFile::~TPrefsNewFile()
{
    Discard();
}

void TPrefsNewFile::Fail(std::string error)
{
    mError = std::move(error);
    Discard();
}

void TPrefsNewFile::Discard()
{
    if (mDb)
        sqlite3_close_v2(mDb);
    mDb = nullptr;
    // Closed after the database: closing any descriptor of a file drops the process's record
    // locks on it, SQLite's too.
    if (mFd >= 0)
        close(mFd);
    mFd = -1;
    if (mTemporary.empty())
        return;
    std::remove(mTemporary.c_str());
    std::remove((mTemporary + kJournalSuffix).c_str());
    mTemporary.clear();
}

bool TPrefsNewFile::Place()
{
    if (!mDb)
        return false;
    if (sqlite3_close(mDb) != SQLITE_OK)
    {
        Fail(sqlite3_errmsg(mDb));
        return false;
    }
    mDb = nullptr;
    int error = 0;
    while (fsync(mFd) != 0 && (error = errno) == EINTR)
        error = 0;
    if (error)
    {
        Fail(std::strerror(error));
        return false;
    }
    // Renamed while still open: its lock keeps another clean-up from taking it for a stale
    // temporary until it is the file.
    if (std::rename(mTemporary.c_str(), mPath.c_str()) != 0)
    {
        Fail(std::strerror(errno));
        return false;
    }
    close(mFd);
    mFd = -1;
    mTemporary.clear();
    // The rename itself reaches the disk with the folder (SQLite syncs it again with the
    // first commit's journal); a folder that cannot be synced still holds it.
    SyncFolderOf(mPath);
    return true;
}

} // namespace VT51
