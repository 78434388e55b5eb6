// The engine's list interface and its two storage forms.
//
// Public interfaces pass collections as TOxList<T> so a caller can walk any list without knowing how it is
// stored. Walking goes through an iterator handle:
//
//   TOxList<T>::iterator it = list.GetIter();
//   while (it.HasNext()) { T* element = it.GetNext(); ... }
//
// Peek looks at the next element without moving. Remove(it) removes the element the iterator would return next
// and leaves the iterator at the element that followed it, so a loop may test with Peek and remove without
// skipping anything. Any other change to the list invalidates its iterators, except AddBefore on the iterator
// it was given.
#pragma once

#include <cstdlib>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "ox/oxos.h"

namespace VT51 {

// One walking position over a list, reached through virtual calls so the list's storage stays hidden.
template <class T>
class TIteratorData
{
public:
    // A new iterator object at the same place.
    virtual std::unique_ptr<TIteratorData> Clone() const = 0;
    // A new iterator object walking the other way over the elements already passed: its next element is the
    // one this iterator returned last.
    virtual std::unique_ptr<TIteratorData> GetReversed() const = 0;
    virtual ~TIteratorData() = default;
    virtual bool HasNext() const = 0;
    // The next element's address, moving past it; null when there is none.
    virtual T* GetNext() = 0;
    // The next element's address without moving; null when there is none.
    virtual T* Peek() const = 0;
};

template <class T>
class TOxList
{
public:
    // Owns one iterator object; copies clone it.
    class iterator
    {
    public:
        iterator() = default;
        explicit iterator(std::unique_ptr<TIteratorData<T>> data) : mData(std::move(data)) {}
        iterator(const iterator& other) : mData(other.mData ? other.mData->Clone() : nullptr) {}
        iterator(iterator&&) noexcept = default;
        iterator& operator=(const iterator& other)
        {
            if (this != &other)
                mData = other.mData ? other.mData->Clone() : nullptr;
            return *this;
        }
        iterator& operator=(iterator&&) noexcept = default;

        bool HasNext() const { return mData && mData->HasNext(); }
        T* GetNext() { return mData ? mData->GetNext() : nullptr; }
        T* Peek() const { return mData ? mData->Peek() : nullptr; }
        iterator GetReversed() const { return iterator(mData ? mData->GetReversed() : nullptr); }

        // For list implementations: the iterator object, to check it is theirs and to move it.
        TIteratorData<T>* GetData() const { return mData.get(); }

    private:
        std::unique_ptr<TIteratorData<T>> mData;
    };

    virtual iterator GetIter() = 0; // at the first element
    virtual bool IsEmpty() const = 0;
    virtual bool Add(const T& value) = 0;
    virtual bool Remove(iterator& where) = 0;

    // Empties the list one front removal at a time; answers the last removal's result (true when empty).
    virtual bool RemoveAll()
    {
        bool removed = true;
        while (!IsEmpty() && removed)
        {
            iterator front = GetIter();
            removed = Remove(front);
        }
        return removed;
    }

    // Adds every element of other in order, stopping at the first failure; true when all were added. Adding a
    // list to itself adds each element once.
    virtual bool AddList(TOxList& other)
    {
        int remaining = other.Size();
        iterator it = other.GetIter();
        while (remaining-- > 0 && it.HasNext())
        {
            if (!Add(*it.GetNext()))
                return false;
        }
        return true;
    }

    virtual int Size() const = 0;
    virtual ~TOxList() = default;

protected:
    TOxList() = default;
    TOxList(const TOxList&) = default;
    TOxList& operator=(const TOxList&) = default;
};

// A list with ends: front and back operations, backward walks and insertion at an iterator.
template <class T>
class TOxOrderedList : public TOxList<T>
{
public:
    using iterator = typename TOxList<T>::iterator;

    virtual bool PushFront(const T& value) = 0;
    virtual bool PushBack(const T& value) = 0;
    virtual bool PopFront() = 0;
    virtual bool PopBack() = 0;
    // The first / last element. On an empty list: a debug line and a reference to a default value that is not
    // in the list.
    virtual T& GetFront() = 0;
    virtual T& GetBack() = 0;
    virtual iterator GetReverseIter() = 0; // at the last element, walking backwards
    // Inserts a copy before the element where would return next (at the end when it is exhausted); where keeps
    // returning the same elements.
    virtual bool AddBefore(iterator& where, const T& value) = 0;

protected:
    TOxOrderedList() = default;
    TOxOrderedList(const TOxOrderedList&) = default;
    TOxOrderedList& operator=(const TOxOrderedList&) = default;

