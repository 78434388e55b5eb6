// TCustomTextEdit: the game's one-line text field ("TextEdit" in every layout). The engine's text
// entry, plus: with "clearinitial" the initial text goes on the first typed key or tap (that tap does
// nothing else); every accepted character plays one of the four typing sounds; and the window
// named by "enablewindow" (a confirm button, say) in the same dialog shows only while the field
// holds text.
// Style keys: "clearinitial" (false), "enablewindow" (""), and the engine entry's.
#pragma once

#include "ox/random.h"
#include "ox/str.h"
#include "ox/textedit.h"

class TCustomTextEdit : public VT51::TTextEdit
{
    OX_DYNAMIC_CLASS(TCustomTextEdit, VT51::TTextEdit)

    static constexpr const char* kTypeName = "TextEdit";
    // Filled with 1..4.
    static constexpr const char* kTypingSound = "audio/sfx/menu/sfx_typing_%02d";

    void Init(VT51::TWindowStyle& style) override;
    // The first tap of a field that clears its initial text only clears it (and is taken).
    bool OnMouseUp(const VT51::TPoint& point) override;
    bool KeyHit(EKeyType kind, int character) override;

    // Shows the enable window when the text's length plus delta is above 0, else hides it.
    void TestEnable(int delta);

    bool IsCleared() const { return mCleared; }
    const VT51::str& GetEnableWindowName() const { return mEnableWindow; }

private:
    void ClearInitialText();
    void PlayTypingSound();

    // Only picks typing sounds; the engine's default seed.
    VT51::TRandom mRandom;
    bool mCleared = true;
    VT51::str mEnableWindow;
};
