/*
 * Keeps the settings as strings in one locked map and puts the platform's static calls on top of
 * it. A read asks a registered source first and falls back to the stored entry. A write through
 * TPlatform stores the value, may run the cheat-mode check, and then tells the platform data,
 * while TConfig::Set only stores.
 */
#include "core/platform/config.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "ox/platform.h"
#include "ox/platformdata.h"

namespace VT51 {

namespace {

struct TConfigMap
{
    std::mutex mLock;
    std::map<str, str> mEntries; // ordered by str's byte order; keys are case-sensitive
    std::vector<std::pair<str, TConfig::TSource>> mSources;

    // The source of a key, or null.
    TConfig::TSource SourceOf(const str& key) const
    {
        // The caller must already hold mLock, as each TConfig method does.
        for (const auto& [name, source] : mSources)
            if (name == key)
                return source;
        return nullptr;
    }
};

// Built on first use so that settings made by static initialisers in other files find it.
TConfigMap& ConfigMap()
{
    static TConfigMap sMap;
    return sMap;
}

bool KeyTriggersCheatCheck(const str& key)
{
    return key == TPlatform::kEncryptionKey || key == kCheatCode || key == TPlatform::kComputerId;
}

} // namespace

str TConfig::Get(const str& key, const str& defaultValue)
{
    TConfigMap& map = ConfigMap();
    std::lock_guard<std::mutex> guard(map.mLock);
    if (const TSource source = map.SourceOf(key))
        return source();
    auto it = map.mEntries.find(key);
    return it == map.mEntries.end() ? defaultValue : it->second;
}

str TConfig::GetOrInsert(const str& key)
{
    TConfigMap& map = ConfigMap();
    std::lock_guard<std::mutex> guard(map.mLock);
    if (const TSource source = map.SourceOf(key))
        return source();
    return map.mEntries[key];
}

void TConfig::Set(const str& key, const str& value)
{
    TConfigMap& map = ConfigMap();
    std::lock_guard<std::mutex> guard(map.mLock);
    map.mEntries[key] = value;
}

bool TConfig::Contains(const str& key)
{
    TConfigMap& map = ConfigMap();
    std::lock_guard<std::mutex> guard(map.mLock);
    return map.SourceOf(key) || map.mEntries.count(key) != 0;
}

void TConfig::Clear()
{
    TConfigMap& map = ConfigMap();
    std::lock_guard<std::mutex> guard(map.mLock);
    map.mEntries.clear();
}

void TConfig::SetSource(const str& key, TSource source)
{
    TConfigMap& map = ConfigMap();
    std::lock_guard<std::mutex> guard(map.mLock);
    for (auto& entry : map.mSources)
    {
        // A key has one source at most; registering again replaces it.
        if (entry.first == key)
        {
            entry.second = source;
            return;
        }
    }
    map.mSources.emplace_back(key, source);
}

str TPlatform::GetConfig(const str& key, const str& defaultValue)
{
    return TConfig::Get(key, defaultValue);
}

void TPlatform::SetConfig(const str& key, const str& value)
{
    TConfig::Set(key, value);
    // The map's lock is released here: the check takes it again for each entry it touches.
    if (KeyTriggersCheatCheck(key))
        CheckCheatMode();
    // Without a platform object or its data, the setting is only stored.
    if (mPlatform && mPlatform->mData)
        mPlatform->mData->HandleSetConfig(key, value);
}

bool TPlatform::IsEnabled(const str& key)
{
    // The text is read as a number, so "2" also counts as enabled.
    return GetConfig(key, str()).to_int() != 0;
}

} // namespace VT51
