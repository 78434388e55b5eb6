// The engine's way for Lua to load source files: through the file layer (logical names, packed
// archives, localised overlays) instead of the C library, source only.
#pragma once

#include <lua.hpp>

namespace VT51 {

// Loads a Lua source file by logical name and pushes it as a function (answer 0), or pushes an
// error message and answers a Lua error status: LUA_ERRFILE when the file cannot be opened or
// read or holds a precompiled chunk (refused: a crafted chunk could corrupt memory, so files
// are only ever compiled from source), LUA_ERRSYNTAX for a syntax error. A first line starting
// with "#" is skipped, keeping line numbers right. A null name is refused; nothing reads
// standard input.
int oxLuaLoadFile(lua_State* L, const char* name);

// Installs the engine's file loading into L's universe: the globals "loadfile" and "dofile"
// read through oxLuaLoadFile, and "require" finds Lua modules by plain substitution of the
// module name (dots kept) into package.path, tested with the file layer. C modules are not
// supported. Needs the base and package libraries opened.
void oxLuaInstallLoaders(lua_State* L);

} // namespace VT51
