// TVLMgPanelSlide: how a minigame status panel slides in and out along x. The panel's window
// rests at the start position while hidden and at the end position while shown; the slide in
// moves x down towards the end x, the slide out up towards the start x, at the move speed
// (units per second); y jumps to the target's y on arrival. The window's position follows,
// truncated to whole units.
//
// Style keys: "start_pos_x", "start_pos_y", "end_pos_x", "end_pos_y", "move_speed".
#pragma once

#include "ox/vectors.h"

namespace VT51 {
class TWindow;
class TWindowStyle;
} // namespace VT51

class TVLMgPanelSlide
{
public:
    // Reads the style's positions and speed and puts the window at the start.
    void Init(VT51::TWindowStyle& style, VT51::TWindow& window);
    // Slides in from the start position.
    void Show();
    // Slides out from wherever it is.
    void Hide();
    // One step of each slide; true when it has arrived.
    bool Showing(float dt);
    bool Hiding(float dt);
    // One step of whichever slide runs; a slide that arrives ends.
    void Update(float dt);
    // One frame's step on the status clock (the level-time timer), which runs on while the game
    // is paused, as during the screen's fade-in.
    void Frame();

    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    const VT51::TVec2& GetStart() const { return mStart; }
    const VT51::TVec2& GetCurrent() const { return mCurrent; }

private:
    void MoveTo(const VT51::TVec2& position);

    VT51::TWindow* mWindow = nullptr;
    bool mShowing = false;
    bool mHiding = false;
    VT51::TVec2 mStart;
    VT51::TVec2 mEnd;
    VT51::TVec2 mCurrent;
    float mMoveSpeed = 0.0f;
};
