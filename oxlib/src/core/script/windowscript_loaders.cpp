/*
 * Thin wrappers that create, start and delete asset loaders through plain pointers; whoever calls
 * Create owns the result and must hand it back to Delete or DeleteAll.
 */
#include "core/script/windowscript_loaders.h"

#include "ox/assetloader.h"

namespace VT51::oxScriptLoaders {

TAssetLoader* Create()
{
    return new TAssetLoader();
}

void LoadAndStart(TAssetLoader* loader, const str& spec, const str& section)
{
    // The spec's section is loaded first, because it supplies the list that StartLoading works
    // through.
    loader->LoadSpec(spec, section);
    loader->StartLoading();
}

void Delete(TAssetLoader* loader)
{
    delete loader;
}

void DeleteAll(const std::map<str, TAssetLoader*>& loaders)
{
    for (const auto& entry : loaders)
        Delete(entry.second);
}

} // namespace VT51::oxScriptLoaders
