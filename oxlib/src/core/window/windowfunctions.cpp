// The window script's Lua-visible operations on windows: the window being built (the current
// window), named windows of the top modal window and of the modal windows below it, and the
// modal stack. Lookups by name find the descendant of that name at any depth; a missing window
// or modal window makes each function do nothing or answer its "not found" value.
#include <lua.hpp>

#include "core/script/lua_values.h"
#include "core/window/windowfunctions_widgets.h"
#include "ox/layeredwindow.h"
#include "ox/luabind.h"
#include "ox/luatable.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"

namespace VT51 {

namespace {

TWindowManager* Manager()
{
    return TWindowManager::GetInstance();
}

TModalWindow* TopModal()
{
    TWindowManager* manager = Manager();
    return manager ? manager->GetTopModalWindow() : nullptr;
}

// The named descendant of the top modal window, or null.
TWindow* FindInTopModal(const str& name)
{
    TModalWindow* top = TopModal();
    return top ? top->GetChildWindow(name, -1) : nullptr;
}

// The walk goes up the parent links and starts at the window itself, so a window counts as part of
// its own subtree. A null window gives false.
bool IsInSubtree(const TWindow* window, const TWindow* root)
{
    for (; window; window = window->GetParent())
        if (window == root)
            return true;
    return false;
}

} // namespace

// ---- the current window ----

void TWindowScript::SetWindowName(const str& name)
{
    if (TWindow* window = GetCurrentWindow())
        window->SetName(name);
}

void TWindowScript::FitToChildren()
{
    if (TWindow* window = GetCurrentWindow())
        window->FitToChildren();
}

void TWindowScript::SelectLayer(int layer)
{
    if (TLayeredWindow* layered = oxClassCast<TLayeredWindow>(GetCurrentWindow()))
        layered->SetCurrentLayer(layer);
}

void TWindowScript::SetFocus(const str& name)
{
    TWindow* window = GetCurrentWindow();
    TWindowManager* manager = Manager();
    if (window && manager)
        manager->SetFocus(window->GetChildWindow(name, -1));
}

// The name is looked up below the current window, not below the top modal window as in the label
// and bitmap functions. A window without a parent is left alone, since it has to be detached from
// one first.
void TWindowScript::DestroyWindow(const str& name)
{
    TWindow* current = GetCurrentWindow();
    TWindow* window = current ? current->GetChildWindow(name, -1) : nullptr;
    TWindowManager* manager = Manager();
    if (!window || !manager || !window->GetParent())
        return;
    // The current-window stack must not keep windows that are about to be deleted.
    std::erase_if(mWindowStack, [window](TWindow* entry) { return IsInSubtree(entry, window); });
    // Detaching comes before the hand-over to the manager, so lookups and drawing that start from
    // the parent no longer reach the window.
    window->GetParent()->OrphanChild(window);
    manager->SafeDestroyWindow(window);
}

// ---- named windows of the top modal window ----

void TWindowScript::SetLabel(const str& name, const str& text)
{
    if (TWindow* window = FindInTopModal(name))
        oxScriptWidgets::SetLabel(window, text);
}

// A script receives a string in each case, so failures are spelled out in the result: asking for
// "title" when no such window exists gives "title_is_not_found". Only a missing modal window gives
// an empty string.
str TWindowScript::GetLabel(const str& name)
{
    TModalWindow* top = TopModal();
    if (!top)
        return str();
    TWindow* window = top->GetChildWindow(name, -1);
    if (!window)
        return name + "_is_not_found";
    str text;
    if (!oxScriptWidgets::GetLabel(window, &text))
        return name + "_is_not_a_TText_window_or_TButton";
    return text;
}

void TWindowScript::SetBitmap(const str& name, const str& image, float scale)
{
    if (TWindow* window = FindInTopModal(name))
        oxScriptWidgets::SetImage(window, image, scale);
}

bool TWindowScript::ImageLoaded(const str& name)
{
    // The null of a missing window is passed on untested, so the helper has to answer for it.
    return oxScriptWidgets::ImageLoaded(FindInTopModal(name));
}

// The coordinates may use the same relative and far-edge values as window styles, which FixSize
// resolves against the parent. For a window 200 wide in a parent 800 wide, a centred x of kCenter
// + 10 becomes 10 + (800 - 200) / 2 = 310. Width and height are local copies needed for that sum;
// only the position is applied.
void TWindowScript::SetPosition(const str& name, int x, int y)
{
    TWindow* window = FindInTopModal(name);
    if (!window)
        return;
    int width = window->GetWindowWidth();
    int height = window->GetWindowHeight();
    if (window->GetParent())
    {
        window->FixSize(&x, &width, &TWindow::GetWindowWidth, false, false);
        window->FixSize(&y, &height, &TWindow::GetWindowHeight, false, false);
    }
    window->SetWindowPos(x, y);
}

void TWindowScript::RegisterHotkey(const str& key, const str& buttonName)
{
    if (key.empty())
        return;
    // The hotkey belongs to the modal window that is on top at the time of this call, and the
    // button is given by name, not by pointer.
    if (TModalWindow* top = TopModal())
        top->AddHotkey(key, buttonName);
}

// Called from Lua with the window name as argument 1 and the command as argument 2.
int TWindowScript::SetCommand(lua_State* L)
{
    const str name = oxLuaBind::ToStr(L, 1);
    // Puts a copy of the command on top of the stack before the TLuaFunction is built from that
    // state.
    lua_pushvalue(L, 2);
    TLuaFunction* command = new TLuaFunction(L);
    TWindow* window = FindInTopModal(name);
    if (window)
        oxScriptWidgets::SetButtonCommand(window, command);
    else
        delete command;
    return 0;
}

void TWindowScript::ClearModalChildren()
{
    TModalWindow* top = TopModal();
    if (!top)
        return;
    // Runs while the children still exist, because IsInSubtree follows their parent links. The top
    // window itself survives, so its own entry stays on the stack.
    std::erase_if(mWindowStack, [top](TWindow* entry) { return entry != top && IsInSubtree(entry, top); });
    top->DestroyTasks();
    top->DestroyAllChildren();
    // Old geometry would hold back the next content: SizeAndPositionFromStyle keeps a position or
    // size that is not 0, and FitToChildren only grows a window. One left 600 wide would stay 600
    // around new content 300 wide.
    top->SetWindowSize(0, 0);
    top->SetWindowPos(0, 0);
}

// Pops the top modal window if it has no children and another one lies below it. True means a
// window was popped; the report is written only in that case, and only if it is not empty.
bool TWindowScript::DropEmptyModal(const str& report)
{
    TWindowManager* manager = Manager();
    TModalWindow* top = TopModal();
    // The screen at the bottom of the stack stays whatever it holds.
    if (!manager || !top || top->GetFirstChild() || manager->GetModalCount() < 2)
        return false;
    if (!report.empty())
        oxWriteDbg(report);
    manager->PopModal(top->GetID());
    return true;
}

// Counts the top modal window as 1 and adds one for each parent above it in the chain; without a
// modal window the depth is 0.
int TWindowScript::GetWindowDepth()
{
    int depth = 0;
    for (TWindow* window = TopModal(); window; window = window->GetParent())
        ++depth;
    return depth;
}

// ---- along the chain of modal windows ----

bool TWindowScript::SetWindowVisible(const str& name, bool visible)
{
    // The search starts at the top modal window and stops at the first holder that has the name,
    // so a window of the same name further along the chain keeps its state.
    for (TWindow* holder = TopModal(); holder; holder = holder->GetParent())
    {
        TWindow* window = holder->GetChildWindow(name, -1);
        if (!window)
            continue;
        window->SetFlag(TWindow::kVisible, visible);
        // A hidden button gets a mouse leave so that it does not come back with a hovered or
        // pressed look.
        if (!visible && oxScriptWidgets::IsButton(window))
            window->OnMouseLeave();
        if (TWindowManager* manager = Manager())
            manager->InvalidateScreen();
        return true;
    }
    return false;
}

void TWindowScript::SetButtonToggleState(const str& name, bool on)
{
    // Unlike SetWindowVisible, this does not stop at the first match: if the dialog on top and the
    // window behind it both hold a "sound" button, both are set. GetButtonToggleState reads only
    // the first one found.
    for (TWindow* holder = TopModal(); holder; holder = holder->GetParent())
        if (TWindow* window = holder->GetChildWindow(name, -1))
            oxScriptWidgets::SetButtonOn(window, on);
}

bool TWindowScript::GetButtonToggleState(const str& name)
{
    for (TWindow* holder = TopModal(); holder; holder = holder->GetParent())
        if (TWindow* window = holder->GetChildWindow(name, -1))
            return oxScriptWidgets::GetButtonOn(window);
    return false;
}

// ---- modal windows and messages ----

str TWindowScript::PushModal(const str& name)
{
    // The returned id is what PopModal expects later, so a script has to keep it. An empty id
    // means that nothing was pushed.
    TWindowManager* manager = Manager();
    if (!manager)
    {
        oxWriteDbg("PushModal: no window manager");
        return str();
    }
    TModalWindow* modal = new TModalWindow();
    modal->SetName(name);
    manager->PushModal(modal);
    return modal->GetID();
}

void TWindowScript::PopModal(const str& id)
{
    if (TWindowManager* manager = Manager())
        manager->PopModal(id);
}

void TWindowScript::UpdateWindow()
{
    if (TWindowManager* manager = Manager())
        manager->InvalidateScreen();
}

TMessage* TWindowScript::CreateCloseMessage()
{
    TWindow* window = GetCurrentWindow();
    // The message carries the window's id, not its pointer, taken now; a later change of the
    // current window does not redirect it. Without a current window the id is empty.
    return new TMessage(TMessage::kCloseWindow, window ? window->GetID() : str(), nullptr);
}

int TWindowScript::PostLuaMessage(lua_State* L, bool toParentOfTopModal)
{
    TWindowManager* manager = Manager();
    if (!manager || !oxLuaBind::ToMessage(L, 1))
    {
        oxWriteDbg("PostMessage: not a message (or no window manager)");
        return 0;
    }
    // The wrapper is built with a copy of the message on top of the stack, the same pattern as in
    // SetCommand.
    lua_pushvalue(L, 1);
    TLuaMessageWrapper* wrapper = new TLuaMessageWrapper(L);
    if (toParentOfTopModal)
    {
        TModalWindow* top = TopModal();
        // The target is fixed at posting time: the parent of whichever modal window is on top now,
        // or null if there is none.
        wrapper->SetWindow(top ? top->GetParent() : nullptr);
    }
    manager->PostWindowMessage(wrapper);
    return 0;
}

int TWindowScript::PostWindowMessage(lua_State* L)
{
    return PostLuaMessage(L, false);
}

int TWindowScript::PostWindowMessageToParent(lua_State* L)
{
    return PostLuaMessage(L, true);
}

// The first table holds left, top, right and bottom at indices 1 to 4, the second the four colour
// components. Missing entries count as 0, so a colour with three entries gets 0 as its fourth
// component.
void TWindowScript::FillRect(TLuaTable* rect, TLuaTable* color)
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || !rect || !color)
        return;
    auto corner = [rect](int index) { return int32_t(uint32_t(rect->GetNumber(index, 0))); };
    TURect area(corner(1), corner(2), corner(3), corner(4));
    area.Check();
    TWindowManager* manager = Manager();
    if (TWindow* screen = manager ? static_cast<TWindow*>(manager->GetScreen()) : nullptr)
    {
        TRect screenRect;
        screen->GetWindowRect(&screenRect);
        TRect clipped;
        // Limits the fill to the screen window: on a screen from 0 to 800, an area from 700 to 900
        // is cut to 700 to 800.
        clipped.Intersect(TRect(area.left, area.top, area.right, area.bottom), screenRect);
        area = TURect(clipped.left, clipped.top, clipped.right, clipped.bottom);
    }
    const TColor fill(float(color->GetNumber(1, 0)), float(color->GetNumber(2, 0)), float(color->GetNumber(3, 0)),
                      float(color->GetNumber(4, 0)));
    // The push is paired with the pop after the fill, so the clipping stack is left as it was
    // found.
    renderer->PushClippingRectangle(area);
    renderer->FillRect(area, fill, nullptr);
    renderer->PopClippingRectangle();
}

} // namespace VT51
