// The debug Lua console over a window script: cheat-mode gating, evaluating typed lines, output
// and errors shown on it, the events it takes, focus hand-back, and lifetimes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ox/event.h"
#include "ox/luaconsole.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/textedit.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"

namespace VT51::test {
namespace {

// Builds an event at (10, 10), a point inside the 480 by 320 screen the fixture sets up, so
// pointer events fall on the open console.
TEvent Event(uint32_t type, uint32_t code, uint32_t modifiers = 0)
{
    return MakeTEvent(type, code, TPoint(10, 10), modifiers);
}

// The toggle is a key-down event without modifiers, while Enter arrives as a character event; the
// console tells them apart by type as well as by code.
const TEvent kToggle = Event(TEvent::kKeyDown, TLuaConsole::kToggleKey);
const TEvent kEnterChar = Event(TEvent::kChar, uint32_t(TEvent::kEnter));

// Sets up a manager with a screen and an attached window script, and leaves making the console to
// each test, because cheat mode has to be chosen first. The screen is handed to the manager and
// not deleted here; the script stays the fixture's to delete.
class LuaConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mManager = std::make_unique<TWindowManager>();
        mScreen = new TScreen();
        mManager->SetScreen(mScreen);
        mScreen->SetWindowSize(480, 320);
        mScript = new TWindowScript(nullptr);
        mManager->AttachWindowScript(mScript);
    }
    // The order matters. The console goes first, while the manager and script it works with still
    // exist; the script is detached before it is deleted, so the manager is not left with a dead
    // pointer; the manager goes last.
    void TearDown() override
    {
        mConsole.reset();
        mManager->BeginShutdown();
        mManager->AttachWindowScript(nullptr);
        delete mScript;
        mManager.reset();
        // The configuration is shared by the process, so a switch left on would reach later tests.
        TPlatform::SetConfig(TPlatform::kCheatMode, str());
    }

    // A console made with cheat mode on or off.
    void MakeConsole(bool cheatMode)
    {
        // Set before the constructor and Init run, so that both see the chosen mode.
        TPlatform::SetConfig(TPlatform::kCheatMode, cheatMode ? "1" : "0");
        mConsole = std::make_unique<TLuaConsole>();
        mConsole->Init(480, 320);
    }

    // Types the line into the focused entry field through the window manager, then Enter
    // through the console.
    void Type(const std::string& line)
    {
        // Taken as unsigned because a negative char would widen to a huge code in the event's
        // 32-bit field.
        for (unsigned char c : line)
        {
            const TEvent character = Event(TEvent::kChar, c);
            // The console gets each character first, but declines plain ones even while open; the
            // manager then passes them to the focused entry field. The console must therefore be
            // open, with the focus in its field, before this is called.
            if (!mConsole->HandleEvent(character))
                mManager->HandleEvent(&character);
        }
        EXPECT_TRUE(mConsole->HandleEvent(kEnterChar));
    }

    std::string Text() const { return mConsole->GetText().get_utf8(); }

    std::unique_ptr<TWindowManager> mManager;
    TScreen* mScreen = nullptr;
    TWindowScript* mScript = nullptr;
    std::unique_ptr<TLuaConsole> mConsole;
};

TEST_F(LuaConsoleTest, WithoutCheatModeThereIsNoConsole)
{
    MakeConsole(false);
    EXPECT_EQ(mConsole->GetWindow(), nullptr);
    for (const TEvent& event : {kToggle, kEnterChar, Event(TEvent::kMouseDown, 0), Event(TEvent::kChar, 'a')})
        EXPECT_FALSE(mConsole->HandleEvent(event)) << event.type;
    // With cheat mode off the script's print is not redirected, so the console's text stays empty.
    mScript->DoLuaString("print('still the plain print')");
    EXPECT_EQ(mConsole->GetText(), "");
}

TEST_F(LuaConsoleTest, StartsHiddenAndClosedWithItsEntryField)
{
    MakeConsole(true);
    TLuaConsoleWindow* window = mConsole->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(mConsole->IsOpen());
    EXPECT_EQ(window->GetRect(), TRect(0, 0, 480, 320));
    TTextEdit* entry = mConsole->GetEntryField();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetName(), "editfield");
    EXPECT_EQ(window->GetDefaultFocus(), entry);
    // A new console already holds this word, which is why the full texts expected in later tests
    // begin with "test".
    EXPECT_EQ(Text(), "test");
}

TEST_F(LuaConsoleTest, EqualsSignPrintsTheExpressionsValue)
{
    MakeConsole(true);
    ASSERT_TRUE(mConsole->HandleEvent(kToggle));
    // The typed line is echoed first and its result follows on a new line. A line without "=" runs
    // as a statement and shows only its echo, but its globals last, so "=answer" later prints 42.
    Type("=1+1");
    EXPECT_EQ(Text(), "test\n=1+1\n2");
    EXPECT_EQ(mConsole->GetEntryField()->GetText(), "");
    Type("answer = 6 * 7");
    Type("=answer");
    EXPECT_EQ(Text(), "test\n=1+1\n2\nanswer = 6 * 7\n=answer\n42");
}

