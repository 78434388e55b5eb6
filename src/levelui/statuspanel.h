// TLevelStatusPanel: the status strip of a level's game window, the same design in every world
// that plays a restaurant level (each world's window class derives from it and names its
// children with its own prefix, "lr_" or "ps_"). It shows the level number, the score, the
// current target (the goal, then the expert goal), the open or closed sign, a clock dial running
// down with the level time, a two-stage progress bar (score towards the goal, then towards the
// expert goal) and a lamp strip that flashes when the score rises. The game window finds it by
// name, slides it in with Show when a level starts and out with Hide when it leaves or restarts
// the level. It reads the level's values from the saved progress and writes nothing back; it
// steps on the scene utilities' level-time game timer, which no game pause stops.
//
// The layout gives it the children <prefix>"pause", the texts <prefix>"level",
// <prefix>"level_shade", <prefix>"score", <prefix>"goal_expert", and the signs <prefix>"open"
// and <prefix>"closed" (any windows); a missing one is named in a debug line and left out.
//
// The texts and the sign are written only when a value they show changes, so a frame with an
// unchanged score builds no string. A goal of 0 counts as reached by any point, an expert goal
// equal to the goal fills the expert bar with the goal, and crops never leave the bar's width.
#pragma once

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/vectors.h"
#include "ox/window.h"

namespace VT51 {
class TText;
}

class TLevelStatusPanel : public VT51::TWindow
{
    OX_CLASS(TLevelStatusPanel, VT51::TWindow)

    ~TLevelStatusPanel() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;

    // Slides in from the start position; writes the level number.
    void Show();
    // Slides out from wherever the panel is.
    void Hide();
    // One step of each slide; true when it has ended.
    bool Showing(float step);
    bool Hiding(float step);
    // The lamp for a rise of the score and the crops of both bars.
    void UpdateProgress();

    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    const VT51::TVec2& GetCurrentPosition() const { return mCurrent; }
    // The visible lengths of the bars in texture pixels.
    int GetScoreCrop() const { return mScoreBar ? mScoreBar->mDrawSpec.mSrcRect.right : 0; }
    int GetExpertCrop() const { return mExpertBar ? mExpertBar->mDrawSpec.mSrcRect.right : 0; }
    const VT51::TAnimatedSpritePtr& GetClockDial() const { return mClockDial; }
    const VT51::TAnimatedSpritePtr& GetLampStrip() const { return mLampStrip; }

protected:
    // The prefix of the children's names (a string that lives as long as the program).
    explicit TLevelStatusPanel(const char* childPrefix);

private:
    // The child of that name after the prefix, found with a debug line when it is missing.
    VT51::TWindow* FindChild(const char* name);
    VT51::TText* FindText(const char* name);
    // The score and target texts, only when a value they show has changed.
    void UpdateTexts();
    void UpdateClockDial();
    void UpdateSign();
    void MoveTo(const VT51::TVec2& position);

    const char* mChildPrefix;
    bool mShowing = false;
    bool mHiding = false;
    VT51::TVec2 mStart;
    VT51::TVec2 mEnd;
    VT51::TVec2 mCurrent;
    float mMoveSpeed = 0.0f;
    int mScoreFullWidth = 0;
    int mExpertFullWidth = 0;
    int mBarWidth = 0;
    int mBarHeight = 0;
    VT51::TAnimatedSpritePtr mClockDial;
    VT51::TAnimatedSpritePtr mLampStrip;
    VT51::TSpritePtr mScoreBar;
    VT51::TSpritePtr mExpertBar;
    VT51::TSpritePtr mBackBar;
    unsigned mLastScore = 0;

    // The children, found once the layout has made them.
    VT51::TWindow* mPause = nullptr;
    VT51::TText* mLevel = nullptr;
    VT51::TText* mLevelShade = nullptr;
    VT51::TText* mScore = nullptr;
    VT51::TText* mGoalExpert = nullptr;
    VT51::TWindow* mOpen = nullptr;
    VT51::TWindow* mClosed = nullptr;

    // What the texts and the sign show, so that they change only with their values.
    struct TShown
    {
        bool valid = false;
        unsigned score = 0;
        bool expertTarget = false;
        unsigned target = 0;
        int closed = -1; // -1 not set yet
    } mShown;
};
