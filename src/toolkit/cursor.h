// The pointer's picture. Every screen sets it the same way: the resource manager's cursor
// texture of that name, hot spot at (1, 1). Without a platform or a resource manager (tools,
// bare tests) nothing happens.
//
//   ShowCursorImage("cursor/arrow");
#pragma once

#include "ox/str.h"

void ShowCursorImage(const VT51::str& name);
