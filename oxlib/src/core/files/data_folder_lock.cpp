#include "core/files/data_folder_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {

namespace {

constexpr const char* kLockName = "running.lock";

// The lock's descriptor while this process holds a folder; the folder another program holds.
int gLockFd = -1;
std::string gFolderInUse;

bool LockExclusively(int fd)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // An open file description's lock: it goes with the descriptor (and the process), and a
    // second descriptor of this process would not share it.
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

EDataFolder Unlocked(const std::string& folder, int error)
{
    oxWriteDbg(str::getFormatted("The data folder %s cannot be locked (%s): two starts of the game on it could not "
                                 "tell of each other.",
                                 str(folder.c_str()), str(std::strerror(error))));
    return EDataFolder::kUnlocked;
}

} // namespace

EDataFolder TakeDataFolder(const std::string& folder)
{
    ReleaseDataFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string path = (std::filesystem::path(folder) / kLockName).string();
    // An existing lock file is opened as it is: nothing of the folder changes.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return Unlocked(folder, errno);
    if (LockExclusively(fd))
    {
        gLockFd = fd;
        return EDataFolder::kTaken;
    }
    const int error = errno;
    close(fd);
    if (error != EAGAIN && error != EACCES)
        return Unlocked(folder, error);
    gFolderInUse = std::filesystem::path(folder).lexically_normal().string();
    oxWriteDbg(str::getFormatted("The data folder %s is in use by another running start of the game; this start "
                                 "writes nothing there.",
                                 str(folder.c_str())));
    return EDataFolder::kInUse;
}

void ReleaseDataFolder()
{
    if (gLockFd >= 0)
        close(gLockFd);
    gLockFd = -1;
    gFolderInUse.clear();
}

bool MayWriteIn(const std::string& path)
{
    if (gFolderInUse.empty())
        return true;
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    return normal.compare(0, gFolderInUse.size(), gFolderInUse) != 0 ||
           (normal.size() > gFolderInUse.size() && normal[gFolderInUse.size()] != '/');
}

} // namespace VT51
