// Event0 and Event1: subscriber lists that call their delegates in subscription order. A
// delegate subscribed during a firing is first called by the next one, after the older ones. Firing again from inside
// a delegate does not cut the running firing short: the new firing runs once the current one
// has called everybody (the bool form answers false to that inner caller). Clearing during a
// firing stops it and deletes the delegates when it ends, not under the running one's feet.
#pragma once

#include <deque>
#include <functional>
#include <list>
#include <type_traits>
#include <typeinfo>

template <class R>
class iDelegate0
{
public:
    virtual ~iDelegate0() = default;
    virtual R invoke() = 0;
    virtual bool equals(const iDelegate0* other) const = 0;
};

template <class R, class A>
class iDelegate1
{
public:
    virtual ~iDelegate1() = default;
    virtual R invoke(A argument) = 0;
    virtual bool equals(const iDelegate1* other) const = 0;
};

template <class T, class R>
class MethodDelegate0 : public iDelegate0<R>
{
public:
    using TMethod = R (T::*)();
    MethodDelegate0(T* target, TMethod method) : mTarget(target), mMethod(method) {}
    R invoke() override { return (mTarget->*mMethod)(); }
    bool equals(const iDelegate0<R>* other) const override
    {
        const auto* same = dynamic_cast<const MethodDelegate0*>(other);
        return same && typeid(*other) == typeid(*this) && same->mTarget == mTarget && same->mMethod == mMethod;
    }

private:
    T* mTarget;
    TMethod mMethod;
};

template <class T, class R, class A>
class MethodDelegate1 : public iDelegate1<R, A>
{
public:
    using TMethod = R (T::*)(A);
    MethodDelegate1(T* target, TMethod method) : mTarget(target), mMethod(method) {}
    R invoke(A argument) override { return (mTarget->*mMethod)(argument); }
    bool equals(const iDelegate1<R, A>* other) const override
    {
        const auto* same = dynamic_cast<const MethodDelegate1*>(other);
        return same && typeid(*other) == typeid(*this) && same->mTarget == mTarget && same->mMethod == mMethod;
    }

private:
    T* mTarget;
    TMethod mMethod;
};

template <class T, class R, class A>
iDelegate1<R, A>* MakeDelegate(T* target, R (T::*method)(A))
{
    return new MethodDelegate1<T, R, A>(target, method);
}

template <class T, class R>
iDelegate0<R>* MakeDelegate(T* target, R (T::*method)())
{
    return new MethodDelegate0<T, R>(target, method);
}

// The list handling both event forms share; TDelegate is the delegate interface.
template <class TDelegate>
class EventCore
{
public:
    EventCore() = default;
    EventCore(const EventCore&) = delete;
    EventCore& operator=(const EventCore&) = delete;
    ~EventCore()
    {
        clear();
        DeleteAll(mRetired);
    }

    // The event owns the delegate from now on.
    void Subscribe(TDelegate* delegate)
    {
        if (delegate)
            (mFiring ? mJoining : mDelegates).push_back(delegate);
    }

    void clear()
    {
        mDeferred.clear();
        if (mFiring)
        {
            mRetired.splice(mRetired.end(), mDelegates);
            mRetired.splice(mRetired.end(), mQueue);
            mRetired.splice(mRetired.end(), mJoining);
            return;
        }
        DeleteAll(mDelegates);
        DeleteAll(mQueue);
        DeleteAll(mJoining);
    }

    bool empty() const { return mDelegates.empty() && mQueue.empty() && mJoining.empty(); }

protected:
    bool IsFiring() const { return mFiring; }

    // Runs call(delegate) on every subscriber once, in order, then the firings asked for
    // meanwhile, each with its own call.
    template <class TCall>
    void Fire(TCall call)
    {
        mFiring = true;
        RunFiring(call);
        while (!mDeferred.empty())
        {
            const std::function<void()> next = std::move(mDeferred.front());
            mDeferred.pop_front();
            next();
        }
        mFiring = false;
        DeleteAll(mRetired);
    }

    // Queues a firing behind the running one.
    template <class TCall>
    void Defer(TCall call)
    {
        mDeferred.push_back([this, call]() mutable { RunFiring(call); });
    }

private:
    template <class TCall>
    void RunFiring(TCall& call)
    {
        mQueue.swap(mDelegates);
        while (!mQueue.empty())
        {
            TDelegate* delegate = mQueue.front();
            // The node itself moves back, so a firing allocates nothing.
            mDelegates.splice(mDelegates.end(), mQueue, mQueue.begin());
            call(delegate);
        }
        // Subscribed during this firing: called from the next one, after everybody older.
        mDelegates.splice(mDelegates.end(), mJoining);
    }

    static void DeleteAll(std::list<TDelegate*>& delegates)
    {
        for (TDelegate* delegate : delegates)
            delete delegate;
        delegates.clear();
    }

    std::list<TDelegate*> mQueue;     // not yet called in the running firing
    std::list<TDelegate*> mDelegates; // subscribers, in subscription order
    std::list<TDelegate*> mJoining;   // subscribed during the running firing
    std::list<TDelegate*> mRetired;   // cleared during a firing: deleted when it ends
    std::deque<std::function<void()>> mDeferred;
    bool mFiring = false;
};

template <class R>
class Event0 : public EventCore<iDelegate0<R>>
{
public:
    // The bool form answers the last subscriber's result, false without subscribers or when
    // the firing had to wait behind a running one.
    R operator()()
    {
        const auto ignoring = [](iDelegate0<R>* delegate) { delegate->invoke(); };
        if (this->IsFiring())
        {
            this->Defer(ignoring);
            return R();
        }
        if constexpr (std::is_void_v<R>)
            this->Fire(ignoring);
        else
        {
            R last{};
            this->Fire([&last](iDelegate0<R>* delegate) { last = delegate->invoke(); });
            return last;
        }
    }
};

template <class R, class A>
class Event1 : public EventCore<iDelegate1<R, A>>
{
public:
    R operator()(A argument)
    {
        const auto ignoring = [argument](iDelegate1<R, A>* delegate) { delegate->invoke(argument); };
        if (this->IsFiring())
        {
            this->Defer(ignoring);
            return R();
        }
        if constexpr (std::is_void_v<R>)
            this->Fire(ignoring);
        else
        {
            R last{};
            this->Fire([&last, &argument](iDelegate1<R, A>* delegate) { last = delegate->invoke(argument); });
            return last;
        }
    }
};
