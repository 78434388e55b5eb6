// The bridge to the stock TinyXML library: it parses text into a stock tree that is copied into
// the engine's tree, prints through a stock tree, and supplies the stock error texts and
// character-reference decoding. Only this file sees the stock classes (the nesting scanner
// reads the parser's table of UTF-8 sequence lengths, nothing else).
#include "core/xml/xml_stock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

#include "core/xml/xml_nesting.h"
#include "ox/strformat.h"

namespace VT51 {

namespace {

::TiXmlEncoding ToStock(TiXmlEncoding encoding)
{
    switch (encoding)
    {
    case TIXML_ENCODING_UTF8: return ::TIXML_ENCODING_UTF8;
    case TIXML_ENCODING_LEGACY: return ::TIXML_ENCODING_LEGACY;
    default: return ::TIXML_ENCODING_UNKNOWN;
    }
}

str FromStock(const std::string& text)
{
    return str(text.data(), int(text.size()));
}

// A copy of one stock node and its subtree, or null for node kinds the engine tree has no
// place for (a nested document cannot occur).
TiXmlNode* CopyFromStock(const ::TiXmlNode& source)
{
    TiXmlNode* copy = nullptr;
    switch (source.Type())
    {
    case ::TiXmlNode::TINYXML_ELEMENT: {
        const ::TiXmlElement* element = source.ToElement();
        auto* target = new TiXmlElement(FromStock(element->ValueStr()));
        for (const ::TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
        {
            target->SetAttribute(FromStock(attribute->NameTStr()), FromStock(attribute->ValueStr()));
        }
        copy = target;
        break;
    }
    case ::TiXmlNode::TINYXML_TEXT: {
        auto* target = new TiXmlText(FromStock(source.ValueStr()));
        target->SetCDATA(source.ToText()->CDATA());
        copy = target;
        break;
    }
    case ::TiXmlNode::TINYXML_COMMENT: copy = new TiXmlComment(FromStock(source.ValueStr())); break;
    case ::TiXmlNode::TINYXML_DECLARATION: {
        const ::TiXmlDeclaration* declaration = source.ToDeclaration();
        copy = new TiXmlDeclaration(declaration->Version(), declaration->Encoding(), declaration->Standalone());
        break;
    }
    case ::TiXmlNode::TINYXML_UNKNOWN:
        copy = new TiXmlUnknown();
        copy->SetValue(FromStock(source.ValueStr()));
        break;
    default: return nullptr;
    }
    copy->SetLocation(source.Row(), source.Column());
    TXmlStockBridge::CopyChildrenFromStock(source, copy);
    return copy;
}

::TiXmlNode* CopyToStock(const TiXmlNode& source)
{
    ::TiXmlNode* copy = nullptr;
    switch (source.Type())
    {
    case TiXmlNode::TINYXML_ELEMENT: {
        const TiXmlElement* element = source.ToElement();
        auto* target = new ::TiXmlElement(element->Value());
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
        {
            target->SetAttribute(attribute->Name(), attribute->Value());
        }
        copy = target;
        break;
    }
    case TiXmlNode::TINYXML_TEXT: {
        auto* target = new ::TiXmlText(source.Value());
        target->SetCDATA(source.ToText()->CDATA());
        copy = target;
        break;
    }
    case TiXmlNode::TINYXML_COMMENT: copy = new ::TiXmlComment(source.Value()); break;
    case TiXmlNode::TINYXML_DECLARATION: {
        const TiXmlDeclaration* declaration = source.ToDeclaration();
        copy = new ::TiXmlDeclaration(declaration->Version(), declaration->Encoding(), declaration->Standalone());
        break;
    }
    case TiXmlNode::TINYXML_UNKNOWN:
        copy = new ::TiXmlUnknown();
        copy->SetValue(source.Value());
        break;
    default: return nullptr;
    }
    for (const TiXmlNode* child = source.FirstChild(); child; child = child->NextSibling())
    {
        if (::TiXmlNode* childCopy = CopyToStock(*child))
            copy->LinkEndChild(childCopy);
    }
    return copy;
}

// Gives access to the stock library's character reader, which is only open to its subclasses.
struct TStockCharReader : ::TiXmlBase
{
    static const char* Read(const char* p, char* value, int* length, ::TiXmlEncoding encoding)
    {
        return GetChar(p, value, length, encoding);
    }
};

} // namespace

void TXmlStockBridge::CopyChildrenFromStock(const ::TiXmlNode& source, TiXmlNode* target)
{
    for (const ::TiXmlNode* child = source.FirstChild(); child; child = child->NextSibling())
    {
        if (TiXmlNode* copy = CopyFromStock(*child))
            target->LinkEndChild(copy);
    }
}

void TXmlStockBridge::Parse(TiXmlDocument* document, const char* text, size_t length, TiXmlEncoding encoding)
{
    document->Clear();
    document->ClearError();
    // The parser recurses once per level: a text nested too deeply is refused unread.
    int row = 0, column = 0;
    if (RefuseDeepXml(std::string_view(text, length), encoding, document->ValueStr(), &row, &column))
    {
        document->SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, row, column);
        document->mErrorDesc = str::getFormattedUnsafe("Elements nested deeper than %d", kMaxXmlNesting);
        return;
    }
    ::TiXmlDocument stock;
    stock.Parse(text, nullptr, ToStock(encoding));
    // The stock reader notes a UTF-8 byte-order mark only when it has to guess the encoding.
    document->mUseByteOrderMark = encoding == TIXML_ENCODING_UNKNOWN && std::strncmp(text, "\xEF\xBB\xBF", 3) == 0;
    CopyChildrenFromStock(stock, document);
    if (stock.Error())
    {
        document->mErrorId = stock.ErrorId();
        document->mErrorDesc = stock.ErrorDesc();
        document->mErrorRow = stock.ErrorRow();
        document->mErrorCol = stock.ErrorCol();
    }
}

str TXmlStockBridge::ErrorText(int errorId)
{
    ::TiXmlDocument stock;
    stock.SetError(errorId, nullptr, nullptr, ::TIXML_ENCODING_UNKNOWN);
    return str(stock.ErrorDesc());
}

str TXmlStockBridge::Print(const TiXmlDocument& document)
{
    ::TiXmlDocument stock;
    for (const TiXmlNode* child = document.FirstChild(); child; child = child->NextSibling())
    {
        if (::TiXmlNode* copy = CopyToStock(*child))
            stock.LinkEndChild(copy);
    }
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    if (!stream)
        return str();
    stock.Print(stream, 0);
    std::fclose(stream);
    str text(buffer, int(size));
    std::free(buffer);
    return text;
}

str TXmlStockBridge::DecodeString(const str& text, TiXmlEncoding encoding)
{
    str decoded;
    const char* p = text.get_utf8();
    const char* const end = p + text.bytes();
    while (p < end)
    {
        // Only references need the reader; every other byte is copied as it is.
        const char* amp = static_cast<const char*>(std::memchr(p, '&', size_t(end - p)));
        if (!amp)
        {
            decoded.append(p, int(end - p));
            break;
        }
        decoded.append(p, int(amp - p));
        char value[8] = {};
        int length = 1;
        const char* next = TStockCharReader::Read(amp, value, &length, ToStock(encoding));
        // An ampersand that starts no reference the reader knows comes back with no bytes.
        if (!next || next <= amp || next > end || length <= 0)
        {
            decoded += "&"; // not a reference the reader understands: keep the ampersand
            p = amp + 1;
            continue;
        }
        decoded.append(value, length);
        p = next;
    }
    return decoded;
}

str TiXmlBase::DecodeString(const str& text, TiXmlEncoding encoding)
{
    return TXmlStockBridge::DecodeString(text, encoding);
}

} // namespace VT51
