#include "shell/gamehooks.h"

#include "ox/handheld.h"
#include "ox/luaconsole.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/metrics.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "shell/eventhook.h"
#include "shell/scriptedclicks.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "shell/windowtypes.h"
#include "toolkit/audiomanager.h"
#include "toolkit/localstring.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr const char* kMainScript = "scripts/mainloop.lua";
// The main script of a start that finds another start of the game running on its saves.
constexpr const char* kAlreadyRunningScript = "scripts/alreadyrunning.lua";
// The console's area.
constexpr unsigned kConsoleWidth = 768;
constexpr unsigned kConsoleHeight = 576;

// The developer console, made before the program starts, and the event hook's state.
TLuaConsole gLuaConsole;
TGameEvents gGameEvents(gLuaConsole);

void SetWindowTitle()
{
    if (GameStrings())
        TPlatform::SetConfig(TPlatform::kWindowTitle, LocalString("windowtitle"));
}

void SetRendererOptions()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer)
        return;
    renderer->SetOption("new_subtractive", "1");
    renderer->SetOption("new_render_blend", "1");
    renderer->SetOption("texture_rectangle", "1");
    renderer->SetOption("fps", "0");
}

// The game's services over the saves: the settings with the profiles, the progress and the
// leaderboard, the resources, the scene utilities and the overlay.
void CreateGameServices()
{
    TMetrics::Initialize();
    TResourceManager::Create(true); // the start loader loads the configuration
    TSettings::CreateSettings()->InitGameToSettings();
    TMetrics::SetMusicState(0);
    TUtils::Create();
    TSpriteHolder::Create();
}

} // namespace

void GameInit()
{
    TPlatform::SetConfig(TPlatform::kGameName, "vellop-3-final");
    TPlatform::SetConfig(TPlatform::kSoftwareTextureCulling, "1");
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "qwxrtmzpKLNP");
    TPlatform::SetConfig(TPlatform::kOXGameHandle, "vellop-3");
    // The leaderboard's names, numbered from 1.
    for (int i = 0; i < TSettings::kGameModeNameCount; ++i)
        TPlatform::SetConfig(str::getFormatted("%s%d", str(TPlatform::kOXGameModeName), i + 1),
                             TSettings::OXGAMEMODENAMES[i]);
    for (int i = 0; i < TSettings::kMedalNameCount; ++i)
        TPlatform::SetConfig(str::getFormatted("%s%d", str(TPlatform::kOXGameMedalName), i + 1),
                             TSettings::OXGAMEMEDALNAMES[i]);
}

void GameEnter(std::span<const TWindowType> screenTypes)
{
    SetWindowTitle();
    SetRendererOptions();
    // A second start on the saves opens none of them and only tells the player so, then ends (the
    // engine starts none of the folder's writers either).
    const TPlatform* platform = TPlatform::GetInstance();
    const bool alreadyRunning = platform && platform->IsUserDataInUse();
    if (alreadyRunning)
        TSettings::SetGameDisplay(false);
    else
        CreateGameServices();
    TWindowManager* windows = TWindowManager::GetInstance();
    TWindowScript* script = windows ? windows->GetScript() : nullptr;
    // A second start that cannot tell the player ends at once.
    const auto endASecondStart = [&] {
        if (alreadyRunning)
            TPlatform::GetInstance()->Exit(0);
    };
    if (!script)
    {
        oxWriteDbg("Game: no window script; nothing to show");
        endASecondStart();
        return;
    }
    RegisterWindowTypes(*windows, screenTypes);
    TScriptedClicks::SetProgramConsole(&gLuaConsole);
    TScriptedClicks::InstallFromEnvironment();
    const char* mainScript = alreadyRunning ? kAlreadyRunningScript : kMainScript;
    if (alreadyRunning)
        oxWriteDbg("Game: another start of the game is running on the saves; telling the player, then ending.");
    if (!script->RunMainScript(mainScript))
    {
        oxWriteDbg(str::getFormatted("Game: %s did not run", str(mainScript)));
        endASecondStart();
    }
    gLuaConsole.Init(kConsoleWidth, kConsoleHeight);
    // Touches made during start-up are dropped.
    if (THandheldPlatform* handheld = THandheldPlatform::GetInstance())
        handheld->ClearAllInputEvents();
}

bool GameHandleEvent(const TEvent& event)
{
    return gGameEvents.Handle(event);
}

void GameExit()
{
    gLuaConsole.ShutDown();
    TUserData* progress = TUserData::GetInstance();
    // A run quit before its main menu applied the profile (while the start loader ran) holds no
    // progress of it: saved, the defaults would replace the profile's own.
    if (progress && !progress->IsLoaded())
        oxWriteDbg("Game: the progress was never loaded in this run; the saved progress stays as it is.");
    else if (progress)
    {
        // Only the current level's record is written: the level being played (an earlier one
        // played again) keeps what it was given, such as the dish of the day of the minigame
        // before it, before the game is set to resume at the highest level reached.
        progress->Save();
        progress->SetCurrLevelNum(progress->GetHighLevelNum());
        progress->Save();
    }
    TSettings::DeleteSettings();
    TSpriteHolder::Delete();
    TAudioManager::Delete();
    TResourceManager::Delete();
    TStatistics::Delete();
    TUtils::Delete();
    oxWriteDbg("Game ends.");
}
