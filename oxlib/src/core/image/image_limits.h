// The size check every image reader makes on a file's header, before any pixel is decoded: a
// tiny file can announce an image of gigabytes.
#pragma once

#include <cstdint>

namespace VT51 {

class str;

// True when width and height are both at most maxSide (and at most kMaxImageSide whatever
// maxSide says). Otherwise one debug line names the format, the file, its size and the limit.
bool ImageSizeAllowed(const char* format, const str& fileName, uint32_t width, uint32_t height, int32_t maxSide);

} // namespace VT51
