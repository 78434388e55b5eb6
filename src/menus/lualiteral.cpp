/*
 * Builds the quoted literal in one pass over the text's bytes, so the bytes of a multi-byte UTF-8
 * character, being 128 or above, go through unchanged.
 */
#include "menus/lualiteral.h"

#include <cstdio>
#include <string>

VT51::str LuaStringLiteral(const VT51::str& text)
{
    std::string literal = "'";
    for (const char* p = text.get_utf8(); *p; ++p)
    {
        // Unsigned, because as negative values such bytes would pass the c < 32 test and be
        // escaped as control bytes.
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c)
        {
        case '\\': literal += "\\\\"; break;
        case '\'': literal += "\\'"; break;
        case '"': literal += "\\\""; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        default:
            if (c < 32 || c == 127)
            {
                // Three digits, so a digit after it cannot join the escape.
                char escape[5];
                // Byte 7 followed by the digit 1 becomes \0071, which Lua reads as two characters.
                std::snprintf(escape, sizeof escape, "\\%03u", unsigned(c));
                literal += escape;
            }
            else
            {
                literal += char(c);
            }
        }
    }
    literal += "'";
    return VT51::str(literal.c_str());
}
