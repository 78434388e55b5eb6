#include "core/prefs/prefs_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace VT51 {

namespace {

constexpr const char* kLockSuffix = ".lock";
constexpr auto kLockPollInterval = std::chrono::milliseconds(5);

} // namespace

bool TPrefsLock::TryLock(short type)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    // Open file description locks: a second descriptor of this process neither shares nor drops
    // them, as record locks would.
    return fcntl(mFd, F_OFD_SETLK, &lock) == 0;
}

TPrefsLock::EHold TPrefsLock::Take(const std::string& databasePath, int waitMs, std::string& error)
{
    Release();
    const std::string path = databasePath + kLockSuffix;
    mFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (mFd < 0)
    {
        error = std::string("cannot make ") + path + ": " + std::strerror(errno);
        return EHold::kAlone;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;)
    {
        if (TryLock(F_WRLCK))
            return EHold::kAlone;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
        {
            error = std::string("cannot lock ") + path + ": " + std::strerror(errno);
            Release();
            return EHold::kAlone;
        }
        // Refused while others share it (they use the file), or while one holds it alone.
        if (TryLock(F_RDLCK))
            return EHold::kShared;
        if (std::chrono::steady_clock::now() >= deadline)
        {
            Release();
            return EHold::kTimedOut;
        }
        std::this_thread::sleep_for(kLockPollInterval);
    }
}

void TPrefsLock::Share()
{
    // Changing the type of a held lock is one step: no other start takes it alone meanwhile.
    if (mFd >= 0)
        TryLock(F_RDLCK);
}

void TPrefsLock::Release()
{
    if (mFd >= 0)
        close(mFd);
    mFd = -1;
}

} // namespace VT51
