// Elements and their attribute lists (kept in document order).
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ox/xml.h"

namespace VT51 {

namespace {

// A decimal integer at the start of the text (after blanks, with a sign), as the stock library
// reads it; out-of-range values saturate.
bool ReadInt(const char* text, int* value)
{
    char* end = nullptr;
    // Text after the number is ignored, so "12px" gives 12. When no digits are found, end stays at
    // the start and *value is left untouched.
    long number = std::strtol(text, &end, 10);
    if (end == text)
        return false;
    // Where long has 64 bits, 3000000000 gets this far and becomes 2147483647; where it has 32,
    // strtol has already saturated.
    if (number > INT_MAX)
        number = INT_MAX;
    if (number < INT_MIN)
        number = INT_MIN;
    *value = int(number);
    return true;
}

bool ReadDouble(const char* text, double* value)
{
    char* end = nullptr;
    // Reads as far as the number goes, so "1.5em" gives 1.5; the decimal mark is that of the C
    // locale.
    double number = std::strtod(text, &end);
    if (end == text)
        return false;
    *value = number;
    return true;
}

// Converting a double outside float's range is undefined in C++, so such values become infinity
// first: 1e39 gives HUGE_VALF. NaN fails both comparisons and passes through the cast.
float ToFloat(double value)
{
    if (value > FLT_MAX)
        return HUGE_VALF;
    if (value < -FLT_MAX)
        return -HUGE_VALF;
    return float(value);
}

str FormatInt(int value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%d", value);
    return str(text);
}

str FormatDouble(double value)
{
    char text[64];
    // %g keeps six significant digits, so a value may not read back exactly: 3.14159265 is stored
    // as "3.14159" and 1234567 as "1.23457e+06".
    std::snprintf(text, sizeof(text), "%g", value);
    return str(text);
}

} // namespace

// --- attributes ---

int TiXmlAttribute::IntValue() const
{
    // Unreadable text gives 0, the same as a real "0"; QueryIntValue tells the two apart.
    int value = 0;
    return ReadInt(Value(), &value) ? value : 0;
}

double TiXmlAttribute::DoubleValue() const
{
    double value = 0.0;
    return ReadDouble(Value(), &value) ? value : 0.0;
}

// On TIXML_WRONG_TYPE the caller's value is unchanged, so a default placed there beforehand
// survives.
int TiXmlAttribute::QueryIntValue(int* value) const
{
    return ReadInt(Value(), value) ? TIXML_SUCCESS : TIXML_WRONG_TYPE;
}

int TiXmlAttribute::QueryDoubleValue(double* value) const
{
    return ReadDouble(Value(), value) ? TIXML_SUCCESS : TIXML_WRONG_TYPE;
}

void TiXmlAttribute::SetIntValue(int value)
{
    mValue = FormatInt(value);
}

void TiXmlAttribute::SetDoubleValue(double value)
{
    mValue = FormatDouble(value);
}

// --- elements ---

TiXmlElement::TiXmlElement(const str& value) : TiXmlNode(TINYXML_ELEMENT)
{
    SetValue(value);
}

// Attributes are not part of what CopyTo is relied on for, so they are copied in a second step,
// into nodes this element owns.
TiXmlElement::TiXmlElement(const TiXmlElement& copy) : TiXmlNode(TINYXML_ELEMENT)
{
    copy.CopyTo(this);
    CopyAttributesFrom(copy);
}

TiXmlElement& TiXmlElement::operator=(const TiXmlElement& copy)
{
    // Clearing first would destroy the source in a self-assignment.
    if (this != &copy)
    {
        Clear();
        // CopyAttributesFrom adds to the list that is there, so old attributes with other names
        // would otherwise remain.
        ClearAttributes();
        copy.CopyTo(this);
        CopyAttributesFrom(copy);
    }
    return *this;
}

TiXmlElement::~TiXmlElement()
{
    ClearAttributes();
}

void TiXmlElement::ClearAttributes()
{
    TiXmlAttribute* attribute = mFirstAttribute;
    while (attribute)
    {
        // Read before the delete, as the link is gone with the attribute.
        TiXmlAttribute* next = attribute->mNext;
        delete attribute;
        attribute = next;
    }
    // Both ends are reset so that a later SetAttribute starts a new list instead of linking to a
    // freed attribute.
    mFirstAttribute = nullptr;
    mLastAttribute = nullptr;
}

void TiXmlElement::CopyAttributesFrom(const TiXmlElement& other)
{
    for (const TiXmlAttribute* attribute = other.mFirstAttribute; attribute; attribute = attribute->mNext)
    {
        // Appending in source order keeps the document order.
        SetAttribute(attribute->mName, attribute->mValue);
    }
}

// A linear search. SetAttribute replaces the value of a name already present, so it adds no second
// entry for a name.
const TiXmlAttribute* TiXmlElement::FindAttribute(const str& name) const
{
    for (const TiXmlAttribute* attribute = mFirstAttribute; attribute; attribute = attribute->mNext)
    {
        if (attribute->mName == name)
            return attribute;
    }
    return nullptr;
}

TiXmlAttribute* TiXmlElement::FindAttribute(const str& name)
{
    // The cast only takes off the const that the shared search put on; this element is not const
    // here.
    return const_cast<TiXmlAttribute*>(std::as_const(*this).FindAttribute(name));
}

// Null means there is no such attribute; an attribute with an empty value still gives a pointer.
const char* TiXmlElement::Attribute(const char* name) const
{
    const TiXmlAttribute* attribute = FindAttribute(str(name));
    return attribute ? attribute->Value() : nullptr;
}

const char* TiXmlElement::Attribute(const char* name, int* i) const
{
    const TiXmlAttribute* attribute = FindAttribute(str(name));
    if (!attribute)
        return nullptr;
    // The number is optional and is written only if the attribute exists; text that is not a
    // number gives 0.
    if (i)
        *i = attribute->IntValue();
    return attribute->Value();
}

const char* TiXmlElement::Attribute(const char* name, double* d) const
{
    const TiXmlAttribute* attribute = FindAttribute(str(name));
    if (!attribute)
        return nullptr;
    if (d)
        *d = attribute->DoubleValue();
    return attribute->Value();
}

const str* TiXmlElement::Attribute(const str& name) const
{
    const TiXmlAttribute* attribute = FindAttribute(name);
    // The pointer leads into the attribute, so it must not be used after the attribute is removed.
    return attribute ? &attribute->ValueStr() : nullptr;
}

const str* TiXmlElement::Attribute(const str& name, int* i) const
{
    const TiXmlAttribute* attribute = FindAttribute(name);
    if (!attribute)
        return nullptr;
    if (i)
        *i = attribute->IntValue();
    return &attribute->ValueStr();
}

const str* TiXmlElement::Attribute(const str& name, double* d) const
{
    const TiXmlAttribute* attribute = FindAttribute(name);
    if (!attribute)
        return nullptr;
    if (d)
        *d = attribute->DoubleValue();
    return &attribute->ValueStr();
}

// Separates a missing attribute, TIXML_NO_ATTRIBUTE, from one whose text is not a number,
// TIXML_WRONG_TYPE.
int TiXmlElement::QueryIntAttribute(const str& name, int* value) const
{
    const TiXmlAttribute* attribute = FindAttribute(name);
    return attribute ? attribute->QueryIntValue(value) : TIXML_NO_ATTRIBUTE;
}

int TiXmlElement::QueryDoubleAttribute(const str& name, double* value) const
{
    const TiXmlAttribute* attribute = FindAttribute(name);
    return attribute ? attribute->QueryDoubleValue(value) : TIXML_NO_ATTRIBUTE;
}

int TiXmlElement::QueryFloatAttribute(const str& name, float* value) const
{
    double number = 0.0;
    int result = QueryDoubleAttribute(name, &number);
    // Written on success only, which includes values too large for a float: "1e39" succeeds with
    // infinity.
    if (result == TIXML_SUCCESS)
        *value = ToFloat(number);
    return result;
}

// Any value is acceptable as a string, so a missing attribute is the only failure.
int TiXmlElement::QueryStringAttribute(const str& name, str* value) const
{
    const TiXmlAttribute* attribute = FindAttribute(name);
    if (!attribute)
        return TIXML_NO_ATTRIBUTE;
    *value = attribute->ValueStr();
    return TIXML_SUCCESS;
}

void TiXmlElement::SetAttribute(const str& name, const str& value)
{
    // Replacing the value in place keeps the attribute's position in the list.
    if (TiXmlAttribute* attribute = FindAttribute(name))
    {
        attribute->mValue = value;
        return;
    }
    auto* attribute = new TiXmlAttribute(name, value);
    // The old last attribute is needed for both links, so mLastAttribute moves only afterwards.
    // With a and b present, adding c sets c's mPrev to b and b's mNext to c; in an empty list
    // mFirstAttribute takes c instead.
    attribute->mPrev = mLastAttribute;
    (mLastAttribute ? mLastAttribute->mNext : mFirstAttribute) = attribute;
    mLastAttribute = attribute;
}

void TiXmlElement::SetAttribute(const str& name, int value)
{
    SetAttribute(name, FormatInt(value));
}

void TiXmlElement::SetDoubleAttribute(const str& name, double value)
{
    SetAttribute(name, FormatDouble(value));
}

// The neighbours are joined before the delete; at either end of the list mFirstAttribute or
// mLastAttribute is moved instead. Removing b from a, b, c leaves a and c linked to each other. An
// unknown name changes nothing.
void TiXmlElement::RemoveAttribute(const str& name)
{
    TiXmlAttribute* attribute = FindAttribute(name);
    if (!attribute)
        return;
    (attribute->mPrev ? attribute->mPrev->mNext : mFirstAttribute) = attribute->mNext;
    (attribute->mNext ? attribute->mNext->mPrev : mLastAttribute) = attribute->mPrev;
    delete attribute;
}

const char* TiXmlElement::GetText() const
{
    // Only the first child is looked at, so "<a><b/>text</a>" gives null although text follows.
    const TiXmlNode* child = FirstChild();
    const TiXmlText* text = child ? child->ToText() : nullptr;
    return text ? text->Value() : nullptr;
}

TiXmlNode* TiXmlElement::Clone() const
{
    return new TiXmlElement(*this);
}

} // namespace VT51
