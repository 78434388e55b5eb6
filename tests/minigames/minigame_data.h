// The minigames' data container, where the levels, panels and screens leave their values for one
// another (positions, counts, the product just collected, ...).
#pragma once

#include "progress/datacontainer.h"

namespace minigame_test {

inline TDataContainer& Data()
{
    return *TDataContainer::GetInstance();
}

} // namespace minigame_test
