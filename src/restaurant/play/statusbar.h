// TLRPanelStatus ("LR_PanelStatus"): the strip of the restaurant game window that shows the
// level number, the score, the current target (the goal, then the expert goal), the open or
// closed sign, a clock dial running down with the level time, a two-stage progress bar (score
// towards the goal, then towards the expert goal) and a lamp strip that flashes when the score
// rises. The game window finds it as "lr_panelstatus", slides it up with Show when a level
// starts and down with Hide when it leaves or restarts the level. It reads the level's values
// from the saved progress and writes nothing back; it steps on game timer 2, which no game
// pause stops.
//
// The layout gives it the children "lr_pause", the texts "lr_level", "lr_level_shade",
// "lr_score", "lr_goal_expert", and the signs "lr_open" and "lr_closed"; a missing one is named
// in a debug line and left out.
#pragma once

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/vectors.h"
#include "ox/window.h"

namespace VT51 {
class TText;
}

class TLRPanelStatus : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TLRPanelStatus, VT51::TWindow)

    static constexpr const char* kTypeName = "LR_PanelStatus";

    TLRPanelStatus();
    ~TLRPanelStatus() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;

    // Slides up from the start position; writes the level number.
    void Show();
    // Slides down from wherever the bar is.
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

private:
    // The score and target texts, only when a value they show has changed.
    void UpdateTexts();
    void UpdateClockDial();
    void UpdateSign();
    void MoveTo(const VT51::TVec2& position);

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
