#include "core/files/file_saver.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/files/data_folder_lock.h"
#include "core/files/temporary_file.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {

namespace {

constexpr const char* kTemporaryTag = ".save-";

std::string FolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

} // namespace

TFileSaver::TFileSaver(std::string path) : mPath(std::move(path)) {}

TFileSaver::~TFileSaver()
{
    Abandon();
}

bool TFileSaver::Begin()
{
    Abandon();
    mFailed = false;
    if (mPath.empty())
        return Fail("naming the file", ENOENT);
    // Through a symbolic link the content goes to the file it names, and the link stays.
    mTarget = SaveTarget(mPath);
    if (!MayWriteIn(mTarget))
    {
        mFailed = true;
        oxWriteDbg(str::getFormatted("%s is not saved: another running start of the game holds its folder.",
                                     str(mPath.c_str())));
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(FolderOf(mTarget), ignored);
    RemoveStaleTemporaries(mTarget, kTemporaryTag);
    // A name of its own beside the file: the rename stays within one file system, and two
    // savers of the same file never write into one temporary.
    mFd = CreateTemporaryBeside(mTarget, kTemporaryTag, mTemporary);
    if (mFd < 0)
        return Fail("creating its temporary file", errno);
    return true;
}

bool TFileSaver::Write(const void* bytes, size_t count)
{
    if (mFailed || mFd < 0)
        return false;
    const char* next = static_cast<const char*>(bytes);
    while (count > 0)
    {
        const ssize_t written = write(mFd, next, count);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return Fail("writing", errno);
        }
        next += written;
        count -= size_t(written);
    }
    return true;
}

bool TFileSaver::Commit()
{
    if (mFailed || mFd < 0)
        return false;
    while (fsync(mFd) != 0)
    {
        if (errno != EINTR)
            return Fail("syncing it to the disk", errno);
    }
    // Renamed while still open: its lock keeps another process's clean-up from taking it for
    // a stale temporary until it is the file.
    if (std::rename(mTemporary.c_str(), mTarget.c_str()) != 0)
        return Fail("replacing the old file", errno);
    const int fd = mFd;
    mFd = -1;
    // After a sync the bytes are on the disk; a failing close only says so late.
    if (close(fd) != 0)
        oxWriteDbg(str::getFormatted("Saving %s: closing it after its rename failed (%s); the file is saved.",
                                     str(mPath.c_str()), str(std::strerror(errno))));
    mTemporary.clear();
    if (const int error = SyncFolderOf(mTarget))
    {
        // The new content is in place; only its survival of a power cut is in doubt.
        oxWriteDbg(str::getFormatted("Saving %s: syncing its folder failed (%s); the file is saved.",
                                     str(mPath.c_str()), str(std::strerror(error))));
    }
    return true;
}

void TFileSaver::Abandon()
{
    if (mFd >= 0)
        close(mFd);
    mFd = -1;
    RemoveTemporary();
}

bool TFileSaver::Fail(const char* step, int error)
{
    mFailed = true;
    oxWriteDbg(str::getFormatted("Saving %s failed while %s (%s); the previous file is kept.", str(mPath.c_str()),
                                 str(step), str(std::strerror(error))));
    Abandon();
    return false;
}

void TFileSaver::RemoveTemporary()
{
    if (mTemporary.empty())
        return;
    unlink(mTemporary.c_str());
    mTemporary.clear();
}

void RemoveStaleSaveTemporaries(const std::string& folder)
{
    RemoveStaleTemporariesBelow(folder, kTemporaryTag);
}

bool oxSaveFile(const str& name, const void* bytes, size_t count)
{
    const char* text = name.get_utf8();
    const str path = std::strncmp(text, "::", 2) == 0 ? str(text + 2) : TFile::TranslateResource(name, false);
    // Archive entries ("@") and memory blocks ("&") are read-only.
    const char mark = path.get_utf8()[0];
    if (path.empty() || mark == '@' || mark == '&')
    {
        oxWriteDbg(str::getFormatted("Saving %s failed: the name has no place on the disk.", name));
        return false;
    }
    TFileSaver saver(path.get_utf8());
    return saver.Begin() && saver.Write(bytes, count) && saver.Commit();
}

} // namespace VT51
