// TVLMgPanelSlide: how a minigame's status window slides in beside the play field when play
// begins and out when it ends: from its start position to its end position at a fixed speed,
// only x moving (y takes the other end's value on arrival), the window placed at whole pixels.
// A slide in restarts from the start position, also in the middle of a slide out.
//
// Style keys: "start_pos_x", "start_pos_y", "end_pos_x", "end_pos_y", "move_speed" (pixels a
// second).
#pragma once

#include "ox/vectors.h"

namespace VT51 {
class TWindow;
class TWindowStyle;
}

class TVLMgPanelSlide
{
public:
    // Reads the positions and the speed and places the window at the start.
    void Init(VT51::TWindow& window, VT51::TWindowStyle& style);

    void Show();
    void Hide();
    // One step of each slide; true when it has arrived.
    bool Showing(VT51::TWindow& window, float dt);
    bool Hiding(VT51::TWindow& window, float dt);
    // The frame's step of the running slide, if any.
    void Update(VT51::TWindow& window, float dt);

    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    const VT51::TVec2& GetStart() const { return mStart; }
    const VT51::TVec2& GetCurrent() const { return mCurrent; }

private:
    void MoveTo(VT51::TWindow& window, const VT51::TVec2& position);

    bool mShowing = false;
    bool mHiding = false;
    VT51::TVec2 mStart;
    VT51::TVec2 mEnd;
    VT51::TVec2 mCurrent;
    float mMoveSpeed = 0.0f;
};
