// The one process-wide lock of every asset table.
#pragma once

#include "ox/mutex.h"

namespace VT51 {

// Made by the first call and kept until the process ends.
TMutex& AssetMapMutex();

} // namespace VT51
