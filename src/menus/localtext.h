// The localised text of a string-table label (the label itself without a string table).
#pragma once

#include "ox/str.h"

VT51::str LocalText(const VT51::str& label);
