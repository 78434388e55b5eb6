// The value types that everything in a restaurant kitchen is told in.
//   TLROrder: a set of products (a guest's wish, what a recipe needs, what a bubble shows).
//   TLRDish:  what a hand, a holder or the dish-of-the-day counter holds: an order plus the order
//             in which its products were added, whether it is spiced and its quality points.
// Plain values: copied, compared and kept in ordered containers. An order is one bit per product
// value, so that the planning the apprentice and the heroine do every frame never touches the heap.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "toolkit/gametags.h"

namespace VT51 {
class TiXmlElement;
}

// The products of an order in ascending value: a view over the order's bits, valid on its own
// (it holds a copy of them).
class TLRProducts
{
public:
    class iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = eProduct;
        using difference_type = std::ptrdiff_t;
        using pointer = const eProduct*;
        using reference = eProduct;

        explicit iterator(uint64_t bits = 0) : mBits(bits) {}
        eProduct operator*() const { return eProduct(std::countr_zero(mBits)); }
        iterator& operator++()
        {
            mBits &= mBits - 1;
            return *this;
        }
        iterator operator++(int)
        {
            const iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return mBits == other.mBits; }
        bool operator!=(const iterator& other) const { return mBits != other.mBits; }

    private:
        uint64_t mBits;
    };

    explicit TLRProducts(uint64_t bits) : mBits(bits) {}
    iterator begin() const { return iterator(mBits); }
    iterator end() const { return iterator(); }
    size_t size() const { return size_t(std::popcount(mBits)); }
    bool empty() const { return mBits == 0; }

private:
    uint64_t mBits;
};

class TLROrder
{
    static_assert(kProductCount <= 64, "an order holds one bit per product value");

public:
    // Each product in turn through AddToOrder, so kProductNone arguments are skipped.
    explicit TLROrder(eProduct p1 = kProductNone, eProduct p2 = kProductNone, eProduct p3 = kProductNone,
                      eProduct p4 = kProductNone, eProduct p5 = kProductNone);

    // kProductNone and a product already present leave the order unchanged.
    void AddToOrder(eProduct product);
    void RemoveProduct(eProduct product) { mProducts &= ~Bit(product); }
    bool FindProduct(eProduct product) const { return (mProducts & Bit(product)) != 0; }
    // Every product of the other order is in this one (an empty order is in every order).
    bool Contain(const TLROrder& other) const;
    // Exactly the same products.
    bool Compare(const TLROrder& other) const { return mProducts == other.mProducts; }
    // Fewer products first; equal sizes compare their products pairwise in ascending value.
    bool operator<(const TLROrder& other) const;

    // Adds the product named by every attribute whose name begins with "product", in attribute
    // order; names that are no product are skipped.
    void Init(const VT51::TiXmlElement* element);

    size_t size() const { return size_t(std::popcount(mProducts)); }
    bool empty() const { return mProducts == 0; }
    TLRProducts GetProducts() const { return TLRProducts(mProducts); }

private:
    // The bit of a product value; none for a value outside the products.
    static uint64_t Bit(eProduct product)
    {
        return product >= 0 && product < kProductCount ? uint64_t(1) << unsigned(product) : 0;
    }

    uint64_t mProducts = 0;
};

class TLRDish : public TLROrder
{
public:
    TLRDish() = default;

    // Adds to the products and appends to the addition order unconditionally: callers never add
    // kProductNone or a product the dish holds.
    void AddToOrder(eProduct product);
    // The order's products, added in ascending value; spiced flag and quality stay.
    void SetOrder(const TLROrder& order);
    const std::vector<eProduct>& GetAdditionOrder() const { return mAdded; }

    bool mSpiced = false;
    int mQuality = 0;

private:
    std::vector<eProduct> mAdded;
};
