// The game timer's frame step (capped, zero while paused, paused time never counted) and the
// interval countdown read from XML.
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "support/fake_time.h"
#include "toolkit/gamerandom.h"
#include "toolkit/timer.h"

using VT51::Testing::TFakeTime;

TEST(TimerTest, StepIsTheFrameTimeCappedAtATenth)
{
    const struct
    {
        uint32_t frameMs;
        float step;
    } cases[] = {{16, 0.016f}, {250, 0.1f}, {100, 0.1f}, {0, 0.0f}};
    for (const auto& c : cases)
    {
        // Starting at 1000 shows that the timer measures from its construction: counted from 0,
        // the 16 ms case would be 1016 ms and come out capped at 0.1.
        TFakeTime time(1000);
        TTimer timer;
        EXPECT_EQ(0.0f, timer.GetTickTime()) << "no step before the first update";
        time.Advance(c.frameMs);
        timer.Update();
        EXPECT_FLOAT_EQ(c.step, timer.GetTickTime()) << c.frameMs << " ms";
    }
}

TEST(TimerTest, PausedStepIsZeroAndPausedTimeIsNeverCounted)
{
    TFakeTime time(0);
    TTimer timer;
    time.Advance(20);
    timer.Update();
    timer.SetPause(true);
    // The last update left a step of 0.02, so pausing has to clear it at once, without waiting for
    // the next update.
    EXPECT_EQ(0.0f, timer.GetTickTime());
    time.Advance(5000);
    timer.Update();
    EXPECT_EQ(0.0f, timer.GetTickTime());
    timer.SetPause(false);
    time.Advance(30);
    timer.Update();
    // Only the 30 ms since the pause ended count. With the paused 5000 ms included the step would
    // be capped at 0.1.
    EXPECT_FLOAT_EQ(0.03f, timer.GetTickTime());
    EXPECT_TRUE(timer.GetClock());
}

TEST(TimeIntervalTest, LoadsValOrMinAndMax)
{
    // A fixed seed makes the lengths drawn by Reset the same on each run.
    TGameRandom::Seed(7);
    const struct
    {
        const char* xml;
        float low, high;
    } cases[] = {
        {"<i val='2' min='5' max='9'/>", 2, 2},
        {"<i val='' min='1' max='3'/>", 1, 3},
        {"<i min='1' max='3'/>", 1, 3},
        {"<i max='4'/>", 0, 4},
        {"<i/>", 0, 0},
    };
    for (const auto& c : cases)
    {
        toolkit_test::TParsedXml xml(c.xml);
        TTimeInterval interval;
        interval.load(xml.Root());
        EXPECT_EQ(c.low, interval.minimum) << c.xml;
        EXPECT_EQ(c.high, interval.maximum) << c.xml;
        for (int i = 0; i < 20; ++i)
        {
            // Reset draws a new length, so several draws test the range. Where low equals high, as
            // with val 2, they pin the exact length and show that val wins over min and max.
            interval.Reset();
            EXPECT_GE(interval.length, c.low) << c.xml;
            EXPECT_LE(interval.length, c.high) << c.xml;
        }
    }
}

TEST(TimeIntervalTest, ProgressIsOneAtLengthZeroAndNotCapped)
{
    TTimeInterval interval;
    EXPECT_TRUE(interval.Elapsed()) << "an interval never reset has length 0";
    EXPECT_EQ(1.0f, interval.GetProgress());

    // Equal bounds leave Reset no choice but 2, which makes the fractions exact: 1 / 2 is 0.5,
    // then (1 + 3) / 2 is 2.
    interval.minimum = interval.maximum = 2.0f;
    interval.Reset();
    EXPECT_FALSE(interval.Elapsed());
    interval.Advance(1.0f);
    EXPECT_FLOAT_EQ(0.5f, interval.GetProgress());
    interval.Advance(3.0f);
    EXPECT_TRUE(interval.Elapsed());
    EXPECT_FLOAT_EQ(2.0f, interval.GetProgress());
    interval.Reset();
    EXPECT_EQ(0.0f, interval.elapsed);
}
