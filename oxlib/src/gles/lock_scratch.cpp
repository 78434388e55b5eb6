#include "gles/lock_scratch.h"

#include <atomic>
#include <new>

namespace VT51::oxLockScratch {
namespace {

// Locks happen on the main thread and on the loader thread: whoever takes the flag first owns
// the block until it gives it back.
std::atomic<bool> sLent{false};
// Written once, by the first borrower; read by every give-back.
std::atomic<TColor32*> sBlock{nullptr};

} // namespace

TColor32* Borrow(size_t count)
{
    if (count > kCapacityPixels || sLent.exchange(true, std::memory_order_acquire))
        return nullptr;
    TColor32* block = sBlock.load(std::memory_order_acquire);
    if (!block)
    {
        block = new (std::nothrow) TColor32[kCapacityPixels];
        sBlock.store(block, std::memory_order_release);
    }
    if (!block)
        sLent.store(false, std::memory_order_release);
    return block;
}

bool GiveBack(const TColor32* pixels)
{
    if (!pixels || pixels != sBlock.load(std::memory_order_acquire))
        return false;
    sLent.store(false, std::memory_order_release);
    return true;
}

} // namespace VT51::oxLockScratch
