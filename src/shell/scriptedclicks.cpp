#include "shell/scriptedclicks.h"

#include <cstdio>
#include <cstdlib>

#include "ox/event.h"
#include "ox/oxentry.h"
#include "ox/oxos.h"
#include "ox/windowmanager.h"

using namespace VT51;

TScriptedClicks::TScriptedClicks(const char* text)
{
    // Covers the logical screen, drawn but never hit: clicks go on to the windows below.
    SetWindowPos(0, 0);
    SetWindowSize(1024, 768);
    SetFlags((GetFlags() | kVisible) & ~kEnabled);
    while (text && *text)
    {
        TClick click{};
        int used = 0;
        if (std::sscanf(text, "%d:%d,%d%n", &click.frame, &click.x, &click.y, &used) != 3)
        {
            oxWriteDbg(str::getFormatted("Scripted clicks not understood at \"%s\"", text));
            break;
        }
        mClicks.push_back(click);
        text += used;
        if (*text == ';') ++text;
    }
}

void TScriptedClicks::InstallFromEnvironment()
{
    const char* text = std::getenv("OX_SCRIPTED_CLICKS");
    TWindowManager* windows = TWindowManager::GetInstance();
    if (text && *text && windows) windows->AdoptOverlayWindow(new TScriptedClicks(text));
}

void TScriptedClicks::Draw()
{
    ++mFramesDrawn;
    for (const TClick& click : mClicks)
    {
        if (click.frame != mFramesDrawn) continue;
        oxWriteDbg(str::getFormatted("Scripted click at %d,%d", click.x, click.y));
        // Through the call-back table, as the platform sends its events.
        if (!gGameRoutines.mEvent) continue;
        for (TEvent::EType type : {TEvent::kMouseDown, TEvent::kMouseUp})
            gGameRoutines.mEvent(MakeTEvent(type, 0, TPoint(click.x, click.y), 0));
    }
}
