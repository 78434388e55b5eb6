// The engine's XML document model: the familiar TinyXML classes, holding their text as `str`.
// Documents are read and written through the file layer (TFile), so XML files are found by
// logical name, inside packed archives and in memory. A file that begins with "ZXML" is a
// compressed container (see LoadFile) and is read wherever a document is loaded from a file.
// Parsing and printing are the stock TinyXML library's; these classes own the resulting tree.
// Attributes keep document order.
#pragma once

#include <utility>

#include "ox/str.h"

namespace VT51 {

class TFile;
class TiXmlDocument;
class TiXmlElement;
class TiXmlComment;
class TiXmlUnknown;
class TiXmlText;
class TiXmlDeclaration;

enum TiXmlEncoding
{
    TIXML_ENCODING_UNKNOWN,
    TIXML_ENCODING_UTF8,
    TIXML_ENCODING_LEGACY
};
inline constexpr TiXmlEncoding TIXML_DEFAULT_ENCODING = TIXML_ENCODING_UNKNOWN;

// Results of the attribute queries.
enum
{
    TIXML_SUCCESS,
    TIXML_NO_ATTRIBUTE,
    TIXML_WRONG_TYPE
};

class TiXmlBase
{
public:
    virtual ~TiXmlBase() = default;

    // Position in the source text, 1-based; 0 for nodes not read from text.
    int Row() const { return mRow; }
    int Column() const { return mColumn; }

    // The text with its character references and the five named entities replaced by the
    // characters they stand for (numeric references as UTF-8 in the UTF-8 encoding); other
    // bytes are copied unchanged.
    static str DecodeString(const str& text, TiXmlEncoding encoding);

    // Error ids of a document, as the stock library numbers them.
    enum
    {
        TIXML_NO_ERROR = 0,
        TIXML_ERROR,
        TIXML_ERROR_OPENING_FILE,
        TIXML_ERROR_PARSING_ELEMENT,
        TIXML_ERROR_FAILED_TO_READ_ELEMENT_NAME,
        TIXML_ERROR_READING_ELEMENT_VALUE,
        TIXML_ERROR_READING_ATTRIBUTES,
        TIXML_ERROR_PARSING_EMPTY,
        TIXML_ERROR_READING_END_TAG,
        TIXML_ERROR_PARSING_UNKNOWN,
        TIXML_ERROR_PARSING_COMMENT,
        TIXML_ERROR_PARSING_DECLARATION,
        TIXML_ERROR_DOCUMENT_EMPTY,
        TIXML_ERROR_EMBEDDED_NULL,
        TIXML_ERROR_PARSING_CDATA,
        TIXML_ERROR_DOCUMENT_TOP_ONLY,
    };

    void SetLocation(int row, int column)
    {
        mRow = row;
        mColumn = column;
    }

protected:
    TiXmlBase() = default;
    TiXmlBase(const TiXmlBase&) = default;
    TiXmlBase& operator=(const TiXmlBase&) = default;

private:
    int mRow = 0;
    int mColumn = 0;
};

// A node of the tree; it owns its children, which are deleted with it.
class TiXmlNode : public TiXmlBase
{
public:
    enum NodeType
    {
        TINYXML_DOCUMENT,
        TINYXML_ELEMENT,
        TINYXML_COMMENT,
        TINYXML_UNKNOWN,
        TINYXML_TEXT,
        TINYXML_DECLARATION,
        TINYXML_TYPECOUNT
    };

    ~TiXmlNode() override;
    TiXmlNode(const TiXmlNode&) = delete;
    TiXmlNode& operator=(const TiXmlNode&) = delete;

    // Element name, text content, comment text, or the document's file name.
    const char* Value() const { return mValue.get_utf8(); }
    const str& ValueStr() const { return mValue; }
    void SetValue(const str& value) { mValue = value; }

    // Deletes every child.
    void Clear();

    int Type() const { return mType; }
    bool NoChildren() const { return mFirstChild == nullptr; }

    TiXmlNode* Parent() { return mParent; }
    const TiXmlNode* Parent() const { return mParent; }
    TiXmlDocument* GetDocument();
    const TiXmlDocument* GetDocument() const;

