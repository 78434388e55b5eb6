/*
 * Checks that debug text comes out as whole lines, also from several threads at once, and that
 * captured lines are not lost when the process ends. A TDebugCapture collects what oxWriteDbg
 * writes while it lives, and the tests read it back as text or as lines. The endings run in child
 * processes, because each one stops the process it runs in.
 */
#include "ox/oxos.h"
#include "ox/str.h"
#include "support/debug_capture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <limits>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(DebugOutputTest, WritesEachTextAsOneLine)
{
    VT51::Testing::TDebugCapture capture;
    VT51::oxWriteDbg("plain text");
    VT51::oxWriteDbg(VT51::str("engine string \xC3\xA9"));
    VT51::oxWriteDbg(VT51::str());
    // The empty string still gives its own line, hence the two line ends at the close.
    EXPECT_EQ(capture.Text(), "plain text\nengine string \xC3\xA9\n\n");
}

TEST(DebugOutputTest, LinesOfSeveralThreadsStayWhole)
{
    VT51::Testing::TDebugCapture capture;
    const std::string line(200, 'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                VT51::oxWriteDbg(line.c_str());
        });
    for (std::thread& thread : threads)
        thread.join();

    const std::vector<std::string> lines = capture.Lines();
    // Four threads write 50 lines each. A line torn by another thread would change the count or
    // differ from the 200 letters.
    ASSERT_EQ(lines.size(), 200u);
    for (const std::string& written : lines)
        ASSERT_EQ(written, line);
}

// A process that ends from inside while its debug lines are captured leaves them, and its last
// message, on the real error stream: a test that dies shows why.
struct TEnding
{
    const char* name;
    void (*end)();
    std::function<bool(int)> status;
    // Matched as a regular expression in which order counts: the memory report comes before the
    // captured line, the overflow report after it.
    const char* shown; // what the error stream shows
};

#if defined(__SANITIZE_ADDRESS__)
void ReadFreedMemory()
{
    // The volatile pointer and the volatile read keep the compiler from dropping an access whose
    // result nobody uses.
    int* volatile freed = new int(1);
    delete freed;
    const volatile int read = *freed;
    (void)read;
}

void OverflowASignedInteger()
{
    volatile int largest = std::numeric_limits<int>::max();
    const volatile int past = largest + 1;
    (void)past;
}
#endif

TEST(DebugOutputDeathTest, ACapturedProcessThatEndsShowsItsDebugLines)
{
    // This style starts the test program afresh for each child instead of only forking, so the
    // child does not depend on threads that ran in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TEnding endings[] = {
        {"exit", [] { std::exit(3); }, ::testing::ExitedWithCode(3), "the last debug line"},
        {"abort", [] { std::abort(); }, ::testing::KilledBySignal(SIGABRT), "the last debug line"},
#if defined(__SANITIZE_ADDRESS__)
        {"a sanitizer's report", &ReadFreedMemory, ::testing::ExitedWithCode(1),
         "heap-use-after-free.*the last debug line"},
        {"the undefined-behaviour checker's report", &OverflowASignedInteger, ::testing::ExitedWithCode(1),
         "the last debug line.*signed integer overflow"},
#endif
    };
    for (const TEnding& ending : endings)
    {
        SCOPED_TRACE(ending.name);
        // Neither exit nor abort unwinds the stack, so the capture's destructor does not run in
        // the child. The captured line has to reach the error stream without it.
        EXPECT_EXIT(
            {
                VT51::Testing::TDebugCapture capture;
                VT51::oxWriteDbg("the last debug line");
                ending.end();
            },
            ending.status, ending.shown);
    }
}

TEST(DebugOutputTest, MemoryStatisticsAreNotKept)
{
    EXPECT_EQ(VT51::oxGetTotalAllocated(), 0u);
    EXPECT_EQ(VT51::oxGetMaxAllocated(), 0u);
}

} // namespace
