// The game window's ground: the level fixture with a window manager and its script, the scene
// utilities and their clocks, and the screen-switching functions replaced by recorders. The
// panels are not there: the tests read the recorded commands and answer them as the panels
// would ("SetGamePause(false)" for the start panel, "LR_NextLevel()" for the won one, ...).
//
//   TLRGameLoop& window = Window();
//   Frames(0.6f);                            // the fade-in on timer 4
//   EXPECT_TRUE(Recorded("DoModal(scripts/log_ride/lr_panel_start.lua)"));
//   Script("SetGamePause(false)");
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "play/level_fixture.h"
#include "restaurant/play/gameloop.h"

#include "ox/windowmanager.h"

namespace VT51 {
class TWindowScript;
} // namespace VT51

namespace restaurant_test {

class GameLoopTest : public LevelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The window, made on first use (its level starts on its first frame).
    TLRGameLoop& Window();
    void DeleteWindow() { mWindow.reset(); }
    // Frames of 50 ms of the window's frame task.
    void Frames(float seconds);
    void Script(const std::string& text);
    // A recorded call such as "DoModal(scripts/log_ride/lr_panel_win.lua)"; the record is kept
    // until Forget.
    bool Recorded(const std::string& call) const;
    bool RecordedContaining(const std::string& fragment) const;
    const std::vector<std::string>& Calls() const { return mCalls; }
    void Forget() { mCalls.clear(); }
    // Opens the layout as the game opens a screen: the script read into a modal window of its own
    // ("SwapToModal" without its wait). Answers the game window of the layout, or null.
    TLRGameLoop* OpenLayout(const std::string& script);
    // The same for a layout given as text (the table of one "MakeDialog").
    TLRGameLoop* OpenLayoutText(const std::string& dialog);
    // The frames until the fade-in has ended and the start panel, answered, has resumed the game.
    void StartPlaying();

private:
    void RecordScreenSwitches();

    std::unique_ptr<VT51::TWindowManager> mWindows;
    VT51::TWindowScript* mScript = nullptr;
    std::unique_ptr<TLRGameLoop> mWindow;
    std::vector<std::string> mCalls;
};

} // namespace restaurant_test
