// The program's entry point: engine initialisation, the init hook, then the application loop
// with the engine's adapters to the hooks (the game's in src/hooks.cpp; the sample program
// links the sample's).
#include "ox/oxentry.h"

int main(int argc, char** argv)
{
    VT51::oxVTInit();
    VT51::oxPreInit();
    return VT51::OxbrennExec(argc, argv, VT51::oxInit, VT51::oxEvent, VT51::oxDraw, VT51::oxUpdate,
                             VT51::oxShutDown, false);
}
