// Counts the heap allocations made through operator new on the calling thread while a
// TAllocationCount lives (this test program replaces the global operator new).
#pragma once

#include <cstddef>

namespace VT51::test {

class TAllocationCount {
public:
    TAllocationCount();
    ~TAllocationCount();
    TAllocationCount(const TAllocationCount&) = delete;
    TAllocationCount& operator=(const TAllocationCount&) = delete;

    size_t Count() const;

private:
    size_t mStart;
};

} // namespace VT51::test
