// TFlyingPanel: the level panels of every world (the start panel, the won and failed panels). A
// panel is a window in a modal made by its layout script: its board (a child named by the
// design, e.g. "lr_panel") slides in along the enter curve while a full-screen fade sprite dims
// the game; once in, its view button shows, its lamps play and the fade count of the scene
// utilities rises; its script function (bound to Hide, published while the panel lives) slides
// it out along the exit curve, after which it runs its closing script lines, which resume the
// game, lead on and close its modal with "CloseWindow()" (the modal goes with the window
// manager's next pass), and lowers the fade count. The panel moves on the interface timer, which
// no pause stops; the lamps run on the clock of the timer the design names (the panel-sprite
// timer unless it says otherwise).
//
// A Hide while the panel leaves is ignored or restarts the exit, as the design says; a Hide once
// it has left is always ignored, so the closing lines run once. The fade count is lowered only
// by a panel that raised it, so a Hide during the enter animation leaves another panel's count.
// Missing children are named in a debug line and left out.
//
// A panel whose buttons choose where it leads (the minigames' panels) publishes a script function
// that takes a code: Hide keeps it for the end of the exit (GetHideCode), a later Hide replacing
// it. An unsigned code reads a negative number as 0 (the script binding does so).
//
// Style keys: "enter_curve" and "exit_curve" (curve files with "x_coord" and "y_coord", the
// board's centre, and "alpha", the fade), "lamps_x" and "lamps_y" (where the lamps light up).
#pragma once

#include <memory>
#include <span>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "ox/window.h"
#include "shell/utils.h"

class TBezierFunctionUnion;

class TFlyingPanel : public VT51::TWindow
{
    OX_CLASS(TFlyingPanel, VT51::TWindow)

    enum eState
    {
        kEntering,
        kShown,
        kLeaving,
        kClosed,
    };

    enum eSecondHide
    {
        kIgnoreSecondHide, // the exit goes on
        kRestartExit,      // the exit starts again from its beginning, with its sound
    };

    // When the ends of the two animations move the fade count: after the lamps and the closing
    // lines, or before them (so the closing lines see the count this panel has already given
    // back).
    enum eFadeCountOrder
    {
        kFadeCountLast,
        kFadeCountFirst,
    };

    // What the script function passes to Hide.
    enum eHideArgument
    {
        kNoCode,
        kSignedCode,
        kUnsignedCode,
    };

    // What makes one panel of the design.
    struct TDesign
    {
        const char* body;                     // the board's child name
        const char* scriptFunction;           // the Lua global bound to Hide
        const char* textFormat;               // the main text's label after "story" or "expert"; null: none
        const char* viewButton;               // shown only while the panel is in view; null: none
        const char* lamps;                    // the lamps' animation; null: the won lamps (WonLampAnimation)
        std::span<const char* const> closing; // script lines run at the end of the exit
        eSecondHide secondHide;
        float fadeAlphaAtStart; // the fade's alpha before the first frame
        eHideArgument hideArgument = kNoCode;
        int lampClock = TUtils::kPanelSpriteClock; // the scene utilities' timer the lamps play on
        eFadeCountOrder fadeCountOrder = kFadeCountLast;
    };

    ~TFlyingPanel() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;

    // Starts the enter animation.
    void Show();
    // Starts the exit animation (the script function).
    void Hide();
    // The script function of a panel whose buttons pass a code: keeps the code, then Hide (a
    // Hide that is ignored keeps the code before it).
    void HideWithCode(int code);
    void HideWithUnsignedCode(unsigned code);
    long long GetHideCode() const { return mHideCode; }

    eState GetState() const { return mState; }
    float GetFadeAlpha() const { return mFade ? mFade->mDrawSpec.mAlpha : 0.0f; }
    const VT51::TAnimatedSpritePtr& GetLamp() const { return mLamp; }
    const char* GetScriptFunction() const { return mDesign.scriptFunction; }

    // The won lamps: "expert" at a level score at or above the expert goal, else "goal".
    static const char* WonLampAnimation();

protected:
    // The design must outlive the panel (a constant of the panel's class).
    explicit TFlyingPanel(const TDesign& design);

    // The panel's own steps: at the end of Show, in Hide before and after the disappearing
    // sound, and every frame while a curve plays.
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void AfterHide() {}
    virtual void OnCurveFrame() {}
    // The ends of the two animations. The entry's end shows the view button, plays the lamps and
    // raises the fade count; the exit's end runs the closing lines and lowers the count (the
    // count first on both ends where the design says so).
    virtual void EnterEnd();
    virtual void ExitEnd();
    // Finds the panel's own children (after the layout made them).
    virtual void FindButtons() {}

    void RunClosingLines();
    void RaiseFadeCount();
    // Only after this panel raised it.
    void LowerFadeCount();
    static void PlaySound(const char* sound);
    // A point from two style keys (numbers as text, empty for 0).
    static VT51::TVec2 StylePoint(VT51::TWindowStyle& style, const char* x, const char* y);

private:
    bool IgnoresHide() const;
    void HideKeeping(long long code);
    void PublishScriptFunction();
    void SetMainTexts();
    void MoveBody(float x, float y);

    const TDesign& mDesign;
    VT51::TWindow* mViewButton = nullptr;
    eState mState = kEntering;
    bool mRaisedFade = false;
    long long mHideCode = 0;
    VT51::TSpritePtr mFade;
    VT51::TAnimatedSpritePtr mLamp;
    VT51::TVec2 mLampAt;
    TBezierFunctionUnion* mActive = nullptr; // one of the two below, or none
    std::unique_ptr<TBezierFunctionUnion> mEnter;
    std::unique_ptr<TBezierFunctionUnion> mExit;
    VT51::TWindow* mBody = nullptr;
};
