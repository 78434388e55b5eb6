// Shared set-up of the settings tests: a scratch platform whose user folder holds the
// preferences database, a controlled clock, the game's level files, a sound manager, a recorder
// of game-state writes and fresh settings over all of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ox/file.h"
#include "ox/gamestate.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "ox/soundmanager.h"
#include "ox/task.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/progress_fixture.h"
#include "progress/statistics.h"
#include "shell/otheraudiocheck.h"
#include "shell/settings.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"
#include "toolkit/shelllink.h"

namespace settings_test {

using progress_test::TStateRecorder;

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string root = mResources.Root();
        VT51::TFile::SetUserDataDirs(VT51::str((root + "/user").c_str()), VT51::str((root + "/common").c_str()),
                                     VT51::str((root + "/desktop").c_str()));
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "U2V0dGluZ3NUZXN0");
        VT51::TGameState::RegisterHandler(new TStateRecorder(&mWrites));
        // Made now, so the platform's end deletes it with the recorder even if nothing is written.
        VT51::TGameState::GetInstance();
        mSounds = std::make_unique<VT51::TSoundManager>();
        mSettings = TSettings::CreateSettings();
    }
    void TearDown() override
    {
        TSettings::DeleteSettings();
        TStatistics::Delete();
        TCheckOtherAudioTask::SetOtherAudioProbe(nullptr);
        mSounds.reset();
        GetShellLink() = TShellLink();
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(VT51::str(), VT51::str(), VT51::str());
    }

    // Closes the settings and opens them again over the same user folder, as a new run would.
    void Reopen()
    {
        TSettings::DeleteSettings();
        mSettings = TSettings::CreateSettings();
    }
    VT51::TPrefsDB& Prefs() { return *mSettings->GetPrefsDB(); }
    int GlobalInt(const char* key) { return Prefs().GetInt(key, -999, VT51::TPrefsDB::kGlobal); }
    int ProfileInt(const char* key, int user) { return Prefs().GetInt(key, -999, user); }
    // One pass of the platform's task list after the time has moved on.
    void RunTasks(uint32_t elapsedMs)
    {
        mTime.Advance(elapsedMs);
        VT51::TPlatform::GetInstance()->GetTaskList()->DoAll(VT51::TTask::kUpdate);
    }
    int TaskCount() { return VT51::TPlatform::GetInstance()->GetTaskList()->Size(); }
    // The game-state writes since the last call.
    std::vector<std::string> TakeWrites() { return std::exchange(mWrites, {}); }

    std::vector<std::string> mWrites; // outlives the recorder, deleted with the platform below
    VT51::Testing::TScratchResources mResources;
    VT51::Testing::TScratchPlatform mPlatform;
    VT51::Testing::TFakeTime mTime{1000};
    progress_test::TLevelFiles mLevelFiles; // selecting a profile loads its progress
    std::unique_ptr<VT51::TSoundManager> mSounds;
    TSettings* mSettings = nullptr;
};

// The settings with a window manager and its script, on which they publish their functions.
class SettingsWithScriptTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        mWindows = std::make_unique<VT51::TWindowManager>();
        mWindows->SetScreen(new VT51::TScreen());
        mScript = new VT51::TWindowScript(nullptr);
        mWindows->AttachWindowScript(mScript);
        SettingsTest::SetUp();
    }
    void TearDown() override
    {
        SettingsTest::TearDown();
        mWindows->BeginShutdown();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset(); // the platform's task list owns the script it runs
    }

    std::unique_ptr<VT51::TWindowManager> mWindows;
    VT51::TWindowScript* mScript = nullptr;
};

} // namespace settings_test
