/*
 * Picks markup out of decoded text. ReadTag makes a normalised copy of one tag, and IsTag and
 * GetAttribute then search that copy as plain text, so they depend on its lower-case names and
 * missing blanks. ParseColor turns an attribute's hex digits into a colour.
 */
#include "core/text/richtext_tags.h"

#include <cstring>

#include "ox/utf8.h"

namespace VT51::oxRichText {

// Answers how many characters the tag takes up, or 0 when no '>' follows, so the layout treats the
// '<' as text. <Font Size="20"> yields <fontsize="20"> and 16.
int ReadTag(const std::vector<uint32_t>& chars, int at, str* tag)
{
    const int count = int(chars.size());
    int close = at + 1;
    while (close < count && chars[size_t(close)] != '>')
        ++close;
    if (close >= count)
        return 0;

    str copy;
    bool inQuotes = false;
    bool inValue = false;
    int i = at;
    for (; i < count && i - at < kMaxTagLength; ++i)
    {
        const uint32_t c = chars[size_t(i)];
        if (c == '"' || c == '\'')
            inQuotes = !inQuotes;
        if (c == ' ' && !inQuotes)
        {
            inValue = false;
            continue;
        }
        if (c == '=')
            inValue = true;
        copy += (inValue || inQuotes || c > 127) ? c : oxUtf8::to_lower(c);
        if (c == '>')
        {
            ++i;
            break;
        }
    }
    *tag = copy;
    return i - at;
}

// A prefix test, because dropping blanks leaves nothing between the tag's name and its first
// attribute.
bool IsTag(const str& tag, const char* name)
{
    const char* text = tag.get_utf8();
    return text[0] == '<' && std::strncmp(text + 1, name, std::strlen(name)) == 0;
}

// Takes the first quoted string after the name. On failure the output is left untouched, so
// callers must check the result before using it.
bool GetAttribute(const str& tag, const char* name, str* value)
{
    const char* text = tag.get_utf8();
    const char* found = std::strstr(text, name);
    if (!found)
        return false;
    const char* open = std::strpbrk(found + std::strlen(name), "\"'");
    if (!open)
        return false;
    const char* close = std::strchr(open + 1, *open);
    if (!close)
        return false;
    *value = str(open + 1, int(close - open - 1));
    return true;
}

TColor ParseColor(const str& value, bool allowAlpha)
{
    const char* digits = value.get_utf8();
    if (*digits == '#')
        ++digits;
    const str hex(digits);
    const unsigned long word = hex.to_uint(0, str::kHexadecimal);
    TColor color;
    // Eight digits carry alpha last: FF800080 is 255, 128, 0 with alpha 128. Otherwise the low 24
    // bits are used and the colour is opaque.
    if (allowAlpha && std::strlen(digits) == 8)
    {
        color.Init(unsigned(word >> 24) & 0xFF, unsigned(word >> 16) & 0xFF, unsigned(word >> 8) & 0xFF,
                   unsigned(word) & 0xFF);
    }
    else
    {
        color.Init(unsigned(word >> 16) & 0xFF, unsigned(word >> 8) & 0xFF, unsigned(word) & 0xFF, 255);
    }
    return color;
}

} // namespace VT51::oxRichText
