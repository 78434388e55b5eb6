#include "restaurant/kitchen/order.h"

#include <algorithm>

#include "ox/oxos.h"
#include "ox/strformat.h"
#include "restaurant/kitchen/product_attributes.h"

TLROrder::TLROrder(eProduct p1, eProduct p2, eProduct p3, eProduct p4, eProduct p5)
{
    for (eProduct product : {p1, p2, p3, p4, p5})
        AddToOrder(product);
}

void TLROrder::AddToOrder(eProduct product)
{
    if (product != kProductNone)
        mProducts |= Bit(product);
}

bool TLROrder::Contain(const TLROrder& other) const
{
    return (other.mProducts & ~mProducts) == 0;
}

bool TLROrder::operator<(const TLROrder& other) const
{
    if (size() != other.size())
        return size() < other.size();
    // Pairwise in ascending value, the first difference decides: below the lowest product that
    // only one of them holds both agree, and the one holding it has the smaller product there.
    const uint64_t differing = mProducts ^ other.mProducts;
    return differing != 0 && (mProducts & (differing & (~differing + 1))) != 0;
}

void TLROrder::Init(const VT51::TiXmlElement* element)
{
    ForEachProductAttribute(element, [this](eProduct product) { AddToOrder(product); });
}

void TLRDish::AddToOrder(eProduct product)
{
    if (!mAdded.Append(product))
        VT51::oxWriteDbg(
            VT51::str::getFormatted("Dish: product %d added to a dish holding every product; left out", int(product)));
    else
        TLROrder::AddToOrder(product);
}

void TLRDish::SetOrder(const TLROrder& order)
{
    static_cast<TLROrder&>(*this) = order;
    mAdded.Clear();
    for (eProduct product : order.GetProducts())
        mAdded.Append(product);
}
