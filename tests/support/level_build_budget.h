#pragma once
// How long building a level of the pack may take: a fifth of a second in an optimised build, so
// a level comes up at once when its screen opens. A build with sanitizers or without
// optimisation runs the same code several times slower and gets five times as long.
#include <ctime>

namespace VT51::Testing {

constexpr long LevelBuildBudgetMs()
{
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    return 5 * 200;
#else
    return 200;
#endif
}

// The CPU time the calling thread has used, in milliseconds.
inline long ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return long(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The fewest milliseconds of the calling thread's CPU time that one of `runs` runs of `work`
// took. A level is built on the thread that asks for it, so its CPU time is the work itself:
// unlike the time on the wall, it does not grow while other processes of a busy machine hold
// the cores, which would make the check fail on a shared CI machine for no fault of the code.
template <class Work>
long FastestOf(int runs, Work work)
{
    long fastest = -1;
    for (int run = 0; run < runs; ++run)
    {
        const long start = ThreadCpuMs();
        work();
        const long took = ThreadCpuMs() - start;
        if (fastest < 0 || took < fastest)
            fastest = took;
    }
    return fastest;
}

} // namespace VT51::Testing