    const TiXmlNode* FirstChild() const { return mFirstChild; }
    TiXmlNode* FirstChild() { return mFirstChild; }
    const TiXmlNode* FirstChild(const str& value) const;
    TiXmlNode* FirstChild(const str& value) { return Mutable(std::as_const(*this).FirstChild(value)); }
    const TiXmlNode* LastChild() const { return mLastChild; }
    TiXmlNode* LastChild() { return mLastChild; }
    const TiXmlNode* LastChild(const str& value) const;
    TiXmlNode* LastChild(const str& value) { return Mutable(std::as_const(*this).LastChild(value)); }

    const TiXmlNode* PreviousSibling() const { return mPrev; }
    TiXmlNode* PreviousSibling() { return mPrev; }
    const TiXmlNode* PreviousSibling(const str& value) const;
    TiXmlNode* PreviousSibling(const str& value) { return Mutable(std::as_const(*this).PreviousSibling(value)); }
    const TiXmlNode* NextSibling() const { return mNext; }
    TiXmlNode* NextSibling() { return mNext; }
    const TiXmlNode* NextSibling(const str& value) const;
    TiXmlNode* NextSibling(const str& value) { return Mutable(std::as_const(*this).NextSibling(value)); }

    // The first child when previous is null, else the child after previous.
    const TiXmlNode* IterateChildren(const TiXmlNode* previous) const;
    TiXmlNode* IterateChildren(const TiXmlNode* previous)
    {
        return Mutable(std::as_const(*this).IterateChildren(previous));
    }
    const TiXmlNode* IterateChildren(const str& value, const TiXmlNode* previous) const;
    TiXmlNode* IterateChildren(const str& value, const TiXmlNode* previous)
    {
        return Mutable(std::as_const(*this).IterateChildren(value, previous));
    }

    const TiXmlElement* FirstChildElement() const;
    TiXmlElement* FirstChildElement() { return MutableElement(std::as_const(*this).FirstChildElement()); }
    const TiXmlElement* FirstChildElement(const str& value) const;
    TiXmlElement* FirstChildElement(const str& value)
    {
        return MutableElement(std::as_const(*this).FirstChildElement(value));
    }
    const TiXmlElement* NextSiblingElement() const;
    TiXmlElement* NextSiblingElement() { return MutableElement(std::as_const(*this).NextSiblingElement()); }
    const TiXmlElement* NextSiblingElement(const str& value) const;
    TiXmlElement* NextSiblingElement(const str& value)
    {
        return MutableElement(std::as_const(*this).NextSiblingElement(value));
    }

    // The first child element of that name when previous is null, else the next sibling
    // element of that name after previous; null when there is none.
    const TiXmlElement* IterateChildrenElement(const str& value, const TiXmlElement* previous) const;
    TiXmlElement* IterateChildrenElement(const str& value, const TiXmlElement* previous)
    {
        return MutableElement(std::as_const(*this).IterateChildrenElement(value, previous));
    }

    // Takes ownership of the node and makes it the last child (a node linked elsewhere is
    // unlinked there first). A document cannot be a child: it is deleted and null returned.
    TiXmlNode* LinkEndChild(TiXmlNode* addThis);
    // Links a copy of the node as the last child and returns the copy.
    TiXmlNode* InsertEndChild(const TiXmlNode& addThis);
    // Link a copy before / after a child of this node; null when that is not a child here.
    TiXmlNode* InsertBeforeChild(TiXmlNode* beforeThis, const TiXmlNode& addThis);
    TiXmlNode* InsertAfterChild(TiXmlNode* afterThis, const TiXmlNode& addThis);
    // Unlinks and deletes a child; false when it is not a child of this node.
    bool RemoveChild(TiXmlNode* removeThis);
    // A new element of that name linked as the last child, owned by this node.
    TiXmlElement* AppendChildElement(const str& value);

