// Counts the heap allocations made on the calling thread while a TAllocationCount lives: under
// the address checker every one (malloc and operator new, through the checker's allocation
// hook), otherwise those through operator new (this test program then replaces it). And the
// process's live heap: the bytes its allocations hold now, all threads' (the GL driver's too).
#pragma once

#include <cstddef>

namespace VT51::test {

class TAllocationCount
{
public:
    TAllocationCount();
    ~TAllocationCount();
    TAllocationCount(const TAllocationCount&) = delete;
    TAllocationCount& operator=(const TAllocationCount&) = delete;

    size_t Count() const;

private:
    size_t mStart;
};

// The bytes the process's heap allocations hold now, freed blocks the checker keeps aside not
// counted.
size_t LiveHeapBytes();

// The most the live heap grew above its size at the construction, while the object lives:
// seen under the address checker only (Seen() is false otherwise).
class TPeakHeap
{
public:
    TPeakHeap();
    ~TPeakHeap();
    TPeakHeap(const TPeakHeap&) = delete;
    TPeakHeap& operator=(const TPeakHeap&) = delete;

    static bool Seen();
    size_t GrowthBytes() const;

private:
    size_t mStart;
};

} // namespace VT51::test
