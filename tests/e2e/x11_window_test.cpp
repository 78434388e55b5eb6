// The real program on an X server, as on a desktop: it opens its window, the loader thread gets
// its shared context, and the window shows the sample dialog where a player would see it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "background_program.h"
#include "sample_folder.h"
#include "xvfb_server.h"
#include "xwd_image.h"

namespace VT51::Testing {
namespace {

// The window is the logical screen's size, so the dialog (400 x 300, centred on 1024 x 768)
// sits at (312, 234) in it, pixel for pixel.
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
constexpr int kDialogX = 312;
constexpr int kDialogY = 234;

struct TProbe
{
    const char* what;
    int x, y; // inside the dialog
    uint32_t rgb;
};

// Points of the dialog's pictures that no other window covers, and the screen around it.
const TProbe kDialogProbes[] = {
    {"title bar", 6, 44, 0x5a3c78},     {"title bar", 392, 44, 0x5a3c78}, {"panel", 16, 140, 0xfaf0d7},
    {"panel", 200, 280, 0xfaf0d7},      {"frame", 5, 150, 0x281e3c},      {"logo's star", 72, 108, 0xf5be3c},
    {"logo's ring", 40, 108, 0xe15a3c}, {"screen", -200, -100, 0x000000},
};

bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 8)
            return false;
    return true;
}

// The first probe the grab does not match (the first of all when the window has another size);
// null when the dialog shows.
const TProbe* FirstMismatch(const TXwdImage& shot)
{
    if (shot.width != kWindowWidth || shot.height != kWindowHeight)
        return &kDialogProbes[0];
    for (const TProbe& probe : kDialogProbes)
        if (!Near(shot.At(kDialogX + probe.x, kDialogY + probe.y), probe.rgb))
            return &probe;
    return nullptr;
}

TEST(SampleProgramOnX11, OpensItsWindowAndShowsTheDialog)
{
    ASSERT_TRUE(std::filesystem::exists(ProgramPath())) << ProgramPath() << " is not built";
    TXvfbServer server(1280, 1024);
    ASSERT_FALSE(server.Display().empty()) << "Xvfb could not be started (scripts/install-deps installs it)";
    TSampleFolder folder;
    TBackgroundProgram program(folder, "SDL_VIDEODRIVER=x11 DISPLAY=" + server.Display());

    // Grabs the window until the dialog shows, the program ends or a generous time has passed.
    const std::string shotPath = (folder.Root() / "window.xwd").string();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    TXwdImage shot;
    const TProbe* mismatch = &kDialogProbes[0];
    while (mismatch && program.IsRunning() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (GrabWindow(server.Display(), "Vellop", shotPath, shot))
            mismatch = FirstMismatch(shot);
    }
    if (!shot.rgb.empty())
        SaveGrab(shot, "x11_sample_window.png");
    const TProgramRun run = program.Stop();

    EXPECT_EQ(mismatch, nullptr) << "the window (" << shot.width << " x " << shot.height << ") never showed the "
                                 << (mismatch ? mismatch->what : "") << " (last grab: x11_sample_window.png)\n"
                                 << run.output;
    EXPECT_EQ(0, run.status) << "a termination signal ends the program in order\n" << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    EXPECT_EQ(run.output.find("cannot be made"), std::string::npos) << run.output;
    // Every complaint about the loader thread's context names it ("The loader thread ...",
    // "TLoader: the loader thread has ended ...").
    EXPECT_EQ(run.output.find("oader thread"), std::string::npos) << "the loader thread shares the window's objects\n"
                                                                  << run.output;
    EXPECT_NE(run.output.find("Sample game ends."), std::string::npos) << run.output;
}

} // namespace
} // namespace VT51::Testing
