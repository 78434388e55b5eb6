/*
 * Writes attributes straight into text and wraps the XML library's element calls for reading and
 * printing. The appending functions add to a string the caller has already begun with a tag name,
 * and the caller closes the tag. Missing or unreadable attributes come back as empty text or 0, so
 * callers cannot tell them from real ones.
 */
#include "core/online/hiscores_xml.h"

#include <cstdio>

#include "ox/xml.h"

namespace VT51 {

void AppendAttribute(std::string& out, const char* name, const str& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    for (const char* c = value.get_utf8(); *c; ++c)
    {
        switch (*c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
            // negative and wrongly pass as control characters.
            if (static_cast<unsigned char>(*c) < 0x20)
            {
                // A reference takes six characters and the terminator, which fits: a tab becomes
                // the reference with hex digits 09.
                char reference[8];
                std::snprintf(reference, sizeof(reference), "&#x%02X;", static_cast<unsigned>(*c));
                out += reference;
            }
            else
                out += *c;
        }
    }
    out += '"';
}

void AppendAttribute(std::string& out, const char* name, int value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += std::to_string(value);
    out += '"';
}

str PrintAlone(TiXmlElement* element)
{
    TiXmlDocument document;
    // The document takes ownership, so the element is deleted with it on return.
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
