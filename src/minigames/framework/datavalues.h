// Reads of the data-container values through which a minigame's level, panels and effects talk:
// 0 (or the empty text) without a data container or without the key.
#pragma once

#include "ox/str.h"
#include "progress/datacontainer.h"

namespace mg_data {

inline int ReadInt(const VT51::str& key)
{
    const TDataContainer* data = TDataContainer::GetInstance();
    return data ? data->GetInt(key, 0) : 0;
}
inline float ReadFloat(const VT51::str& key)
{
    const TDataContainer* data = TDataContainer::GetInstance();
    return data ? data->GetFloat(key, 0.0f) : 0.0f;
}
inline VT51::str ReadStr(const VT51::str& key)
{
    const TDataContainer* data = TDataContainer::GetInstance();
    return data ? data->GetStr(key, VT51::str()) : VT51::str();
}

} // namespace mg_data
