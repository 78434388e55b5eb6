// TRawMemoryCache: one reusable scratch block shared by the pixel-copy code (reading a
// framebuffer rectangle into a memory texture, staging a rectangle of a memory texture for
// upload). The block grows to the largest size asked for and stays allocated, so repeated
// copies allocate nothing; a low-memory warning frees it when nobody holds it locked.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace VT51 {

class TRawMemoryCache
{
public:
    // The process-wide cache, made on the first call (and again after FreeMemory).
    static std::shared_ptr<TRawMemoryCache> GetInstance();

    // Marks the cache locked and answers `size` bytes (those beyond the previous size are
    // zero). A smaller size keeps the allocation. Users take turns under the renderer's lock;
    // the lock flag only keeps FreeMemory from freeing a block in use.
    uint8_t* LockCache(uint32_t size);
    void UnlockCache() { mLocked.store(false); }
    bool IsLocked() const { return mLocked.load(); }
    size_t Size() const { return mBytes.size(); }

    // Forgets the instance when it exists and is not locked; its bytes go once no caller
    // still holds the shared pointer.
    static void FreeMemory();

private:
    std::vector<uint8_t> mBytes;
    std::atomic<bool> mLocked{false};
};

} // namespace VT51
