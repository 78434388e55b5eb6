// TAssetLoader: loads a named list of assets declared in an asset-list script.
//
// An asset-list script is a Lua file that defines global tables. Their elements are masks
// (prefixes of resource names, always searched into sub-folders; a leading "-" takes names out
// again, a trailing "*" is ignored), nested lists, functions, and atlas groups:
//
//   SetFlags("ui/", "slow")                 -- names under ui/ get "?slow"
//   hud = {
//       "hud/",                             -- everything under hud/ ...
//       { "-hud/debug" },                   -- ... except hud/debug*
//       AsAtlas{ name = "hudatlas", "hud/icons/" },   -- packed into one texture atlas
//   }
//
// Script code may also call Add / AddTree / Exclude / ExcludeTree (one folder, or the whole
// tree below it) and Start. LoadSpec runs the script in a Lua state of its own and walks the
// list; StartLoading makes the atlases and asks the asset manager to load every other name.
// The frame images of a selected animation ("walk.xml": "walk.png", "walk_0.png", ...) are
// loaded through the animation, not on their own. The loader keeps everything it loaded alive
// until it is destroyed. Main thread only.
#pragma once

#include "ox/asset.h"
#include "ox/str.h"

#include <memory>
#include <vector>

namespace VT51 {

class TAssetLoaderData;
class TTextureAtlas;

class TAssetLoader
{
public:
    TAssetLoader();
    virtual ~TAssetLoader();
    TAssetLoader(const TAssetLoader&) = delete;
    TAssetLoader& operator=(const TAssetLoader&) = delete;

    // Runs the script file, then loads the global table named by the list (when the list name
    // is not empty) into the pending names. False when the script fails or the list is not a
    // table. Every run adds to the same loader.
    bool LoadSpec(const str& specFile, const str& listName);
    // Closes one open atlas group, if any, then makes the atlases and loads the pending names.
    void StartLoading();

    // Adds (or with exclude removes) every resource name that begins with the mask; names get
    // their flags from the flag rules. Inside an atlas group the names go to the atlas.
    unsigned AddFiles(const str& mask, bool exclude, bool recurse);
    // Names beginning with the prefix get the flags ("slow,alpha"; replaces an earlier rule).
    void SetFlags(const str& prefix, const str& flags);
    // The name with the flags of its rules (the longest matching prefix first).
    str AppendFlags(const str& name) const;
    // The next resource name after previous that begins with the mask (not in deeper folders
    // unless recurse); empty at the end.
    virtual str GetNextFile(const str& mask, const str& previous, bool recurse);
    // Opens an atlas group; the first name given among nested groups names the atlas.
    void StartAtlas(const str& name);
    // Closes an atlas group; closing the outermost makes and starts the atlas.
    void EndAtlas();

    // What the loader holds: the assets asked for and the atlases made, in order.
    const std::vector<TAssetPtr>& GetLoadedAssets() const;
    const std::vector<std::shared_ptr<TTextureAtlas>>& GetAtlases() const;
    TAssetLoaderData* GetData() const { return mData.get(); }

private:
    std::unique_ptr<TAssetLoaderData> mData;
};

} // namespace VT51
