// Readers of the numbers, points, ranges and colours that configuration files write as
// attribute text, and helpers for file extensions. Numbers are separated by anything that
// cannot belong to them, so "10, 20", "10 20" and "x=10 y=20" all read as 10 then 20.
#pragma once

#include <utility>

#include "ox/color.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/vectors.h"

namespace str_utils {

// The text is at least as long as the prefix and begins with it.
bool startWith(const VT51::str& text, const VT51::str& prefix);
// From the last "." to the end when that dot lies after the last "/"; else "".
VT51::str extractFileExtension(const VT51::str& path);
// The path with its extension (as extractFileExtension finds it) replaced, or the extension
// appended when it has none; a folder path (ending in "/") comes back unchanged.
VT51::str changeFileExtension(const VT51::str& path, const VT51::str& extension);

// Reads the numbers of a text one after another.
class TStringParser
{
public:
    explicit TStringParser(const VT51::str& text) : mText(text) {}

    // The next number, or the default (the position stays) when no further number exists.
    float ReadFloat(float fallback);
    int ReadInt(int fallback);

private:
    // The next run of characters from the set, as a text; false when there is none.
    bool NextNumber(const VT51::str& charset, VT51::str& number);

    VT51::str mText;
    int mPosition = 0;
};

// Two floats, each 0 when missing.
VT51::TVec2 strToVec2(const VT51::str& text);
// (low, high), each 0 when missing.
std::pair<float, float> strToFloatRange(const VT51::str& text);
// Two integers, each taken from the fallback when missing.
VT51::TPoint strToPoint(const VT51::str& text, const VT51::TPoint& fallback);
// Red, green, blue (0 when missing) and alpha (255 when missing), each 0 to 255.
VT51::TColor strToColor(const VT51::str& text);

} // namespace str_utils
