// The game's keys pressed on a real keyboard: the program in a window of an X server of the
// test's own, its keys sent through the server's test extension as a keyboard sends them, while
// the feed feeds/keys_through_the_window.feed plays the clicks and marks ("# keys: ...") the lines
// that wait for the screen a key is pressed on and for what the key did. A new player's name is
// typed straight into the name dialog and Return creates it (no click into the field first), the
// keypad's Enter is the profile list's OK; Escape on the comic is its Next; on level 1's start
// panel Escape opens nothing over it and Start still starts the level, where Escape pauses; once
// the level was left, Escape on the main menu opens nothing over it, on Options it is OK, on Help
// and on Credits it is Back to the menu, which then takes taps; a second name dialog, opened after
// those, still has the keyboard at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// The number of the feed's line marked "# keys: <mark>", or 0.
int MarkedLine(const std::string& mark)
{
    const std::string marker = "# keys: ";
    std::ifstream feed(kKeysFeed);
    std::string text;
    for (int number = 1; std::getline(feed, text); ++number)
    {
        const size_t at = text.find(marker);
        if (at != std::string::npos && text.substr(at + marker.size()) == mark)
            return number;
    }
    return 0;
}

class GameKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
        ASSERT_FALSE(mServer.Display().empty()) << "Xvfb could not be started (scripts/install-deps installs it)";
        ASSERT_TRUE(mClient.Connected());
    }

    // Waits until the feed played the line marked so; false when it failed or the time ran out.
    bool Reached(const std::string& mark)
    {
        const int line = MarkedLine(mark);
        EXPECT_NE(line, 0) << "no line of " << kKeysFeed << " is marked \"# keys: " << mark << "\"";
        return line != 0 && mProgram->WaitForOutput("Feed plays " + kKeysFeed + ":" + std::to_string(line) + ":",
                                                    kKeysRunSeconds, "Feed failed");
    }

    TXvfbServer mServer{1024, 768};
    TX11Client mClient{mServer.Display()};
    TSampleFolder mFolder{"assets", "vellop"};
    std::unique_ptr<TBackgroundProgram> mProgram;
};

TEST_F(GameKeys, EnterConfirmsANameTypedAtOnceAndEscapeTakesEachScreensWayBack)
{
    mProgram = std::make_unique<TBackgroundProgram>(
        mFolder, "OX_FEED='" + kKeysFeed + "' " + OnXServer(mServer.Display()), kKeysRunSeconds + 60);
    ASSERT_TRUE(Reached("the name dialog")) << mProgram->Output();
    const TX11Client::TWindowId window = mClient.FindWindow(kGameTitle);
    ASSERT_NE(window, 0u) << "no window titled " << kGameTitle;

    // Typed as the dialog opens: the field has the keyboard; Return is Create.
    mClient.Type(window, "ada");
    mClient.Key(window, "Return");
    ASSERT_TRUE(Reached("the profile made")) << "Return made no profile \"ada\"\n" << mProgram->Output();
    mClient.Key(window, "KP_Enter");
    ASSERT_TRUE(Reached("the list's OK")) << "the keypad's Enter did not press OK\n" << mProgram->Output();

    ASSERT_TRUE(Reached("the comic takes input")) << mProgram->Output();
    mClient.Key(window, "Escape");
    ASSERT_TRUE(Reached("the comic's Next")) << "Escape on the comic did not turn its page\n" << mProgram->Output();

    // Escape on the start panel: nothing, and then Start starts the level.
    ASSERT_TRUE(Reached("the start panel")) << mProgram->Output();
    mClient.Key(window, "Escape");
    ASSERT_TRUE(Reached("nothing over the start panel")) << "Escape on the start panel opened or closed a panel\n"
                                                         << mProgram->Output();
    ASSERT_TRUE(Reached("the level plays")) << "Start did not start the level\n" << mProgram->Output();
    mClient.Key(window, "Escape");
    ASSERT_TRUE(Reached("the menu after a level")) << "Escape did not pause the level\n" << mProgram->Output();

    mClient.Key(window, "Escape");
    ASSERT_TRUE(Reached("nothing over the menu")) << "Escape on the main menu opened something over it\n"
                                                  << mProgram->Output();
    // Each screen's Escape leads to the menu, which takes the feed's next tap: no panel over it,
    // no black screen left in its place.
    const struct
    {
        const char* screen;
        const char* mark;
        const char* backMark;
    } screens[] = {{"Options", "options", "back from options"},
                   {"Help", "help", "back from help"},
                   {"Credits", "credits", "back from credits"}};
    for (const auto& screen : screens)
    {
        ASSERT_TRUE(Reached(screen.mark)) << screen.screen << " did not open\n" << mProgram->Output();
        mClient.Key(window, "Escape");
        ASSERT_TRUE(Reached(screen.backMark)) << "Escape on " << screen.screen << " did not go back to the menu\n"
                                              << mProgram->Output();
    }

    // The name dialog again, after the dialogs and screens before it: typed at once, the keypad's
    // Enter is Create.
    ASSERT_TRUE(Reached("the second name dialog")) << mProgram->Output();
    mClient.Type(window, "bo");
    mClient.Key(window, "KP_Enter");
    ASSERT_TRUE(Reached("the second profile made")) << "the second name dialog made no profile \"bo\"\n"
                                                    << mProgram->Output();

    const TClosedRun closed = CloseByTheWindow(*mProgram, mServer.Display(), kGameTitle, 30);
    EXPECT_TRUE(closed.endedInTime) << closed.run.output;
    EXPECT_EQ(closed.run.status, 0) << closed.run.output;
    EXPECT_FALSE(HasSanitizerReport(closed.run.output)) << closed.run.output;
}

} // namespace
} // namespace VT51::Testing
