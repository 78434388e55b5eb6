// TGameEvents: what the game's event hook does with every platform event - quitting, losing and
// regaining the focus, the Escape key over pause panels, touches turned into mouse events,
// memory warnings and display changes - before the console and the window manager see it.
//
// Pausing is allowed while the scene utilities' two pause flags are set. The pause screen for
// the focused window (a minigame's, a level's, or "scripts/pause.lua") opens at most once while
// the game is without focus, and never while a pause panel is already on top.
#pragma once

#include "ox/event.h"
#include "ox/str.h"

namespace VT51 {
class TLuaConsole;
class TModalWindow;
class TWindow;
}

class TGameEvents
{
public:
    // The console sees every event the hook passes on; it is not owned.
    explicit TGameEvents(VT51::TLuaConsole& console) : mConsole(console) {}

    // The hook's answer: the touch adapter's result for touch lists, true otherwise.
    bool Handle(const VT51::TEvent& event);

    bool HasFocus() const { return mHasFocus; }

    // The pause command for a focus window of that name (the general pause screen for a name
    // without its own, or for no window).
    static VT51::str PauseCommandFor(const VT51::TWindow* focus);
    // The top modal window when it is a pause panel, else null.
    static VT51::TModalWindow* TopPausePanel();
    // Presses the pause panel's "resume" button (found at any depth); a panel without one is
    // left as it is, with a debug line.
    static void Resume(VT51::TModalWindow* panel);

private:
    static bool IsPauseAllowed();
    // Runs the focused window's pause command unless a pause panel is on top, or one has been
    // opened since the focus was lost.
    void OpenPauseScreen();
    void OnActivate(bool active);
    void OnKeyDown(const VT51::TEvent& event);
    void OnKeyUp(const VT51::TEvent& event);

    VT51::TLuaConsole& mConsole;
    bool mHasFocus = true;
    // An Escape key-down resumed a pause panel: its key-up must not open another.
    bool mUnPause = false;
    // A pause screen was opened since the focus was lost.
    bool mPausedWithoutFocus = false;
};
