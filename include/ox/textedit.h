// TTextEdit: the one-line text entry ("TextEdit" in layout scripts). A text window that keeps
// its own text and cursor, shows the text (or one "*" per character for a password) with a
// blinking cursor while it has the focus, edits it from character and key events, limits its
// length, drops unwanted characters, pastes from the clipboard (replacing the whole text), moves
// the focus among the entries of its dialog with Tab, drives the on-screen keyboard, and posts a
// kTextEditChanged message named after it after every handled character.
//
// Every decision about a key goes through KeyHit, so a subclass can refuse keys, take Enter and
// Tab, or play sounds:
//   bool TNameEntry::KeyHit(EKeyType kind, int character) {
//       if (kind == kEnter) { Submit(); return true; }       // Enter handled here
//       if (kind == kRejected) PlayBuzz();                    // a refused key
//       return TTextEdit::KeyHit(kind, character);
//   }
//
// Style keys: "label" (the initial text, as written), "password", "length" (10), "ignore"
// (characters silently dropped), "utf8" (true: characters above 127 allowed), and the text
// window's keys.
#pragma once

#include <memory>
#include <vector>

#include "ox/clock.h"
#include "ox/text.h"

namespace VT51 {

class TTextEdit : public TText
{
    OX_DYNAMIC_CLASS(TTextEdit, TText)

    enum EKeyType
    {
        kPrintable = 0,
        kEditKey = 1, // backspace, cursor left and right
        kEnter = 2,
        kTab = 3,
        kPaste = 4,
        kRejected = 5, // a notice that a key was refused
    };

    TTextEdit();
    ~TTextEdit() override;

    bool OnNewParent() override;
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnChar(const str& text) override;
    bool OnKeyDown(signed char key, unsigned modifiers) override;
    void OnSetFocus(TWindow* previous) override;
    void OnLoseFocus(TWindow* next) override;
    // The text becomes the string (length and filters apply to typing and pasting only); the
    // cursor goes to its end.
    void SetText(const str& text) override;
    // The edited text (never the password's asterisks).
    str GetText() override;

    // Whether a key may act; kinds 0, 1 and 4 are decided here, 2, 3 and 5 answer false.
    virtual bool KeyHit(EKeyType kind, int character);
    // KeyHit with the kind and the text's first character.
    bool DispatchKey(EKeyType kind, const str& text);

    void SetPassword(bool password);
    void SetIgnoreChars(const str& characters) { mIgnore = characters; }
    void SetMaxLength(unsigned length) { mMaxLength = length; }
    unsigned GetMaxLength() const { return mMaxLength; }
    void SetUtf8(bool allowed) { mUtf8 = allowed; }
    // While inactive, characters are refused and no cursor is shown.
    void SetActive(bool active) { mActive = active; }
    int GetCursor() const { return mCursor; }
    // Removes the character before the cursor.
    void Backspace();
    // Rebuilds the shown text: the text or asterisks, and the blinking cursor while focused.
    void UpdateText();
    // Joins the entry list of the dialog (for Tab) and starts blinking.
    void CheckRegistration();
    void Unregister();

protected:
    // The text a paste inserts.
    virtual str ClipboardText() const;
    // Moves the focus to the next enabled entry of the dialog after this one.
    void FocusNextEntry();

    using TEntryList = std::vector<TTextEdit*>;

    unsigned mMaxLength = 10;
    std::shared_ptr<TEntryList> mEntries;
    str mText;
    int mCursor = 0;
    bool mActive = true;
    bool mUtf8 = false;
    bool mPassword = false;
    bool mCursorShown = false;
    str mIgnore;
    TClockPtr mBlinkClock;
    bool mFocused = false;
};

} // namespace VT51
