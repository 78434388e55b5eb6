/*
 * Turns touch lists into mouse events by following one finger at a time. ProcessTouches remembers
 * the finger in mTrackedTouch, where 0 means none, and sends at most one event per call through
 * Send. Send also keeps the last position, for a finger that disappears without an end.
 */
#include "ox/touch.h"

#include "ox/platform.h"
#include "ox/platformdata.h"

namespace VT51 {

TTouchToMouse* TTouchToMouse::GetInstance()
{
    static TTouchToMouse sInstance;
    return &sInstance;
}

bool TTouchToMouse::Send(uint32_t type, int32_t x, int32_t y, uint32_t time)
{
    // Stored before the platform check, so the position is current even if the event cannot be
    // delivered.
    mLastX = x;
    mLastY = y;
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform || !platform->GetPlatformData())
        return false;
    TEvent event = MakeTEvent(type, 0, TPoint(x, y), 0);
    event.time = time;
    return platform->GetPlatformData()->SendEvent(event);
}

bool TTouchToMouse::ProcessTouches(const TOxList<TEvent::TTouchInfo>& constTouches)
{
    // The list interface walks through iterator objects, which need a mutable list.
    auto& touches = const_cast<TOxList<TEvent::TTouchInfo>&>(constTouches);

    if (mTrackedTouch != 0)
    {
        bool present = false;
        for (auto it = touches.GetIter(); it.HasNext();)
            if (it.GetNext()->touchId == mTrackedTouch)
            {
                present = true;
                break;
            }
        // Example: touch 7 goes down at (10, 20) and moves to (15, 20); a list without 7 then
        // sends mouse-up at (15, 20).
        if (!present)
        {
            // The finger vanished (or the application resigned): release where it was last, now.
            mTrackedTouch = 0;
            return Send(TEvent::kMouseUp, mLastX, mLastY, 0);
        }
    }

    for (auto it = touches.GetIter(); it.HasNext();)
    {
        const TEvent::TTouchInfo& touch = *it.GetNext();
        // While one finger is tracked, a second one that begins is ignored.
        if (mTrackedTouch == 0 && touch.phase == TEvent::kBegan)
        {
            mTrackedTouch = touch.touchId;
            return Send(TEvent::kMouseDown, touch.x, touch.y, touch.time);
        }
        if (touch.touchId != mTrackedTouch)
            continue;
        if (touch.phase == TEvent::kMoved)
            return Send(TEvent::kMouseMove, touch.x, touch.y, touch.time);
        if (touch.phase == TEvent::kEnded || touch.phase == TEvent::kCancelled)
        {
            mTrackedTouch = 0;
            return Send(TEvent::kMouseUp, touch.x, touch.y, touch.time);
        }
    }
    return false;
}

} // namespace VT51
