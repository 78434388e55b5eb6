// Widgets whose look changed ask for the screen to be drawn again; nothing to ask before the
// window manager exists.
#pragma once

#include "ox/windowmanager.h"

namespace VT51 {

inline void InvalidateScreen()
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateScreen();
}

} // namespace VT51
