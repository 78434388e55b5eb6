/*
 * Counts heap allocations per thread and follows the live heap's peak for the whole process. Under
 * the address checker, a hook on each allocation feeds both measures; otherwise replaced operator
 * new functions feed the count alone. The two counting classes at the end read these shared
 * counters and report differences from the values at their construction.
 */
#include "support/alloc_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OX_ALLOC_COUNTER_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define OX_ALLOC_COUNTER_SANITIZED 1
#endif

namespace {

// Grows without being reset, so nested TAllocationCount objects can each subtract their own start.
thread_local size_t tAllocations = 0;
thread_local int tCounting = 0;
// The live heap's highest size while a TPeakHeap watches (any thread's allocations).
std::atomic<int> sWatchingPeak{0};
// One value for the process: constructing a TPeakHeap restarts it at the current live size.
std::atomic<size_t> sPeakBytes{0};

void Count()
{
    if (tCounting > 0)
        ++tAllocations;
}

} // namespace

#ifdef OX_ALLOC_COUNTER_SANITIZED
// The address checker's allocator serves malloc and operator new alike (the engine's strings
// take their buffers from malloc): its allocation hook sees every heap allocation.
#include <sanitizer/allocator_interface.h>

namespace {

void OnAllocate(const volatile void*, size_t)
{
    Count();
    if (sWatchingPeak.load(std::memory_order_relaxed) > 0)
    {
        const size_t live = __sanitizer_get_current_allocated_bytes();
        size_t peak = sPeakBytes.load(std::memory_order_relaxed);
        // A failed exchange reloads peak. With live at 900 and peak at 700, another thread storing
        // 950 first ends the loop.
        while (live > peak && !sPeakBytes.compare_exchange_weak(peak, live))
        {
        }
    }
}
void OnFree(const volatile void*) {}
// Initialising this constant installs the hooks.
const int sHooked = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);

} // namespace

size_t VT51::test::LiveHeapBytes()
{
    return __sanitizer_get_current_allocated_bytes();
}

bool VT51::test::TPeakHeap::Seen()
{
    return true;
}
#else
// Without the checker only operator new is seen.
namespace {

void* Allocate(size_t size)
{
    Count();
    // malloc(0) may return null, which would be mistaken for exhausted memory, so at least one
    // byte is requested.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(size_t size)
{
    return Allocate(size);
}
void* operator new[](size_t size)
{
    return Allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

size_t VT51::test::LiveHeapBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that malloc maps separately are counted in hblkhd, not in uordblks.
    return heap.uordblks + heap.hblkhd;
}

bool VT51::test::TPeakHeap::Seen()
{
    return false;
}
#endif

namespace VT51::test {

TAllocationCount::TAllocationCount() : mStart(tAllocations)
{
    ++tCounting;
}
TAllocationCount::~TAllocationCount()
{
    --tCounting;
}
size_t TAllocationCount::Count() const
{
    return tAllocations - mStart;
}

TPeakHeap::TPeakHeap() : mStart(LiveHeapBytes())
{
    // Set before watching starts, so hooks compare against this start.
    sPeakBytes = mStart;
    ++sWatchingPeak;
}
TPeakHeap::~TPeakHeap()
{
    --sWatchingPeak;
}
size_t TPeakHeap::GrowthBytes() const
{
    const size_t peak = sPeakBytes.load();
    // Avoids unsigned wrap-around when the peak is not above the start.
    return peak > mStart ? peak - mStart : 0;
}

} // namespace VT51::test
