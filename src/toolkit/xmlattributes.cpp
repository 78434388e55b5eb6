#include "toolkit/xmlattributes.h"

#include <cstdlib>

#include "ox/xml.h"
#include "toolkit/strutils.h"

using namespace VT51;

namespace xmlattr {

str AttributeText(const TiXmlElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return str(value ? value : "");
}

int AttributeInt(const TiXmlElement* element, const char* name)
{
    return std::atoi(AttributeText(element, name).get_utf8());
}

float AttributeFloat(const TiXmlElement* element, const char* name)
{
    return float(std::atof(AttributeText(element, name).get_utf8()));
}

TVec2 AttributeVec2(const TiXmlElement* element, const char* name)
{
    return strUtils::strToVec2(AttributeText(element, name));
}

bool AttributeFlag(const TiXmlElement* element, const char* name)
{
    return AttributeText(element, name) == str("1");
}

const TiXmlElement* ChildElement(const TiXmlNode* parent, const char* name)
{
    return parent ? parent->FirstChildElement(str(name)) : nullptr;
}

} // namespace xmlattr
