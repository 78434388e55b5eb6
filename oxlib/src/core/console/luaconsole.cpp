/*
 * Shows Lua output in an overlay window and runs lines typed into its entry field. Init builds the
 * window, hands it to the window manager and registers the manager's script; RegisterScript points
 * that script's print functions and output hooks at Print, which formats its arguments for
 * AppendText. HandleEvent toggles the console and sends Enter to RunEnteredLine. They share the
 * data record, where a null window means there is nothing to show on, so events have no effect
 * before Init.
 */
#include "ox/luaconsole.h"

#include <lua.hpp>

#include "core/console/lua_guard.h"
#include "core/console/luaconsole_data.h"
#include "ox/event.h"
#include "ox/luabind.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/script.h"
#include "ox/strformat.h"
#include "ox/textedit.h"
#include "ox/textgraphic.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"

namespace VT51 {
namespace {

// The entry field: a full-width UTF-8 line of at most 128 characters along the bottom.
const char kEntryDialog[] =
    "MakeDialog{\tTextEdit{\t\tx=0;y=kMax-20;w=kMax;h=kMax;\t\tutf8=true;\t\tlength=128;\t\tname='editfield';"
    "\t\tfont={ '__DEFAULT', 18, Color(255,255,255,255) };\t};};";

// Debug output, errors and failed source texts show on the console first, then go where they
// went before. The console's printer is captured, so a later console's wrappers and this one's
// never print twice through the same closure.
const char kOutputHooks[] =
    "do\n"
    "  local show = p\n"
    "  local debugOut = DebugOut\n"
    "  DebugOut = function(out) show(out) if debugOut then return debugOut(out) end end\n"
    "  local alert = _ALERT\n"
    "  _ALERT = function(out) show(out) if alert then return alert(out) end end\n"
    "  local errorMessage = LuaErrorMessage\n"
    "  LuaErrorMessage = function(out) show(out) if errorMessage then return errorMessage(out) end end\n"
    "end\n";

int LuaPrint(lua_State* L)
{
    auto* console = static_cast<TLuaConsole*>(TLuaGuard::Object(L));
    return console ? console->Print(L) : 0;
}

// Text shown as written: the console graphic reads markup, and printed values and error messages
// ("'<name>' expected") must not turn into tags.
str EscapeMarkup(const str& text)
{
    str escaped;
    const int length = text.length_u();
    for (int i = 0; i < length; ++i)
    {
        const uint32_t c = text[i];
        // The backslash is escaped as well, or one in the text would itself be read as an escape:
        // a<5 becomes a\<5.
        if (c == '<' || c == '\\')
            escaped += str("\\");
        escaped += str(c);
    }
    return escaped;
}

// Depth-first search that only compares the address of target and never follows it, so target may
// be a window that has been destroyed. The root itself counts as a match.
bool Contains(TWindow* root, const TWindow* target)
{
    if (!root)
        return false;
    if (root == target)
        return true;
    for (TWindow* child = root->GetFirstChild(); child; child = child->GetNextSibling())
        if (Contains(child, target))
            return true;
    return false;
}

// Whether the window is still in the window system (the stack below the screen, or the console).
bool IsLive(TWindowManager* manager, TWindow* console, const TWindow* window)
{
    if (!window)
        return false;
    if (Contains(console, window))
        return true;
    return manager->GetModalCount() > 0 && Contains(manager->GetModal(0), window);
}

} // namespace

TLuaConsole::TLuaConsole() : mData(new TLuaConsoleData), mLuaGuard(std::make_unique<TLuaGuard>(this)) {}

TLuaConsole::~TLuaConsole()
{
    // The window manager owns the window, which may live on; its link is cleared before the record
    // is deleted, or the window's destructor would write to freed memory.
    if (mData->window)
        mData->window->mConsole = nullptr;
    delete mData;
}

bool TLuaConsole::IsEnabled()
{
    if (!mData->cheatModeRead)
    {
        // The platform is asked once and the answer kept, so a later change of the setting isn't
        // noticed.
        mData->cheatModeRead = true;
        mData->cheatMode = TPlatform::IsEnabled(TPlatform::kCheatMode);
    }
    return mData->cheatMode;
}

bool TLuaConsole::IsOpen() const
{
    return mData->open;
}
TLuaConsoleWindow* TLuaConsole::GetWindow() const
{
    return mData->window;
}
TTextEdit* TLuaConsole::GetEntryField() const
{
    return mData->entry;
}

str TLuaConsole::GetText() const
{
    return mData->window ? mData->window->GetTextGraphic()->GetText() : str();
}

void TLuaConsole::Init(unsigned width, unsigned height)
{
    if (!IsEnabled() || mData->window)
        return;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
    {
        oxWriteDbg("TLuaConsole::Init: no window manager");
        return;
    }

    auto* window = new TLuaConsoleWindow(width, height);
    window->mConsole = mData;
    mData->window = window;
    manager->AdoptOverlayWindow(window);
    window->mText->SetText(str("test"));
    window->SetFlag(TWindow::kVisible, false);
    window->SetWindowSize(width, height);

    manager->DoLuaString(window, str(kEntryDialog));
    // The field exists only after the dialog script has run. Without it the console can still show
    // output, but RunEnteredLine returns at once.
    mData->entry = oxClassCast<TTextEdit>(window->GetChildWindow(str("editfield"), -1));
    if (!mData->entry)
        oxWriteDbg("TLuaConsole::Init: the console has no entry field");
    window->SetDefaultFocus(mData->entry);

    RegisterScript(manager->GetScript(), str("GUI Thread"));
}

void TLuaConsole::RegisterScript(TScript* script, const str& name)
{
    // Compared before the stored pointer is overwritten, as the hook test below depends on it.
    const bool sameScript = script == mData->script;
    mData->script = script;
    mData->scriptName = name;
    if (!script)
        return;
    lua_State* L = script->GetOwnState();
    // Both names are bound before the hooks run, because the hook text captures p at that moment.
    // Hooks installed earlier keep their older closure, which reaches the same console through the
    // guard's cell.
    mLuaGuard->BindGlobal(L, "print", LuaPrint);
    mLuaGuard->BindGlobal(L, "p", LuaPrint);
    // Wrapping the hooks twice would show every line twice.
    if (!(sameScript && mData->scriptHooked))
        script->DoLuaString(str(kOutputHooks));
    mData->scriptHooked = true;
}

// Joins strings and numbers with spaces after a leading newline: print("a", 2) appends a newline
// and "a 2". This text is appended after the loop, so whatever a table dump shows comes ahead of
// it.
int TLuaConsole::Print(lua_State* L)
{
    str text("\n");
    const int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i)
    {
        const int type = lua_type(L, i);
        if (type == LUA_TSTRING || type == LUA_TNUMBER)
        {
            text += oxLuaBind::ToStr(L, i);
            if (i < count)
                text += str(" ");
        }
        else if (type == LUA_TTABLE)
        {
            // The dump arrives through DebugOut, which the console shows.
            lua_getglobal(L, "DumpTable");
            lua_pushvalue(L, i);
            // If DumpTable is missing or fails, its error message is popped and the loop goes on,
            // so the script's print call doesn't fail with it.
            if (lua_pcall(L, 1, 0, 0) != 0)
                lua_pop(L, 1);
        }
    }
    AppendText(text);
    return 0;
}

