// The panels and the status bar on the real game window, laid out by the game's own scripts and
// driven by the window manager's passes as in the game: the start panel over a starting level,
// the game resuming when it is left, and the developer keys ending on the won and failed panels.
// Each run leaves a picture in the test output folder.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <memory>
#include <string>

#include "gles/gl_state_cache.h"
#include "ox/modalwindow.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "play/level_fixture.h"
#include "play/panel_fixture.h"
#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/panelfail.h"
#include "restaurant/play/panelstart.h"
#include "restaurant/play/panelwin.h"
#include "restaurant/play/panelwinfp.h"
#include "restaurant/play/statusbar.h"
#include "restaurant/play/tutorialmanager.h"
#include "restaurant/play/tutorialpanel.h"
#include "shell/utils.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// Puts a real window manager, screen and script on top of the level ground. SetUp ends by starting
// the script that opens the game loop as a modal; after that nothing moves until a test calls
// Run(), which steps the script and the windows together.
class PanelLevelTest : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        // One place is enough, as these tests look at the windows and not at the play: a 30 second
        // level with goal 100 and expert goal 200.
        Select(
            R"(<level1 level_time="30" goal="100" expert="200"><places><a x="20" y="12" type="2"/></places></level1>)");
        mWindows = std::make_unique<TWindowManager>();
        mScreen = new TScreen();
        mWindows->SetScreen(mScreen);
        mScreen->SetWindowSize(kScreenWidth, kScreenHeight);
        mScript = new TWindowScript(nullptr);
        mWindows->AttachWindowScript(mScript);
        // The types have to be known before the script at the end of SetUp loads the layouts that
        // use them.
        mWindows->AddWindowType(TLRGameLoop::kTypeName, TLRGameLoop::ClassId());
        mWindows->AddWindowType(TLRPanelStatus::kTypeName, TLRPanelStatus::ClassId());
        mWindows->AddWindowType(TLRTutorialPanel::kTypeName, TLRTutorialPanel::ClassId());
        mWindows->AddWindowType(TLRPanelStart::kTypeName, TLRPanelStart::ClassId());
        mWindows->AddWindowType(TLRPanelWin::kTypeName, TLRPanelWin::ClassId());
        mWindows->AddWindowType(TLRPanelWinFP::kTypeName, TLRPanelWinFP::ClassId());
        mWindows->AddWindowType(TLRPanelFail::kTypeName, TLRPanelFail::ClassId());
        // Created ahead of the script, since the tests read the game clock and the fade count from
        // this instance once the game loop is up.
        TUtils::Create();
        // The game's main loop waits in a modal as the level screen's script runs.
        mScript->DoLuaString(str("return function() DoModal('scripts/log_ride/lr_game_loop.lua') end"));
    }
    void TearDown() override
    {
        // The shutdown starts while the utilities and the script are still in place. The script is
        // then detached and the manager destroyed, all before the base class takes down the level
        // ground underneath.
        mWindows->BeginShutdown();
        TUtils::Delete();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
        LevelTest::TearDown();
    }

    // Frames of 50 ms: the script's waiting coroutine, then the window manager's pass (messages,
    // the top modal's frame tasks, windows queued for deletion).
    void Run(float seconds)
    {
        // The small margin absorbs the rounding of the summed steps: 1.5 seconds give 30 passes,
        // where a sum just short of 1.5 would otherwise add a 31st.
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [this](float) {
                // A coroutine that is still waiting is left alone for this frame. The script goes
                // first, so a window it opens or closes is seen by the manager's pass in the same
                // frame.
                if (mScript->Ready(TTask::kUpdate))
                    mScript->DoTask();
                mWindows->Update(0.05f);
            });
    }
    void Command(const char* text) { mWindows->DoLuaString(nullptr, str(text)); }

    // The window stack drawn as the game draws it, kept as a picture.
    void Picture(const std::string& name)
    {
        TGlStateCache::GetInstance().SynchronizeVtAndGlStates();
        // glClear obeys the scissor box, so a box left over from earlier drawing would keep part
        // of the old picture.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        mWindows->DrawStack();
        SavePicture(name);
    }

    // Gives null when the screen has no window of that name, which is how the tests check that a
    // panel has gone.
    template <class TWindowClass>
    TWindowClass* Find(const char* name)
    {
        TWindow* window = mScreen->GetChildWindow(name, -1);
        return window ? window->GetCast<TWindowClass>() : nullptr;
    }
    TLRGameLoop* Game() { return Find<TLRGameLoop>("lr_gameloop"); }
    // The level runs: the start panel is left and has gone.
    void Play()
    {
        // The first wait covers the fade-in and the start panel's entry, the second its exit, so
        // the caller begins with no start panel on the screen.
        Run(1.5f);
        Command("LR_HideStartPanel()");
        Run(1.0f);
        ASSERT_EQ(nullptr, Find<TLRPanelStart>("lr_panelstart"));
    }

    std::unique_ptr<TWindowManager> mWindows;
    // Both are handed to mWindows in SetUp and are not deleted by the fixture.
    TScreen* mScreen = nullptr;
    TWindowScript* mScript = nullptr;
};