    virtual const TiXmlDocument* ToDocument() const { return nullptr; }
    virtual TiXmlDocument* ToDocument() { return nullptr; }
    virtual const TiXmlElement* ToElement() const { return nullptr; }
    virtual TiXmlElement* ToElement() { return nullptr; }
    virtual const TiXmlComment* ToComment() const { return nullptr; }
    virtual TiXmlComment* ToComment() { return nullptr; }
    virtual const TiXmlUnknown* ToUnknown() const { return nullptr; }
    virtual TiXmlUnknown* ToUnknown() { return nullptr; }
    virtual const TiXmlText* ToText() const { return nullptr; }
    virtual TiXmlText* ToText() { return nullptr; }
    virtual const TiXmlDeclaration* ToDeclaration() const { return nullptr; }
    virtual TiXmlDeclaration* ToDeclaration() { return nullptr; }

    // A deep copy (children included) that nothing owns yet.
    virtual TiXmlNode* Clone() const = 0;

protected:
    explicit TiXmlNode(NodeType type) : mType(type) {}
    // Copies the value and deep copies of the children into target.
    void CopyTo(TiXmlNode* target) const;

private:
    static TiXmlNode* Mutable(const TiXmlNode* node) { return const_cast<TiXmlNode*>(node); }
    static TiXmlElement* MutableElement(const TiXmlElement* node) { return const_cast<TiXmlElement*>(node); }
    void Unlink(TiXmlNode* child);
    void LinkBetween(TiXmlNode* node, TiXmlNode* before, TiXmlNode* after);

    NodeType mType;
    str mValue;
    TiXmlNode* mParent = nullptr;
    TiXmlNode* mFirstChild = nullptr;
    TiXmlNode* mLastChild = nullptr;
    TiXmlNode* mPrev = nullptr;
    TiXmlNode* mNext = nullptr;
};

// One name="value" pair of an element, in a list kept in document order.
class TiXmlAttribute : public TiXmlBase
{
public:
    TiXmlAttribute() = default;
    TiXmlAttribute(const str& name, const str& value) : mName(name), mValue(value) {}
    TiXmlAttribute(const TiXmlAttribute&) = delete;
    TiXmlAttribute& operator=(const TiXmlAttribute&) = delete;

    const char* Name() const { return mName.get_utf8(); }
    const char* Value() const { return mValue.get_utf8(); }
    const str& NameStr() const { return mName; }
    const str& ValueStr() const { return mValue; }
    // The value read as a decimal integer / floating number; 0 when it is not one.
    int IntValue() const;
    double DoubleValue() const;
    // TIXML_SUCCESS and the number, or TIXML_WRONG_TYPE when the value is not one.
    int QueryIntValue(int* value) const;
    int QueryDoubleValue(double* value) const;

    void SetName(const str& name) { mName = name; }
    void SetValue(const str& value) { mValue = value; }
    void SetIntValue(int value);
    void SetDoubleValue(double value);

    // Neighbours in the element's list; null at the ends.
    const TiXmlAttribute* Next() const { return mNext; }
    TiXmlAttribute* Next() { return mNext; }
    const TiXmlAttribute* Previous() const { return mPrev; }
    TiXmlAttribute* Previous() { return mPrev; }

private:
    friend class TiXmlElement;
    str mName;
    str mValue;
    TiXmlAttribute* mPrev = nullptr;
    TiXmlAttribute* mNext = nullptr;
};

class TiXmlElement : public TiXmlNode
{
public:
    explicit TiXmlElement(const str& value);
    TiXmlElement(const TiXmlElement& copy);
    TiXmlElement& operator=(const TiXmlElement& copy);
    ~TiXmlElement() override;

    // The attribute's value, or null when the element has no attribute of that name. The
    // forms with a number pointer also store the value read as that number when present.
    const char* Attribute(const char* name) const;
    const char* Attribute(const char* name, int* i) const;
    const char* Attribute(const char* name, double* d) const;
    const str* Attribute(const str& name) const;
    const str* Attribute(const str& name, int* i) const;
    const str* Attribute(const str& name, double* d) const;

