/*
 * Holds one asset loader per started list, and a list counts as started while its loader is in the
 * map. Start makes the loader and sets it going, Use also pushes the unfinished atlases through,
 * and erasing the entry gives the list up.
 */
#include "toolkit/picturelists.h"

#include <algorithm>

#include "ox/assetloader.h"
#include "ox/assetmanager.h"
#include "ox/oxos.h"
#include "ox/textureatlas.h"
#include "toolkit/resourcemanager.h"

using VT51::str;

namespace {

bool AtlasDone(const VT51::TTextureAtlasPtr& atlas)
{
    return atlas->GetStatus() != VT51::TAsset::kNotLoaded;
}

} // namespace

TPictureLists::TPictureLists() = default;
TPictureLists::~TPictureLists() = default;

str TPictureLists::WorldOf(const str& list)
{
    for (int world = 1; world <= TResourceManager::kWorldCount; ++world)
    {
        const str folder = TResourceManager::WorldFolder(world);
        // For "shop_log_ride" and "log_ride" start is 13 - 8 = 5, the tail matches and the
        // character at 4 is "_", so the list belongs to that world.
        const int start = list.length_u() - folder.length_u();
        if (start < 0 || list.substr(start) != folder)
            continue;
        if (start == 0 || list.substr(start - 1, 1) == "_")
            return folder;
    }
    return str();
}

bool TPictureLists::Start(const str& list)
{
    if (IsStarted(list))
        return true;
    const str world = WorldOf(list);
    // A list of no world drops nothing and is never dropped here. The others go before the new
    // list is read, so they are gone even if it fails to load.
    if (!world.empty())
        for (auto it = mLists.begin(); it != mLists.end();)
        {
            const str other = WorldOf(it->first);
            it = !other.empty() && other != world ? mLists.erase(it) : std::next(it);
        }
    auto loader = std::make_unique<VT51::TAssetLoader>();
    if (!loader->LoadSpec(kListFile, list))
    {
        VT51::oxWriteDbg(
            str::getFormatted("Pictures: no list %s in %s; its pictures load on their own", list, kListFile));
        return false;
    }
    loader->StartLoading();
    // Stored only once its spec has loaded, so a failed list is tried again on the next Start.
    mLists.emplace(list, std::move(loader));
    return true;
}

bool TPictureLists::Use(const str& list)
{
    if (!Start(list))
        return false;
    VT51::TAssetManager* manager = VT51::TAssetManager::GetInstance();
    for (const VT51::TTextureAtlasPtr& atlas : mLists.at(list)->GetAtlases())
        if (manager && !AtlasDone(atlas))
            manager->QueueToLoad(atlas, true); // made the loader's next job, then waited for
    VT51::TTextureAtlas::TakeBuiltFrames();
    return true;
}

void TPictureLists::Release(const str& list)
{
    mLists.erase(list);
}

bool TPictureLists::IsBuilt(const str& list) const
{
    const auto found = mLists.find(list);
    if (found == mLists.end())
        return false;
    const auto& atlases = found->second->GetAtlases();
    // A list without atlases counts as built.
    return std::all_of(atlases.begin(), atlases.end(), AtlasDone);
}
