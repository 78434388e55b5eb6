// TInputClock: when the player made a mouse button press or release, on SDL's tick clock.
//
// SDL stamps an event when it reads it from the window system, and the loop reads events only
// between frames: a press made during a slow frame carries the frame's end, so two presses a
// quarter second apart can be read half a second apart. The X window system stamps each input
// when it is made, on its own clock. The clock learns the offset between that clock and SDL's
// ticks from every stamped event it sees (the smallest difference: an event is never read
// before it is made) and hands a button event the window system's stamp of the press or release
// SDL made it from. Without a window system that stamps its input (offscreen, tests), a button
// event keeps SDL's own stamp.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace VT51 {

class TInputClock
{
public:
    // Asks SDL for the window system's own events.
    static void Enable();

    // Learns from every window system event waiting in SDL's queue, read at the tick `now`,
    // before the tick handles any: the latest of them tells best how late the queue is read, and
    // a press read with them is timed as well as the release after it.
    void LearnFromQueue(uint32_t now);
    // Sees every event as it is read, at the tick `now`: learns from a window system event
    // (SDL_SYSWMEVENT) and remembers the stamp of a press or release of the left button for the
    // button event SDL makes of it, which comes next.
    void Observe(const SDL_Event& event, uint32_t now);
    // When the press or release of the left button that SDL made this event from was made: the
    // window system's stamp on SDL's ticks, else SDL's own stamp.
    uint32_t ButtonTime(const SDL_Event& event);

    // The learning itself, for a stamp of the window system's clock read at the tick `now`.
    void Learn(uint32_t stamp, uint32_t now);
    // A left button stamp for the next button event.
    void RememberButton(uint32_t stamp);
    // A remembered stamp on SDL's ticks, never later than SDL's stamp `read` and never earlier
    // than the button time handed before it.
    uint32_t TakeButton(uint32_t read);

private:
    // The window system's stamp of an input event, and whether it is the left button's.
    static bool ReadStamp(const SDL_Event& event, uint32_t& stamp, bool& leftButton);

    bool mHaveOffset = false;
    uint32_t mOffset = 0; // SDL's ticks minus the window system's clock
    bool mButtonWaiting = false;
    uint32_t mButtonStamp = 0;
    bool mHaveButton = false;
    uint32_t mLastButton = 0; // the button time handed last
};

} // namespace VT51
