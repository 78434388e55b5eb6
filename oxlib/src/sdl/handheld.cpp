/*
 * Forwards the game's handheld calls to the view, the display or the platform data, and holds two
 * pieces of process-wide state: the activity indicator and the browser opener. Forwards that need
 * an instance do nothing while there is none. The indicator is made by the first Get(true), and
 * stopping it never creates one. The opener does no escaping itself, so an address goes through
 * oxAddPercentEscapes first, as in TPlatformData::OpenBrowser.
 */
#include "ox/handheld.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "ox/display.h"
#include "ox/oxos.h"
#include "ox/platformdata.h"
#include "sdl/gl_view.h"
#include "sdl/handheld_services.h"
#include "sdl/sdl_display.h"

namespace VT51 {

namespace {

TActivityIndicator* sIndicator = nullptr;

// Runs xdg-open on the address without a shell and without leaving a zombie: the child starts
// the opener in a grandchild and ends at once.
void OpenWithXdgOpen(const str& address)
{
    const pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0)
    {
        // The grandchild is orphaned when its parent exits, so the system reaps it and the game
        // never waits for the browser.
        if (fork() == 0)
        {
            execlp("xdg-open", "xdg-open", address.get_utf8(), static_cast<char*>(nullptr));
            // Reached only when execlp fails; _exit skips the exit handlers and stdio buffers that
            // fork copied from the game.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

TBrowserOpener sBrowserOpener = &OpenWithXdgOpen;

TPlatformData* CurrentPlatformData()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetPlatformData() : nullptr;
}

} // namespace

TActivityIndicator* TActivityIndicator::Get(bool create)
{
    if (!sIndicator && create)
    {
        sIndicator = new TActivityIndicator;
        // Cut to a whole number: a scale of 1.5 gives 27.
        sIndicator->halfSize = int(18 * TSdlDisplay::GetDeviceScale());
        int width = 0, height = 0;
        if (TGLView* view = TGLView::GetInstance())
            width = view->GetBoundsWidth(), height = view->GetBoundsHeight();
        // Without a view this is (0, 0); TPlatformData::StartActivityIndicator then puts the
        // caller's centre in its place.
        sIndicator->centre = TPoint(width / 2, height / 2);
    }
    return sIndicator;
}

void TActivityIndicator::Release()
{
    delete sIndicator;
    sIndicator = nullptr;
}

void oxSetBrowserOpener(TBrowserOpener opener)
{
    // Null restores the default, so callers can invoke the opener without a check.
    sBrowserOpener = opener ? opener : &OpenWithXdgOpen;
}
TBrowserOpener oxGetBrowserOpener()
{
    return sBrowserOpener;
}

str oxAddPercentEscapes(const str& address)
{
    static const char kHex[] = "0123456789ABCDEF";
    str escaped;
    for (const char* p = address.get_utf8(); *p; ++p)
    {
        // Unsigned, because a plain char may be negative for bytes from 0x80 up, which would break
        // the range test and the kHex index.
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (byte <= 0x20 || byte >= 0x7F || std::strchr("\"<>\\^`{|}", byte))
        {
            // A space, 0x20, becomes %20 from its halves 2 and 0; the two bytes C3 A9 become
            // %C3%A9.
            const char code[4] = {'%', kHex[byte >> 4], kHex[byte & 15], 0};
            escaped += code;
        }
        else
        {
            const char plain[2] = {char(byte), 0};
            escaped += plain;
        }
    }
    return escaped;
}

int32_t oxMailResultFromComposer(int32_t composerResult)
{
    switch (composerResult)
    {
    case 0: return 2; // cancelled
    case 1:
    case 2: return 1;  // saved or sent
    default: return 0; // failed
    }
}

THandheldPlatform* THandheldPlatform::GetInstance()
{
    static THandheldPlatform sInstance;
    return &sInstance;
}

bool THandheldPlatform::IsOtherAudioPlaying() const
{
    // A desktop mixes every program's sound: nothing needs to give way.
    return false;
}

void THandheldPlatform::ClearAllInputEvents()
{
    // No queue is emptied here: the display has the touch controller move its cut-off to the
    // present.
    if (TDisplay* display = TDisplay::GetInstance())
        display->ClearAllInputEvents();
}

void THandheldPlatform::StartActivityIndicator(EActivityIndicatorStyle style, const TPoint& centre)
{
    if (TPlatformData* data = CurrentPlatformData())
        data->StartActivityIndicator(style, centre);
}

void THandheldPlatform::StopActivityIndicator()
{
    if (TActivityIndicator* indicator = TActivityIndicator::Get(false))
        indicator->animating = false;
}

float THandheldPlatform::GetDeviceScale() const
{
    return TSdlDisplay::GetDeviceScale();
}

void THandheldPlatform::SetKeyboardText(const str& text)
{
    if (TGLView* view = TGLView::GetInstance())
        view->SetKeyboardText(text);
}

void THandheldPlatform::ExposeKeyboard()
{
    if (TGLView* view = TGLView::GetInstance())
        view->ExposeKeyboard();
}

void THandheldPlatform::HideKeyboard()
{
    if (TGLView* view = TGLView::GetInstance())
        view->HideKeyboard();
}

void THandheldPlatform::SetDisplay(const TDisplayMode& mode)
{
    if (TSdlDisplay* display = TSdlDisplay::GetSdlInstance())
        display->SetHandheldDisplayMode(mode);
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->ReportDisplayChange(mode);
}

} // namespace VT51
