// Where the game finds its asset folder, started as a player starts it from a desktop: a copy of
// the folder under any name, named on the command line from another working folder; no folder
// named, from a folder holding another program's settings (the source tree's assets); and a
// named folder that is not the game's, which ends the program at once with one line and a failure
// status; and the engine's sample started beside its asset folder, which plays that folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "background_program.h"
#include "sample_folder.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kStartSeconds = 240;
constexpr const char* kNobodyGreeted = "Main menu: no profile yet";

// Runs the game from the start place until its main menu greets nobody, then ends it.
TProgramRun RunToTheMainMenu(const TSampleFolder& folder, const TStartPlace& place)
{
    TBackgroundProgram program(folder, UnwatchedRun(), kStartSeconds + 30, place);
    const bool menu = program.WaitForOutput(kNobodyGreeted, kStartSeconds);
    TProgramRun run = program.Stop();
    EXPECT_TRUE(menu) << "no main menu\n" << run.output;
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    EXPECT_EQ(run.output.find("String table strings.xml not found"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("did not run"), std::string::npos) << run.output;
    return run;
}

class GameStartFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
        fs::create_directories(mElsewhere);
    }
    TSampleFolder mFolder{"assets", "vellop"};
    // A working folder that holds nothing of the game's.
    const fs::path mElsewhere = mFolder.Root() / "elsewhere";
};

TEST_F(GameStartFolder, ACopyUnderAnyNameNamedOnTheCommandLineReachesTheMainMenu)
{
    const fs::path copy = mFolder.Root() / "kitchen copy";
    fs::rename(mFolder.Assets(), copy);
    RunToTheMainMenu(mFolder, TStartPlace{mElsewhere.string(), "'" + copy.string() + "'"});
}

TEST_F(GameStartFolder, WithoutAFolderNamedItTakesTheSourceTreesAssetsNotAnotherProgramsSettings)
{
    // The working folder and its "assets" hold another program's settings, not the game's mark.
    fs::create_directories(mElsewhere / "assets");
    for (const fs::path& settings : {mElsewhere / "settings.xml", mElsewhere / "assets/settings.xml"})
        fs::copy_file(fs::path(OX_TEST_SOURCE_DIR) / "samples/assets/settings.xml", settings);
    const TProgramRun run = RunToTheMainMenu(mFolder, TStartPlace{mElsewhere.string(), ""});
    EXPECT_NE(run.output.find("Asset folder: " + fs::canonical(fs::path(OX_TEST_SOURCE_DIR) / "assets").string() +
                              " (the source tree's)\n"),
              std::string::npos)
        << run.output;
}

TEST_F(GameStartFolder, ANamedFolderWithoutTheGamesSettingsEndsAtOnceWithOneLine)
{
    struct Case
    {
        std::string folder;
    };
    for (const Case& c : {Case{"/nonexistent"}, Case{mElsewhere.string()}})
    {
        SCOPED_TRACE(c.folder);
        const TProgramRun run = RunProgram(mFolder, "", 60, TStartPlace{mFolder.Root().string(), "'" + c.folder + "'"});
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "Cannot start: no asset folder (holding settings.xml and vellop.assets) in " + c.folder +
                                  " (named on the command line)\n");
    }
}

TEST(SampleStartFolder, StartedBesideItsAssetsItPlaysThemAndNamesThem)
{
    // The layout the engine's sample documented: the program started in the folder that holds
    // its assets. This copy's main script ends the program at once, which the source tree's
    // (which shows its dialog and waits) never does.
    ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath() << " is not built";
    TSampleFolder folder;
    folder.Replace("scripts/mainloop.lua", "return function()\n  QuitGame('the copy beside the program')\nend\n");
    const TProgramRun run =
        RunProgram(folder, "OX_EXIT_AFTER_FRAMES=600", 120, TStartPlace{folder.Root().string(), ""});
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_NE(
        run.output.find("Asset folder: " + fs::canonical(folder.Assets()).string() + " (in the working folder)\n"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Sample: quitting (the copy beside the program)"), std::string::npos) << run.output;
}

} // namespace
} // namespace VT51::Testing
