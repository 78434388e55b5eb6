// The platform object's display-mode and cursor operations.
#include "core/platform/subsystem_links.h"
#include "ox/display.h"
#include "ox/minivecdraw.h"
#include "ox/platform.h"
#include "ox/platformdata.h"

namespace VT51 {

// Before the platform data exists, or once it is deleted, callers get INVALID_DISPLAY_MODE with
// width and height -1.
TPlatform::TDisplayMode TPlatform::GetDisplay() const
{
    return mData ? mData->GetDisplay() : INVALID_DISPLAY_MODE;
}

bool TPlatform::SetDisplay(const TDisplayMode& mode)
{
    TDisplay* display = TDisplay::GetInstance();
    if (!display || !display->SetDisplayMode(mode))
        return false;
    // Reached only for a mode the display accepted; a refused one leaves the loader, screen window
    // and renderer untouched.
    ReportDisplayChange(mode);
    return true;
}

// Changes one field of the current mode and goes through SetDisplay, so the result and the
// follow-up work are those of a full mode change; SetFullscreen does the same.
bool TPlatform::SetLetterbox(bool letterbox)
{
    TDisplayMode mode = GetDisplay();
    mode.letterbox = letterbox;
    return SetDisplay(mode);
}

bool TPlatform::SetFullscreen(bool fullscreen)
{
    TDisplayMode mode = GetDisplay();
    mode.fullscreen = fullscreen;
    return SetDisplay(mode);
}

void TPlatform::ReportDisplayChange(const TDisplayMode& mode)
{
    // Assets finishing from now on were made for the old mode: the loader loads them again.
    oxStartup::MarkLoaderDirty();
    oxStartup::SizeScreenWindow(GetWindowManager(), mode.width, mode.height);
    oxStartup::ResizeRenderer(mode.width, mode.height);
    TOxMiniVecDraw::GetInstance();
    oxStartup::ReserveTextCache(mode.width, mode.height);
}

void TPlatform::SetCursor(const std::shared_ptr<TTexture>& texture, const TPoint& hotSpot)
{
    // Loaded before it is handed over; a null texture skips the load but still reaches SetCursor.
    if (texture)
        oxStartup::LoadTextureNow(texture);
    if (!mData)
        return;
    mData->SetCursor(texture, hotSpot);
    mData->SetCursorTexture(texture);
}

} // namespace VT51
