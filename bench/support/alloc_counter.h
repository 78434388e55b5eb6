#pragma once
// Counts every heap allocation made through operator new in a benchmark process, so a benchmark
// can report the allocations of a frame or an update: read the count before and after.
namespace VT51::bench {

long AllocationCount();

} // namespace VT51::bench
