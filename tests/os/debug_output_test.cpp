#include "ox/oxos.h"
#include "ox/str.h"
#include "support/debug_capture.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(lines.size(), 200u);
    for (const std::string& written : lines)
        ASSERT_EQ(written, line);
}

TEST(DebugOutputTest, MemoryStatisticsAreNotKept)
{
    EXPECT_EQ(VT51::oxGetTotalAllocated(), 0u);
    EXPECT_EQ(VT51::oxGetMaxAllocated(), 0u);
}

} // namespace
