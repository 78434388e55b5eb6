/*
 * Show and Hide merely choose a direction; the movement happens in Frame, which passes the clock's
 * tick to Update, which steps the running slide through MoveTo. Init has to come first, as it
 * supplies the window, both end points and the speed.
 */
#include "minigames/framework/panelslide.h"

#include <cmath>

#include "ox/window.h"
#include "ox/windowstyle.h"
#include "shell/utils.h"

using namespace VT51;

namespace {

TVec2 SlidePoint(TWindowStyle& style, const char* x, const char* y)
{
    return TVec2(float(style.GetNumber(str(x), 0)), float(style.GetNumber(str(y), 0)));
}

} // namespace

void TVLMgPanelSlide::Init(TWindowStyle& style, TWindow& window)
{
    mWindow = &window;
    mStart = SlidePoint(style, "start_pos_x", "start_pos_y");
    mEnd = SlidePoint(style, "end_pos_x", "end_pos_y");
    mMoveSpeed = float(style.GetNumber("move_speed", 0));
    MoveTo(mStart);
}

void TVLMgPanelSlide::Show()
{
    mShowing = true;
    mHiding = false;
    // This sets the tracked position alone; the window itself follows at the next step.
    mCurrent = mStart;
}

void TVLMgPanelSlide::Hide()
{
    mShowing = false;
    mHiding = true;
}

void TVLMgPanelSlide::MoveTo(const TVec2& position)
{
    mCurrent = position;
    // mCurrent keeps the fraction that the window drops, so steps of under one unit still add up.
    if (mWindow)
        mWindow->SetWindowPos(int(std::trunc(position.x)), int(std::trunc(position.y)));
}

bool TVLMgPanelSlide::Showing(float dt)
{
    TVec2 next = mCurrent;
    next.x -= dt * mMoveSpeed;
    // An overshoot snaps to the end: from x 105 a step of 10 gives 95, past an end of 100, so the
    // panel lands on 100. The start x must be the larger one.
    const bool arrived = next.x <= mEnd.x;
    MoveTo(arrived ? mEnd : next);
    return arrived;
}

bool TVLMgPanelSlide::Hiding(float dt)
{
    TVec2 next = mCurrent;
    next.x += dt * mMoveSpeed;
    const bool arrived = next.x >= mStart.x;
    MoveTo(arrived ? mStart : next);
    return arrived;
}

void TVLMgPanelSlide::Update(float dt)
{
    if (mShowing)
    {
        if (Showing(dt))
            mShowing = false;
    }
    else if (mHiding)
    {
        if (Hiding(dt))
            mHiding = false;
    }
}

void TVLMgPanelSlide::Frame()
{
    TUtils* utils = TUtils::GetInstance();
    Update(utils ? utils->GetTimer(TUtils::kLevelTimeClock).GetTickTime() : 0.0f);
}
