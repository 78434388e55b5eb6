#include "ox/rawmemorycache.h"

#include <mutex>

namespace VT51 {
namespace {

// The loader thread and the main thread both reach the instance; the memory warning drops it
// on the main thread. The mutex guards only the pointer, never a copy.
std::mutex sInstanceLock;
std::shared_ptr<TRawMemoryCache> sRawMemoryCacheInstance;

} // namespace

std::shared_ptr<TRawMemoryCache> TRawMemoryCache::GetInstance()
{
    std::lock_guard<std::mutex> guard(sInstanceLock);
    if (!sRawMemoryCacheInstance)
        sRawMemoryCacheInstance = std::make_shared<TRawMemoryCache>();
    return sRawMemoryCacheInstance;
}

uint8_t* TRawMemoryCache::LockCache(uint32_t size)
{
    mLocked.store(true);
    mBytes.resize(size);
    return mBytes.data();
}

void TRawMemoryCache::FreeMemory()
{
    std::lock_guard<std::mutex> guard(sInstanceLock);
    if (sRawMemoryCacheInstance && !sRawMemoryCacheInstance->IsLocked())
        sRawMemoryCacheInstance.reset();
}

} // namespace VT51
