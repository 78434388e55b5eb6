// Small helpers the high-score screen, the score submission window and the medals board share:
// named children shown, hidden and given text when the layout has them (a missing child is
// skipped), and localised texts.
#pragma once

#include "ox/str.h"
#include "ox/stringtable.h"
#include "ox/text.h"
#include "ox/window.h"
#include "toolkit/localstring.h"

namespace hiscore_widgets {

// The named descendant, or null.
inline VT51::TWindow* Child(VT51::TWindow& parent, const char* name)
{
    return parent.GetChildWindow(name, -1);
}

inline void SetVisible(VT51::TWindow* window, bool visible)
{
    if (window)
        window->SetFlags(visible ? window->GetFlags() | VT51::TWindow::kVisible
                                 : window->GetFlags() & ~uint32_t(VT51::TWindow::kVisible));
}

inline void ShowChild(VT51::TWindow& parent, const char* name, bool visible)
{
    SetVisible(Child(parent, name), visible);
}

// The named child as a text window, or null (absent or not a text).
inline VT51::TText* TextChild(VT51::TWindow& parent, const char* name)
{
    VT51::TWindow* child = Child(parent, name);
    return child ? child->GetCast<VT51::TText>() : nullptr;
}

// Shows the named text child with the text.
inline void ShowText(VT51::TWindow& parent, const char* name, const VT51::str& text)
{
    if (VT51::TText* child = TextChild(parent, name))
    {
        child->SetText(text);
        SetVisible(child, true);
    }
}

// The string table's text of the label with one argument; empty without a string table.
inline VT51::str LocalisedText(const VT51::str& label, const VT51::str& argument = VT51::str())
{
    const VT51::TStringTable* strings = GameStrings();
    return strings ? strings->GetString(label, argument) : VT51::str();
}

} // namespace hiscore_widgets
