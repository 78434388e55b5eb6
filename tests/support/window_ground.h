// The level screens' test ground for any world, on top of that world's test ground (TGround, a
// restaurant_test::RestaurantTest): a window manager with its screen and window script, the
// scene utilities (game timers, fade count), linear curve files of one second, a script spy
// (the commands a screen runs, "SetGamePause", "CloseWindow", ..., are replaced by recorders
// that keep each call as "Name(arg,...)") and layouts opened as the game opens them. Header only:
// for the test areas that link the game libraries (the shared test helpers do not).
//
//   class MyPanelTest : public WindowGround<ps_test::PSTest> { ... };
//   AddWindowType<TPSPanelWin>();
//   auto* panel = Make<TPSPanelWin>("PS_PanelWin{ name = \"panel\", ... }", "panel");
//   Frames(5, panel);                         // 0.5 s of the interface timer
//   EXPECT_EQ(Calls{"SetGamePause(false)"}, TakeCalls());
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "toolkit/memory_files.h"
#include "toolkit/resourcemanager.h"

namespace restaurant_test {

using Calls = std::vector<std::string>;

// Linear curves over one second: the body's centre from (0, 0) to (1000, 600) and the fade
// from 0 to 1 on the way in, back on the way out.
constexpr const char* kEnterCurve = "config/curves/test_panel_enter.xml";
constexpr const char* kExitCurve = "config/curves/test_panel_exit.xml";

inline std::string LinearCurve(const char* name, int index, float from, float to)
{
    const float third = (to - from) / 3.0f;
    return "<Curve" + std::to_string(index) + " name=\"" + name +
           "\" point_count=\"2\" left_extension=\"Constant\" right_extension=\"Constant\">"
           "<Point1 position=\"0 " +
           std::to_string(from) + "\" left_anchor=\"0 0\" right_anchor=\"0.333333 " + std::to_string(third) +
           "\"/><Point2 position=\"1 " + std::to_string(to) + "\" left_anchor=\"-0.333333 " + std::to_string(-third) +
           "\" right_anchor=\"0 0\"/></Curve" + std::to_string(index) + ">";
}

inline std::string LinearCurves(bool enter)
{
    const float a = enter ? 0.0f : 1.0f, b = enter ? 1.0f : 0.0f;
    return "<Curves count=\"3\">" + LinearCurve("x_coord", 1, 1000 * a, 1000 * b) +
           LinearCurve("y_coord", 2, 600 * a, 600 * b) + LinearCurve("alpha", 3, a, b) + "</Curves>";
}

// The timeline the sprite plays ("" for none).
inline std::string Playing(const VT51::TAnimatedSpritePtr& sprite)
{
    const auto& instance = sprite ? sprite->GetInstance() : nullptr;
    return instance && instance->GetAnimation() ? instance->GetAnimation()->GetName().get_utf8() : "";
}

inline int RecordCall(lua_State* L)
{
    auto* calls = static_cast<Calls*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::string call = std::string(lua_tostring(L, lua_upvalueindex(2))) + "(";
    for (int i = 1; i <= lua_gettop(L); ++i)
    {
        const char* text = lua_isboolean(L, i) ? (lua_toboolean(L, i) ? "true" : "false") : lua_tostring(L, i);
        call += (i > 1 ? "," : "") + std::string(text ? text : luaL_typename(L, i));
    }
    calls->push_back(call + ")");
    return 0;
}

// Replaces the Lua globals of those names by recorders that add each call to the list.
inline void RecordScriptCalls(lua_State* L, Calls* calls, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        lua_pushlightuserdata(L, calls);
        lua_pushstring(L, name);
        lua_pushcclosure(L, &RecordCall, 2);
        lua_setfield(L, LUA_GLOBALSINDEX, name);
    }
}

// A level panel's layout: a panel of the type over the whole screen on the linear curves, its
// lamps at (300, 200) and its wink at (700, 320), its 400 x 300 board of that name with the two
// main texts and the buttons (Lua window tables).
inline std::string PanelLayout(const char* type, const char* board, const std::string& buttons = "")
{
    return std::string(type) + R"({ name = "panel", x = 0, y = 0, w = 1024, h = 768,
      enter_curve = "config/curves/test_panel_enter.xml", exit_curve = "config/curves/test_panel_exit.xml",
      lamps_x = "300", lamps_y = "200", wink_x = "700", wink_y = "320",
      Window{ name = ")" +
           board + R"(", x = 0, y = 0, w = 400, h = 300,
        Text{ name = "main_text_shadow", x = 22, y = 22, w = 360, h = 160, label = "#" },
        Text{ name = "main_text", x = 20, y = 20, w = 360, h = 160, label = "#" },
        )" +
           buttons + R"(
      },
    })";
}

