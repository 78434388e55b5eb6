/*
 * Holds the one link record as a function-local static, built on first call, and reads the game
 * clock through it.
 */
#include "toolkit/shelllink.h"

#include "toolkit/timer.h"

TShellLink& GetShellLink()
{
    static TShellLink link;
    return link;
}

float GetGameStep()
{
    const TTimer* timer = GetShellLink().gameTimer;
    return timer ? timer->GetTickTime() : 0.0f;
}

bool IsGameClockPaused()
{
    const TTimer* timer = GetShellLink().gameTimer;
    return timer && timer->IsPaused();
}
