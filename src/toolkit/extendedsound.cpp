/*
 * Plays a sound with its own volume, instance limit and spacing, counting the requests that come
 * too soon. Play starts a sound at once only when no spacing is running; DoPlay then hands the
 * platform a delay task, whose Animate comes back through DelayElapsed to start the next counted
 * play. The sound and its delay tasks point at each other, so whichever is destroyed first unlinks
 * itself from the other.
 */
#include "toolkit/extendedsound.h"

#include <algorithm>

#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "ox/xml.h"
#include "toolkit/audiomanager.h"
#include "toolkit/shelllink.h"

using namespace VT51;

TExtendedSound::TExtendedSound(const TiXmlElement& element, const TSoundPtr& sound) : mSound(sound)
{
    int number = 0;
    double volume = 0.0;
    // A negative limit becomes 0, no limit; cast straight to unsigned it would be a huge number.
    if (element.Attribute("max_instances", &number))
        mMaxInstances = number > 0 ? unsigned(number) : 0u;
    if (element.Attribute("volume", &volume))
        mVolume = float(volume);
    number = 0;
    if (element.Attribute("delay", &number))
        mDelay = std::max(number, 0);
}

TExtendedSound::~TExtendedSound()
{
    for (TSoundDelay* delay : mDelays)
        delay->Detach();
    Stop();
    mInstances.clear();
}

void TExtendedSound::Play()
{
    if (mPendingPlays == 0 && !DoPlay())
        return; // nothing will end a wait: never make the next play wait
    // The count includes the play whose spacing is running: three quick calls play one sound and
    // leave 3, then the delays take it to 2 and 1, playing each time, and to 0 in silence.
    ++mPendingPlays;
}

void TExtendedSound::DelayElapsed()
{
    if (mPendingPlays > 0)
        --mPendingPlays;
    // Without a task to end the new wait the remaining plays would never start and would hold back
    // later calls, so they are dropped.
    if (mPendingPlays > 0 && !DoPlay())
        mPendingPlays = 0;
}

float TExtendedSound::EffectVolume(TPrefsDB* preferences, float percent)
{
    int level = 500, off = 0;
    if (preferences)
    {
        const int user = preferences->GetInt("curuser", -1, TPrefsDB::kGlobal);
        level = preferences->GetInt("soundlevel", 500, user);
        off = preferences->GetInt("soundoff", 0, user);
    }
    // Level 500 with the sound on and 80 percent gives 1 x 0.5 x 0.8 = 0.4; "soundoff" 1 gives 0.
    return float(1 - off) * (float(level) / 1000.0f) * percent / 100.0f;
}

bool TExtendedSound::DoPlay()
{
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->UpdateSoundQueues();
    TPlatform* platform = TPlatform::GetInstance();
    if (platform)
    {
        auto* delay = new TSoundDelay(this);
        delay->SetDelay(uint32_t(mDelay), TAnimTask::kRepeatEveryPass);
        platform->AdoptTask(delay);
    }
    PlayOnce();
    return platform != nullptr;
}

void TExtendedSound::PlayOnce()
{
    if (!mSound)
        return;
    TSoundInstancePtr instance = mSound->Play(false, 0.0f);
    if (!instance)
        return;
    instance->SetVolume(EffectVolume(GetShellLink().preferences, mVolume));
    instance->SetCallBack(this);
    mInstances.push_back(instance);
    // 0 is no limit: the table leaves it out for sounds that may overlap freely.
    if (mMaxInstances > 0 && mInstances.size() > mMaxInstances)
        mInstances.front()->Kill(0.0f);
}

void TExtendedSound::Stop()
{
    for (const TSoundInstancePtr& instance : mInstances)
        instance->Kill(0.0f);
}

void TExtendedSound::Pause()
{
    for (const TSoundInstancePtr& instance : mInstances)
        instance->Pause(true, 0.0f);
}

void TExtendedSound::Resume()
{
    for (const TSoundInstancePtr& instance : mInstances)
        instance->Pause(false, 0.0f);
}

void TExtendedSound::UpdateQueue()
{
    mInstances.remove_if([](const TSoundInstancePtr& instance) { return instance->IsDonePlaying(); });
}

void TExtendedSound::OnComplete(const TSoundInstancePtr& instance, bool)
{
    // UpdateQueue may have dropped the instance already.
    const auto found = std::find(mInstances.begin(), mInstances.end(), instance);
    if (found != mInstances.end())
        mInstances.erase(found);
}

TSoundDelay::TSoundDelay(TExtendedSound* sound) : mSound(sound)
{
    mSound->mDelays.push_back(this);
}

TSoundDelay::~TSoundDelay()
{
    if (mSound)
        std::erase(mSound->mDelays, this);
}

bool TSoundDelay::Animate()
{
    if (TExtendedSound* sound = mSound)
        sound->DelayElapsed();
    return false;
}
