// TWindowScript: the Lua environment of the window system. One instance, made by the platform
// object over a fresh Lua state and attached to the window manager, which runs it as a task of
// the platform's task list. Every dialog and screen is described and driven by Lua code running
// here: a screen script builds its windows with nested constructor calls (MakeDialog holding
// Button, Text, ... tables), waits for window messages inside the script's coroutine
// (WaitForMessage) and calls engine functions bound into this state.
//
//   TWindowScript* script = new TWindowScript(nullptr);
//   TWindowManager::GetInstance()->AttachWindowScript(script); // now animated every frame
//   script->DoLuaString("DoModal('dialogs/options.lua')");     // runs as the script's coroutine
//
// The engine side kept here:
// - the window-type registry: Lua type name -> class id; AddWindowType also defines the global
//   constructor function of that name;
// - the current-window stack: the top is the parent of windows created from Lua and the target
//   of the functions that act on "the current window"; the window manager pushes the target of
//   DoLuaString and hands over each new top modal window (NewModalWindow);
// - message delivery: OnMessage resumes the coroutine waiting in HandleGetMessage with the
//   message (and a command), or queues both in the Lua globals gMessageQueue / gCommandQueue;
// - deferred commands: a coroutine stores a closure in "gDeferredCommand" and yields; the next
//   resumption runs it outside the coroutine and resumes the coroutine with its result;
// - asset-list loaders by "spec:section" and the movie host.
//
// Message values in Lua are user data owning a TMessage, with the registry metatable
// "oxMessageMetatable" ("type" and "name" readable, deleted when collected).
//
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ox/classid.h"
#include "ox/random.h"
#include "ox/script.h"
#include "ox/str.h"

struct lua_State;

namespace VT51 {

class TWindow;
class TMessage;
class TLuaTable;
class TLuaFunction;
class TAssetLoader;
class TFlashHost;

class TWindowScript : public TScript
{
public:
    // The states of message waiting (GetWaitState).
    enum EWaitState
    {
        kWaitDelivered = 0, // a delivery ended the coroutine
        kWaitCreated = 1,
        kWaitRunning = 2, // the coroutine has been resumed and runs
        kWaitWaiting = 3, // the coroutine waits in HandleGetMessage
    };

    // Over the given state, or a new one (see TScript). Binds the engine functions, registers
    // the built-in window types, creates the message metatable and runs the built-in window
    // library.
    explicit TWindowScript(lua_State* state = nullptr);
    // Stops the movie, collects garbage, deletes the asset loaders; then the TScript part.
    ~TWindowScript() override;

    // Runs the command offered while the coroutine waits: handed straight to the coroutine when
    // it sits in HandleGetMessage, else queued in gCommandQueue. Always takes it.
    bool InjectFunction() override;
    // Resumes the coroutine; runs a deferred command (gDeferredCommand) the coroutine left when
    // it yielded, and resumes it again with the command's result.
    int Resume(int nargs) override;

    // Registers a window class for Lua under the type name and defines the global constructor
    // function of that name. A later registration of the name replaces the class. (Class ids are
    // addresses: pass them whole, never narrowed to int.)
    void AddWindowType(const str& name, TClassId classId);
    // The class id registered under the name, or 0.
    TClassId GetWindowType(const str& name) const;

    // Delivers a window message and/or a Lua command (either may be null; both are taken over):
    // resumes the waiting coroutine with them, or queues them for the next WaitForMessage.
    bool OnMessage(TMessage* message, TLuaFunction* command);
    // The application is closing: stops the movie, if one runs.
    void CloseRequested();

    // ---- current-window stack ----
    void PushWindow(TWindow* window);
    // Pops the current window, but never the last entry; answers the size before.
    int PopWindow();
    // Empties the stack and pushes the window (when not null).
    void NewModalWindow(TWindow* window);
    // The top of the stack, or null when it is empty.
    TWindow* GetCurrentWindow() const;
    int GetWindowStackSize() const { return int(mWindowStack.size()); }
    // Forgets a window being destroyed (the window system calls it from its destruction path).
    void ForgetWindow(TWindow* window);

    // Switches the text windows' string-table lookup; answers the previous setting.
    bool EnableStringTable(bool enable);
    bool IsStringTableEnabled() const { return mStringTableEnabled; }

    EWaitState GetWaitState() const { return mWaitState; }

    // ---- core Lua functions ----
    // "GenericCreate": creates and initialises a window of the table's "typename" and makes it
    // the current window.
    void CreateCustomWindow(TLuaTable* table);
    // "PostCreate": PostChildrenInit of the current window with a style view of the table.
    void PostChildCreate(TLuaTable* table, const str& typeName);
    // "HandleGetMessage" (raw): suspends the calling coroutine until a message or a command
    // arrives, or the delay (its one argument, in milliseconds) expires.
    int HandleGetMessage(lua_State* L);

