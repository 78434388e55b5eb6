// The application shell's calls into subsystems that it starts, runs each frame and tears down.
// Each call is one small function defined in subsystem_links.cpp; a subsystem that is not in
// the program yet answers "nothing there" (null, false, no effect) and the shell carries on
// without it. The module named in each comment fills in the body when it lands.
#pragma once

#include <memory>
#include <vector>

#include "ox/str.h"

namespace VT51 {

class TWindowManager;
class TAssetManager;
class TStringTable;
class TSoundManager;
class TTexture;
class TGameState;
class TGameStateHandler;

namespace oxStartup {

// --- window manager ---
TWindowManager* CreateWindowManager();
void DeleteWindowManager(TWindowManager* windowManager);
void BeginWindowManagerShutdown(TWindowManager* windowManager);
void DrawWindowStack();
void UpdateWindows(float seconds);
void EnableStringTable(TWindowManager* windowManager, bool enable);
// Creates the screen window when there is none and sizes it to the display mode.
void SizeScreenWindow(TWindowManager* windowManager, int width, int height);

// --- window script ---
// A window script over a fresh Lua state, attached to the window manager.
void CreateWindowScript(TWindowManager* windowManager);
void WindowScriptCloseRequested(TWindowManager* windowManager);
// A full garbage collection of the window script's Lua state (memory warning).
void CollectWindowScriptGarbage(TWindowManager* windowManager);
// Publishes "GetState", "_SetState", "QueryMuteGame", "QueryRestartMode" and
// "QueryJumpToMenu" to the window script's Lua state.
void PublishGameStateFunctions(TGameState* gameState);

// --- asset manager and background loader (wired by the asset-manager module) ---
TAssetManager* CreateAssetManager();
void DeleteAssetManager(TAssetManager* assetManager);
// One idle pass; the first creates the background loader and starts its thread.
void IdleAssetManager();
// Kill and wait, exit request, idle.
void StopLoaderThread();
// Asks the loader thread to stop without waiting for it (the program is ending).
void RequestLoaderExit();
// Assets finishing from now on are loaded again (display mode changed).
void MarkLoaderDirty();

// --- string table ---
TStringTable* CreateStringTable();
void DeleteStringTable(TStringTable* stringTable);
// "strings.xml", then the "string*.xml" files of "user:" and "common:"; true when
// "strings.xml" loaded.
bool LoadStartupStringTables(TStringTable* stringTable);
// The rendered-text caches (wired by the rich-text module).
void ReleaseTextCaches();
// Room for rendered texts (a page, a screen-sized picture), made ahead of the first text.
void ReserveTextCache(int width, int height);

// --- sound ---
TSoundManager* CreateSoundManager();
void DeleteSoundManager();
void SoundFrameUpdate();
bool SoundManagerExists();
bool IsSoundSystemPaused();
void PauseAllSounds(bool pause);
float GetMasterVolume();
void SetMasterVolume(float volume);
void RegisterSoundDataSources();

// --- renderer and textures (atlas and legacy flip wired by the texture modules) ---
void CreateRenderer();
void ShutDownRenderer();
// Renderer options "initcache", "width", "height" and the top clipping rectangle.
void ResizeRenderer(int width, int height);
void DumpFreedAtlasTextures();
void SetLegacyTextureFlip(bool legacy);
// Loads a texture that is not loaded yet, at once.
void LoadTextureNow(const std::shared_ptr<TTexture>& texture);
// The loader thread's GL state cache: brought in line with the device, and deleted.
void SynchronizeThreadGlState();
void DeleteThreadGlState();

// --- 3D effects (wired by the 3D-model module) ---
void ReleaseSilhouetteBuffers();

// --- metrics and analytics (the metrics module; posting by the online module) ---
TGameStateHandler* CreateMetricsHandler();
// The analytics handler for a game id; AddAnalyticsEvent describes one of its events.
TGameStateHandler* CreateAnalyticsHandler(const str& gameId);
void AddAnalyticsEvent(TGameStateHandler* handler, const str& eventName, const std::vector<str>& parameterNames);
bool IsPostMetricsEnabled(bool fetch);
void PostMetrics();

} // namespace oxStartup
} // namespace VT51
