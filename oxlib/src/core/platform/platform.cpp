// The platform object: the engine's set-up in its constructor and the tear-down in its
// destructor, in the orders the rest of the engine relies on.
#include "ox/platform.h"

#include <cstring>

#include "core/files/data_folder_lock.h"
#include "core/files/file_saver.h"
#include "core/platform/config.h"
#include "core/platform/subsystem_links.h"
#include "ox/file.h"
#include "ox/gamestate.h"
#include "ox/minivecdraw.h"
#include "ox/oxentry.h"
#include "ox/oxos.h"
#include "ox/platformdata.h"

namespace VT51 {

TPlatform* TPlatform::mPlatform = nullptr;
const TPlatform::TDisplayMode TPlatform::INVALID_DISPLAY_MODE{-1, -1, 0, true, false};

namespace {

// "-url=" runs to the first blank after it (or the end of the command line).
void ReadCommandLineSwitches(const str& commandLine)
{
    const int url = commandLine.find(str("-url="), str::StrFlag(), 0);
    if (url >= 0)
    {
        const int start = url + 5;
        const int blank = commandLine.find(uint32_t(' '), str::StrFlag(), start);
        TPlatform::SetConfig(TPlatform::kDownloadURL,
                             blank < 0 ? commandLine.substr(start) : commandLine.substr(start, blank - start));
    }
    if (commandLine.find(str("--stringtest"), str::StrFlag(), 0) >= 0)
        TPlatform::SetConfig("stringtest", "1");
}

void SeedFromFreshIdentifiers(TRandom& random)
{
    uint32_t key[12];
    for (int i = 0; i < 3; ++i)
    {
        int32_t guid[4];
        oxGenerateGUID(guid);
        for (int word = 0; word < 4; ++word)
            key[i * 4 + word] = uint32_t(guid[word]);
    }
    random.SeedArray(key, 12);
}

} // namespace

TPlatform::TPlatform(TPlatformData* data)
{
    CheckCheatMode();
    mPlatform = this;

    SetConfig("memorymax", str::getFormatted("%d", 536870912));
    SetConfig(kVirtualVRAM, str::getFormatted("%d", 54525952));
    ReadCommandLineSwitches(gGameRoutines.mCommandLine);

    mData = data;
    SeedFromFreshIdentifiers(mData->GetRandom());
    oxStartup::CreateWindowScript(mData->GetWindowManager());
    SetConfig(kComputerId, oxGetComputerId());

    TFile::SetUserDataDirs(mData->GetUserDataDir(), mData->GetCommonDataDir(), mData->GetDesktopDir());
    // One running start per data folder: a second one writes nothing there, so it starts none
    // of the folder's writers (the play metrics keep "metrics.txt" and "time.dat" there).
    const str userFolder = mData->GetUserDataDir();
    mUserDataInUse = !userFolder.empty() && TakeDataFolder(userFolder.get_utf8()) == EDataFolder::kInUse;
    // Saves killed on their way left their temporaries beside the files: gone before any save.
    if (!mUserDataInUse)
        for (const str& folder : {userFolder, mData->GetCommonDataDir()})
            if (!folder.empty())
                RemoveStaleSaveTemporaries(folder.get_utf8());
    if (IsEnabled(kPrevora))
        TFile::mPrevora = true;
    if (!mUserDataInUse && (IsEnabled(kPrevora) || oxStartup::IsPostMetricsEnabled(false)))
        if (TGameStateHandler* metrics = oxStartup::CreateMetricsHandler())
            TGameState::RegisterHandler(metrics);

    TFile::mRegisterBuiltInFiles = &TPlatform::RegisterFiles;
    TFile::ScanForResources();
    TPlatformData::ScanLocalizationOverlay();

    if (oxStartup::LoadStartupStringTables(mData->GetStringTable()))
        oxStartup::EnableStringTable(mData->GetWindowManager(), true);

    const str productName = mData->GetProductName();
    mData->Init();
    oxWriteDbg(str::getFormatted("%s, version %s.", productName, mData->GetVersion()));
    SetConfig(kGameName, productName);
    SetConfig(kGameVersion, mData->GetVersion());

    oxStartup::RegisterSoundDataSources();
    oxStartup::IdleAssetManager();
    if (IsEnabled(kLegacyTextureDrawFlipAroundImageCenter))
        oxStartup::SetLegacyTextureFlip(true);
}

TPlatform::~TPlatform()
{
    oxStartup::ReleaseSilhouetteBuffers();
    if (mData)
    {
        oxStartup::DeleteWindowManager(mData->GetWindowManager());
        mData->ClearWindowManager();
        mData->GetTaskList().DestroyAll();
    }
    TOxMiniVecDraw::DestroyInstance();
    // The loader uses the asset manager, the renderer and the device: it stops first.
    oxStartup::StopLoaderThread();
    oxStartup::ShutDownRenderer();
    oxStartup::DeleteSoundManager();
    mPlatform = nullptr;
    if (mData)
    {
        oxStartup::DeleteStringTable(mData->GetStringTable());
        oxStartup::DeleteAssetManager(mData->GetAssetManager());
        delete mData;
        mData = nullptr;
    }
    // Posting fetches its switch into the data folder.
    if (!mUserDataInUse && oxStartup::IsPostMetricsEnabled(true))
        oxStartup::PostMetrics();
    TConfig::Clear();
    TFile::ShutDownFileSystem();
    // Every file of the folder is written: the next start may take it.
    ReleaseDataFolder();
}

uint32_t TPlatform::GetTime() const
{
    return TPlatformData::GetMsSinceStart();
}
void TPlatform::Sleep(uint32_t ms) const
{
    TPlatformData::Sleep(ms);
}
uint32_t TPlatform::Rand()
{
    return mData->GetRandom().Rand32();
}
int TPlatform::RandRange(int low, int high)
{
    return mData->GetRandom().RandRange(low, high);
}

float TPlatform::RandFloat()
{
    // 1 / 4294967424: the largest scale whose products all round (as float) below 1.
    return float(double(mData->GetRandom().Rand32()) * 2.3283063671497593e-10);
}

void TPlatform::GenerateGUID(int32_t guid[4]) const
{
    oxGenerateGUID(guid);
}

TTaskList* TPlatform::GetTaskList()
{
    return mData ? &mData->GetTaskList() : nullptr;
}
void TPlatform::AdoptTask(TTask* task)
{
    if (mData)
        mData->GetTaskList().AdoptTask(task);
}
void TPlatform::OrphanTask(TTask* task)
{
    if (mData)
        mData->GetTaskList().OrphanTask(task);
}

TWindowManager* TPlatform::GetWindowManager() const
{
    return mData ? mData->GetWindowManager() : nullptr;
}
TAssetManager* TPlatform::GetAssetManager() const
{
    return mData ? mData->GetAssetManager() : nullptr;
}
TStringTable* TPlatform::GetStringTable() const
{
    return mData ? mData->GetStringTable() : nullptr;
}

int32_t TPlatform::GetCursorMode() const
{
    return mData ? mData->GetCursorMode() : 0;
}
str TPlatform::StringFromClipboard() const
{
    return mData ? mData->StringFromClipboard() : str();
}
bool TPlatform::StringToClipboard(const str& text) const
{
    return mData && mData->StringToClipboard(text);
}
void TPlatform::OpenBrowser(const str& address) const
{
    if (mData)
        mData->OpenBrowser(address);
}
void TPlatform::Exit(int status)
{
    if (mData)
        mData->Exit(status);
}

} // namespace VT51