// The start panel has to hold the game: while it is shown the fade count is 1 and the game clock
// is paused. One second after the command that hides it, the window is gone, the clock runs and
// the count is back at 0.
TEST_F(PanelLevelTest, ALevelStartsUnderTheStartPanelAndLeavingItResumesTheGame)
{
    ASSERT_NE(nullptr, Game());
    Run(1.5f);
    TLRPanelStart* panel = Find<TLRPanelStart>("lr_panelstart");
    ASSERT_NE(nullptr, panel) << "the start panel opens once the fade-in has ended";
    EXPECT_EQ(TFlyingPanel::kShown, panel->GetState());
    EXPECT_EQ("start", Playing(panel->GetLamp()));
    EXPECT_EQ(1, TUtils::GetInstance()->GetFadeCount());
    EXPECT_TRUE(TUtils::GetInstance()->GetTimer(TUtils::kGameClock).IsPaused());
    TLRPanelStatus* bar = Find<TLRPanelStatus>("lr_panelstatus");
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(668, bar->GetTop()) << "the status bar slid in during the fade-in";
    EXPECT_FALSE(bar->IsShowing());
    Picture("panel_level_start");

    Command("LR_HideStartPanel()");
    Run(1.0f);
    EXPECT_EQ(nullptr, Find<TLRPanelStart>("lr_panelstart")) << "closed with its modal";
    EXPECT_FALSE(TUtils::GetInstance()->GetTimer(TUtils::kGameClock).IsPaused());
    EXPECT_EQ(0, TUtils::GetInstance()->GetFadeCount());
    Picture("panel_level_playing");
}

// Follows the hints through three states: hidden under the start panel, visible with the skip
// button once that is left, and hidden again after the whole tutorial is skipped, which must also
// leave the level unlocked.
TEST_F(PanelLevelTest, LeavingTheStartPanelOfLevelElevenStartsItsTutorialAndItsButtonsSkipIt)
{
    ASSERT_NE(nullptr, Game());
    Run(1.5f);
    TLRTutorialPanel* hints = Find<TLRTutorialPanel>("lr_paneltutorial");
    ASSERT_NE(nullptr, hints);
    EXPECT_FALSE(hints->IsVisible()) << "no step under the start panel";
    Command("LR_HideStartPanel()");
    // Half a second is enough because the start panel asks for the tutorial when it begins to
    // leave, not when it has closed.
    Run(0.5f);
    TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
    ASSERT_NE(nullptr, tutorial);
    EXPECT_EQ(kTutorialLrSoupBegin, tutorial->GetCurrentStep());
    EXPECT_TRUE(hints->IsVisible());
    EXPECT_TRUE(Find<TWindow>("lr_button_skip")->IsVisible());
    Picture("panel_level_tutorial");

    Command("LR_SkipTutorialStep()");
    // Checked with no frame in between: the skip commands take effect within the call.
    EXPECT_EQ(kTutorialLrSoupSit, tutorial->GetCurrentStep());
    Command("LR_SkipTutorial()");
    EXPECT_EQ(kTutorialNone, tutorial->GetCurrentStep());
    EXPECT_FALSE(hints->IsVisible());
    EXPECT_FALSE(Find<TWindow>("lr_button_skip")->IsVisible());
    ASSERT_NE(nullptr, TLRLevel::m_this);
    EXPECT_FALSE(TLRLevel::m_this->IsLocked());
}

// One developer key with the panel it must end on and the lamp animation expected there. The key
// also serves as the test's name and as part of the picture's, so it must be unique and made of
// letters or digits.
struct TCheat
{
    const char* key;
    const char* panel;
    const char* lamp;
};

class PanelCheatTest : public PanelLevelTest, public ::testing::WithParamInterface<TCheat>
{
};

TEST_P(PanelCheatTest, TheDeveloperKeyEndsTheLevelOnItsPanel)
{
    const TCheat& cheat = GetParam();
    // The key is pressed in a running level, so the panel found afterwards comes from the key and
    // the fade count of 1 is that panel's own.
    Play();
    Command((std::string("CheatKey('") + cheat.key + "')").c_str());
    Run(1.5f);
    TFlyingPanel* panel = Find<TFlyingPanel>(cheat.panel);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(TFlyingPanel::kShown, panel->GetState());
    EXPECT_EQ(cheat.lamp, Playing(panel->GetLamp()));
    EXPECT_EQ(1, TUtils::GetInstance()->GetFadeCount());
    Picture(std::string("panel_level_cheat_") + cheat.key);
}

// W and E end on the same panel and differ in the lamp alone: "goal" for the one, "expert" for the
// other.
INSTANTIATE_TEST_SUITE_P(Keys, PanelCheatTest,
                         ::testing::Values(TCheat{"W", "lr_panelwin", "goal"}, TCheat{"E", "lr_panelwin", "expert"},
                                           TCheat{"L", "lr_panelfail", "fail"}),
                         [](const ::testing::TestParamInfo<TCheat>& info) { return std::string(info.param.key); });

} // namespace
} // namespace restaurant_test
