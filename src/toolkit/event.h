// TEvent0 and TEvent1: subscriber lists that call their delegates in subscription order. A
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
class TDelegate0
{
public:
    virtual ~TDelegate0() = default;
    virtual R invoke() = 0;
    virtual bool equals(const TDelegate0* other) const = 0;
};

template <class R, class A>
class TDelegate1
{
public:
    virtual ~TDelegate1() = default;
    virtual R invoke(A argument) = 0;
    virtual bool equals(const TDelegate1* other) const = 0;
};

template <class T, class R>
class TMethodDelegate0 : public TDelegate0<R>
{
public:
    using TMethod = R (T::*)();
    TMethodDelegate0(T* target, TMethod method) : mTarget(target), mMethod(method) {}
    R invoke() override { return (mTarget->*mMethod)(); }
    bool equals(const TDelegate0<R>* other) const override
    {
        const auto* same = dynamic_cast<const TMethodDelegate0*>(other);
        return same && typeid(*other) == typeid(*this) && same->mTarget == mTarget && same->mMethod == mMethod;
    }

private:
    T* mTarget;
    TMethod mMethod;
};

template <class T, class R, class A>
class TMethodDelegate1 : public TDelegate1<R, A>
{
public:
    using TMethod = R (T::*)(A);
    TMethodDelegate1(T* target, TMethod method) : mTarget(target), mMethod(method) {}
    R invoke(A argument) override { return (mTarget->*mMethod)(argument); }
    bool equals(const TDelegate1<R, A>* other) const override
    {
        const auto* same = dynamic_cast<const TMethodDelegate1*>(other);
        return same && typeid(*other) == typeid(*this) && same->mTarget == mTarget && same->mMethod == mMethod;
    }

private:
    T* mTarget;
    TMethod mMethod;
};

template <class T, class R, class A>
TDelegate1<R, A>* MakeDelegate(T* target, R (T::*method)(A))
{
    return new TMethodDelegate1<T, R, A>(target, method);
}

template <class T, class R>
TDelegate0<R>* MakeDelegate(T* target, R (T::*method)())
{
    return new TMethodDelegate0<T, R>(target, method);
}

// The list handling both event forms share; TDelegate is the delegate interface.
template <class TDelegate>
class TEventCore
{
public:
    TEventCore() = default;
    TEventCore(const TEventCore&) = delete;
    TEventCore& operator=(const TEventCore&) = delete;
    ~TEventCore()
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
class TEvent0 : public TEventCore<TDelegate0<R>>
{
public:
    // The bool form answers the last subscriber's result, false without subscribers or when
    // the firing had to wait behind a running one.
    R operator()()
    {
        const auto ignoring = [](TDelegate0<R>* delegate) { delegate->invoke(); };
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
            this->Fire([&last](TDelegate0<R>* delegate) { last = delegate->invoke(); });
            return last;
        }
    }
};

template <class R, class A>
class TEvent1 : public TEventCore<TDelegate1<R, A>>
{
public:
    R operator()(A argument)
    {
        const auto ignoring = [argument](TDelegate1<R, A>* delegate) { delegate->invoke(argument); };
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
            this->Fire([&last, &argument](TDelegate1<R, A>* delegate) { last = delegate->invoke(argument); });
            return last;
        }
    }
};
