/*
 * Cuts configuration text into numbers and paths into stem and extension. The readers of vectors,
 * ranges, points and colours each run a parser of their own over the text, and its position moves
 * forward with every number found. Missing numbers therefore fall to the later components, which
 * take their defaults.
 */
#include "toolkit/strutils.h"

#include <algorithm>

using VT51::str;

namespace str_utils {

namespace {

const str kFloatCharacters("+-0123456789.Ee");
const str kIntCharacters("+-0123456789");

// Position of the extension's dot, or -1 when the last part of the path has none.
int ExtensionDot(const str& path)
{
    const int dot = path.find(uint32_t('.'), str::StrFlag(str::kReverse));
    if (dot < 0)
        return -1;
    const int slash = path.find(uint32_t('/'), str::StrFlag(str::kReverse));
    // In "a.b/c" the dot at 1 lies before the slash at 3, so there is no extension. Without a
    // slash the comparison is against -1, so even a leading dot counts.
    return dot > slash ? dot : -1;
}

} // namespace

bool startWith(const str& text, const str& prefix)
{
    // The length test must come first: it keeps the comparison from reading past the end of a
    // shorter text.
    return text.bytes() >= prefix.bytes() &&
           std::equal(prefix.get_utf8(), prefix.get_utf8() + prefix.bytes(), text.get_utf8());
}

str extractFileExtension(const str& path)
{
    const int dot = ExtensionDot(path);
    return dot < 0 ? str() : path.substr(dot);
}

str changeFileExtension(const str& path, const str& extension)
{
    // The empty test guards the index of the last character; an empty path goes on and becomes the
    // extension alone.
    if (!path.empty() && path[path.length_u() - 1] == '/')
        return path;
    const int dot = ExtensionDot(path);
    return (dot < 0 ? path : path.substr(0, dot)) + extension;
}

bool TStringParser::NextNumber(const str& charset, str& number)
{
    if (mPosition >= mText.length_u())
        return false;
    // For "x=10 y=20" the first call finds 2 to 4 and yields "10"; the second starts at 4, finds
    // 7, and runs to the text's end at 9. Signs belong to the set, so "10-20" is one run, not two
    // numbers.
    const int start = mText.find_first_of(charset, mPosition);
    if (start < 0)
        return false;
    int end = mText.find_first_not_of(charset, start);
    if (end < 0)
        end = mText.length_u();
    number = mText.substr(start, end - start);
    mPosition = end;
    return true;
}

float TStringParser::ReadFloat(float fallback)
{
    str number;
    return NextNumber(kFloatCharacters, number) ? number.to_float() : fallback;
}

int TStringParser::ReadInt(int fallback)
{
    str number;
    return NextNumber(kIntCharacters, number) ? number.to_int() : fallback;
}

VT51::TVec2 strToVec2(const str& text)
{
    TStringParser parser(text);
    // Each read is its own statement because the order in which call arguments are evaluated is
    // not fixed, and x must be read before y.
    const float x = parser.ReadFloat(0.0f);
    const float y = parser.ReadFloat(0.0f);
    return VT51::TVec2(x, y);
}

std::pair<float, float> strToFloatRange(const str& text)
{
    TStringParser parser(text);
    const float low = parser.ReadFloat(0.0f);
    const float high = parser.ReadFloat(0.0f);
    return {low, high};
}

VT51::TPoint strToPoint(const str& text, const VT51::TPoint& fallback)
{
    TStringParser parser(text);
    const int x = parser.ReadInt(fallback.x);
    const int y = parser.ReadInt(fallback.y);
    return VT51::TPoint(x, y);
}

VT51::TColor strToColor(const str& text)
{
    TStringParser parser(text);
    // Channels outside 0..255 are held to it, so a typo cannot wrap into another colour.
    auto channel = [&parser](int fallback) { return unsigned(std::clamp(parser.ReadInt(fallback), 0, 255)); };
    // "300, -5, 20" gives red 255, green 0, blue 20 and, with no fourth number, alpha 255.
    const unsigned red = channel(0);
    const unsigned green = channel(0);
    const unsigned blue = channel(0);
    const unsigned alpha = channel(255);
    VT51::TColor colour;
    colour.Init(red, green, blue, alpha);
    return colour;
}

} // namespace str_utils
