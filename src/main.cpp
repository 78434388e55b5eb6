// The program's entry point: the resource folder, engine initialisation, the init hook, then
// the application loop with the engine's adapters to the hooks (the game's in src/hooks.cpp; the
// sample program links the sample's). OX_SOURCE_ASSETS is the asset folder in the source tree the
// program is built from, OX_ASSET_MARK the file only the program's own asset folder holds (both
// set per program by its build).
#include "ox/oxentry.h"

int main(int argc, char** argv)
{
    if (!VT51::oxChooseResourceFolder(argc, argv, OX_SOURCE_ASSETS, OX_ASSET_MARK))
        return 1;
    VT51::oxVTInit();
    VT51::oxPreInit();
    return VT51::OxbrennExec(argc, argv, VT51::oxInit, VT51::oxEvent, VT51::oxDraw, VT51::oxUpdate, VT51::oxShutDown,
                             false);
}
