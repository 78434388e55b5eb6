// The game's entry point: engine initialisation, the game's init hook, then the application
// loop with the engine's adapters to the game's hooks. Until the game shell provides its hooks
// and its screens, the sample game of samples/ stands in for it.
#include "ox/oxentry.h"

int main(int argc, char** argv)
{
    VT51::oxVTInit();
    VT51::oxPreInit();
    return VT51::OxbrennExec(argc, argv, VT51::oxInit, VT51::oxEvent, VT51::oxDraw, VT51::oxUpdate,
                             VT51::oxShutDown, false);
}