void TLuaConsole::AppendText(const str& text)
{
    TLuaConsoleWindow* window = mData->window;
    if (!window)
        return;
    TTextGraphic* graphic = window->GetTextGraphic();
    graphic->SetText(graphic->GetText() + EscapeMarkup(text));
    // The scroll limit is read after the new text is set, so that it takes in the added lines.
    graphic->SetScroll(float(graphic->GetMaxScroll(1.0f)));
}

// Returns true for an event the console has taken. The toggle key works in both states; while
// open, the console also swallows mouse events and takes Enter, and the remaining events return
// false.
bool TLuaConsole::HandleEvent(const TEvent& event)
{
    if (!IsEnabled() || !mData->window)
        return false;
    if (event.type == TEvent::kKeyDown && event.message == kToggleKey && (event.extra & 4) == 0)
    {
        Toggle();
        return true;
    }
    if (!mData->open)
        return false;
    switch (event.type)
    {
    case TEvent::kMouseDown:
    case TEvent::kMouseUp:
    case TEvent::kMouseMove: return true;
    case TEvent::kChar:
        if (int32_t(event.message) != TEvent::kEnter)
            return false;
        RunEnteredLine();
        return true;
    default: return false;
    }
}

// The window must exist; HandleEvent checks that before calling.
void TLuaConsole::Toggle()
{
    mData->open = !mData->open;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (manager)
    {
        if (mData->open)
        {
            mData->previousFocus = manager->GetFocus();
            if (mData->entry)
                manager->SetFocus(mData->entry);
        }
        else
        {
            // The window that had the focus may have gone while the console was open.
            TWindow* previous = mData->previousFocus;
            manager->SetFocus(IsLive(manager, mData->window, previous) ? previous : nullptr);
            mData->previousFocus = nullptr;
        }
    }
    mData->window->SetFlag(TWindow::kVisible, mData->open);
}

void TLuaConsole::RunEnteredLine()
{
    TTextEdit* entry = mData->entry;
    if (!entry)
        return;
    str line = entry->GetText();
    // Echoed before the rewrite below, so the console shows the line as it was typed.
    AppendText(str("\n") + line);
    entry->SetText(str());
    // A leading "=" prints an expression: =1+2 runs as p(1+2).
    if (line[0] == '=')
        line = str("p(") + line.substr(1, -1) + str(")");
    if (mData->script)
        mData->script->DoLuaString(line, -1, 0);
}

} // namespace VT51
