// The picture lists' script function: screens start their lists at the top of their scripts.
#include <lua.hpp>

#include "ox/luabind.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "toolkit/picturelists.h"
#include "toolkit/resourcemanager.h"

using VT51::str;

namespace {

// The manager's lists and the list's name with "{world}" replaced; null without a manager.
TPictureLists* ListsFor(str& list)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    if (!resources)
        return nullptr;
    resources->ReplaceWorldName(list);
    return &resources->GetPictures();
}

bool StartPictures(const str& name)
{
    str list = name;
    TPictureLists* lists = ListsFor(list);
    return lists && lists->Start(list);
}

} // namespace

void TPictureLists::PublishScriptFunctions()
{
    VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance();
    VT51::TWindowScript* script = windows ? windows->GetScript() : nullptr;
    lua_State* L = script ? script->GetOwnState() : nullptr;
    if (!L)
        return;
    VT51::lua_pushdirectclosure(L, &StartPictures, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, "StartPictures");
}
