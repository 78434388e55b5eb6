// The engine tree's bridge to the stock TinyXML library (parser, printer, error texts).
#pragma once

#include "ox/xml.h"

class TiXmlNode; // the stock library's node, in the global namespace

namespace VT51 {

struct TXmlStockBridge
{
    // Replaces the document's content with the parse of the zero-terminated text and takes
    // over the parser's error state.
    static void Parse(TiXmlDocument* document, const char* text, TiXmlEncoding encoding);
    // The document printed as the stock library writes a file (no byte-order mark).
    static str Print(const TiXmlDocument& document);
    // The stock description of an error id.
    static str ErrorText(int errorId);
    static str DecodeString(const str& text, TiXmlEncoding encoding);
    static void CopyChildrenFromStock(const ::TiXmlNode& source, TiXmlNode* target);
};

} // namespace VT51
