/*
 * Sets up the ground for game-window tests and steps the window 50 ms at a time. The window is
 * made lazily, so whatever level or progress a test sets before its first frame is what that frame
 * starts from.
 */
#include "ps_play/gameloop_fixture.h"

#include <algorithm>

#include "pirateship/play/panelstatus.h"
#include "pirateship/play/paneltutorial.h"
#include "progress/userdata.h"

using namespace VT51;

namespace ps_test {

void PSGameLoopTest::SetUp()
{
    WindowGround::SetUp();
    AddWindowType<TPSGameLoop>();
    AddWindowType<TPSPanelStatus>();
    AddWindowType<TPSPanelTutorial>();
    SpyOn({"DoModal", "SwapToModal"});
    SelectLevel(1, 0);
}

void PSGameLoopTest::TearDown()
{
    mWindow.reset();
    WindowGround::TearDown();
}

void PSGameLoopTest::SelectLevel(int levelInWorld, int gameMode)
{
    mWindow.reset();
    TUserData* progress = TUserData::GetInstance();
    progress->mGameMode = progress->mModeIndex = gameMode;
    Select(ThreePlaces(), OpenFloor(), levelInWorld);
}

TPSGameLoop& PSGameLoopTest::Window()
{
    if (!mWindow)
        mWindow = std::make_unique<TPSGameLoop>();
    return *mWindow;
}

void PSGameLoopTest::PlayFor(float seconds)
{
    TPSGameLoop& window = Window();
    // The slack of 0.001 keeps rounding in the summed steps from adding a frame: 0.45 gives nine
    // frames.
    for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
        Frame(50, [&](float) { window.OnTaskAnimate(); });
}

bool PSGameLoopTest::Recorded(const std::string& call) const
{
    return std::find(mCalls.begin(), mCalls.end(), call) != mCalls.end();
}

void PSGameLoopTest::StartPlaying()
{
    // Fourteen frames: one starts the level, ten fade it in, three are spare.
    PlayFor(0.7f);
    Run("SetGamePause(false)");
}

} // namespace ps_test
