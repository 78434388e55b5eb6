// The loader context of the program, over the platform data.
#pragma once

#include "ox/loader.h"

namespace VT51 {

TLoaderContext& PlatformLoaderContext();

} // namespace VT51
