/*
 * Turns curve-file attributes and child elements into bounded counts, ordered child lists,
 * lower-case names and finite numbers. The element passed in must not be null.
 */
#include "toolkit/curve_xml.h"

#include <cmath>
#include <cstring>

#include "ox/oxos.h"
#include "ox/xml.h"

using VT51::str;
using VT51::TiXmlElement;

namespace curve_xml {

unsigned ReadCount(const TiXmlElement* element, const char* attribute)
{
    const char* text = element->Attribute(attribute);
    if (!text)
        return 0;
    unsigned long long count = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c)
    {
        // Parsing ends at the first non-digit, so "12abc" gives 12 and "-3" gives 0. Leaving the
        // loop above the limit keeps a long digit string from overflowing: "250000" stops there
        // and is returned as 100000.
        count = count * 10 + unsigned(*c - '0');
        if (count > kMaxCount)
            break;
    }
    if (count <= kMaxCount)
        return unsigned(count);
    VT51::oxWriteDbg(str::getFormatted("Warning: curve file: %s=\"%s\" is more than %d, read as %d", attribute, text,
                                       int(kMaxCount), int(kMaxCount)));
    return kMaxCount;
}

std::vector<const TiXmlElement*> NumberedChildren(const TiXmlElement* element, const char* prefix, unsigned count)
{
    std::vector<const TiXmlElement*> children(count, nullptr);
    const size_t prefixLength = std::strlen(prefix);
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const char* name = child->Value();
        if (std::strncmp(name, prefix, prefixLength) != 0)
            continue;
        const char* digits = name + prefixLength;
        if (*digits < '1' || *digits > '9')
            continue; // "Point01" is not "Point1"
        unsigned long long number = 0;
        const char* c = digits;
        // Stopping once the number passes count prevents overflow. With count 12, "Point120"
        // reaches 120 and is rejected below, as is "Point3x" for its trailing letter. What remains
        // is 1 to count, a valid slot.
        for (; *c >= '0' && *c <= '9' && number <= count; ++c)
            number = number * 10 + unsigned(*c - '0');
        if (*c != 0 || number > count)
            continue;
        const TiXmlElement*& slot = children[size_t(number - 1)];
        if (!slot)
            slot = child;
    }
    return children;
}

str LowerName(const TiXmlElement* element)
{
    const char* name = element->Attribute("name");
    str lowered(name ? name : "");
    lowered.downcase();
    return lowered;
}

float Finite(float value, bool& bad)
{
    if (std::isfinite(value))
        return value;
    // The flag is only set here, not cleared, so one flag started at false can cover a whole batch
    // of values.
    bad = true;
    return 0.0f;
}

VT51::TVec2 Finite(const VT51::TVec2& value, bool& bad)
{
    return VT51::TVec2(Finite(value.x, bad), Finite(value.y, bad));
}

} // namespace curve_xml
