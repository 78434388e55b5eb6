#include "ox/sound.h"

#include "ox/assetmanager.h"
#include "ox/oxos.h"
#include "ox/soundmanager.h"
#include "ox/strformat.h"

namespace VT51 {

TSound::TSound(const str& path, int32_t group, bool inMemory) : mGroup(group), mName(path), mInMemory(inMemory) {}

TSound::~TSound() = default;

// Sounds are shared through the asset manager's table. Without an asset manager (tools, some
// tests) every Get makes a sound of its own, as textures do.
TSoundPtr TSound::InternalGet(const str& flaggedName)
{
    TAssetManager* manager = TAssetManager::GetInstance();
    if (!manager)
        return nullptr;
    TAssetPtr asset = manager->GetAsset(flaggedName);
    return asset ? asset->GetCast<TSound>() : nullptr;
}

TSoundPtr TSound::InternalNew(const str& flaggedName, const str& path, int32_t group, bool inMemory)
{
    auto sound = std::make_shared<TSound>(path, group, inMemory);
    if (TAssetManager* manager = TAssetManager::GetInstance())
        manager->AddAsset(flaggedName, sound, false);
    return sound;
}

TSoundPtr TSound::Get(const str& flaggedName, bool loadNow)
{
    if (flaggedName.empty())
        return nullptr;

    str name = flaggedName;
    int32_t group = 0;
    bool inMemory = false;
    int flags = name.find(uint32_t('?'));
    if (flags >= 0)
    {
        // Plain substring searches: the flags may come in any order, with any separator.
        int groupAt = name.find(str("group="), str::StrFlag(), flags);
        if (groupAt >= 0)
            group = name.to_int(groupAt + 6);
        inMemory = name.find(str("inmemory"), str::StrFlag(), flags) >= 0;
        name = name.substr(0, flags);
    }

    if (TSoundPtr existing = InternalGet(flaggedName))
        return existing;

    str path = TSoundDataSourceFactory::FindSoundFile(name);
    if (path.empty())
    {
        // Callers treat an empty result as "no sound" and play nothing, so say which file is missing.
        oxWriteDbg(
            str::getFormatted("ERROR: Sound %s not found (no file of that name or with a sound extension)", name));
        return nullptr;
    }
    TSoundPtr sound = InternalNew(flaggedName, path, group, inMemory);
    // Without loadNow the background loader takes it; Play or GetSoundLength before the loader
    // got to it load it on the spot (a sound with no loader serving loads on first use).
    if (sound->GetStatus() == kNotLoaded)
    {
        if (loadNow)
            sound->InternalLoadNow();
        else
            sound->QueueToLoad(false);
    }
    return sound;
}

TSoundDataSourcePtr TSound::GetDataSource() const
{
    std::lock_guard<std::mutex> lock(mSourceMutex);
    return mDataSource;
}

bool TSound::Process()
{
    TSoundDataSourcePtr source = TSoundDataSourceFactory::Create(mName, !mInMemory);
    {
        std::lock_guard<std::mutex> lock(mSourceMutex);
        mDataSource = source;
    }
    if (source)
        return true;
    oxWriteDbg(str::getFormatted("TSound Loader: No valid sound file found: %s", mName));
    return false;
}

float TSound::GetSoundLength()
{
    if (GetStatus() == kNotLoaded && !GetDataSource())
        InternalLoadNow();
    TSoundDataSourcePtr source = GetDataSource();
    return source ? float(source->GetSeconds()) : 0.0f;
}

TSoundInstancePtr TSound::Play(bool loop, float fadeInSeconds)
{
    if (GetStatus() == kNotLoaded)
        InternalLoadNow();
    if (GetStatus() == kFailed)
        return nullptr;
    TSoundPtr self = GetRef();
    if (!self || !GetDataSource())
        return nullptr;

    auto instance = std::make_shared<TSoundInstance>(self, loop);
    instance->PostConstruct();
    TSoundManager* manager = TSoundManager::GetInstance();
    instance->UpdateVolume(manager ? manager->GetVolumeForSoundGroup(mGroup) : 1.0f);
    // Started before it is registered: the sound thread never sees an instance not yet started.
    instance->Play(fadeInSeconds);
    if (manager)
        manager->RegisterNewSoundInstance(instance);
    return instance;
}

} // namespace VT51
