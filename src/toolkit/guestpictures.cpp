#include "toolkit/guestpictures.h"

#include <map>
#include <string>

#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// Tables live as long as a guest holds them: a level's kinds stay resolved while it runs, and
// nothing outlives the resource manager that made it.
std::map<std::string, std::weak_ptr<const TGuestPictures>>& Tables()
{
    static std::map<std::string, std::weak_ptr<const TGuestPictures>> tables;
    return tables;
}

} // namespace

std::shared_ptr<const TGuestPictures> TGuestPictures::Of(const str& kindKey, const TNames& pictures,
                                                         const TNames& masks)
{
    const std::string key = kindKey.get_utf8();
    if (std::shared_ptr<const TGuestPictures> shared = Tables()[key].lock())
        return shared;
    auto table = std::make_shared<TGuestPictures>();
    TResourceManager* resources = TResourceManager::GetInstance();
    // Many states share a picture: each name is looked up once.
    std::map<std::string, TAnimatedTexturePtr> found;
    const auto lookUp = [&](const str& name) -> TAnimatedTexturePtr {
        if (name.empty() || !resources)
            return nullptr;
        TAnimatedTexturePtr& texture = found[name.get_utf8()];
        if (!texture)
            texture = resources->GetAnimTexture(name, false);
        return texture;
    };
    for (int state = 0; state < kStates; ++state)
        for (int moodCase = 0; moodCase < 3; ++moodCase)
        {
            table->mBody[state][moodCase] = lookUp(pictures[state][moodCase]);
            table->mMask[state][moodCase] = lookUp(masks[state][moodCase]);
        }
    Tables()[key] = table;
    return table;
}
