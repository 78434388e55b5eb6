// TGameEvents: what the game's event hook does with every platform event - quitting, losing and
// regaining the focus, the Escape key over pause panels, touches turned into mouse events,
// memory warnings and display changes - before the console and the window manager see it.
//
// Pausing is allowed while the scene utilities' two pause flags are set, and only over a screen
// that plays (a level or a minigame, with nothing open over it): a pause panel never opens over
// the menus, a level's start, won or lost panel, or any other dialog. The pause screen is the
// playing screen's own; it opens at most once while the game is without focus, and never while a
// pause panel is already on top. One Escape does one thing: the release of a key whose press
// resumed a pause panel, or found no playing screen on top (a dialog took it), opens nothing.
#pragma once

#include "ox/event.h"
#include "ox/str.h"

namespace VT51 {
class TLuaConsole;
class TModalWindow;
class TWindow;
} // namespace VT51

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
    // The playing screen's window (a level's or a minigame's game window) in the top modal
    // window, when nothing is open over it; else null.
    static VT51::TWindow* PlayingScreenOnTop();
    // The top modal window when it is a pause panel, else null.
    static VT51::TModalWindow* TopPausePanel();
    // Presses the pause panel's "resume" button (found at any depth); a panel without one is
    // left as it is, with a debug line.
    static void Resume(VT51::TModalWindow* panel);

private:
    static bool IsPauseAllowed();
    // Runs the playing screen's pause command unless no playing screen is on top, a pause panel
    // is, or one has been opened since the focus was lost.
    void OpenPauseScreen();
    void OnActivate(bool active);
    void OnKeyDown(const VT51::TEvent& event);
    void OnKeyUp(const VT51::TEvent& event);

    VT51::TLuaConsole& mConsole;
    bool mHasFocus = true;
    // An Escape key-down resumed a pause panel: its key-up must not open another.
    bool mUnPause = false;
    // The last Escape key-down found a playing screen on top: its key-up may pause it.
    bool mEscapeOverPlay = false;
    // A pause screen was opened since the focus was lost.
    bool mPausedWithoutFocus = false;
};
