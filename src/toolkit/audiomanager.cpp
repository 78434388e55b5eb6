/*
 * Keeps the single audio manager and exposes five of its methods to the screen scripts as global
 * Lua functions bound to that instance, while the music and sound players do the actual work.
 * Construction publishes the globals and destruction sets them to nil, so no script keeps a global
 * that calls a deleted object. Both need the window manager's script state at that moment and
 * quietly do nothing without it.
 */
#include "toolkit/audiomanager.h"

#include "ox/luabind.h"
#include "ox/oxos.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"

using namespace VT51;

TAudioManager* TAudioManager::gAM = nullptr;

TAudioManager* TAudioManager::Create()
{
    // The old manager goes first: its destructor sets the globals to nil, which would wipe the new
    // bindings if it ran later.
    Delete();
    gAM = new TAudioManager();
    return gAM;
}

void TAudioManager::Delete()
{
    delete gAM;
    gAM = nullptr;
}

TAudioManager::TAudioManager() : mMusic(std::make_unique<TMusicPlayer>()), mSounds(std::make_unique<TSoundPlayer>())
{
    PublishScriptFunctions(true);
}

TAudioManager::~TAudioManager()
{
    PublishScriptFunctions(false);
}

namespace {

lua_State* WindowScriptState()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TWindowScript* script = windows ? windows->GetScript() : nullptr;
    return script ? script->GetOwnState() : nullptr;
}

} // namespace

void TAudioManager::PublishScriptFunctions(bool publish)
{
    lua_State* L = WindowScriptState();
    if (!L)
        return;
    const auto bind = [&](const char* name, auto method) {
        if (publish)
            lua_pushdirectclosure(L, this, method, 0);
        else
            lua_pushnil(L);
        lua_setfield(L, LUA_GLOBALSINDEX, name);
    };
    bind("PlaySound", &TAudioManager::PlaySoundW);
    bind("GamePauseSound", &TAudioManager::GamePauseSound);
    bind("GameResumeSound", &TAudioManager::GameResumeSound);
    bind("IsGameSoundPaused", &TAudioManager::IsGameSoundPaused);
    bind("StopMusic", &TAudioManager::StopMusic);
}

void TAudioManager::GamePauseSound()
{
    mMusic->GamePause();
    mSounds->GamePause();
    mPaused = true;
}

void TAudioManager::GameResumeSound()
{
    mMusic->GameResume();
    mSounds->GameResume();
    mPaused = false;
}

void TAudioManager::UpdateSoundQueues()
{
    const uint32_t now = oxGetMsSinceStart();
    if (mLastSweep + kSweepIntervalMs >= now)
        return;
    mSounds->UpdateSoundQueues();
    mLastSweep = now;
}
