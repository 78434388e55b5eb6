// TApplication: the application loop of this platform. It starts SDL, tells the delegate that
// launching finished, and then runs ticks: SDL's events become the life-cycle messages
// (focus gained or window restored: became active; focus lost or minimised: will resign
// active; quit, or the main window's close request: will terminate; low memory: memory
// warning), touches (mouse and fingers) and keyboard edits, and the delayed calls that are due
// run. Tests drive it tick by tick.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "sdl/gl_view_controller.h"
#include "sdl/input_clock.h"

namespace VT51 {

class TAppDelegate;

class TApplication
{
public:
    explicit TApplication(TAppDelegate* delegate);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The running application; null when there is none.
    static TApplication* GetInstance() { return sInstance; }

    // Starts SDL's video and events, tells the delegate that launching finished, then that the
    // application became active (as a platform does on launch). False when video cannot start.
    bool Launch();
    // One pass: every pending SDL event, then the delayed calls due by now.
    void Tick();
    // Ticks until terminated, waiting for events or the next due call in between; answers the
    // exit status.
    int Run();
    // The loop for a whole program: the allocator keeps freed memory (KeepFreedMemoryForReuse),
    // then launch, run, SDL shut-down.
    static int Main(int argc, char** argv, TAppDelegate* delegate);

    // Calls fn(target) once after the delay (from now on the platform clock).
    void PerformAfterDelay(void (*fn)(void*), void* target, double seconds);
    void CancelDelayedCalls(void* target);
    bool HasDelayedCalls() const { return !mDelayedCalls.empty(); }

    // Ends the application: "will terminate" reaches the delegate once, and the loop stops
    // with the status.
    void Terminate(int status);
    bool IsTerminated() const { return mTerminated; }
    int GetExitStatus() const { return mExitStatus; }
    TAppDelegate* GetDelegate() const { return mDelegate; }
    bool IsActive() const { return mActive; }

    // Handles one SDL event as the loop does (tests inject events through SDL_PushEvent too).
    void HandleEvent(const SDL_Event& event);

private:
    struct TDelayedCall
    {
        uint32_t due;
        void (*fn)(void*);
        void* target;
    };
    void BecomeActive();
    void ResignActive();
    // Delivers a phase of the followed touch at a window position (a press only when it lands
    // on the logical screen); a press starts the touch, an end finishes it.
    void Track(TPlatformTouch::EPhase phase, float windowX, float windowY, uint32_t timestampMs);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void RunDueCalls();

    static TApplication* sInstance;
    TAppDelegate* mDelegate;
    std::vector<TDelayedCall> mDelayedCalls;
    // The calls due in this pass, kept from pass to pass so that the frame call that is due
    // every frame allocates nothing.
    std::vector<TDelayedCall> mDueCalls;
    bool mLaunched = false;
    bool mActive = false;
    bool mTerminated = false;
    int mExitStatus = 0;

    // The view takes one touch at a time: the first finger (or the mouse) down is followed until
    // it lifts; other fingers are not delivered meanwhile.
    bool mTouchDown = false;
    TInputClock mInputClock; // when the mouse's presses and releases were made
    bool mTouchIsMouse = false;
    SDL_FingerID mFinger = 0;
    uint32_t mTouchId = 0;
    uint32_t mNextTouchId = 2;
};

// Touch id of the mouse.
constexpr uint32_t kMouseTouchId = 1;

// The debug lines of the two ways the program is asked to end from outside.
inline constexpr const char* kQuitLine = "The system asked the application to quit.";
inline constexpr const char* kWindowCloseLine = "The window was asked to close: the application ends.";

} // namespace VT51
