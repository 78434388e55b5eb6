// TLRTutorialPanel ("LR_PanelTutorial"): the hint panel of the restaurant tutorial, a child of
// the game window with the hint box "lr_hint", its text "lr_tutorial_text" and the skip-step
// button "lr_button_skip_step", plus an animated arrow pointing at what a step is about. It
// holds no tutorial logic: for every step with a panel the tutorial manager calls SetupHint,
// then ShowArrow or HideArrow, then Show; it also shows and hides the panel window itself.
//
// The arrow (the levels' shared tutorial arrow, drawn pointing left) runs on the clock that the
// game pause stops, and is drawn over the panel's children in screen pixels.
#pragma once

#include "levelui/tutorialarrow.h"
#include "ox/animatedsprite.h"
#include "ox/str.h"
#include "ox/window.h"

namespace VT51 {
class TButton;
class TImage;
class TText;
} // namespace VT51

class TLRTutorialPanel : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TLRTutorialPanel, VT51::TWindow)

    // Where the arrow points; any other value points left.
    enum eDirection
    {
        DIRECTION_LEFT = levelui::kArrowLeft,
        DIRECTION_RIGHT = levelui::kArrowRight,
        DIRECTION_UP = levelui::kArrowUp,
        DIRECTION_DOWN = levelui::kArrowDown,
    };

    static constexpr const char* kTypeName = "LR_PanelTutorial";

    TLRTutorialPanel();
    ~TLRTutorialPanel() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void PostDraw() override;

    // The text in the hint box, the box moved to the position (in the parent's coordinates);
    // the skip-step button shows at the next Show when asked for.
    void SetupHint(const VT51::TPoint& position, const VT51::str& text, bool skipButton);
    // The arrow turned to the direction at the position; it shows at the next Show.
    void ShowArrow(const VT51::TPoint& position, int direction);
    // No arrow from the next Show on.
    void HideArrow() { mArrowWanted = false; }
    void Show();
    void Hide();

    // The arrow's turn for a direction, in radians.
    static float ArrowAngle(int direction) { return levelui::ArrowAngle(direction); }

    bool IsShown() const { return mShown; }
    const VT51::TAnimatedSpritePtr& GetArrow() const { return mArrow; }
    VT51::TImage* GetHintBox() const { return mHint; }
    VT51::TText* GetHintText() const { return mText; }
    VT51::TButton* GetSkipButton() const { return mSkipButton; }

private:
    VT51::TAnimatedSpritePtr mArrow;
    VT51::TImage* mHint = nullptr;
    VT51::TText* mText = nullptr;
    VT51::TButton* mSkipButton = nullptr;
    bool mSkipWanted = false;
    bool mArrowWanted = false;
    bool mShown = false;
};
