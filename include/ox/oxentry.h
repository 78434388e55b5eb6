// The engine's entry: the call-back table through which the engine reaches the game, the
// start-up calls the process entry point makes, and the adapters between the engine's
// call-backs and the game's hooks.
//
// The program's main is three calls, after a desktop program has found its resource folder:
//     if (!oxChooseResourceFolder(argc, argv, builtFrom, mark)) return 1;
//     oxVTInit();
//     oxPreInit();                 // the game's VantorInit: configuration values only
//     return OxbrennExec(argc, argv, oxInit, oxEvent, oxDraw, oxUpdate, oxShutDown, false);
#pragma once

#include "ox/str.h"

namespace VT51 {

struct TEvent;
class TPlatform;

using TInitRoutine = bool (*)(const str& commandLine);
using TEventRoutine = bool (*)(const TEvent& event);
using TDrawRoutine = void (*)();
using TUpdateRoutine = void (*)(float seconds);
using TShutdownRoutine = void (*)();

// The process-wide call-back table, filled once before the application loop starts.
struct TGameRoutines
{
    str mCommandLine;                     // every argument, the program path first, blank-separated
    TInitRoutine mInit = nullptr;         // second tick; false ends the program
    TEventRoutine mEvent = nullptr;       // every event; true when handled
    TDrawRoutine mDraw = nullptr;         // draws one frame
    TUpdateRoutine mUpdate = nullptr;     // advances one frame
    TShutdownRoutine mShutdown = nullptr; // once, at termination
    bool mFlag = false;                   // stored, read by nothing
};
extern TGameRoutines gGameRoutines;

// Finds the program's asset folder (the folder holding "settings.xml" and the file `mark`, which
// only this program's asset folder holds): the command line's first argument that is not a
// switch, else the working folder, "assets" in the working folder, "assets" beside the program
// or the source tree's asset folder `builtFrom` (null: none), and writes one debug line naming
// it. False, after one debug line naming where it looked, when none is the program's: the
// program cannot start.
bool oxChooseResourceFolder(int argc, char** argv, const char* builtFrom, const char* mark);
// Engine initialisation before anything else: thread id, resource folder as the working
// folder, the build line, and "::assets/settings.xml" into the configuration.
void oxVTInit();
// Makes the application's resource folder (the folder holding the asset folder) the working
// folder: the one oxChooseResourceFolder found, else the working folder, or the folder above it
// when the program was started inside a folder named "assets".
void oxPlatformEarlySetup();
// Records the call-backs and the command line (with its "--cheat" switch), then runs the
// application loop until the application terminates; answers the exit status.
int OxbrennExec(int argc, char** argv, TInitRoutine init, TEventRoutine event, TDrawRoutine draw, TUpdateRoutine update,
                TShutdownRoutine shutdown, bool flag);
// The part of OxbrennExec before the loop: sets "nojit", fills gGameRoutines and builds the
// command line. Tests that drive the loop themselves call it directly.
void oxSetGameRoutines(int argc, char** argv, TInitRoutine init, TEventRoutine event, TDrawRoutine draw,
                       TUpdateRoutine update, TShutdownRoutine shutdown, bool flag);

// The engine's adapters to the game's hooks (defined apart, so that only a program that
// links the game's hooks pulls them in).
void oxPreInit();
bool oxInit(const str& commandLine);
bool oxEvent(const TEvent& event);
void oxDraw();
void oxUpdate(float seconds);
void oxShutDown();

} // namespace VT51

// The game's hooks, provided by the game.
void VantorInit();
void VantorEnter(VT51::TPlatform* platform, const VT51::str& commandLine);
bool VantorHandleEvent(VT51::TPlatform* platform, const VT51::TEvent* event);
void VantorExit(VT51::TPlatform* platform);
