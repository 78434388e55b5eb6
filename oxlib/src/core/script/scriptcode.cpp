#include "ox/scriptcode.h"

#include <lua.hpp>

#include <vector>

#include "core/script/lua_loader.h"
#include "ox/assetmanager.h"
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
    SetStatus(kLoaded);
}

std::shared_ptr<TScriptCode> TScriptCode::Get(const str& name, const str& /*searchPath*/, str* error)
{
    if (name.empty())
        return nullptr;
    const str fileName = WithoutFlags(name);
    // Chunks are shared through the asset manager's table (by file name, flags left out), so
    // an asset list that holds a chunk spares every run of that file its compilation. Without
    // an asset manager each Get compiles afresh.
    TAssetManager* manager = TAssetManager::GetInstance();
    if (manager)
        if (TAssetPtr asset = manager->GetAsset(fileName))
            if (std::shared_ptr<TScriptCode> cached = asset->GetCast<TScriptCode>())
                return cached;
    std::shared_ptr<TScriptCode> code = Compile(fileName, error);
    // Registered also when compilation failed (as an empty entry), so that the name's entry
    // always stands for the file's latest compilation.
    if (manager)
        manager->AddAsset(fileName, code, false);
    return code;
}

} // namespace VT51
