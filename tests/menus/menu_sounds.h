// The menu tests' sound effects: a few seconds of tone under each name, served from memory
// with a sound table over them, so a test counts a name's playing instances to see it played.
#pragma once

#include <string>
#include <vector>

#include "ox/sounddatasource.h"
#include "support/sound_fixtures.h"
#include "toolkit/audiomanager.h"
#include "toolkit/memory_files.h"
#include "toolkit/resourcemanager.h"

namespace menus_test {

class TMenuSounds
{
public:
    // Registers the sounds and the table; the resource manager must exist.
    explicit TMenuSounds(const std::vector<std::string>& names)
    {
        VT51::TOggDataSource::Register();
        const std::string tone = VT51::Testing::EncodeOgg(VT51::Testing::MakeSine(22050, 1, 5.0, 440.0), 1, 22050);
        std::string table = "<sounds>";
        for (const std::string& name : names)
        {
            VT51::Testing::RegisterSoundFile(name + ".ogg", tone);
            table += "<sound path=\"" + name + "\" max_instances=\"0\" volume=\"100\" delay=\"0\"/>";
        }
        mFiles.Add("config/sounds.xml", table + "</sounds>");
        TResourceManager::GetInstance()->LoadXml("config/sounds.xml");
    }
    ~TMenuSounds() { VT51::Testing::UnregisterSoundFiles(); }
    TMenuSounds(const TMenuSounds&) = delete;
    TMenuSounds& operator=(const TMenuSounds&) = delete;

    // The instances of the sound playing now (0 without an audio manager).
    static size_t Playing(const char* name)
    {
        TAudioManager* audio = TAudioManager::GetInstance();
        const TExtendedSound* sound = audio ? audio->GetSoundPlayer().Find(name) : nullptr;
        return sound ? sound->GetInstances().size() : 0;
    }

private:
    toolkit_test::TMemoryFiles mFiles;
};

} // namespace menus_test
