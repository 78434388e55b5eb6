// Shared set-up of the progress tests: the game's real level files loaded into the resource
// manager, a fresh progress singleton, and a recorder of game-state writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ox/file.h"
#include "ox/gamestate.h"
#include "ox/platform.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "support/scratch_platform.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

namespace progress_test {

// Loads config/levels of the source tree's asset pack (and nothing else) into a new resource
// manager for the life of the object.
class TLevelFiles
{
public:
    TLevelFiles()
    {
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::ScanFolderForResources(VT51::str(OX_TEST_SOURCE_DIR "/assets"), VT51::str("."));
        TResourceManager::Create(true);
        TResourceManager* manager = TResourceManager::GetInstance();
        manager->EnqueueDirectory("config/levels", true);
        for (int slice = 0; !manager->GetLoadQueue().empty() && slice < 100; ++slice)
            manager->LoadConfig();
    }
    ~TLevelFiles()
    {
        TResourceManager::Delete();
        VT51::TFile::ShutDownFileSystem();
    }
    TLevelFiles(const TLevelFiles&) = delete;
    TLevelFiles& operator=(const TLevelFiles&) = delete;
};

// A private user data folder with a fixed data key for the life of the object: every
// preferences database opened meanwhile, in this process or a child, uses its file.
class TProfileFolder
{
public:
    TProfileFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "progress-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            mRoot = pattern;
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(VT51::str((mRoot / "user").c_str()), VT51::str((mRoot / "common").c_str()),
                                     VT51::str((mRoot / "desktop").c_str()));
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "UHJvZ3Jlc3NGb2xkZXI=");
    }
    ~TProfileFolder()
    {
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(VT51::str(), VT51::str(), VT51::str());
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "");
        std::error_code error;
        if (!mRoot.empty())
            std::filesystem::remove_all(mRoot, error);
    }
    TProfileFolder(const TProfileFolder&) = delete;
    TProfileFolder& operator=(const TProfileFolder&) = delete;

    bool Made() const { return !mRoot.empty(); }
    std::string DatabasePath() const { return (mRoot / "user" / "prefsdb.dat").string(); }

private:
    std::filesystem::path mRoot;
};

// Every game-state write as "key=value", in order. The game state owns it once registered.
class TStateRecorder : public VT51::TGameStateHandler
{
public:
    explicit TStateRecorder(std::vector<std::string>* writes) : mWrites(writes) {}
    bool SetState(const char* key, const char* value) override
    {
        mWrites->push_back(std::string(key) + "=" + value);
        return false;
    }

private:
    std::vector<std::string>* mWrites;
};

// A platform object whose game state records every write for the life of the object.
class TRecordedGameState
{
public:
    TRecordedGameState()
    {
        VT51::TGameState::RegisterHandler(new TStateRecorder(&mWrites));
        // Made now, so the platform's end deletes it with the recorder even if nothing is written.
        VT51::TGameState::GetInstance();
    }
    // The writes since the last call.
    std::vector<std::string> Take() { return std::exchange(mWrites, {}); }

private:
    std::vector<std::string> mWrites; // outlives the recorder, deleted with the platform below
    VT51::Testing::TScratchResources mResources;
    VT51::Testing::TScratchPlatform mPlatform;
};

// A progress singleton over no database, deleted with the statistics and the world link.
class ProgressTest : public ::testing::Test
{
protected:
    void SetUp() override { mProgress = TUserData::Create(nullptr, nullptr); }
    void TearDown() override
    {
        TUserData::Delete();
        TStatistics::Delete();
        GetShellLink() = TShellLink();
    }

    TUserData* mProgress = nullptr;
};

} // namespace progress_test
