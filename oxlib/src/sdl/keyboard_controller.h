// TKeyboardController: the keyboard field's delegate. Every edit of the field becomes a
// key-down, a character and a key-up event for the game; the field's own text never changes.
#pragma once

#include <cstdint>

#include "ox/event.h"
#include "ox/str.h"

namespace VT51 {

class TKeyboardController
{
public:
    // An edit replacing the selection with the text: empty is Backspace (127), a line feed is
    // Done (hides the keyboard, Enter 13), otherwise the first UTF-16 unit of the text. Answers
    // false: the edit itself is refused.
    static bool ShouldChangeCharacters(const str& replacement);
    // Key down, character and key up of one key.
    static void SendKey(int32_t key);
};

} // namespace VT51
