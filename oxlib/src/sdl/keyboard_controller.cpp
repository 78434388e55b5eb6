/*
 * Turns an edit of the keyboard field into key events for the game. ShouldChangeCharacters picks
 * one key from the replacement text, and SendKey sends it as three events, or none when there is
 * no platform data.
 */
#include "sdl/keyboard_controller.h"

#include "ox/handheld.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/utf8.h"

namespace VT51 {

namespace {

// The first UTF-16 code unit of a text (a high surrogate for characters beyond the BMP).
int32_t FirstCodeUnit(const str& text)
{
    // The text must not be empty, which the caller checks. U+1F600 gives 0xD800 + (0xF600 >> 10) =
    // 0xD83D; the low surrogate is not sent.
    const uint32_t codePoint = text[0];
    if (codePoint > 0xFFFF)
        return int32_t(0xD800 + ((codePoint - 0x10000) >> 10));
    return int32_t(codePoint);
}

} // namespace

void TKeyboardController::SendKey(int32_t key)
{
    TPlatform* platform = TPlatform::GetInstance();
    TPlatformData* data = platform ? platform->GetPlatformData() : nullptr;
    if (!data)
        return;
    data->SendEvent(MakeTEvent(TEvent::kKeyDown, uint32_t(key), TPoint(0, 0), 0));
    data->SendEvent(MakeTEvent(TEvent::kChar, uint32_t(key), TPoint(0, 0), 0));
    data->SendEvent(MakeTEvent(TEvent::kKeyUp, uint32_t(key), TPoint(0, 0), 0));
}

bool TKeyboardController::ShouldChangeCharacters(const str& replacement)
{
    if (!TPlatform::GetInstance())
    {
        oxWriteDbg("ERROR: Received text entry before Platform initialized.  This should be impossible.");
        return false;
    }
    // Only the first character counts: pasting "abc" sends just the a.
    int32_t key = replacement.empty() ? TEvent::kBackspace : FirstCodeUnit(replacement);
    if (key == 10)
    {
        THandheldPlatform::GetInstance()->HideKeyboard();
        key = TEvent::kEnter;
    }
    SendKey(key);
    return false;
}

} // namespace VT51
