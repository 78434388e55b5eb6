// The session record: timer commands and their read-back, the play time kept in "time.dat",
// and the computer-details records.
#include "core/metrics/game_data.h"
#include "metrics/metrics_fixture.h"
#include "support/debug_capture.h"
#include "support/full_disk.h"

namespace VT51::Testing {
namespace {

// Follows TGameData through its timers, its saved play time and its records on the computer.
// UpdateTime starts, stops, restarts or sets a named timer, and FindTimerMs and GetTime read it
// back. LoadElapsedTime takes the earlier total from time.dat and SaveElapsedTime writes that
// total plus the session's time, so SetPath has to come before both. The computer's details are
// written when the object is destroyed, which is why those tests keep it in an inner block.
class GameData : public MetricsTest
{
protected:
    int TimerMs(const char* name) const
    {
        // Returns -1 for a timer that does not exist. Looking it up this way does not create it,
        // unlike reading an elapsed-time key through GetTime.
        int32_t ms = -1;
        return mData.FindTimerMs(str(name), &ms) ? ms : -1;
    }
    std::string Read(const char* key, const char* value = "given")
    {
        return mData.GetTime(str(key), str(value)).get_utf8();
    }

    TGameData mData;
};

TEST_F(GameData, StartStopAndRestartCommands)
{
    mData.UpdateTime(str("Play"), str("1"));
    mTime.Advance(300);
    mData.UpdateTime(str("Play"), str("1")); // already running: started once
    mTime.Advance(200);
    EXPECT_EQ(TimerMs("Play"), 500);
    mData.UpdateTime(str("Play"), str("0"));
    mTime.Advance(1000);
    EXPECT_EQ(TimerMs("Play"), 500) << "stopped at the elapsed time";
    mData.UpdateTime(str("Play"), str("0"));
    EXPECT_EQ(TimerMs("Play"), 500) << "a stopped timer is left alone";

    mData.UpdateTime(str("Play"), str("yes")); // resumes, keeping its time
    mTime.Advance(100);
    EXPECT_EQ(TimerMs("Play"), 600);
    // The text after the word restart does not matter, and the 600 ms gathered so far are dropped.
    mData.UpdateTime(str("Play"), str("restart now"));
    mTime.Advance(40);
    EXPECT_EQ(TimerMs("Play"), 40) << "restarted from zero while running";
}

TEST_F(GameData, ElapsedTimeKeysSetAndReadTimers)
{
    mData.UpdateTime(str("Play"), str("1"));
    mData.UpdateTime(str("elapsed-time Play"), str("5000"));
    mTime.Advance(700);
    // The 700 ms that passed add nothing, since setting a time also stops the timer. The number is
    // right-aligned to 12 characters, here eight spaces and four digits.
    EXPECT_EQ(Read("elapsed-time Play"), "        5000") << "set and stopped";
    EXPECT_EQ(Read("elapsed-time_Play"), "        5000") << "any separator character";

    EXPECT_EQ(TimerMs("Unseen"), -1);
    EXPECT_EQ(Read("elapsed-time Unseen"), "           0");
    EXPECT_EQ(TimerMs("Unseen"), 0) << "made by reading it";

    EXPECT_EQ(Read("level", "7"), "7") << "other keys answer the value given";
}

TEST_F(GameData, AnElapsedTimeKeyWithoutATimerNameTouchesNoTimer)
{
    // One key ends before the separator and one right after it; neither leaves a name, so both are
    // treated like ordinary keys and answer the value given.
    for (const char* key : {"elapsed-time", "elapsed-time "})
    {
        mData.UpdateTime(str(key), str("5000"));
        EXPECT_EQ(Read(key, "given"), "given") << key;
    }
    EXPECT_EQ(TimerMs(""), -1);
    EXPECT_EQ(TimerMs("elapsed-time"), -1);
}

TEST_F(GameData, PlayTimeAddsUpOverRunsInTimeDat)
{
    WriteTimeFile(600000);
    mData.SetPath(Folder());
    mData.LoadElapsedTime();
    EXPECT_EQ(mData.PreviousTotal(), 600000u);
    mTime.Advance(2500);
    EXPECT_EQ(mData.SessionTime(), 2500);
    // 600000 from earlier runs plus 2500 of this one.
    EXPECT_EQ(mData.ElapsedTime(), 602500u);
    mData.SaveElapsedTime();
    EXPECT_EQ(ReadFile("time.dat").size(), 4u);
    EXPECT_EQ(ReadTimeFile(), 602500u);
}

TEST_F(GameData, ATimeDatOfAnyOtherSizeThanFourBytesIsNotTakenAsTheTotal)
{
    mData.SetPath(Folder());
    mData.LoadElapsedTime();
    EXPECT_EQ(mData.PreviousTotal(), 0u);
    // The sizes lie on both sides of four, down to an empty file; each must give a total of 0 and
    // a message with the actual size.
    for (const std::string bytes :
         {"", "\x01", "\x01\x02", "\x01\x02\x03", "\x01\x02\x03\x04\x05", "<?xml version=\"1.0\"?><damaged/>"})
    {
        WriteFile("time.dat", bytes);
        TDebugCapture debug;
        mData.LoadElapsedTime();
        EXPECT_EQ(mData.PreviousTotal(), 0u) << bytes.size() << " bytes";
        EXPECT_TRUE(debug.Contains("time.dat holds " + std::to_string(bytes.size()) +
                                   " bytes instead of 4; the "
                                   "earlier play time is not known."))
            << debug.Text();
    }
}

TEST_F(GameData, AFullDiskLeavesTimeDatAsItWas)
{
    WriteTimeFile(600000);
    mData.SetPath(Folder());
    mData.LoadElapsedTime();
    mTime.Advance(2500);
    {
        // Not one byte more fits: the old file must not be emptied or cut.
        TFullDisk full(0);
        mData.SaveElapsedTime();
    }
    EXPECT_EQ(ReadFile("time.dat").size(), 4u);
    EXPECT_EQ(ReadTimeFile(), 600000u);
    // With room on the disk again the same object saves the full total, so the failed attempt cost
    // no play time.
    mData.SaveElapsedTime();
    EXPECT_EQ(ReadTimeFile(), 602500u);
}

TEST_F(GameData, SpecsBecomeAFieldNameRecordAndAValueRecordAtDestruction)
{
    TPlatform::SetConfig("specs", "<specs><cpu>arm</cpu><ram>256</ram><gpu/></specs>");
    {
        TGameData data;
        data.SetPath(Folder());
    }
    // 256 begins with a digit and stays bare, while the empty gpu element still gets a quoted
    // empty field, which keeps names and values in matching columns.
    EXPECT_EQ(Log(), Record("ComputerSpecFields", 0, ",\"cpu\",\"ram\",\"gpu\"") +
                         Record("ComputerSpecs", 0, ",\"arm\",256,\"\""));
    EXPECT_EQ(TPlatform::GetConfig(str("getspecs")), Folder());
}

TEST_F(GameData, SpecsThatAreNotXmlWriteNoRecords)
{
    // Plain text, a wrongly closed element, and a declaration with no root element.
    for (const char* specs : {"not xml at all", "<specs><cpu>arm</specs>", "<?xml version=\"1.0\"?>"})
    {
        TPlatform::SetConfig("specs", specs);
        // Declared outside the inner block so that it is still capturing when the object is
        // destroyed and reports the text.
        TDebugCapture debug;
        {
            TGameData data;
            data.SetPath(Folder());
        }
        EXPECT_EQ(Log(), "") << specs;
        EXPECT_TRUE(debug.Contains("not XML")) << specs << ": " << debug.Text();
    }
}

} // namespace
} // namespace VT51::Testing
