#include "alloc_counter.h"

#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> sAllocations{0};
thread_local long tAllocations = 0;

// The recording thread's stacks; only that thread writes them, and reads them once it stopped.
VT51::bench::TAllocationSite sSites[VT51::bench::kMaxSites];
size_t sSiteCount = 0;
thread_local bool tRecording = false;
thread_local bool tInsideRecord = false; // the unwinder's own allocations are not recorded

[[maybe_unused]] void Counted()
{
    sAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    if (!tRecording || tInsideRecord)
        return;
    tInsideRecord = true;
    if (sSiteCount < VT51::bench::kMaxSites)
    {
        VT51::bench::TAllocationSite& site = sSites[sSiteCount];
        site.depth = backtrace(site.frames, VT51::bench::TAllocationSite::kDepth);
    }
    ++sSiteCount;
    tInsideRecord = false;
}
} // namespace

long VT51::bench::AllocationCount()
{
    return sAllocations.load(std::memory_order_relaxed);
}

long VT51::bench::ThreadAllocationCount()
{
    return tAllocations;
}

void VT51::bench::RecordAllocationSites(bool on)
{
    if (on)
    {
        // The unwinder loads what it needs on its first use: not inside a recorded allocation.
        void* warm[4];
        backtrace(warm, 4);
        sSiteCount = 0;
    }
    tRecording = on;
}

size_t VT51::bench::RecordedAllocationSites()
{
    return sSiteCount < kMaxSites ? sSiteCount : kMaxSites;
}

const VT51::bench::TAllocationSite& VT51::bench::RecordedAllocationSite(size_t index)
{
    return sSites[index];
}

// A sanitizer build keeps its own allocator (the count then stays 0).
#ifndef __SANITIZE_ADDRESS__
// Every malloc, calloc and realloc of the program's own code (the engine's strings take their
// buffers from malloc) comes here: the benchmarks link with --wrap for the three.
extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* p, std::size_t size);

void* __wrap_malloc(std::size_t size)
{
    Counted();
    return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size)
{
    Counted();
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* p, std::size_t size)
{
    Counted();
    return __real_realloc(p, size);
}
}

// operator new takes its memory from the counted malloc.
void* operator new(std::size_t size)
{
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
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
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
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
#endif
