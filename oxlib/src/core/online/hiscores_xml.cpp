#include "core/online/hiscores_xml.h"

#include "ox/xml.h"

namespace VT51 {

str PrintAlone(TiXmlElement* element)
{
    TiXmlDocument document;
    document.LinkEndChild(element);
    return document.AsString();
}

void SetIfNotEmpty(TiXmlElement* element, const char* name, const str& value)
{
    if (!value.empty())
        element->SetAttribute(name, value);
}

str AttributeText(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? str(value) : str();
}

int AttributeInt(const TiXmlElement* element, const char* name)
{
    int value = 0;
    return element->QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : 0;
}

} // namespace VT51
