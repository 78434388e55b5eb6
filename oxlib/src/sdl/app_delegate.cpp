#include "sdl/app_delegate.h"

#include "core/platform/bootstrapper.h"
#include "core/platform/subsystem_links.h"
#include "ox/display.h"
#include "ox/event.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/rawmemorycache.h"
#include "ox/touch.h"
#include "sdl/app_controller.h"
#include "sdl/gl_view.h"
#include "sdl/gl_view_controller.h"

namespace VT51 {

namespace {

// The touch id no finger has: a touch list holding only it releases a held finger.
constexpr uint32_t kReleaseTouchId = 0xDADABABA;

TPlatformData* PlatformData()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetPlatformData() : nullptr;
}

void SendToGame(const TEvent& event)
{
    if (TPlatformData* data = PlatformData())
        data->SendEvent(event);
}

} // namespace

TAppDelegate::TAppDelegate() = default;

TAppDelegate::~TAppDelegate()
{
    mAppController.reset();
    mView = nullptr;
    mViewController.reset();
    mOwnedView.reset();
    delete mBootstrapper;
}

void TAppDelegate::AwakeFromNib()
{
    mBootstrapper = new TBootstrapper;
    mDidApplicationFinishLaunching = false;
    mDidApplicationBecomeActive = false;
    mInitializationStage = 0;
}

void TAppDelegate::SetupViews()
{
    mOwnedView.reset(TGLView::Create(kScreenWidth, kScreenHeight));
    mViewController = std::make_unique<TGLViewController>(mOwnedView.get());
    AwakeFromNib();
    mViewController->AwakeFromNib();
    if (!mOwnedView)
        return;
    mOwnedView->AwakeFromNib();
    SDL_ShowWindow(mOwnedView->GetWindow());
    // Laid out once shown: the frame buffer exists (and is bound) before the renderer starts.
    mOwnedView->LayoutSubviews();
}

void TAppDelegate::ApplicationDidFinishLaunching()
{
    TDisplay::CreateInstance();
    SetupViews();
    mView = TGLView::GetInstance();
    mAppController = std::make_unique<TAppController>();
}

bool TAppDelegate::ContinueInitialization()
{
    switch (mInitializationStage)
    {
    case 0:
        mBootstrapper->AssembleServices();
        mInitializationStage = 1;
        return false;
    case 1:
        if (TDisplay* display = TDisplay::GetInstance())
            display->PushRenderView(TRenderView{mView});
        if (TPlatformData* data = PlatformData())
            data->HandleAppStartup();
        mDidApplicationFinishLaunching = true;
        // An activation that arrived before start-up completed is delivered now.
        if (mDidApplicationBecomeActive)
            ApplicationDidBecomeActive();
        mInitializationStage = 2;
        return true;
    default: return true;
    }
}

void TAppDelegate::ApplicationDidBecomeActive()
{
    mDidApplicationBecomeActive = true;
    if (!mDidApplicationFinishLaunching)
        return;
    if (TDisplay* display = TDisplay::GetInstance())
        display->SetDisplayMode(display->GetDisplayMode());
    SendToGame(MakeTEvent(TEvent::kActivate, 1, TPoint(0, 0), 0));
    if (oxStartup::SoundManagerExists() && !oxStartup::IsSoundSystemPaused())
        oxStartup::PauseAllSounds(false);
    if (mAppController)
        mAppController->SetActive(true);
}

void TAppDelegate::ApplicationWillResignActive()
{
    if (!mDidApplicationBecomeActive)
        return;
    TTouchManager::GetInstance()->InvalidateAllTouches();

    TEvent release = MakeTEvent(TEvent::kTouches, 0, TPoint(0, 0), 0);
    auto touches = std::make_shared<TOxVectorList<TEvent::TTouchInfo>>();
    TEvent::TTouchInfo cancelled;
    cancelled.touchId = kReleaseTouchId;
    cancelled.phase = TEvent::kCancelled;
    touches->PushBack(cancelled);
    release.touches = touches;
    SendToGame(release);

    if (oxStartup::SoundManagerExists() && !oxStartup::IsSoundSystemPaused())
        oxStartup::PauseAllSounds(true);
    if (mAppController)
        mAppController->SetActive(false);
    SendToGame(MakeTEvent(TEvent::kActivate, 0, TPoint(0, 0), 0));
}

void TAppDelegate::ApplicationDidReceiveMemoryWarning()
{
    static uint32_t sLastPurge = 0;
    const uint32_t now = TPlatformData::GetMsSinceStart();
    if (uint32_t(now - sLastPurge) > 2000)
    {
        sLastPurge = now;
        TRawMemoryCache::FreeMemory();
        oxStartup::DumpFreedAtlasTextures();
        oxStartup::ReleaseTextCaches();
        TPlatform* platform = TPlatform::GetInstance();
        oxStartup::CollectWindowScriptGarbage(platform ? platform->GetWindowManager() : nullptr);
    }
    SendToGame(MakeTEvent(TEvent::kMemoryWarning, 0, TPoint(0, 0), 0));
}

void TAppDelegate::ApplicationWillTerminate()
{
    // The loader winds down (an atlas it builds stops at its next image) while the game saves
    // and lets go of its objects; the platform waits for it only afterwards. A wait that begins
    // there instead added its whole wind-down to every close on a busy machine.
    oxStartup::RequestLoaderExit();
    if (TPlatformData* data = PlatformData())
        data->HandleAppShutdown();
    if (mBootstrapper)
        mBootstrapper->DestroyServices();
    TDisplay::DestroyInstance();
}

} // namespace VT51
