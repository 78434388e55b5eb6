// The process-wide configuration map: defaults, switches, replacement, the cheat-mode check,
// settings files and reads from a second thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/platform/config.h"
#include "ox/encrypt.h"
#include "ox/platform.h"
#include "support/debug_capture.h"

namespace VT51 {
namespace {

// The map is shared by the whole process, so it is cleared on both sides of a test: before, to
// drop what earlier code stored, and after, to leave nothing for the next test. Clearing removes
// stored values but not entries registered with SetSource, so such a name stays taken afterwards.
class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override { TConfig::Clear(); }
    void TearDown() override { TConfig::Clear(); }
};

TEST_F(ConfigTest, MissingKeyGivesTheDefaultAndIsNotInserted)
{
    EXPECT_EQ(TPlatform::GetConfig("fps", "30"), str("30"));
    // This read would give "30" if the read above had stored its default.
    EXPECT_TRUE(TPlatform::GetConfig("fps").empty());
    // GetConfig without a default answers empty for both an absent key and an empty value;
    // Contains tells the two apart.
    EXPECT_FALSE(TConfig::Contains("fps"));

    TPlatform::SetConfig("fps", "");
    EXPECT_TRUE(TPlatform::GetConfig("fps", "30").empty()) << "a present empty value is not the default";
}

TEST_F(ConfigTest, KeysAreCaseSensitive)
{
    TPlatform::SetConfig("Width", "800");
    EXPECT_EQ(TPlatform::GetConfig("width", "none"), str("none"));
    EXPECT_EQ(TPlatform::GetConfig("Width"), str("800"));
}

TEST_F(ConfigTest, SetConfigReplacesTheValue)
{
    TPlatform::SetConfig("gamename", "first");
    TPlatform::SetConfig("gamename", "second");
    EXPECT_EQ(TPlatform::GetConfig("gamename"), str("second"));
}

TEST_F(ConfigTest, IsEnabledReadsTheValueAsAnInteger)
{
    struct Case
    {
        const char* value;
        bool enabled;
    };
    // Only the leading integer counts, and anything but zero is on: " 7x" reads as 7 and "-1" as
    // -1, while "abc" and the empty text read as 0.
    const Case cases[] = {
        {"0", false}, {"", false}, {"abc", false}, {"1", true}, {"2", true}, {"-1", true}, {" 7x", true},
    };
    for (const Case& c : cases)
    {
        TPlatform::SetConfig("switch", c.value);
        EXPECT_EQ(TPlatform::IsEnabled("switch"), c.enabled) << "value \"" << c.value << '"';
    }
    EXPECT_FALSE(TPlatform::IsEnabled("absent"));
}

TEST_F(ConfigTest, AnEntryMadeWhenReadAnswersItsSourceWhateverIsStored)
{
    // Static because the source registered below stays in the map after this test returns, so it
    // must not refer to a local of the test. The count goes 1 for the first GetConfig, 2 for
    // IsEnabled and 3 for the read after the clear; Contains does not call the source.
    static int sReads = 0;
    TConfig::SetSource("made_when_read", [] { return str::getFormatted("%d", ++sReads); });
    TPlatform::SetConfig("made_when_read", "stored");
    EXPECT_EQ(TPlatform::GetConfig("made_when_read", "absent"), str("1"));
    EXPECT_TRUE(TPlatform::IsEnabled("made_when_read"));
    EXPECT_TRUE(TConfig::Contains("made_when_read"));
    TConfig::Clear();
    EXPECT_EQ(TPlatform::GetConfig("made_when_read"), str("3")) << "an entry made when read outlives a clear";
    EXPECT_EQ(sReads, 3);
}

TEST_F(ConfigTest, CheatCodeWithoutKeyTurnsCheatModeOff)
{
    // Cheat mode starts on, so the "0" read at the end must have been written by the check that
    // setting the code runs.
    TPlatform::SetConfig(TPlatform::kCheatMode, "1");
    TPlatform::SetConfig(kCheatCode, "anything");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("0"));
}

