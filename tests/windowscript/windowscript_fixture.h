// Fixture for window-script tests: a window manager with a 320 x 240 screen (no platform object),
// a window script attached to it and run by hand frame by frame, dialog scripts served as memory
// files, and a stand-in button type ("TestButton") that runs its Lua command and posts its press
// like the engine's button.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>

#include <list>
#include <memory>
#include <string>

#include "ox/event.h"
#include "ox/luatable.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "ox/windowstyle.h"

namespace VT51::test {

// A push button reduced to what the window script sees: a release over it hands its Lua command
// ("command" in its table) with a command-only message to the script, then posts a press message
// named after it. It fills itself with its "color" when drawn.
class TTestButton : public TWindow
{
    OX_DYNAMIC_CLASS(TTestButton, TWindow)

    ~TTestButton() override;
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMouseDown(const TPoint&) override { return true; }
    bool OnMouseUp(const TPoint&) override;

    TLuaFunction* mCommand = nullptr;
    TColor mColor;
};

// A window that fills itself with its "color" (a stand-in for pictures and texts in drawings).
class TTestPanel : public TWindow
{
    OX_DYNAMIC_CLASS(TTestPanel, TWindow)

    void Init(TWindowStyle& style) override;
    void Draw() override;

    TColor mColor;
};

// A Lua expression for WindowScriptTest::Eval and the text it should answer.
struct TEvalCase
{
    const char* expression;
    const char* expected;
};

class WindowScriptTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Serves the text under the name through the file layer until the test ends.
    void AddFile(const std::string& name, const std::string& text);
    // Runs Lua source in the script (a chunk returning a function starts the coroutine).
    void Run(const std::string& source);
    // A global as text ("nil", "true", numbers and strings as Lua writes them).
    std::string Global(const char* name);
    // Evaluates one Lua expression in the script's own state and answers its text.
    std::string Eval(const std::string& expression);
    // One frame: the script task when due, then the window manager's update pass.
    void Frame();
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // A mouse click (down and up) at a screen point.
    void Click(int x, int y);

    lua_State* L() const { return mScript->GetOwnState(); }

    std::unique_ptr<TWindowManager> mManager;
    TScreen* mScreen = nullptr;
    TWindowScript* mScript = nullptr;

private:
    std::list<std::string> mFiles; // keeps the memory files' bytes alive
    std::list<std::string> mFileNames;
};

} // namespace VT51::test