    static T& MissingElement(const char* message)
    {
        oxWriteDbg(message);
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>)
        {
            static thread_local T sMissing{};
            sMissing = T{}; // a caller may have written to it last time
            return sMissing;
        }
        else
        {
            std::abort(); // no stand-in can be made for this element type
        }
    }
};

// Contiguous storage; front insertion and removal are not offered.
template <class T>
class TOxVectorList : public TOxOrderedList<T>
{
public:
    using iterator = typename TOxList<T>::iterator;
    using TArray = std::vector<T>;

    // Position over the array kept as an index boundary: the forward form returns the element at the boundary
    // next, the backward form the one before it. An index survives the array growing.
    class TOxStlIter : public TIteratorData<T>
    {
    public:
        TOxStlIter(TArray& array, size_t boundary) : mArray(array), mBoundary(boundary) {}
        // The array position of the element this iterator would return next (the end when exhausted).
        virtual typename TArray::iterator GetStlIterFromOxIter() const = 0;

        bool Walks(const TArray& array) const { return &mArray == &array; }
        // Keep returning the same elements after an insertion or removal at index.
        virtual void OnInserted(size_t index) = 0;
        virtual void OnErased(size_t index) = 0;

    protected:
        TArray& mArray;
        size_t mBoundary;
    };

    class TOxVectorListIter : public TOxStlIter
    {
    public:
        using TOxStlIter::TOxStlIter;
        std::unique_ptr<TIteratorData<T>> Clone() const override { return std::make_unique<TOxVectorListIter>(*this); }
        std::unique_ptr<TIteratorData<T>> GetReversed() const override;
        bool HasNext() const override { return this->mBoundary < this->mArray.size(); }
        T* GetNext() override { return HasNext() ? &this->mArray[this->mBoundary++] : nullptr; }
        T* Peek() const override { return HasNext() ? &this->mArray[this->mBoundary] : nullptr; }
        typename TArray::iterator GetStlIterFromOxIter() const override
        {
            return HasNext() ? this->mArray.begin() + this->mBoundary : this->mArray.end();
        }
        void OnInserted(size_t index) override
        {
            if (index <= this->mBoundary)
                ++this->mBoundary;
        }
        void OnErased(size_t index) override
        {
            if (index < this->mBoundary)
                --this->mBoundary;
        }
    };

    class TOxVectorListReverseIter : public TOxStlIter
    {
    public:
        using TOxStlIter::TOxStlIter;
        std::unique_ptr<TIteratorData<T>> Clone() const override
        {
            return std::make_unique<TOxVectorListReverseIter>(*this);
        }
        std::unique_ptr<TIteratorData<T>> GetReversed() const override
        {
            return std::make_unique<TOxVectorListIter>(this->mArray, this->mBoundary);
        }
        // The boundary may lie past the end only when the array shrank behind the iterator's back.
        bool HasNext() const override { return this->mBoundary > 0 && this->mBoundary <= this->mArray.size(); }
        T* GetNext() override { return HasNext() ? &this->mArray[--this->mBoundary] : nullptr; }
        T* Peek() const override { return HasNext() ? &this->mArray[this->mBoundary - 1] : nullptr; }
        typename TArray::iterator GetStlIterFromOxIter() const override
        {
            return HasNext() ? this->mArray.begin() + (this->mBoundary - 1) : this->mArray.end();
        }
        void OnInserted(size_t index) override
        {
            if (index < this->mBoundary)
                ++this->mBoundary;
        }
        void OnErased(size_t index) override
        {
            if (index < this->mBoundary)
                --this->mBoundary;
        }
    };

    TOxVectorList() = default;
    TOxVectorList(const TOxVectorList& other) : TOxOrderedList<T>(other), mArray(other.mArray) {}
    TOxVectorList& operator=(const TOxVectorList& other)
    {
        mArray = other.mArray;
        return *this;
    }

    iterator GetIter() override { return iterator(std::make_unique<TOxVectorListIter>(mArray, 0)); }
    iterator GetReverseIter() override
    {
        return iterator(std::make_unique<TOxVectorListReverseIter>(mArray, mArray.size()));
    }
    bool IsEmpty() const override { return mArray.empty(); }
    int Size() const override { return static_cast<int>(mArray.size()); }

