// Which asset kind LoadAsset makes for a file extension.
//
// Built in: images ("jpg", "png", "jp2", "pvr", "pvz") as textures, "xml", "anm" and "ani" as
// animated textures, "ogg", "spx" and "caf" as sounds, "lua" as compiled script chunks. Model
// container files ("p3d", "dae", with their contained assets) join through
// TAssetManager::RegisterAssetKind when the model module registers them; until then such names
// load nothing. Any other extension ("mesh" among them) makes no asset.
#include "core/asset/asset_kinds.h"

#include "core/asset/asset_table_lock.h"
#include "core/loader/held_mutex.h"
#include "ox/animatedtexture.h"
#include "ox/scriptcode.h"
#include "ox/sound.h"
#include "ox/texture.h"

#include <map>

namespace VT51::oxAssetKinds {

namespace {

TAssetPtr MakeTexture(const str& file)
{
    return TTexture::Get(file);
}
TAssetPtr MakeAnimatedTexture(const str& file)
{
    return TAnimatedTexture::Get(file, false);
}
TAssetPtr MakeSound(const str& file)
{
    return TSound::Get(file, false);
}
TAssetPtr MakeScriptCode(const str& file)
{
    return TScriptCode::Get(file, str(), nullptr);
}

std::map<str, TAssetKind>& Kinds()
{
    static std::map<str, TAssetKind> sKinds = [] {
        std::map<str, TAssetKind> kinds;
        for (const char* extension : {"jpg", "png", "jp2", "pvr", "pvz"})
            kinds[extension] = TAssetKind{&MakeTexture, nullptr};
        for (const char* extension : {"xml", "anm", "ani"})
            kinds[extension] = TAssetKind{&MakeAnimatedTexture, nullptr};
        for (const char* extension : {"ogg", "spx", "caf"})
            kinds[extension] = TAssetKind{&MakeSound, nullptr};
        kinds["lua"] = TAssetKind{&MakeScriptCode, nullptr};
        return kinds;
    }();
    return sKinds;
}

} // namespace

std::optional<TAssetKind> Find(const str& extension)
{
    THeldMutex table(AssetMapMutex());
    auto& kinds = Kinds();
    auto it = kinds.find(extension);
    if (it == kinds.end() || !it->second.make)
        return std::nullopt;
    return it->second;
}

void Register(const str& extension, const TAssetKind& kind)
{
    THeldMutex table(AssetMapMutex());
    Kinds()[extension] = kind;
}

} // namespace VT51::oxAssetKinds

namespace VT51 {

void TAssetManager::RegisterAssetKind(const str& extension, const TAssetKind& kind)
{
    oxAssetKinds::Register(extension, kind);
}

} // namespace VT51
