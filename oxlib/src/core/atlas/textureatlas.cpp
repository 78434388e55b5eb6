#include "ox/textureatlas.h"

#include "core/atlas/atlas_data.h"
#include "ox/assetmanager.h"
#include "ox/loader.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace VT51 {
namespace {

// A frame list for an animation, made by a build off the main thread.
struct TBuiltFrames
{
    TAnimatedTexturePtr animation;
    std::vector<TTexturePtr> frames;
};

std::mutex sMainThreadWorkLock;
// Source textures whose last reference is to be dropped on the main thread.
std::vector<TTexturePtr> sTexturesToDestroy;
// Frame lists the main thread swaps in: it reads an animation's list at every draw.
std::vector<TBuiltFrames> sBuiltFrames;

// Swaps the list in; the animation's former list goes with the caller's copy.
void Reframe(TBuiltFrames& built)
{
    if (TAnimatedTextureData* data = built.animation->GetData())
        data->mFrameTextures.swap(built.frames);
}

str AddressName(const TTextureAtlas* atlas)
{
    return str::getFormatted("atlas:%x", uintptr_t(atlas));
}

} // namespace

void HandBackSourceTexture(const TTexturePtr& texture)
{
    std::lock_guard<std::mutex> guard(sMainThreadWorkLock);
    sTexturesToDestroy.push_back(texture);
}

void HandOverFrames(const TAnimatedTexturePtr& animation, std::vector<TTexturePtr> frames)
{
    TBuiltFrames built{animation, std::move(frames)};
    if (TLoader::IsMainThread())
    {
        Reframe(built);
        return;
    }
    std::lock_guard<std::mutex> guard(sMainThreadWorkLock);
    sBuiltFrames.push_back(std::move(built));
}

void TTextureAtlas::DumpFreedTextures()
{
    TakeBuiltFrames();
    std::vector<TTexturePtr> freed;
    {
        std::lock_guard<std::mutex> guard(sMainThreadWorkLock);
        freed.swap(sTexturesToDestroy);
    }
    // The references go here, outside the lock: a texture's destruction may take other locks.
}

void TTextureAtlas::TakeBuiltFrames()
{
    std::vector<TBuiltFrames> built;
    {
        std::lock_guard<std::mutex> guard(sMainThreadWorkLock);
        built.swap(sBuiltFrames);
    }
    // In the order the builds finished: the last build of an animation gives its frames.
    for (TBuiltFrames& each : built)
        Reframe(each);
}

TTextureAtlasPtr TTextureAtlas::Create(const str& name)
{
    auto atlas = std::make_shared<TTextureAtlas>();
    atlas->mName = name.empty() ? AddressName(atlas.get()) : name;
    if (TAssetManager* manager = TAssetManager::GetInstance())
        manager->AddAsset(atlas->mName, atlas, false);
    return atlas;
}

TTextureAtlas::TTextureAtlas() : mData(std::make_unique<TTextureAtlasData>()) {}

TTextureAtlas::~TTextureAtlas()
{
    // Only the made-up name is removed; an entry under a given name dies with the atlas.
    if (TAssetManager* manager = TAssetManager::GetInstance())
        manager->RemoveAsset(AddressName(this));
}

str TTextureAtlas::GetName() const
{
    return mName;
}

void TTextureAtlas::Add(const str& name)
{
    TTextureAtlasData& data = *mData;
    if (TAnimatedTexturePtr animation =
            TAnimatedTexture::Get(TAsset::AddFlags(name, "slow,alpha,proxyload,keepsurface"), false))
    {
        data.mTotalWork += animation->GetStatus() == kNotLoaded ? 2 : 1;
        data.mSourceAnimations.push_back(animation);
        return;
    }
    if (TTexturePtr texture = TTexture::Get(TAsset::AddFlags(name, "slow,proxyload")))
    {
        data.mTotalWork += texture->GetStatus() == kNotLoaded ? 2 : 1;
        data.mSourceTextures.push_back(texture);
    }
}

void TTextureAtlas::BuildAtlas(bool now)
{
    TTextureAtlasData& data = *mData;
    if (data.mBuilt)
        return;
    data.mBuilt = true;
    if (now)
    {
        for (const TTexturePtr& texture : data.mSourceTextures)
            if (texture->GetStatus() == kNotLoaded)
                texture->InternalLoadNow();
        for (const TAnimatedTexturePtr& animation : data.mSourceAnimations)
            animation->LoadNow();
    }
    QueueToLoad(now);
    if (now && TLoader::IsMainThread())
        TakeBuiltFrames();
}

float TTextureAtlas::AmountLoaded()
{
    const TTextureAtlasData& data = *mData;
    const int32_t total = data.mTotalWork.load();
    if (!data.mBuilt || total == 0)
        return 0.0f;
    return float(data.mDoneWork.load()) / float(total);
}

bool TTextureAtlas::Process()
{
    TTextureAtlasData& data = *mData;
    TScopedMutex guard(data.mLock);
    bool built = data.BuildTextures();
    while (built && !data.mEntries.empty() && !TTextureAtlasData::Abort())
    {
        built = data.FillBackingTexture();
        data.AddDone(2, 3);
    }
    if (TTextureAtlasData::Abort())
    {
        // The program is ending (or the loader stopping): no fault of the atlas's.
        oxWriteDbg(
            str::getFormatted("TTextureAtlas %s: the loader thread is stopping; the build ends unfinished", mName));
        return false;
    }
    if (!built)
        return false;
    std::map<str, TTexturePtr> proxiesByName;
    if (!data.mSourceAnimations.empty())
        for (const TTexturePtr& proxy : data.mProxies)
            proxiesByName.emplace(proxy->GetName(), proxy);
    while (!data.mSourceAnimations.empty())
    {
        TAnimatedTexturePtr animation = data.mSourceAnimations.front();
        data.mSourceAnimations.pop_front();
        HandOverFrames(animation, TTextureAtlasData::FramesOf(animation, proxiesByName));
        data.mKeptAnimations.push_back(animation);
    }
    data.mDoneWork = data.mTotalWork.load();
    return true;
}

void TTextureAtlas::Release()
{
    for (const TTexturePtr& page : mData->mPages)
        page->Release();
}

void TTextureAtlas::Restore()
{
    TTextureAtlasData& data = *mData;
    for (size_t i = 0; i < data.mPages.size(); ++i)
    {
        const TTexturePtr& page = data.mPages[i];
        page->Restore();
        if (i >= data.mSavedPages.size() || data.mSavedPages[i].empty())
            continue;
        WritePagePixels(page, data.mSavedPages[i]);
    }
}

size_t TTextureAtlas::GetPageCount() const
{
    TScopedMutex guard(mData->mLock);
    return mData->mPages.size();
}

TTexturePtr TTextureAtlas::GetPage(size_t index) const
{
    TScopedMutex guard(mData->mLock);
    return index < mData->mPages.size() ? mData->mPages[index] : nullptr;
}

size_t TTextureAtlas::GetProxyCount() const
{
    TScopedMutex guard(mData->mLock);
    return mData->mProxies.size();
}

} // namespace VT51
