/*
 * Runs the script's submission update once the base class's child setup is done.
 */
#include "menus/medals.h"

#include "shell/scriptcall.h"

void TMedal::PostChildrenInit(VT51::TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    RunScriptCommand("UpdateSubmit();");
}
