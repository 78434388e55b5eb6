// TLRTutorialPanel ("LR_PanelTutorial"): the hint panel of the restaurant tutorial, a child of
// the game window with the hint box "lr_hint", its text "lr_tutorial_text" and the skip-step
// button "lr_button_skip_step", plus an animated arrow pointing at what a step is about. It
// holds no tutorial logic: for every step with a panel the tutorial manager calls SetupHint,
// then ShowArrow or HideArrow, then Show; it also shows and hides the panel window itself.
//
// The arrow (the levels' shared tutorial arrow, drawn pointing left) is centred on its position.
#pragma once

#include "levelui/hintpanel.h"
#include "levelui/tutorialarrow.h"

class TLRTutorialPanel : public levelui::THintPanel
{
    OX_DYNAMIC_CLASS(TLRTutorialPanel, levelui::THintPanel)

    // Where the arrow points; any other value points left.
    enum eDirection
    {
        kDirectionLeft = levelui::kArrowLeft,
        kDirectionRight = levelui::kArrowRight,
        kDirectionUp = levelui::kArrowUp,
        kDirectionDown = levelui::kArrowDown,
    };

    static constexpr const char* kTypeName = "LR_PanelTutorial";

    TLRTutorialPanel();

    // The arrow's turn for a direction, in radians.
    static float ArrowAngle(int direction) { return levelui::ArrowAngle(direction); }
};
