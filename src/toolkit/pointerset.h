// TPointerSet: an ordered set of pointers kept in one sorted array. It answers what the effect
// pools ask of a set (insert, erase, count, in-order walk) and keeps its room once grown, so
// that objects entering and leaving a pool every frame (a trail's pieces) touch no heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <class T>
class TPointerSet
{
public:
    using const_iterator = typename std::vector<T*>::const_iterator;
    using iterator = const_iterator;

    // Answers false when the pointer was there already.
    bool insert(T* pointer)
    {
        const auto place = std::lower_bound(mPointers.begin(), mPointers.end(), pointer);
        if (place != mPointers.end() && *place == pointer)
            return false;
        mPointers.insert(place, pointer);
        return true;
    }
    // Answers the number of pointers taken out (0 or 1).
    size_t erase(const T* pointer)
    {
        const auto place = std::lower_bound(mPointers.begin(), mPointers.end(), pointer);
        if (place == mPointers.end() || *place != pointer)
            return 0;
        mPointers.erase(place);
        return 1;
    }
    size_t count(const T* pointer) const
    {
        return std::binary_search(mPointers.begin(), mPointers.end(), pointer) ? 1 : 0;
    }
    // The index of the first pointer above the given one: where an in-order walk goes on after
    // it, whatever was inserted or erased meanwhile.
    size_t IndexAfter(const T* pointer) const
    {
        return size_t(std::upper_bound(mPointers.begin(), mPointers.end(), pointer) - mPointers.begin());
    }

    T* operator[](size_t index) const { return mPointers[index]; }
    bool empty() const { return mPointers.empty(); }
    size_t size() const { return mPointers.size(); }
    const_iterator begin() const { return mPointers.begin(); }
    const_iterator end() const { return mPointers.end(); }
    size_t capacity() const { return mPointers.capacity(); }
    // Makes room for that many pointers at least; the room is kept however the set shrinks.
    void reserve(size_t count) { mPointers.reserve(count); }
    // Empties the set and keeps its room.
    void clear() { mPointers.clear(); }
    void swap(TPointerSet& other) noexcept { mPointers.swap(other.mPointers); }

private:
    std::vector<T*> mPointers;
};
