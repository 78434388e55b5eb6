/*
 * Sets the platform's cursor to a named texture, looking the name up only once both singletons are
 * found.
 */
#include "toolkit/cursorimage.h"

#include "ox/platform.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

void ShowCursorImage(const str& name)
{
    TPlatform* platform = TPlatform::GetInstance();
    TResourceManager* resources = TResourceManager::GetInstance();
    if (platform && resources)
        platform->SetCursor(resources->GetCursor(name), TPoint(1, 1));
}
