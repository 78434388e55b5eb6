#include "core/platform/bootstrapper.h"

#include "core/platform/subsystem_links.h"
#include "ox/display.h"
#include "ox/file.h"
#include "ox/gamestate.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/xml.h"

namespace VT51 {

namespace {

constexpr const char* kAnalyticsEventsFile = "flurryevents.xml";

// The analytics handler, when the events file names a game id; then one descriptor per named
// event with the names of its parameters.
void SetUpAnalytics()
{
    if (!TFile::Exists(str(kAnalyticsEventsFile))) return;
    TiXmlDocument document;
    document.LoadFile(str(kAnalyticsEventsFile), TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.FirstChildElement();
    if (!root) return;
    const TiXmlElement* gameIdElement = root->FirstChildElement("gameid");
    if (!gameIdElement || !gameIdElement->GetText() || !*gameIdElement->GetText()) return;

    TGameStateHandler* handler = oxStartup::CreateAnalyticsHandler(str(gameIdElement->GetText()));
    if (!handler) return;
    TGameState::RegisterHandler(handler);
    for (const TiXmlElement* event = root->FirstChildElement("event"); event;
         event = event->NextSiblingElement("event"))
    {
        const char* eventName = event->Attribute("name");
        if (!eventName || !*eventName) continue;
        std::vector<str> parameters;
        for (const TiXmlElement* parameter = event->FirstChildElement("parameter"); parameter;
             parameter = parameter->NextSiblingElement("parameter"))
        {
            const char* name = parameter->Attribute("name");
            if (name && *name) parameters.push_back(str(name));
        }
        oxStartup::AddAnalyticsEvent(handler, str(eventName), parameters);
    }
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
    if (mWindowManager) oxStartup::BeginWindowManagerShutdown(mWindowManager);
    TGameState::Delete();
    delete mPlatform;
    mWindowManager = nullptr;
    mAssetManager = nullptr;
    mStringTable = nullptr;
    mPlatformData = nullptr;
    mPlatform = nullptr;
    mSoundManager = nullptr;
    TDisplay::DestroyInstance();
}

} // namespace VT51
