#include "core/script/windowscript_loaders.h"

#include "ox/oxos.h"
#include "ox/strformat.h"

#if __has_include("ox/assetloader.h")
#include "ox/assetloader.h"
#define OX_HAVE_ASSET_LOADER 1
#endif

namespace VT51::oxScriptLoaders {

#ifdef OX_HAVE_ASSET_LOADER

TAssetLoader* Create()
{
    return new TAssetLoader();
}

void LoadAndStart(TAssetLoader* loader, const str& spec, const str& section)
{
    loader->LoadSpec(spec, section);
    loader->StartLoading();
}

void Delete(TAssetLoader* loader)
{
    delete loader;
}

#else

TAssetLoader* Create()
{
    oxWriteDbg("TWindowScript: asset lists cannot be loaded: no asset-list loader in this program");
    return nullptr;
}

void LoadAndStart(TAssetLoader*, const str&, const str&) {}

void Delete(TAssetLoader*) {}

#endif

void DeleteAll(const std::map<str, TAssetLoader*>& loaders)
{
    for (const auto& entry : loaders)
        Delete(entry.second);
}

} // namespace VT51::oxScriptLoaders
