// The kitchen reads its object files with the toolkit's attribute readers.
#pragma once

#include "toolkit/xmlattributes.h"

namespace kitchen {

using xmlattr::AttributeFlag;
using xmlattr::AttributeFloat;
using xmlattr::AttributeInt;
using xmlattr::AttributeText;
using xmlattr::AttributeVec2;
using xmlattr::ChildElement;
using xmlattr::ForEachChildElement;
using xmlattr::ForEachChildInRun;

} // namespace kitchen