template <class TGround>
class WindowGround : public TGround
{
protected:
    using TWindow = VT51::TWindow;

    void SetUp() override
    {
        TGround::SetUp();
        mFiles.Add(kEnterCurve, LinearCurves(true));
        mFiles.Add(kExitCurve, LinearCurves(false));
        TResourceManager::GetInstance()->LoadXml(kEnterCurve);
        TResourceManager::GetInstance()->LoadXml(kExitCurve);
        mWindows = std::make_unique<VT51::TWindowManager>();
        mScreen = new VT51::TScreen();
        mWindows->SetScreen(mScreen);
        mScript = new VT51::TWindowScript(nullptr);
        mWindows->AttachWindowScript(mScript);
        TUtils::Create();
    }
    void TearDown() override
    {
        mWindows->BeginShutdown();
        TUtils::Delete();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
        TGround::TearDown();
    }

    template <class TWindowClass>
    void AddWindowType()
    {
        mWindows->AddWindowType(TWindowClass::kTypeName, TWindowClass::ClassId());
    }

    // Replaces the script functions of those names by recorders.
    void SpyOn(std::initializer_list<const char*> names) { RecordScriptCalls(mScript->GetOwnState(), &mCalls, names); }
    Calls TakeCalls() { return std::exchange(mCalls, {}); }
    // Runs one line of Lua on the window script.
    void Run(const std::string& line) { mScript->DoLuaString(VT51::str(line.c_str()), -1, 0); }

    // Opens the Lua table as the game opens its panels: a layout script read into a modal window
    // of its own (as "DoModal" does, without waiting for it to close). Answers the window of
    // that name.
    template <class TWindowClass>
    TWindowClass* Make(const std::string& layout, const char* name)
    {
        const std::string script = "scripts/test_layout" + std::to_string(++mLayouts) + ".lua";
        mFiles.Add(script, "MakeDialog{ " + layout + " }");
        Run("PushModal('" + script + "'); ReadFile('" + script + "')");
        TWindow* window = mScreen->GetChildWindow(name, -1);
        TWindowClass* typed = window ? window->template GetCast<TWindowClass>() : nullptr;
        EXPECT_NE(nullptr, typed) << name;
        return typed;
    }
    // Closes the top modal window (with what it holds) as the window manager's pass does.
    void CloseTop()
    {
        mWindows->_PopModal();
        mWindows->Update(0.0f);
    }

    // Frames of 100 ms, each running the window's frame step.
    void Frames(int count, TWindow* window)
    {
        for (int i = 0; i < count; ++i)
            this->Frame(100, [window](float) { window->OnTaskAnimate(); });
    }

    // How the sprite's animation takes a game pause, a frame every 100 ms, each drawn by draw
    // (animated sprites advance when drawn): "frozen" or "ran" over 600 ms of pause, then "moved"
    // or "stuck" within 600 ms after it.
    std::string AnimationAcrossPause(const VT51::TAnimatedSpritePtr& sprite, const std::function<void()>& draw)
    {
        Utils().SetGamePause(true);
        const int frozen = sprite->GetCurrentFrame();
        for (int i = 0; i < 6; ++i)
        {
            this->Frame(100);
            draw();
        }
        const bool stood = sprite->GetCurrentFrame() == frozen;
        Utils().SetGamePause(false);
        bool moved = false;
        for (int i = 0; i < 6 && !moved; ++i)
        {
            this->Frame(100);
            draw();
            moved = sprite->GetCurrentFrame() != frozen;
        }
        return std::string(stood ? "frozen" : "ran") + ", " + (moved ? "moved" : "stuck");
    }

    TWindow* Child(const char* name) { return mScreen->GetChildWindow(name, -1); }
    bool Visible(const char* name)
    {
        TWindow* child = Child(name);
        return child && child->IsVisible();
    }
    std::string Text(const char* name)
    {
        TWindow* child = Child(name);
        VT51::TText* text = child ? child->template GetCast<VT51::TText>() : nullptr;
        return text ? text->GetText().get_utf8() : "(no text)";
    }
    // The string table's text of the label with the arguments.
    static std::string S(const char* label, const char* first = "", const char* second = "")
    {
        return VT51::TPlatform::GetInstance()->GetStringTable()->GetString(label, first, second).get_utf8();
    }
    static TUserData& Progress() { return *TUserData::GetInstance(); }
    static TUtils& Utils() { return *TUtils::GetInstance(); }

    toolkit_test::TMemoryFiles mFiles;
    std::unique_ptr<VT51::TWindowManager> mWindows;
    VT51::TScreen* mScreen = nullptr;
    VT51::TWindowScript* mScript = nullptr;
    Calls mCalls;
    int mLayouts = 0;
};

} // namespace restaurant_test