    bool Add(const T& value) override { return PushBack(value); }
    bool PushBack(const T& value) override
    {
        mArray.push_back(value);
        return true;
    }
    bool PushFront(const T&) override
    {
        oxWriteDbg("PushFront not implemented for TOxVectorList.");
        return false;
    }
    bool PopFront() override
    {
        oxWriteDbg("PopFront not implemented for TOxVectorList.");
        return false;
    }
    bool PopBack() override
    {
        if (mArray.empty())
        {
            oxWriteDbg("Warning: PopBack on an empty TOxVectorList.");
            return false;
        }
        mArray.pop_back();
        return true;
    }
    T& GetFront() override
    {
        return mArray.empty() ? this->MissingElement("Warning: GetFront on an empty TOxVectorList.") : mArray.front();
    }
    T& GetBack() override
    {
        return mArray.empty() ? this->MissingElement("Warning: GetBack on an empty TOxVectorList.") : mArray.back();
    }

    bool Remove(iterator& where) override
    {
        TOxStlIter* position = Own(where, "ERROR: TOxVectorList::Remove with an iterator of another list.");
        if (!position)
            return false;
        if (!position->HasNext())
        {
            oxWriteDbg("Warning: TOxVectorList::Remove with an exhausted iterator.");
            return false;
        }
        const auto at = position->GetStlIterFromOxIter();
        const size_t index = static_cast<size_t>(at - mArray.begin());
        mArray.erase(at);
        position->OnErased(index);
        return true;
    }

    bool RemoveAll() override
    {
        mArray.clear();
        return true;
    }

    bool AddBefore(iterator& where, const T& value) override
    {
        TOxStlIter* position = Own(where, "ERROR: TOxVectorList::AddBefore with an iterator of another list.");
        if (!position)
            return false;
        const size_t index = static_cast<size_t>(position->GetStlIterFromOxIter() - mArray.begin());
        mArray.insert(mArray.begin() + index, value);
        position->OnInserted(index);
        return true;
    }

private:
    // The iterator's object when it walks this list; null (with a debug line) otherwise.
    TOxStlIter* Own(iterator& where, const char* message)
    {
        auto* position = dynamic_cast<TOxStlIter*>(where.GetData());
        if (!position || !position->Walks(mArray))
        {
            oxWriteDbg(message);
            return nullptr;
        }
        return position;
    }

    TArray mArray;
};

template <class T>
std::unique_ptr<TIteratorData<T>> TOxVectorList<T>::TOxVectorListIter::GetReversed() const
{
    return std::make_unique<TOxVectorListReverseIter>(this->mArray, this->mBoundary);
}

// Doubly linked storage: constant-time insertion and removal anywhere, including the front.
template <class T>
class TOxLinkList : public TOxOrderedList<T>
{
    struct TNode
    {
        T value;
        TNode* prev = nullptr;
        TNode* next = nullptr;
    };

public:
    using iterator = typename TOxList<T>::iterator;

    // Position over the chain: the node this iterator returns next (null when exhausted).
    class TOxLinkIter : public TIteratorData<T>
    {
    public:
        TOxLinkIter(const TOxLinkList& owner, TNode* next) : mOwner(&owner), mNext(next) {}
        bool HasNext() const override { return mNext != nullptr; }
        T* Peek() const override { return mNext ? &mNext->value : nullptr; }
        bool Walks(const TOxLinkList& list) const { return mOwner == &list; }
        TNode* NextNode() const { return mNext; }
        // Steps past the next node in this iterator's direction.
        virtual void Advance() = 0;

    protected:
        const TOxLinkList* mOwner;
        TNode* mNext;
    };

    class TOxLinkListIter : public TOxLinkIter
    {
    public:
        using TOxLinkIter::TOxLinkIter;
        std::unique_ptr<TIteratorData<T>> Clone() const override { return std::make_unique<TOxLinkListIter>(*this); }
        std::unique_ptr<TIteratorData<T>> GetReversed() const override;
        T* GetNext() override
        {
            T* value = this->Peek();
            Advance();
            return value;
        }
        void Advance() override
        {
            if (this->mNext)
                this->mNext = this->mNext->next;
        }
    };

    class TOxLinkListReverseIter : public TOxLinkIter
    {
    public:
        using TOxLinkIter::TOxLinkIter;
        std::unique_ptr<TIteratorData<T>> Clone() const override
        {
            return std::make_unique<TOxLinkListReverseIter>(*this);
        }
        std::unique_ptr<TIteratorData<T>> GetReversed() const override
        {
            TNode* next = this->mNext ? this->mNext->next : this->mOwner->mHead;
            return std::make_unique<TOxLinkListIter>(*this->mOwner, next);
        }
        T* GetNext() override
        {
            T* value = this->Peek();
            Advance();
            return value;
        }
        void Advance() override
        {
            if (this->mNext)
                this->mNext = this->mNext->prev;
        }
    };

