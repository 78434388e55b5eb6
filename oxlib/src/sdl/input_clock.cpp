#include "sdl/input_clock.h"

#include <SDL2/SDL_syswm.h>

namespace VT51 {

namespace {

// A window system clock that jumps (the server restarted) is learned afresh.
constexpr int32_t kLargestReadDelayMs = 10000;
// The window system's events looked at before a tick handles any: enough for the input of a slow
// frame.
constexpr int kQueueLook = 64;

} // namespace

void TInputClock::Enable()
{
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void TInputClock::LearnFromQueue(uint32_t now)
{
    SDL_PumpEvents();
    SDL_Event queued[kQueueLook];
    const int count = SDL_PeepEvents(queued, kQueueLook, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT);
    uint32_t stamp = 0;
    bool leftButton = false;
    for (int i = 0; i < count; ++i)
        if (ReadStamp(queued[i], stamp, leftButton))
            Learn(stamp, now);
}

void TInputClock::Observe(const SDL_Event& event, uint32_t now)
{
    // The window system's event comes right before the event SDL makes of it: a remembered
    // stamp belongs to the next event only.
    if (event.type != SDL_SYSWMEVENT)
    {
        if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
            mButtonWaiting = false;
        return;
    }
    mButtonWaiting = false;
    uint32_t stamp = 0;
    bool leftButton = false;
    if (!ReadStamp(event, stamp, leftButton))
        return;
    Learn(stamp, now);
    if (leftButton)
        RememberButton(stamp);
}

bool TInputClock::ReadStamp(const SDL_Event& event, uint32_t& stamp, bool& leftButton)
{
    leftButton = false;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    switch (x.type)
    {
    case ButtonPress:
    case ButtonRelease:
        stamp = uint32_t(x.xbutton.time);
        leftButton = x.xbutton.button == Button1;
        return true;
    case MotionNotify: stamp = uint32_t(x.xmotion.time); return true;
    case KeyPress:
    case KeyRelease: stamp = uint32_t(x.xkey.time); return true;
    default: return false;
    }
#else
    (void)event;
    (void)stamp;
    return false;
#endif
}

uint32_t TInputClock::ButtonTime(const SDL_Event& event)
{
    return TakeButton(event.button.timestamp);
}

void TInputClock::Learn(uint32_t stamp, uint32_t now)
{
    const uint32_t offset = now - stamp;
    const int32_t change = int32_t(offset - mOffset);
    if (!mHaveOffset || change < 0 || change > kLargestReadDelayMs)
        mOffset = offset;
    mHaveOffset = true;
}

void TInputClock::RememberButton(uint32_t stamp)
{
    mButtonWaiting = true;
    mButtonStamp = stamp;
}

uint32_t TInputClock::TakeButton(uint32_t read)
{
    uint32_t made = read;
    if (mButtonWaiting && mHaveOffset)
    {
        mButtonWaiting = false;
        const uint32_t stamped = mButtonStamp + mOffset;
        made = int32_t(read - stamped) < 0 ? read : stamped;
    }
    // The player made the buttons in the order they come. A better offset learned between two of
    // them (the first read late, before a quicker read taught the clock) would time the second
    // before the first: a quick double click would seem to go back in time.
    if (mHaveButton && int32_t(made - mLastButton) < 0)
        made = mLastButton;
    mHaveButton = true;
    mLastButton = made;
    return made;
}

} // namespace VT51
