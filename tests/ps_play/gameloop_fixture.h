// The pirate-ship game window's ground: the level fixture (its three-place level selected as
// level 1 of world 1) on the level screens' window ground, the window types of the game window
// and its two panels, and the screen switches ("DoModal", "SwapToModal") recorded instead of
// done. The panels that the window opens by script are not opened: the tests read the recorded
// commands and answer them as the panels would ("SetGamePause(false)" for the start panel,
// "PS_NextLevel()" for the won one, ...).
//
//   TPSGameLoop& window = Window();
//   PlayFor(0.55f);                          // the first frame, then the half-second fade-in
//   EXPECT_TRUE(Recorded("DoModal(scripts/pirate_ship/ps_panel_start.lua)"));
#pragma once

#include <memory>
#include <string>

#include "pirateship/play/gameloop.h"
#include "support/ps_level_fixture.h"
#include "support/window_ground.h"

namespace ps_test {

// The call that opens the panel of a won level.
constexpr const char* kWinPanel = "DoModal(scripts/pirate_ship/ps_panel_win.lua)";

class PSGameLoopTest : public restaurant_test::WindowGround<PSLevelTest>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The window, made on first use (its level starts on its first frame).
    TPSGameLoop& Window();
    // Frames of 50 ms of the window's frame step.
    void PlayFor(float seconds);
    // A recorded call such as "DoModal(scripts/pirate_ship/ps_panel_win.lua)"; the record is kept
    // until Forget.
    bool Recorded(const std::string& call) const;
    void Forget() { mCalls.clear(); }
    // The level of that number in world 1 selected afresh in the game mode, with no window.
    void SelectLevel(int levelInWorld, int gameMode);
    // The frames until the fade-in has ended and the start panel, answered, has resumed the game.
    void StartPlaying();

private:
    std::unique_ptr<TPSGameLoop> mWindow;
};

} // namespace ps_test
