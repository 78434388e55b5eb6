/*
 * Tracks focus and the Escape key to decide when a pause screen opens or closes, then passes
 * events on to the console and the window manager. Handle is the entry point: its switch updates
 * the state flags first, and the handlers go through OpenPauseScreen, which finds the playing
 * screen and runs that screen's script command. An Escape press is judged in two halves, joined by
 * flags that key-down sets and key-up consumes. Touch lists and memory warnings are answered
 * inside the switch and go no further.
 */
#include "shell/eventhook.h"

#include <cstring>

#include "ox/button.h"
#include "ox/luaconsole.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/touch.h"
#include "ox/windowmanager.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shell/utils.h"

using namespace VT51;

namespace {

constexpr uint32_t kMemoryWarningMessage = 13;

struct TPauseScript
{
    // Used in two ways: PauseCommandFor compares it with a window's own name, and
    // PlayingScreenOnTop looks for a child window of that name. A row added here therefore also
    // makes its window one that can be paused.
    const char* focusName;
    const char* command;
};

// First match wins; any other focus window gets the general pause screen.
const TPauseScript kPauseScripts[] = {
    {"hogminigame", "DoModal( 'scripts/minigame_hog/hog_pause.lua' );"},
    {"fpminigame", "DoModal( 'scripts/minigame_flip_the_plate/fp_pause.lua' );"},
    {"uaminigame", "DoModal( 'scripts/minigame_up_in_the_air/ua_pause.lua' );"},
    {"stackerminigame", "DoModal( 'scripts/minigame_stacker/stacker_pause.lua' );"},
    {"ps_gameloop", "DoModal( 'scripts/pirate_ship/ps_pause.lua' );"},
    {"lr_gameloop", "DoModal( 'scripts/log_ride/lr_pause.lua' );"},
};
constexpr const char* kGeneralPause = "DoModal( 'scripts/pause.lua' );";

// Compared with the top modal window's own name, not with its children. A panel missing here would
// not be resumed by Escape, nor count as already open.
const char* const kPausePanels[] = {"panel_pause",    "ps_panel_pause", "lr_panel_pause",     "hog_panel_pause",
                                    "fp_panel_pause", "ua_panel_pause", "stacker_panel_pause"};

} // namespace

str TGameEvents::PauseCommandFor(const TWindow* focus)
{
    if (focus)
    {
        for (const TPauseScript& script : kPauseScripts)
            if (focus->GetName() == str(script.focusName))
                return script.command;
    }
    return kGeneralPause;
}

TWindow* TGameEvents::PlayingScreenOnTop()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    // Only the top modal window is searched, so a dialog opened over a playing screen hides that
    // screen and nothing pauses.
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    if (!top)
        return nullptr;
    for (const TPauseScript& script : kPauseScripts)
        if (TWindow* screen = top->GetChildWindow(script.focusName, -1))
            return screen;
    return nullptr;
}

TModalWindow* TGameEvents::TopPausePanel()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    if (!top)
        return nullptr;
    for (const char* name : kPausePanels)
        if (top->GetName() == str(name))
            return top;
    return nullptr;
}

void TGameEvents::Resume(TModalWindow* panel)
{
    TWindow* child = panel ? panel->GetChildWindow("resume", -1) : nullptr;
    TButton* resume = child ? child->GetCast<TButton>() : nullptr;
    // A null panel, a missing child and a child that is not a button all end here.
    if (!resume)
    {
        oxWriteDbg(str::getFormatted("Pause panel %s has no \"resume\" button", panel ? panel->GetName() : str()));
        return;
    }
    resume->DoCommand();
}

bool TGameEvents::IsPauseAllowed()
{
    const TUtils* utils = TUtils::GetInstance();
    // Without the utilities object pausing counts as not allowed.
    return utils && utils->IsPauseAllowed();
}

