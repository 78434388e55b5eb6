// The resource manager's "{world}" placeholder and texture lookups.
#include "toolkit/resourcemanager.h"
#include "toolkit/picturemask.h"
#include "toolkit/shelllink.h"

using VT51::str;

namespace {

const str kWorldPlaceholder("{world}");

// The texture, its drawn pixels read as it is loaded: a hit test on its picture reads no file.
template <class TTexturePointer>
TTexturePointer WithPictureMask(TTexturePointer texture)
{
    if (texture)
        PreparePictureMask(*texture);
    return texture;
}

} // namespace

str TResourceManager::WorldFolder(int world)
{
    static const char* const kFolders[kWorldCount] = {"pirate_ship", "log_ride", "haunted_house",
                                                      "submarine",   "tree_top", "gold_mine"};
    return world >= 1 && world <= kWorldCount ? str(kFolders[world - 1]) : str();
}

void TResourceManager::ReplaceWorldName(str& path) const
{
    const std::optional<int>& world = GetShellLink().currentWorld;
    if (!world || path.find(kWorldPlaceholder) < 0)
        return;
    path.replace(kWorldPlaceholder, WorldFolder(*world), str::StrFlag(str::kAll));
}

str TResourceManager::WithWorld(const str& path) const
{
    str replaced(path);
    ReplaceWorldName(replaced);
    return replaced;
}

VT51::TTexturePtr TResourceManager::GetTexture(const str& name, bool clearQueue)
{
    if (name.empty())
        return VT51::TTexture::Get("ui/empty");
    str resolved = name == "mainmenu/logo" ? str("mainmenu/logo_ce") : name;
    ReplaceWorldName(resolved);
    if (clearQueue)
        ClearLoadQueue();
    return WithPictureMask(VT51::TTexture::Get(resolved));
}

VT51::TAnimatedTexturePtr TResourceManager::GetAnimTexture(const str& name, bool)
{
    if (name.empty())
        return VT51::TAnimatedTexture::Get("ui/empty_a", false);
    return WithPictureMask(VT51::TAnimatedTexture::Get(WithWorld(name), true));
}

VT51::TTexturePtr TResourceManager::GetCursor(const str& name)
{
    return VT51::TTexture::Get(WithWorld(name));
}

VT51::TTexturePtr TResourceManager::GetMenuSceneTexture(const str& name)
{
    return VT51::TTexture::Get(name);
}