TEST_F(LuaConsoleTest, PrintDumpsTablesFirstThenTheLine)
{
    MakeConsole(true);
    // A table is dumped as soon as it is met, while plain values are gathered into one line shown
    // at the end. That puts the dump first, and leaves a blank after 3 because another argument
    // follows it.
    mScript->DoLuaString("p('fish', 3, { size = 2 })");
    const std::string text = Text();
    const size_t dump = text.find("Dump Table:");
    const size_t line = text.find("\nfish 3 ");
    ASSERT_NE(dump, std::string::npos) << text;
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_LT(dump, line);
    EXPECT_NE(text.find("size -> 2"), std::string::npos) << text;
    // Booleans and nil are skipped; the last value has no blank after it.
    mScript->DoLuaString("print('a', true, nil, 'b')");
    EXPECT_EQ(text + "\na b", Text());
}

TEST_F(LuaConsoleTest, ErrorsAndDebugOutputShowOnTheConsoleAsWritten)
{
    MakeConsole(true);
    mConsole->HandleEvent(kToggle);
    // In the last case Lua receives the text 1 \< 2 <b>not bold</b>. The console puts a backslash
    // before each backslash and each "<", so \< is stored as \\\< and the tags show as text
    // instead of being applied.
    const struct
    {
        const char* line;
        const char* shown;
    } kCases[] = {
        {"DebugOut('from debug')", "\nfrom debug"},
        {"error('run-time trouble')", "run-time trouble"},
        {"x = = 1", "Lua Error:"},
        {"p('1 \\\\< 2 <b>not bold</b>')", "\n1 \\\\\\< 2 \\<b>not bold\\</b>"},
    };
    for (const auto& c : kCases)
    {
        Type(c.line);
        EXPECT_NE(Text().find(c.shown), std::string::npos) << c.line << "\n" << Text();
    }
}

TEST_F(LuaConsoleTest, TakesPointerEventsAndEnterOnlyWhileOpen)
{
    MakeConsole(true);
    // The same events are sent twice, first closed and then open. The plain toggle is not among
    // them, since it would change the state halfway through a pass. Letters are declined in both
    // states, which is what lets them go on to the entry field.
    const struct
    {
        TEvent event;
        bool whenClosed, whenOpen;
    } kCases[] = {
        {Event(TEvent::kMouseDown, 0), false, true},
        {Event(TEvent::kMouseUp, 0), false, true},
        {Event(TEvent::kMouseMove, 0), false, true},
        {Event(TEvent::kChar, 'a'), false, false},
        {Event(TEvent::kKeyDown, 'a'), false, false},
        {kEnterChar, false, true},
        {Event(TEvent::kKeyDown, TLuaConsole::kToggleKey, 4), false, false}, // alt held: not the toggle
    };
    for (const auto& c : kCases)
        EXPECT_EQ(mConsole->HandleEvent(c.event), c.whenClosed) << c.event.type << " " << c.event.message;
    ASSERT_TRUE(mConsole->HandleEvent(kToggle));
    EXPECT_TRUE(mConsole->IsOpen());
    EXPECT_TRUE(mConsole->GetWindow()->IsVisible());
    for (const auto& c : kCases)
        EXPECT_EQ(mConsole->HandleEvent(c.event), c.whenOpen) << c.event.type << " " << c.event.message;
    ASSERT_TRUE(mConsole->HandleEvent(kToggle));
    EXPECT_FALSE(mConsole->GetWindow()->IsVisible());
}

TEST_F(LuaConsoleTest, ClosingGivesTheFocusBackUnlessThatWindowWent)
{
    MakeConsole(true);
    // Stands for the game window that had the focus before the console was opened.
    auto* game = new TWindow();
    mScreen->AdoptChild(game, false);
    mManager->SetFocus(game);

    mConsole->HandleEvent(kToggle);
    EXPECT_EQ(mManager->GetFocus(), mConsole->GetEntryField());
    mConsole->HandleEvent(kToggle);
    EXPECT_EQ(mManager->GetFocus(), game);

    mConsole->HandleEvent(kToggle);
    // The window goes while the console is open and still has it as the place to return the focus
    // to. ClearDestroyedWindows runs before the closing toggle, so closing must notice the loss
    // and leave the focus empty.
    mScreen->OrphanChild(game);
    mManager->SafeDestroyWindow(game);
    mManager->ClearDestroyedWindows();
    mConsole->HandleEvent(kToggle);
    EXPECT_EQ(mManager->GetFocus(), nullptr);
}

TEST_F(LuaConsoleTest, ScriptOutputAfterTheConsoleWentIsHarmless)
{
    MakeConsole(true);
    mConsole.reset();
    // print, p and the wrapped hooks still exist but reach nothing.
    mScript->DoLuaString("print('x') p('y') DebugOut('z') error('e')");
    // A second console on the same script meets functions that the first one already wrapped.
    MakeConsole(true);
    mScript->DoLuaString("DebugOut('once')");
    const std::string text = Text();
    // The first and last positions are equal when the word does not appear twice, so output must
    // not pass through both the old and the new wrapping.
    EXPECT_EQ(text.find("once"), text.rfind("once")) << text;
}

TEST_F(LuaConsoleTest, WindowTornDownBeforeTheConsole)
{
    MakeConsole(true);
    // Shutdown destroys the window while the console object lives on, so the console must drop its
    // pointer and then behave as if it had no window. TearDown calls BeginShutdown again, so a
    // second call must be harmless.
    mManager->BeginShutdown();
    EXPECT_EQ(mConsole->GetWindow(), nullptr);
    EXPECT_FALSE(mConsole->HandleEvent(kToggle));
    mScript->DoLuaString("p('nowhere to show this')");
    EXPECT_EQ(mConsole->GetText(), "");
}

} // namespace
} // namespace VT51::test
