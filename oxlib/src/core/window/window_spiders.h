// Window visitors used by the window core.
#pragma once

#include "ox/modalwindow.h"
#include "ox/window.h"

namespace VT51 {

// Sends OnMouseLeave to every window of a subtree that is a mouse listener of the modal window
// (a window that becomes disabled must not keep a pressed or hovered look).
class TLeaveSpider : public TWindowSpider
{
public:
    explicit TLeaveSpider(TModalWindow* modal) : mModal(modal) {}
    bool Process(TWindow* window) override
    {
        if (mModal->IsMouseListener(window))
            window->OnMouseLeave();
        window->ForEachChild(this, false);
        return true;
    }

private:
    TModalWindow* mModal;
};

// The largest right and bottom edges of the visited windows.
class TGetLargest : public TWindowSpider
{
public:
    bool Process(TWindow* window) override
    {
        const TRect rect = window->GetRect();
        if (rect.right > mRight)
            mRight = rect.right;
        if (rect.bottom > mBottom)
            mBottom = rect.bottom;
        return true;
    }
    int32_t mRight = 0;
    int32_t mBottom = 0;
};

// Applies flags AND mask to each visited window through SetFlags (and to its subtree when
// recursive).
class TWindowClearFlags : public TWindowSpider
{
public:
    TWindowClearFlags(uint32_t mask, bool recursive) : mMask(mask), mRecursive(recursive) {}
    bool Process(TWindow* window) override
    {
        window->SetFlags(window->GetFlags() & mMask);
        if (mRecursive)
            window->ForEachChild(this, false);
        return true;
    }

private:
    uint32_t mMask;
    bool mRecursive;
};

} // namespace VT51
