// Loading standard-string documents through the file layer, with the engine's guards: the whole
// text is read (plain or "ZXML"), line ends are normalised and too deep a nesting is refused
// before the recursive parser sees it.
#include "ox/xml_std.h"

#include <cstring>
#include <string_view>

#include "core/xml/xml_file_text.h"
#include "core/xml/xml_nesting.h"
#include "ox/file.h"

namespace OX_STD {

namespace {

VT51::TiXmlEncoding ToEngine(::TiXmlEncoding encoding)
{
    switch (encoding)
    {
    case ::TIXML_ENCODING_UTF8: return VT51::TIXML_ENCODING_UTF8;
    case ::TIXML_ENCODING_LEGACY: return VT51::TIXML_ENCODING_LEGACY;
    default: return VT51::TIXML_ENCODING_UNKNOWN;
    }
}

} // namespace

bool TiXmlDocument::LoadFile(VT51::TFile& file, ::TiXmlEncoding encoding)
{
    Clear();
    ClearError();
    std::vector<char> raw;
    if (VT51::ReadXmlFileText(file, &raw) != VT51::EXmlFileText::kOk)
    {
        SetError(TIXML_ERROR_OPENING_FILE, nullptr, nullptr, encoding);
        return false;
    }
    const std::vector<char> text = VT51::NormaliseLineEnds(raw.data());
    const std::string_view measured(text.data(), std::strlen(text.data()));
    int row = 0, column = 0;
    if (VT51::RefuseDeepXml(measured, ToEngine(encoding), VT51::str(Value()), &row, &column))
    {
        SetError(TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, encoding);
        return false;
    }
    Parse(text.data(), nullptr, encoding);
    return !Error();
}

const TiXmlElement* IterateChildrenElement(const TiXmlNode* parent, const char* name, const TiXmlElement* previous)
{
    if (previous)
        return previous->NextSiblingElement(name);
    return parent ? parent->FirstChildElement(name) : nullptr;
}

} // namespace OX_STD
