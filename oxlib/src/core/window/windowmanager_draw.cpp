// The draw pass: the tasks bound to drawing, then the modal stack from the highest opaque
// full-screen modal window upward, then the overlay windows, through the renderer.
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/task.h"
#include "ox/windowmanager.h"

namespace VT51 {

namespace {

// Edges may coincide, so a rectangle covers itself: a window at 0,0,800,600 covers an 800 by 600
// screen, and one starting at left 1 does not.
bool Covers(const TRect& outer, const TRect& inner)
{
    return outer.left <= inner.left && outer.right >= inner.right && outer.top <= inner.top &&
           outer.bottom >= inner.bottom;
}

} // namespace

// The draw tasks run before the renderer is asked for, so they still run in a pass where drawing
// cannot begin.
void TWindowManager::DrawStack()
{
    mModalPopped = false;
    TPlatform* platform = TPlatform::GetInstance();
    mLastDrawTime = platform ? platform->GetTime() : oxGetMsSinceStart();
    TModalWindow* top = GetTopModalWindow();
    if (!top)
        return;
    if (platform)
        if (TTaskList* tasks = platform->GetTaskList())
            tasks->DoAll(TTask::kDraw);
    top->DoModalProcess(TTask::kDraw);
    // Cleared again so that a pop during the tasks above does not count against this pass:
    // DrawLayer returns at once when it finds the flag set.
    mModalPopped = false;

    // Leaving here keeps mScreenInvalid as it was, since nothing has been drawn.
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || !renderer->BeginDraw())
        return;
    renderer->ClearZBuffer(1.0f);
    mScreenInvalid = false;
    TRect screenRect;
    if (mScreen)
        mScreen->GetWindowRect(&screenRect);
    else
        screenRect = renderer->GetViewport();
    renderer->PushClippingRectangle(TURect(screenRect.left, screenRect.top, screenRect.right, screenRect.bottom));
    renderer->PushViewport(screenRect);
    DrawLayer(TWindow::kDrawNormal);
    for (size_t i = 0; i < mOverlays.size(); ++i)
        mOverlays[i]->DoDraw(TWindow::kDrawNormal);
    // Undone in the reverse order of the pushes, before the drawing ends.
    renderer->PopViewport();
    renderer->PopClippingRectangle();
    renderer->EndDraw(true);
}

void TWindowManager::DrawLayer(TWindow::EDrawMode mode)
{
    if (mModalPopped || mModalStack.empty())
        return;
    if (mTopModalOnly)
    {
        mModalStack.back()->DoDraw(mode);
        return;
    }
    // Layers below an opaque modal window that covers the whole screen cannot be seen.
    size_t start = 0;
    TRect screenRect;
    if (mScreen)
        mScreen->GetWindowRect(&screenRect);
    else
        mModalStack.front()->GetWindowRect(&screenRect);
    // The index is tested before it is lowered, so three windows give 2, 1, 0 and the unsigned
    // counter never wraps inside the loop. If no window qualifies, start stays 0 and the whole
    // stack is drawn.
    for (size_t i = mModalStack.size(); i-- > 0;)
    {
        TModalWindow* modal = mModalStack[i];
        if (!(modal->GetFlags() & TWindow::kOpaque))
            continue;
        TRect rect;
        modal->GetWindowRect(&rect);
        if (Covers(rect, screenRect))
        {
            start = i;
            break;
        }
    }
    for (size_t i = start; i < mModalStack.size(); ++i)
    {
        mModalStack[i]->DoDraw(mode);
        // A pop during DoDraw changes the stack under this loop, so the remaining indices are no
        // longer used.
        if (mModalPopped)
            return;
    }
}

} // namespace VT51
