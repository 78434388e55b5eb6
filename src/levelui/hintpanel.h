// THintPanel: the hint panel the step-by-step tutorials show their steps in: a hint box with the
// step's text, an optional skip-step button and an optional animated arrow pointing at what the
// step is about. It holds no tutorial logic: for every step its tutorial calls SetupHint, then
// ShowArrow or HideArrow, then Show, and Hide when the step ends. Each tutorial's panel class
// names the three children its layout gives (found at any depth; a missing one or one of another
// kind is left out with a debug line).
//
// The arrow (the levels' shared tutorial arrow, drawn pointing left) runs on the clock that the
// game pause stops, and is drawn over the panel's children in screen pixels.
#pragma once

#include "ox/animatedsprite.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/window.h"

namespace VT51 {
class TButton;
class TImage;
class TText;
} // namespace VT51

namespace levelui {

class THintPanel : public VT51::TWindow
{
    OX_CLASS(THintPanel, VT51::TWindow)

    // The names of the panel's children in its layout.
    struct TChildNames
    {
        const char* hint;
        const char* text;
        const char* skipButton;
    };

    // Visible as a window; every part stays hidden until the first Show.
    explicit THintPanel(const TChildNames& names);
    ~THintPanel() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void PostDraw() override;

    // The text in the hint box, the box moved to the position (in the panel's client
    // coordinates); the skip-step button shows at the next Show when asked for.
    void SetupHint(const VT51::TPoint& position, const VT51::str& text, bool skipButton);
    // The arrow turned to the direction (eArrowDirection; any other value points left) at the
    // position; it shows at the next Show.
    void ShowArrow(const VT51::TPoint& position, int direction);
    // No arrow from the next Show on.
    void HideArrow() { mArrowWanted = false; }
    void Show();
    void Hide();

    bool IsShown() const { return mShown; }
    const VT51::TAnimatedSpritePtr& GetArrow() const { return mArrow; }
    VT51::TImage* GetHintBox() const { return mHint; }
    VT51::TText* GetHintText() const { return mText; }
    VT51::TButton* GetSkipButton() const { return mSkipButton; }

private:
    TChildNames mNames;
    VT51::TAnimatedSpritePtr mArrow;
    VT51::TImage* mHint = nullptr;
    VT51::TText* mText = nullptr;
    VT51::TButton* mSkipButton = nullptr;
    bool mSkipWanted = false;
    bool mArrowWanted = false;
    bool mShown = false;
};

} // namespace levelui
