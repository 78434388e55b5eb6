// Attribute readers of the game's object files: a missing attribute (or element) reads as the
// empty text, 0 or (0, 0), as the files leave out what they do not need.
#pragma once

#include "ox/str.h"
#include "ox/vectors.h"
#include "ox/xml.h"

namespace xmlattr {

VT51::str AttributeText(const VT51::TiXmlElement* element, const char* name);
int AttributeInt(const VT51::TiXmlElement* element, const char* name);
float AttributeFloat(const VT51::TiXmlElement* element, const char* name);
// Two numbers, x and y.
VT51::TVec2 AttributeVec2(const VT51::TiXmlElement* element, const char* name);
// The attribute is exactly "1".
bool AttributeFlag(const VT51::TiXmlElement* element, const char* name);
// The first child element of that name; null for a null parent or none.
const VT51::TiXmlElement* ChildElement(const VT51::TiXmlNode* parent, const char* name);
// The root element of that name of a configuration file the resource manager reads ("{world}"
// replaced); null, with a debug line naming the reader, when the file or the element is missing.
const VT51::TiXmlElement* ConfigRoot(const char* path, const char* name, const char* reader);

// Hands every element of the run of children named name that begins at the first such child to
// the function: comments inside the run are skipped, any other node ends it.
template <class TFunction>
void ForEachChildInRun(const VT51::TiXmlElement* parent, const char* name, TFunction function)
{
    if (!parent)
        return;
    const VT51::str wanted(name);
    for (const VT51::TiXmlNode* node = parent->FirstChild(wanted); node; node = node->NextSibling())
    {
        if (node->Type() == VT51::TiXmlNode::TINYXML_COMMENT)
            continue;
        if (node->ValueStr() != wanted)
            break;
        if (const VT51::TiXmlElement* element = node->ToElement())
            function(element);
    }
}

// Hands every child element named name to the function, in order.
template <class TFunction>
void ForEachChildElement(const VT51::TiXmlElement* parent, const char* name, TFunction function)
{
    if (!parent)
        return;
    const VT51::str wanted(name);
    for (const VT51::TiXmlElement* element = parent->FirstChildElement(wanted); element;
         element = element->NextSiblingElement(wanted))
        function(element);
}

} // namespace xmlattr
