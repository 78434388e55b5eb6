#include "ox/scriptcode.h"

#include <lua.hpp>

#include <vector>

#include "core/script/lua_loader.h"
#include "core/script/scriptcode_cache.h"
#include "ox/oxos.h"

namespace VT51 {

namespace {

int AppendChunkBytes(lua_State*, const void* bytes, size_t size, void* data)
{
    auto* buffer = static_cast<std::vector<char>*>(data);
    const char* begin = static_cast<const char*>(bytes);
    buffer->insert(buffer->end(), begin, begin + size);
    return 0;
}

// The name up to its first "?".
str WithoutFlags(const str& name)
{
    const int flags = name.find(uint32_t('?'));
    return flags < 0 ? name : name.substr(0, flags);
}

std::shared_ptr<TScriptCode> Compile(const str& fileName, str* error)
{
    // A private state, so that the caller's state is untouched.
    lua_State* L = luaL_newstate();
    if (!L)
    {
        if (error)
            *error = "not enough memory to compile " + fileName;
        return nullptr;
    }
    std::shared_ptr<TScriptCode> code;
    if (oxLuaLoadFile(L, fileName.get_utf8()) == 0)
    {
        std::vector<char> buffer;
        lua_dump(L, AppendChunkBytes, &buffer);
        code = std::make_shared<TScriptCode>(buffer.data(), static_cast<uint32_t>(buffer.size()));
    }
    else if (error)
    {
        const char* message = lua_tostring(L, -1);
        *error = message ? str(message) : str();
    }
    lua_close(L);
    return code;
}

} // namespace

TScriptCode::TScriptCode(const void* bytes, uint32_t size)
    : mCode(static_cast<const char*>(bytes), static_cast<int>(size))
{
    SetStatus(eLoaded);
}

std::shared_ptr<TScriptCode> TScriptCode::Get(const str& name, const str& /*searchPath*/, str* error)
{
    if (name.empty())
        return nullptr;
    const str fileName = WithoutFlags(name);
    if (std::shared_ptr<TScriptCode> cached = ScriptCodeCache::Find(fileName))
        return cached;
    std::shared_ptr<TScriptCode> code = Compile(fileName, error);
    if (code)
        ScriptCodeCache::Add(fileName, code);
    return code;
}

} // namespace VT51
