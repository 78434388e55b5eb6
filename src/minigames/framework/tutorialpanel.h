// TVLMgTutorialPanel ("MgPanelTutorial"): the hint panel of every minigame's tutorial, a child
// "fp_panel_tutorial" (or the other games' "..._panel_tutorial") of the minigame screen's layout
// with the hint box "tut_hint", its text "tut_tutorial_text" and the skip-step button
// "tut_button_skip_step". The tutorial step machine (TVLMgTutorial) fills, shows and hides it;
// what the skip button runs is the layout's ("MgSkipTutorialStep(true)").
//
// Its arrow points with its tip at the arrow position and turns about it.
#pragma once

#include "levelui/hintpanel.h"
#include "ox/vectors.h"
#include "toolkit/gametags.h"

class TVLMgTutorialPanel : public levelui::THintPanel
{
    OX_DYNAMIC_CLASS(TVLMgTutorialPanel, levelui::THintPanel)

    static constexpr const char* kTypeName = "MgPanelTutorial";

    TVLMgTutorialPanel();

    void Init(VT51::TWindowStyle& style) override;
    // Runs every frame and keeps running; the panel has nothing to animate of its own.
    bool OnTaskAnimate() override { return true; }

    void ShowArrow(const VT51::TPoint& position, eDirection direction)
    {
        THintPanel::ShowArrow(position, int(direction));
    }
};
