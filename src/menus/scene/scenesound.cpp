/*
 * Counts up to the sound's time, starts it once through the audio manager and stops it by name.
 */
#include "menus/scene/scenesound.h"

#include "menus/scene/scenevalues.h"
#include "toolkit/audiomanager.h"

TCSound::TCSound(const TIni& ini, const VT51::str& section)
    : mTime(menuscene::ReadFloat(ini, section, "time")), mName(ini.Get(section, "name"))
{
}

TCSound::~TCSound()
{
    StopSound();
}

void TCSound::Update(float dt)
{
    if (mPlayed)
        return;
    mElapsed += dt;
    if (mElapsed < mTime)
        return;
    // Set before the manager is looked up, so without one the sound still counts as played and is
    // not tried again until Stop.
    mPlayed = true;
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW(mName);
}

void TCSound::Stop()
{
    StopSound();
    mElapsed = 0.0f;
    mPlayed = false;
}

void TCSound::StopSound()
{
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->StopSound(mName);
}
