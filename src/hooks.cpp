// The game's hooks, which the engine calls: each hands over to the game shell.
#include "ox/oxentry.h"
#include "shell/gamehooks.h"

void VantorInit()
{
    GameInit();
}

void VantorEnter(VT51::TPlatform*, const VT51::str&)
{
    GameEnter();
}

bool VantorHandleEvent(VT51::TPlatform*, const VT51::TEvent* event)
{
    return event && GameHandleEvent(*event);
}

void VantorExit(VT51::TPlatform*)
{
    GameExit();
}
