// Reading markup tags out of a text: the tag copy the markup state parses, name tests,
// attribute values and colour values.
#pragma once

#include <cstdint>
#include <vector>

#include "ox/color.h"
#include "ox/str.h"

namespace VT51::oxRichText {

// Longest tag copy; the rest of a longer tag is laid out as text.
inline constexpr int kMaxTagLength = 128;

// At chars[at] == '<': copies the tag up to and including the next '>' with blanks outside
// quotes dropped, a '=' starting a value that a blank ends, and characters outside values
// lower-cased. Answers the number of characters consumed (at most kMaxTagLength), or 0 when
// no '>' follows (the '<' is then an ordinary character).
int ReadTag(const std::vector<uint32_t>& chars, int at, str* tag);

// True when the name stands right after the '<' (a prefix test).
bool IsTag(const str& tag, const char* name);

// The quoted value after the first occurrence of the attribute name; false when the name is
// absent or its value is not quoted.
bool GetAttribute(const str& tag, const char* name, str* value);

// "rrggbb" or "#rrggbb" (hexadecimal) as an opaque colour; with allowAlpha, eight digits
// "rrggbbaa" give the alpha too.
TColor ParseColor(const str& value, bool allowAlpha);

} // namespace VT51::oxRichText
