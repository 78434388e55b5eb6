// The metrics handler's block machine: status, session and elapsed blocks built from command
// keys, what it consumes, when each kind of block is written, and the timers read back.
#include "core/metrics/metrics_handler.h"
#include "metrics/metrics_fixture.h"

namespace VT51::Testing {
namespace {

// A recording handler is fed key and value pairs, and the tests check both the string of consumed
// flags it answers with and the blocks it hands over for writing. A begin key opens a block, add
// keys fill it and an end key closes it. Status blocks are written at that point, session blocks
// wait for shut-down, and elapsed blocks wait until the total play time reaches their minutes. Due
// elapsed blocks are noticed only when some later call reaches the handler, so tests advance the
// fake time and then make a call.
constexpr uint32_t kMinute = 60000;

class MetricsHandler : public MetricsTest
{
protected:
    // The folder key is what starts the handler. The expected "0" means that it is not consumed,
    // so handlers further along can read it as well.
    void Start() { ASSERT_EQ(mHandler.Feed({{"userdatadir", mFolder.c_str()}}), "0"); }

    std::vector<std::string> mWritten;
    std::string mFolder = mResources.Root();
    // Declared after mWritten because the recorder's destructor finishes the run and may still
    // append blocks to that vector.
    TBlockRecorder mHandler{&mWritten};
};

TEST_F(MetricsHandler, AStatusBlockIsWrittenAtItsEndKey)
{
    EXPECT_EQ(mHandler.Feed({{"begin-status", "Level"}, {"add-value", "3"}}), "11");
    EXPECT_TRUE(mWritten.empty());
    EXPECT_EQ(mHandler.Feed({{"end-status", "Level"}}), "1");
    EXPECT_EQ(mWritten, std::vector<std::string>{"Level: 3"});
    EXPECT_EQ(mHandler.GetBlockState(), TMetricsGameStateHandler::kNoBlock);
    EXPECT_EQ(mHandler.Feed({{"end-status", "Level"}}), "0") << "the block is gone";
    EXPECT_EQ(mWritten.size(), 1u);
}

TEST_F(MetricsHandler, SessionBlocksOfOneNameMakeOneBlockWrittenAtShutDown)
{
    // The empty end values show that the end key closes whichever block is open. Only Music, sent
    // outside a block, is left unconsumed.
    EXPECT_EQ(mHandler.Feed({{"begin-session", "Session"},
                             {"add-value", "a"},
                             {"end-session", ""},
                             {"begin-session", "Session"},
                             {"add-state", "Music"},
                             {"end-session", ""},
                             {"begin-session", "Another"},
                             {"add-value", "b"},
                             {"end-session", ""},
                             {"Music", "4"}}),
              "1111111110");
    EXPECT_TRUE(mWritten.empty());
    mHandler.ShutdownHandler();
    // Blocks come out sorted by name, not in the order they were opened, and Music reads 4 because
    // states are looked up at writing time.
    EXPECT_EQ(mWritten, (std::vector<std::string>{"Another: b", "Session: a|4"}));
    EXPECT_TRUE(mHandler.IsShutDown());
}

TEST_F(MetricsHandler, KeysOutsideABlockAreRecordedTimerCommandsAndNotConsumed)
{
    EXPECT_EQ(mHandler.Feed({{"end-status", "x"}, {"add-value", "5"}, {"Play", "1"}}), "000");
    mTime.Advance(1500);
    // With no block open, the earlier end-status and add-value were stored like ordinary states,
    // so add-state can read them back as x and 5. Play has run for 1500 ms, which the timer value
    // cuts to 1 second.
    EXPECT_EQ(mHandler.Feed({{"begin-status", "R"},
                             {"add-state", "end-status"},
                             {"add-state", "add-value"},
                             {"add-timer", "Play"},
                             {"end-status", ""}}),
              "11111");
    EXPECT_EQ(mWritten, std::vector<std::string>{"R: x|5|1"});
}

TEST_F(MetricsHandler, EveryKeyInsideABlockIsSwallowed)
{
    // The bare "end-" is enough to close the block. Until then even the folder key is taken as
    // block content, which is why the handler stays unstarted.
    EXPECT_EQ(mHandler.Feed({{"begin-status", "S"},
                             {"userdatadir", mFolder.c_str()},
                             {"outputfile", "log.csv"},
                             {"Play", "1"},
                             {"begin-session", "T"},
                             {"add-state", "Play"},
                             {"end-", ""}}),
              "1111111");
    EXPECT_FALSE(mHandler.IsStarted());
    EXPECT_EQ(mHandler.GetGameData().GetOutputPath(), "") << "the path is not set";
    EXPECT_EQ(mWritten, std::vector<std::string>{"S: "}) << "nothing recorded for Play: its state reads empty";
}

TEST_F(MetricsHandler, ElapsedBlocksReachedInEarlierRunsAreIgnoredLaterOnesWrittenOnceWhenDue)
{
    // Ten minutes are already played, so the 10-minute block counts as reached and everything up
    // to its end key is discarded, the inner begin-status included. The 11-minute block is due
    // after one more minute.
    WriteTimeFile(10 * kMinute);
    Start();
    EXPECT_EQ(mHandler.Feed({{"begin-elapsed(10)", "P10"},
                             {"add-value", "x"},
                             {"begin-status", "Inner"},
                             {"end-elapsed(10)", "P10"},
                             {"begin-elapsed(11)", "P11"},
                             {"add-value", "y"},
                             {"end-elapsed(11)", "P11"}}),
              "1111111");
    EXPECT_EQ(mHandler.GetBlockState(), TMetricsGameStateHandler::kNoBlock) << "no status block was opened";
    mTime.Advance(kMinute - 1);
    EXPECT_EQ(mHandler.GetState("key", "value"), "value");
    EXPECT_TRUE(mWritten.empty());
    mTime.Advance(1);
    // The query calls test for due blocks just as SetState and GetState do; repeated calls must
    // not write P11 again.
    mHandler.QueryPauseGame();
    mHandler.QueryMuteGame();
    mTime.Advance(10 * kMinute);
    mHandler.SetState("k", "v");
    EXPECT_EQ(mWritten, std::vector<std::string>{"P11: y"});
}

TEST_F(MetricsHandler, DueElapsedBlocksGoOutInAscendingOrderAndNotBeforeTheFolderIsKnown)
{
    // The minutes are read with or without brackets, and the 2-minute block is opened first to
    // show that writing follows the minutes.
    EXPECT_EQ(
        mHandler.Feed(
            {{"begin-elapsed(2)", "P2"}, {"end-elapsed(2)", ""}, {"begin-elapsed 1", "P1"}, {"end-elapsed(1)", ""}}),
        "1111");
    mTime.Advance(5 * kMinute);
    mHandler.SetState("k", "v");
    mHandler.QueryRestartMode();
    EXPECT_TRUE(mWritten.empty()) << "not started";
    Start();
    EXPECT_TRUE(mWritten.empty()) << "started by this key, tested from the next one";
    // No time passes after Start, so the five minutes before the folder was known count as play
    // time.
    mHandler.QueryJumpToMenu();
    EXPECT_EQ(mWritten, (std::vector<std::string>{"P1:", "P2:"}));
}

TEST_F(MetricsHandler, ReopenedElapsedBlockContinuesAndTakesTheLatestName)
{
    Start();
    // Elapsed blocks are identified by their minutes, so the second begin key reopens the first
    // block instead of making another.
    mHandler.Feed({{"begin-elapsed(1)", "First"},
                   {"add-value", "a"},
                   {"end-elapsed(1)", ""},
                   {"begin-elapsed(1)", "Second"},
                   {"add-value", "b"},
                   {"end-elapsed(1)", ""}});
    mTime.Advance(kMinute);
    mHandler.SetState("k", "v");
    EXPECT_EQ(mWritten, std::vector<std::string>{"Second: a|b"});
}

TEST_F(MetricsHandler, ElapsedBlockWithoutMinutesWritesAnErrorAndSwallowsItsCommands)
{
    Start();
    // Zero, missing, non-numeric and negative minutes are all refused. The error goes straight to
    // the log file, not through WriteStatusBlock, so mWritten does not show it.
    for (const char* key : {"begin-elapsed(0)", "begin-elapsed", "begin-elapsed(x)", "begin-elapsed(-5)"})
    {
        EXPECT_EQ(mHandler.Feed({{key, "Bad"}, {"add-value", "lost"}, {"add-timer", "T"}, {"end-elapsed", ""}}), "1111")
            << key;
        EXPECT_EQ(mHandler.GetBlockState(), TMetricsGameStateHandler::kNoBlock) << key;
    }
    mHandler.Feed({{"begin-status", "After"}, {"add-value", "1"}, {"end-status", ""}});
    // A long wait shows that none of the refused blocks was kept to fall due later.
    mTime.Advance(100 * kMinute);
    mHandler.SetState("k", "v");
    EXPECT_EQ(mWritten, std::vector<std::string>{"After: 1"});
    EXPECT_EQ(Log(), Record("TPrevoraHandlerError", 0, ",\"Incorrect time value in: begin-elapsed(0)\"") +
                         Record("TPrevoraHandlerError", 0, ",\"Incorrect time value in: begin-elapsed\"") +
                         Record("TPrevoraHandlerError", 0, ",\"Incorrect time value in: begin-elapsed(x)\"") +
                         Record("TPrevoraHandlerError", 0, ",\"Incorrect time value in: begin-elapsed(-5)\""));
}

TEST_F(MetricsHandler, ABlockFallingDueWhileOpenIsWrittenAfterItsEndKey)
{
    Start();
    mHandler.Feed({{"begin-elapsed(2)", "P2"},
                   {"add-value", "later"},
                   {"end-elapsed(2)", ""},
                   {"begin-elapsed(1)", "P1"},
                   {"add-value", "a"}});
    // Both blocks are now overdue, but P1 is still open and holds back P2 behind it. The end key
    // itself writes nothing; the GetState call after it does.
    mTime.Advance(3 * kMinute);
    EXPECT_EQ(mHandler.Feed({{"add-value", "b"}, {"end-elapsed(1)", ""}}), "11");
    EXPECT_TRUE(mWritten.empty()) << "the open block and those after it wait";
    EXPECT_EQ(mHandler.GetState("elapsed-time T", "v"), "           0");
    EXPECT_EQ(mWritten, (std::vector<std::string>{"P1: a|b", "P2: later"}));
}

TEST_F(MetricsHandler, TimersReadBackInMillisecondsThroughElapsedTimeKeys)
{
    mHandler.Feed({{"Play", "1"}});
    mTime.Advance(1234);
    EXPECT_EQ(mHandler.GetState("elapsed-time Play", ""), "        1234");
    EXPECT_EQ(mHandler.GetState("Play", "1"), "1");
    // Setting an elapsed-time key overwrites the timer, here from 1234 to 5000 ms. The text read
    // back is padded on the left to twelve characters.
    mHandler.Feed({{"elapsed-time Play", "5000"}});
    EXPECT_EQ(mHandler.GetState("elapsed-time Play", ""), "        5000");
}

// Written without the fixture because the handler must be destroyed inside the test, before the
// saved file is read. No call follows the time advance, so it is the destructor that finds P1 due.
TEST(MetricsHandlerEnd, DueBlocksAreWrittenAndThePlayTimeSavedAtDestructionAnOpenStatusBlockDropped)
{
    oxMetricsClock::SetCalendarSource(&FixedCalendar);
    TScratchResources resources;
    TFakeTime time(1000);
    std::vector<std::string> written;
    {
        TBlockRecorder handler(&written);
        handler.Feed({{"userdatadir", resources.Root().c_str()},
                      {"begin-elapsed(1)", "P1"},
                      {"end-elapsed(1)", ""},
                      {"begin-status", "Open"},
                      {"add-value", "1"}});
        time.Advance(kMinute);
    }
    oxMetricsClock::SetCalendarSource(nullptr);
    EXPECT_EQ(written, std::vector<std::string>{"P1:"});
    std::ifstream in(resources.Root() + "/time.dat", std::ios::binary);
    uint32_t total = 0;
    in.read(reinterpret_cast<char*>(&total), sizeof total);
    EXPECT_EQ(total, kMinute);
}

} // namespace
} // namespace VT51::Testing
