/*
 * Runs a Lua list script that collects asset names, gives them flags by name prefix, packs some of
 * them into texture atlases and loads the rest through the asset manager. LoadSpec puts the
 * loader's methods into the script's globals, and the script calls back into them while it runs.
 * Names go to the pending set, or to the atlas set while a group is open. Closing the outermost
 * group builds its atlas; the pending names wait until StartLoading is called.
 */
#include "ox/assetloader.h"

#include "core/assetlist/assetloader_data.h"
#include "ox/assetmanager.h"
#include "ox/file.h"
#include "ox/luabind.h"
#include "ox/oxos.h"
#include "ox/script.h"
#include "ox/strformat.h"

#include <cstring>

namespace VT51 {

TAssetLoader::TAssetLoader() : mData(std::make_unique<TAssetLoaderData>()) {}

TAssetLoader::~TAssetLoader() = default;

const std::vector<TAssetPtr>& TAssetLoader::GetLoadedAssets() const
{
    return mData->mLoadedAssets;
}

const std::vector<TTextureAtlasPtr>& TAssetLoader::GetAtlases() const
{
    return mData->mAtlases;
}

bool TAssetLoader::LoadSpec(const str& specFile, const str& listName)
{
    if (!TFile::Exists(specFile))
    {
        oxWriteDbg(str::getFormatted("Asset list script %s not found", specFile));
        return false;
    }
    TScript script(nullptr);
    lua_State* L = script.GetState();
    const int top = lua_gettop(L);

    lua_pushdirectclosure(L, this, &TAssetLoader::AddFiles, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, "_AddFiles");
    lua_pushdirectclosure(L, this, &TAssetLoader::SetFlags, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, "SetFlags");
    lua_pushdirectclosure(L, this, &TAssetLoader::StartLoading, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, "Start");
    lua_pushdirectclosure(L, this, &TAssetLoader::GetNextFile, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, "GetNextFile");
    lua_pushdirectclosure(L, this, &TAssetLoader::StartAtlas, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, "_StartAtlas");
    lua_pushdirectclosure(L, this, &TAssetLoader::EndAtlas, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, "_EndAtlas");

    // A library that does not compile is not called. Results or an error message left on the stack
    // are dropped by lua_settop.
    if (luaL_loadbuffer(L, gassetloadersupport, std::strlen(gassetloadersupport), "assetloadersupport.lua") == 0)
        lua_pcall(L, 0, LUA_MULTRET, 0);
    lua_settop(L, top);

    bool result = script.RunScript(specFile);
    if (result && !listName.empty())
    {
        // The handler goes on the stack below the function and its argument, because lua_pcall
        // takes it by stack index.
        lua_getfield(L, LUA_GLOBALSINDEX, "_ALERT");
        const int handler = lua_gettop(L);
        lua_getfield(L, LUA_GLOBALSINDEX, "Load");
        lua_getfield(L, LUA_GLOBALSINDEX, listName.get_utf8());
        if (lua_istable(L, -1))
            lua_pcall(L, 1, 0, handler); // errors went to the handler
        else
            result = false;
    }
    lua_settop(L, top);
    return result;
}

void TAssetLoader::StartLoading()
{
    // With one group still open, this builds its atlas before the pending names are loaded.
    if (mData->mAtlasDepth != 0)
        EndAtlas();
    mData->StartLoading();
}

unsigned TAssetLoader::AddFiles(const str& mask, bool exclude, bool recurse)
{
    str file;
    for (;;)
    {
        // An empty name starts the search, and each name found is passed back to get the next one.
        file = GetNextFile(mask, file, recurse);
        if (file.empty())
            break;
        // Inside a group an exclusion reaches only the group's own names; those already pending
        // stay.
        TNameSet& target = mData->mAtlasDepth != 0 ? mData->mAtlasSet : mData->mPending;
        // Names are matched without their flags, so a name that received flags is still found.
        const str bare = TAsset::BaseName(file);
        // Flags are fixed when a name is first added: finding it again changes nothing, and a
        // later SetFlags does not reach it.
        if (exclude)
            target.erase(bare);
        else if (target.find(bare) == target.end())
            target.emplace(bare, AppendFlags(file));
    }
    return 0;
}

void TAssetLoader::SetFlags(const str& prefix, const str& flags)
{
    mData->mFlagRules[prefix] = flags;
}

str TAssetLoader::AppendFlags(const str& name) const
{
    const auto& rules = mData->mFlagRules;
    str result = name;
    // From the rule sorting directly before the name back towards shorter prefixes, while
    // they match.
    for (auto it = rules.lower_bound(name); it != rules.begin();)
    {
        // With rules "a/" -> "x" and "a/b" -> "y", the name "a/b.png" meets "a/b" first, then
        // "a/", and becomes "a/b.png?y,x".
        --it;
        if (name.find(it->first, str::StrFlag(str::kAnchored)) != 0)
            break;
        result += result.find(str("?")) >= 0 ? "," : "?";
        result += it->second;
    }
    return result;
}

str TAssetLoader::GetNextFile(const str& mask, const str& previous, bool recurse)
{
    str current = previous;
    // The search advances a copy, and a failed search answers the empty name that ends the
    // callers' loops.
    return TFile::GetNextFile(mask, &current, recurse) ? current : str();
}

void TAssetLoader::StartAtlas(const str& name)
{
    // Nested groups share one set and one atlas, named by the first group that has a name.
    ++mData->mAtlasDepth;
    if (!name.empty() && mData->mAtlasName.empty())
        mData->mAtlasName = name;
}

void TAssetLoader::EndAtlas()
{
    TAssetLoaderData& data = *mData;
    if (data.mAtlasDepth <= 0)
    {
        // An unbalanced close would leave every later name in an atlas group.
        oxWriteDbg("TAssetLoader::EndAtlas: no atlas group is open");
        return;
    }
    // Only the close that brings the depth back to 0 builds; an inner close leaves its names to
    // the outer group.
    if (--data.mAtlasDepth != 0)
        return;
    TAssetLoaderData::PruneSet(data.mAtlasSet);
    // The name belongs to this group only, even when it selected nothing.
    const str name = data.mAtlasName;
    data.mAtlasName = str();
    if (data.mAtlasSet.empty())
        return;
    TTextureAtlasPtr atlas = TTextureAtlas::Create(name);
    data.mAtlases.push_back(atlas);
    for (const auto& entry : data.mAtlasSet)
        atlas->Add(entry.second);
    data.mAtlasSet.clear();
    atlas->BuildAtlas(false);
}

} // namespace VT51
