// The engine's entry on this platform: the resource folder and the application loop.
#include <unistd.h>

#include <string>

#include "ox/oxentry.h"
#include "posix/folders.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"

namespace VT51 {

void oxPlatformEarlySetup()
{
    // The resource folder holds "assets/". A program started inside the asset folder itself
    // takes the folder above it.
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer)) return;
    const std::string cwd(buffer);
    if (!IsFolder(cwd + "/assets") && cwd.size() > 7 && cwd.compare(cwd.size() - 7, 7, "/assets") == 0)
        SetWorkingDirToResourcesDir(str(cwd.substr(0, cwd.size() - 7).c_str()));
    else
        SetWorkingDirToResourcesDir();
}

int OxbrennExec(int argc, char** argv, TInitRoutine init, TEventRoutine event, TDrawRoutine draw,
                TUpdateRoutine update, TShutdownRoutine shutdown, bool flag)
{
    oxSetGameRoutines(argc, argv, init, event, draw, update, shutdown, flag);
    TAppDelegate delegate;
    return TApplication::Main(argc, argv, &delegate);
}

} // namespace VT51
