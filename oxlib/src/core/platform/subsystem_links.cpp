// Bodies of the shell's calls into other subsystems. A subsystem not in the program yet
// answers "nothing there"; the module named beside each group replaces these bodies with the
// real calls when it lands.
#include "core/platform/subsystem_links.h"

#include "core/loader/renderer_lock_released.h"
#include "core/metrics/flurry_handler.h"
#include "core/metrics/prevora_handler.h"
#include "core/online/exit_statistics.h"
#include "core/text/textcachepages.h"
#include "gles/gl_state_cache.h"
#include "ox/asset.h"
#include "ox/assetmanager.h"
#include "ox/cachedtextgraphic.h"
#include "ox/containerfile.h"
#include "ox/effect3d.h"
#include "ox/gamestate.h"
#include "ox/loader.h"
#include "ox/luabind.h"
#include "ox/modalwindow.h"
#include "ox/renderer.h"
#include "ox/sounddatasource.h"
#include "ox/soundmanager.h"
#include "ox/stringtable.h"
#include "ox/textureatlas.h"
#include "ox/texture.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"

namespace VT51::oxStartup {

// --- window manager ---
TWindowManager* CreateWindowManager()
{
    return new TWindowManager;
}
// Deleting null does nothing, so callers may pass a manager that was not made.
void DeleteWindowManager(TWindowManager* windowManager)
{
    delete windowManager;
}

void BeginWindowManagerShutdown(TWindowManager* windowManager)
{
    if (windowManager)
        windowManager->BeginShutdown();
}

// Looks the manager up on each call instead of keeping a pointer, so a call before its creation
// draws nothing.
void DrawWindowStack()
{
    if (TWindowManager* windowManager = TWindowManager::GetInstance())
        windowManager->DrawStack();
}

void UpdateWindows(float seconds)
{
    if (TWindowManager* windowManager = TWindowManager::GetInstance())
        windowManager->Update(seconds);
}

void EnableStringTable(TWindowManager* windowManager, bool enable)
{
    if (windowManager)
        windowManager->EnableStringTable(enable);
}

void SizeScreenWindow(TWindowManager* windowManager, int width, int height)
{
    if (!windowManager)
        return;
    // The first sizing makes the screen; later display changes find it there and only resize it.
    if (!windowManager->GetScreen())
        windowManager->SetScreen(new TScreen);
    if (TScreen* screen = windowManager->GetScreen())
        screen->SetWindowSize(unsigned(width), unsigned(height));
}

// --- window script ---
void CreateWindowScript(TWindowManager* windowManager)
{
    // The script is a task: the platform's task list adopts (and later deletes) it.
    if (windowManager)
        windowManager->AttachWindowScript(new TWindowScript(nullptr));
}

void WindowScriptCloseRequested(TWindowManager* windowManager)
{
    if (TWindowScript* script = windowManager ? windowManager->GetScript() : nullptr)
        script->CloseRequested();
}

// Each link may be absent: no manager, no script or no Lua state means there is nothing to
// collect, and the call returns quietly.
void CollectWindowScriptGarbage(TWindowManager* windowManager)
{
    TWindowScript* script = windowManager ? windowManager->GetScript() : nullptr;
    if (lua_State* state = script ? script->GetState() : nullptr)
        lua_gc(state, LUA_GCCOLLECT, 0);
}

// Needs the window script's Lua state to exist already: without it, or without a game state,
// nothing is published and nothing is queued for later. Four of the functions call into the given
// gameState object; "_SetState" goes to a function outside it.
void PublishGameStateFunctions(TGameState* gameState)
{
    TWindowManager* windowManager = TWindowManager::GetInstance();
    TWindowScript* script = windowManager ? windowManager->GetScript() : nullptr;
    lua_State* L = script ? script->GetState() : nullptr;
    if (!L || !gameState)
        return;
    oxLuaBindGlobal(L, "GetState", [&] { lua_pushdirectclosure(L, gameState, &TGameState::GetState, 0); });
    // The cast names the exact two-string signature, so one definite function is bound even where
    // SetState is overloaded.
    oxLuaBindGlobal(L, "_SetState", [&] {
        lua_pushdirectclosure(L, static_cast<void (*)(const str&, const str&)>(&VT51::SetState), 0);
    });
    oxLuaBindGlobal(L, "QueryMuteGame", [&] { lua_pushdirectclosure(L, gameState, &TGameState::QueryMuteGame, 0); });
    oxLuaBindGlobal(L, "QueryRestartMode",
                    [&] { lua_pushdirectclosure(L, gameState, &TGameState::QueryRestartMode, 0); });
    oxLuaBindGlobal(L, "QueryJumpToMenu",
                    [&] { lua_pushdirectclosure(L, gameState, &TGameState::QueryJumpToMenu, 0); });
}

// --- asset manager and background loader ---
TAssetManager* CreateAssetManager()
{
    TContainerFile::RegisterAssetKinds(); // model files load by name from the start
    return new TAssetManager;
}
void DeleteAssetManager(TAssetManager* assetManager)
{
    delete assetManager;
}

void IdleAssetManager()
{
    if (TAssetManager* assetManager = TAssetManager::GetInstance())
        assetManager->Idle();
}

// Kill and wait, exit request, idle: the thread is gone and the references it handed back
// are dropped on the main thread.
void StopLoaderThread()
{
    TAssetManager* assetManager = TAssetManager::GetInstance();
    TLoader* loader = assetManager ? assetManager->GetLoader() : nullptr;
    // No asset manager or no loader means no thread to stop, so tear-down can call this at any
    // stage.
    if (!loader)
        return;
    {
        // Its device work may be waiting for the renderer lock.
        const TRendererLockReleased unlocked;
        // The inner scope ends right after the wait, so the lock is given up only while the thread
        // finishes, not during ExitRequest and Idle below.
        loader->KillThreadAndWait();
    }
    loader->ExitRequest();
    loader->Idle();
}

// Unlike StopLoaderThread this neither waits nor runs an idle pass, so the thread may still be
// running when it returns.
void RequestLoaderExit()
{
    TAssetManager* assetManager = TAssetManager::GetInstance();
    if (TLoader* loader = assetManager ? assetManager->GetLoader() : nullptr)
        loader->ExitRequest();
}

// Does nothing before the loader exists, so a display change during start-up is harmless here.
void MarkLoaderDirty()
{
    TAssetManager* assetManager = TAssetManager::GetInstance();
    if (TLoader* loader = assetManager ? assetManager->GetLoader() : nullptr)
        loader->SetDirty();
}

// --- string table ---
TStringTable* CreateStringTable()
{
    return new TStringTable;
}
void DeleteStringTable(TStringTable* stringTable)
{
    delete stringTable;
}
// A null table gives false, the same answer as a failed load; the platform constructor then leaves
// the window manager's string table off.
bool LoadStartupStringTables(TStringTable* stringTable)
{
    return stringTable && stringTable->LoadStartupTables();
}
void ReleaseTextCaches()
{
    TCachedTextGraphic::ReleaseCaches();
}
void ReserveTextCache(int width, int height)
{
    TTextCachePages::GetInstance().Reserve(width, height);
}

// --- sound ---
TSoundManager* CreateSoundManager()
{
    return new TSoundManager;
}
// Takes no pointer because it deletes whatever instance is current; with none, it deletes null,
// which has no effect.
void DeleteSoundManager()
{
    delete TSoundManager::GetInstance();
}

void SoundFrameUpdate()
{
    if (TSoundManager* sound = TSoundManager::GetInstance())
        sound->OnFrameUpdate();
}

bool SoundManagerExists()
{
    return TSoundManager::GetInstance() != nullptr;
}

// With no sound manager the answer is "not paused", so a caller that must tell the two apart asks
// SoundManagerExists first.
bool IsSoundSystemPaused()
{
    TSoundManager* sound = TSoundManager::GetInstance();
    return sound && sound->IsSystemPaused();
}

void PauseAllSounds(bool pause)
{
    if (TSoundManager* sound = TSoundManager::GetInstance())
        sound->PauseAllSounds(pause, -1);
}

// Without a sound manager the volume reads 0, which looks the same as a muted one. SetMasterVolume
// drops its value in that case, so a volume set too early is not remembered.
float GetMasterVolume()
{
    TSoundManager* sound = TSoundManager::GetInstance();
    return sound ? sound->GetVolume(-1) : 0.0f;
}

void SetMasterVolume(float volume)
{
    if (TSoundManager* sound = TSoundManager::GetInstance())
        sound->SetVolume(volume);
}

void RegisterSoundDataSources()
{
    TOggDataSource::Register();
    TIma4DataSource::Register();
}

// --- renderer and textures ---
void CreateRenderer()
{
    // The returned renderer is dropped: the call is made for the instance it brings about.
    TRenderer::GetInstance();
}
void ShutDownRenderer()
{
    TRenderer::ShutDown();
}

// Asks for an existing renderer only, so that a display change does not create one as a side
// effect. A size reported before the renderer is there is not kept for it.
void ResizeRenderer(int width, int height)
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer)
        return;
    // Options travel as text: a 1024 by 768 mode sets "width" to "1024" and "height" to "768".
    renderer->SetOption(str("initcache"), str("1"));
    renderer->SetOption(str("width"), str::getFormatted("%d", width));
    renderer->SetOption(str("height"), str::getFormatted("%d", height));
    TURect clip(0, 0, width, height);
    clip.Check();
    // Pop, then push, replaces the top clipping rectangle. A push alone would leave the old size
    // underneath and make the stack one deeper with every display change.
    renderer->PopClippingRectangle();
    renderer->PushClippingRectangle(clip);
}

