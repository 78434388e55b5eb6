// TBlackFade: the black sheet over a level screen. The screen fades in from it when a level
// starts and out to it before the level is deleted; it is drawn over everything else, the
// panels included. Fades are timed by the scene utilities' interface clock, which runs while the
// game is paused, so a fade never waits for the start panel.
//
//   mFade.Create();                         // opaque, in the window's Init
//   if (mFade.Step(TBlackFade::kToClear)) ...  // one frame of the fade-in; true once clear
//   mFade.Draw();                           // the window's PostDraw
#pragma once

#include "ox/sprite.h"

class TBlackFade
{
public:
    static constexpr float kToClear = -1.0f;
    static constexpr float kToBlack = 1.0f;
    // Opacity per second: a whole fade takes half a second.
    static constexpr float kSpeed = 2.0f;

    // The scene utilities' interface clock (the fifth game timer), which times the level screens'
    // fades.
    static constexpr int kInterfaceClock = 4;

    // The sprite: the menu-scene texture "ui/surfaces/black" on layer 1, a unit picture scaled
    // over the 1024 x 768 screen, opaque. The fade steps by the tick of that game timer of the
    // scene utilities.
    void Create(int clock = kInterfaceClock);
    void Release() { mSprite.reset(); }

    // Jumps to that opacity (1 black, 0 clear).
    void Set(float alpha);
    // One step of the interface clock towards clear (kToClear) or black (kToBlack); true when
    // the end has been reached (the opacity is then exactly 0 or 1).
    bool Step(float direction);

    float GetAlpha() const { return mAlpha; }
    const VT51::TSpritePtr& GetSprite() const { return mSprite; }
    // Draws the sheet in a 2D pass (nothing before Create).
    void Draw() const;

private:
    float mSpeed = kSpeed;
    int mClock = kInterfaceClock;
    float mAlpha = 1.0f;
    VT51::TSpritePtr mSprite;
};
