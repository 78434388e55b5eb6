/*
 * Converts platform touches to engine time, filters them and passes the accepted ones to the game
 * through TPlatformData::SendEvent. The four touch handlers all go through SendTouchEvent, handing
 * over the cut-off that IgnoreTouchesPriorToNow sets. The clock offset and the last accepted time
 * belong to the file, not to a controller, so they last until ResetTouchClock. GetInstance finds a
 * controller only after its AwakeFromNib has run.
 */
#include "sdl/gl_view_controller.h"

#include <cmath>

#include "ox/event.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "sdl/gl_view.h"
#include "sdl/sdl_display.h"

namespace VT51 {

TGLViewController* TGLViewController::sInstance = nullptr;

namespace {

// Offset from the platform's touch clock to the engine clock (learned from the first touch),
// and the engine time of the last touch let through.
bool sHaveTimestampOffset = false;
double sTimestampOffset = 0;
double sLastAcceptedTime = 0;

// Stationary touches are reported as moved; a value outside the enum ends up as cancelled.
int32_t EnginePhase(TPlatformTouch::EPhase phase)
{
    switch (phase)
    {
    case TPlatformTouch::kBegan: return TEvent::kBegan;
    case TPlatformTouch::kMoved:
    case TPlatformTouch::kStationary: return TEvent::kMoved;
    case TPlatformTouch::kEnded: return TEvent::kEnded;
    case TPlatformTouch::kCancelled: return TEvent::kCancelled;
    }
    return TEvent::kCancelled;
}

} // namespace

void ResetTouchClock()
{
    sHaveTimestampOffset = false;
    sTimestampOffset = 0;
    sLastAcceptedTime = 0;
}

void SendTouchEvent(TGLView*, const std::vector<TPlatformTouch>& touches, double cutOff)
{
    TEvent event = MakeTEvent(TEvent::kTouches, 0, TPoint(0, 0), 0);
    auto list = std::make_shared<TOxVectorList<TEvent::TTouchInfo>>();
    for (const TPlatformTouch& touch : touches)
    {
        TEvent::TTouchInfo info;
        info.touchId = touch.id;
        info.phase = EnginePhase(touch.phase);
        // Truncation goes toward zero, so 12.9 becomes 12 and -0.5 becomes 0.
        info.x = int32_t(std::trunc(touch.x));
        info.y = int32_t(std::trunc(touch.y));

        const double now = TPlatformData::GetMsSinceStart() / 1000.0;
        if (!sHaveTimestampOffset)
        {
            sHaveTimestampOffset = true;
            sTimestampOffset = now - touch.timestamp;
        }
        // The gap is measured from the last accepted touch, so a pause in touches longer than ten
        // seconds also lands here, as does a first touch made more than ten seconds after the
        // start, when the last time is still 0.
        if (std::fabs(sLastAcceptedTime - (touch.timestamp + sTimestampOffset)) > 10.0)
        {
            // The clocks drifted apart (the machine slept): learn the offset again and let this
            // message's touches through.
            sTimestampOffset = now - touch.timestamp;
            // cutOff is a by-value copy: clearing it lets through this touch and those after it in
            // the list, while the controller's own cut-off stays.
            cutOff = -1;
        }
        const double time = touch.timestamp + sTimestampOffset;
        info.time = uint32_t(time * 1000.0);
        // With a cut-off of 5.0 s, a touch at 5.03 is dropped and one at 5.06 passes; -1 means no
        // cut-off.
        if (cutOff == -1 || time >= cutOff + 0.05)
        {
            sLastAcceptedTime = time;
            list->PushBack(info);
        }
    }
    if (list->IsEmpty())
        return;
    event.touches = list;
    TPlatform* platform = TPlatform::GetInstance();
    if (platform && platform->GetPlatformData())
        platform->GetPlatformData()->SendEvent(event);
}

TGLViewController::~TGLViewController()
{
    // Another controller may have awakened since and taken the slot, so only the current holder
    // clears it.
    if (sInstance == this)
        sInstance = nullptr;
}

void TGLViewController::AwakeFromNib()
{
    sInstance = this;
    mIgnoreTouchesPriorToTime = -1;
    if (mView)
        mView->UpdateTransform();
}

void TGLViewController::ViewWillAppear()
{
    // Setting the current mode again still has an effect: the display runs ApplyDisplayMode on the
    // view once more.
    if (TDisplay* display = TDisplay::GetInstance())
        display->SetDisplayMode(display->GetDisplayMode());
    if (mView)
        mView->UpdateTransform();
}

bool TGLViewController::ShouldAutorotateToInterfaceOrientation(int orientation) const
{
    TSdlDisplay* display = TSdlDisplay::GetSdlInstance();
    if (!display)
        return false;
    const THandheldPlatform::TDisplayMode mode = display->GetHandheldDisplayMode();
    if (mode.width == -1 || mode.height == -1)
        return false;
    switch (mode.orientation)
    {
    case THandheldPlatform::TDisplayMode::kEither: return true;
    case THandheldPlatform::TDisplayMode::kPortrait: return orientation == 1;
    case THandheldPlatform::TDisplayMode::kLandscape: return orientation == 3 || orientation == 4;
    default: return false;
    }
}

void TGLViewController::IgnoreTouchesPriorToNow()
{
    mIgnoreTouchesPriorToTime = TPlatformData::GetMsSinceStart() / 1000.0;
}

void TGLViewController::TouchesBegan(const std::vector<TPlatformTouch>& touches)
{
    SendTouchEvent(mView, touches, mIgnoreTouchesPriorToTime);
}

void TGLViewController::TouchesMoved(const std::vector<TPlatformTouch>& touches)
{
    SendTouchEvent(mView, touches, mIgnoreTouchesPriorToTime);
}

void TGLViewController::TouchesEnded(const std::vector<TPlatformTouch>& touches)
{
    SendTouchEvent(mView, touches, mIgnoreTouchesPriorToTime);
}

void TGLViewController::TouchesCancelled(const std::vector<TPlatformTouch>& touches)
{
    SendTouchEvent(mView, touches, mIgnoreTouchesPriorToTime);
}

} // namespace VT51
