// TLRPanel: what the four level panels of the restaurant game window share (the start panel,
// the won panel, the won panel back to the main menu and the failed panel). A panel is a window
// in a modal made by its layout script: its body "lr_panel" slides in along the enter curve
// while a full-screen fade sprite dims the game; once in, its lamp lights up and the fade count
// of the scene utilities rises; its script function (bound to Hide, published while the panel
// lives) slides it out along the exit curve, after which it runs its script commands, which
// resume the game and lead on, closes its modal with "CloseWindow()" and lowers the fade count.
// The panel moves on game timer 4, which no pause stops; the lamp runs on timer 7's clock.
//
// A Hide while the panel leaves (or has left) is ignored, and the fade count is lowered only by
// a panel that raised it, so a Hide during the enter animation leaves the count as it was.
//
// Style keys: "enter_curve" and "exit_curve" (curve files with "x_coord" and "y_coord", the body's
// centre, and "alpha", the fade), "lamps_x" and "lamps_y" (where the lamp lights up).
#pragma once

#include <memory>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "ox/window.h"

class TBezierFunctionUnion;

class TLRPanel : public VT51::TWindow
{
    OX_CLASS(TLRPanel, VT51::TWindow)

    enum eState
    {
        kEntering,
        kShown,
        kLeaving,
        kClosed,
    };

    ~TLRPanel() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;

    // Starts the enter animation.
    void Show();
    // Starts the exit animation (the script function); ignored while leaving or closed.
    void Hide();

    eState GetState() const { return mState; }
    float GetFadeAlpha() const { return mFade ? mFade->mDrawSpec.mAlpha : 0.0f; }
    const VT51::TAnimatedSpritePtr& GetLamp() const { return mLamp; }
    const char* GetScriptFunction() const { return mScriptFunction; }

protected:
    // The Lua global bound to Hide, the format of the main text's label after "story" or
    // "expert" (null for a panel without a main text), and the button shown only while the
    // panel is in view (null for none).
    TLRPanel(const char* scriptFunction, const char* textFormat, const char* viewButton = nullptr);

    // The panel's own steps: at the end of Show, in Hide before and after the disappearing
    // sound, every frame while a curve plays, and at the ends of the two animations.
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void AfterHide() {}
    virtual void OnCurveFrame() {}
    virtual void EnterEnd() = 0;
    virtual void ExitEnd() = 0;
    // Finds the panel's own children (after the layout made them).
    virtual void FindButtons() {}

    // Shows the button that is hidden while the panel enters and leaves.
    void ShowViewButton();
    // The end of an exit that leads on: the game resumes, the command runs, the modal closes.
    static void ResumeAndClose(const char* command);
    // Places the lamp at its position, shows it and plays the animation.
    void LightLamp(const char* animation);
    // The won panels' lamp: "expert" at a score at or above the expert goal, else "goal".
    static const char* WonLampAnimation();
    void RaiseFadeCount();
    // Only after this panel raised it.
    void LowerFadeCount();
    // One line of Lua on the window script.
    static void Run(const char* command);
    static void PlaySound(const char* sound);
    // A sprite at the style's position ("…_x", "…_y": numbers as text, empty for 0).
    static VT51::TVec2 StylePoint(VT51::TWindowStyle& style, const char* x, const char* y);

    VT51::TAnimatedSpritePtr mLamp;
    VT51::TVec2 mLampAt;

private:
    void PublishScriptFunction();
    void MoveBody(float x, float y);

    const char* mScriptFunction;
    const char* mTextFormat;
    const char* mViewButtonName;
    VT51::TWindow* mViewButton = nullptr;
    eState mState = kEntering;
    bool mRaisedFade = false;
    VT51::TSpritePtr mFade;
    TBezierFunctionUnion* mActive = nullptr; // one of the two below, or none
    std::unique_ptr<TBezierFunctionUnion> mEnter;
    std::unique_ptr<TBezierFunctionUnion> mExit;
    VT51::TWindow* mBody = nullptr;
};
