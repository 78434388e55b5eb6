// Keyboard handling of a modal window: hot keys that press named buttons, and Enter and Escape,
// which run the dialog's default and cancel buttons.
#include "core/foundation/str_affixes.h"
#include "core/window/window_links.h"
#include "ox/event.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/windowmanager.h"

namespace VT51 {

namespace {

// The enabled default and cancel buttons of a subtree, depth first, each list front to back; a
// later find replaces an earlier one.
struct TDialogButtons
{
    TWindow* defaultButton = nullptr;
    TWindow* cancelButton = nullptr;

    void Search(TWindow* parent)
    {
        for (TWindow* window = parent->GetFirstChild(); window; window = window->GetNextSibling())
        {
            if (oxWindowLinks::IsButton(window))
            {
                if ((window->GetFlags() & TWindow::kDefaultButton) && window->IsEnabled())
                    defaultButton = window;
                if ((window->GetFlags() & TWindow::kCancelButton) && window->IsEnabled())
                    cancelButton = window;
                // Both known at a button: the rest of its siblings is not searched.
                if (defaultButton && cancelButton)
                {
                    Search(window);
                    return;
                }
            }
            Search(window);
        }
    }
};

} // namespace

str TModalWindow::NormalizeKeyString(const str& key)
{
    str text = key;
    text.downcase();
    str prefix;
    str keyPart;
    if (StartsWith(text, "@") && text.length_u() > 1)
    {
        prefix = "@";
        keyPart = text.substr(1);
    }
    else
    {
        const bool shift = text.find(str("shift-")) >= 0;
        const bool ctrl = text.find(str("ctrl-")) >= 0 || text.find(str("control-")) >= 0;
        const bool alt = text.find(str("alt-")) >= 0;
        if (shift)
            prefix += "shift-";
        if (ctrl)
            prefix += "ctrl-";
        if (alt)
            prefix += "alt-";
        // The key is what follows the modifier words at the start, in whatever order they came.
        static const char* const kModifiers[] = {"shift-", "ctrl-", "control-", "alt-"};
        keyPart = text;
        for (bool stripped = true; stripped;)
        {
            stripped = false;
            for (const char* modifier : kModifiers)
            {
                if (StartsWith(keyPart, modifier))
                {
                    keyPart = keyPart.substr(str(modifier).length_u());
                    stripped = true;
                }
            }
        }
    }
    if (keyPart.length_u() == 1)
    {
        const uint32_t c = uint32_t(static_cast<unsigned char>(keyPart.get_utf8()[0]));
        if (c >= 'a' && c <= 'z')
            keyPart = str(uint32_t(c - 'a' + 'A'));
    }
    return prefix + keyPart;
}

void TModalWindow::AddHotkey(const str& key, const str& button)
{
    const str normalized = NormalizeKeyString(key);
    if (button.empty())
        mHotkeys.erase(normalized);
    else
        mHotkeys[normalized] = button;
}

str TModalWindow::GetHotkey(const str& key) const
{
    const auto it = mHotkeys.find(NormalizeKeyString(key));
    return it == mHotkeys.end() ? str() : it->second;
}

void TModalWindow::PressButton(const str& name)
{
    TWindow* window = GetChildWindow(name, -1);
    if (window && oxWindowLinks::IsButton(window))
        oxWindowLinks::ButtonPress(window);
    else
        oxWriteDbg(str::getFormatted("ERROR: Hot key button not found. Button:'%s'", name));
}

bool TModalWindow::OnKeyDown(signed char key, unsigned modifiers)
{
    str combination;
    if (modifiers & 1)
        combination += "shift-";
    if (modifiers & 2)
        combination += "ctrl-";
    if (modifiers & 4)
        combination += "alt-";
    const str keyName = TEvent::GetKeyName(key);
    for (const str& candidate : {NormalizeKeyString(combination + keyName), NormalizeKeyString("@" + keyName)})
    {
        const auto it = mHotkeys.find(candidate);
        if (it == mHotkeys.end())
            continue;
        // The mapped name is copied: pressing may change the hot keys.
        const str button = it->second;
        PressButton(button);
        gIgnoreNextChar = true;
        return true;
    }
    return false;
}

bool TModalWindow::OnChar(const str& text)
{
    if (text.empty())
        return false;
    const uint32_t first = uint32_t(static_cast<unsigned char>(text.get_utf8()[0]));
    const bool enter = first == uint32_t(TEvent::kEnter);
    const bool escape = first == uint32_t(TEvent::kEscape);
    if (!enter && !escape)
        return false;
    TDialogButtons buttons;
    buttons.Search(this);
    // The dialog's enabled default (Enter) or cancel (Escape) button answers the key: its command
    // runs and posts its press, and the key goes no further. What the command returns only says
    // whether it took the button out of the window tree, which does not matter here.
    if (TWindow* button = enter ? buttons.defaultButton : buttons.cancelButton)
    {
        oxWindowLinks::ButtonDoCommand(button);
        return true;
    }
    // Escape is never a default action (it would press on: a lesson's Next, a focused button);
    // without a cancel button it is left to the program's own handling (pause, back).
    if (escape)
        return false;
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindow* target = manager && manager->GetFocus() ? manager->GetFocus() : this;
    target->SendWindowMessage(new TMessage(TMessage::kDefaultAction, str(), nullptr));
    return true;
}

} // namespace VT51
