// Small XML helpers shared by the leaderboard client's saved state and its server documents.
#pragma once

#include "ox/str.h"

namespace VT51 {

class TiXmlElement;

// Starts the saved state text and every document sent to the server.
inline constexpr const char* kHiscoreXmlHeader = "<?xml version=\"1.0\"?>\n";

// The element printed as a document of its own; the element is consumed.
str PrintAlone(TiXmlElement* element);
// Sets the attribute only when the value is not empty.
void SetIfNotEmpty(TiXmlElement* element, const char* name, const str& value);
// The attribute's text; empty when it is missing.
str AttributeText(const TiXmlElement* element, const char* name);
// The attribute read as a decimal integer; 0 when it is missing or not a number.
int AttributeInt(const TiXmlElement* element, const char* name);

} // namespace VT51
