// Entry point of every unit-test executable. The settings every test process needs are built
// into the binary rather than passed by the test runner, so running a test executable by hand
// behaves exactly as it does under ctest.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ox/oxos.h"
#include "support/sanitizer_options.h"
#include "support/sanitizer_suppressions.h"

// The leak checker does not follow the dynamic thread-local blocks of loaded libraries
// (intercept_tls_get_addr=0): the GL driver's entries there were recorded with impossible
// bounds, and scanning them crashed the checker at exit ("Tracer caught signal 11") in some
// GL tests. Our own thread-local data is static and still scanned; what only the driver's
// blocks hold is the driver's, whose leaks are suppressed anyway.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:" OX_ASAN_MEMORY_OPTIONS;
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Leaks inside system libraries only (the GL driver, SDL, OpenAL); never our code.
extern "C" const char* __lsan_default_suppressions()
{
    return kSystemLibraryLeakSuppressions;
}

// The race detector's settings: a report fails the test process (its exit code) but the run
// goes on, so one run lists every race; races inside system libraries only are suppressed.
extern "C" const char* __tsan_default_options()
{
    return "halt_on_error=0:exitcode=66:second_deadlock_stack=1:history_size=4";
}

extern "C" const char* __tsan_default_suppressions()
{
    return kSystemLibraryRaceSuppressions;
}

namespace {

// With OX_TEST_CPU_LOG naming a file, each test process adds one line to it at its end: its
// executable, its test filter and the CPU seconds (user and system) it and the processes it waited
// for cost. docs/testing.md's table of where the suite's CPU time goes is made from it.
void LogCpuSeconds(const char* program)
{
    const char* path = std::getenv("OX_TEST_CPU_LOG");
    if (!path || !*path)
        return;
    double seconds = 0.0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN})
    {
        rusage usage{};
        getrusage(who, &usage);
        seconds += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6;
        seconds += usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    }
    const char* name = std::strrchr(program, '/');
    if (FILE* log = std::fopen(path, "a"))
    {
        std::fprintf(log, "%s %s %.2f\n", name ? name + 1 : program, ::testing::GTEST_FLAG(filter).c_str(), seconds);
        std::fclose(log);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The main thread takes engine thread id 0 before any engine thread starts, as the program
    // does at start-up: the engine reads 0 as "the main thread" (its texture bookkeeping, for
    // one), and a worker started first would take 0 instead.
    VT51::oxSetThreadId();
    // No environment changes here: setenv before the GL driver starts its threads made the leak
    // checker's thread tracer crash at exit. SDL finds its offscreen video driver by itself where
    // there is no display, and the sound tests choose their audio output themselves.
#if defined(OX_TSAN_BUILD)
    // Programs the tests start (the real program) get the same race suppressions through the
    // environment. This build has no leak checker, which the note above is about.
    setenv("TSAN_OPTIONS", "suppressions=" OX_TEST_SOURCE_DIR "/tests/tsan.supp", 0);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    LogCpuSeconds(argv[0]);
    return status;
}
