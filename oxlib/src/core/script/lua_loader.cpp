#include "core/script/lua_loader.h"

#include <cerrno>
#include <cstring>

#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/str.h"

namespace VT51 {

namespace {

// The first byte of a precompiled Lua chunk ("\033Lua").
constexpr int kBinaryChunkMark = 27;
constexpr size_t kReadBlock = 1024;

struct TFileReader
{
    TFile* file = nullptr;
    bool feedLineEnd = false; // a skipped "#" line still counts as a line
    char buffer[kReadBlock];
};

const char* ReadBlock(lua_State*, void* data, size_t* size)
{
    TFileReader* reader = static_cast<TFileReader*>(data);
    if (reader->feedLineEnd)
    {
        reader->feedLineEnd = false;
        *size = 1;
        return "\n";
    }
    if (oxEof(reader->file))
        return nullptr;
    *size = oxRead(reader->file, reader->buffer, sizeof reader->buffer);
    return *size ? reader->buffer : nullptr;
}

// "cannot <what> <name>: <reason>" on the stack, replacing the chunk name at fnameIndex.
int FileError(lua_State* L, const char* what, int fnameIndex, const char* reason)
{
    const char* name = lua_tostring(L, fnameIndex) + 1; // without the "@"
    lua_pushfstring(L, "cannot %s %s: %s", what, name, reason);
    lua_remove(L, fnameIndex);
    return LUA_ERRFILE;
}

// loadfile(name): the function, or nil and the message.
int LoadFileGlobal(lua_State* L)
{
    const char* name = luaL_optstring(L, 1, nullptr);
    if (oxLuaLoadFile(L, name) == 0)
        return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// dofile(name): runs the file, passing its results on and its errors up.
int DoFileGlobal(lua_State* L)
{
    const char* name = luaL_optstring(L, 1, nullptr);
    const int base = lua_gettop(L);
    if (oxLuaLoadFile(L, name) != 0)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

// The first candidate of the package field (upvalue 1 is the package table) that the file layer
// knows, pushed as text; or nil, with the list of tried names pushed below it for the message.
const char* FindModuleFile(lua_State* L, const char* name, const char* field)
{
    lua_getfield(L, lua_upvalueindex(1), field);
    const char* path = lua_tostring(L, -1);
    if (!path)
        luaL_error(L, "package.%s must be a string", field);
    luaL_Buffer tried;
    luaL_buffinit(L, &tried);
    const str templates(path);
    const str moduleName(name);
    int start = 0;
    while (start <= templates.length_u())
    {
        int end = templates.find(str(";"), str::kNone, start);
        if (end < 0)
            end = templates.length_u();
        if (end > start)
        {
            str candidate = templates.substr(start, end - start);
            candidate.replace(str("?"), moduleName, str::kAll);
            if (oxExists(candidate.get_utf8()))
            {
                luaL_pushresult(&tried);
                lua_pop(L, 2); // the tried names and the path
                lua_pushstring(L, candidate.get_utf8());
                return lua_tostring(L, -1);
            }
            lua_pushfstring(L, "\n\tno file '%s'", candidate.get_utf8());
            luaL_addvalue(&tried);
        }
        start = end + 1;
    }
    luaL_pushresult(&tried);
    lua_remove(L, -2); // the path
    return nullptr;
}

[[noreturn]] void ModuleLoadError(lua_State* L, const char* fileName)
{
    luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", lua_tostring(L, 1), fileName, lua_tostring(L, -1));
    for (;;)
    {
    } // luaL_error does not return
}

// package.loaders[2]: Lua source modules through the file layer.
int LuaModuleSearcher(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    const char* fileName = FindModuleFile(L, name, "path");
    if (!fileName)
        return 1; // the "no file" list
    if (oxLuaLoadFile(L, fileName) != 0)
        ModuleLoadError(L, fileName);
    return 1;
}

// package.loaders[3] and [4]: a C module that is found cannot be loaded: this program opens no
// dynamic libraries.
int CModuleSearcher(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    const char* fileName = FindModuleFile(L, name, "cpath");
    if (!fileName)
        return 1;
    lua_pushliteral(L, "dynamic libraries not enabled; check your Lua installation");
    ModuleLoadError(L, fileName);
}

int CRootModuleSearcher(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    const char* dot = std::strchr(name, '.');
    if (!dot)
        return 0; // a plain name is the C searcher's
    lua_pushlstring(L, name, static_cast<size_t>(dot - name));
    const char* fileName = FindModuleFile(L, lua_tostring(L, -1), "cpath");
    if (!fileName)
        return 1;
    lua_pushliteral(L, "dynamic libraries not enabled; check your Lua installation");
    ModuleLoadError(L, fileName);
}

} // namespace

int oxLuaLoadFile(lua_State* L, const char* name)
{
    if (!name)
    {
        lua_pushliteral(L, "can't open NULL filename");
        return LUA_ERRFILE;
    }
    const int fnameIndex = lua_gettop(L) + 1;
    lua_pushfstring(L, "@%s", name);

    errno = 0;
    TFileReader reader;
    reader.file = oxOpen(name, kFileRead);
    if (!reader.file)
        return FileError(L, "open", fnameIndex, errno ? std::strerror(errno) : "No such file or directory");

    int c = oxGetc(reader.file);
    if (c == '#')
    {
        reader.feedLineEnd = true;
        while ((c = oxGetc(reader.file)) != -1 && c != '\n')
        {
        }
        if (c == '\n')
            c = oxGetc(reader.file);
    }
    if (c == kBinaryChunkMark)
    {
        oxClose(reader.file);
        oxWriteDbg(str::getFormatted("Refused precompiled Lua chunk %s: only Lua source files are loaded", str(name)));
        return FileError(L, "load", fnameIndex, "precompiled chunks are refused (only source is loaded)");
    }
    if (c != -1)
        oxUngetc(reader.file);

    const int status = lua_load(L, ReadBlock, &reader, lua_tostring(L, -1));
    const bool readError = oxError(reader.file) != 0;
    oxClose(reader.file);
    if (readError)
    {
        lua_settop(L, fnameIndex);
        return FileError(L, "read", fnameIndex, "read error");
    }
    lua_remove(L, fnameIndex);
    return status;
}

void oxLuaInstallLoaders(lua_State* L)
{
    lua_pushcfunction(L, LoadFileGlobal);
    lua_setglobal(L, "loadfile");
    lua_pushcfunction(L, DoFileGlobal);
    lua_setglobal(L, "dofile");

    lua_getglobal(L, "package");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, "loaders");
    if (lua_istable(L, -1))
    {
        const lua_CFunction searchers[] = {LuaModuleSearcher, CModuleSearcher, CRootModuleSearcher};
        for (int i = 0; i < 3; ++i)
        {
            lua_pushvalue(L, -2); // the package table, for package.path and package.cpath
            lua_pushcclosure(L, searchers[i], 1);
            lua_rawseti(L, -2, i + 2); // entry 1, the preload searcher, stays
        }
    }
    lua_pop(L, 2);
}

} // namespace VT51
