// The window script's asset-list loaders ("_Load", "_Unload"): the one place that knows the
// asset-list loader (ox/assetloader.h).
#pragma once

#include <map>

#include "ox/str.h"

namespace VT51 {

class TAssetLoader;

namespace oxScriptLoaders {

// A new loader.
TAssetLoader* Create();
// Runs the section of the asset-list script and starts loading what it lists.
void LoadAndStart(TAssetLoader* loader, const str& spec, const str& section);
void Delete(TAssetLoader* loader);
// Deletes every loader of the map (the map keeps its dangling keys: the caller clears it).
void DeleteAll(const std::map<str, TAssetLoader*>& loaders);

} // namespace oxScriptLoaders
} // namespace VT51
