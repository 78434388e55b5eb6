/*
 * Reads XML attributes and child elements without the caller having to test for null. The number,
 * vector and flag readers take their text from AttributeText, which stands in for a null element
 * or a missing attribute. ConfigRoot goes from the resource manager to the document to its root
 * element, and a null at any of these steps ends in the same warning.
 */
#include "toolkit/xmlattributes.h"

#include <cstdlib>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/resourcemanager.h"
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
    // atoi stops at the first character that does not fit a number: "12px" gives 12, and "abc"
    // gives 0 without an error.
    return std::atoi(AttributeText(element, name).get_utf8());
}

float AttributeFloat(const TiXmlElement* element, const char* name)
{
    return float(std::atof(AttributeText(element, name).get_utf8()));
}

TVec2 AttributeVec2(const TiXmlElement* element, const char* name)
{
    return str_utils::strToVec2(AttributeText(element, name));
}

bool AttributeFlag(const TiXmlElement* element, const char* name)
{
    return AttributeText(element, name) == str("1");
}

const TiXmlElement* ChildElement(const TiXmlNode* parent, const char* name)
{
    return parent ? parent->FirstChildElement(str(name)) : nullptr;
}

const VT51::TiXmlElement* ConfigRoot(const char* path, const char* name, const char* reader)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    VT51::TiXmlDocument* document = resources ? resources->GetXml(path) : nullptr;
    const VT51::TiXmlElement* root = document ? document->FirstChildElement(VT51::str(name)) : nullptr;
    if (!root)
        VT51::oxWriteDbg(
            VT51::str::getFormatted("Warning: %s: no \"%s\" element in %s: every value 0", reader, name, path));
    return root;
}

} // namespace xmlattr
