// TModalWindow heads one layer of the user interface (a screen, a dialog, a panel). The window
// manager stacks modal windows; only the top one runs its tasks and receives input. A modal window
// owns what belongs to the layer as a whole: its clock (paused while another modal window covers
// it), its task list (the animation tasks of its windows), the mouse listeners that see all
// pointer input of the layer first, the default-focus window, the opaque descendants that cover
// it, and hot keys that press named buttons.
//
// TScreen is the modal window at the bottom of the stack; it clears the frame.
#pragma once

#include <map>
#include <unordered_set>
#include <vector>

#include "ox/clock.h"
#include "ox/color.h"
#include "ox/task.h"
#include "ox/window.h"

namespace VT51 {

class TModalWindow : public TWindow
{
    OX_CLASS(TModalWindow, TWindow)

    TModalWindow();
    // Posts kModalClosed named with GetID (when the window manager exists), deletes the children,
    // then the tasks.
    ~TModalWindow() override;

    // Maps a key combination ("ctrl-s", "@escape", "F1") to the name of the button it presses; an
    // empty button name removes the entry.
    virtual void AddHotkey(const str& key, const str& button);

    // Starts the clock.
    bool OnNewParent() override;
    // Grows to hold the children, then the base placement.
    void PostChildrenInit(TWindowStyle& style) override;
    // kCloseWindow pops the named modal window; a name starting with "http=" opens the address.
    bool OnMessage(TMessage* message) override;
    // A tap on the background gives the focus back to the default-focus window.
    bool OnMouseDown(const TPoint& point) override;
    // Enter and Escape press the default and cancel buttons; else Enter sends kDefaultAction and
    // Escape is not handled.
    bool OnChar(const str& text) override;
    // Hot keys.
    bool OnKeyDown(signed char key, unsigned modifiers) override;
    // Passes the focus on to the default-focus window.
    void OnSetFocus(TWindow* previous) override;

    // Records whether a descendant covers this window; the opaque flag follows the set.
    void SetOpaqueChild(TWindow* window, bool covering);
    bool HasOpaqueChild(TWindow* window) const { return mOpaqueChildren.count(window) != 0; }

    TWindow* GetDefaultFocus() const { return mDefaultFocus; }
    // Stores it and, when this window has the focus, moves the focus there.
    void SetDefaultFocus(TWindow* window);

    // The layer's tasks: run in a context, destroyed, adopted.
    void DoModalProcess(TTask::ETaskContext context);
    void DestroyTasks();
    void AdoptTask(TTask* task);
    TTaskList& GetTaskList() { return mTaskList; }
    const TClockPtr& GetClock() const { return mClock; }

    // Mouse listeners, in order of registration.
    void AddMouseListener(TWindow* window);
    void RemoveMouseListener(TWindow* window);
    bool IsMouseListener(const TWindow* window) const;
    const std::vector<TWindow*>& GetMouseListeners() const { return mListeners; }
    // Set when a listener is removed; read and cleared by the event routing.
    bool GetListenersChanged() const { return mListenersChanged; }
    void SetListenersChanged(bool changed) { mListenersChanged = changed; }

    // Presses the button of that name in this window's subtree (a debug line when there is none).
    void PressButton(const str& name);
    // Canonical text of a key combination: lower case, modifiers in the order shift-, ctrl-,
    // alt- (or the "@" prefix, which matches whatever modifiers are held), a one-character key
    // upper-cased: "Ctrl-Shift-x" -> "shift-ctrl-X", "ESCAPE" -> "escape", "@q" -> "@Q".
    static str NormalizeKeyString(const str& key);
    // The button name mapped to the normalised key, or empty.
    str GetHotkey(const str& key) const;

private:
    std::vector<TWindow*> mListeners;
    bool mListenersChanged = false;
    TTaskList mTaskList;
    TWindow* mDefaultFocus = nullptr;
    std::unordered_set<TWindow*> mOpaqueChildren;
    TClockPtr mClock;
    std::map<str, str> mHotkeys;
};

class TScreen : public TModalWindow
{
    OX_CLASS(TScreen, TModalWindow)

    // Named "_screen_", opaque; clears to transparent black every frame.
    TScreen();

    // Clears the viewport (unless never-clear; always when always-clear or on top), then draws
    // the window manager's cache texture at the origin when it is set.
    void Draw() override;

    bool GetAlwaysClear() const { return mAlwaysClear; }
    bool GetNeverClear() const { return mNeverClear; }
    const TColor& GetClearColor() const { return mClearColor; }

private:
    bool mAlwaysClear = true;
    bool mNeverClear = false;
    TColor mClearColor;
};

} // namespace VT51
