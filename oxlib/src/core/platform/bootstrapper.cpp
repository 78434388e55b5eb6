/*
 * Builds the engine's services in dependency order, publishes the data folders to the game state
 * and takes everything down again. The platform data needs the window manager, asset manager and
 * string table, and the platform object needs the platform data, so those come first. The raw
 * pointers kept on the way are what the shutdown works from.
 */
#include "core/platform/bootstrapper.h"

#include "core/metrics/analytics_events.h"
#include "core/platform/subsystem_links.h"
#include "ox/display.h"
#include "ox/file.h"
#include "ox/gamestate.h"
#include "ox/platform.h"
#include "ox/platformdata.h"

namespace VT51 {

namespace {

constexpr const char* kAnalyticsEventsFile = "flurryevents.xml";

// The analytics handler, when the events file names a game id; then one descriptor per named
// event with the names of its parameters.
void SetUpAnalytics()
{
    if (!TFile::Exists(str(kAnalyticsEventsFile)))
        return;
    // A missing or unreadable file, or a null handler, ends the set-up quietly and start-up goes
    // on without analytics.
    TAnalyticsEvents file;
    if (!ReadAnalyticsEvents(str(kAnalyticsEventsFile), &file))
        return;
    TGameStateHandler* handler = oxStartup::CreateAnalyticsHandler(file.gameId);
    if (!handler)
        return;
    TGameState::RegisterHandler(handler);
    for (const auto& [eventName, parameters] : file.events)
        oxStartup::AddAnalyticsEvent(handler, eventName, parameters);
}

} // namespace

void TBootstrapper::AssembleServices()
{
    mWindowManager = oxStartup::CreateWindowManager();
    mAssetManager = oxStartup::CreateAssetManager();
    mStringTable = oxStartup::CreateStringTable();
    mPlatformData = new TPlatformData(mWindowManager, mAssetManager, mStringTable);
    mPlatform = new TPlatform(mPlatformData);
    if (TGameState* state = TGameState::GetInstance())
    {
        state->SetState(str("commondatadir"), mPlatformData->GetCommonDataDir());
        state->SetState(str("userdatadir"), mPlatformData->GetUserDataDir());
    }
    SetUpAnalytics();
    mSoundManager = oxStartup::CreateSoundManager();
    oxStartup::CreateRenderer();
}

void TBootstrapper::DestroyServices()
{
    // The window manager is told while it still exists, because deleting the platform destroys it.
    if (mWindowManager)
        oxStartup::BeginWindowManagerShutdown(mWindowManager);
    TGameState::Delete();
    delete mPlatform;
    // These objects went with the platform, so the pointers are cleared, not deleted.
    mWindowManager = nullptr;
    mAssetManager = nullptr;
    mStringTable = nullptr;
    mPlatformData = nullptr;
    mPlatform = nullptr;
    mSoundManager = nullptr;
    TDisplay::DestroyInstance();
}

} // namespace VT51
