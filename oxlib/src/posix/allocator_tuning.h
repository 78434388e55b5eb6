// How the C library's allocator gives memory back to the system.
#pragma once

namespace VT51 {

// Keeps freed memory in the process instead of returning it to the system at once (once, at
// program start). The GL driver frees and asks again for buffers of several megabytes every
// frame; with the allocator's default thresholds each round trip maps fresh pages, and the
// page faults make draw-heavy frames many times slower.
void KeepFreedMemoryForReuse();

} // namespace VT51
