// Event routing: which windows see an input event. A positional event goes first to the mouse
// listeners of the top modal window, then to the overlay windows, then to the deepest window
// under the point (and, unhandled, to the windows behind it and its parents); key and character
// events go to the focus window. Input nobody handled becomes a kPressAnyKey message.
#include "core/platform/subsystem_links.h"
#include "core/window/window_events.h"
#include "core/window/window_links.h"
#include "ox/event.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/windowmanager.h"

namespace VT51 {

namespace {

// The point in the window's client coordinates.
TPoint ScreenToClientPoint(const TWindow* window, TPoint point)
{
    window->ScreenToClient(&point);
    return point;
}

// The deepest enabled and visible window under a screen point, starting at root (root itself
// when no child is hit).
TWindow* DeepestWindowAt(TWindow* root, const TPoint& screenPoint)
{
    return root->ChildWindowFromPoint(ScreenToClientPoint(root, screenPoint), -1);
}

// The name of an unhandled key press: "key:" and the key's name for a key that has one (Enter,
// Escape, Backspace, the keys without a character), else "raw:" and the character.
str PressAnyKeyName(int32_t code)
{
    const str name = TEvent::GetKeyName(code);
    if (code < 0 || name != str(uint32_t(code)))
        return "key:" + name;
    return "raw:" + name;
}

} // namespace

void TWindowManager::HandleEvent(const TEvent* event)
{
    if (!event)
        return;
    mInputTime = event->time != 0 ? event->time : oxGetMsSinceStart();
    // The asset manager's idle work (its release list is emptied on the main thread once per event).
    oxStartup::IdleAssetManager();
    DispatchMessages();
    if (event->type == kEventReleaseCache)
        mCache.reset();
    if (event->type == kEventQuit && mScript)
        oxWindowLinks::ScriptResume(mScript, 0);
    ClearDestroyedWindows();

    TModalWindow* top = GetTopModalWindow();
    if (!top)
        return;
    TEvent copy = *event;
    switch (event->type)
    {
    case kEventMouseDown:
    case kEventExtendedMouse:
    case kEventMouseUp:
    case kEventMouseMove:
    case kEventMouseHover:
        if (ListenerPass(top, copy))
            return;
        if (OverlayPass(*event))
            return;
        MainPass(top, *event);
        return;
    case kEventMouseLeave:
        LeavePass(top);
        DispatchMessages();
        return;
    case kEventKeyDown:
    case kEventKeyUp:
    case kEventChar:
        if (TWindow* focus = mFocus)
        {
            if (!focus->HandleEvent(&copy, false) && event->type == kEventKeyDown)
                PostPressAnyKey(PressAnyKeyName(int32_t(event->message)));
        }
        else
        {
            top->HandleEvent(&copy, false);
        }
        DispatchMessages();
        return;
    case kEventActivate: return;
    default:
        DispatchMessages();
        top->HandleEvent(event, false);
        return;
    }
}

bool TWindowManager::ListenerPass(TModalWindow* top, TEvent& copy)
{
    if (top->GetMouseListeners().empty())
        return false;
    const TPoint screenPoint = copy.point;
    const std::vector<TWindow*> snapshot = top->GetMouseListeners();
    top->SetListenersChanged(false);
    bool changed = false;
    for (TWindow* listener : snapshot)
    {
        // After a change, entries that stopped listening (and may be gone) are skipped.
        if (changed && !top->IsMouseListener(listener))
            continue;
        TRect rect;
        listener->GetWindowRect(&rect);
        const bool inside = screenPoint.x >= rect.left && screenPoint.x < rect.right && screenPoint.y >= rect.top &&
                            screenPoint.y < rect.bottom;
        if (!inside)
        {
            listener->OnMouseLeave();
            if (!top->IsMouseListener(listener))
            {
                if (top != GetTopModalWindow())
                    break;
                changed = true;
                continue;
            }
        }
        copy.point = TPoint(screenPoint.x - rect.left, screenPoint.y - rect.top);
        const bool handled = listener->HandleEvent(&copy, false);
        if (handled || top != GetTopModalWindow())
            return true;
        if (top->GetListenersChanged())
        {
            top->SetListenersChanged(false);
            changed = true;
        }
    }
    copy.point = screenPoint;
    return false;
}

bool TWindowManager::OverlayPass(const TEvent& event)
{
    for (size_t i = 0; i < mOverlays.size(); ++i)
    {
        TWindow* overlay = mOverlays[i];
        const uint32_t flags = overlay->GetFlags();
        if ((flags & (TWindow::kEnabled | TWindow::kVisible)) != (TWindow::kEnabled | TWindow::kVisible))
            continue;
        TWindow* target = DeepestWindowAt(overlay, event.point);
        TEvent copy = event;
        copy.point = ScreenToClientPoint(target, event.point);
        if (target->HandleEvent(&copy, false))
        {
            DispatchMessages();
            return true;
        }
    }
    return false;
}

void TWindowManager::MainPass(TModalWindow* top, const TEvent& event)
{
    TWindow* target = DeepestWindowAt(top, event.point);
    TEvent copy = event;
    copy.point = ScreenToClientPoint(target, event.point);
    if (!target->HandleEvent(&copy, false) && event.type == kEventMouseUp)
        PostPressAnyKey("mouse:up");
    DispatchMessages();
}

void TWindowManager::LeavePass(TModalWindow* top)
{
    if (top->GetMouseListeners().empty())
        return;
    const std::vector<TWindow*> snapshot = top->GetMouseListeners();
    top->SetListenersChanged(false);
    bool changed = false;
    for (TWindow* listener : snapshot)
    {
        if (changed && !top->IsMouseListener(listener))
            continue;
        listener->OnMouseLeave();
        if (top != GetTopModalWindow())
            return;
        if (top->GetListenersChanged())
        {
            top->SetListenersChanged(false);
            changed = true;
        }
    }
}

void TWindowManager::PostPressAnyKey(const str& name)
{
    PostWindowMessage(new TMessage(TMessage::kPressAnyKey, name, nullptr));
}

} // namespace VT51
