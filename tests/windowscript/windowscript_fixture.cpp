/*
 * Builds a window manager, its screen and a script, and lets tests drive them with Lua source,
 * mouse events and single frames. SetUp registers two window classes under the names used in
 * dialog tables, and their Init reads colour and command from the style. A click travels through
 * the manager to the button's OnMouseUp, which hands the script a command and posts a press
 * message. Eval reads results back from the same Lua state that Run works in. TearDown takes
 * things apart in an order that keeps pointers valid.
 */
#include "windowscript_fixture.h"

#include "ox/file.h"
#include "ox/renderer.h"

namespace VT51::test {

TTestButton::~TTestButton()
{
    // The button owns its function; without a "command" this is null and the delete does nothing.
    delete mCommand;
}

void TTestButton::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mCommand = style.GetFunction("command");
    mColor = style.GetColor("color", TColor(1, 1, 1, 1));
}

void TTestButton::Draw()
{
    TRenderer::GetInstance()->FillRect(TURect(0, 0, GetWindowWidth() - 1, GetWindowHeight() - 1), mColor);
}

bool TTestButton::OnMouseUp(const TPoint&)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    // The script gets a copy, because mCommand stays with the button and is deleted with it.
    if (mCommand)
        manager->OnScriptMessage(new TMessage(TMessage::kCommandOnly, str("LuaAction:") + GetName()),
                                 new TLuaFunction(*mCommand));
    manager->PostWindowMessage(new TMessage(TMessage::kButtonPress, GetName(), GetParent()));
    return true;
}

void TTestPanel::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mColor = style.GetColor("color", TColor(0.5f, 0.5f, 0.5f, 1));
}

void TTestPanel::Draw()
{
    TRenderer::GetInstance()->FillRect(TURect(0, 0, GetWindowWidth() - 1, GetWindowHeight() - 1), mColor);
}

void WindowScriptTest::SetUp()
{
    mManager = std::make_unique<TWindowManager>();
    mScreen = new TScreen();
    mManager->SetScreen(mScreen);
    mScreen->SetWindowSize(320, 240);
    mScript = new TWindowScript(nullptr);
    mManager->AttachWindowScript(mScript);
    mScript->AddWindowType("TestButton", TTestButton::ClassId());
    mScript->AddWindowType("TestPanel", TTestPanel::ClassId());
}

void WindowScriptTest::TearDown()
{
    // The windows go first, while the Lua state behind their functions still exists. The script is
    // then detached before it is deleted, so the manager holds no pointer to freed memory.
    mManager->BeginShutdown();
    mManager->AttachWindowScript(nullptr);
    delete mScript;
    mScript = nullptr;
    // The names are taken out of the file layer here, before the members holding their bytes are
    // destroyed.
    mManager.reset();
    for (const std::string& name : mFileNames)
        TFile::AddMemoryFile(name.c_str(), nullptr, 0);
}

void WindowScriptTest::AddFile(const std::string& name, const std::string& text)
{
    // A list does not move its strings when it grows, so the pointers registered for earlier files
    // stay valid.
    mFiles.push_back(text);
    mFileNames.push_back(name);
    TFile::AddMemoryFile(name.c_str(), mFiles.back().data(), unsigned(mFiles.back().size()));
}

void WindowScriptTest::Run(const std::string& source)
{
    mScript->DoLuaString(source.c_str());
}

std::string WindowScriptTest::Global(const char* name)
{
    return Eval(name);
}

std::string WindowScriptTest::Eval(const std::string& expression)
{
    lua_State* S = L();
    const int top = lua_gettop(S);
    const std::string source = "return tostring(" + expression + ")";
    std::string text = "<error>";
    // Loading and running both leave their error message on top of the stack, so the failure
    // branch reads it from the same place as a result.
    if (luaL_loadstring(S, source.c_str()) == 0 && lua_pcall(S, 0, 1, 0) == 0)
        text = lua_tostring(S, -1);
    else
        ADD_FAILURE() << expression << ": " << lua_tostring(S, -1);
    // Dropping back to the old top removes the result or the error, so repeated calls do not fill
    // the Lua stack.
    lua_settop(S, top);
    return text;
}

void WindowScriptTest::Frame()
{
    if (mScript->Ready(TTask::kUpdate))
        mScript->DoTask();
    mManager->Update(0.016f);
}

void WindowScriptTest::Click(int x, int y)
{
    const TEvent down = MakeTEvent(TEvent::kMouseDown, 0, TPoint(x, y), 0);
    mManager->HandleEvent(&down);
    const TEvent up = MakeTEvent(TEvent::kMouseUp, 0, TPoint(x, y), 0);
    mManager->HandleEvent(&up);
}

} // namespace VT51::test
