// The game's keys pressed on a real keyboard: the program in a window of an X server of the
// test's own, its keys sent through the server's test extension as a keyboard sends them, while
// the feed feeds/keys_through_the_window.feed plays the clicks and marks what the keys did. A new
// player's name is typed straight into the name dialog and Return creates it (no click into the
// field first), the keypad's Enter is the profile list's OK; in level 1 Escape pauses; once the
// level was left, Escape on the main menu opens nothing over it and on Options it is OK; a second
// name dialog, opened after those, still has the keyboard at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "background_program.h"
#include "sample_folder.h"
#include "x11_client.h"
#include "xvfb_server.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameTitle = "Vellop";
constexpr int kKeysRunSeconds = 300;

const std::string kKeysFeed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/keys_through_the_window.feed";
// The feed's lines that wait for the keys (as its comments say).
constexpr int kNameDialog = 8, kProfileMade = 9, kComic = 10, kLevelPlays = 16, kMenuAfterALevel = 18,
              kNothingOverTheMenu = 19, kOptions = 21, kBackFromOptions = 22, kSecondNameDialog = 26,
              kSecondProfileMade = 27;

class GameKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
        ASSERT_FALSE(mServer.Display().empty()) << "Xvfb could not be started (scripts/install-deps installs it)";
        ASSERT_TRUE(mClient.Connected());
    }

    // Waits until the feed played the line; false when it failed or the time ran out.
    bool Reached(int line)
    {
        return mProgram->WaitForOutput("Feed plays " + kKeysFeed + ":" + std::to_string(line) + ":", kKeysRunSeconds,
                                       "Feed failed");
    }

    TXvfbServer mServer{1024, 768};
    TX11Client mClient{mServer.Display()};
    TSampleFolder mFolder{"assets", "vellop"};
    std::unique_ptr<TBackgroundProgram> mProgram;
};

TEST_F(GameKeys, EnterConfirmsANameTypedAtOnceAndEscapeAfterALevelOpensNothingOverTheMenus)
{
    mProgram = std::make_unique<TBackgroundProgram>(
        mFolder, "OX_FEED='" + kKeysFeed + "' " + OnXServer(mServer.Display()), kKeysRunSeconds + 60);
    ASSERT_TRUE(Reached(kNameDialog)) << mProgram->Output();
    const TX11Client::TWindowId window = mClient.FindWindow(kGameTitle);
    ASSERT_NE(window, 0u) << "no window titled " << kGameTitle;

    // Typed as the dialog opens: the field has the keyboard; Return is Create.
    mClient.Type(window, "ada");
    mClient.Key(window, "Return");
    ASSERT_TRUE(Reached(kProfileMade)) << "Return made no profile \"ada\"\n" << mProgram->Output();
    mClient.Key(window, "KP_Enter");
    ASSERT_TRUE(Reached(kComic)) << "the keypad's Enter did not press OK\n" << mProgram->Output();

    ASSERT_TRUE(Reached(kLevelPlays)) << mProgram->Output();
    mClient.Key(window, "Escape");
    ASSERT_TRUE(Reached(kMenuAfterALevel)) << "Escape did not pause the level\n" << mProgram->Output();

    mClient.Key(window, "Escape");
    ASSERT_TRUE(Reached(kNothingOverTheMenu)) << "Escape on the main menu opened something over it\n"
                                              << mProgram->Output();
    ASSERT_TRUE(Reached(kOptions)) << mProgram->Output();
    mClient.Key(window, "Escape");
    ASSERT_TRUE(Reached(kBackFromOptions)) << "Escape on Options did not go back to the menu\n" << mProgram->Output();

    // The name dialog again, after the dialogs and screens before it: typed at once, the keypad's
    // Enter is Create.
    ASSERT_TRUE(Reached(kSecondNameDialog)) << mProgram->Output();
    mClient.Type(window, "bo");
    mClient.Key(window, "KP_Enter");
    ASSERT_TRUE(Reached(kSecondProfileMade)) << "the second name dialog made no profile \"bo\"\n" << mProgram->Output();

    const TClosedRun closed = CloseByTheWindow(*mProgram, mServer.Display(), kGameTitle, 30);
    EXPECT_TRUE(closed.endedInTime) << closed.run.output;
    EXPECT_EQ(closed.run.status, 0) << closed.run.output;
    EXPECT_FALSE(HasSanitizerReport(closed.run.output)) << closed.run.output;
}

} // namespace
} // namespace VT51::Testing
