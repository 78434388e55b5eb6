// The ground of a minigame screen's tests: the window ground on the minigame ground with the game's
// files loaded, the screen opened from its real layout script as its load part opens it, frames
// of 50 ms of its frame step (and of its status panel's where the panel runs a task of its own),
// and the panels it opens by script recorded (not opened), so that a test answers them as the
// panels would. The game is one of loop_games.h.
//
//   class FpLoopTest : public LoopGround<FpGame> { ... };
//   Open(); StartPlaying(); ... PlayUntilFinished(5.0f); EXPECT_TRUE(Recorded(kContinuePanel));
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/framework/tutorialpanel.h"
#include "ox/platform.h"
#include "progress/datacontainer.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"
#include "toolkit/resourcemanager.h"

namespace minigame_test {

// Where a game's screen comes from: its layout script, the screen window's name in it, and the
// layout scripts of its start, continue and fail panels.
struct TLoopScreen
{
    const char* layout;
    const char* window;
    const char* startPanel;
    const char* continuePanel;
    const char* failPanel;
};

template <class TGame>
class LoopGround : public restaurant_test::WindowGround<MinigameTest>
{
protected:
    using TLoop = typename TGame::Loop;
    using TLevel = typename TGame::Level;
    using TStatus = typename TGame::Status;

    LoopGround()
        : kStartPanel(Modal(TGame::kScreen.startPanel)), kContinuePanel(Modal(TGame::kScreen.continuePanel)),
          kFailPanel(Modal(TGame::kScreen.failPanel))
    {
    }

    void SetUp() override
    {
        WindowGround::SetUp();
        if (TGame::kConfigDir)
        {
            TResourceManager* resources = TResourceManager::GetInstance();
            resources->EnqueueDirectory(TGame::kConfigDir, true);
            for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
                resources->LoadConfig();
        }
        AddWindowType<TLoop>();
        AddWindowType<TStatus>();
        AddWindowType<TVLMgTutorialPanel>();
        SpyOn({"DoModal", "SwapToModal", "QuitToMainMenu"});
    }
    void TearDown() override
    {
        VT51::TPlatform::SetConfig(VT51::TPlatform::kCheatMode, "0");
        TGame::DestroyEffects();
        WindowGround::TearDown();
    }

    // The screen as the load part opens it: its layout script read into a modal window.
    TLoop& Open()
    {
        const std::string layout = TGame::kScreen.layout;
        Run("PushModal('" + layout + "'); ReadFile('" + layout + "')");
        VT51::TWindow* window = Child(TGame::kScreen.window);
        mLoop = window ? window->GetCast<TLoop>() : nullptr;
        EXPECT_NE(nullptr, mLoop) << "the layout makes \"" << TGame::kScreen.window << "\" of type "
                                  << TLoop::kTypeName;
        return *mLoop;
    }
    // The screen made from a layout of the test's own: the game's screen window with the children
    // given (Lua table entries, each ending in a comma).
    TLoop* MakeWithChildren(const std::string& children)
    {
        mLoop = Make<TLoop>(std::string(TLoop::kTypeName) + "{ name = \"" + TGame::kScreen.window +
                                "\", x = 0, y = 0, w = 1024, h = 768, " + children + " }",
                            TGame::kScreen.window);
        return mLoop;
    }
    // Frames of 50 ms of the window's frame step, and of the status panel's where it has its own.
    void PlayFor(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float) {
                mLoop->OnTaskAnimate();
                if constexpr (TGame::kStatusAnimates)
                    if (TStatus* status = mLoop->GetStatusPanel())
                        status->OnTaskAnimate();
            });
    }
    bool Recorded(const std::string& call) const
    {
        return std::find(mCalls.begin(), mCalls.end(), call) != mCalls.end();
    }
    // The fade-in, then the start panel answered: the game clock runs (for a game whose level
    // counts down first, the countdown is over too).
    void StartPlaying()
    {
        PlayFor(0.6f);
        ASSERT_TRUE(Recorded(kStartPanel));
        Run("SetGamePause(false)");
        mCalls.clear();
        if constexpr (TGame::kStartPlayingAfterTheCountdown)
        {
            for (int frame = 0; frame < 200 && mLoop->GetLevel()->GetState() != TLevel::kPlay; ++frame)
                PlayFor(0.05f);
            ASSERT_EQ(int(TLevel::kPlay), int(mLoop->GetLevel()->GetState()));
        }
    }
    // Plays on until the level reports the end (the effects gone), at most the time given.
    void PlayUntilFinished(float withinSeconds)
    {
        for (float t = 0.0f; t < withinSeconds && !(Recorded(kContinuePanel) || Recorded(kFailPanel)); t += 0.05f)
            PlayFor(0.05f);
    }
    // Play again in the middle of play (the game's ResetLevel), to the moment the screen has gone
    // black: the screen and its status panel fade out, the set count shown is 0 and an unfinished
    // tutorial starts from its first step. Answers the level played so far.
    const TLevel* ResetMidPlay()
    {
        const TLevel* oldLevel = mLoop->GetLevel();
        const bool tutorialOver = mLoop->GetTutorial()->IsOver();
        Call("ResetLevel");
        EXPECT_TRUE(mLoop->IsHiding());
        EXPECT_EQ(0, Values().GetInt(TGame::kShownSubs, -1));
        if (!tutorialOver)
        {
            EXPECT_EQ(0u, mLoop->GetTutorial()->GetCurrentStep()) << "the tutorial was not over: from its first step";
        }
        EXPECT_TRUE(mLoop->GetStatusPanel()->IsHiding());
        return oldLevel;
    }
    // Then, half a second on: a fresh level fading in under a status panel at 0.
    void ExpectAFreshLevel(const TLevel* oldLevel)
    {
        PlayFor(0.5f);
        EXPECT_FALSE(mLoop->IsHiding());
        ASSERT_NE(nullptr, mLoop->GetLevel()) << "a new level at once";
        EXPECT_NE(oldLevel, mLoop->GetLevel());
        EXPECT_EQ(0, mLoop->GetStatusPanel()->GetScore()->GetTargetValue());
        EXPECT_TRUE(mLoop->IsShowing());
    }
    // Then, once faded in: the start panel again.
    void ExpectTheStartPanelAgain()
    {
        PlayFor(0.55f);
        EXPECT_TRUE(Recorded(kStartPanel)) << "the start panel again";
    }
    // The game's script function of that name (AllowSkip, Skip, ResetLevel, ...) called.
    void Call(const char* function) { Run(std::string(TGame::kPrefix) + function + "()"); }
    // A number a script call answers.
    double Answer(const char* function)
    {
        Run(std::string("loop_answer = ") + TGame::kPrefix + function + "()");
        lua_State* L = mScript->GetOwnState();
        lua_getglobal(L, "loop_answer");
        const double answer = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return answer;
    }
    bool PauseEnabled()
    {
        VT51::TWindow* pause = Child("pause");
        return pause && (pause->GetFlags() & VT51::TWindow::kEnabled) != 0;
    }
    static TDataContainer& Values() { return *TDataContainer::GetInstance(); }

    // The recorded commands that open the panels.
    const std::string kStartPanel;
    const std::string kContinuePanel;
    const std::string kFailPanel;
    TLoop* mLoop = nullptr;

private:
    static std::string Modal(const char* script) { return std::string("DoModal(") + script + ")"; }
};

} // namespace minigame_test