    // ---- current-window and layout functions ----
    void SetWindowName(const str& name);
    void FitToChildren();
    void SelectLayer(int layer);
    void SetFocus(const str& name);
    void DestroyWindow(const str& name);

    // ---- named windows of the top modal window ----
    void SetLabel(const str& name, const str& text);
    str GetLabel(const str& name);
    void SetBitmap(const str& name, const str& image, float scale);
    bool ImageLoaded(const str& name);
    void SetPosition(const str& name, int x, int y);
    void RegisterHotkey(const str& key, const str& buttonName);
    int SetCommand(lua_State* L); // raw: button name, function
    void ClearModalChildren();
    // Pops the top modal window when it holds no window (a screen script that made none) and is
    // not the screen at the bottom, writing the report (when not empty) as a debug line; true
    // when it did.
    bool DropEmptyModal(const str& report);
    int GetWindowDepth();

    // ---- along the chain from the top modal window through the lower ones ----
    bool SetWindowVisible(const str& name, bool visible);
    void SetButtonToggleState(const str& name, bool on);
    bool GetButtonToggleState(const str& name);

    // ---- modal windows, messages, texts ----
    // A new modal window of that name on the window manager's stack; answers its id.
    str PushModal(const str& name);
    void PopModal(const str& id);
    void UpdateWindow();
    TMessage* CreateCloseMessage();
    int PostWindowMessage(lua_State* L);         // raw: message
    int PostWindowMessageToParent(lua_State* L); // raw: message
    int StripKeyFromLabel(lua_State* L);         // raw: label -> label, key
    str TagHotKey(const str& hotKey, const str& label, const str& ignored);
    str LookupString(const str& id, const str& p1, const str& p2, const str& p3, const str& p4, const str& p5);
    void FillRect(TLuaTable* rect, TLuaTable* color);
    void PlaySoundW(const str& name);

    // ---- asset lists ----
    void Load(const str& spec, const str& section);
    void Unload(const str& spec, const str& section);
    void LoaderReset();
    // The loader kept under "spec:section", or null.
    TAssetLoader* GetLoader(const str& spec, const str& section) const;

    // ---- platform pass-throughs ----
    unsigned RandRange(int low, int high);
    float RandFloat();
    unsigned GetTimer();
    str GetConfig(const str& key, const str& defaultValue);
    bool IsEnabled(const str& key);
    void StringToClipboard(const str& text);

    // ---- movies ----
    bool StartMovie(const str& name, bool translate, bool allowInput);
    bool IsMoviePlaying();
    bool IsMovieReady();
    void StopMovie();
    str GetMovieVariable(const str& name, const str& defaultValue);
    bool SetMovieVariable(const str& name, const str& value);

private:
    // Binds the engine functions as globals of the state.
    void BindFunctions();
    // Registers the built-in window types.
    void RegisterWindowTypes();
    void CreateMessageMetatable();
    void RunWindowLibrary();

    // Adopts the window into the current window and initialises it from the table.
    void InitWindow(TWindow* window, TLuaTable* table);
    // Pushes a message as Lua sees it (see OnMessage); takes it over.
    void PushMessageValue(lua_State* L, TMessage* message);
    // Runs Lua source in the script's state without an error handler (errors are dropped).
    void RunQuietly(lua_State* L, const str& source, const char* chunkName);
    // The C-call nesting of the innermost coroutine (its Lua call depth).
    int CallDepth() const;
    // True for a coroutine in which the library runs a command of the message loop.
    static bool IsCommandThread(lua_State* L);

    // Posts a message from Lua, starting at the window given (null: default route).
    int PostLuaMessage(lua_State* L, bool toParentOfTopModal);

    std::vector<TWindow*> mWindowStack;     // back = current window; not owned
    std::map<str, TAssetLoader*> mLoaders;  // owned
    std::vector<TAssetLoader*> mLoaderList; // the loaders made since the last LoaderReset
    std::map<str, TClassId> mWindowTypes;
    EWaitState mWaitState = kWaitCreated;
    int mWaitDepth = -1;
    bool mStringTableEnabled = false;
    std::unique_ptr<TFlashHost> mMovie;
    TRandom mRandom; // when there is no platform object
};

// "CreateNamedMessage": a new message of that type and name, with no window.
TMessage* oxCreateNamedMessage(int type, const str& name);

} // namespace VT51
