/*
 * Sets the menu up in stages and then runs it from a repeating animation task. The constructor
 * publishes the script functions, Init starts the task and takes the focus, and PostChildrenInit
 * prepares the child windows. Work that needs the loaded configuration, such as creating the audio
 * manager and loading the profile again, waits in OnTaskAnimate until the resource manager reports
 * it. The two scene pointers also serve as the state of the backdrop: while the start scene is
 * held it is the one updated and drawn, and once it is freed the main scene takes over.
 */
#include "menus/mainmenu.h"

#include <lua.hpp>

#include "menus/scene/menuscene.h"
#include "ox/file.h"
#include "ox/luabind.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr const char* kStartLoader = "DoModal('scripts/start_loader.lua')";
constexpr const char* kCrossPromotionList = "xsell/xsell.xml";
constexpr const char* kCursor = "cursor/arrow";

constexpr const char* kHolders[] = {"copyright_holder", "play_buttons_holder", "buttons_holder", "welcome_holder"};
constexpr const char* kButtons[] = {"changeplayer",  "gamemode1", "gamemode2", "moregames",
                                    "strategyguide", "help",      "options"};

constexpr const char* kSetWelcomeName = "SetWelcomeName";
constexpr const char* kSetGameMode = "SetGameMode";
constexpr const char* kCreateScenes = "CreateScenes";
constexpr const char* kDeleteTextures = "DeleteTextures";
constexpr const char* kSwapCheatMode = "SwapCheatMode";
constexpr const char* kOpenTellAFriend = "OpenTellAFriend";
// The destructor withdraws exactly these names, so a function newly published in the constructor
// has to be added here too, or it would stay bound to a destroyed menu.
constexpr const char* kScriptFunctions[] = {kSetWelcomeName,  kDeleteTextures, kSwapCheatMode,
                                            kOpenTellAFriend, kSetGameMode,    kCreateScenes};

} // namespace

TMainMenu::TMainMenu()
{
    // The previous screen's overlay sprites do not belong over the menu.
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
        overlay->RemoveChildren();
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, kSetWelcomeName, this, &TMainMenu::SetWelcomeName);
        PublishMethod(L, kSetGameMode, this, &TMainMenu::SetGameMode);
        PublishMethod(L, kCreateScenes, this, &TMainMenu::CreateScenes);
        PublishMethod(L, kDeleteTextures, this, &TMainMenu::DeleteTextures);
        PublishMethod(L, kSwapCheatMode, this, &TMainMenu::SwapCheatMode);
        PublishMethod(L, kOpenTellAFriend, this, &TMainMenu::OpenTellAFriend);
    }
    TPlatform::SetConfig(TUtils::kContextKey, "");
    if (TUtils* utils = TUtils::GetInstance())
        utils->SetFadeCount(0);
}

TMainMenu::~TMainMenu()
{
    lua_State* L = GetWindowScriptState();
    for (const char* name : kScriptFunctions)
        WithdrawMethod(L, name, this);
    // The scenes were given a pointer to this menu, so they are freed here in the body, while all
    // its members still exist.
    DeleteTextures();
}

void TMainMenu::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    // Drives OnTaskAnimate, where the start loader, the music retry and the scenes are handled.
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
    TMetrics::SwitchToMainMenu();
    if (TModalWindow* modal = FindParentModal())
        modal->SetDefaultFocus(this);
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->SetFocus(this);
    mMenuMusicStarted = false;
    // A first try only: without an audio manager the flag stays false and OnTaskAnimate tries
    // again on each tick.
    StartMenuMusic();
    mUserApplied = false;
    TPlatform* platform = TPlatform::GetInstance();
    TResourceManager* resources = TResourceManager::GetInstance();
    if (platform && resources)
        platform->SetCursor(resources->GetCursor(kCursor), TPoint(1, 1));
}

void TMainMenu::PostChildrenInit(TWindowStyle& style)
{
    if (!TFile::Exists(kCrossPromotionList))
        ShowChild("moregames", false);
    SetWelcomeName();
    TWindow::PostChildrenInit(style);
    // The holders stay hidden until the scenes are made.
    HideAll();
    // Has to be looked up before SetCheatButtonEnabled, which works on this pointer and does
    // nothing while it is null.
    mCheatButton = GetChildWindow("cheat", -1);
    const TSettings* settings = TSettings::GetInstance();
    SetCheatButtonEnabled(settings && settings->CheatsEnabled());
    if (TUtils* utils = TUtils::GetInstance())
        utils->HideActivityIndicator();
}

