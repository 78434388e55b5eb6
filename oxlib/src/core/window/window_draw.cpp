// TWindow drawing: the window, then its non-modal children back to front, then PostDraw, each
// under a viewport of its own screen rectangle and clipped to what its ancestors show.
#include "ox/renderer.h"
#include "ox/window.h"

namespace VT51 {

bool TWindow::DoDraw(EDrawMode mode)
{
    if (!(mFlags & kVisible))
        return false;
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer)
        return false;
    TRect screenRect;
    GetWindowRect(&screenRect);
    const TURect clip = renderer->GetClippingRectangle();
    TRect visible;
    visible.Intersect(TRect(clip.left, clip.top, clip.right, clip.bottom), screenRect);
    if (visible.right <= visible.left || visible.bottom <= visible.top)
        return true;

    renderer->PushViewport(screenRect);
    renderer->PushClippingRectangle(TURect(visible.left, visible.top, visible.right, visible.bottom));
    Draw();
    for (TWindow* child = mLastChild; child;)
    {
        TWindow* next = child->mPrevSibling;
        // Modal children are layers of their own, drawn by the window manager.
        if (!child->IsModal())
            child->DoDraw(mode);
        child = next;
    }
    PostDraw();
    renderer->PopViewport();
    renderer->PopClippingRectangle();
    return true;
}

} // namespace VT51
