// The asset table: registration, look-up, release and restore of live assets, and the hand-over
// to the background loader.
#include "ox/assetmanager.h"

#include "core/asset/asset_table_lock.h"
#include "core/asset/process_asset.h"
#include "core/loader/held_mutex.h"
#include "ox/loader.h"

#include <unordered_set>
#include <vector>

namespace VT51 {

namespace {

// The first manager constructed; a later one does not replace it.
std::atomic<TAssetManager*> sAssetManager{nullptr};

// Names ending in "]" are numbered frame names ("%s[%d]") and keep their dots.
bool IsFrameName(const str& name)
{
    return !name.empty() && name[-1] == ']';
}

// The name without its extension: cut at the last "." unless a "/" follows it (a dot in a
// folder name is no extension).
str WithoutExtension(const str& name)
{
    const int dot = name.find('.', str::StrFlag(str::kReverse));
    // "ui/button.png" becomes "ui/button", while "ui.v2/button" stays whole.
    if (dot < 0 || name.find('/', str::StrFlag(), dot) >= 0)
        return name;
    return name.substr(0, dot);
}

} // namespace

TMutex& AssetMapMutex()
{
    static TMutex sMutex;
    return sMutex;
}

TAssetManager::TAssetManager()
{
    // Makes the mutex before this constructor ends, so that a manager with static lifetime is
    // destroyed before the mutex its destructor still locks.
    AssetMapMutex();
    TAssetManager* none = nullptr;
    sAssetManager.compare_exchange_strong(none, this);
}

TAssetManager::~TAssetManager()
{
    // Assets are released while the loader still exists. The instance pointer is cleared last, and
    // only if it points to this manager, so GetInstance still answers while the loader is being
    // deleted.
    ReleaseAssets();
    delete mLoader.exchange(nullptr);
    TAssetManager* self = this;
    sAssetManager.compare_exchange_strong(self, nullptr);
}

TAssetManager* TAssetManager::GetInstance()
{
    return sAssetManager.load(std::memory_order_acquire);
}

void TAssetManager::Idle()
{
    TLoader* loader = mLoader.load(std::memory_order_acquire);
    // The loader is made by the first Idle; until then QueueToLoad processes urgent assets on the
    // calling thread.
    if (!loader)
    {
        loader = new TLoader;
        mLoader.store(loader, std::memory_order_release);
    }
    loader->Idle();
}

std::vector<str> TAssetManager::NamesFor(const str& name, bool alsoShortNames)
{
    // "ui/a.png?alpha" gives itself, "ui/a.png" and "ui/a"; "sheet[3]" gives only itself. A name
    // without an extension may appear twice, which does no harm in the table.
    std::vector<str> names{name};
    if (!alsoShortNames)
        return names;
    str shortName = name;
    const int flags = shortName.find('?');
    if (flags >= 0)
    {
        shortName = shortName.substr(0, flags);
        names.push_back(shortName);
    }
    if (!IsFrameName(shortName))
        names.push_back(WithoutExtension(shortName));
    return names;
}

void TAssetManager::AddAsset(const str& name, const TAssetPtr& asset, bool alsoShortNames)
{
    THeldMutex table(AssetMapMutex());
    // Takes over names that a live asset already holds, unlike AddAssetWhereFree.
    for (const str& each : NamesFor(name, alsoShortNames))
        mAssets[each] = asset;
}

void TAssetManager::AddAssetWhereFree(const str& name, const TAssetPtr& asset)
{
    // AddAssetIfVacant locks again on the same thread, so the mutex has to be recursive. Holding
    // it here registers all the names in one step.
    THeldMutex table(AssetMapMutex());
    for (const str& each : NamesFor(name, true))
        AddAssetIfVacant(each, asset);
}

bool TAssetManager::AddAssetIfVacant(const str& name, const TAssetPtr& asset)
{
    THeldMutex table(AssetMapMutex());
    // The look-up creates an empty entry for a new name, so an unknown name and one whose asset
    // has died both count as vacant.
    TAssetWeakPtr& entry = mAssets[name];
    if (!entry.expired())
        return false;
    entry = asset;
    return true;
}

void TAssetManager::RemoveAsset(const str& name)
{
    THeldMutex table(AssetMapMutex());
    mAssets.erase(name);
}

TAssetPtr TAssetManager::GetAsset(const str& name)
{
    THeldMutex table(AssetMapMutex());
    auto it = mAssets.find(name);
    // A dead asset gives null as well; its entry stays until it is replaced, removed or swept by
    // ReleaseAssets.
    return it == mAssets.end() ? nullptr : it->second.lock();
}

std::vector<TAssetPtr> TAssetManager::LiveAssets()
{
    THeldMutex table(AssetMapMutex());
    std::unordered_set<const TAsset*> seen;
    std::vector<TAssetPtr> live;
    for (const auto& entry : mAssets)
        if (TAssetPtr asset = entry.second.lock(); asset && seen.insert(asset.get()).second)
            live.push_back(std::move(asset));
    return live;
}

// An asset registered under several names (its short names) is released and restored once.
void TAssetManager::ReleaseAssets()
{
    THeldMutex table(AssetMapMutex());
    std::unordered_set<const TAsset*> released;
    for (auto it = mAssets.begin(); it != mAssets.end();)
    {
        if (TAssetPtr asset = it->second.lock())
        {
            // Runs under the table lock and in the middle of the iteration, so an asset's Release
            // must not remove the entry the iterator stands on.
            if (released.insert(asset.get()).second)
                asset->Release();
            ++it;
        }
        else
        {
            it = mAssets.erase(it);
        }
    }
}

void TAssetManager::RestoreAssets()
{
    // Works on a copy so that Restore runs without the lock and may add or remove table entries.
    // The copied pointers are weak, so an asset that dies in the meantime is skipped.
    std::vector<TAssetWeakPtr> assets;
    {
        THeldMutex table(AssetMapMutex());
        assets.reserve(mAssets.size());
        for (const auto& entry : mAssets)
            assets.push_back(entry.second);
    }
    std::unordered_set<const TAsset*> restored;
    for (const TAssetWeakPtr& weak : assets)
        if (TAssetPtr asset = weak.lock(); asset && restored.insert(asset.get()).second)
            asset->Restore();
}

void TAssetManager::QueueToLoad(const TAssetPtr& asset, bool now)
{
    if (!asset)
        return;
    // Without a loader only an urgent request for an asset not yet loaded does anything; an
    // ordinary one leaves the asset as it is.
    if (TLoader* loader = mLoader.load(std::memory_order_acquire))
        loader->QueueToLoad(asset, now);
    else if (now && asset->GetStatus() == TAsset::kNotLoaded)
        asset->SetStatus(ProcessAsset(*asset));
}

void TAssetManager::BackgroundRelease(const TAssetPtr& asset)
{
    if (!asset)
        return;
    // Without a loader nothing is handed over, and the asset lives as long as its other owners
    // keep it.
    if (TLoader* loader = mLoader.load(std::memory_order_acquire))
        loader->BackgroundReleaseAsset(asset);
}

TAssetMap::~TAssetMap() = default;

void TAssetMap::Release()
{
    mAssets.clear();
}

} // namespace VT51
