// The pointer's picture in the game's screens: one of the cursor images of the resource
// manager ("cursor/arrow", "cursor/click", "cursor/open", "cursor/grab"), its hot spot at (1, 1).
// Headless, the platform keeps the texture last set (TPlatformData::GetCursorTexture).
//
//   ShowCursorImage("cursor/grab");
#pragma once

#include "ox/str.h"

// Nothing without a platform or resource manager.
void ShowCursorImage(const VT51::str& name);
