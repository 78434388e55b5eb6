// What reaches the configuration at start: the settings file, the command line's switches and
// the platform object's own entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "ox/file.h"
#include "ox/oxentry.h"
#include "ox/platform.h"
#include "sdl/handheld_services.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"

namespace VT51::Testing {
namespace {

// These tests read configuration entries through the static TPlatform::GetConfig once one or more
// sources have had their turn. TScratchResources comes first and can hold a settings file, which
// oxVTInit turns into entries. This helper hands a made-up command line to oxSetGameRoutines, and
// constructing a TScratchPlatform afterwards adds entries or replaces those already there, so the
// order of the steps decides which value is read. The last two tests turn to the platform object
// itself, through TPlatform::GetInstance.
void RecordCommandLine(std::vector<std::string> arguments)
{
    // The pointers lead into the by-value strings, which end with this function, and no null
    // pointer follows the last one, so the count is the only bound.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    oxSetGameRoutines(int(argv.size()), argv.data(), nullptr, nullptr, nullptr, nullptr, nullptr, false);
}

TEST(StartupConfig, SettingsFileEntriesAndBuildLine)
{
    TScratchResources resources;
    resources.WriteFile("assets/settings.xml",
                        "<settings><fps>60</fps><memorymax>5</memorymax><empty/><title>A &amp; B</title></settings>");
    TDebugCapture capture;
    oxVTInit();
    EXPECT_TRUE(capture.Contains("Vantor build version 5.0.12.0"));
    EXPECT_EQ(TPlatform::GetConfig("fps"), "60");
    EXPECT_EQ(TPlatform::GetConfig("title"), "A & B");
    // An empty element still makes an entry; without one the default "absent" would come back.
    EXPECT_EQ(TPlatform::GetConfig("empty", "absent"), "");
    EXPECT_EQ(TPlatform::GetConfig("memorymax"), "5");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), "0") << "the check ran with no code";

    // The file's memorymax of 5 holds up to here. Once the platform object exists the same key
    // reads 536870912, which is 512 * 1024 * 1024, so the file does not have the last word on it.
    RecordCommandLine({"vellop"});
    TScratchPlatform platform;
    EXPECT_EQ(TPlatform::GetConfig("memorymax"), "536870912");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kVirtualVRAM), "54525952");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kComputerId).bytes(), 16);
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kGameName), "test_shell");
}

TEST(StartupConfig, ProgramStartedInsideTheAssetFolderUsesTheFolderAbove)
{
    TScratchResources resources;
    resources.WriteFile("assets/settings.xml", "<settings><where>root</where></settings>");
    // If the move fails the test has to stop, since the check below would say nothing about
    // starting inside the folder.
    ASSERT_EQ(chdir((resources.Root() + "/assets").c_str()), 0);
    oxVTInit();
    EXPECT_EQ(TPlatform::GetConfig("where"), "root");
}

// In the first test oxVTInit left kCheatMode at "0"; with no file to read, even that entry is not
// written and the caller's default comes back.
TEST(StartupConfig, MissingSettingsFileSetsNothing)
{
    TScratchResources resources;
    oxVTInit();
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode, "unset"), "unset");
}

TEST(StartupConfig, CommandLineIsJoinedAndCheatCodeTakenAfterTheSeparator)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* commandLine;
        const char* cheatCode; // null: no entry
    };
    // A bare --cheat makes no entry, while --cheat= makes one with an empty value. In the third
    // case only the outcome is fixed: LATER is what remains.
    const Case cases[] = {
        {{"/bin/vellop"}, "/bin/vellop", nullptr},
        {{"/bin/vellop", "--cheat=ABCD"}, "/bin/vellop --cheat=ABCD", "ABCD"},
        {{"vellop", "x--cheat:KEY", "--cheat=LATER"}, "vellop x--cheat:KEY --cheat=LATER", "LATER"},
        {{"vellop", "--cheat"}, "vellop --cheat", nullptr},
        {{"vellop", "--cheat="}, "vellop --cheat=", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.commandLine);
        TScratchResources resources;
        // The fourth case expects no cheat entry right after the third left LATER, so nothing may
        // carry over from case to case.
        RecordCommandLine(c.arguments);
        EXPECT_EQ(gGameRoutines.mCommandLine, c.commandLine);
        EXPECT_EQ(TPlatform::GetConfig(kCheatCode, "<none>"), c.cheatCode ? c.cheatCode : "<none>");
        EXPECT_EQ(TPlatform::GetConfig(TPlatform::kScriptJITDisable), "1");
    }
}

TEST(StartupConfig, UrlAndStringTestSwitchesReachTheConfigurationWithThePlatformObject)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* url; // null: no entry
        bool stringTest;
    };
    // The address ends with its own argument ("more" is not joined to it), and the two switches
    // work in either order.
    const Case cases[] = {
        {{"vellop", "-url=http://a.example/x", "more"}, "http://a.example/x", false},
        {{"vellop", "--stringtest", "-url=host"}, "host", true},
        {{"vellop", "-url=host", "--stringtest"}, "host", true},
        {{"vellop", "-url="}, "", false},
        {{"vellop"}, nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.back());
        TScratchResources resources;
        RecordCommandLine(c.arguments);
        TScratchPlatform platform;
        EXPECT_EQ(TPlatform::GetConfig(TPlatform::kDownloadURL, "<none>"), c.url ? c.url : "<none>");
        EXPECT_EQ(TPlatform::IsEnabled("stringtest"), c.stringTest);
    }
}

TEST(StartupConfig, PlatformObjectAnswersTimeRandomNumbersAndTasks)
{
    TScratchResources resources;
    RecordCommandLine({"vellop"});
    TScratchPlatform scratch;
    TPlatform* platform = TPlatform::GetInstance();
    ASSERT_NE(platform, nullptr);
    for (int i = 0; i < 1000; ++i)
    {
        const float f = platform->RandFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_NE(platform->GetTaskList(), nullptr);
    EXPECT_EQ(platform->StringFromClipboard(), "");
    EXPECT_FALSE(platform->StringToClipboard("x"));
    EXPECT_TRUE(platform->GetDisplayReady());
    EXPECT_TRUE(TFile::Exists("__systemcursor__.png"));
}

// The opener lambda captures nothing, so it records through this global. The test compares the
// whole list, so another test that records here must empty it first.
std::vector<std::string> gOpened;

TEST(StartupConfig, BrowserGetsTheEscapedAddress)
{
    TScratchResources resources;
    RecordCommandLine({"vellop"});
    TScratchPlatform scratch;
    oxSetBrowserOpener([](const str& address) { gOpened.push_back(address.get_utf8()); });
    TDebugCapture capture;
    // The two bytes of the accented letter become %C3%A9 and the space %20, while ?, =, & and the
    // ready-made %41 pass unchanged.
    TPlatform::GetInstance()->OpenBrowser("http://a.example/caf\xc3\xa9 menu?x=1&y=%41");
    oxSetBrowserOpener(nullptr);
    EXPECT_EQ(gOpened, std::vector<std::string>{"http://a.example/caf%C3%A9%20menu?x=1&y=%41"});
    EXPECT_TRUE(capture.Contains("TPlatformData::OpenBrowser: URL = http://a.example/caf%C3%A9%20menu"));
}

} // namespace
} // namespace VT51::Testing
