#include "core/sound/sound_registry.h"

#include <map>
#include <mutex>

namespace VT51::SoundRegistry {
namespace {

std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<str, std::weak_ptr<TSound>>& Registry()
{
    static std::map<str, std::weak_ptr<TSound>> registry;
    return registry;
}

} // namespace

TSoundPtr Find(const str& flaggedName)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto found = Registry().find(flaggedName);
    return found == Registry().end() ? nullptr : found->second.lock();
}

void Add(const str& flaggedName, const TSoundPtr& sound)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto& registry = Registry();
    // Dead entries are dropped as new sounds come, so the map stays as large as the live set.
    for (auto it = registry.begin(); it != registry.end();)
        it = it->second.expired() ? registry.erase(it) : std::next(it);
    registry[flaggedName] = sound;
}

} // namespace VT51::SoundRegistry
