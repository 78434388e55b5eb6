// The value types that everything in a restaurant kitchen is told in.
//   TLROrder: a set of products (a guest's wish, what a recipe needs, what a bubble shows).
//   TLRDish:  what a hand, a holder or the dish-of-the-day counter holds: an order plus the order
//             in which its products were added, whether it is spiced and its quality points.
// Plain values: copied, compared and kept in ordered containers.
#pragma once

#include <set>
#include <vector>

#include "toolkit/gametags.h"

namespace VT51 {
class TiXmlElement;
}

class TLROrder
{
public:
    // Each product in turn through AddToOrder, so PRODUCT_NONE arguments are skipped.
    explicit TLROrder(eProduct p1 = PRODUCT_NONE, eProduct p2 = PRODUCT_NONE, eProduct p3 = PRODUCT_NONE,
                      eProduct p4 = PRODUCT_NONE, eProduct p5 = PRODUCT_NONE);

    // PRODUCT_NONE and a product already present leave the order unchanged.
    void AddToOrder(eProduct product);
    void RemoveProduct(eProduct product) { mProducts.erase(product); }
    bool FindProduct(eProduct product) const { return mProducts.count(product) != 0; }
    // Every product of the other order is in this one (an empty order is in every order).
    bool Contain(const TLROrder& other) const;
    // Exactly the same products.
    bool Compare(const TLROrder& other) const { return mProducts == other.mProducts; }
    // Fewer products first; equal sizes compare their products pairwise in ascending value.
    bool operator<(const TLROrder& other) const;

    // Adds the product named by every attribute whose name begins with "product", in attribute
    // order; names that are no product are skipped.
    void Init(const VT51::TiXmlElement* element);

    size_t size() const { return mProducts.size(); }
    bool empty() const { return mProducts.empty(); }
    const std::set<eProduct>& GetProducts() const { return mProducts; }

private:
    std::set<eProduct> mProducts;
};

class TLRDish : public TLROrder
{
public:
    TLRDish() = default;

    // Adds to the products and appends to the addition order unconditionally: callers never add
    // PRODUCT_NONE or a product the dish holds.
    void AddToOrder(eProduct product);
    // The order's products, added in ascending value; spiced flag and quality stay.
    void SetOrder(const TLROrder& order);
    const std::vector<eProduct>& GetAdditionOrder() const { return mAdded; }

    bool mSpiced = false;
    int mQuality = 0;

private:
    std::vector<eProduct> mAdded;
};
