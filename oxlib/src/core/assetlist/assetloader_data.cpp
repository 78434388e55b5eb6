/*
 * Loads the collected names through the asset manager, after taking out the images that belong to
 * an animation in the same set. PruneSet relies on the set being sorted, so that names sharing an
 * animation's base lie next to each other.
 */
#include "core/assetlist/assetloader_data.h"

#include "ox/assetmanager.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

#include <cstring>
#include <vector>

namespace VT51 {
namespace {

bool EndsWith(const char* text, size_t length, const char* ending)
{
    // The length is compared first, so that a text shorter than the ending is never read before
    // its start.
    const size_t n = std::strlen(ending);
    return length >= n && std::memcmp(text + length - n, ending, n) == 0;
}

bool IsAnimationFile(const str& name)
{
    const size_t length = size_t(name.bytes());
    return EndsWith(name.get_utf8(), length, ".xml") || EndsWith(name.get_utf8(), length, ".ani") ||
           EndsWith(name.get_utf8(), length, ".anm");
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether what follows an animation's base in a name makes it one of that animation's images:
// another file of the same stem (".png", ".mask.png"), or a numbered frame ("_0.png",
// "-12.png", "3.png").
bool IsFrameSuffix(const char* rest)
{
    if (*rest == '.')
        return true;
    if (*rest == '_' || *rest == '-')
        ++rest;
    if (!IsDigit(*rest))
        return false;
    while (IsDigit(*rest))
        ++rest;
    // Digits must run up to a dot or the end: "2.png" passes, "2b.png" does not.
    return *rest == '.' || *rest == 0;
}

} // namespace

void TAssetLoaderData::PruneSet(TNameSet& names)
{
    // Only ".xml" names claim images here; ".ani" and ".anm" names claim none but are never
    // erased.
    std::vector<str> animations;
    for (const auto& entry : names)
        if (EndsWith(entry.first.get_utf8(), size_t(entry.first.bytes()), ".xml"))
            animations.push_back(entry.first);

    for (const str& animation : animations)
    {
        // Cuts the four characters of ".xml": "a/walk.xml" gives "a/walk".
        const str base = animation.substr(0, animation.length_u() - 4);
        const size_t baseBytes = size_t(base.bytes());
        for (auto it = names.lower_bound(base); it != names.end();)
        {
            const char* name = it->first.get_utf8();
            // The first name without the base ends the run, since no later one in the order can
            // start with it.
            if (std::strncmp(name, base.get_utf8(), baseBytes) != 0)
                break;
            if (!IsAnimationFile(it->first) && IsFrameSuffix(name + baseBytes))
                it = names.erase(it);
            else
                ++it;
        }
    }
}

void TAssetLoaderData::StartLoading()
{
    if (mPending.empty() && mAtlases.empty())
        return;
    PruneSet(mPending);
    TAssetManager* manager = TAssetManager::GetInstance();
    for (const auto& entry : mPending)
    {
        // With now false, a newly made asset is registered but not loaded on the spot. A missing
        // manager counts as a failure for each name.
        TAssetPtr asset = manager ? manager->LoadAsset(entry.second, false, false) : nullptr;
        if (asset)
            mLoadedAssets.push_back(asset);
        else
            oxWriteDbg(str::getFormatted("TAssetLoader Failed to load %s", entry.second));
    }
    mPending.clear();
}

} // namespace VT51