    // TIXML_SUCCESS with the value, TIXML_NO_ATTRIBUTE, or TIXML_WRONG_TYPE (value unchanged).
    int QueryIntAttribute(const str& name, int* value) const;
    int QueryDoubleAttribute(const str& name, double* value) const;
    int QueryFloatAttribute(const str& name, float* value) const;
    int QueryStringAttribute(const str& name, str* value) const;

    // Replaces the value of an attribute of that name, or adds the attribute at the end.
    void SetAttribute(const str& name, const str& value);
    void SetAttribute(const str& name, int value);
    void SetDoubleAttribute(const str& name, double value);
    void RemoveAttribute(const str& name);

    const TiXmlAttribute* FirstAttribute() const { return mFirstAttribute; }
    TiXmlAttribute* FirstAttribute() { return mFirstAttribute; }
    const TiXmlAttribute* LastAttribute() const { return mLastAttribute; }
    TiXmlAttribute* LastAttribute() { return mLastAttribute; }
    const TiXmlAttribute* FindAttribute(const str& name) const;
    TiXmlAttribute* FindAttribute(const str& name);

    // The text of the first child when that child is text, else null.
    const char* GetText() const;

    const TiXmlElement* ToElement() const override { return this; }
    TiXmlElement* ToElement() override { return this; }
    TiXmlNode* Clone() const override;

private:
    void CopyAttributesFrom(const TiXmlElement& other);
    void ClearAttributes();

    TiXmlAttribute* mFirstAttribute = nullptr;
    TiXmlAttribute* mLastAttribute = nullptr;
};

class TiXmlText : public TiXmlNode
{
public:
    explicit TiXmlText(const str& text) : TiXmlNode(TINYXML_TEXT) { SetValue(text); }

    // Written as a CDATA section when printed.
    bool CDATA() const { return mCData; }
    void SetCDATA(bool cdata) { mCData = cdata; }

    const TiXmlText* ToText() const override { return this; }
    TiXmlText* ToText() override { return this; }
    TiXmlNode* Clone() const override;

private:
    bool mCData = false;
};

class TiXmlComment : public TiXmlNode
{
public:
    TiXmlComment() : TiXmlNode(TINYXML_COMMENT) {}
    explicit TiXmlComment(const str& text) : TiXmlNode(TINYXML_COMMENT) { SetValue(text); }

    const TiXmlComment* ToComment() const override { return this; }
    TiXmlComment* ToComment() override { return this; }
    TiXmlNode* Clone() const override;
};

// <?xml version="..." encoding="..." standalone="..."?>
class TiXmlDeclaration : public TiXmlNode
{
public:
    TiXmlDeclaration() : TiXmlNode(TINYXML_DECLARATION) {}
    TiXmlDeclaration(const str& version, const str& encoding, const str& standalone)
        : TiXmlNode(TINYXML_DECLARATION), mVersion(version), mEncoding(encoding), mStandalone(standalone)
    {
    }

    const char* Version() const { return mVersion.get_utf8(); }
    const char* Encoding() const { return mEncoding.get_utf8(); }
    const char* Standalone() const { return mStandalone.get_utf8(); }

    const TiXmlDeclaration* ToDeclaration() const override { return this; }
    TiXmlDeclaration* ToDeclaration() override { return this; }
    TiXmlNode* Clone() const override;

private:
    str mVersion;
    str mEncoding;
    str mStandalone;
};

// A tag the library does not interpret (such as <!DOCTYPE ...>), kept and printed as read.
class TiXmlUnknown : public TiXmlNode
{
public:
    TiXmlUnknown() : TiXmlNode(TINYXML_UNKNOWN) {}

    const TiXmlUnknown* ToUnknown() const override { return this; }
    TiXmlUnknown* ToUnknown() override { return this; }
    TiXmlNode* Clone() const override;
};

class TiXmlDocument : public TiXmlNode
{
public:
    TiXmlDocument() : TiXmlNode(TINYXML_DOCUMENT) {}
    // The name is the document's value, used by LoadFile() and SaveFile() without a name.
    explicit TiXmlDocument(const str& documentName) : TiXmlNode(TINYXML_DOCUMENT) { SetValue(documentName); }
    TiXmlDocument(const TiXmlDocument& copy);
    TiXmlDocument& operator=(const TiXmlDocument& copy);

