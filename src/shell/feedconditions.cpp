#include "shell/feedconditions.h"

#include <cstdio>

#include "ox/modalwindow.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "shell/feedpoints.h"
#include "shell/feedregistry.h"
#include "shell/scriptcall.h"

namespace {

bool LuaHolds(const std::string& expression)
{
    lua_State* L = GetWindowScriptState();
    if (!L)
        return false;
    const int top = lua_gettop(L);
    bool holds = false;
    if (luaL_loadstring(L, ("return " + expression).c_str()) == 0 && lua_pcall(L, 0, 1, 0) == 0)
        holds = lua_toboolean(L, -1) != 0;
    lua_settop(L, top);
    return holds;
}

// The visible window of that name in the top modal window, or null.
VT51::TWindow* ShownWindow(const std::string& name)
{
    VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance();
    VT51::TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    VT51::TWindow* window = top ? top->GetChildWindow(name.c_str(), -1) : nullptr;
    return window && window->IsVisible() ? window : nullptr;
}

// "name" or "name x,y": the window shows (and covers the point, so a panel still sliding in
// does not count).
bool WindowShows(const std::string& argument)
{
    const size_t space = argument.find(' ');
    const VT51::TWindow* window = ShownWindow(argument.substr(0, space));
    if (!window)
        return false;
    if (space == std::string::npos)
        return true;
    VT51::TPoint point;
    if (std::sscanf(argument.c_str() + space + 1, "%d,%d", &point.x, &point.y) != 2)
        return false;
    VT51::TRect rect;
    window->GetWindowRect(&rect);
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// "name": the window shows and takes taps (it and every window up to its screen are enabled),
// so a feed taps a button once its screen lets it, however fast the frames come.
bool WindowTakesTaps(const std::string& name)
{
    const VT51::TWindow* window = ShownWindow(name);
    return window && window->IsEnabled();
}

// "@name": what the name stands for is there now.
bool PointIsThere(const std::string& argument)
{
    VT51::TPoint point;
    std::string error;
    return argument.size() > 1 && argument[0] == '@' && ResolveFeedPoint(argument.substr(1), point, error);
}

TFeedRegistry<TFeedCondition>& Conditions()
{
    static TFeedRegistry<TFeedCondition> conditions = [] {
        TFeedRegistry<TFeedCondition> shell;
        shell.Set("lua", "", LuaHolds);
        shell.Set("window", "", WindowShows);
        shell.Set("enabled", "", WindowTakesTaps);
        shell.Set("there", "", PointIsThere);
        return shell;
    }();
    return conditions;
}

} // namespace

void RegisterFeedCondition(const std::string& name, TFeedCondition condition, const std::string& owner)
{
    Conditions().Set(name, owner, std::move(condition));
}

bool FeedConditionHolds(const std::string& text, std::string& error)
{
    const size_t space = text.find(' ');
    const std::string name = text.substr(0, space);
    const std::string argument = space == std::string::npos ? std::string() : text.substr(space + 1);
    const auto* conditions = Conditions().Find(name);
    if (!conditions)
    {
        error = "no condition is named \"" + name + "\"";
        return false;
    }
    for (const auto& condition : *conditions)
        if (condition.value(argument))
            return true;
    return false;
}
