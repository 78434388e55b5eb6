// One load of an asset on the calling thread, shared by the loader thread and by callers that
// load for themselves.
#pragma once

#include "ox/asset.h"

namespace VT51 {

// Runs the asset's Process and answers the status it earned: 1 on success; on failure 2,
// unless Process itself marked the asset loaded. The status is not written.
int32_t ProcessAsset(TAsset& asset);

} // namespace VT51
