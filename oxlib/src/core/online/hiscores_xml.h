// Small XML helpers shared by the leaderboard client's saved state and its server documents.
#pragma once

#include <string>

#include "ox/str.h"

namespace VT51 {

class TiXmlElement;

// Starts the saved state text and every document sent to the server.
inline constexpr const char* kHiscoreXmlHeader = "<?xml version=\"1.0\"?>\n";

// Appends ` name="value"`, the value escaped: the five markup characters as named entities,
// other control characters as character references, so the parser reads back every byte.
// The state of 500 rows is written this way rather than through a document tree, which
// took most of the time of a save.
void AppendAttribute(std::string& out, const char* name, const str& value);
void AppendAttribute(std::string& out, const char* name, int value);

// The element printed as a document of its own; the element is consumed.
str PrintAlone(TiXmlElement* element);
// Sets the attribute only when the value is not empty.
void SetIfNotEmpty(TiXmlElement* element, const char* name, const str& value);
// The attribute's text; empty when it is missing.
str AttributeText(const TiXmlElement* element, const char* name);
// The attribute read as a decimal integer; 0 when it is missing or not a number.
int AttributeInt(const TiXmlElement* element, const char* name);

} // namespace VT51
