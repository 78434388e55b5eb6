// The process-wide configuration map: defaults, switches, replacement, the cheat-mode check,
// settings files and reads from a second thread.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/platform/config.h"
#include "ox/encrypt.h"
#include "ox/platform.h"
#include "support/debug_capture.h"

namespace VT51 {
namespace {

class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override { TConfig::Clear(); }
    void TearDown() override { TConfig::Clear(); }
};

TEST_F(ConfigTest, MissingKeyGivesTheDefaultAndIsNotInserted)
{
    EXPECT_EQ(TPlatform::GetConfig("fps", "30"), str("30"));
    EXPECT_TRUE(TPlatform::GetConfig("fps").empty());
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

TEST_F(ConfigTest, CheatCodeWithoutKeyTurnsCheatModeOff)
{
    TPlatform::SetConfig(TPlatform::kCheatMode, "1");
    TPlatform::SetConfig(kCheatCode, "anything");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("0"));
}

TEST_F(ConfigTest, EachOfTheThreeKeysRerunsTheCheatCheck)
{
    const str key = "abcdefghijkl";
    const str code = TEncrypt(key).EncryptStr("machine-7");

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
    // The loader thread reads switches while the main thread keeps writing entries.
    std::atomic<bool> stop{false};
    std::atomic<int> badReads{0};
    std::thread reader([&] {
        while (!stop.load())
        {
            const str value = TPlatform::GetConfig("current_sprite_count", "0");
            if (value.to_int() < 0) ++badReads;
            (void)TPlatform::IsEnabled("autoslow");
        }
    });
    for (int i = 0; i < 20000; ++i)
    {
        TPlatform::SetConfig("current_sprite_count", str::getFormattedUnsafe("%d", i));
        TPlatform::SetConfig(str::getFormattedUnsafe("key%d", i % 97), "1");
    }
    stop = true;
    reader.join();
    EXPECT_EQ(badReads.load(), 0);
    EXPECT_EQ(TPlatform::GetConfig("current_sprite_count"), str("19999"));
}

class SettingsFileTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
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
    str Write(const char* name, const std::string& content)
    {
        std::ofstream(mFolder / name, std::ios::binary) << content;
        return str("::") + (mFolder / name).string().c_str();
    }

    std::filesystem::path mFolder;
};

TEST_F(SettingsFileTest, EveryChildOfTheRootBecomesAnEntry)
{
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
    const str bad = Write("bad.xml", "<settings><fps>60</fps>");
    EXPECT_FALSE(TPlatform::LoadConfigFile(bad));
    const std::vector<std::string> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u) << capture.Text();
    EXPECT_NE(lines[0].find(std::string("Warning: settings file ") + bad.get_utf8() + " could not be read: "),
              std::string::npos)
        << lines[0];
    EXPECT_FALSE(TConfig::Contains("fps"));
    EXPECT_FALSE(TConfig::Contains(TPlatform::kCheatMode)) << "the cheat-mode check does not run";
}

} // namespace
} // namespace VT51
