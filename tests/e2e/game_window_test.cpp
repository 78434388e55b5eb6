// The game in a window of an X server of the test's own with a wide display (2048 x 1152, no
// window manager), as a player sizes it and switches it to full screen: on the Options screen
// (the feed feeds/options_screen.feed opens it) the window is resized to 1.5 times the logical
// screen and then to a wider shape, and grabbed each time: the picture fills the window
// uniformly, centred, with black borders where the shapes differ. A click on the full-screen box
// where the scaled window shows it switches to full screen on the display (borders left and
// right), a click there again gives the window back the size it had, and a third click chooses
// full screen again; the next start opens full screen with the box ticked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "background_program.h"
#include "sample_folder.h"
#include "x11_client.h"
#include "xvfb_server.h"
#include "xwd_image.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kDisplayWidth = 2048;
constexpr int kDisplayHeight = 1152;
constexpr const char* kTitle = "Vellop";
constexpr int kWindowRunSeconds = 180;
// The full-screen box of the Options screen (52 x 52) and a stretch of its panel's plain cream, on
// the 1024 x 768 logical screen, and the colours the asset pack draws them in.
constexpr int kBoxX = 280, kBoxY = 450, kBoxSize = 52;
constexpr int kCreamX = 260, kCreamY = 600;
constexpr uint32_t kPanelCream = 0xfaf0d7;

const std::string kOptionsFeed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/options_screen.feed";
// The feed's lines (as its comments say).
constexpr int kOptionsShown = 5, kWentFullScreen = 6, kLeftFullScreen = 7, kFullScreenAgain = 8;

// Where the logical screen shows in a window of a size.
struct TFit
{
    double scale, x, y;
    int WindowX(double logicalX) const { return int(x + logicalX * scale); }
    int WindowY(double logicalY) const { return int(y + logicalY * scale); }
};

TFit FitInto(int width, int height)
{
    const double scale = std::min(width / 1024.0, height / 768.0);
    return TFit{scale, (width - 1024 * scale) / 2, (height - 768 * scale) / 2};
}

bool NearColour(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 12)
            return false;
    return true;
}

// Pixels of the box's green tick in the grab.
int TickPixels(const TXwdImage& shot)
{
    const TFit fit = FitInto(shot.width, shot.height);
    int green = 0;
    for (int y = fit.WindowY(kBoxY); y < fit.WindowY(kBoxY + kBoxSize); ++y)
        for (int x = fit.WindowX(kBoxX); x < fit.WindowX(kBoxX + kBoxSize); ++x)
        {
            const uint32_t rgb = shot.At(x, y);
            const int r = int(rgb >> 16 & 0xff), g = int(rgb >> 8 & 0xff), b = int(rgb & 0xff);
            if (g > r + 60 && g > b + 40)
                ++green;
        }
    return green;
}

// The black columns beside the picture, and the panel's cream where the fit puts it: the first
// thing a grab of the Options screen shows wrong, or empty when it shows it fitted.
std::string FitMismatch(const TXwdImage& shot)
{
    if (shot.width <= 0 || shot.height <= 0)
        return "no grab";
    const TFit fit = FitInto(shot.width, shot.height);
    for (int x : {kCreamX, kCreamX + 500})
        if (!NearColour(shot.At(fit.WindowX(x), fit.WindowY(kCreamY)), kPanelCream))
            return "no panel at the logical point " + std::to_string(x) + "," + std::to_string(kCreamY);
    const int border = int(fit.x) - 1;
    for (int y = 0; border > 0 && y < shot.height; y += std::max(1, shot.height / 8))
        if (shot.At(0, y) != 0 || shot.At(border, y) != 0 || shot.At(shot.width - 1 - border, y) != 0)
            return "no black border at row " + std::to_string(y);
    if (shot.At(int(fit.x) + 2, shot.height / 2) == 0)
        return "the picture does not start where the border ends";
    return std::string();
}

class GameWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
        ASSERT_FALSE(mServer.Display().empty()) << "Xvfb could not be started (scripts/install-deps installs it)";
        ASSERT_TRUE(mClient.Connected());
    }

    // Runs the game on the X server with the options feed; answers once it played the line.
    std::unique_ptr<TBackgroundProgram> StartAtTheOptionsScreen()
    {
        auto program = std::make_unique<TBackgroundProgram>(
            mFolder, "OX_FEED='" + kOptionsFeed + "' " + OnXServer(mServer.Display()), kWindowRunSeconds + 60);
        EXPECT_TRUE(WaitForFeedLine(*program, kOptionsShown)) << program->Output();
        mWindow = mClient.FindWindow(kTitle);
        EXPECT_NE(mWindow, 0u) << "no window titled " << kTitle;
        return program;
    }

    bool WaitForFeedLine(TBackgroundProgram& program, int line)
    {
        return program.WaitForOutput("Feed plays " + kOptionsFeed + ":" + std::to_string(line) + ":", kWindowRunSeconds,
                                     "Feed failed");
    }

    // Grabs the window until it has the size and shows the Options screen fitted into it (the
    // program draws at its own pace), then saves the last grab and checks it.
    TXwdImage GrabFitted(int width, int height, const std::string& name)
    {
        TXwdImage shot;
        std::string mismatch = "no grab";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!mismatch.empty() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (!GrabWindow(mServer.Display(), kTitle, (mFolder.Root() / "grab.xwd").string(), shot))
                continue;
            mismatch = shot.width != width || shot.height != height ? "another size" : FitMismatch(shot);
        }
        if (!shot.rgb.empty())
            SaveGrab(shot, "game_window_" + name + ".png");
        EXPECT_EQ(shot.width, width) << name;
        EXPECT_EQ(shot.height, height) << name;
        EXPECT_EQ(mismatch, "") << name << " (game_window_" << name << ".png)";
        return shot;
    }

    // Whether the server shows the window at the size within a few seconds.
    bool HasSize(int width, int height)
    {
        int w = 0, h = 0;
        for (int tries = 0; tries < 100; ++tries)
        {
            if (mClient.Size(mWindow, w, h) && w == width && h == height)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    void ClickTheBox(int width, int height)
    {
        const TFit fit = FitInto(width, height);
        mClient.Click(mWindow, fit.WindowX(kBoxX + kBoxSize / 2), fit.WindowY(kBoxY + kBoxSize / 2));
    }

    TXvfbServer mServer{kDisplayWidth, kDisplayHeight};
    TX11Client mClient{mServer.Display()};
    TSampleFolder mFolder{"assets", "vellop"};
    TX11Client::TWindowId mWindow = 0;
};

TEST_F(GameWindow, FitsAnySizeAndSwitchesToFullScreenFromTheOptionsBoxAndStartsSoNextTime)
{
    {
        std::unique_ptr<TBackgroundProgram> program = StartAtTheOptionsScreen();
        ASSERT_NE(mWindow, 0u);
        GrabFitted(1024, 768, "logical_size");

        mClient.Place(mWindow, 1536, 1152);
        EXPECT_EQ(TickPixels(GrabFitted(1536, 1152, "one_and_a_half")), 0) << "the box shows windowed";
        mClient.Place(mWindow, 1800, 700);
        GrabFitted(1800, 700, "wide");

        // The player's click on the scaled box: full screen on the display.
        ClickTheBox(1800, 700);
        ASSERT_TRUE(WaitForFeedLine(*program, kWentFullScreen)) << "the click did not switch to full screen\n"
                                                                << program->Output();
        EXPECT_GT(TickPixels(GrabFitted(kDisplayWidth, kDisplayHeight, "full_screen")), 50)
            << "the box shows full screen";

        // Back to the window it was, then full screen again: the choice kept for the next start.
        ClickTheBox(kDisplayWidth, kDisplayHeight);
        ASSERT_TRUE(WaitForFeedLine(*program, kLeftFullScreen)) << program->Output();
        EXPECT_TRUE(HasSize(1800, 700)) << "the window has the size it had";
        mClient.Place(mWindow, 1800, 700); // where all of it shows
        GrabFitted(1800, 700, "windowed_again");
        ClickTheBox(1800, 700);
        ASSERT_TRUE(WaitForFeedLine(*program, kFullScreenAgain)) << program->Output();
        const TClosedRun closed = CloseByTheWindow(*program, mServer.Display(), kTitle, 30);
        EXPECT_TRUE(closed.endedInTime) << closed.run.output;
        EXPECT_EQ(closed.run.status, 0) << closed.run.output;
        EXPECT_FALSE(HasSanitizerReport(closed.run.output)) << closed.run.output;
    }

    // The next start: full screen, the box ticked.
    std::unique_ptr<TBackgroundProgram> program = StartAtTheOptionsScreen();
    ASSERT_NE(mWindow, 0u);
    EXPECT_GT(TickPixels(GrabFitted(kDisplayWidth, kDisplayHeight, "next_start")), 50)
        << "the box shows the saved choice";
    program->Stop();
}

} // namespace
} // namespace VT51::Testing
