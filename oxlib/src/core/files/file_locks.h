// The file layer's two recursive locks: the resource map and the ignore list. Lock order: a
// name translation takes the resource-map lock, then the ignore-list lock; opening an archive
// entry takes the archive-list lock, then the resource-map lock. The scans take them the other
// way round and therefore run only during start-up, before other threads open files.
#pragma once

namespace VT51 {

class TMutex;

// Created on first use, destroyed at process exit.
TMutex& ResourceMapMutex();
TMutex& IgnoredFilesMutex();
TMutex& FlatFileMutex();

// Holds a TMutex for the lifetime of the guard (waits without end).
class TFileLock
{
public:
    explicit TFileLock(TMutex& mutex);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

private:
    TMutex& mMutex;
};

} // namespace VT51
