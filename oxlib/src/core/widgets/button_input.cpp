// TButton input: the mouse handlers, the hit test with the click mask and the touch handler.
#include <algorithm>

#include "ox/button.h"
#include "ox/color.h"
#include "ox/modalwindow.h"
#include "ox/texture.h"
#include "ox/windowmanager.h"

namespace VT51 {

namespace {
constexpr uint8_t kNearBlack = 19;
}

// One slot shared by the touch handlers of all buttons. A handler claims it when a touch begins
// and gives it up when the touch ends or is cancelled, so two fingers cannot press two buttons at
// once.
TButton::TButtonTouchHandler* TButton::mGlobalLock = nullptr;

void TButton::SetClickMask(const std::shared_ptr<TTexture>& mask)
{
    if (!mask)
        return;
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    // A null mask or a failed lock returns before any member changes, so the earlier mask stays in
    // force.
    if (!mask->Lock(&pixels, &pitch, TTexture::kLockReadOnly))
        return;
    const auto width = int32_t(mask->GetWidth()), height = int32_t(mask->GetHeight());
    mMask.reset(new TColor32[size_t(width) * size_t(height)]);
    mMaskWidth = width;
    mMaskHeight = height;
    // The pitch counts pixels, and rows may be padded, while the copy is packed. With width 3 and
    // pitch 4, row 1 is read from pixel 4 and stored at index 3.
    for (int32_t row = 0; row < height; ++row)
        std::copy_n(pixels + size_t(row) * pitch, size_t(width), mMask.get() + size_t(row) * size_t(width));
    mask->Unlock();
}

bool TButton::HitTest(const TPoint& point) const
{
    const int32_t width = GetWindowWidth(), height = GetWindowHeight();
    if (point.x < 0 || point.y < 0 || point.x >= width || point.y >= height)
        return false;
    if (!mMask || mMaskWidth <= 0 || mMaskHeight <= 0)
        return true;
    // The mask is stretched over the client rectangle.
    const auto mx = int32_t(float(point.x) / (float(width) / float(mMaskWidth)));
    // A window 100 high over a mask 50 high gives a factor of 2, so y 99 becomes 49.5 and
    // truncates to row 49.
    const auto my = int32_t(float(point.y) / (float(height) / float(mMaskHeight)));
    if (mx < 0 || my < 0 || mx >= mMaskWidth || my >= mMaskHeight)
        return false;
    const TColor32 pixel = mMask[size_t(my) * size_t(mMaskWidth) + size_t(mx)];
    // One channel above the threshold is enough: (19, 19, 19) misses and (20, 0, 0) hits. Alpha is
    // not consulted.
    return pixel.Red() > kNearBlack || pixel.Green() > kNearBlack || pixel.Blue() > kNearBlack;
}

// True means the point was off the button and the state has gone back to normal; false means
// nothing changed.
bool TButton::ReleaseCapture(const TPoint& point)
{
    if (HitTest(point))
        return false;
    OnMouseLeave();
    return true;
}

bool TButton::OnMouseDown(const TPoint& point)
{
    if (mState == kNormal)
        SetMouseListen(true);
    SetState(kPressed);
    // Must follow SetState: OnMouseLeave stops the listening only when the state is not normal, so
    // a press off the mask undoes itself completely.
    ReleaseCapture(point);
    return true;
}

bool TButton::OnMouseMove(const TPoint& point)
{
    if (ReleaseCapture(point))
        return false;
    if (mState == kNormal)
    {
        SetState(kHover);
        SetMouseListen(true);
    }
    return true;
}

bool TButton::OnMouseUp(const TPoint& point)
{
    // A release after sliding off (state normal again) or off the mask presses nothing.
    if (mState == kNormal || ReleaseCapture(point))
        return true;
    // When Press returns false the handler ends without reading another member.
    if (mState == kPressed && !Press())
        return true;
    // Asked after Press, so a command that disables the button leaves it normal instead of
    // hovering.
    if (IsEnabled())
        SetState(kHover);
    else
        OnMouseLeave();
    return true;
}

bool TButton::OnMouseLeave()
{
    if (mState != kNormal)
        SetMouseListen(false);
    SetState(kNormal);
    return true;
}

// ---- touches ----

TButton::TButtonTouchHandler::~TButtonTouchHandler()
{
    // The slot is static and outlives the handler; left set, it would dangle and block the other
    // buttons.
    if (mGlobalLock == this)
        mGlobalLock = nullptr;
}

void TButton::TButtonTouchHandler::HandleUncaptured(const TTouch& touch)
{
    if (touch.phase != TEvent::kBegan || (mGlobalLock && mGlobalLock != this) || !mButton->IsEnabled())
        return;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager || mButton->FindParentModal() != manager->GetTopModalWindow())
        return;
    TRect rect;
    mButton->GetWindowRect(&rect);
    if (touch.x < rect.left || touch.y < rect.top || touch.x >= rect.right || touch.y >= rect.bottom)
        return;
    mGlobalLock = this;
    mOwnsTouch = true;
    TPoint point(touch.x, touch.y);
    mButton->ScreenToClient(&point);
    mButton->OnMouseDown(point);
}

void TButton::TButtonTouchHandler::HandleCaptured(const TTouch& touch)
{
    TPoint point(touch.x, touch.y);
    mButton->ScreenToClient(&point);
    switch (touch.phase)
    {
    case TEvent::kMoved:
        // Pressing again on each move lets a finger that slid off and came back press the button
        // once more.
        mButton->OnMouseDown(point);
        mButton->OnMouseMove(point);
        return;
    case TEvent::kEnded:
        TTouchManager::GetInstance()->InvalidateTouch(touch.touchId);
        mButton->OnMouseUp(point);
        // A finger leaves no hover behind, so the hover state set by OnMouseUp is dropped.
        mButton->OnMouseLeave();
        break;
    case TEvent::kCancelled: mButton->OnMouseLeave(); break;
    default: return;
    }
    mOwnsTouch = false;
    if (mGlobalLock == this)
        mGlobalLock = nullptr;
}

} // namespace VT51
