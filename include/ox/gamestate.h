// TGameState: the engine's board of named game-state values (screen names, level numbers,
// counters, status flags) that the game and its scripts write and read back. Registered
// TGameStateHandler objects see every value written (and may consume it), may replace every
// value read, and answer the host's questions (mute, restart, jump to menu, pause). Writing
// "mute" mutes and unmutes the sound.
#pragma once

#include <map>
#include <vector>

#include "ox/str.h"

namespace VT51 {

class TGameStateHandler
{
public:
    virtual ~TGameStateHandler() = default;
    // True when the handler consumed the value (later handlers do not see it).
    virtual bool SetState(const char* key, const char* value) = 0;
    // The text to use for a value read; the base answers the value it was given.
    virtual str GetState(const char* key, const char* value)
    {
        (void)key;
        return str(value);
    }
    virtual bool QueryRestartMode() { return false; }
    virtual bool QueryJumpToMenu() { return false; }
    virtual bool QueryMuteGame() { return false; }
    virtual bool QueryPauseGame() { return false; }
    virtual void ShutdownHandler() { mShutDown = true; }

    bool IsShutDown() const { return mShutDown; }

protected:
    bool mShutDown = false;
};

class TGameStateData;

class TGameState
{
public:
    static constexpr const char* kMute = "mute";
    static constexpr const char* kMaxLevel = "maxlevel";

    // The instance, made on first call; null (nothing made) while there is no platform object.
    static TGameState* GetInstance();
    // Destroys the instance: every handler is shut down and deleted, the values are lost.
    static void Delete();
    // Appends the handler; the game state owns it from now on. Allowed before the instance exists.
    static void RegisterHandler(TGameStateHandler* handler);

    // The value after the handlers; an absent key reads as empty and is entered empty.
    str GetState(const str& key);
    // "++key" counts: stores GetState(key) + 1, ignoring the value given.
    void SetState(const str& key, const str& value);
    void SetState(const str& key, int value);

    bool QueryJumpToMenu();
    bool QueryRestartMode();
    // A handler's true, else the "mute" value read as a non-zero integer.
    bool QueryMuteGame();

    virtual ~TGameState();

private:
    TGameState();
    TGameStateData* mData;
};

// SetState on the instance (made if need be).
void SetState(const str& key, const str& value);

} // namespace VT51
