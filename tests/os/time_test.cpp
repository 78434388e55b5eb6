/*
 * Checks the engine's millisecond clock, first against the steady clock and then with a fake
 * source the test sets by hand. The source and the lead added by oxMoveClockAhead are state shared
 * by the whole process, so the second test restores the real clock before it ends.
 */
#include "ox/oxos.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

uint32_t sFakeNow = 0;
uint32_t FakeClock()
{
    return sFakeNow;
}

TEST(PlatformTimeTest, CountsRealMillisecondsMonotonically)
{
    const uint32_t start = VT51::oxGetMsSinceStart();
    const auto realStart = std::chrono::steady_clock::now();
    uint32_t previous = start;
    for (int i = 0; i < 5; ++i)
    {
        VT51::oxSleep(20);
        const uint32_t now = VT51::oxGetMsSinceStart();
        EXPECT_GE(static_cast<uint32_t>(now - previous), 20u);
        previous = now;
    }
    const auto realMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - realStart).count();
    // At least five sleeps of 20 ms, so 100 or more; the unsigned subtraction holds even if the
    // counter wraps in between.
    const uint32_t platformMs = previous - start;
    EXPECT_GE(platformMs, 100u);
    EXPECT_LE(platformMs, static_cast<uint32_t>(realMs) + 3); // both sides truncate to whole ms
}

TEST(PlatformTimeTest, TimeSourceReplacesTheClockUntilCleared)
{
    VT51::oxSetTimeSource(&FakeClock);
    sFakeNow = 0xFFFFFFF0u;
    const uint32_t before = VT51::oxGetMsSinceStart();
    sFakeNow += 0x20; // wraps past 2^32
    // 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10.
    EXPECT_EQ(VT51::oxGetMsSinceStart(), 0x10u);
    EXPECT_EQ(static_cast<uint32_t>(VT51::oxGetMsSinceStart() - before), 0x20u)
        << "unsigned differences survive the wrap";

    VT51::oxMoveClockAhead(7);
    VT51::oxMoveClockAhead(5);
    // Leads add up: 16 from the source plus 7 and 5 gives 28.
    EXPECT_EQ(VT51::oxGetMsSinceStart(), 0x10u + 12) << "moved ahead of its source";
    VT51::oxSetTimeSource(&FakeClock);
    EXPECT_EQ(VT51::oxGetMsSinceStart(), 0x10u) << "a new source starts without the lead";

    VT51::oxSetTimeSource(nullptr);
    const uint32_t real = VT51::oxGetMsSinceStart();
    VT51::oxSleep(5);
    EXPECT_GE(static_cast<uint32_t>(VT51::oxGetMsSinceStart() - real), 5u);
}

} // namespace
