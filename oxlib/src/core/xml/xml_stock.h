// The engine tree's bridge to the stock TinyXML library (parser, printer, error texts).
#pragma once

#include "ox/xml.h"

class TiXmlNode; // the stock library's node, in the global namespace

namespace VT51 {

struct TXmlStockBridge
{
    // Replaces the document's content with the parse of the text (length bytes followed by at
    // least kParsePadding zero bytes) and takes over the parser's error state. A text nested
    // deeper than kMaxXmlNesting is not parsed: the document stays empty with an error set, and
    // a debug line names the document.
    static void Parse(TiXmlDocument* document, const char* text, size_t length, TiXmlEncoding encoding);
    // The document printed as the stock library writes a file (no byte-order mark).
    static str Print(const TiXmlDocument& document);
    // The stock description of an error id.
    static str ErrorText(int errorId);
    static str DecodeString(const str& text, TiXmlEncoding encoding);
};

} // namespace VT51
