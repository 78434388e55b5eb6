// The value types that everything in a restaurant kitchen is told in.
//   TLROrder: a set of products (a guest's wish, what a recipe needs, what a bubble shows).
//   TLRDish:  what a hand, a holder or the dish-of-the-day counter holds: an order plus the order
//             in which its products were added, whether it is spiced and its quality points.
// Plain values: copied, compared and kept in ordered containers. An order is one bit per product
// value, so that the planning the apprentice and the heroine do every frame never touches the heap.
#pragma once

#include <algorithm>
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

// The products of a dish in the order they were added, held in the dish itself: a dish holds
// each product once, so kProductCount places are enough, and copying a dish (as the planning does
// with the hands every frame) never touches the heap. Read like a vector; only the filled places
// are copied.
class TLRAdditionOrder
{
public:
    using value_type = eProduct;
    using const_iterator = const eProduct*;
    using iterator = const_iterator;

    TLRAdditionOrder() = default;
    TLRAdditionOrder(const TLRAdditionOrder& other) { *this = other; }
    TLRAdditionOrder& operator=(const TLRAdditionOrder& other)
    {
        mCount = other.mCount;
        std::copy_n(other.mProducts, mCount, mProducts);
        return *this;
    }

    const eProduct* begin() const { return mProducts; }
    const eProduct* end() const { return mProducts + mCount; }
    const eProduct* data() const { return mProducts; }
    size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    eProduct front() const { return mProducts[0]; }
    eProduct back() const { return mProducts[mCount - 1]; }
    eProduct operator[](size_t index) const { return mProducts[index]; }
    // A copy for a caller that keeps the order beyond the dish.
    operator std::vector<eProduct>() const { return std::vector<eProduct>(begin(), end()); }

    friend bool operator==(const TLRAdditionOrder& a, const TLRAdditionOrder& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const TLRAdditionOrder& a, const std::vector<eProduct>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    friend class TLRDish;

    // False, the order unchanged, when every place is taken (a product added twice).
    bool Append(eProduct product)
    {
        if (mCount == kProductCount)
            return false;
        mProducts[mCount++] = product;
        return true;
    }
    void Clear() { mCount = 0; }

    uint8_t mCount = 0;
    eProduct mProducts[kProductCount];
};

class TLRDish : public TLROrder
{
public:
    TLRDish() = default;

    // Adds to the products and appends to the addition order: callers never add kProductNone
    // or a product the dish holds (a dish that holds every product takes no more).
    void AddToOrder(eProduct product);
    // The order's products, added in ascending value; spiced flag and quality stay.
    void SetOrder(const TLROrder& order);
    const TLRAdditionOrder& GetAdditionOrder() const { return mAdded; }

    bool mSpiced = false;
    int mQuality = 0;

private:
    TLRAdditionOrder mAdded;
};
