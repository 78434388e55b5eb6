/*
 * Checks that a clock counts platform time only while it runs, and what Start, Pause, SetTime and
 * Reset do to the time it shows. A fake platform time stands still between the steps, so each
 * reading is the sum of the running stretches since the last set or reset.
 */
#include <gtest/gtest.h>

#include "ox/clock.h"
#include "support/fake_time.h"

namespace VT51 {
namespace {

using Testing::TFakeTime;

TEST(ClockTest, NewClockShowsZeroUntilStartedAndFirstStartOverwritesASetTime)
{
    TFakeTime time(1000);
    auto clock = TClock::Create();
    time.Advance(700);
    EXPECT_EQ(clock->GetTime(), 0u);
    clock->SetTime(5000);
    time.Advance(100);
    EXPECT_EQ(clock->GetTime(), 5000u) << "still paused";
    // Only a clock that has never run drops its set time here; one paused after running goes on
    // from it, as 10 becomes 15 in the SetTime test below.
    clock->Start();
    EXPECT_EQ(clock->GetTime(), 0u);
    time.Advance(250);
    EXPECT_EQ(clock->GetTime(), 250u);
}

TEST(ClockTest, PausedTimeIsNotCounted)
{
    TFakeTime time(40);
    auto clock = TClock::Create();
    clock->Start();
    time.Advance(300);
    clock->Pause();
    time.Advance(1000);
    EXPECT_EQ(clock->GetTime(), 300u);
    clock->Start();
    time.Advance(200);
    EXPECT_EQ(clock->GetTime(), 500u);
    clock->Start(); // already running: no change
    clock->Pause();
    // A second Pause must not add the last running stretch again: 300 + 200 stays 500.
    clock->Pause(); // already paused: keeps the frozen time
    time.Advance(50);
    EXPECT_EQ(clock->GetTime(), 500u);
}

TEST(ClockTest, SetTimeKeepsThePausedStateAndResetReturnsToPausedZero)
{
    TFakeTime time;
    auto clock = TClock::Create();
    clock->Start();
    time.Advance(100);
    clock->SetTime(2000);
    time.Advance(30);
    EXPECT_EQ(clock->GetTime(), 2030u) << "running clocks keep running";

    clock->Pause();
    clock->SetTime(10);
    time.Advance(30);
    EXPECT_EQ(clock->GetTime(), 10u) << "paused clocks stay paused";
    clock->Start();
    time.Advance(5);
    EXPECT_EQ(clock->GetTime(), 15u);

    // Reset while running also stops the clock, so the next 100 ms don't count.
    clock->Reset();
    time.Advance(100);
    EXPECT_EQ(clock->GetTime(), 0u);
    clock->Start();
    time.Advance(70);
    EXPECT_EQ(clock->GetTime(), 70u);
}

TEST(ClockTest, CountsAcrossThePlatformTimeWrap)
{
    TFakeTime time(0xFFFFFF00u);
    auto clock = TClock::Create();
    clock->Start();
    // Platform time goes from 0x100 before the wrap to 0x80 after it; the unsigned 32-bit
    // difference is still 0x180.
    time.Advance(0x180);
    EXPECT_EQ(clock->GetTime(), 0x180u);
    clock->Pause();
    time.Advance(0x1000);
    clock->Start();
    time.Advance(0x20);
    EXPECT_EQ(clock->GetTime(), 0x1A0u);
}

TEST(ClockTest, HasClassIdentityAndSharesItself)
{
    auto clock = TClock::Create();
    // Asked through the base class, so the name must come from the object and not from the
    // pointer's type.
    TOxObject* object = clock.get();
    EXPECT_STREQ(object->GetTypeName(), "TClock");
    EXPECT_EQ(object->GetCast<TClock>(), clock.get());
    EXPECT_EQ(clock->shared_from_this(), clock);
}

} // namespace
} // namespace VT51
