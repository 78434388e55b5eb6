// How deeply the elements of an XML text nest, found without parsing it: the parser recurses
// once per level, so a hostile file nested tens of thousands deep would overflow the stack (and
// take seconds before that). Every document is measured here first and refused when too deep.
#pragma once

#include <cstddef>
#include <string_view>

#include "ox/xml.h"

namespace VT51 {

// Deepest element nesting a document may have; no data file of the engine or game comes near.
inline constexpr int kMaxXmlNesting = 256;

struct TXmlNesting
{
    int depth = 0;        // the deepest level of an element (a root is level 1, empty or not)
    size_t tooDeepAt = 0; // byte offset of the first start tag deeper than kMaxXmlNesting
    // The text holds a root element and closes every element it opens, without an error that
    // stops the parser: it is not cut short.
    bool complete = false;
};

// Walks the text once, without recursion, reading it as the parser does: comments, CDATA
// sections, declarations and other "<!" / "<?" tags, quoted attribute values (which may hold
// '<' and '>'), empty-element tags, and the parser's byte steps over UTF-8 sequences. The text
// ends at its first zero byte that the parser would stop at; the encoding is the one the parse
// is given (an unknown one is settled by a byte-order mark or the first declaration, as the
// parser does). The depth is never less than that of the tree the parser would build, so a
// text measured within the limit is safe to parse.
TXmlNesting ScanXmlNesting(std::string_view text, TiXmlEncoding encoding);

// The deepest level of an element below the node (its children are level 1), walked without
// recursion: the measure ScanXmlNesting gives for the text the tree was parsed from.
int ElementDepth(const TiXmlNode& node);

// True when the text nests deeper than kMaxXmlNesting: the debug line "XML document <name>
// nests elements deeper than 256 (line <row>); it is not read" is written (an empty name reads
// "(text)") and *row and *column give the start tag that went too deep. The measure taken goes
// to *nesting when it is given.
bool RefuseDeepXml(std::string_view text, TiXmlEncoding encoding, const str& name, int* row, int* column,
                   TXmlNesting* nesting = nullptr);

} // namespace VT51
