// TPSPanelTutorial ("PS_PanelTutorial"): shows the pirate ship's tutorials and drives them. A
// child "ps_paneltutorial" of the game window's layout with the hint box "ps_hint", its text
// "ps_tutorialtext" and the skip-frame button "ps_skip_frame"; it owns the tutorial collection,
// holds the tutorial running now and optionally one queued behind it.
//
// Every frame the running tutorial steps (Process); when it reaches a frame not yet shown the
// panel comes on screen with that frame's text at the frame's position, the skip-frame button
// when the frame allows it and up to two arrows pointing where the frame says. A tutorial that
// runs past its last frame, or is skipped, is ended (OnEnd, which releases the level) whether the
// panel was on screen or not, and the queued one starts. The hidden panel waits at
// (-1000, -1000), off the screen.
//
// The game window calls Setup (and SetupSecond) at level start, ResetTutorial when the level
// restarts, Hide when the player leaves and Skip from its cheat keys; the layout's buttons call
// "PS_SkipTutorial()" and "PS_SkipFrame()". The shop's tutorial panel (shop/paneltutorial.h) is
// this panel under its own child and function names.
#pragma once

#include <array>
#include <span>

#include "ox/animatedsprite.h"
#include "ox/str.h"
#include "ox/window.h"
#include "pirateship/play/tutorialcollection.h"

namespace VT51 {
class TButton;
class TText;
} // namespace VT51

class TPSLevel;
class TPSTutorial;

class TPSPanelTutorial : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TPSPanelTutorial, VT51::TWindow)

    static constexpr const char* kTypeName = "PS_PanelTutorial";
    static constexpr const char* kSkipTutorialFunction = "PS_SkipTutorial";
    static constexpr const char* kSkipFrameFunction = "PS_SkipFrame";
    static constexpr int kHiddenAt = -1000;

    // The names the panel finds its children by and publishes its functions under.
    struct TLayoutNames
    {
        const char* hint;
        const char* text;
        const char* skipFrameButton;
        const char* skipTutorialFunction;
        const char* skipFrameFunction;
    };
    static constexpr TLayoutNames kLayoutNames = {"ps_hint", "ps_tutorialtext", "ps_skip_frame", kSkipTutorialFunction,
                                                  kSkipFrameFunction};

    TPSPanelTutorial() : TPSPanelTutorial(kLayoutNames) {}
    explicit TPSPanelTutorial(const TLayoutNames& names);
    ~TPSPanelTutorial() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void PostDraw() override;
    // The running tutorial's step, then the frame it reached shown; always true.
    bool OnTaskAnimate() override;

    // Starts the named tutorial on the level (nothing is queued any more). A name without a
    // class or without an element in the tutorial file starts nothing.
    void Setup(const VT51::str& name, TPSLevel* level);
    // Queues the named tutorial to start when the running one ends. The running tutorial is
    // never queued behind itself (it would start again already past its last frame and hold the
    // level locked): it runs once.
    void SetupSecond(const VT51::str& name, TPSLevel* level);
    // The overlay is drawn by the panel itself: nothing to hand over.
    void SetSpriteHolder() {}

    // On screen with an empty text and no arrows.
    void Show();
    // Nothing when not on screen. Otherwise ends the running tutorial, starts the queued one,
    // and leaves the screen.
    void Hide();
    // The player skips the running tutorial: it ends, shown or not, the queued one starts, and
    // the mode's tutorial state records the skip. Nothing without a running tutorial.
    void Skip();
    // The running tutorial's step timer ends (a timed frame is over).
    void SkipFrame();
    // The level restarts: the running tutorial is skipped and what runs then goes back to frame 0.
    void ResetTutorial();

    // The classes the collection makes (the world's by default); drops the running and queued
    // tutorials.
    void SetTutorialClasses(std::span<const TPSTutorialCollection::TTutorialClass> classes);

    bool IsShown() const { return mShown; }
    bool IsSkipped() const { return mSkipped; }
    TPSTutorial* GetCurrentTutorial() const { return mCurrent; }
    TPSTutorial* GetSecondTutorial() const { return mSecond; }
    const VT51::TAnimatedSpritePtr& GetArrow(size_t index) const { return mArrows[index]; }
    // The turn last given to the arrow, in radians.
    float GetArrowAngle(size_t index) const { return mArrowAngles[index]; }

protected:
    // The tutorial of that name when it can run (a class and an element), given the level.
    TPSTutorial* Prepare(const VT51::str& name, TPSLevel* level);
    // Starts the tutorial (none: nothing runs); nothing is queued any more.
    void Start(TPSTutorial* tutorial);

private:
    // Ends the running tutorial and starts the queued one, then leaves the screen.
    void Close();
    void EndCurrent();
    // Shows the running tutorial's current frame.
    void ShowFrame();
    void HideArrows();

    TLayoutNames mNames;
    std::array<VT51::TAnimatedSpritePtr, 2> mArrows;
    TPSTutorial* mCurrent = nullptr; // started and not yet ended
    TPSTutorial* mSecond = nullptr;
    int mHintX = 0;
    int mHintY = 0;
    VT51::TWindow* mHint = nullptr;
    VT51::TText* mText = nullptr;
    VT51::TButton* mSkipButton = nullptr;
    TPSTutorialCollection mCollection;
    bool mShown = false;
    bool mSkipped = false;
    std::array<float, 2> mArrowAngles{};
};
