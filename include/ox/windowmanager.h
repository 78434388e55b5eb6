// TWindowManager: the window system's singleton. It keeps the stack of modal windows (the screen
// at the bottom), the overlay windows drawn above everything, the keyboard focus, the queue of
// posted messages and the queue of windows waiting to be deleted, and it holds the window script.
//
// The frame loop calls Update (tasks, messages, the top modal window's tasks, deferred deletion)
// and DrawStack (the modal stack from the highest opaque full-screen modal window upward, then
// the overlays) once per frame, and hands it every input event (HandleEvent).
//
// Windows are never deleted while they may be on the call stack: SafeDestroyWindow queues them
// and the queue is emptied at the end of each update pass and at the start of each event.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "ox/classid.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/window.h"

namespace VT51 {

class TModalWindow;
class TScreen;
class TMessage;
class TTexture;
class TLuaFunction;
class TWindowScript;
struct TEvent;

class TWindowManager
{
public:
    // The manager becomes the live instance (see GetInstance).
    TWindowManager();
    // BeginShutdown, then releases what is left.
    virtual ~TWindowManager();
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;

    // The platform object's window manager; before the platform holds one (tools, tests), the
    // live manager constructed last; null when there is none.
    static TWindowManager* GetInstance();

    // ---- modal stack ----
    // Makes the screen the bottom of the stack and sizes it to the renderer's viewport.
    void SetScreen(TScreen* screen);
    TScreen* GetScreen() const { return mScreen; }
    // Pushes the window on top: it becomes a child of the window below (whose clock pauses), takes
    // the focus and starts its clock.
    void PushModal(TModalWindow* modal);
    // Pops every modal window down to and including the topmost one whose name or GetID equals
    // id, then starts the new top window's clock. Nothing is popped when none matches.
    void PopModal(const str& id);
    // Pops the top modal window and queues it for deletion (a debug line on an empty stack).
    void _PopModal();
    TModalWindow* GetTopModalWindow() const { return mModalStack.empty() ? nullptr : mModalStack.back(); }
    int GetModalCount() const { return int(mModalStack.size()); }
    // The stack from the bottom (0, the screen) to the top.
    TModalWindow* GetModal(int index) const { return mModalStack[size_t(index)]; }

    // Windows drawn after the modal stack and hit before it; the manager owns them.
    void AdoptOverlayWindow(TWindow* window);

    // ---- focus ----
    // Sets the focus, tells the old focus window (when it is another) and then the new one; true
    // when the focus after that differs from the previous one.
    bool SetFocus(TWindow* window);
    TWindow* GetFocus() const { return mFocus; }

    // ---- frame passes ----
    // Answers false without the platform object (no platform task ran); the window passes run
    // either way.
    bool Update(float seconds);
    void DrawStack();
    // The modal-stack part of drawing.
    void DrawLayer(TWindow::EDrawMode mode);
    void SetTopModalOnly(bool topOnly) { mTopModalOnly = topOnly; }
    bool GetTopModalOnly() const { return mTopModalOnly; }
    void InvalidateScreen() { mScreenInvalid = true; }
    bool IsScreenInvalid() const { return mScreenInvalid; }
    // Platform milliseconds at the start of the latest draw pass.
    uint32_t GetLastDrawTime() const { return mLastDrawTime; }
    // A picture the screen draws over its cleared background (see TScreen::Draw); released by
    // event type 11. Nothing in the engine sets it.
    void SetCache(const std::shared_ptr<TTexture>& texture) { mCache = texture; }
    std::shared_ptr<TTexture> GetCache() const { return mCache; }

    // ---- deferred destruction ----
    // Queues the window (detaching it from its parent if the caller did not); it is deleted by
    // the next ClearDestroyedWindows. Messages queued for it take the default route, and neither
    // the focus nor a modal window's default focus stays inside it.
    void SafeDestroyWindow(TWindow* window);
    void ClearDestroyedWindows();
    bool IsQueuedForDestruction(const TWindow* window) const;
    // Every window's destructor reports here: focus, listener, default-focus and stack
    // references to it are dropped.
    void OnDestroyWindow(TWindow* window);
    // Removes the window from the mouse listeners of every modal window on the stack.
    void PurgeWindowListener(TWindow* window);

    // ---- input (see the event routing in windowmanager_events.cpp) ----
    void HandleEvent(const TEvent* event);
    // When the input event being handled (or the last one) happened, in ms on the engine clock:
    // its own time, or the time it was handed over when it carries none. A window that times
    // the gap between two touches reads it, so a slow frame between their handling does not
    // stretch the gap.
    uint32_t GetInputTime() const { return mInputTime; }
    // Hover hook; no hover handling is installed.
    void OnMouseHover(TWindow*, const TPoint&) {}

    // ---- messages ----
    // Queues the message (taking it over) for the next dispatch.
    void PostWindowMessage(TMessage* message);
    // Delivers queued messages, those posted meanwhile included, until the queue is empty.
    void DispatchMessages();
    // Delivers one message by the default route: its window, else the focus, else the top modal.
    void DispatchWindowMessage(TMessage* message);
    // Hands a message and/or a Lua command to the window script (both taken over).
    void OnScriptMessage(TMessage* message, TLuaFunction* command);
    int GetQueuedMessageCount() const { return int(mMessages.size()); }

    // ---- window script ----
    // Keeps the script, registers "XSellWindow" and the Lua function "SetTopModalOnly", gives it
    // the top modal window and runs it as a task of the platform's task list.
    void AttachWindowScript(TWindowScript* script);
    TWindowScript* GetScript() const { return mScript; }
    // Registers a window class under a Lua type name with the script.
    void AddWindowType(const str& name, TClassId classId);
    // Runs Lua source with the window as the script's current window.
    void DoLuaString(TWindow* window, const str& source);
    // Switches the script's string-table lookup; answers the previous setting.
    bool EnableStringTable(bool enable);

    // Pops every modal window, deletes the queued windows, the overlays and the queued messages.
    void BeginShutdown();

private:
    // True when the event was consumed.
    bool ListenerPass(TModalWindow* top, TEvent& copy);
    bool OverlayPass(const TEvent& event);
    void MainPass(TModalWindow* top, const TEvent& event);
    void LeavePass(TModalWindow* top);
    void PostPressAnyKey(const str& name);
    void RemoveFromStack(TWindow* window);
    // Takes the focus and every default focus off the window and its descendants.
    void DropFocusIn(TWindow* window);

    std::shared_ptr<TTexture> mCache;
    uint32_t mInputTime = 0;
    TScreen* mScreen = nullptr;
    bool mModalPopped = false;
    uint32_t mLastDrawTime = 0;
    std::vector<TModalWindow*> mModalStack; // back = top
    std::vector<TWindow*> mDestroyQueue;
    bool mClearing = false;
    std::vector<TWindow*> mOverlays; // front = most recently adopted; owned
    bool mTopModalOnly = false;
    bool mScreenInvalid = true;
    TWindow* mFocus = nullptr;
    TWindowScript* mScript = nullptr;
    std::deque<TMessage*> mMessages; // owned while queued
};

} // namespace VT51
