// The reading of "product..." attributes that orders and recipe stages share.
#pragma once

#include <cstring>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/gametags.h"

// Every attribute of the element whose name begins with "product", in attribute order, read as a
// product (an empty or unknown name reads kProductNone, an unknown one with a warning), handed to
// the function.
template <class TFunction>
void ForEachProductAttribute(const VT51::TiXmlElement* element, TFunction function)
{
    if (!element)
        return;
    for (const VT51::TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
        if (std::strncmp(attribute->Name(), "product", 7) == 0)
        {
            const eProduct product = TTags<eProduct>::parse(attribute->ValueStr());
            if (product == kProductNone && !attribute->ValueStr().empty() && attribute->ValueStr() != VT51::str("none"))
                VT51::oxWriteDbg(VT51::str::getFormatted("Warning: <%s %s=\"%s\">: no such product",
                                                         element->ValueStr(), attribute->NameStr(),
                                                         attribute->ValueStr()));
            function(product);
        }
}
