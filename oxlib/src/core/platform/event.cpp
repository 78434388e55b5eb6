#include "ox/event.h"

namespace VT51 {

TEvent MakeTEvent(uint32_t type, uint32_t message, const TPoint& point, uint32_t extra)
{
    TEvent event;
    event.type = type;
    event.message = message;
    event.point = point;
    event.extra = extra;
    return event;
}

str TEvent::GetKeyName(int32_t key)
{
    // Tested in this order: on a device without cursor and modifier keys, several names share
    // one code and the first wins.
    static const struct
    {
        int32_t key;
        const char* name;
    } kNames[] = {
        {kEnter, "Enter"},
        {kEscape, "Escape"},
        {kTab, "Tab"},
        {kBackspace, "Backspace"},
        {kUp, "Up"},
        {kDown, "Down"},
        {kLeft, "Left"},
        {kRight, "Right"},
        {kPaste, "Paste"},
        {kPageUp, "PageUp"},
        {kPageDown, "PageDown"},
        {kShiftKey, "ShiftKey"},
        {kControlKey, "ControlKey"},
        {kAltKey, "AltKey"},
        {kDelete, "Delete"},
    };
    for (const auto& entry : kNames)
        if (entry.key == key)
            return str(entry.name);
    const int64_t fromFnBase = int64_t(key) - int64_t(kFnBase);
    if (fromFnBase >= 0 && fromFnBase <= 11)
        return str::getFormatted("F%d", int(fromFnBase + 1));
    return str(uint32_t(key));
}

} // namespace VT51
