// Readers of the pirate ship's object files (cached by the resource manager): the section element
// an object reads, and its attributes as numbers and points. A missing file, element or attribute
// reads as null, 0 or (0, 0), as the files leave out what an object does not need.
//
//   const TiXmlElement* counter = psfile::Section("config/pirate_ship/o_main_center.xml", "main_center");
//   const float speed = psfile::Float(psfile::Child(counter, "cook"), "speed");
#pragma once

#include "ox/vectors.h"

namespace VT51 {
class TiXmlElement;
} // namespace VT51

namespace psfile {

// The child of that name of the file's root element; null when the file is not loaded or has none.
const VT51::TiXmlElement* Section(const char* path, const char* name);
// The first child element of that name; null for a null parent or none.
const VT51::TiXmlElement* Child(const VT51::TiXmlElement* parent, const char* name);
float Float(const VT51::TiXmlElement* element, const char* name);
int Int(const VT51::TiXmlElement* element, const char* name);
// Two attributes, x and y.
VT51::TVec2 Pair(const VT51::TiXmlElement* element, const char* x, const char* y);
// One attribute of two numbers.
VT51::TVec2 Vec2(const VT51::TiXmlElement* element, const char* name);

} // namespace psfile
