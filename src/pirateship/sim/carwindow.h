// The drive-up window's layout file, "config/{world}/c_car_window.xml": its one element
// "c_car_window" holds the window (position, bell, shutters, touch box), the car that stops there
// and the places of the car bubble's items. The window, the car guest and its bubble each read
// their part of it (attributes through the toolkit's readers, a missing one reads as 0).
#pragma once

#include "ox/str.h"
#include "ox/vectors.h"

namespace VT51 {
class TiXmlElement;
}

namespace carwindow {

constexpr const char* kFile = "config/{world}/c_car_window.xml";

// The element "c_car_window"; null, with a debug line naming the reader, when the file or the
// element is missing.
const VT51::TiXmlElement* Element(const char* reader);
// Two attributes as x and y, e.g. Pair(window, "car_pos_x", "car_pos_y"); missing ones read 0.
VT51::TVec2 Pair(const VT51::TiXmlElement* element, const VT51::str& x, const VT51::str& y);

} // namespace carwindow
