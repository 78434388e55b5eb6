// Reading helpers shared by the curve classes: counts and numbered children of curve-file
// elements, and numbers that must be finite.
#pragma once

#include <vector>

#include "ox/str.h"
#include "ox/vectors.h"

namespace VT51 {
class TiXmlElement;
}

namespace curve_xml {

// The most points a curve, samples a curve and curves or folders an element may have; larger
// counts in a file are cut to these with a debug line.
constexpr unsigned kMaxCount = 100000;
// The deepest folder nesting read.
constexpr int kMaxFolderDepth = 32;

// An unsigned decimal attribute (0 when missing or not a number), cut to kMaxCount.
unsigned ReadCount(const VT51::TiXmlElement* element, const char* attribute);
// The children named prefix + 1 to prefix + count, in that order; null for a missing one.
// The first child of a name counts.
std::vector<const VT51::TiXmlElement*> NumberedChildren(const VT51::TiXmlElement* element, const char* prefix,
                                                        unsigned count);
// The element's "name" attribute, lower-cased; empty when missing.
VT51::str LowerName(const VT51::TiXmlElement* element);

// The value, or 0 (setting bad) when it is not finite.
float Finite(float value, bool& bad);
VT51::TVec2 Finite(const VT51::TVec2& value, bool& bad);

} // namespace curve_xml
