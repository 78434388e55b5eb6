// Status-block values: texts made from the session data when the block is written.
#include "core/metrics/status_block.h"
#include "metrics/metrics_fixture.h"

namespace VT51::Testing {
namespace {

// These tests fill a block with constants, state lookups and timer lookups, change the session
// data, and then collect the resulting texts. Lookup values hold a key and read the data at
// collection, so a block can be built before its data exists. Missing states give an empty text
// and missing timers give 0.
class StatusBlock : public MetricsTest
{
protected:
    std::vector<std::string> Collect(const TStatusBlock& block) const
    {
        // The entry already present shows that collecting appends to the caller's list and does
        // not clear it.
        std::vector<str> values{str("before")};
        block.CollectGameStateValues(mData, values);
        std::vector<std::string> texts;
        for (const str& value : values)
            texts.push_back(value.get_utf8());
        return texts;
    }

    TGameData mData;
};

TEST_F(StatusBlock, ValuesReadTheSessionDataWhenCollected)
{
    TStatusBlock block(str("Level"));
    block.AddValue(std::make_shared<TConstValue>(str("3")));
    block.AddValue(std::make_shared<TStatusValue>(str("LatestLevel")));
    block.AddValue(std::make_shared<TStatusValue>(str("NeverSet")));
    block.AddValue(std::make_shared<TElapsedTimeValue>(str("Running")));
    block.AddValue(std::make_shared<TElapsedTimeValue>(str("Stopped")));
    block.AddValue(std::make_shared<TElapsedTimeValue>(str("NoSuchTimer")));

    mData.SetValue(str("LatestLevel"), str("7"));
    mData.UpdateTime(str("Running"), str("1"));
    // Setting the time directly leaves this timer stopped: it stays at 59999 ms, cut to 59
    // seconds, while Running goes on to 2500 ms and gives 2.
    mData.UpdateTime(str("elapsed-time Stopped"), str("59999"));
    mTime.Advance(2500);

    EXPECT_EQ(Collect(block), (std::vector<std::string>{"before", "3", "7", "", "2", "59", "0"}));
    int32_t ms = 0;
    EXPECT_FALSE(mData.FindTimerMs(str("NoSuchTimer"), &ms)) << "looking a timer up makes none";
    EXPECT_EQ(mData.FindValue(str("NeverSet")), nullptr) << "looking a state up makes none";
}

TEST_F(StatusBlock, CopiesShareTheirValues)
{
    TStatusBlock block(str("Level"));
    block.AddValue(std::make_shared<TElapsedTimeValue>(str("Play")));
    // Copied before the timer starts, yet both blocks read 4200 ms as 4.
    const TStatusBlock copy(block);
    mData.UpdateTime(str("Play"), str("1"));
    mTime.Advance(4200);
    EXPECT_EQ(Collect(block), Collect(copy));
    EXPECT_EQ(Collect(copy), (std::vector<std::string>{"before", "4"}));
}

TEST_F(StatusBlock, AnEmptyBlockCollectsNothing)
{
    EXPECT_EQ(Collect(TStatusBlock(str("Empty"))), std::vector<std::string>{"before"});
}

} // namespace
} // namespace VT51::Testing
