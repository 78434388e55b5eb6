// Loading an asset by name: "file[.ext][<contained part][?flags]".
#include "ox/assetmanager.h"

#include "core/asset/asset_kinds.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {

namespace {

// Tried in this order on a name whose file does not exist as named.
const char* const kAssetExtensions[] = {".xml",  ".ani", ".anm", ".jpg", ".jp2", ".png", ".spx", ".ogg",
                                        ".mesh", ".lua", ".p3d", ".dae", ".pvr", ".pvz", ".caf", nullptr};

struct TAssetName
{
    str file;      // the file name, possibly without its extension
    str contained; // from the "<" on, with it; empty when none
    str flags;     // from the first "?" on, with it; empty when none
};

TAssetName SplitName(const str& name)
{
    TAssetName parts;
    str rest = name;
    const int flags = name.find('?');
    if (flags >= 0)
    {
        parts.flags = name.substr(flags);
        rest = name.substr(0, flags);
    }
    const int contained = rest.find('<');
    if (contained >= 0)
    {
        parts.contained = rest.substr(contained);
        rest = rest.substr(0, contained);
    }
    parts.file = rest;
    return parts;
}

str ExtensionOf(const str& file)
{
    const int dot = file.find('.', str::StrFlag(str::kReverse));
    return dot < 0 ? str() : file.substr(dot + 1);
}

void LoadNowIfNeeded(const TAssetPtr& asset, bool now)
{
    if (now && asset->GetStatus() == TAsset::kNotLoaded)
        asset->InternalLoadNow();
}

} // namespace

str TAssetManager::FindValidExtension(const str& name)
{
    if (TFile::Exists(name))
        return name;
    for (const char* const* extension = kAssetExtensions; *extension; ++extension)
    {
        const str candidate = name + *extension;
        if (TFile::Exists(candidate))
            return candidate;
    }
    return str();
}

TAssetPtr TAssetManager::LoadAsset(const str& name, bool now, bool quiet)
{
    const TAssetName parts = SplitName(name);
    std::optional<TAssetKind> kind;

    TAssetPtr asset = GetAsset(name);
    if (asset)
    {
        LoadNowIfNeeded(asset, now);
        if (parts.contained.empty())
            return asset;
        // A name with a contained part is registered for its container: answer the contained
        // asset every time, not only the first.
        kind = oxAssetKinds::Find(ExtensionOf(FindValidExtension(parts.file)));
    }
    else
    {
        const str file = FindValidExtension(parts.file);
        if (file.empty())
        {
            if (!quiet)
                oxWriteDbg(str::getFormatted("TAssetManager::LoadAsset: Failed to find assetName %s with any standard "
                                             "extension (jpg/jp2/png/anm/ani/xml/ogg/mod/p3d/dae)",
                                             name));
            return nullptr;
        }
        kind = oxAssetKinds::Find(ExtensionOf(file));
        if (!kind)
            return nullptr;
        asset = kind->make(file + parts.flags);
        if (!asset)
            return nullptr;
        LoadNowIfNeeded(asset, now);
        // A contained name belongs to the contained asset: the container is registered under it
        // only while nothing else is. The loader may have registered the file's contents
        // meanwhile, and a model being built finds its meshes under those names.
        if (parts.contained.empty())
            AddAsset(name, asset, true);
        else
            AddAssetWhereFree(name, asset);
    }

    if (!parts.contained.empty() && kind && kind->getContained)
        return kind->getContained(asset, parts.contained);
    return asset;
}

} // namespace VT51
