// The engine's entry on this platform: the resource folder and the application loop.
#include <unistd.h>

#include <string>

#include "ox/oxentry.h"
#include "ox/oxos.h"
#include "posix/folders.h"
#include "posix/resource_folder.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"

namespace VT51 {

namespace {

// The asset folder the command line or the search chose; empty when the program chose none.
std::string gChosenAssetFolder;

std::string WorkingFolder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::string ProgramFolder()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::string();
    const std::string program(buffer, size_t(length));
    return program.substr(0, program.rfind('/'));
}

} // namespace

bool oxChooseResourceFolder(int argc, char** argv, const char* builtFrom, const char* mark)
{
    const std::string besideProgram = ProgramFolder();
    const TResourceFolderSearch search =
        FindResourceFolder(ResourceFolderArgument(argc, argv), WorkingFolder(), builtFrom ? builtFrom : "",
                           besideProgram.empty() ? besideProgram : besideProgram + "/assets", mark ? mark : "");
    if (search.found.empty())
    {
        oxWriteDbg(str(DescribeFailedSearch(search).c_str()));
        return false;
    }
    // Several places qualify on a developer's machine (the working folder, the source tree): the
    // run names the one it plays.
    oxWriteDbg(str(DescribeChosenFolder(search).c_str()));
    gChosenAssetFolder = search.found;
    return true;
}

void oxPlatformEarlySetup()
{
    if (!gChosenAssetFolder.empty() && UseAssetFolder(gChosenAssetFolder))
        return;
    // A program that chose no folder runs where it was started: the folder holding "assets/",
    // or the asset folder itself, whose parent is then the resource folder.
    const std::string cwd = WorkingFolder();
    if (!IsFolder(cwd + "/assets") && cwd.size() > 7 && cwd.compare(cwd.size() - 7, 7, "/assets") == 0)
        SetWorkingDirToResourcesDir(str(cwd.substr(0, cwd.size() - 7).c_str()));
    else
        SetWorkingDirToResourcesDir();
}

int OxbrennExec(int argc, char** argv, TInitRoutine init, TEventRoutine event, TDrawRoutine draw, TUpdateRoutine update,
                TShutdownRoutine shutdown, bool flag)
{
    oxSetGameRoutines(argc, argv, init, event, draw, update, shutdown, flag);
    TAppDelegate delegate;
    return TApplication::Main(argc, argv, &delegate);
}

} // namespace VT51
