// What the game-run tests ask of the screen, by window name: the named window of the top modal
// window (at any depth), whether it shows, its text and its centre in logical points.
#pragma once

#include <string>

#include "ox/modalwindow.h"
#include "ox/text.h"
#include "ox/window.h"
#include "ox/windowmanager.h"

namespace VT51::Testing {

inline TWindow* Find(const char* name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    return top ? top->GetChildWindow(name, -1) : nullptr;
}

inline bool Shows(const char* name)
{
    TWindow* window = Find(name);
    return window && window->IsVisible();
}

inline std::string TextOf(const char* name)
{
    TWindow* window = Find(name);
    TText* text = window ? window->GetCast<TText>() : nullptr;
    return text ? text->GetText().get_utf8() : std::string("(no text window ") + name + ")";
}

// The named window in any modal window, the top one first (a screen under the panel open over
// it); null when none has it.
inline TWindow* InAnyModal(const char* name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    for (int i = windows ? windows->GetModalCount() - 1 : -1; i >= 0; --i)
        if (TWindow* window = windows->GetModal(i)->GetChildWindow(name, -1))
            return window;
    return nullptr;
}

// The text of the named window of the topmost modal window that has one: a level's status bar
// under the panel open over it.
inline std::string TextInAnyModal(const char* name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    for (int i = windows ? windows->GetModalCount() - 1 : -1; i >= 0; --i)
        if (TWindow* window = windows->GetModal(i)->GetChildWindow(name, -1))
            if (TText* text = window->GetCast<TText>())
                return text->GetText().get_utf8();
    return std::string("(no text window ") + name + ")";
}

inline TPoint CentreOf(const char* name)
{
    TRect rect;
    if (TWindow* window = Find(name))
        window->GetWindowRect(&rect);
    return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

} // namespace VT51::Testing
