// A text as a Lua string literal between single quotes, safe to paste into a script text:
// quotes, backslashes, line breaks and control bytes are escaped, so nothing the player typed
// can end the literal and run as script. UTF-8 passes through unchanged.
//
//   LuaStringLiteral("O'Hara")   ->   'O\'Hara'
#pragma once

#include "ox/str.h"

VT51::str LuaStringLiteral(const VT51::str& text);
