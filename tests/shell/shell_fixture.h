// Runs the application shell tick by tick on the headless video driver, with the platform
// clock under the test's control and hooks that record every call the engine makes into the
// game, in order.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ox/event.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"

namespace VT51 {

namespace Testing {

// What the recording hooks saw, and what they are told to do.
struct TGameLog
{
    std::vector<std::string> calls;
    std::vector<TEvent> events;
    std::vector<float> steps; // update time steps in seconds
    bool initResult = true;
    bool touchesToMouse = true; // hand touch lists to the touch-to-mouse adapter (as the game does)
    int exitFromUpdate = 0;     // after this many updates, ask to exit with exitStatus
    int exitStatus = 0;
    bool loaderStoppingAtExit = false; // the exit hook ran with the loader thread asked to stop
    std::function<void()> drawing;     // what the game's draw hook draws, when set

    // Calls whose text starts with the prefix.
    std::vector<std::string> Matching(const std::string& prefix) const;
};
extern TGameLog gLog;

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Records the call-backs and launches the application (the pump is created now).
    void Launch(std::vector<std::string> arguments = {"vellop"});
    // Advances the clock, then runs one pass of the loop.
    void Tick(uint32_t advanceMs = 5);
    // Ticks until start-up is complete (two ticks).
    void StartUp();
    // Launched and started, with the tablet's logical screen fitted into the window.
    void StartWithLogicalScreen();
    // An SDL event through the event queue, then one pass.
    void Push(SDL_Event event, uint32_t advanceMs = 1);
    void PushWindowEvent(uint8_t windowEvent);
    void PushMouse(uint32_t type, int x, int y);
    void PushFinger(uint32_t type, int64_t finger, float x, float y);

    // Mouse events (types 1, 3, 4) the game received, as "down 10,20".
    std::vector<std::string> MouseEvents() const;
    // Key events (types 7, 9, 8) as "7:97".
    std::vector<std::string> KeyEvents() const;

    TScratchResources mResources;
    TFakeTime mTime{1000};
    std::unique_ptr<TAppDelegate> mDelegate;
    std::unique_ptr<TApplication> mApplication;
};

} // namespace Testing
} // namespace VT51
