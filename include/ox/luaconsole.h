// TLuaConsole: the developer's Lua console over the window script. A translucent overlay shows
// everything the script prints, its debug output and its errors, above a one-line entry whose
// lines run as Lua in the script; a line starting with "=" prints the value of the expression
// after it ("=1+1" shows 2).
//
// It exists only when the configuration entry "cheatmode" is on (read once, at the first Init
// or HandleEvent); otherwise Init makes nothing and HandleEvent takes no event. The game shell:
//
//   TLuaConsole console;
//   console.Init(screenWidth, screenHeight);      // after the window script is attached
//   ...
//   if (console.HandleEvent(event)) return;        // every event, before the game sees it
//   ...
//   console.ShutDown();
//
// F4 (key down, without alt) opens and closes it; while it is open the pointer events go no
// further, so the game underneath is not touched. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "ox/modalwindow.h"
#include "ox/str.h"

struct lua_State;

namespace VT51 {

class TScript;
class TTextEdit;
class TTextGraphic;
class TLuaGuard;
struct TEvent;
struct TLuaConsoleData;

// The console's overlay window: a half-transparent black panel with the console text.
class TLuaConsoleWindow : public TModalWindow
{
    OX_CLASS(TLuaConsoleWindow, TModalWindow)

    TLuaConsoleWindow(unsigned width, unsigned height);
    ~TLuaConsoleWindow() override;

    void Draw() override;

    TTextGraphic* GetTextGraphic() const { return mText.get(); }

private:
    friend class TLuaConsole;

    std::unique_ptr<TTextGraphic> mText;
    unsigned mWidth;
    unsigned mHeight;
    TLuaConsoleData* mConsole = nullptr; // told when the window goes first
};

class TLuaConsole
{
public:
    // The key that opens and closes the console (F4).
    static constexpr uint32_t kToggleKey = uint32_t(INT32_MIN) + 3;

    TLuaConsole();
    // Leaves the window to the window manager; the script's "print" and "p" do nothing from then
    // on.
    virtual ~TLuaConsole();
    TLuaConsole(const TLuaConsole&) = delete;
    TLuaConsole& operator=(const TLuaConsole&) = delete;

    // With cheat mode on: makes the hidden console window of that size as an overlay of the
    // window manager, builds its entry field and registers the window manager's script.
    void Init(unsigned width, unsigned height);
    // Binds "print" and "p" of the script's state to Print and routes "DebugOut", "_ALERT" and
    // "LuaErrorMessage" through the console as well (each still does what it did before).
    void RegisterScript(TScript* script, const str& name);
    // "print" / "p": a new line with the strings and numbers (each followed by a blank but the
    // last); tables are dumped through "DumpTable". Answers 0 results.
    int Print(lua_State* L);
    // True when the console took the event.
    bool HandleEvent(const TEvent& event);
    void ShutDown() {}

    bool IsEnabled();
    bool IsOpen() const;
    TLuaConsoleWindow* GetWindow() const;
    TTextEdit* GetEntryField() const;
    // The console text.
    str GetText() const;

private:
    void Toggle();
    void RunEnteredLine();
    void AppendText(const str& text);

    TLuaConsoleData* mData;
    std::unique_ptr<TLuaGuard> mLuaGuard;
};

} // namespace VT51
