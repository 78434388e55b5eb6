// The engine's adapters to the game's hooks. Kept apart from the rest of the entry so that
// only a program that passes them to OxbrennExec needs the game's hooks linked in.
#include "core/platform/subsystem_links.h"
#include "ox/event.h"
#include "ox/oxentry.h"
#include "ox/platform.h"

namespace VT51 {

void oxPreInit()
{
    VantorInit();
}

bool oxInit(const str& commandLine)
{
    VantorEnter(TPlatform::GetInstance(), commandLine);
    return true;
}

bool oxEvent(const TEvent& event)
{
    return VantorHandleEvent(TPlatform::GetInstance(), &event);
}

void oxDraw()
{
    oxStartup::DrawWindowStack();
}

void oxUpdate(float seconds)
{
    oxStartup::UpdateWindows(seconds);
}

void oxShutDown()
{
    VantorExit(TPlatform::GetInstance());
}

} // namespace VT51
