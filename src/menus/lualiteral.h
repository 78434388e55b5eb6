// Text put into generated Lua source as a quoted string literal, so that quotes, backslashes,
// line breaks and control bytes in player-typed text (profile names, for one) can neither break
// the chunk nor run as code.
#pragma once

#include "ox/str.h"

// 'it\'s' for it's: single quotes around the text, with \\, \', \" and \n, \r escaped and other
// control bytes written as \ddd.
VT51::str LuaStringLiteral(const VT51::str& text);
