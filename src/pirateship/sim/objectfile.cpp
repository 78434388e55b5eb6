/*
 * Looks up elements and attributes in XML documents fetched from the resource manager. Null is
 * passed along from step to step, so callers can chain lookups without checking each result;
 * Section ends in Child, and the readers of numbers build on Float.
 */
#include "pirateship/sim/objectfile.h"

#include "ox/xml.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/strutils.h"

using namespace VT51;

namespace psfile {

const TiXmlElement* Section(const char* path, const char* name)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(str(path)) : nullptr;
    const TiXmlElement* root = document ? document->RootElement() : nullptr;
    return Child(root, name);
}

const TiXmlElement* Child(const TiXmlElement* parent, const char* name)
{
    return parent ? parent->FirstChildElement(str(name)) : nullptr;
}

float Float(const TiXmlElement* element, const char* name)
{
    double value = 0.0;
    if (element)
        element->Attribute(str(name), &value);
    return float(value);
}

int Int(const TiXmlElement* element, const char* name)
{
    // Goes through Float, so a fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    return int(Float(element, name));
}

TVec2 Pair(const TiXmlElement* element, const char* x, const char* y)
{
    return TVec2(Float(element, x), Float(element, y));
}

TVec2 Vec2(const TiXmlElement* element, const char* name)
{
    const str* text = element ? element->Attribute(str(name)) : nullptr;
    return str_utils::strToVec2(text ? *text : str());
}

} // namespace psfile
