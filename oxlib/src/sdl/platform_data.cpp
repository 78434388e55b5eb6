// The platform data on this platform: XDG data folders, the resource folder, SDL's window for
// the keyboard, and the loader thread's context from the drawing view's share group.
#include "ox/platformdata.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "core/platform/subsystem_links.h"
#include "core/render/device_turn.h"
#include "ox/display.h"
#include "ox/event.h"
#include "ox/file.h"
#include "ox/handheld.h"
#include "ox/oxentry.h"
#include "ox/oxos.h"
#include "posix/folders.h"
#include "sdl/gl_view.h"
#include "sdl/handheld_services.h"

namespace VT51 {

namespace {

// How long the loader thread waits for the drawing view's share group before it gives up.
constexpr uint32_t kShareGroupWaitMs = 10000;

// Binds the drawing view's context for the life of one call into the game.
class TContextBinding
{
public:
    TContextBinding() { TDisplay::MakeGLContextCurrent(); }
    ~TContextBinding() { TDisplay::ReleaseCurrentGLContext(); }
    TContextBinding(const TContextBinding&) = delete;
    TContextBinding& operator=(const TContextBinding&) = delete;
};

// The loader thread's own context, deleted when the thread finishes.
thread_local SDL_GLContext tLoaderContext = nullptr;

// Unbinds and deletes the calling loader thread's context, and frees what SDL keeps per thread
// (it does so by itself only for threads it started).
void ReleaseLoaderContext(SDL_GLContext context)
{
    if (context)
    {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(context);
    }
    SDL_TLSCleanup();
}

// The program's name stands for the bundle's: lower-cased, at most 127 bytes.
str BundleName()
{
    str name(program_invocation_short_name ? program_invocation_short_name : "vellop");
    name = name.substr(0, 127);
    name.downcase();
    return name;
}

} // namespace

TPlatformData::TPlatformData(TWindowManager* windowManager, TAssetManager* assetManager, TStringTable* stringTable)
    : mAssetManager(assetManager), mStringTable(stringTable), mWindowManager(windowManager), mRoutines(&gGameRoutines)
{
    std::srand(unsigned(std::time(nullptr)));
    TFile::mActiveDir = SetWorkingDirToResourcesDir();
    GetUserCommonAndDesktopDirs();
    // The resource folder's settings carry the program's version (as a bundle's do).
    mVersion = TPlatform::GetConfig(TPlatform::kGameVersion, "1.0");
}

TPlatformData::~TPlatformData()
{
    TActivityIndicator::Release();
    mTaskList.DestroyAll();
    mCursorTexture.reset();
}

void TPlatformData::ScanLocalizationOverlay()
{
    const str localization = GetPreferredLocalization();
    if (localization != "en")
        TFile::ScanFolderForResources(str("localization/") + localization, str("."));
}

void TPlatformData::Init()
{
    ScanLocalizationOverlay();
}

void TPlatformData::HandleAppStartup()
{
    TContextBinding binding;
    if (mRoutines->mInit && !mRoutines->mInit(mRoutines->mCommandLine))
    {
        // The game could not start: end through the orderly shut-down, with status -1.
        oxWriteDbg("oxInit reported failure and requested termination.");
        Exit(-1);
        return;
    }
    if (TPlatform::GetConfig(TPlatform::kCmdLineApp, "") == "1")
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->Exit(0);
}

void TPlatformData::HandleFrameUpdate(float seconds)
{
    oxStartup::SoundFrameUpdate();
    oxStartup::DumpFreedAtlasTextures();
    TContextBinding binding;
    mTaskList.DoAll(TTask::kUpdate);
    if (mRoutines->mUpdate)
        mRoutines->mUpdate(seconds);
    if (TDisplay* display = TDisplay::GetInstance())
        display->Redraw();
}

void TPlatformData::HandleFrameDraw()
{
    TContextBinding binding;
    if (mRoutines->mDraw)
        mRoutines->mDraw();
}

bool TPlatformData::SendEvent(const TEvent& event)
{
    TContextBinding binding;
    return mRoutines->mEvent ? mRoutines->mEvent(event) : false;
}

void TPlatformData::HandleAppShutdown()
{
    TContextBinding binding;
    oxStartup::WindowScriptCloseRequested(mWindowManager);
    if (mRoutines->mShutdown)
        mRoutines->mShutdown();
}

void TPlatformData::HandleSetConfig(const str& key, const str& value)
{
    if (key != TPlatform::kWindowTitle)
        return;
    if (TDisplay* display = TDisplay::GetInstance())
        display->SetWindowTitle(value);
}

void TPlatformData::Exit(int status)
{
    // The first request decides the status.
    if (mExitRequested)
        return;
    mExitRequested = true;
    mExitStatus = status;
}

uint32_t TPlatformData::GetMsSinceStart()
{
    return oxGetMsSinceStart();
}

void TPlatformData::Sleep(uint32_t ms)
{
    oxSleep(ms);
}

str TPlatformData::GetProductName() const
{
    return TPlatform::GetConfig(TPlatform::kGameName, BundleName());
}

str TPlatformData::GetPreferredLocalization()
{
    const str localization = oxGetPreferredLocalization();
    return localization.empty() ? str("en") : localization;
}

void TPlatformData::GetUserCommonAndDesktopDirs()
{
    const TDataFolders folders = oxGetUserCommonAndDesktopDirs(TPlatform::GetConfig(TPlatform::kGameName, ""));
    mUserDataDir = folders.user;
    mCommonDataDir = folders.common;
    mDesktopDir = folders.desktop;
}

TPlatform::TDisplayMode TPlatformData::GetDisplay() const
{
    TDisplay* display = TDisplay::GetInstance();
    return display ? display->GetDisplayMode() : TPlatform::INVALID_DISPLAY_MODE;
}

void TPlatformData::SetCursor(const std::shared_ptr<TTexture>& texture, const TPoint& hotSpot)
{
    if (!texture)
        return;
    if (TDisplay* display = TDisplay::GetInstance())
        display->SetCursor(texture, hotSpot);
}

void TPlatformData::OpenBrowser(const str& utf8Address)
{
    const str address = oxAddPercentEscapes(utf8Address);
    oxWriteDbg(str::getFormatted("TPlatformData::OpenBrowser: URL = %s", address));
    oxGetBrowserOpener()(address);
}

bool TPlatformData::StringToClipboard(const str&)
{
    return false;
}

str TPlatformData::StringFromClipboard()
{
    return str();
}

void TPlatformData::SetKeyboardText(const str& text)
{
    if (TGLView* view = TGLView::GetInstance())
        view->SetKeyboardText(text);
}

void TPlatformData::HideKeyboard()
{
    if (TGLView* view = TGLView::GetInstance())
        view->HideKeyboard();
}

void TPlatformData::ExposeKeyboard()
{
    if (TGLView* view = TGLView::GetInstance())
        view->ExposeKeyboard();
}

void TPlatformData::StartActivityIndicator(int style, const TPoint& centre)
{
    TActivityIndicator* indicator = TActivityIndicator::Get(true);
    indicator->style = (style == 1 || style == 2) ? style : 0;
    indicator->centre = centre;
    indicator->animating = true;
}

void TPlatformData::StopActivityIndicator()
{
    if (TActivityIndicator* indicator = TActivityIndicator::Get(false))
        indicator->animating = false;
}

bool TPlatformData::InitializeLoadThread()
{
    // The loader waits before it starts ("loaderstartdelay"); here only the view may be late.
    const bool noWindow = TPlatform::GetConfig(TPlatform::kCmdLineApp, "") == "1";
    TGLView* view = TGLView::GetInstance();
    SDL_GLContext context = view ? view->GetShareGroup()->TakeContext() : nullptr;
    const uint32_t start = oxGetMsSinceStart();
    while (!context && !noWindow && uint32_t(oxGetMsSinceStart() - start) < kShareGroupWaitMs)
    {
        oxSleep(1);
        view = TGLView::GetInstance();
        context = view ? view->GetShareGroup()->TakeContext() : nullptr;
    }
    if (!context)
    {
        oxWriteDbg("The loader thread found no drawing context to share objects with.");
        return false;
    }
    SDL_Window* window = view->GetShareGroup()->GetOffscreenWindow();
    // Made current and asked for its version in a turn of its own (the loader ends it).
    TakeDeviceTurn();
    if (!window || SDL_GL_MakeCurrent(window, context) != 0)
    {
        oxWriteDbg(str::getFormatted("The loader thread's context cannot be made current: %s",
                                     window ? SDL_GetError() : "no hidden window"));
        ReleaseLoaderContext(context);
        return false;
    }
    // A driver may make a context current that still cannot draw: ask it for its version.
    if (!glGetString(GL_VERSION))
    {
        oxWriteDbg("The loader thread's context is current but unusable (no GL version).");
        ReleaseLoaderContext(context);
        return false;
    }
    tLoaderContext = context;
    return true;
}

void TPlatformData::IdleLoadThread()
{
    // Only the thread's own device work changes the state it sets back; without any since its
    // last rest there is nothing to set, nor a turn to wait for.
    if (!TakeDeviceTurnIfUsed())
        return;
    oxStartup::SynchronizeThreadGlState();
    SettleDeviceUse();
}

void TPlatformData::FinalizeLoadThread()
{
    TakeDeviceTurn();
    oxStartup::DeleteThreadGlState();
    ReleaseLoaderContext(tLoaderContext);
    tLoaderContext = nullptr;
}

} // namespace VT51
