// What the toolkit reads of the game shell. The shell is built on top of the toolkit, so the
// toolkit includes none of its headers: the shell's progress model, saved progress, settings
// and start-up fill this one record, and the toolkit reads it. Tests fill it themselves.
#pragma once

#include <optional>

namespace VT51 {
class TPrefsDB;
}
class TTimer;

struct TShellLink
{
    // The player's current world, 1 pirate ship to 6 gold mine. Unset while there is no
    // progress yet, which is not the same as a world 0 that the progress may hold.
    std::optional<int> currentWorld;
    // The current profile's voice-over switch.
    bool voiceoverEnabled = true;
    // The settings' preferences database (effect volumes are read from it); null before the
    // settings exist.
    VT51::TPrefsDB* preferences = nullptr;
    // The scene utilities' game timer, which effects and scenery advance by; null before the
    // shell has made it.
    TTimer* gameTimer = nullptr;
};

// The process's one link record.
TShellLink& GetShellLink();

// The game timer's last frame step in seconds: 0 while the game is paused or before the timer
// exists.
float GetGameStep();

// The game timer is paused (the player paused the game); false before the timer exists.
bool IsGameClockPaused();
