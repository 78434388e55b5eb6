// A disk that fills up, for the life of one object: every write of this process past the given
// offset of any file fails (the file-size limit, with its signal ignored, so the write answers
// an error as a full device does). Buffered writes that fit in a buffer still "succeed" and
// fail only when flushed or closed, exactly as on a full disk.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace VT51::Testing {

class TFullDisk
{
public:
    explicit TFullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        mSavedHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        signal(SIGXFSZ, mSavedHandler);
    }
    TFullDisk(const TFullDisk&) = delete;
    TFullDisk& operator=(const TFullDisk&) = delete;

private:
    rlimit mSaved{};
    sighandler_t mSavedHandler = SIG_DFL;
};

} // namespace VT51::Testing
