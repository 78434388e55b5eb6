#include "ox/utf8.h"

namespace VT51 {
namespace oxUtf8 {

int to_utf8(uint32_t c, char* out)
{
    unsigned char* o = reinterpret_cast<unsigned char*>(out);
    if (c < 0x80)
    {
        o[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800)
    {
        o[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        o[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c <= 0xFFFF)
    {
        // The byte-order mark and the two non-characters never enter a text.
        if (c == 0xFEFF || c == 0xFFFE || c == 0xFFFF)
            return 0;
        o[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        o[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        o[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    if (c < 0x110000)
    {
        o[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
        o[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
        o[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        o[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 4;
    }
    return 0;
}

uint32_t to_utf32(const char* p)
{
    // Marker bits of the lead and continuation bytes, removed after accumulation.
    static const uint32_t kOffsets[5] = {0, 0, 0x3080, 0xE2080, 0x3C82080};
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    const int n = sizeof_utf8_char(p);
    if (n == 0)
        return 0;
    if (n == 1)
        return b[0] < 0x80 ? b[0] : 0;
    uint32_t v = b[0];
    for (int i = 1; i < n; ++i)
    {
        // Only continuation bytes continue a character (a walk steps the same way); a terminator
        // is none, so a cut sequence stops here without reading past it.
        if ((b[i] & 0xC0) != 0x80)
            return 0;
        v = v * 64 + b[i];
    }
    return v - kOffsets[n];
}

int utf8delta(const char* p, int count)
{
    const char* end = p;
    while (count-- > 0 && *end)
        end = next_utf8_char(end);
    return int(end - p);
}

void append_code_points(const char* text, std::vector<uint32_t>& out)
{
    for (const char* p = text; *p; p = next_utf8_char(p))
        out.push_back(to_utf32(p));
}

std::string replace_ill_formed(const char* bytes, size_t length)
{
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    std::string out;
    out.reserve(length);
    size_t i = 0;
    while (i < length)
    {
        const unsigned char lead = b[i];
        if (lead < 0x80)
        {
            out += char(lead);
            ++i;
            continue;
        }
        // The continuation bytes a lead byte needs, and the range its first one must lie in
        // (narrower after E0, ED, F0 and F4, which keeps out overlong forms, surrogates and
        // code points above U+10FFFF).
        int needed = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            needed = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            needed = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            needed = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
        size_t fitted = 0;
        while (fitted < size_t(needed) && i + 1 + fitted < length)
        {
            const unsigned char next = b[i + 1 + fitted];
            if (next < (fitted == 0 ? low : 0x80) || next > (fitted == 0 ? high : 0xBF))
                break;
            ++fitted;
        }
        if (needed > 0 && fitted == size_t(needed))
            out.append(bytes + i, fitted + 1);
        else
            out += kReplacement;
        i += fitted + 1;
    }
    return out;
}

bool is_digit(uint32_t c)
{
    return c >= '0' && c <= '9';
}

bool is_space(uint32_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xFEFF;
}

uint32_t to_lower(uint32_t c)
{
    if (c > 127)
        return 0;
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

} // namespace oxUtf8
} // namespace VT51
