// TStorage: the per-class pool of live effect objects. Pooled objects Enter when constructed and
// AskToGo when they want to go; the scene calls ForEach with the class's Update, then Remove,
// every frame, and DestroyAll when it ends. The pool owns the objects: only Remove and DestroyAll
// delete them. Both sets keep their room once grown, and the removal set's room follows the live
// set's as objects enter, so a pool whose objects come and go every frame (a trail's pieces), or
// whose objects all leave in one frame, touches no heap for them.
#pragma once

#include <functional>
#include <utility>

#include "toolkit/pointerset.h"

template <class T, int N = 0>
class TStorage
{
public:
    // Takes a new object in. The removal set never holds more than the live objects, so its room
    // grows here, with the live set's, rather than in the frame where they leave.
    static void Enter(T* object)
    {
        mHolder.insert(object);
        mRemoveHolder.reserve(mHolder.capacity());
    }
    // Queues the object for the next Remove; asking again changes nothing.
    static void AskToGo(T* object) { mRemoveHolder.insert(object); }

    // Calls the member function on every live object in ascending pointer order. Objects made
    // during the pass are visited when they sort after the one being called.
    template <class TFunction, class... TArgs>
    static void ForEach(TFunction function, TArgs&&... args)
    {
        for (size_t next = 0; next < mHolder.size();)
        {
            T* object = mHolder[next];
            std::invoke(function, object, args...);
            next = mHolder.IndexAfter(object);
        }
    }

    // Deletes the objects that asked to go; each once, however often it asked. Every object
    // leaves mHolder before the first deletion, and a destructor that queues further objects
    // queues them for the next call.
    static void Remove()
    {
        if (mRemoveHolder.empty())
            return;
        TPointerSet<T> leaving;
        leaving.swap(mRemoveHolder);
        for (T* object : leaving)
            mHolder.erase(object);
        for (T* object : leaving)
            delete object;
        GiveBackRoom(leaving, mRemoveHolder);
    }

    // Deletes every live object and empties both sets. Objects made by the destructors (a
    // flight's call-back may start another) stay for the next scene's pass.
    static void DestroyAll()
    {
        TPointerSet<T> live;
        live.swap(mHolder);
        mRemoveHolder.clear();
        for (T* object : live)
            delete object;
        GiveBackRoom(live, mHolder);
    }

    static inline TPointerSet<T> mHolder;
    static inline TPointerSet<T> mRemoveHolder;

private:
    // The emptied set's room goes back to the pool's set unless the destructors have filled
    // that meanwhile.
    static void GiveBackRoom(TPointerSet<T>& emptied, TPointerSet<T>& set)
    {
        emptied.clear();
        if (set.empty())
            set.swap(emptied);
    }
};

// A scene's group of pools, each named once: TStoragePools<TFlyText, TMoution>::UpdateAll().
template <class... T>
struct TStoragePools
{
    // Pool after pool, in the order named: every live object's Update, then the deletion of
    // those that asked to go.
    static void UpdateAll() { ((TStorage<T>::ForEach(&T::Update), TStorage<T>::Remove()), ...); }
    // Pool after pool, the deletion of the objects that asked to go, none advanced.
    static void RemoveLeaving() { (TStorage<T>::Remove(), ...); }
    static bool AnyAlive() { return (!TStorage<T>::mHolder.empty() || ...); }
    static void DestroyAll() { (TStorage<T>::DestroyAll(), ...); }
};

// A class with one static instance pointer, set by its constructor and cleared by its destructor
// (whichever instance is destroyed). The derived class hands itself over, since this base is
// built before the derived object exists: class TLevel : public TSingleton<TLevel> { TLevel() :
// TSingleton(this) {} };
template <class T>
class TSingleton
{
public:
    explicit TSingleton(T* self) { m_this = self; }
    virtual ~TSingleton() { m_this = nullptr; }
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;

    static inline T* m_this = nullptr;
};
