/*
 * Puts a level window on game time with the focus, and opens the 2D pass its scene is drawn in.
 */
#include "levelui/levelscreen.h"

#include "ox/modalwindow.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "shell/utils.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace levelui {

void StartLevelScreen(TWindow& window)
{
    TUtils* utils = TUtils::GetInstance();
    // Without the scene utilities the task keeps the clock it already had.
    if (TAnimTask* task = window.GetWindowAnim(); task && utils)
        task->SetClock(utils->GetTimer(TUtils::kGameClock).GetClock());
    window.StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
    if (TModalWindow* modal = window.FindParentModal())
        modal->SetDefaultFocus(&window);
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->SetFocus(&window);
}

bool BeginLevelScene()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    // On false no pass is open, so the caller must skip its own drawing and End2d alike.
    if (!renderer || !renderer->Begin2d())
        return false;
    renderer->FillRect(TURect(0, 0, 1024, 768), TColor(0.0f, 0.0f, 0.0f, 1.0f));
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->Draw();
    return true;
}

} // namespace levelui