void DumpFreedAtlasTextures()
{
    TTextureAtlas::DumpFreedTextures();
}
void SetLegacyTextureFlip(bool legacy)
{
    TTexture::SetLegacyFlip(legacy);
}

// Acts only on kNotLoaded; a null texture or one in another state is left as it is, so repeated
// calls do not load it again.
void LoadTextureNow(const std::shared_ptr<TTexture>& texture)
{
    if (texture && texture->GetStatus() == TAsset::kNotLoaded)
        texture->InternalLoadNow();
}

void SynchronizeThreadGlState()
{
    TGlStateCache::GetInstance().SynchronizeVtAndGlStates();
}
void DeleteThreadGlState()
{
    TGlStateCache::DeleteInstance();
}

// --- 3D effects (wired by the 3D-model module) ---
void ReleaseSilhouetteBuffers()
{
    TSilhouette::ReleaseStaticBuffers();
}

// --- metrics and analytics ---
TGameStateHandler* CreateMetricsHandler()
{
    // The caller receives a newly allocated handler; the platform constructor passes it on to
    // TGameState::RegisterHandler.
    return new TPrevoraHandler;
}
TGameStateHandler* CreateAnalyticsHandler(const str& gameId)
{
    return new TFlurryGameStateHandler(gameId);
}

// A null handler or one of another type fails the cast, and the event description is dropped
// without a report.
void AddAnalyticsEvent(TGameStateHandler* handler, const str& eventName, const std::vector<str>& parameterNames)
{
    // Only the analytics handler made above comes here.
    if (auto* analytics = dynamic_cast<TFlurryGameStateHandler*>(handler))
        analytics->AddFlurryEventDescriptor(eventName, parameterNames);
}
bool IsPostMetricsEnabled(bool fetch)
{
    // The VT51:: prefix is required: the bare name would find this function itself and recurse
    // without end. PostMetrics below needs it for the same reason.
    return VT51::IsPostMetricsEnabled(fetch);
}
void PostMetrics()
{
    VT51::PostMetrics();
}

} // namespace VT51::oxStartup