    // Reads the whole content of an open file (from its start) and parses it. A file that
    // begins with "ZXML" holds the text zlib-compressed: compressed length C and text length U
    // (32-bit little-endian) follow the magic, then C bytes of one zlib stream. Failures set
    // the error state: 2 for a null file, a short read or a damaged container (which also
    // writes a debug line), 13 for an empty file, the parser's errors otherwise. A container
    // whose header stops before its two lengths fails without an error set.
    bool LoadFile(TFile* file, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
    // Stores the name as the document's value and loads the file of that logical name;
    // error 2 when it cannot be opened.
    bool LoadFile(const str& fileName, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
    // Loads the file named by the document's value.
    bool LoadFile(TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

    // Prints the document into the file (the byte-order mark first when the document was read
    // with one); true when the handle still has a back end.
    bool SaveFile(TFile* file) const;
    // Saves the document as the file of that logical name (folders are created as needed),
    // whole or not at all: a failure keeps the file that was there, with a debug line.
    bool SaveFile(const str& fileName) const;
    bool SaveFile() const;

    // The document as SaveFile prints it.
    str AsString() const;

    // Replaces the content with the parse of the text; true when no error is set.
    bool Parse(const str& text, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

    // The first child element: the root of the document.
    const TiXmlElement* RootElement() const { return FirstChildElement(); }
    TiXmlElement* RootElement() { return FirstChildElement(); }

    bool Error() const { return mErrorId != TIXML_NO_ERROR; }
    int ErrorId() const { return mErrorId; }
    const char* ErrorDesc() const { return mErrorDesc.get_utf8(); }
    // Where the parser met the error, 1-based; 0 when not known.
    int ErrorRow() const { return mErrorRow; }
    int ErrorCol() const { return mErrorCol; }
    void ClearError();

    const TiXmlDocument* ToDocument() const override { return this; }
    TiXmlDocument* ToDocument() override { return this; }
    TiXmlNode* Clone() const override;

private:
    friend struct TXmlStockBridge;
    void SetError(int errorId, int row = 0, int column = 0);
    void CopyDocumentTo(TiXmlDocument* target) const;

    int mErrorId = TIXML_NO_ERROR;
    str mErrorDesc;
    int mErrorRow = 0;
    int mErrorCol = 0;
    bool mUseByteOrderMark = false; // read with a UTF-8 byte-order mark: written back with it
};

// A null-safe pointer wrapper for walking a tree without testing every step.
class TiXmlHandle
{
public:
    TiXmlHandle(TiXmlNode* node) : mNode(node) {}

    TiXmlHandle FirstChild() const;
    TiXmlHandle FirstChild(const str& value) const;
    TiXmlHandle FirstChildElement() const;
    TiXmlHandle FirstChildElement(const str& value) const;
    // The index-th child (element) counting from 0, optionally only those of a name.
    TiXmlHandle Child(int index) const;
    TiXmlHandle Child(const str& value, int index) const;
    TiXmlHandle ChildElement(int index) const;
    TiXmlHandle ChildElement(const str& value, int index) const;

    TiXmlNode* ToNode() const { return mNode; }
    TiXmlElement* ToElement() const { return mNode ? mNode->ToElement() : nullptr; }
    TiXmlText* ToText() const { return mNode ? mNode->ToText() : nullptr; }
    TiXmlUnknown* ToUnknown() const { return mNode ? mNode->ToUnknown() : nullptr; }
    TiXmlNode* Node() const { return ToNode(); }
    TiXmlElement* Element() const { return ToElement(); }
    TiXmlText* Text() const { return ToText(); }
    TiXmlUnknown* Unknown() const { return ToUnknown(); }

private:
    TiXmlNode* mNode;
};

// Writers the document printer uses: the text's bytes (no terminator), or one byte.
void oxPuts(TFile* file, const str& text);
void oxPuts(TFile* file, const char* text);
void oxPutc(TFile* file, int character);

} // namespace VT51
