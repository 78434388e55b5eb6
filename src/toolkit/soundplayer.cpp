/*
 * Builds one sound object per entry of the XML table, keyed by its path, and drives those objects
 * by name. Play and stop requests look the name up first, and an empty or unknown one ends there.
 * Pausing, resuming and queue updates run over the whole map instead.
 */
#include "toolkit/soundplayer.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

using namespace VT51;

TSoundPlayer::TSoundPlayer()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml("config/sounds.xml") : nullptr;
    const TiXmlElement* table = document ? document->FirstChildElement("sounds") : nullptr;
    if (!table)
    {
        oxWriteDbg("TSoundPlayer: no sound table config/sounds.xml: every sound name is ignored");
        return;
    }
    for (const TiXmlElement* entry = table->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        const char* path = entry->Attribute("path");
        // A repeated path replaces the earlier entry, and entries without a path share the empty
        // key, which play and stop requests turn away.
        mSounds[str(path ? path : "")] = std::make_shared<TExtendedSound>(*entry, nullptr);
    }
}

TExtendedSound* TSoundPlayer::Find(const str& name) const
{
    const auto found = mSounds.find(name);
    return found == mSounds.end() ? nullptr : found->second.get();
}

void TSoundPlayer::PlaySoundW(const str& name)
{
    TExtendedSound* sound = name.empty() ? nullptr : Find(name);
    if (!sound)
        return;
    // The folder text counts wherever it stands in the name, and position 0 is a match too, hence
    // the test for 0 or more.
    if (name.find(str("audio/vo/")) >= 0 && !GetShellLink().voiceoverEnabled)
        return;
    // The table entries are built with a null sound, so one must be set before Play.
    sound->SetSound(TSound::Get(str::getFormatted("%s?-group=%d", name, int(TSound::kEffects)), true));
    sound->Play();
}

void TSoundPlayer::StopSound(const str& name)
{
    if (TExtendedSound* sound = name.empty() ? nullptr : Find(name))
        sound->Stop();
}

void TSoundPlayer::GamePause()
{
    for (auto& [name, sound] : mSounds)
        sound->Pause();
}

void TSoundPlayer::GameResume()
{
    for (auto& [name, sound] : mSounds)
        sound->Resume();
}

void TSoundPlayer::UpdateSoundQueues()
{
    for (auto& [name, sound] : mSounds)
        sound->UpdateQueue();
}
