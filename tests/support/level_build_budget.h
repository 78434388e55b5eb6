#pragma once
// How long building a level of the pack may take: a fifth of a second in an optimised build, so
// a level comes up at once when its screen opens. A build with sanitizers or without
// optimisation runs the same code several times slower and gets five times as long.
#include <chrono>

namespace VT51::Testing {

constexpr long LevelBuildBudgetMs()
{
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    return 5 * 200;
#else
    return 200;
#endif
}

// The fastest of `runs` runs of `work`, in milliseconds: on a busy machine one run can be stopped
// for a while by the scheduler, all of them seldom are.
template <class Work>
long FastestOf(int runs, Work work)
{
    long fastest = -1;
    for (int run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (fastest < 0 || took.count() < fastest) fastest = took.count();
    }
    return fastest;
}

} // namespace VT51::Testing
