// Replies of the services the engine talks to (the leaderboard, the exit-statistics switch) are
// text from outside. They are read as UTF-8, so character references become UTF-8, and whatever
// in them is not well-formed UTF-8 is replaced by U+FFFD before the parser sees it: the parser
// then steps over whole characters only, and no byte it would misread reaches a screen.
#pragma once

#include <cstddef>

#include "ox/str.h"

namespace VT51 {

class TiXmlDocument;
class TiXmlElement;

// Parses the reply's bytes as above; true when the document has no error.
bool ParseServerReply(TiXmlDocument& document, const char* bytes, size_t length);

// A text taken from a parsed reply, well-formed: a character reference may stand for a
// surrogate or for a code point above U+10FFFF, which no UTF-8 text holds. Null reads as empty.
str ReplyText(const char* text);
str ReplyAttribute(const TiXmlElement* element, const char* name);

} // namespace VT51