bool TMainMenu::OnTaskAnimate()
{
    OpenStartLoaderOnce();
    TResourceManager* resources = TResourceManager::GetInstance();
    const bool loaded = resources && resources->IsConfigLoaded();
    // Stands before StartMenuMusic, so that a manager created on this tick can start the music on
    // the same tick.
    if (loaded && !TAudioManager::GetInstance())
        TAudioManager::Create();
    StartMenuMusic();
    if (loaded && !mUserApplied)
    {
        // The configuration (with the level files) is there now: load the profile's progress again.
        mUserApplied = true;
        ReapplyProfile();
    }
    if (TUtils* utils = TUtils::GetInstance())
    {
        // The timers move on before AdvanceScenes reads the menu clock's tick time.
        utils->UpdateTimers();
        // Has to come before the test of mScenesPending. On the first menu both flags are cleared
        // here and the block below makes nothing; on a later menu IsFirstMenu is false, the flag
        // is still true and the scenes are made at once.
        if (utils->IsFirstMenu())
        {
            // The start loader makes the scenes of the first menu after launch.
            utils->SetFirstMenu(false);
            mScenesPending = false;
        }
    }
    if (mScenesPending)
    {
        mScenesPending = false;
        CreateScenes();
    }
    AdvanceScenes();
    // The scenes change with time and not through input, so each tick asks for a redraw.
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

void TMainMenu::OpenStartLoaderOnce()
{
    const TResourceManager* resources = TResourceManager::GetInstance();
    if (mLoaderOpened || !resources || !resources->IsRebuildPending())
        return;
    // The loader clears the pending state on its first frame; until then this menu is paused
    // below it, so one opening is all it takes.
    mLoaderOpened = true;
    RunScriptCommand(kStartLoader);
}

void TMainMenu::ReapplyProfile()
{
    TSettings* settings = TSettings::GetInstance();
    if (!settings)
        return;
    const int user = settings->GetCurrentUser();
    // Setting the index that is already current is deliberate, as this call loads the progress.
    // The progress is read after it, so the log shows the level as it is after the reload.
    settings->SetCurrentUser(user);
    const TUserData* progress = TUserData::GetInstance();
    if (user < 0 || !progress)
        oxWriteDbg("Main menu: no profile yet");
    else
        oxWriteDbg(str::getFormatted("Main menu: profile %d (%s) at level %u", user, settings->GetCurrentUserName(),
                                     progress->GetCurrLevelNum()));
}

void TMainMenu::StartMenuMusic()
{
    TAudioManager* audio = TAudioManager::GetInstance();
    if (!audio || mMenuMusicStarted)
        return;
    audio->PlayMenuMusic();
    mMenuMusicStarted = true;
}

void TMainMenu::AdvanceScenes()
{
    TUtils* utils = TUtils::GetInstance();
    // Without the utilities the step is 0, so the scenes get no time to advance.
    const float dt = utils ? utils->GetTimer(TUtils::kMenuClock).GetTickTime() : 0.0f;
    if (mStartScene)
    {
        if (utils)
            utils->SetConfirmExitCanShow(true);
        if (mStartScene->Update(dt))
        {
            // The enabling here undoes the DisableButtons of CreateScenes. The main scene is not
            // updated while the start scene is held, so its first step comes on the tick after
            // this one and it plays from its beginning.
            mStartScene->Stop();
            mStartScene.reset();
            EnableButtons();
        }
    }
    else if (mMainScene && mMainScene->Update(dt))
    {
        mMainScene->Stop(); // the main scene loops
    }
}

void TMainMenu::Draw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    // A pass that did not begin must not be ended, so this return also skips End2d.
    if (!renderer || !renderer->Begin2d())
        return;
    if (mStartScene)
        mStartScene->Draw();
    else if (mMainScene)
        mMainScene->Draw();
    renderer->End2d();
}

void TMainMenu::CreateScenes()
{
    // Assigning the new scenes alone would free each old one only after its replacement was built,
    // holding both in memory. The two new scenes are built together, so the main one is ready the
    // moment the start scene ends.
    DeleteTextures();
    DisableButtons();
    ShowAll();
    mStartScene = std::make_unique<TMenuScene>(kStartScene, this);
    mMainScene = std::make_unique<TMenuScene>(kMainScene, this);
}

void TMainMenu::DeleteTextures()
{
    // Afterwards Draw paints no scene. mScenesPending is not set again, so it takes another call
    // of CreateScenes to bring them back.
    mStartScene.reset();
    mMainScene.reset();
}

void TMainMenu::SetCheatButtonEnabled(bool enabled)
{
    if (mCheatButton)
        mCheatButton->SetFlag(kVisible, enabled);
}

void TMainMenu::SetHolderFlag(uint32_t flag, bool on)
{
    // A holder that the layout lacks is skipped, and the flags other than the given one keep their
    // values.
    for (const char* name : kHolders)
        if (TWindow* holder = GetChildWindow(name, -1))
            holder->SetFlag(flag, on);
}

void TMainMenu::SetButtonFlag(uint32_t flag, bool on)
{
    for (const char* name : kButtons)
        if (TWindow* button = GetChildWindow(name, -1))
            button->SetFlag(flag, on);
}

void TMainMenu::ShowChild(const char* name, bool visible)
{
    if (TWindow* child = GetChildWindow(name, -1))
        child->SetFlag(kVisible, visible);
}

void TMainMenu::RunWithMenu(const str& text)
{
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->DoLuaString(this, text);
}
