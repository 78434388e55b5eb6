#include "pirateship/sim/carwindow.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace carwindow {

const TiXmlElement* Element(const char* reader)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(str(kFile)) : nullptr;
    const TiXmlElement* element = document ? document->FirstChildElement(str("c_car_window")) : nullptr;
    if (!element)
        oxWriteDbg(str::getFormatted("Warning: %s: no element c_car_window in %s: its values read 0", reader, kFile));
    return element;
}

const TiXmlElement* Child(const TiXmlElement* parent, const char* name)
{
    return parent ? parent->FirstChildElement(str(name)) : nullptr;
}

float Float(const TiXmlElement* element, const str& name)
{
    float value = 0.0f;
    if (element)
        element->QueryFloatAttribute(name, &value);
    return value;
}

int Int(const TiXmlElement* element, const str& name)
{
    int value = 0;
    if (element)
        element->QueryIntAttribute(name, &value);
    return value;
}

TVec2 Pair(const TiXmlElement* element, const str& x, const str& y)
{
    return TVec2(Float(element, x), Float(element, y));
}

} // namespace carwindow
