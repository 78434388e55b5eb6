// The XML document model over the standard string: the stock library's own classes, as the
// COLLADA model reader uses them. (The engine's other XML files go through ox/xml.h, whose
// classes hold the engine string.)
//
//   OX_STD::TiXmlDocument document;
//   if (!document.LoadFile(file, TIXML_ENCODING_UTF8)) ...
//   for (auto* mesh = OX_STD::IterateChildrenElement(geometry, "mesh", nullptr); mesh;
//        mesh = OX_STD::IterateChildrenElement(geometry, "mesh", mesh)) ...
#pragma once

#include <tinyxml.h>

namespace VT51 {
class TFile;
}

namespace OX_STD {

using TiXmlNode = ::TiXmlNode;
using TiXmlElement = ::TiXmlElement;
using TiXmlHandle = ::TiXmlHandle;
using TiXmlAttribute = ::TiXmlAttribute;
using TiXmlText = ::TiXmlText;

class TiXmlDocument : public ::TiXmlDocument
{
public:
    using ::TiXmlDocument::LoadFile;
    // Reads the whole file (from its start) through the file layer, turns "\r\n" and lone "\r"
    // into "\n" and parses the text. Answers whether the parse succeeded; a text that nests
    // elements too deeply for the recursive parser is refused unread (the document stays empty).
    bool LoadFile(VT51::TFile& file, TiXmlEncoding encoding);
};

// The next child element of parent named name after previous (the first one when previous is
// null); null when there is none. Names compare exactly.
const TiXmlElement* IterateChildrenElement(const TiXmlNode* parent, const char* name, const TiXmlElement* previous);

} // namespace OX_STD