    TOxLinkList() = default;
    TOxLinkList(const TOxLinkList& other) : TOxOrderedList<T>(other) { CopyFrom(other); }
    TOxLinkList& operator=(const TOxLinkList& other)
    {
        if (this != &other)
        {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    ~TOxLinkList() override { Clear(); }

    iterator GetIter() override { return iterator(std::make_unique<TOxLinkListIter>(*this, mHead)); }
    iterator GetReverseIter() override { return iterator(std::make_unique<TOxLinkListReverseIter>(*this, mTail)); }
    bool IsEmpty() const override { return mCount == 0; }
    int Size() const override { return mCount; }
    // Calls fn with each element, front to back, without making an iterator object: for walks
    // that run every frame. fn must not change the list.
    template <class Fn>
    void ForEach(Fn&& fn) const
    {
        for (const TNode* node = mHead; node; node = node->next)
            fn(node->value);
    }

    bool Add(const T& value) override { return PushBack(value); }
    bool PushBack(const T& value) override
    {
        InsertBefore(nullptr, value);
        return true;
    }
    bool PushFront(const T& value) override
    {
        InsertBefore(mHead, value);
        return true;
    }
    bool PopFront() override
    {
        if (!mHead)
        {
            oxWriteDbg("Warning: PopFront on an empty TOxLinkList.");
            return false;
        }
        Unlink(mHead);
        return true;
    }
    bool PopBack() override
    {
        if (!mTail)
        {
            oxWriteDbg("Warning: PopBack on an empty TOxLinkList.");
            return false;
        }
        Unlink(mTail);
        return true;
    }
    T& GetFront() override
    {
        return mHead ? mHead->value : this->MissingElement("Warning: GetFront on an empty TOxLinkList.");
    }
    T& GetBack() override
    {
        return mTail ? mTail->value : this->MissingElement("Warning: GetBack on an empty TOxLinkList.");
    }

    bool Remove(iterator& where) override
    {
        TOxLinkIter* position = Own(where, "ERROR: TOxLinkList::Remove with an iterator of another list.");
        if (!position)
            return false;
        TNode* node = position->NextNode();
        if (!node)
        {
            oxWriteDbg("Warning: TOxLinkList::Remove with an exhausted iterator.");
            return false;
        }
        position->Advance();
        Unlink(node);
        return true;
    }

    bool RemoveAll() override
    {
        Clear();
        return true;
    }

    bool AddBefore(iterator& where, const T& value) override
    {
        TOxLinkIter* position = Own(where, "ERROR: TOxLinkList::AddBefore with an iterator of another list.");
        if (!position)
            return false;
        InsertBefore(position->NextNode(), value);
        return true;
    }

private:
    TOxLinkIter* Own(iterator& where, const char* message)
    {
        auto* position = dynamic_cast<TOxLinkIter*>(where.GetData());
        if (!position || !position->Walks(*this))
        {
            oxWriteDbg(message);
            return nullptr;
        }
        return position;
    }

    // Inserts before node, or at the end when node is null.
    void InsertBefore(TNode* node, const T& value)
    {
        TNode* added = new TNode{value};
        added->next = node;
        added->prev = node ? node->prev : mTail;
        (added->prev ? added->prev->next : mHead) = added;
        (node ? node->prev : mTail) = added;
        ++mCount;
    }

    void Unlink(TNode* node)
    {
        (node->prev ? node->prev->next : mHead) = node->next;
        (node->next ? node->next->prev : mTail) = node->prev;
        delete node;
        --mCount;
    }

    void Clear()
    {
        while (mHead)
            Unlink(mHead);
    }

    void CopyFrom(const TOxLinkList& other)
    {
        for (const TNode* node = other.mHead; node; node = node->next)
            InsertBefore(nullptr, node->value);
    }

    TNode* mHead = nullptr;
    TNode* mTail = nullptr;
    int mCount = 0;
};

template <class T>
std::unique_ptr<TIteratorData<T>> TOxLinkList<T>::TOxLinkListIter::GetReversed() const
{
    TNode* next = this->mNext ? this->mNext->prev : this->mOwner->mTail;
    return std::make_unique<TOxLinkListReverseIter>(*this->mOwner, next);
}

} // namespace VT51
