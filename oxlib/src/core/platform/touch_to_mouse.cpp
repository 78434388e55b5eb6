#include "ox/touch.h"

#include "ox/platform.h"
#include "ox/platformdata.h"

namespace VT51 {

TTouchToMouse* TTouchToMouse::GetInstance()
{
    static TTouchToMouse sInstance;
    return &sInstance;
}

bool TTouchToMouse::Send(uint32_t type, int32_t x, int32_t y)
{
    mLastX = x;
    mLastY = y;
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform || !platform->GetPlatformData()) return false;
    return platform->GetPlatformData()->SendEvent(MakeTEvent(type, 0, TPoint(x, y), 0));
}

bool TTouchToMouse::ProcessTouches(const TOxList<TEvent::TTouchInfo>& constTouches)
{
    // The list interface walks through iterator objects, which need a mutable list.
    auto& touches = const_cast<TOxList<TEvent::TTouchInfo>&>(constTouches);

    if (mTrackedTouch != 0)
    {
        bool present = false;
        for (auto it = touches.GetIter(); it.HasNext();)
            if (it.GetNext()->touchId == mTrackedTouch) { present = true; break; }
        if (!present)
        {
            // The finger vanished (or the application resigned): release where it was last.
            mTrackedTouch = 0;
            return Send(TEvent::kMouseUp, mLastX, mLastY);
        }
    }

    for (auto it = touches.GetIter(); it.HasNext();)
    {
        const TEvent::TTouchInfo& touch = *it.GetNext();
        if (mTrackedTouch == 0 && touch.phase == TEvent::kBegan)
        {
            mTrackedTouch = touch.touchId;
            return Send(TEvent::kMouseDown, touch.x, touch.y);
        }
        if (touch.touchId != mTrackedTouch) continue;
        if (touch.phase == TEvent::kMoved) return Send(TEvent::kMouseMove, touch.x, touch.y);
        if (touch.phase == TEvent::kEnded || touch.phase == TEvent::kCancelled)
        {
            mTrackedTouch = 0;
            return Send(TEvent::kMouseUp, touch.x, touch.y);
        }
    }
    return false;
}

} // namespace VT51
