// Asset kinds by file extension, for TAssetManager::LoadAsset.
#pragma once

#include "ox/assetmanager.h"

#include <optional>

namespace VT51::oxAssetKinds {

// The kind registered for the extension (without "."), or nothing.
std::optional<TAssetKind> Find(const str& extension);
void Register(const str& extension, const TAssetKind& kind);

} // namespace VT51::oxAssetKinds