TEST_F(ConfigTest, EachOfTheThreeKeysRerunsTheCheatCheck)
{
    const str key = "abcdefghijkl";
    const str code = TEncrypt(key).EncryptStr("machine-7");

    // The code is the computer id encrypted with the key. The key is set last, so the change from
    // "0" to "1" can come only from setting it, and the change back to "0" only from the new id.
    TPlatform::SetConfig(TPlatform::kComputerId, "machine-7");
    TPlatform::SetConfig(kCheatCode, code);
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("0")) << "no key yet";
    TPlatform::SetConfig(TPlatform::kEncryptionKey, key);
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("1"));
    TPlatform::SetConfig(TPlatform::kComputerId, "machine-8");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("0"));
}

TEST_F(ConfigTest, ReadersOnAnotherThreadSeeWholeValues)
{
    // The loader thread reads an entry while the main thread keeps rewriting it (and adding
    // others). Every value read must be one that was written, whole, and never older than one
    // read before it. Halfway the writer waits until the reader has seen its latest value, so
    // reads and writes are known to interleave however the threads are scheduled.
    constexpr int kWrites = 20000;
    // Each value carries its own check: 3 gives "3=21". The reader takes the number before the "="
    // and rebuilds the text from it, so a cut value such as "3=2" or a mix such as "3=28" does not
    // match.
    auto valueOf = [](int i) { return str::getFormattedUnsafe("%d=%d", i, i * 7); };
    // Written before the reader starts, so the key exists for every read; an answer of "absent"
    // would count as a bad read.
    TPlatform::SetConfig("rewritten", valueOf(0));
    std::atomic<bool> stop{false};
    std::atomic<int> latestSeen{0};
    std::atomic<int> badReads{0};
    std::thread reader([&] {
        int previous = 0;
        while (!stop.load())
        {
            const str value = TPlatform::GetConfig("rewritten", "absent");
            const int written = value.to_int();
            // A smaller number than the one before means an older value came back after a newer
            // one. Equal numbers are fine, as the reader may read several times between two
            // writes.
            if (value != valueOf(written) || written < previous || written >= kWrites)
                ++badReads;
            previous = written;
            latestSeen = written;
            (void)TPlatform::IsEnabled("autoslow");
        }
    });
    // The deadline turns a stuck reader into a failed expectation instead of a test that hangs.
    // The result comes from a fresh look at latestSeen, so a value that arrives just at the
    // deadline still counts.
    auto waitUntilSeen = [&](int value) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (latestSeen.load() < value && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return latestSeen.load() >= value;
    };
    bool overlapped = false;
    for (int i = 1; i < kWrites; ++i)
    {
        TPlatform::SetConfig("rewritten", valueOf(i));
        // The names wrap at 97, so the first 97 rounds insert new entries while the reader is
        // looking up its own, and later rounds replace them without growing the map further.
        TPlatform::SetConfig(str::getFormattedUnsafe("key%d", i % 97), "1");
        if (i == kWrites / 2)
            overlapped = waitUntilSeen(i);
    }
    // No write follows 19999, so the reader is bound to meet it if it keeps running; stopping
    // without this wait could end it on an older value.
    const bool sawTheLast = waitUntilSeen(kWrites - 1);
    // The reader uses this function's locals by reference, so it is stopped and joined before they
    // go. The expectations come after the join: badReads is final by then, and no failure can
    // leave the thread unjoined.
    stop = true;
    reader.join();
    EXPECT_TRUE(overlapped) << "the reader never saw the value written halfway";
    EXPECT_TRUE(sawTheLast) << "the reader never saw the last value";
    EXPECT_EQ(badReads.load(), 0);
}

class SettingsFileTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // The test's own name is part of the path, so two tests of this fixture do not share a
        // folder.
        mFolder = std::filesystem::temp_directory_path() /
                  ("ox_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(mFolder);
        ConfigTest::TearDown();
    }
    // Writes a file into the test's folder and returns the name in the form LoadConfigFile is
    // given here, with "::" before the full path.
    str Write(const char* name, const std::string& content)
    {
        // Binary mode keeps "\n" from being translated on Windows. The stream is a temporary, so
        // the file is flushed and closed at the end of this statement, before a caller loads it.
        std::ofstream(mFolder / name, std::ios::binary) << content;
        return str("::") + (mFolder / name).string().c_str();
    }

    std::filesystem::path mFolder;
};

