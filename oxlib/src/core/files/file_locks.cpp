/*
 * Builds each mutex as a function-local static on its first call, and ties locking and unlocking
 * to a guard's constructor and destructor.
 */
#include "core/files/file_locks.h"

#include "ox/mutex.h"

namespace VT51 {

TMutex& ResourceMapMutex()
{
    static TMutex resourceMapMutex;
    return resourceMapMutex;
}

TMutex& IgnoredFilesMutex()
{
    static TMutex ignoredFilesMutex;
    return ignoredFilesMutex;
}

TMutex& FlatFileMutex()
{
    static TMutex flatFileMutex;
    return flatFileMutex;
}

TFileLock::TFileLock(TMutex& mutex) : mMutex(mutex)
{
    mMutex.Lock(-1);
}

TFileLock::~TFileLock()
{
    mMutex.Unlock();
}

} // namespace VT51
