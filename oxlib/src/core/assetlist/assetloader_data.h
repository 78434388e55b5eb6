// The state of an asset-list loader: flag rules, the names collected, the atlas group being
// declared, and what was loaded.
#pragma once

#include "ox/asset.h"
#include "ox/str.h"
#include "ox/textureatlas.h"

#include <map>
#include <vector>

namespace VT51 {

// Collected names, ordered and unique by the bare name (without flags); each keeps the name
// with its flags for loading.
using TNameSet = std::map<str, str>;

class TAssetLoaderData
{
public:
    // Takes out of the set the images an animation of the set loads itself: for "a/walk.xml",
    // "a/walk.png", "a/walk.mask.png", "a/walk_0.png", "a/walk-1.png", "a/walk2.png" - but not
    // "a/walking.png", "a/walk_left.png" or other animations.
    static void PruneSet(TNameSet& names);
    // Loads the pending names and empties the set.
    void StartLoading();

    std::map<str, str> mFlagRules; // prefix -> flags (without "?")
    TNameSet mPending;
    TNameSet mAtlasSet;
    std::vector<TTextureAtlasPtr> mAtlases;
    std::vector<TAssetPtr> mLoadedAssets;
    int32_t mAtlasDepth = 0;
    str mAtlasName;
};

// The built-in Lua library of asset-list scripts, as Lua source.
extern const char* const gassetloadersupport;

} // namespace VT51
