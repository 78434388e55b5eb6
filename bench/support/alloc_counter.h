#pragma once
// Counts every heap allocation of a benchmark process (operator new, and malloc, calloc and realloc
// of the program's own code), so a benchmark can report the allocations of a frame or an update:
// read the count before and after.
//
// Beside the process's count: the calling thread's own (a frame's allocations without those the
// loader or the sound thread make meanwhile), and, while a thread records them, the call stacks
// of its allocations, kept in a fixed buffer (recording allocates nothing), so a benchmark can
// tell afterwards where a frame's allocations came from.
#include <cstddef>

namespace VT51::bench {

long AllocationCount();
long ThreadAllocationCount();

// The call stack of one recorded allocation: return addresses, innermost first.
struct TAllocationSite
{
    static constexpr int kDepth = 40;
    void* frames[kDepth];
    int depth;
};

// Starts (on) or ends (off) recording the calling thread's allocation stacks; starting forgets
// those recorded before. At most kMaxSites stacks are kept; the count goes on beyond them.
constexpr size_t kMaxSites = 256;
void RecordAllocationSites(bool on);
size_t RecordedAllocationSites();
const TAllocationSite& RecordedAllocationSite(size_t index);

} // namespace VT51::bench
