/*
 * Extends the engine's text entry with an initial text that vanishes on first use, typing sounds,
 * and a companion window shown only while there is text. Key presses go through KeyHit, which
 * clears the initial text if needed, lets the base class judge the key, and only then plays the
 * sound and updates the window.
 */
#include "menus/customtextedit.h"

#include "ox/event.h"
#include "ox/modalwindow.h"
#include "ox/sound.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"

using namespace VT51;

void TCustomTextEdit::Init(TWindowStyle& style)
{
    // True from the start when the style asks for no clearing, so the handlers need only this one
    // flag.
    mCleared = !style.GetBool("clearinitial", false);
    mEnableWindow = style.GetString("enablewindow", "");
    TTextEdit::Init(style);
}

void TCustomTextEdit::ClearInitialText()
{
    mCleared = true;
    SetText("");
}

bool TCustomTextEdit::OnMouseUp(const TPoint& point)
{
    if (!mCleared)
    {
        ClearInitialText();
        return true;
    }
    return TTextEdit::OnMouseUp(point);
}

bool TCustomTextEdit::KeyHit(EKeyType kind, int character)
{
    // The first typed key clears the initial text, before it is judged; Enter and Tab type
    // nothing (Enter confirms the name suggested).
    if (!mCleared && kind != kEnter && kind != kTab)
        ClearInitialText();
    const bool accepted = TTextEdit::KeyHit(kind, character);
    if (!accepted)
        return false;
    if (kind == kPrintable)
    {
        PlayTypingSound();
        TestEnable(+1);
    }
    else if (kind == kEditKey && character == TEvent::kBackspace)
    {
        // Told before the text changes: the character is about to go.
        TestEnable(-1);
    }
    return true;
}

void TCustomTextEdit::PlayTypingSound()
{
    const str name = str::getFormatted(kTypingSound, int(mRandom.RandRange(1, 4)));
    if (const TSoundPtr sound = TSound::Get(name, true))
        sound->Play(false, 0.0f);
}

void TCustomTextEdit::TestEnable(int delta)
{
    if (mEnableWindow.empty())
        return;
    TModalWindow* modal = FindParentModal();
    TWindow* window = modal ? modal->GetChildWindow(mEnableWindow, -1) : nullptr;
    if (!window)
        return;
    // The delta stands for the key being handled. Typing into an empty field gives 0 + 1, so the
    // window shows; Backspace on a single character gives 1 - 1 and hides it.
    window->SetFlag(kVisible, mText.length_u() + delta > 0);
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
}
