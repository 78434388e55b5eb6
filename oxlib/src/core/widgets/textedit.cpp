// TTextEdit: the entry's text, its display with the blinking cursor, focus and the entry list.
#include "ox/textedit.h"

#include <algorithm>

#include "ox/handheld.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/textgraphic.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"

namespace VT51 {

namespace {

constexpr int kBlinkPeriodMs = 800;
constexpr int kCursorHiddenMs = 400; // the cursor shows in the rest of each period
// Four refreshes fit into one blink period, enough to catch both halves of it.
constexpr int kRedisplayMs = 200;

// Typed text shows as written: markup characters are escaped so they are not read as tags.
str Escaped(const str& text)
{
    str out;
    for (int i = 0, n = text.length_u(); i < n; ++i)
    {
        const uint32_t c = text[i];
        // The backslash needs escaping as well, being the escape character itself: a<b becomes
        // a\<b.
        if (c == '<' || c == '\\')
            out += "\\";
        out = out + c;
    }
    return out;
}

// The entry's own text among the dialog's windows, depth first, children newest first: the
// first other entry whose list does not yet hold `entry`.
TTextEdit* FindListedEntry(TWindow* window, const TTextEdit* entry,
                           const std::vector<TTextEdit*>* (*listOf)(TTextEdit*))
{
    for (TWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
    {
        if (TTextEdit* other = oxClassCast<TTextEdit>(child); other && other != entry)
        {
            const std::vector<TTextEdit*>* list = listOf(other);
            // Only an entry that already has a list is of use, and a list that holds this entry is
            // passed over.
            if (list && std::find(list->begin(), list->end(), entry) == list->end())
                return other;
            continue;
        }
        if (TTextEdit* found = FindListedEntry(child, entry, listOf))
            return found;
    }
    return nullptr;
}

} // namespace

TTextEdit::TTextEdit() : TText(false), mBlinkClock(TClock::Create())
{
    mBlinkClock->Reset();
    mBlinkClock->Start();
    mFlags |= kFocusOnClick;
}

TTextEdit::~TTextEdit()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    // Either sign of focus is enough, since the entry's own flag can lag behind the window
    // manager.
    if (mFocused || (manager && manager->GetFocus() == this))
        THandheldPlatform::GetInstance()->HideKeyboard();
    Unregister();
}

// ---- registration ----

void TTextEdit::CheckRegistration()
{
    // Registration happens once. Without an enclosing dialog the call does nothing and can be
    // repeated, which is why several hooks make it.
    if (mEntries)
        return;
    TModalWindow* dialog = FindParentModal();
    if (!dialog)
        return;
    // The repeating task drives UpdateText through OnTaskAnimate; the blinking and the discovery
    // of a lost focus both depend on it.
    StartWindowAnimation(kRedisplayMs, TAnimTask::kRepeatFromNow);
    auto listOf = [](TTextEdit* entry) -> const std::vector<TTextEdit*>* { return entry->mEntries.get(); };
    // The entries of a dialog share one list. The first finds no other and creates it, and later
    // ones join it, so the list's order is the order of registration.
    if (TTextEdit* other = FindListedEntry(dialog, this, listOf))
        mEntries = other->mEntries;
    else
        mEntries = std::make_shared<TEntryList>();
    mEntries->push_back(this);
}

void TTextEdit::Unregister()
{
    if (mEntries)
    {
        // The list holds plain pointers, so an entry has to take itself out before it dies or
        // FocusNextEntry would reach a destroyed window.
        mEntries->erase(std::remove(mEntries->begin(), mEntries->end(), this), mEntries->end());
        mEntries.reset();
    }
    StopWindowAnimation();
}

void TTextEdit::FocusNextEntry()
{
    if (!mEntries || mEntries->empty())
        return;
    TWindowManager* manager = TWindowManager::GetInstance();
    const TEntryList& list = *mEntries;
    const auto self = size_t(std::find(list.begin(), list.end(), this) - list.begin());
    // Wraps round from the entry's own place: in a list of 3, the entry at 2 tries 0, then 1, then
    // itself, which is skipped. Disabled entries are passed over, and if none is left the focus
    // stays.
    for (size_t step = 1; step <= list.size(); ++step)
    {
        TTextEdit* next = list[(self + step) % list.size()];
        if (next != this && next->IsEnabled())
        {
            if (manager)
                manager->SetFocus(next);
            return;
        }
    }
}

// ---- window hooks ----

bool TTextEdit::OnNewParent()
{
    CheckRegistration();
    return true;
}

void TTextEdit::Init(TWindowStyle& style)
{
    CheckRegistration();
    if (style.GetBool("password", false))
        SetPassword(true);
    const auto length = unsigned(int(style.GetNumber("length", 10.0)));
    const str ignore = style.GetString("ignore", str());
    mUtf8 = style.GetBool("utf8", true);
    // The initial text is taken as written, never looked up.
    TWindowManager* manager = TWindowManager::GetInstance();
    // Keeps the previous setting for restoring after TText::Init, which would otherwise look the
    // label up. The setting is shared by the whole window manager.
    const bool lookups = manager && manager->EnableStringTable(false);
    TText::Init(style);
    if (manager)
        manager->EnableStringTable(lookups);
    mMaxLength = length;
    mIgnore = ignore;
}

void TTextEdit::Draw()
{
    // Another chance to register, for an entry that had no enclosing dialog when its parent was
    // set.
    CheckRegistration();
    TText::Draw();
}

bool TTextEdit::OnTaskAnimate()
{
    UpdateText();
    return true;
}

void TTextEdit::OnSetFocus(TWindow*)
{
    mFocused = true;
    THandheldPlatform* handheld = THandheldPlatform::GetInstance();
    handheld->SetKeyboardText(mText);
    handheld->ExposeKeyboard();
    UpdateText();
}

void TTextEdit::OnLoseFocus(TWindow*)
{
    mFocused = false;
    THandheldPlatform::GetInstance()->HideKeyboard();
}

// ---- text ----

void TTextEdit::SetText(const str& text)
{
    mText = text;
    // The cursor counts characters, not bytes, and new text puts it at the end.
    mCursor = mText.length_u();
    UpdateText();
}

str TTextEdit::GetText()
{
    return mText;
}

void TTextEdit::SetPassword(bool password)
{
    mPassword = password;
    UpdateText();
}

void TTextEdit::Backspace()
{
    if (mCursor <= 0)
        return;
    // Removes the character before the cursor: "abc" with the cursor at 2 becomes "ac" with the
    // cursor at 1.
    mText = mText.substr(0, mCursor - 1) + mText.substr(mCursor);
    --mCursor;
    UpdateText();
}

void TTextEdit::UpdateText()
{
    str display;
    // One star for each character keeps the cursor position valid in the displayed string.
    if (mPassword)
        for (int i = 0, n = mText.length_u(); i < n; ++i)
            display += "*";
    else
        display = mText;

    TWindowManager* manager = TWindowManager::GetInstance();
    TWindow* focus = manager ? manager->GetFocus() : nullptr;
    if (focus != this)
    {
        // The window manager tells only the window that gains the focus.
        if (mFocused)
            OnLoseFocus(focus);
        mCursorShown = false;
        TText::SetText(Escaped(display));
        return;
    }

    THandheldPlatform::GetInstance()->SetKeyboardText(display);
    // Within each 800 ms the cursor is hidden from 0 to 400 and shown from 401 to 799.
    const bool showCursor = int(mBlinkClock->GetTime() % kBlinkPeriodMs) > kCursorHiddenMs;
    if (showCursor)
    {
        const int cursor = std::clamp(mCursor, 0, display.length_u());
        // The two halves are escaped separately so that the cursor tag between them is still read
        // as markup, while a typed "<" is not.
        TText::SetText(Escaped(display.substr(0, cursor)) + (mActive ? "<cursor>" : "") +
                       Escaped(display.substr(cursor)));
    }
    else
    {
        TText::SetText(Escaped(display));
    }
    if (showCursor != mCursorShown)
    {
        mCursorShown = showCursor;
        // Redraws only when the cursor flips. The manager cannot be null here, because without one
        // the focus test above has already returned.
        manager->InvalidateScreen();
    }
}

str TTextEdit::ClipboardText() const
{
    const TPlatform* platform = TPlatform::GetInstance();
    // Without a platform the clipboard reads as empty text.
    return platform ? platform->StringFromClipboard() : str();
}

} // namespace VT51
