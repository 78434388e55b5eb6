// The built-in Lua window library run by every window script (chunk name "gScreenInit").
#pragma once

#include <cstddef>

namespace VT51 {

// The library's Lua source and its size in bytes.
const char* oxWindowLibrarySource();
size_t oxWindowLibrarySize();

} // namespace VT51
