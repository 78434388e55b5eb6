// TRingQueue: a first-in first-out queue in one array used as a ring. Its room grows only when
// it is full and is kept however it empties, so a queue whose items are taken off and put back
// over and over (a notice waiting for its time) touches no heap once it has held that many.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace VT51 {

template <class T>
class TRingQueue
{
public:
    bool empty() const { return mCount == 0; }
    size_t size() const { return mCount; }
    // The item at the position counted from the front.
    T& operator[](size_t index) { return mItems[(mFront + index) % mItems.size()]; }

    void push_back(T item)
    {
        if (mCount == mItems.size())
            Grow();
        mItems[(mFront + mCount) % mItems.size()] = std::move(item);
        ++mCount;
    }
    T& front() { return mItems[mFront]; }
    void pop_front()
    {
        mItems[mFront] = T();
        mFront = (mFront + 1) % mItems.size();
        --mCount;
    }
    void clear()
    {
        while (!empty())
            pop_front();
    }

private:
    // Twice the room, the items moved to its start in queue order.
    void Grow()
    {
        std::vector<T> items(mItems.empty() ? 8 : mItems.size() * 2);
        for (size_t i = 0; i < mCount; ++i)
            items[i] = std::move((*this)[i]);
        mItems.swap(items);
        mFront = 0;
    }

    std::vector<T> mItems;
    size_t mFront = 0;
    size_t mCount = 0;
};

} // namespace VT51