void TGameEvents::OpenPauseScreen()
{
    // A pause panel is only ever the playing screen's own, over that screen.
    TWindow* screen = PlayingScreenOnTop();
    if (!screen || TopPausePanel())
        return;
    // With the focus held nothing is latched, so the player can pause, resume and pause again.
    if (!mHasFocus)
    {
        // Opened once per focus loss: the panel's own script may not have built it yet when the
        // next event arrives.
        if (mPausedWithoutFocus)
            return;
        mPausedWithoutFocus = true;
    }
    RunScriptCommand(PauseCommandFor(screen));
}

void TGameEvents::OnActivate(bool active)
{
    // Stored first because OpenPauseScreen reads it: with the old value a focus loss would open
    // the panel without setting mPausedWithoutFocus.
    mHasFocus = active;
    if (active)
        mPausedWithoutFocus = false;
    if (TUtils* utils = TUtils::GetInstance())
        utils->SetPanelSpritePause(!active);
    if (!active && IsPauseAllowed())
        OpenPauseScreen();
}

void TGameEvents::OnKeyDown(const TEvent& event)
{
    if (int32_t(event.message) != TEvent::kEscape)
        return;
    // Decided before the key's character reaches the dialogs: a dialog over a level that the
    // key closes (its cancel button) leaves the level on top by the release.
    mEscapeOverPlay = PlayingScreenOnTop() != nullptr;
    // Resuming does not depend on whether pausing is allowed.
    if (TModalWindow* panel = TopPausePanel())
    {
        Resume(panel);
        // Later key-downs leave this set, so the release cannot pause the screen that resuming has
        // just uncovered.
        mUnPause = true;
    }
}

void TGameEvents::OnKeyUp(const TEvent& event)
{
    if (int32_t(event.message) == TEvent::kEscape)
    {
        // When pausing is allowed the release only opens, as the press has done any resuming. When
        // it is not, the release resumes a pause panel found on top.
        if (IsPauseAllowed())
        {
            if (!mUnPause && mEscapeOverPlay)
                OpenPauseScreen();
        }
        else if (TModalWindow* panel = TopPausePanel())
        {
            Resume(panel);
        }
    }
    // The release of any key clears both flags, so an Escape release with no press recorded before
    // it opens nothing.
    mUnPause = false;
    mEscapeOverPlay = false;
}

bool TGameEvents::Handle(const TEvent& original)
{
    const TEvent event = original; // shares the touch list
    switch (event.type)
    {
    case TEvent::kQuit:
        // The platform ends at its next tick; the event still reaches the console and windows.
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->Exit(0);
        break;
    case TEvent::kActivate: OnActivate(event.message == 1); break;
    case TEvent::kKeyDown: OnKeyDown(event); break;
    case TEvent::kKeyUp: OnKeyUp(event); break;
    // A null touch list answers false.
    case TEvent::kTouches: return event.touches && TTouchToMouse::GetInstance()->ProcessTouches(*event.touches);
    case TEvent::kMemoryWarning:
        if (TWindowManager* windows = TWindowManager::GetInstance())
            windows->PostWindowMessage(new TMessage(kMemoryWarningMessage, str(), nullptr));
        return true;
    case TEvent::kDisplayModeChange:
        if (TSettings* settings = TSettings::GetInstance())
            settings->UpdateFullScreen();
        if (TUtils* utils = TUtils::GetInstance())
            utils->SetPanelSpritePause(true);
        if (IsPauseAllowed())
            OpenPauseScreen();
        break;
    default: break;
    }
    // An event the console handles is kept from the windows and also skips the focus check below.
    if (mConsole.HandleEvent(event))
        return true;
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->HandleEvent(&event);
    // Tried again on later events because pausing may become allowed, or a playing screen come on
    // top, only after the focus has gone. The event that takes the focus away can itself reach
    // OpenPauseScreen twice, in OnActivate and here; mPausedWithoutFocus stops the second call.
    if (!mHasFocus && IsPauseAllowed())
        OpenPauseScreen();
    return true;
}
