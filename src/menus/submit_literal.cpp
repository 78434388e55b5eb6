/*
 * Builds the literal in one pass over the text's UTF-8 bytes, so the result depends on byte values
 * alone and no character is decoded.
 */
#include "menus/submit_literal.h"

#include <cstdio>
#include <string>

VT51::str LuaStringLiteral(const VT51::str& text)
{
    const char* bytes = text.get_utf8();
    const int count = text.bytes();
    std::string literal;
    literal.reserve(size_t(count) + 2);
    literal += '\'';
    for (int i = 0; i < count; ++i)
    {
        // Read as unsigned because a signed char would make UTF-8 bytes from 0x80 up negative, and
        // the control-byte test below would escape them.
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        switch (c)
        {
        case '\'': literal += "\\'"; break;
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7f)
            {
                // Three decimal digits (Lua 5.1 has no hexadecimal escapes), so a digit after it
                // cannot join the escape.
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\%03u", unsigned(c));
                literal += escape;
            }
            else
                literal += char(c);
        }
    }
    literal += '\'';
    // A zero byte has become the four characters \000 by now, so c_str() is not cut short.
    return VT51::str(literal.c_str());
}
