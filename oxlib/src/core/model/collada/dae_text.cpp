#include "core/model/collada/dae_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace VT51::oxDae {

namespace {

// White space as the C locale knows it.
bool IsTextSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

const char* SkipSpace(const char* p)
{
    while (IsTextSpace(*p))
        ++p;
    return p;
}

const char* TokenEnd(const char* p)
{
    while (*p && !IsTextSpace(*p))
        ++p;
    return p;
}

// The number at the start of [begin, end) as strtod reads it in the C locale (a leading sign,
// then the longest decimal or "inf"/"nan" prefix); 0 when there is none.
// Steps over a leading sign; answers whether it was a minus.
bool TakeSign(const char*& begin, const char* end)
{
    if (begin >= end || (*begin != '+' && *begin != '-'))
        return false;
    return *begin++ == '-';
}

// False, with 0, when [begin, end) does not start with a number.
bool ParseDouble(const char* begin, const char* end, double& value)
{
    const bool negative = TakeSign(begin, end);
    value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
    {
        // Too large overflows to infinity; too small underflows to zero.
        const char* mantissaEnd = begin;
        while (mantissaEnd < end && *mantissaEnd != 'e' && *mantissaEnd != 'E')
            ++mantissaEnd;
        value = mantissaEnd < end && mantissaEnd[1] == '-' ? 0.0 : std::numeric_limits<double>::infinity();
    }
    else if (error != std::errc())
    {
        value = 0.0;
        return false;
    }
    (void)stop;
    value = negative ? -value : value;
    return true;
}

double ParseDouble(const char* begin, const char* end)
{
    double value = 0.0;
    ParseDouble(begin, end, value);
    return value;
}

// The integer at the start of [begin, end) as atoi reads it, held to the 32-bit range.
int32_t ParseInt32(const char* begin, const char* end)
{
    const bool negative = TakeSign(begin, end);
    int64_t value = 0;
    for (const char* p = begin; p < end && *p >= '0' && *p <= '9'; ++p)
    {
        value = value * 10 + (*p - '0');
        if (value > int64_t(1) << 32)
            break; // out of range either way
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

} // namespace

bool ReadFloat(const char*& text, float& value)
{
    const char* begin = SkipSpace(text);
    const char* end = TokenEnd(begin);
    text = end;
    value = begin == end ? 0.0f : float(ParseDouble(begin, end));
    return begin != end;
}

bool ReadInt(const char*& text, int32_t& value)
{
    const char* begin = SkipSpace(text);
    const char* end = TokenEnd(begin);
    text = end;
    value = begin == end ? 0 : ParseInt32(begin, end);
    return begin != end;
}

double ToDouble(const char* text)
{
    if (!text)
        return 0.0;
    const char* begin = SkipSpace(text);
    return ParseDouble(begin, TokenEnd(begin));
}

bool ToDouble(const char* text, double& value)
{
    if (!text)
        return false;
    const char* begin = SkipSpace(text);
    double read = 0.0;
    if (!ParseDouble(begin, TokenEnd(begin), read))
        return false;
    value = read;
    return true;
}

int32_t ToInt(const char* text)
{
    if (!text)
        return 0;
    const char* begin = SkipSpace(text);
    return ParseInt32(begin, TokenEnd(begin));
}

str Attr(const TElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? str(value) : str();
}

str RefAttr(const TElement* element, const char* name)
{
    const str value = Attr(element, name);
    return value.empty() ? value : value.substr(1);
}

const char* Text(const TElement* element)
{
    const char* text = element ? element->GetText() : nullptr;
    return text ? text : "";
}

str TextStr(const TElement* element)
{
    return str(Text(element));
}

const TElement* Child(const TElement* element, const char* name)
{
    return element ? element->FirstChildElement(name) : nullptr;
}

bool ScanMatrix(TMat4& matrix, const char* text, float scale)
{
    TMat4 read;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!ReadFloat(text, read[r][c]))
            {
                matrix = TMat4();
                return false;
            }
    read[0].w *= scale;
    read[1].w *= scale;
    read[2].w *= scale;
    matrix = read;
    return true;
}

TColor ParseColor(const TElement* element)
{
    TColor color;
    if (const TElement* child = Child(element, "color"))
    {
        const char* text = Text(child);
        float* channels[] = {&color.r, &color.g, &color.b, &color.a};
        for (float* channel : channels)
            if (!ReadFloat(text, *channel))
                break;
    }
    return color;
}

float ParseFloat(const TElement* element)
{
    float value = 0.0f;
    if (const TElement* child = Child(element, "float"))
    {
        const char* text = Text(child);
        ReadFloat(text, value);
    }
    return value;
}

uint32_t ParseIntArray(std::vector<int32_t>& list, const char* text)
{
    list.clear();
    if (!text)
        return 0;
    uint32_t held = 0;
    const char* p = SkipSpace(text);
    for (;;)
    {
        // As atoi walks it: the value at the position, then on from the next white space; a
        // trailing space leaves one more (empty) position, read as 0.
        const char* end = TokenEnd(p);
        list.push_back(ParseInt32(p, end));
        held += p != end ? 1 : 0;
        if (!*end)
            break;
        p = SkipSpace(end);
    }
    return held;
}

bool ParseIntArray(std::vector<int32_t>& list, const char* text, uint32_t count)
{
    // Every value takes at least one character and a separator: a count the text cannot hold
    // is refused before anything is allocated for it.
    const size_t length = text ? std::strlen(text) : 0;
    if (count > length + 1)
    {
        list.clear();
        return false;
    }
    const uint32_t held = ParseIntArray(list, text);
    list.resize(count, 0);
    return held >= count;
}

bool ParseIntArrayElement(std::vector<int32_t>& list, const TElement* element, uint32_t count)
{
    if (count == 0)
    {
        const int32_t declared = ToInt(element ? element->Attribute("count") : nullptr);
        if (declared < 0)
        {
            list.clear();
            return false;
        }
        count = uint32_t(declared);
    }
    return ParseIntArray(list, Text(element), count);
}

uint32_t ParamTypeToNumComponents(const str& type)
{
    static const std::map<std::string, uint32_t> sCounts = {
        {"bool2", 2},     {"bool3", 3},    {"bool4", 4},     {"float2", 2},    {"float3", 3},   {"float4", 4},
        {"float7", 7},    {"float2x2", 4}, {"float2x3", 6},  {"float2x4", 8},  {"float3x2", 6}, {"float3x3", 9},
        {"float3x4", 12}, {"float4x2", 8}, {"float4x3", 12}, {"float4x4", 16}, {"int2", 2},     {"int3", 3},
        {"int4", 4},      {"int2x2", 4},   {"int3x3", 9},    {"int4x4", 16},
    };
    std::string lower(type.get_utf8());
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    const auto it = sCounts.find(lower);
    return it == sCounts.end() ? 1 : it->second;
}

} // namespace VT51::oxDae
