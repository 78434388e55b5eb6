// TTextEdit keys: characters typed, editing keys, Tab and paste.
#include <algorithm>

#include "ox/event.h"
#include "ox/message.h"
#include "ox/textedit.h"
#include "ox/textgraphic.h"
#include "ox/windowmanager.h"

namespace VT51 {

namespace {

// Control characters 0 to 31 are dropped by OnChar and filtered out of a paste.
constexpr uint32_t kLastControlChar = 31;
constexpr uint32_t kLastAscii = 127;
constexpr int kKeyV = 86;
// OnKeyDown turns away codes above this one before it looks for a paste.
constexpr int kKeyZ = 90;
constexpr unsigned kShiftBit = 1;

bool Contains(const str& set, uint32_t c)
{
    return c != 0 && set.find(c) >= 0;
}

bool HasNonAscii(const str& text)
{
    for (int i = 0, n = text.length_u(); i < n; ++i)
        if (text[i] > kLastAscii)
            return true;
    return false;
}

} // namespace

// Decides whether a key may go ahead. Only kPrintable, kEditKey and kPaste can answer true here;
// kEnter, kTab and kRejected reach the default and answer false, which also ends the nested
// kRejected call after one level.
bool TTextEdit::KeyHit(EKeyType kind, int character)
{
    switch (kind)
    {
    case kPrintable: {
        // With mMaxLength 10, a text of 9 characters takes one more and a text of 10 takes none.
        const bool fits = unsigned(mText.length_u()) < mMaxLength;
        const bool drawable = !mGraphic || mGraphic->IsCodePointPrintable(uint32_t(character), true);
        if (fits && drawable)
            return true;
        KeyHit(kRejected, int(static_cast<signed char>(character)));
        return false;
    }
    case kEditKey:
    case kPaste: return true;
    default: return false;
    }
}

bool TTextEdit::DispatchKey(EKeyType kind, const str& text)
{
    return KeyHit(kind, int(text[0]));
}

bool TTextEdit::OnChar(const str& text)
{
    // A hidden or disabled entry that kept the focus types nothing: the keys go on to its dialog.
    if (!mActive || !IsEnabledSimple())
        return false;
    const uint32_t c = text[0];
    const auto code = int32_t(c);
    if (code == TEvent::kEscape)
        return false; // the dialog's cancel button takes it
    bool handled = true;
    if (code == TEvent::kEnter)
    {
        if (!KeyHit(kEnter, code))
            return false; // the dialog's default button takes it
    }
    else if (code == TEvent::kTab)
    {
        if (!KeyHit(kTab, code))
        {
            FocusNextEntry();
            return false;
        }
    }
    else if (code == TEvent::kBackspace)
    {
        // Nothing stands before the cursor, so KeyHit's answer to kRejected decides; a false
        // leaves the key unhandled and posts no change.
        if (mCursor == 0)
            handled = KeyHit(kRejected, code);
        else if (KeyHit(kEditKey, code))
            Backspace();
        else
            return false;
    }
    else if (c <= kLastControlChar || Contains(mIgnore, c))
    {
        // Dropped, but the key counts as handled.
    }
    else if (c > kLastAscii && !mUtf8 && !mPassword)
    {
        return false;
    }
    else
    {
        // KeyHit checks length and glyph before mText is touched, so a refused character leaves
        // text and cursor as they were.
        if (!KeyHit(kPrintable, code))
            return false;
        // With the text abd and the cursor at 2, typing c joins ab, c and d into abcd, and the
        // cursor moves to 3.
        mText = mText.substr(0, mCursor) + str(c) + mText.substr(mCursor);
        ++mCursor;
        UpdateText();
    }
    if (!handled)
        return false;
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->PostWindowMessage(new TMessage(TMessage::kTextEditChanged, GetName()));
    return true;
}

bool TTextEdit::OnKeyDown(signed char key, unsigned modifiers)
{
    CheckRegistration();
    if (!IsEnabledSimple())
        return false;
    const int code = key;
    const int length = mText.length_u();
    if (code == TEvent::kLeft || code == TEvent::kRight)
    {
        const bool left = code == TEvent::kLeft;
        // The cursor ranges from 0 to length, the last place being behind the final character.
        if (left ? mCursor == 0 : mCursor >= length)
        {
            KeyHit(kRejected, code);
            return true;
        }
        if (KeyHit(kEditKey, code))
        {
            mCursor += left ? -1 : 1;
            UpdateText();
            return true;
        }
    }
    else if (code == TEvent::kDelete)
    {
        if (mCursor < length)
        {
            // The character behind the cursor goes and the cursor stays: abcd with the cursor at 1
            // becomes acd.
            mText = mText.substr(0, mCursor) + mText.substr(mCursor + 1);
            UpdateText();
        }
        else
        {
            KeyHit(kRejected, code);
        }
        return true;
    }
    else if (code > kKeyZ)
    {
        // The arrows and Delete are tested earlier, so this cut cannot swallow them whatever their
        // codes are.
        return false;
    }
    else if ((code == TEvent::kPaste || (code == kKeyV && (modifiers & 2))) && KeyHit(kPaste, code))
    {
        str pasted = ClipboardText();
        // An empty clipboard, or non-ASCII text in an entry without mUtf8, falls through to the
        // last return; for Ctrl+V that answers false, as modifier bit 2 is set.
        if (!pasted.empty() && (mUtf8 || !HasNonAscii(pasted)))
        {
            // The cut comes before the filter, so dropped characters use up the limit: with a
            // limit of 5, a, tab, b, tab, c, d is cut after c and keeps abc. The bound 0x7FFFFFFF
            // stops a huge limit from turning negative as an int.
            pasted = pasted.substr(0, int(std::min<unsigned>(mMaxLength, 0x7FFFFFFF)));
            str kept;
            for (int i = 0, n = pasted.length_u(); i < n; ++i)
            {
                const uint32_t c = pasted[i];
                if (c > kLastControlChar && !Contains(mIgnore, c))
                    kept = kept + c;
            }
            // A paste replaces the whole text instead of going in at the cursor; if the filter
            // kept nothing, the entry ends up empty.
            SetText(str());
            if (!kept.empty())
            {
                KeyHit(kPrintable, ' ');
                SetText(kept);
            }
            return true;
        }
    }
    // Plain keys stop here; Ctrl and Alt combinations go on to the dialog's hot keys.
    return (modifiers & ~kShiftBit & 0xEu) == 0;
}

} // namespace VT51
