// The node tree: ownership, linking and navigation.
#include "ox/xml.h"

namespace VT51 {

// Deleting the children runs their destructors in turn, so the whole subtree goes, one level of
// calls per tree level. Clear changes only links below this node; a child still linked to its
// parent is therefore deleted through RemoveChild, which unlinks it first.
TiXmlNode::~TiXmlNode()
{
    Clear();
}

void TiXmlNode::Clear()
{
    TiXmlNode* node = mFirstChild;
    while (node)
    {
        // Read before the delete, since the link is lost with the node.
        TiXmlNode* next = node->mNext;
        node->mParent = nullptr; // deleting the child must not try to unlink it from us
        delete node;
        node = next;
    }
    // Both ends must be null again, as a cleared node can take new children and LinkEndChild reads
    // mLastChild.
    mFirstChild = nullptr;
    mLastChild = nullptr;
}

TiXmlDocument* TiXmlNode::GetDocument()
{
    // std::as_const selects the const overload, which does the walk; without it this method would
    // call itself endlessly.
    return const_cast<TiXmlDocument*>(std::as_const(*this).GetDocument());
}

const TiXmlDocument* TiXmlNode::GetDocument() const
{
    // The walk starts at the node itself, so a document finds itself, and a detached subtree
    // yields null.
    for (const TiXmlNode* node = this; node; node = node->mParent)
    {
        if (const TiXmlDocument* document = node->ToDocument())
            return document;
    }
    return nullptr;
}

// Compares the value of nodes of every kind, so a text node whose content equals the value matches
// too; FirstChildElement passes over such nodes.
const TiXmlNode* TiXmlNode::FirstChild(const str& value) const
{
    for (const TiXmlNode* node = mFirstChild; node; node = node->mNext)
    {
        if (node->mValue == value)
            return node;
    }
    return nullptr;
}

const TiXmlNode* TiXmlNode::LastChild(const str& value) const
{
    for (const TiXmlNode* node = mLastChild; node; node = node->mPrev)
    {
        if (node->mValue == value)
            return node;
    }
    return nullptr;
}

const TiXmlNode* TiXmlNode::PreviousSibling(const str& value) const
{
    for (const TiXmlNode* node = mPrev; node; node = node->mPrev)
    {
        if (node->mValue == value)
            return node;
    }
    return nullptr;
}

const TiXmlNode* TiXmlNode::NextSibling(const str& value) const
{
    for (const TiXmlNode* node = mNext; node; node = node->mNext)
    {
        if (node->mValue == value)
            return node;
    }
    return nullptr;
}

// Null starts the walk, and passing each result back continues it until null returns. The position
// is held only in previous, so it must still be linked when the next call is made.
const TiXmlNode* TiXmlNode::IterateChildren(const TiXmlNode* previous) const
{
    return previous ? previous->mNext : mFirstChild;
}

const TiXmlNode* TiXmlNode::IterateChildren(const str& value, const TiXmlNode* previous) const
{
    return previous ? previous->NextSibling(value) : FirstChild(value);
}

const TiXmlElement* TiXmlNode::FirstChildElement() const
{
    for (const TiXmlNode* node = mFirstChild; node; node = node->mNext)
    {
        if (const TiXmlElement* element = node->ToElement())
            return element;
    }
    return nullptr;
}

const TiXmlElement* TiXmlNode::FirstChildElement(const str& value) const
{
    for (const TiXmlNode* node = mFirstChild; node; node = node->mNext)
    {
        const TiXmlElement* element = node->ToElement();
        if (element && node->mValue == value)
            return element;
    }
    return nullptr;
}

const TiXmlElement* TiXmlNode::NextSiblingElement() const
{
    for (const TiXmlNode* node = mNext; node; node = node->mNext)
    {
        if (const TiXmlElement* element = node->ToElement())
            return element;
    }
    return nullptr;
}

const TiXmlElement* TiXmlNode::NextSiblingElement(const str& value) const
{
    for (const TiXmlNode* node = mNext; node; node = node->mNext)
    {
        const TiXmlElement* element = node->ToElement();
        if (element && node->mValue == value)
            return element;
    }
    return nullptr;
}

const TiXmlElement* TiXmlNode::IterateChildrenElement(const str& value, const TiXmlElement* previous) const
{
    return previous ? previous->NextSiblingElement(value) : FirstChildElement(value);
}

// Closes the gap around the child and hands it to the caller without deleting it. The child must
// belong to this node: where it has no neighbour on a side, this node's mFirstChild or mLastChild
// is changed instead. Taking B from A, B, C joins A and C; taking an only child leaves both ends
// null.
void TiXmlNode::Unlink(TiXmlNode* child)
{
    (child->mPrev ? child->mPrev->mNext : mFirstChild) = child->mNext;
    (child->mNext ? child->mNext->mPrev : mLastChild) = child->mPrev;
    child->mParent = nullptr;
    child->mPrev = nullptr;
    child->mNext = nullptr;
}

// The two neighbours must be adjacent children of this node, with null standing for the missing
// one at either end. The node must already be detached, because its old links are overwritten.
void TiXmlNode::LinkBetween(TiXmlNode* node, TiXmlNode* before, TiXmlNode* after)
{
    node->mParent = this;
    node->mPrev = before;
    node->mNext = after;
    (before ? before->mNext : mFirstChild) = node;
    (after ? after->mPrev : mLastChild) = node;
}

// Takes ownership even on refusal: a document is deleted here, so the caller must not use its
// pointer after null comes back.
TiXmlNode* TiXmlNode::LinkEndChild(TiXmlNode* addThis)
{
    if (!addThis)
        return nullptr;
    if (addThis->Type() == TINYXML_DOCUMENT)
    {
        delete addThis;
        return nullptr;
    }
    // A node that already has a parent is moved, not copied. With children A, B, linking A again
    // gives B, A.
    if (addThis->mParent)
        addThis->mParent->Unlink(addThis);
    // mLastChild is read only after the unlinking; otherwise a node that was already last would
    // become its own predecessor.
    LinkBetween(addThis, mLastChild, nullptr);
    return addThis;
}

// Links a clone, so the caller keeps addThis, and the pointer returned is the copy, owned by this
// node.
TiXmlNode* TiXmlNode::InsertEndChild(const TiXmlNode& addThis)
{
    if (addThis.Type() == TINYXML_DOCUMENT)
        return nullptr;
    return LinkEndChild(addThis.Clone());
}

// A null or foreign beforeThis is refused and does not mean "append"; the check precedes Clone, so
// a refusal allocates nothing.
TiXmlNode* TiXmlNode::InsertBeforeChild(TiXmlNode* beforeThis, const TiXmlNode& addThis)
{
    if (!beforeThis || beforeThis->mParent != this || addThis.Type() == TINYXML_DOCUMENT)
        return nullptr;
    TiXmlNode* node = addThis.Clone();
    LinkBetween(node, beforeThis->mPrev, beforeThis);
    return node;
}

TiXmlNode* TiXmlNode::InsertAfterChild(TiXmlNode* afterThis, const TiXmlNode& addThis)
{
    if (!afterThis || afterThis->mParent != this || addThis.Type() == TINYXML_DOCUMENT)
        return nullptr;
    TiXmlNode* node = addThis.Clone();
    LinkBetween(node, afterThis, afterThis->mNext);
    return node;
}

// On true the node and its subtree are freed and the caller's pointer is dead; on false nothing
// has changed.
bool TiXmlNode::RemoveChild(TiXmlNode* removeThis)
{
    if (!removeThis || removeThis->mParent != this)
        return false;
    Unlink(removeThis);
    delete removeThis;
    return true;
}

TiXmlElement* TiXmlNode::AppendChildElement(const str& value)
{
    auto* element = new TiXmlElement(value);
    LinkEndChild(element);
    return element;
}

// Clone and CopyTo call each other down the tree, giving a deep copy. Children are appended to
// whatever the target holds, so the Clone methods here pass a newly made node. The target's own
// parent and siblings are not set: a clone starts detached.
void TiXmlNode::CopyTo(TiXmlNode* target) const
{
    target->mValue = mValue;
    target->SetLocation(Row(), Column());
    for (const TiXmlNode* node = mFirstChild; node; node = node->mNext)
    {
        target->LinkEndChild(node->Clone());
    }
}

TiXmlNode* TiXmlText::Clone() const
{
    auto* copy = new TiXmlText(ValueStr());
    CopyTo(copy);
    // CopyTo handles only what all nodes share, so the CDATA flag is carried over separately.
    copy->mCData = mCData;
    return copy;
}

TiXmlNode* TiXmlComment::Clone() const
{
    auto* copy = new TiXmlComment();
    CopyTo(copy);
    return copy;
}

TiXmlNode* TiXmlDeclaration::Clone() const
{
    auto* copy = new TiXmlDeclaration(mVersion, mEncoding, mStandalone);
    CopyTo(copy);
    return copy;
}

TiXmlNode* TiXmlUnknown::Clone() const
{
    auto* copy = new TiXmlUnknown();
    CopyTo(copy);
    return copy;
}

// --- handles ---

TiXmlHandle TiXmlHandle::FirstChild() const
{
    // A null handle gives another null handle, so a chain of steps needs just one test at its end.
    return TiXmlHandle(mNode ? mNode->FirstChild() : nullptr);
}

TiXmlHandle TiXmlHandle::FirstChild(const str& value) const
{
    return TiXmlHandle(mNode ? mNode->FirstChild(value) : nullptr);
}

TiXmlHandle TiXmlHandle::FirstChildElement() const
{
    return TiXmlHandle(mNode ? mNode->FirstChildElement() : nullptr);
}

TiXmlHandle TiXmlHandle::FirstChildElement(const str& value) const
{
    return TiXmlHandle(mNode ? mNode->FirstChildElement(value) : nullptr);
}

TiXmlHandle TiXmlHandle::Child(int index) const
{
    TiXmlNode* node = mNode ? mNode->FirstChild() : nullptr;
    for (int i = 0; node && i < index; ++i)
        node = node->NextSibling();
    // The index counts from zero, and running past the last child gives null. A negative index
    // skips the loop with the first child still in hand, hence this test.
    return TiXmlHandle(index >= 0 ? node : nullptr);
}

// Counts matching nodes only: among a, b, a, index 1 of "a" is the third child.
TiXmlHandle TiXmlHandle::Child(const str& value, int index) const
{
    TiXmlNode* node = mNode ? mNode->FirstChild(value) : nullptr;
    for (int i = 0; node && i < index; ++i)
        node = node->NextSibling(value);
    return TiXmlHandle(index >= 0 ? node : nullptr);
}

// Counts elements only: with a text, then elements a and b, index 1 is b, where Child(1) gives a.
TiXmlHandle TiXmlHandle::ChildElement(int index) const
{
    TiXmlElement* element = mNode ? mNode->FirstChildElement() : nullptr;
    for (int i = 0; element && i < index; ++i)
        element = element->NextSiblingElement();
    return TiXmlHandle(index >= 0 ? element : nullptr);
}

TiXmlHandle TiXmlHandle::ChildElement(const str& value, int index) const
{
    TiXmlElement* element = mNode ? mNode->FirstChildElement(value) : nullptr;
    for (int i = 0; element && i < index; ++i)
        element = element->NextSiblingElement(value);
    return TiXmlHandle(index >= 0 ? element : nullptr);
}

} // namespace VT51
