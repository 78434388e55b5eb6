/*
 * Finds the car window's element in its XML file and reads pairs of coordinates from it. Element
 * returns null when the resource manager, the document or the element is absent, and its warning
 * names the reader that asked, so the affected class can be found.
 */
#include "pirateship/sim/carwindow.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/xmlattributes.h"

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

TVec2 Pair(const TiXmlElement* element, const str& x, const str& y)
{
    return TVec2(xmlattr::AttributeFloat(element, x.get_utf8()), xmlattr::AttributeFloat(element, y.get_utf8()));
}

} // namespace carwindow
