// The event record through which the platform layer reaches the game: mouse, key, character,
// activation, touch-list and memory-warning events. Copies share the touch list.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>

#include "ox/oxlist.h"
#include "ox/rect.h"
#include "ox/str.h"

namespace VT51 {

struct TEvent
{
    // Event types made by the platform layer. Other numbers (0 quit, 5 mouse leave, 13
    // display-mode change) are interpreted by the game hook and the window manager.
    enum EType : uint32_t
    {
        kQuit = 0,
        kMouseDown = 1,
        kExtendedMouse = 2, // message: the extended event's number (1: a right-button click)
        kMouseUp = 3,
        kMouseMove = 4,
        kMouseLeave = 5,
        kKeyDown = 7,
        kKeyUp = 8,
        kChar = 9,
        kActivate = 12,
        kDisplayModeChange = 13,
        kTouches = 14,
        kMemoryWarning = 15,
    };

    // Key codes. The device has no cursor, function or modifier keys: those codes are all the
    // lowest 32-bit value, which no typed character produces.
    static constexpr int32_t kEnter = 13;
    static constexpr int32_t kEscape = 14;
    static constexpr int32_t kBackspace = 127;
    static constexpr int32_t kUp = INT32_MIN;
    static constexpr int32_t kDown = INT32_MIN;
    static constexpr int32_t kLeft = INT32_MIN;
    static constexpr int32_t kRight = INT32_MIN;
    static constexpr int32_t kTab = INT32_MIN;
    static constexpr int32_t kPageUp = INT32_MIN;
    static constexpr int32_t kPageDown = INT32_MIN;
    static constexpr int32_t kDelete = INT32_MIN;
    static constexpr int32_t kPaste = INT32_MIN;
    static constexpr int32_t kShiftKey = INT32_MIN;
    static constexpr int32_t kAltKey = INT32_MIN;
    static constexpr int32_t kControlKey = INT32_MIN;
    static constexpr int32_t kFnBase = INT32_MIN;

    // Touch phases.
    enum EPhase : int32_t
    {
        kBegan = 0,
        kMoved = 1, // moved or stationary
        kEnded = 2,
        kCancelled = 3,
    };

    // One finger in a touch-list event.
    struct TTouchInfo
    {
        uint32_t touchId = 0; // stable while the finger is down
        uint32_t time = 0;    // ms on the engine clock (TPlatform::GetTime)
        int32_t phase = kBegan;
        int32_t x = 0; // logical view coordinates
        int32_t y = 0;
    };
    using TTouchList = TOxList<TTouchInfo>;

    uint32_t type = 0;
    uint32_t message = 0; // key code, or 1 / 0 for activation
    TPoint point;         // mouse position; (0, 0) for other events
    uint32_t extra = 0;
    std::shared_ptr<TTouchList> touches; // touch-list events only
    // When the input happened, in ms on the engine clock (TPlatform::GetTime): a mouse event
    // made from a touch carries the touch's time. 0: not known, taken as when it is handled.
    uint32_t time = 0;

    // A key's display name: "Enter", "Escape", "Backspace", ... "F1".."F12", or the character.
    static str GetKeyName(int32_t key);
};

// An event of the given values without a touch list.
TEvent MakeTEvent(uint32_t type, uint32_t message, const TPoint& point, uint32_t extra);

} // namespace VT51
