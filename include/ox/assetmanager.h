// TAssetManager: the registry of live assets and the front door for loading an asset by name.
//
// The table maps names to weak references, so it never keeps an asset alive; one process-wide
// recursive lock guards it. Every asset kind registers its assets here when it makes them.
// LoadAsset picks the asset kind from the file extension. The manager owns the background
// loader (ox/loader.h), made by the first Idle.
//
// Asset names are written in lower case: look-ups do not lower them.
//
// TAssetMap: named strong references that keep a screen's assets alive.
#pragma once

#include "ox/asset.h"
#include "ox/str.h"

#include <atomic>
#include <map>
#include <vector>

namespace VT51 {

class TLoader;

class TAssetManagerBase
{
public:
    virtual void RestoreAssets() = 0;
    virtual void ReleaseAssets() = 0;
    virtual void QueueToLoad(const TAssetPtr& asset, bool now) = 0;
    virtual void BackgroundRelease(const TAssetPtr& asset) = 0;
    virtual ~TAssetManagerBase() = default;
};

// How LoadAsset makes an asset of one kind.
struct TAssetKind
{
    // The asset of a file name (with its flags): found or made, registered by its kind and
    // queued to load; empty when it cannot be made.
    TAssetPtr (*make)(const str& file) = nullptr;
    // Container files only (models): the asset inside the container named by a contained part
    // (the part of the name from its "<" on, "<" included).
    TAssetPtr (*getContained)(const TAssetPtr& container, const str& part) = nullptr;
};

class TAssetManager : public TAssetManagerBase
{
public:
    TAssetManager();
    ~TAssetManager() override;
    TAssetManager(const TAssetManager&) = delete;
    TAssetManager& operator=(const TAssetManager&) = delete;

    // The one asset manager (made by the start-up before the platform object), or null.
    static TAssetManager* GetInstance();

    // Makes the loader (starting its thread) when there is none yet, then lets the loader drop,
    // on the calling thread, the references it handed back. Called at the start of every event
    // the window manager handles and while a caller waits for an asset.
    void Idle();
    // The loader; null until the first Idle.
    TLoader* GetLoader() const { return mLoader.load(std::memory_order_acquire); }

    // Registers the asset under the name (replacing an entry of that name). With also-short-
    // names it is registered as well under the name without flags and, unless that ends in "]"
    // (numbered frame names), without its extension: "sprites/hero.png?slow" is found under
    // that name, "sprites/hero.png" and "sprites/hero".
    void AddAsset(const str& name, const TAssetPtr& asset, bool alsoShortNames);
    // Registers the asset under exactly that name unless a live asset holds it; true when it did.
    bool AddAssetIfVacant(const str& name, const TAssetPtr& asset);
    // The names AddAsset registers under: the name, and with also-short-names those above.
    static std::vector<str> NamesFor(const str& name, bool alsoShortNames);
    // Removes exactly that name.
    void RemoveAsset(const str& name);
    // The asset registered under exactly that name while it is alive; empty otherwise.
    TAssetPtr GetAsset(const str& name);

    // Finds or loads an asset by name: "file[.ext][<contained part][?flags]". A name without an
    // extension is tried with the extensions of the probe list. With now the asset is loaded
    // before the call returns. A name that resolves to no file gives an empty result and, unless
    // quiet, a debug line; an extension no asset kind handles gives an empty result.
    TAssetPtr LoadAsset(const str& name, bool now = false, bool quiet = false);
    // The file to load for a name without flags: the name itself when that file exists, else
    // the name with the first extension of the probe list (".xml", ".ani", ".anm", ".jpg",
    // ".jp2", ".png", ".spx", ".ogg", ".mesh", ".lua", ".p3d", ".dae", ".pvr", ".pvz", ".caf")
    // under which a file exists; empty when there is none.
    static str FindValidExtension(const str& name);

    // Every live asset once, in name order: what a holder keeps alive beyond the objects using
    // it (a test process building one level after another on the same assets, say).
    std::vector<TAssetPtr> LiveAssets();

    // Calls Release on every live asset (in name order, under the table lock) and removes the
    // entries whose assets have died.
    void ReleaseAssets() override;
    // Calls Restore on every live asset, in name order, outside the table lock.
    void RestoreAssets() override;
    // Hands the asset to the loader. Without a loader an asset asked for now is loaded on the
    // calling thread, and one not asked for now stays unloaded until first used.
    void QueueToLoad(const TAssetPtr& asset, bool now) override;
    // Hands the reference to the loader, which drops it on the main thread at the next Idle.
    void BackgroundRelease(const TAssetPtr& asset) override;

    // Asset kinds by file extension (exact, case-sensitive, without the "."). Textures, sounds
    // and compiled scripts are built in; a kind registered here replaces the built-in one.
    static void RegisterAssetKind(const str& extension, const TAssetKind& kind);

private:
    // AddAsset with short names, except that no name where a live asset is registered changes.
    void AddAssetWhereFree(const str& name, const TAssetPtr& asset);

    std::map<str, TAssetWeakPtr> mAssets;
    std::atomic<TLoader*> mLoader{nullptr};
};

class TAssetMap
{
public:
    TAssetMap() = default;
    virtual ~TAssetMap();
    TAssetMap(const TAssetMap&) = delete;
    TAssetMap& operator=(const TAssetMap&) = delete;

    // Drops every entry, and so every reference the map holds.
    void Release();

    std::map<str, TAssetPtr>& GetAssets() { return mAssets; }

private:
    std::map<str, TAssetPtr> mAssets;
};

} // namespace VT51
