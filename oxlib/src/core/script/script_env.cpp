#include "core/script/script_env.h"

#include <cstring>

#include "core/script/lua_loader.h"
#include "ox/oxos.h"
#include "ox/str.h"

namespace VT51 {

namespace {

// DumpTable(t) writes "Dump Table: \n" and the table's entries (nested tables indented, at most
// five levels deep) through DebugOut.
const char kDumpTableSource[] =
    "_accumulated_table_data = \"\"\n"
    "function _Internal_DumpEntry(key, value, indent)\n"
    "  local pad = string.rep(\" \", indent)\n"
    "  if type(value) == \"table\" then\n"
    "    return pad .. tostring(key) .. \" -> \" .. \"{\\n\" .. _Internal_DumpTable(value, indent + 2) .. pad .. \"}\\n\"\n"
    "  end\n"
    "  return pad .. tostring(key) .. \" -> \" .. tostring(value) .. \"\\n\\n\"\n"
    "end\n"
    "function _Internal_DumpTable(t, indent)\n"
    "  if indent > 10 then return string.rep(\" \", indent) .. \"...\\n\" end\n"
    "  local text = \"\"\n"
    "  table.foreach(t, function(key, value) text = text .. _Internal_DumpEntry(key, value, indent) end)\n"
    "  return text\n"
    "end\n"
    "function DumpTable(t)\n"
    "  _accumulated_table_data = \"Dump Table: \\n\" .. _Internal_DumpTable(t, 2)\n"
    "  DebugOut(_accumulated_table_data)\n"
    "  _accumulated_table_data = \"\"\n"
    "end\n"
    "Dumptable = DumpTable\n";

// GetClosure(f, ...) answers a function that calls f with the given arguments. Each closure
// keeps its own arguments (a shared global would hand a waiting closure the arguments of a
// later one).
const char kGetClosureSource[] =
    "function GetClosure( f, ... ) local args = {...} return function() return f( toparams(args) ); end; end;\n";

// DebugOut(text): nothing until the console replaces it.
int LuaDebugOut(lua_State*)
{
    return 0;
}

// toparams(t): t[1] .. t[#t], like unpack.
int ParamsFromTable(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    const int count = static_cast<int>(lua_objlen(L, 1));
    luaL_checkstack(L, count, "too many results to unpack");
    for (int i = 1; i <= count; ++i)
        lua_rawgeti(L, 1, i);
    return count;
}

void OpenLibrary(lua_State* L, lua_CFunction open, const char* name)
{
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

void RunSource(lua_State* L, const char* source, const char* chunkName)
{
    if (luaL_loadbuffer(L, source, std::strlen(source), chunkName) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0)
    {
        oxWriteDbg(str::getFormatted("Lua error: %s", str(lua_tostring(L, -1))));
        lua_pop(L, 1);
    }
}

} // namespace

int oxLuaAlert(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    if (message)
        oxWriteDbg(str::getFormatted("Lua error: %s", str(message)));
    else
        oxWriteDbg(str::getFormatted("Lua error: (error object is a %s value)", str(luaL_typename(L, -1))));
    return 0;
}

void oxLuaOpenEnvironment(lua_State* L)
{
    const int top = lua_gettop(L);
    OpenLibrary(L, luaopen_base, "");
    OpenLibrary(L, luaopen_package, LUA_LOADLIBNAME);
    OpenLibrary(L, luaopen_table, LUA_TABLIBNAME);
    OpenLibrary(L, luaopen_string, LUA_STRLIBNAME);
    oxLuaInstallLoaders(L);

    lua_register(L, "_ALERT", oxLuaAlert);
    lua_register(L, "DebugOut", LuaDebugOut);
    lua_register(L, "toparams", ParamsFromTable);
    RunSource(L, kDumpTableSource, "DumpTable");
    RunSource(L, kGetClosureSource, "GetClosure");
    lua_settop(L, top);
}

} // namespace VT51
