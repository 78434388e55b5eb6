/*
 * Runs the start-up sequence from the window's animation step, which looks at the resource manager
 * every frame and does each duty as soon as its condition holds. One-shot flags keep the loader,
 * the profile and the scenes from being handled twice. The level buttons start hidden and are
 * shown by CreateScenes, which is reached either from the script global the constructor publishes
 * or from the animation step itself. The level text is refreshed whenever the progress behind it
 * may have changed.
 */
#include "shell/startscreen.h"

#include <lua.hpp>

#include "ox/luabind.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/stringtable.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr const char* kCreateScenes = "CreateScenes";
constexpr const char* kStartLoader = "DoModal('scripts/start_loader.lua')";
const TColor kBackground(0.16f, 0.12f, 0.24f, 1.0f);

// Without a platform or a string table the bare argument is returned, so the level number still
// shows, only without its localized wording.
str LocalText(const str& label, const str& argument)
{
    const TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label, argument) : argument;
}

} // namespace

TStartScreen::TStartScreen()
{
    if (lua_State* L = GetWindowScriptState())
    {
        // The closure holds a raw pointer to this window, so the destructor has to withdraw the
        // global; a later script call would otherwise reach a deleted object.
        lua_pushdirectclosure(L, this, &TStartScreen::CreateScenes, 0);
        lua_setfield(L, LUA_GLOBALSINDEX, kCreateScenes);
    }
    TPlatform::SetConfig(TUtils::kContextKey, "");
    if (TUtils* utils = TUtils::GetInstance()) utils->SetFadeCount(0);
}

TStartScreen::~TStartScreen()
{
    WithdrawFunction(GetWindowScriptState(), kCreateScenes);
}

void TStartScreen::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
    TMetrics::SwitchToMainMenu();
    if (TModalWindow* modal = FindParentModal()) modal->SetDefaultFocus(this);
    if (TWindowManager* windows = TWindowManager::GetInstance()) windows->SetFocus(this);
}

// The hiding waits for this step because the layout's children are looked up by name and must
// exist first.
void TStartScreen::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // Hidden until the scenes are created (by the start loader on the first menu).
    ShowLevels(false);
    ShowCurrentLevel();
}

bool TStartScreen::OnTaskAnimate()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    if (resources && resources->IsRebuildPending() && !mLoaderOpened)
    {
        // The rebuild stays pending until the loader's own animation step clears it. Without this
        // flag each frame in between would open another loader.
        mLoaderOpened = true;
        RunScriptCommand(kStartLoader);
    }
    const bool loaded = resources && resources->IsConfigLoaded();
    if (loaded && !TAudioManager::GetInstance()) TAudioManager::Create();
    // The profile waits for the loaded configuration and is applied once per window.
    if (loaded && !mUserApplied)
    {
        mUserApplied = true;
        ApplyProfile();
    }
    if (TUtils* utils = TUtils::GetInstance())
    {
        utils->UpdateTimers();
        // On the first menu the pending flag is dropped here, so the buttons stay hidden until the
        // loader runs "CreateScenes()". On later menus the flag is still set below, and the scenes
        // are created in the window's first animation step.
        if (utils->IsFirstMenu())
        {
            // The start loader creates the scenes of the first menu after launch.
            utils->SetFirstMenu(false);
            mScenesPending = false;
        }
    }
    if (mScenesPending)
    {
        mScenesPending = false;
        CreateScenes();
    }
    if (TWindowManager* windows = TWindowManager::GetInstance()) windows->InvalidateScreen();
    return true;
}

void TStartScreen::ApplyProfile()
{
    TSettings* settings = TSettings::GetInstance();
    if (!settings) return;
    if (settings->GetNumUsers() == 0) settings->CreateNewUser(kDefaultProfile);
    // Selecting the profile that is already current is deliberate work: SetCurrentUser also hands
    // its name to the high scores, applies its sound levels and loads its progress.
    settings->SetCurrentUser(settings->GetCurrentUser());
    if (const TUserData* progress = TUserData::GetInstance())
        oxWriteDbg(str::getFormatted("Start screen: profile %d at level %u", settings->GetCurrentUser(),
                                     progress->GetCurrLevelNum()));
    // The progress was just reloaded, so the number shown since PostChildrenInit may be out of
    // date.
    ShowCurrentLevel();
}

void TStartScreen::CreateScenes()
{
    // Sets only one of the two pause flags, so IsPauseAllowed stays false until the other is set
    // as well.
    if (TUtils* utils = TUtils::GetInstance()) utils->SetConfirmExitCanShow(true);
    ShowLevels(true);
    ShowCurrentLevel();
}

void TStartScreen::ShowLevels(bool visible)
{
    if (TWindow* levels = GetChildWindow("levels", -1)) levels->SetFlag(kVisible, visible);
}

void TStartScreen::ShowCurrentLevel()
{
    TWindow* child = GetChildWindow("current_level", -1);
    // A layout without this child, or with a child that is no text window, simply shows no level.
    TText* text = child ? child->GetCast<TText>() : nullptr;
    const TUserData* progress = TUserData::GetInstance();
    if (!text || !progress) return;
    text->SetText(LocalText("startscreen_current_level", progress->GetCurrLevelNumStr()));
}

void TStartScreen::Draw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || !renderer->Begin2d()) return;
    renderer->FillRect(TURect(0, 0, 1024, 768), kBackground);
    renderer->End2d();
}
