#include "support/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local size_t tAllocations = 0;
thread_local int tCounting = 0;

void* Allocate(size_t size)
{
    if (tCounting > 0)
        ++tAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace VT51::test {

TAllocationCount::TAllocationCount() : mStart(tAllocations) { ++tCounting; }
TAllocationCount::~TAllocationCount() { --tCounting; }
size_t TAllocationCount::Count() const { return tAllocations - mStart; }

} // namespace VT51::test
