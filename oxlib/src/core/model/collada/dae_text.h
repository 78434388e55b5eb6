// The COLLADA reader's small text parsers and element helpers. Numbers are read by the C rules
// (as atof and atoi read them in the "C" locale) whatever the process locale: a decimal comma
// locale reads "0.5" as one half all the same. Values are separated by white space.
#pragma once

#include "ox/color.h"
#include "ox/matrix.h"
#include "ox/str.h"
#include "ox/xml_std.h"

#include <cstdint>
#include <vector>

namespace VT51::oxDae {

using TElement = OX_STD::TiXmlElement;

// The number at the text's next value, as atof / atoi read it (0 when the value is no number);
// text moves past the value. False, with 0, when no value is left.
bool ReadFloat(const char*& text, float& value);
bool ReadInt(const char*& text, int32_t& value);
// The whole attribute or text as one number; 0 when missing or not a number.
double ToDouble(const char* text);
// The same, false (the value left as it was) when missing or not a number.
bool ToDouble(const char* text, double& value);
int32_t ToInt(const char* text);

// Attribute text, empty when missing; the same without its first character (a "#" reference).
str Attr(const TElement* element, const char* name);
str RefAttr(const TElement* element, const char* name);
// The element's text, empty when it has none or the element is null.
const char* Text(const TElement* element);
str TextStr(const TElement* element);
// The first child element of that name, null-safe.
const TElement* Child(const TElement* element, const char* name);

// The child elements of one name, in document order: for (const TElement* e : Children(p, "node")).
class Children
{
public:
    Children(const TElement* parent, const char* name) : mParent(parent), mName(name) {}
    struct Iterator
    {
        const TElement* element;
        const char* name;
        const TElement* operator*() const { return element; }
        Iterator& operator++()
        {
            element = element->NextSiblingElement(name);
            return *this;
        }
        bool operator!=(const Iterator& other) const { return element != other.element; }
    };
    Iterator begin() const { return {mParent ? mParent->FirstChildElement(mName) : nullptr, mName}; }
    Iterator end() const { return {nullptr, mName}; }

private:
    const TElement* mParent;
    const char* mName;
};

// Sixteen numbers, row after row as the document writes them (so the translation lands in the
// fourth column), translation times scale. A text with fewer numbers leaves the identity and
// answers false.
bool ScanMatrix(TMat4& matrix, const char* text, float scale);
// The colour of the element's "color" child ("r g b a"; missing components 0); zeros without.
TColor ParseColor(const TElement* element);
// The number of the element's "float" child; 0 without.
float ParseFloat(const TElement* element);

// The integers of the text. A text that ends in white space gives one more 0. Answers the
// number of values the text itself held.
uint32_t ParseIntArray(std::vector<int32_t>& list, const char* text);
// The same, cut or padded with 0 to count entries. Answers whether the text held count values
// (a count beyond what the text could hold at all gives an empty list).
bool ParseIntArray(std::vector<int32_t>& list, const char* text, uint32_t count);
// From an element's text; a count of 0 takes the element's "count" attribute. False when that
// is negative or the text held fewer values.
bool ParseIntArrayElement(std::vector<int32_t>& list, const TElement* element, uint32_t count);

// The number of values a parameter of that COLLADA type takes (case-insensitive; 1 for types
// not known).
uint32_t ParamTypeToNumComponents(const str& type);

} // namespace VT51::oxDae
