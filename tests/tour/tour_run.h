// The tour's whole-game run: the game on its own copy of the asset folder with a fresh user
// folder (headless: SDL offscreen, OpenAL's null device, as the test main sets up), the
// developer's cheat mode unlocked for this computer (the console route to any level), play
// metrics on, and the leaderboard on a loopback server (or at an address nothing answers). The
// tour's feeds (tests/tour/feeds) are played on the run's fake clock; every "shot" line saves the
// frame as "tour_<prefix><name>" in the test output folder and checks that screen's landmarks
// (landmarks.h) on it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/debug_capture.h"
#include "support/fake_leaderboard_server.h"
#include "support/scratch_platform.h"
#include "level_run.h"

namespace VT51::Testing {

// The code that unlocks cheat mode on this computer: its id encrypted with the game's data key.
std::string CheatCodeForThisComputer();
// Rewrites the settings of an asset folder: the cheat code, and play metrics on or off.
void WriteTourSettings(const std::filesystem::path& assets, bool metrics);

class TTourTest : public ::testing::Test
{
protected:
    void SetUp() override;

    // Points the game's leaderboard at a loopback port nothing listens on.
    void MakeTheLeaderboardUnreachable();
    // Starts the game and waits for the main menu's main scene (no profile is made); the call is
    // made while the start scene plays. False when there is no menu (or no OpenGL ES 1.1).
    bool Start(const std::function<void()>& duringTheStartScene = {});
    TLevelRun& Run() { return *mRun; }

    // Plays the tour's feed to its end; a failure of the test names the feed's line that stopped.
    // Shots are saved as "tour_<prefix><name>" and checked for their screen's landmarks.
    void Play(const std::string& feed, const std::string& prefix = "");
    // Saves the frame as "tour_<name>" and checks the landmarks of the screen the name names.
    std::vector<uint8_t> Shot(const std::string& name, const std::string& prefix = "");

    // Closes the window: status 0, the exit hook ran, no script error, no missing string.
    void CloseInOrder();
    // The names of the modal windows, the top one first (for failure messages).
    static std::string Screens();
    // The user folder of the run.
    std::filesystem::path UserFolder() const;

    TScratchResources mResources;
    TDebugCapture mDebug;
    TFakeLeaderboardServer mServer{"qwxrtmzpKLNP"};
    std::unique_ptr<TLevelRun> mRun;
};

} // namespace VT51::Testing
