// The bridge to the stock TinyXML library: it parses text into a stock tree that is copied into
// the engine's tree, prints through a stock tree, and supplies the stock error texts and
// character-reference decoding. Only this file sees the stock classes (the nesting scanner
// reads the parser's table of UTF-8 sequence lengths, nothing else).
#include "core/xml/xml_stock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tinyxml.h>
#include <vector>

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

// The texts of one parse, each distinct one made once: a document repeats its element and
// attribute names (and many values) hundreds of times, and the engine's string is shared by
// reference (copied on write), so every repeat can share the first one's bytes. An open-address
// table of the strings themselves, at most half full, grows by doubling: no allocation per entry.
class TSharedTexts
{
public:
    // A share of the text's string (by value: a later text may move the table's slots).
    str Get(const std::string& text)
    {
        if ((mUsed + 1) * 2 > mSlots.size())
            Grow();
        TSlot& slot = mSlots[Find(text.data(), text.size())];
        if (!slot.taken)
        {
            slot = {str(text.data(), int(text.size())), true};
            ++mUsed;
        }
        return slot.text;
    }

private:
    struct TSlot
    {
        str text;
        bool taken = false;
    };

    static size_t Hash(const char* bytes, size_t length)
    {
        size_t hash = 14695981039346656037ull; // FNV-1a
        for (size_t i = 0; i < length; ++i)
            hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
        return hash;
    }

    // The slot holding the text, or the free slot where it belongs.
    size_t Find(const char* bytes, size_t length) const
    {
        const size_t mask = mSlots.size() - 1;
        for (size_t i = Hash(bytes, length) & mask;; i = (i + 1) & mask)
        {
            const TSlot& slot = mSlots[i];
            if (!slot.taken ||
                (size_t(slot.text.bytes()) == length && std::memcmp(slot.text.get_utf8(), bytes, length) == 0))
                return i;
        }
    }

    void Grow()
    {
        std::vector<TSlot> old(std::max<size_t>(kFirstSize, mSlots.size() * 2));
        old.swap(mSlots);
        for (TSlot& slot : old)
        {
            if (slot.taken)
                mSlots[Find(slot.text.get_utf8(), size_t(slot.text.bytes()))] = std::move(slot);
        }
    }

    static constexpr size_t kFirstSize = 256;
    std::vector<TSlot> mSlots;
    size_t mUsed = 0;
};

void CopyChildrenFromStock(const ::TiXmlNode& source, TiXmlNode* target, TSharedTexts& texts);

// A copy of one stock node and its subtree, or null for node kinds the engine tree has no
// place for (a nested document cannot occur).
TiXmlNode* CopyFromStock(const ::TiXmlNode& source, TSharedTexts& texts)
{
    TiXmlNode* copy = nullptr;
    switch (source.Type())
    {
    case ::TiXmlNode::TINYXML_ELEMENT: {
        const ::TiXmlElement* element = source.ToElement();
        auto* target = new TiXmlElement(texts.Get(element->ValueStr()));
        for (const ::TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
        {
            target->SetAttribute(texts.Get(attribute->NameTStr()), texts.Get(attribute->ValueStr()));
        }
        copy = target;
        break;
    }
    case ::TiXmlNode::TINYXML_TEXT: {
        auto* target = new TiXmlText(texts.Get(source.ValueStr()));
        target->SetCDATA(source.ToText()->CDATA());
        copy = target;
        break;
    }
    case ::TiXmlNode::TINYXML_COMMENT: copy = new TiXmlComment(texts.Get(source.ValueStr())); break;
    case ::TiXmlNode::TINYXML_DECLARATION: {
        const ::TiXmlDeclaration* declaration = source.ToDeclaration();
        copy = new TiXmlDeclaration(declaration->Version(), declaration->Encoding(), declaration->Standalone());
        break;
    }
    case ::TiXmlNode::TINYXML_UNKNOWN:
        copy = new TiXmlUnknown();
        copy->SetValue(texts.Get(source.ValueStr()));
        break;
    default: return nullptr;
    }
    copy->SetLocation(source.Row(), source.Column());
    CopyChildrenFromStock(source, copy, texts);
    return copy;
}

void CopyChildrenFromStock(const ::TiXmlNode& source, TiXmlNode* target, TSharedTexts& texts)
{
    for (const ::TiXmlNode* child = source.FirstChild(); child; child = child->NextSibling())
    {
        if (TiXmlNode* copy = CopyFromStock(*child, texts))
            target->LinkEndChild(copy);
    }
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
    TSharedTexts texts;
    CopyChildrenFromStock(stock, document, texts);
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
