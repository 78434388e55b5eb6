// Scripted clicks for unattended runs of any program built on the game hooks:
// OX_SCRIPTED_CLICKS="30:620,504;60:780,504" presses and releases the mouse at those points of
// the logical screen on the 30th and 60th drawn frames, through the program's event hook as the
// platform would. The clicks are played by an overlay window that is drawn but never hit.
#pragma once

#include <vector>

#include "ox/window.h"

class TScriptedClicks : public VT51::TWindow
{
    OX_CLASS(TScriptedClicks, VT51::TWindow)

    struct TClick
    {
        int frame;
        int x, y;
    };

    // Reads the clicks from the text (a debug line for text it does not understand).
    explicit TScriptedClicks(const char* text);

    // Adopts an overlay with the clicks of OX_SCRIPTED_CLICKS into the window manager when the
    // variable is set.
    static void InstallFromEnvironment();

    // Counts a drawn frame and sends the clicks due on it.
    void Draw() override;

    const std::vector<TClick>& GetClicks() const { return mClicks; }

private:
    std::vector<TClick> mClicks;
    int mFramesDrawn = 0;
};
