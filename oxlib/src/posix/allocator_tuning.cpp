#include "posix/allocator_tuning.h"

#include <malloc.h>

namespace VT51 {

namespace {

// Blocks up to this size come from the heap instead of a mapping of their own, which is
// unmapped when freed (the largest value the allocator takes on 64-bit systems).
constexpr int kMmapThresholdBytes = 32 * 1024 * 1024;
// Free memory at the top of the heap is kept up to this size instead of being trimmed.
constexpr int kTrimThresholdBytes = 128 * 1024 * 1024;

} // namespace

void KeepFreedMemoryForReuse()
{
    // No debug line when refused: a sanitizer's allocator, which replaces the C library's,
    // refuses them, and frames are only slower then.
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
}

} // namespace VT51
