#include "minigames/framework/panelslide.h"

#include <cmath>

#include "ox/window.h"
#include "ox/windowstyle.h"

using namespace VT51;

namespace {

TVec2 StylePoint(TWindowStyle& style, const char* x, const char* y)
{
    return TVec2(float(style.GetNumber(str(x), 0)), float(style.GetNumber(str(y), 0)));
}

} // namespace

void TVLMgPanelSlide::Init(TWindow& window, TWindowStyle& style)
{
    mStart = StylePoint(style, "start_pos_x", "start_pos_y");
    mEnd = StylePoint(style, "end_pos_x", "end_pos_y");
    mMoveSpeed = float(style.GetNumber("move_speed", 0));
    MoveTo(window, mStart);
}

void TVLMgPanelSlide::Show()
{
    mShowing = true;
    mHiding = false;
    mCurrent = mStart;
}

void TVLMgPanelSlide::Hide()
{
    mShowing = false;
    mHiding = true;
}

bool TVLMgPanelSlide::Showing(TWindow& window, float dt)
{
    TVec2 next = mCurrent;
    next.x -= dt * mMoveSpeed;
    const bool arrived = next.x <= mEnd.x;
    MoveTo(window, arrived ? mEnd : next);
    return arrived;
}

bool TVLMgPanelSlide::Hiding(TWindow& window, float dt)
{
    TVec2 next = mCurrent;
    next.x += dt * mMoveSpeed;
    const bool arrived = next.x >= mStart.x;
    MoveTo(window, arrived ? mStart : next);
    return arrived;
}

void TVLMgPanelSlide::Update(TWindow& window, float dt)
{
    if (mShowing)
    {
        if (Showing(window, dt))
            mShowing = false;
    }
    else if (mHiding)
    {
        if (Hiding(window, dt))
            mHiding = false;
    }
}

void TVLMgPanelSlide::MoveTo(TWindow& window, const TVec2& position)
{
    mCurrent = position;
    window.SetWindowPos(int(std::trunc(position.x)), int(std::trunc(position.y)));
}
