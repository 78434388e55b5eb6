#include "ox/textureatlas.h"

#include "core/atlas/atlas_data.h"
#include "ox/assetmanager.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace VT51 {
namespace {

std::mutex sMainThreadWorkLock;
// Source textures whose last reference is to be dropped on the main thread.
std::vector<TTexturePtr> sTexturesToDestroy;
// Built animations whose frame lists the main thread replaces: it reads them at every draw.
std::vector<TAnimatedTexturePtr> sAnimationsToReframe;

void Reframe(const TAnimatedTexturePtr& animation)
{
    if (TAnimatedTextureData* frames = animation->GetData())
        frames->RegisterTextures();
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

void HandOverFrames(const TAnimatedTexturePtr& animation)
{
    if (!OffMainThread()) {
        Reframe(animation);
        return;
    }
    std::lock_guard<std::mutex> guard(sMainThreadWorkLock);
    sAnimationsToReframe.push_back(animation);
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
    std::vector<TAnimatedTexturePtr> built;
    {
        std::lock_guard<std::mutex> guard(sMainThreadWorkLock);
        built.swap(sAnimationsToReframe);
    }
    for (const TAnimatedTexturePtr& animation : built)
        Reframe(animation);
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
            TAnimatedTexture::Get(TAsset::AddFlags(name, "slow,alpha,proxyload,keepsurface"), false)) {
        data.mTotalWork += animation->GetStatus() == eNotLoaded ? 2 : 1;
        data.mSourceAnimations.push_back(animation);
        return;
    }
    if (TTexturePtr texture = TTexture::Get(TAsset::AddFlags(name, "slow,proxyload"))) {
        data.mTotalWork += texture->GetStatus() == eNotLoaded ? 2 : 1;
        data.mSourceTextures.push_back(texture);
    }
}

void TTextureAtlas::BuildAtlas(bool now)
{
    TTextureAtlasData& data = *mData;
    if (data.mBuilt)
        return;
    data.mBuilt = true;
    if (now) {
        for (const TTexturePtr& texture : data.mSourceTextures)
            if (texture->GetStatus() == eNotLoaded)
                texture->InternalLoadNow();
        for (const TAnimatedTexturePtr& animation : data.mSourceAnimations)
            animation->LoadNow();
    }
    QueueToLoad(now);
    if (now && !OffMainThread())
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
    const char* kAborting = "TTextureAtlasData::Process: Error! Aborting the build!";
    if (!data.BuildTextures() || TTextureAtlasData::Abort()) {
        oxWriteDbg(str::getFormatted(kAborting));
        return false;
    }
    while (!data.mEntries.empty()) {
        const bool filled = data.FillBackingTexture();
        data.AddDone(2, 3);
        if (TTextureAtlasData::Abort()) {
            oxWriteDbg(str::getFormatted(kAborting));
            return false;
        }
        if (!filled)
            return false;
    }
    while (!data.mSourceAnimations.empty()) {
        TAnimatedTexturePtr animation = data.mSourceAnimations.front();
        data.mSourceAnimations.pop_front();
        HandOverFrames(animation);
        data.mKeptAnimations.push_back(animation);
        if (TTextureAtlasData::Abort())
            return false;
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
    for (size_t i = 0; i < data.mPages.size(); ++i) {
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