TEST_F(SettingsFileTest, EveryChildOfTheRootBecomesAnEntry)
{
    // The sample mixes plain text, a comment, an escaped ampersand, an element without text and an
    // attribute. The attribute on fps2 has no effect on its value.
    const str name = Write("settings.xml", "<?xml version=\"1.0\"?>\n"
                                           "<settings>\n"
                                           "  <fps>60</fps>\n"
                                           "  <!-- comments are not entries -->\n"
                                           "  <windowtitle>Kitchen &amp; Co</windowtitle>\n"
                                           "  <nojit/>\n"
                                           "  <fps2 unused=\"x\">1</fps2>\n"
                                           "</settings>\n");
    ASSERT_TRUE(TPlatform::LoadConfigFile(name));
    EXPECT_EQ(TPlatform::GetConfig("fps"), str("60"));
    EXPECT_EQ(TPlatform::GetConfig("windowtitle"), str("Kitchen & Co"));
    EXPECT_TRUE(TConfig::Contains("nojit"));
    EXPECT_TRUE(TPlatform::GetConfig("nojit", "unset").empty()) << "an element without text gives the empty value";
    EXPECT_EQ(TPlatform::GetConfig("fps2"), str("1"));
    // The file names no cheat key and SetUp cleared the map, so this "0" was written by the check
    // that follows a successful load.
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("0")) << "the cheat-mode check ran";
}

TEST_F(SettingsFileTest, LaterDuplicatesWin)
{
    ASSERT_TRUE(TPlatform::LoadConfigFile(Write("settings.xml", "<s><fps>30</fps><fps>60</fps></s>")));
    EXPECT_EQ(TPlatform::GetConfig("fps"), str("60"));
}

TEST_F(SettingsFileTest, MissingOrMalformedFileSetsNothing)
{
    Testing::TDebugCapture capture;
    EXPECT_FALSE(TPlatform::LoadConfigFile(str("::") + (mFolder / "absent.xml").string().c_str()));
    EXPECT_EQ(capture.Text(), "") << "a game may ship without a settings file";
    // The root is never closed, but the fps element before the break is complete. This shows that
    // entries are not taken one by one while the file is still being parsed.
    const str bad = Write("bad.xml", "<settings><fps>60</fps>");
    EXPECT_FALSE(TPlatform::LoadConfigFile(bad));
    const std::vector<std::string> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u) << capture.Text();
    // Only the text up to the reason is compared, which leaves the wording of the parser's own
    // error open.
    EXPECT_NE(lines[0].find(std::string("Warning: settings file ") + bad.get_utf8() + " could not be read: "),
              std::string::npos)
        << lines[0];
    EXPECT_FALSE(TConfig::Contains("fps"));
    // The map was cleared in SetUp, so an absent key, rather than "0", shows that a failed load
    // stops before the check.
    EXPECT_FALSE(TConfig::Contains(TPlatform::kCheatMode)) << "the cheat-mode check does not run";
}

TEST_F(SettingsFileTest, DeeplyNestedFileIsRefusedBeforeParsing)
{
    std::string deep = "<settings><fps>60</fps>";
    for (int i = 0; i < 10000; ++i)
        deep += "<x>";
    const str name = Write("settings.xml", deep);
    Testing::TDebugCapture capture;
    EXPECT_FALSE(TPlatform::LoadConfigFile(name));
    // Two messages are expected: this one from the XML side, and the settings loader's own warning
    // with the reason repeated in it.
    EXPECT_TRUE(capture.Contains(std::string("XML document ") + name.get_utf8() +
                                 " nests elements deeper than 256 (line 1); it is not read"))
        << capture.Text();
    EXPECT_TRUE(capture.Contains(std::string("Warning: settings file ") + name.get_utf8() +
                                 " could not be read: Elements nested deeper than 256"))
        << capture.Text();
    EXPECT_FALSE(TConfig::Contains("fps")) << "nothing of the file is taken";
}

} // namespace
} // namespace VT51
