// TRecycled: a base that makes the objects of a class reuse the memory of the ones deleted
// before them. Effects that are made and deleted on every frame while they run (a trail's
// pieces) then take no memory from the heap once as many have lived at a time as ever will.
// Freed blocks wait in a list threaded through the blocks themselves, so keeping them costs
// nothing more; they are never given back (a handful of blocks of one size).
//
//   class TFxMoution : public TRecycled<TFxMoution> { ... };
//   new TFxMoution(...);   // a block freed before, else the heap's
#pragma once

#include <cstddef>
#include <new>

template <class T>
class TRecycled
{
public:
    static void* operator new(std::size_t size)
    {
        if (size != sizeof(T) || !sFree)
            return ::operator new(size);
        TFreeBlock* block = sFree;
        sFree = block->next;
        return block;
    }

    static void operator delete(void* memory, std::size_t size) noexcept
    {
        if (!memory)
            return;
        if (size != sizeof(T))
        {
            ::operator delete(memory);
            return;
        }
        sFree = new (memory) TFreeBlock{sFree};
    }

private:
    struct TFreeBlock
    {
        TFreeBlock* next;
    };
    static_assert(sizeof(TFreeBlock) <= sizeof(void*));

    static inline TFreeBlock* sFree = nullptr;
};
