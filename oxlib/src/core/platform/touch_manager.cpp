/*
 * Keeps the list of touch handlers and cancels the touches in progress whenever a handler joins or
 * leaves. Handlers enrol in their constructor and leave in their destructor, through one shared
 * manager. Changes wait in two pending lists until UpdateRegisteredTouchHandlers moves them into
 * mHandlers.
 */
#include "ox/touch.h"

#include <algorithm>

namespace VT51 {

namespace {

bool Contains(const std::vector<TTouchHandler*>& list, const TTouchHandler* handler)
{
    return std::find(list.begin(), list.end(), handler) != list.end();
}

void Erase(std::vector<TTouchHandler*>& list, const TTouchHandler* handler)
{
    list.erase(std::remove(list.begin(), list.end(), handler), list.end());
}

} // namespace

TTouchManager* TTouchManager::GetInstance()
{
    static TTouchManager sInstance;
    return &sInstance;
}

void TTouchManager::RegisterTouchHandler(TTouchHandler* handler)
{
    if (!handler)
        return;
    InvalidateAllTouches();
    if (Contains(mHandlers, handler))
        return;
    if (!Contains(mPendingAdditions, handler))
        mPendingAdditions.push_back(handler);
}

void TTouchManager::UnregisterTouchHandler(TTouchHandler* handler)
{
    if (!handler)
        return;
    InvalidateAllTouches();
    if (!Contains(mHandlers, handler))
    {
        // Not active yet, so dropping the pending addition is enough.
        Erase(mPendingAdditions, handler);
        return;
    }
    if (!Contains(mPendingRemovals, handler))
        mPendingRemovals.push_back(handler);
}

// Only sets the flag: the phase stays and no handler is told. InvalidateAllTouches later skips
// such a touch.
void TTouchManager::InvalidateTouch(uint32_t touchId)
{
    for (TTouch& touch : mTouches)
        if (touch.touchId == touchId)
        {
            touch.invalidated = true;
            return;
        }
}

void TTouchManager::InvalidateAllTouches()
{
    // Indexes, not iterators: a handler told about a cancelled touch may register or unregister
    // handlers, and those changes only reach the pending lists.
    for (size_t i = 0; i < mTouches.size(); ++i)
    {
        if (mTouches[i].invalidated)
            continue;
        // Set before any handler runs: a handler that registers another one re-enters this method,
        // and the flag keeps it from cancelling the same touch again.
        mTouches[i].invalidated = true;
        mTouches[i].phase = TEvent::kCancelled;
        UpdateRegisteredTouchHandlers();
        const TTouch touch = mTouches[i];
        // A nested call may flush the pending lists and change mHandlers, so the loop walks a copy
        // and checks the real lists before calling. A touch nobody captured matches no handler.
        const std::vector<TTouchHandler*> handlers = mHandlers;
        for (TTouchHandler* handler : handlers)
            if (handler == touch.capturedBy && Contains(mHandlers, handler) && !Contains(mPendingRemovals, handler))
                handler->HandleCaptured(touch);
        UpdateRegisteredTouchHandlers();
    }
}

void TTouchManager::UpdateRegisteredTouchHandlers()
{
    for (TTouchHandler* handler : mPendingAdditions)
        mHandlers.push_back(handler);
    mPendingAdditions.clear();
    for (TTouchHandler* handler : mPendingRemovals)
        Erase(mHandlers, handler);
    mPendingRemovals.clear();
}

TTouchHandler::TTouchHandler()
{
    TTouchManager::GetInstance()->RegisterTouchHandler(this);
}

TTouchHandler::~TTouchHandler()
{
    TTouchManager* manager = TTouchManager::GetInstance();
    manager->UnregisterTouchHandler(this);
    // A destroyed handler must not stay reachable through the lists or captured touches.
    manager->UpdateRegisteredTouchHandlers();
    for (TTouch& touch : manager->GetTouches())
        if (touch.capturedBy == this)
            touch.capturedBy = nullptr;
}

} // namespace VT51
