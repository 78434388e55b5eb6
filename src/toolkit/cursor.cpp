/*
 * Passes a named cursor texture from the resource manager to the platform, asking for both
 * singletons on each call.
 */
#include "toolkit/cursor.h"

#include "ox/platform.h"
#include "toolkit/resourcemanager.h"

void ShowCursorImage(const VT51::str& name)
{
    VT51::TPlatform* platform = VT51::TPlatform::GetInstance();
    TResourceManager* resources = TResourceManager::GetInstance();
    if (platform && resources)
        platform->SetCursor(resources->GetCursor(name), VT51::TPoint(1, 1));
}
