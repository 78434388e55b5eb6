// TWindow hit testing and event passing: the deepest enabled and visible window under a point,
// and how an event a window does not handle travels to the windows behind it and to its parent,
// never out of its modal window.
#include "core/window/window_events.h"

#include "ox/event.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/window.h"
#include "ox/windowmanager.h"

namespace VT51 {

// Mouse leave is not in the list, so PassEventOn leaves the point of such an event unconverted.
bool oxIsPositionalEvent(uint32_t type)
{
    return type == kEventMouseDown || type == kEventExtendedMouse || type == kEventMouseUp || type == kEventMouseMove ||
           type == kEventMouseHover;
}

// Takes a point in this window's client coordinates and walks forward along mNextSibling. DoDraw
// paints from mLastChild back to the first child, so the first hit here is the one drawn on top.
// With no hit, or with a null start, the answer is this window itself and not null; callers
// compare against it.
TWindow* TWindow::NextChildWindowFromPoint(const TPoint& point, TWindow* from)
{
    for (TWindow* child = from; child; child = child->mNextSibling)
    {
        // Left and top edges count as inside, right and bottom do not: a child from 10 to 20 takes
        // 10 to 19, so two adjoining windows never both claim a pixel.
        if (point.x >= child->mLeft && point.x < child->mRight && point.y >= child->mTop && point.y < child->mBottom &&
            child->IsEnabledSimple())
            return child;
    }
    return this;
}

TWindow* TWindow::InternalChildWindowFromPoint(const TPoint& point)
{
    return NextChildWindowFromPoint(point, mFirstChild);
}

// Depth is the number of levels to go down. At 0 the window tests the point against its own size
// and may answer null. A negative depth moves away from 0, so the search ends only where no child
// is hit, and that window is returned without a bounds test of its own.
TWindow* TWindow::ChildWindowFromPoint(const TPoint& point, int depth)
{
    if (mFlags & kInitPending)
    {
        oxWriteDbg(str::getFormatted("ERROR: %s[%s][%p] being used before TWindow::Init() was called in the base "
                                     "class. Are you forgetting to call the base class?",
                                     GetTypeName(), mName, this));
        // Clearing the flag keeps the same error from being logged again on the next hit test; the
        // search then goes on normally.
        mFlags &= ~uint32_t(kInitPending);
    }
    if (mFlags & kPostInitPending)
    {
        oxWriteDbg(str::getFormatted("ERROR: %s[%s][%p] being used before TWindow::PostChildrenInit() was called in "
                                     "the base class. Are you forgetting to call the base class?",
                                     GetTypeName(), mName, this));
        mFlags &= ~uint32_t(kPostInitPending);
    }
    if (depth == 0)
        return (point.x >= 0 && point.x < GetWindowWidth() && point.y >= 0 && point.y < GetWindowHeight()) ? this
                                                                                                           : nullptr;
    TWindow* child = InternalChildWindowFromPoint(point);
    // Without this stop a miss would make the window recurse into itself.
    if (child == this)
        return this;
    return child->ChildWindowFromPoint(TPoint(point.x - child->mLeft, point.y - child->mTop), depth - 1);
}

bool TWindow::HandleEvent(const TEvent* event, bool focusHandled)
{
    bool handled = false;
    const TPoint& point = event->point;
    switch (event->type)
    {
    case kEventMouseDown: handled = OnMouseDown(point); break;
    case kEventExtendedMouse: handled = OnExtendedMouseEvent(point, event->message); break;
    case kEventMouseUp: handled = OnMouseUp(point); break;
    case kEventMouseMove: handled = OnMouseMove(point); break;
    // OnMouseHover gives no result, so a hover stays unhandled and travels on until a modal window
    // or a window without a parent ends it.
    case kEventMouseHover: OnMouseHover(point); break;
    case kEventKeyDown: handled = OnKeyDown(static_cast<signed char>(event->message & 0xFF), event->extra); break;
    case kEventKeyUp: handled = OnKeyUp(static_cast<signed char>(event->message & 0xFF)); break;
    case kEventChar:
        if (gIgnoreNextChar)
        {
            // The flag works once: this character is swallowed here and the next one gets through.
            gIgnoreNextChar = false;
            return true;
        }
        handled = OnChar(str(uint32_t(event->message)));
        break;
    default: break;
    }

    // A mouse down gives the focus to the nearest window that takes it when clicked; a change of
    // focus consumes the press.
    if (event->type == kEventMouseDown && !focusHandled)
    {
        for (TWindow* window = this; window; window = window->mParent)
        {
            if (!(window->mFlags & kFocusOnClick) || !window->IsEnabled())
                continue;
            TWindowManager* manager = TWindowManager::GetInstance();
            if (manager && manager->GetFocus() != window && manager->SetFocus(window))
                return true;
            // Only the nearest willing window is tried. If it already has the focus or SetFocus
            // refuses, the press goes on as an ordinary event.
            break;
        }
    }

    if (handled || IsModal())
        return handled;
    return PassEventOn(event, focusHandled);
}

bool TWindow::PassEventOn(const TEvent* event, bool focusHandled)
{
    if (!mParent)
        return false;
    const bool positional = oxIsPositionalEvent(event->type);
    TEvent copy = *event;
    if (positional)
        ClientToParent(&copy.point);
    // The windows behind this one (drawn below it) that lie under the point come before the parent.
    TWindow* sibling = mParent->NextChildWindowFromPoint(copy.point, mNextSibling);
    if (sibling != mParent)
    {
        // Depth -1 starts at the sibling's deepest window under the point; from there HandleEvent
        // carries the event outward again.
        TWindow* target =
            sibling->ChildWindowFromPoint(TPoint(copy.point.x - sibling->mLeft, copy.point.y - sibling->mTop), -1);
        if (positional)
        {
            // The target may lie several levels below the sibling, so the point goes through
            // screen coordinates.
            mParent->ClientToScreen(&copy.point);
            target->ScreenToClient(&copy.point);
        }
        return target->HandleEvent(&copy, focusHandled);
    }
    return mParent->HandleEvent(&copy, focusHandled);
}

} // namespace VT51
