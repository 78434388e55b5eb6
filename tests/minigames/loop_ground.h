// The ground of a minigame screen's tests: the window ground on the minigame ground, the screen
// opened from its real layout script as its load part opens it, frames of 50 ms of its frame
// step, and the panels it opens by script recorded (not opened), so that a test answers them as
// the panels would.
//
//   class FpLoopTest : public LoopGround<TVLFpLoop> { ... FpLoopTest() : LoopGround(kFpScreen) {} };
//   Open(); StartPlaying(); ... PlayUntilFinished(5.0f); EXPECT_TRUE(Recorded(Panel(kContinue)));
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ox/platform.h"
#include "progress/datacontainer.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"

namespace minigame_test {

// Where a game's screen comes from: its layout script, the screen window's name in it, and the
// layout scripts of its start, continue and fail panels.
struct sLoopScreen
{
    const char* layout;
    const char* window;
    const char* startPanel;
    const char* continuePanel;
    const char* failPanel;
};

template <class TLoop>
class LoopGround : public restaurant_test::WindowGround<MinigameTest>
{
protected:
    explicit LoopGround(const sLoopScreen& screen)
        : mScreenFiles(screen), kStartPanel(Modal(screen.startPanel)), kContinuePanel(Modal(screen.continuePanel)),
          kFailPanel(Modal(screen.failPanel))
    {
    }

    void SetUp() override
    {
        WindowGround::SetUp();
        AddWindowType<TLoop>();
        SpyOn({"DoModal", "SwapToModal", "QuitToMainMenu"});
    }
    void TearDown() override
    {
        VT51::TPlatform::SetConfig(VT51::TPlatform::kCheatMode, "0");
        WindowGround::TearDown();
    }

    // The screen as the load part opens it: its layout script read into a modal window.
    TLoop& Open()
    {
        const std::string layout = mScreenFiles.layout;
        Run("PushModal('" + layout + "'); ReadFile('" + layout + "')");
        VT51::TWindow* window = Child(mScreenFiles.window);
        mLoop = window ? window->GetCast<TLoop>() : nullptr;
        EXPECT_NE(nullptr, mLoop) << "the layout makes \"" << mScreenFiles.window << "\" of type " << TLoop::kTypeName;
        return *mLoop;
    }
    // Frames of 50 ms of the window's frame step.
    void PlayFor(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float) { mLoop->OnTaskAnimate(); });
    }
    bool Recorded(const std::string& call) const
    {
        return std::find(mCalls.begin(), mCalls.end(), call) != mCalls.end();
    }
    // The fade-in, then the start panel answered: the game clock runs.
    void StartPlaying()
    {
        PlayFor(0.6f);
        ASSERT_TRUE(Recorded(kStartPanel));
        Run("SetGamePause(false)");
        mCalls.clear();
    }
    // Plays on until the level reports the end (the effects gone), at most the time given.
    void PlayUntilFinished(float withinSeconds)
    {
        for (float t = 0.0f; t < withinSeconds && !(Recorded(kContinuePanel) || Recorded(kFailPanel)); t += 0.05f)
            PlayFor(0.05f);
    }
    static cDataContainer& Values() { return *cDataContainer::GetInstance(); }

    const sLoopScreen mScreenFiles;
    // The recorded commands that open the panels.
    const std::string kStartPanel;
    const std::string kContinuePanel;
    const std::string kFailPanel;
    TLoop* mLoop = nullptr;

private:
    static std::string Modal(const char* script) { return std::string("DoModal(") + script + ")"; }
};

} // namespace minigame_test
