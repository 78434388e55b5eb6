// TResourceManager: the game's one cache of configuration. At start it queues every
// configuration file (XML documents, INI files) of a fixed list of folders and files; the start
// loader drains the queue in slices of 100 ms a frame while it shows the progress reported
// through the Lua call "SetProgress(%d)". Afterwards screens look documents up by path; a path
// may hold "{world}", which stands for the folder of the player's current world. Nothing is
// loaded on demand: a document that was not queued and loaded is absent (null).
//
//   TResourceManager::Create(true);                    // the enter hook; the loader rebuilds it
//   TIni* scene = TResourceManager::GetInstance()->GetIni("config/menu/main_scene.ini");
//   TiXmlDocument* shop = manager->GetXml("config/{world}/shop.xml");
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "ox/animatedtexture.h"
#include "ox/assetmanager.h"
#include "ox/str.h"
#include "ox/texture.h"
#include "ox/xml.h"
#include "toolkit/bezierset.h"
#include "toolkit/ini.h"
#include "toolkit/picturelists.h"

class TBezierFunctionUnion;

class TResourceManager
{
public:
    // The kind of a listed file.
    enum eResourceType
    {
        kXml = 1,
        kIni = 2,
        kTexture = 3,
        kTextureWithXml = 4, // an image with an XML file of the same base name beside it
    };
    using TResourceList = std::map<VT51::str, eResourceType>;

    // Replaces the instance by a new one with its resource list built. Deferred: only marks a
    // rebuild pending (the start loader rebuilds it). Otherwise: queues the configuration and
    // runs one loading slice.
    static void Create(bool deferred);
    static TResourceManager* GetInstance() { return gRM; }
    static void Delete();

    virtual ~TResourceManager();

    // ---- queue and loading ----
    // Queues the listed files below the folder ("{world}" replaced, any case).
    void EnqueueDirectory(const VT51::str& folder, bool recursive);
    // Queues the listed file of exactly that path ("{world}" replaced, any case); a path not
    // listed is ignored.
    void EnqueueFile(const VT51::str& path);
    // The path lies below the folder (which ends in "/"), directly unless recursive.
    static bool FileInDirectory(const VT51::str& path, const VT51::str& folder, bool recursive);
    void CreateResourceList();
    void ClearLoadQueue();
    // One slice of loading (at most sliceMs plus one file), reporting progress after every
    // file and when it stops.
    void LoadConfig(uint32_t sliceMs = kSliceMs);
    // Load one file into its cache unless cached; the path is taken as queued.
    void LoadXml(const VT51::str& path);
    void LoadIni(const VT51::str& path);
    // Re-reads everything cached in place; nothing is added or removed.
    void ReloadConfig();
    void UnloadConfig();

    // ---- lookups ("{world}" replaced) ----
    VT51::TiXmlDocument* GetXml(const VT51::str& path);
    TBezierFunctionSet* GetBSet(const VT51::str& path);
    TIni* GetIni(const VT51::str& path);
    // A new player over the path's curve set; the caller owns it.
    TBezierFunctionUnion* GetBezierUnion(const VT51::str& path);
    // An empty name gives "ui/empty"; clearQueue empties the load queue (callers run after the
    // configuration has loaded).
    VT51::TTexturePtr GetTexture(const VT51::str& name, bool clearQueue);
    // An empty name gives "ui/empty_a"; otherwise loaded at once. The flag has no effect.
    VT51::TAnimatedTexturePtr GetAnimTexture(const VT51::str& name, bool unused = false);
    VT51::TTexturePtr GetCursor(const VT51::str& name);
    // No "{world}" replacement.
    VT51::TTexturePtr GetMenuSceneTexture(const VT51::str& name);
    // Every "{world}" becomes the current world's folder name ("" for a world outside 1..6);
    // without progress the path stays as it is.
    void ReplaceWorldName(VT51::str& path) const;
    // The folder name of a world number ("pirate_ship" for 1), "" outside 1..kWorldCount: the one
    // table of world folders, for the shell's scene contexts and the shop's pictures too.
    static constexpr int kWorldCount = 6;
    static VT51::str WorldFolder(int world);

    // The game's pictures in texture atlases, by list (see toolkit/picturelists.h).
    TPictureLists& GetPictures() { return *mPictures; }

    // Swaps the two asset groups and releases the one that was current.
    void CreateMenuData();
    // Starts building the main menu's picture list ("menu") on the loader thread. The start loader
    // calls it once the configuration is loaded and the device's first draws are done: building
    // beside them would take the processor and the device from them. The other screens' lists are
    // started by those screens as they open and by the menu's Play (most starts never show them).
    void StartMenuPictures();

    // ---- state ----
    bool IsRebuildPending() const { return mRebuildPending; }
    void SetRebuildPending(bool pending) { mRebuildPending = pending; }
    bool IsConfigLoaded() const { return mConfigLoaded; }
    const TResourceList& GetResourceList() const { return mResourceList; }
    const TResourceList& GetLoadQueue() const { return mLoadQueue; }
    unsigned GetQueuedTotal() const { return mQueuedTotal; }

    // The most a slice runs before it reports and returns, in platform milliseconds.
    static constexpr uint32_t kSliceMs = 100;

private:
    struct TXmlData
    {
        std::unique_ptr<VT51::TiXmlDocument> document;
        std::unique_ptr<TBezierFunctionSet> curves; // null unless the root is "Curves"
    };

    TResourceManager();
    void QueueConfiguration();
    void ReportProgress(int percent);
    void ReportProgress();
    void FlushCurrentAssets();
    VT51::str WithWorld(const VT51::str& path) const;
    static void ReadCurves(const VT51::str& path, TXmlData& data);

    static TResourceManager* gRM;

    std::unique_ptr<VT51::TAssetMap> mAssetGroups[2];
    VT51::TAssetMap* mCurrentAssets;
    VT51::TAssetMap* mPreviousAssets;
    std::map<VT51::str, TXmlData> mXmlCache;
    std::map<VT51::str, std::unique_ptr<TIni>> mIniCache;
    std::map<VT51::str, eResourceType> mExtensions;
    TResourceList mResourceList;
    TResourceList mLoadQueue;
    unsigned mQueuedTotal = 0;
    std::unique_ptr<TPictureLists> mPictures = std::make_unique<TPictureLists>();
    bool mRebuildPending = false;
    bool mConfigLoaded = false;
};
