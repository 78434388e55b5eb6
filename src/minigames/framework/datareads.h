// Reads of the data-container values that a minigame's level, panels and screen hand to one
// another (each game keeps its keys in its own datakeys.h).
#pragma once

#include "ox/str.h"
#include "progress/datacontainer.h"

namespace mgdata {

// The value under a key; 0 without a data container or without the key.
inline int ReadInt(const VT51::str& key)
{
    const cDataContainer* data = cDataContainer::GetInstance();
    return data ? data->GetInt(key, 0) : 0;
}
inline float ReadFloat(const VT51::str& key)
{
    const cDataContainer* data = cDataContainer::GetInstance();
    return data ? data->GetFloat(key, 0.0f) : 0.0f;
}

} // namespace mgdata
