// The engine's entry: initialisation before anything else and the call-back table.
#include <cstring>

#include "ox/file.h"
#include "ox/oxentry.h"
#include "ox/oxos.h"
#include "ox/platform.h"

namespace VT51 {

TGameRoutines gGameRoutines;

namespace {

constexpr const char* kBuildVersion = "5, 0, 12, 0";

// "--cheat" anywhere in an argument; the code starts one separator character after it. An
// argument ending at the switch or its separator carries no code and sets nothing.
void ReadCheatSwitch(const char* argument)
{
    const char* found = std::strstr(argument, "--cheat");
    if (!found)
        return;
    const char* afterSwitch = found + 7;
    if (*afterSwitch == 0)
        return;
    TPlatform::SetConfig(kCheatCode, str(afterSwitch + 1));
}

} // namespace

void oxVTInit()
{
    oxSetThreadId();
    oxPlatformEarlySetup();
    str version(kBuildVersion);
    version.replace(str(", "), str("."), str::StrFlag(str::kAll));
    oxWriteDbg(str::getFormatted("Vantor build version %s", version));
    // "::assets/settings.xml": the settings in the asset folder, whatever its name.
    TPlatform::LoadConfigFile(str("::") + TFile::mAssetFolder + "/settings.xml");
}

void oxSetGameRoutines(int argc, char** argv, TInitRoutine init, TEventRoutine event, TDrawRoutine draw,
                       TUpdateRoutine update, TShutdownRoutine shutdown, bool flag)
{
    TPlatform::SetConfig(TPlatform::kScriptJITDisable, "1");
    gGameRoutines.mInit = init;
    gGameRoutines.mEvent = event;
    gGameRoutines.mDraw = draw;
    gGameRoutines.mUpdate = update;
    gGameRoutines.mShutdown = shutdown;
    gGameRoutines.mFlag = flag;

    str commandLine;
    for (int i = 0; i < argc; ++i)
    {
        if (!argv[i])
            continue;
        commandLine += argv[i];
        if (i + 1 < argc)
            commandLine += " ";
        ReadCheatSwitch(argv[i]);
    }
    gGameRoutines.mCommandLine = commandLine;
}

} // namespace VT51
