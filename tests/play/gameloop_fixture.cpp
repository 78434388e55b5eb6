/*
 * Drives a game loop window in a test without the whole game running. Set-up builds a window
 * manager with a Lua script, and script calls that switch screens are noted in mCalls, which the
 * two Recorded methods search. A test either steps the window held in mWindow through Frames, or
 * has the script build one from a layout and gets a pointer to it.
 */
#include "play/gameloop_fixture.h"

#include "ox/modalwindow.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/userdata.h"
#include "restaurant/play/statusbar.h"
#include "restaurant/play/tutorialpanel.h"
#include "shell/utils.h"
#include "support/window_ground.h"

using namespace VT51;

namespace restaurant_test {

void GameLoopTest::SetUp()
{
    LevelTest::SetUp();
    mWindows = std::make_unique<TWindowManager>();
    mWindows->SetScreen(new TScreen());
    mScript = new TWindowScript(nullptr);
    mWindows->AttachWindowScript(mScript);
    mWindows->AddWindowType(TLRGameLoop::kTypeName, TLRGameLoop::ClassId());
    mWindows->AddWindowType(TLRPanelStatus::kTypeName, TLRPanelStatus::ClassId());
    mWindows->AddWindowType(TLRTutorialPanel::kTypeName, TLRTutorialPanel::ClassId());
    TUtils::Create();
    RecordScreenSwitches();
    // Level 11, the first of the log ride, with a seat.
    Select(R"(<level1 level_time="30" goal="100" expert="200"><places><a x="20" y="12" type="2"/></places></level1>)");
}

void GameLoopTest::TearDown()
{
    // The window goes first, while the utilities and window manager it was made under still exist.
    mWindow.reset();
    TUtils::Delete();
    mWindows->AttachWindowScript(nullptr);
    mWindows.reset();
    LevelTest::TearDown();
}

void GameLoopTest::RecordScreenSwitches()
{
    RecordScriptCalls(mScript->GetOwnState(), &mCalls, {"DoModal", "SwapToModal", "QuitToMainMenu"});
}

TLRGameLoop& GameLoopTest::Window()
{
    // Made on first use, so a test that only opens layouts never creates this one.
    if (!mWindow)
        mWindow = std::make_unique<TLRGameLoop>();
    return *mWindow;
}

void GameLoopTest::Frames(float seconds)
{
    TLRGameLoop& window = Window();
    // The small margin absorbs float rounding in t: 0.7 seconds gives 14 frames of 50, not a
    // fifteenth.
    for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
        Frame(50, [&](float) { window.OnTaskAnimate(); });
}

void GameLoopTest::Script(const std::string& text)
{
    mWindows->DoLuaString(nullptr, str(text.c_str()));
}

bool GameLoopTest::Recorded(const std::string& call) const
{
    for (const std::string& recorded : mCalls)
        if (recorded == call)
            return true;
    return false;
}

TLRGameLoop* GameLoopTest::OpenLayout(const std::string& script)
{
    // The name is pasted between single quotes, so it must not contain one.
    Script("PushModal('" + script + "'); ReadFile('" + script + "')");
    TWindow* window = mWindows->GetTopModalWindow()->GetChildWindow("lr_gameloop", -1);
    return window ? window->GetCast<TLRGameLoop>() : nullptr;
}

TLRGameLoop* GameLoopTest::OpenLayoutText(const std::string& dialog)
{
    // The text is the inside of the Lua table, without its outer braces.
    Script("PushModal('test_layout'); MakeDialog{ " + dialog + " }");
    TWindow* window = mWindows->GetTopModalWindow()->GetChildWindow("lr_gameloop", -1);
    return window ? window->GetCast<TLRGameLoop>() : nullptr;
}

bool GameLoopTest::RecordedContaining(const std::string& fragment) const
{
    for (const std::string& recorded : mCalls)
        if (recorded.find(fragment) != std::string::npos)
            return true;
    return false;
}

void GameLoopTest::StartPlaying()
{
    // These frames also create the window if needed, before the script lifts the pause.
    Frames(0.7f);
    Script("SetGamePause(false)");
}

} // namespace restaurant_test
