// The level panels' and the status bar's ground: the restaurant test ground with a window
// manager, its screen and window script, the scene utilities (game timers, fade count), the
// play window types, linear curve files of one second, and a script spy: the commands the
// panels run ("SetGamePause", "LR_NextLevel", "CloseWindow", ...) are replaced by recorders
// that keep each call as "Name(arg,...)".
//
//   TLRPanelStart* panel = MakePanel<TLRPanelStart>(kStartLayout);
//   Frames(5, panel);                         // 0.5 s of timer 4
//   EXPECT_EQ(Calls{"SetGamePause(false)"}, TakeCalls());
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/userdata.h"
#include "restaurant/play/panelfail.h"
#include "restaurant/play/panelstart.h"
#include "restaurant/play/panelwin.h"
#include "restaurant/play/panelwinfp.h"
#include "restaurant/play/statusbar.h"
#include "shell/utils.h"
#include "support/restaurant_fixture.h"
#include "toolkit/memory_files.h"
#include "toolkit/resourcemanager.h"

namespace restaurant_test {

using Calls = std::vector<std::string>;

// The commands of the panels and the game window; "CloseWindow" only when asked.
constexpr const char* kSpiedFunctions[] = {"SetGamePause",  "SetPauseMenuCanShow", "SetConfirmExitCanShow",
                                           "LR_NextLevel",  "LR_ResetLevel",       "LR_ToMainMenu"};

// Linear curves over one second: the body's centre from (0, 0) to (1000, 600) and the fade
// from 0 to 1 on the way in, back on the way out.
constexpr const char* kEnterCurve = "config/curves/test_panel_enter.xml";
constexpr const char* kExitCurve = "config/curves/test_panel_exit.xml";

inline std::string LinearCurve(const char* name, int index, float from, float to)
{
    const float third = (to - from) / 3.0f;
    return "<Curve" + std::to_string(index) + " name=\"" + name +
           "\" point_count=\"2\" left_extension=\"Constant\" right_extension=\"Constant\">"
           "<Point1 position=\"0 " + std::to_string(from) + "\" left_anchor=\"0 0\" right_anchor=\"0.333333 " +
           std::to_string(third) + "\"/><Point2 position=\"1 " + std::to_string(to) +
           "\" left_anchor=\"-0.333333 " + std::to_string(-third) + "\" right_anchor=\"0 0\"/></Curve" +
           std::to_string(index) + ">";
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

class PlayWindowTest : public RestaurantTest
{
protected:
    using TWindow = VT51::TWindow;

    void SetUp() override
    {
        RestaurantTest::SetUp();
        mFiles.Add(kEnterCurve, LinearCurves(true));
        mFiles.Add(kExitCurve, LinearCurves(false));
        TResourceManager::GetInstance()->LoadXml(kEnterCurve);
        TResourceManager::GetInstance()->LoadXml(kExitCurve);
        mWindows = std::make_unique<VT51::TWindowManager>();
        mScreen = new VT51::TScreen();
        mWindows->SetScreen(mScreen);
        mScript = new VT51::TWindowScript(nullptr);
        mWindows->AttachWindowScript(mScript);
        mWindows->AddWindowType(TLRPanelStart::kTypeName, TLRPanelStart::ClassId());
        mWindows->AddWindowType(TLRPanelWin::kTypeName, TLRPanelWin::ClassId());
        mWindows->AddWindowType(TLRPanelWinFP::kTypeName, TLRPanelWinFP::ClassId());
        mWindows->AddWindowType(TLRPanelFail::kTypeName, TLRPanelFail::ClassId());
        mWindows->AddWindowType(TLRPanelStatus::kTypeName, TLRPanelStatus::ClassId());
        TUtils::Create();
        Spy(false);
    }
    void TearDown() override
    {
        mWindows->BeginShutdown();
        TUtils::Delete();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
        RestaurantTest::TearDown();
    }

    // Replaces the panels' commands by recorders (and "CloseWindow" with them when asked).
    void Spy(bool closeWindowToo)
    {
        lua_State* L = mScript->GetOwnState();
        std::vector<const char*> names(std::begin(kSpiedFunctions), std::end(kSpiedFunctions));
        if (closeWindowToo)
            names.push_back("CloseWindow");
        for (const char* name : names)
        {
            lua_pushlightuserdata(L, &mCalls);
            lua_pushstring(L, name);
            lua_pushcclosure(L, &RecordCall, 2);
            lua_setfield(L, LUA_GLOBALSINDEX, name);
        }
    }
    Calls TakeCalls() { return std::exchange(mCalls, {}); }

    // Opens the Lua table as the game opens its panels: a layout script read into a modal window
    // of its own (as "DoModal" does, without waiting for it to close). Answers the window of
    // that name.
    template <class TWindowClass>
    TWindowClass* Make(const std::string& layout, const char* name)
    {
        const std::string script = "scripts/test_layout" + std::to_string(++mLayouts) + ".lua";
        mFiles.Add(script, "MakeDialog{ " + layout + " }");
        mScript->DoLuaString(VT51::str(("PushModal('" + script + "'); ReadFile('" + script + "')").c_str()), -1, 0);
        TWindow* window = mScreen->GetChildWindow(name, -1);
        TWindowClass* typed = window ? window->GetCast<TWindowClass>() : nullptr;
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
            Frame(100, [window](float) { window->OnTaskAnimate(); });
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
        VT51::TText* text = child ? child->GetCast<VT51::TText>() : nullptr;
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
