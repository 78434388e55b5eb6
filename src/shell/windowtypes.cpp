/*
 * Hands the given window types to the window manager in order, publishing script functions where a
 * type has them.
 */
#include "shell/windowtypes.h"

#include "ox/windowmanager.h"

void RegisterWindowTypes(VT51::TWindowManager& windows, std::span<const TWindowType> types)
{
    for (const TWindowType& type : types)
    {
        windows.AddWindowType(type.name, type.classId());
        if (type.publishScriptFunctions)
            type.publishScriptFunctions();
    }
}
