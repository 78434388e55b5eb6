#pragma once
// Counts every heap allocation of a benchmark process (operator new, and malloc, calloc and realloc
// of the program's own code), so a benchmark can report the allocations of a frame or an update:
// read the count before and after.
namespace VT51::bench {

long AllocationCount();

} // namespace VT51::bench
