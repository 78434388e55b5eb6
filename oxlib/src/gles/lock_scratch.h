// One block of pixels that locks of small device textures borrow instead of allocating their
// own: a text cache is locked, drawn into and uploaded every time its text changes, which can
// be every frame for many texts, and the lock buffer only lives until the upload.
#pragma once

#include "ox/color.h"

#include <cstddef>

namespace VT51::oxLockScratch {

// The largest lock (in pixels) that borrows the block: 1 MB, the size of a text box of
// 1024 x 256 pixels. Larger locks are rare and allocate as before.
constexpr size_t kCapacityPixels = 256 * 1024;

// The block for a lock of count pixels, or null when it is lent out already (a second texture
// locked at the same time) or too small. Made at the first borrow and kept.
TColor32* Borrow(size_t count);
// Gives the pixels back; false when they are not the block (the caller frees its own).
bool GiveBack(const TColor32* pixels);

} // namespace VT51::oxLockScratch
