// TPSPanelFail ("PS_PanelFail", laid out by scripts/pirate_ship/ps_panel_fail.lua): opens when a
// pirate-ship level is lost, with the level's failure text, the "fail" lamps and the try-again
// button "ps_tryagain", shown only while the panel is in view. "PS_HideFailPanel()" slides it
// out (a second call while it leaves starts the exit again); at the end it resumes the game,
// asks the game window to play the level again ("PS_ResetLevel(true)") and closes.
//
// Children: "ps_panel", the texts "main_text_shadow" and "main_text", and "ps_tryagain".
#pragma once

#include "levelui/flyingpanel.h"

class TPSPanelFail : public TFlyingPanel
{
    OX_DYNAMIC_CLASS(TPSPanelFail, TFlyingPanel)

    static constexpr const char* kTypeName = "PS_PanelFail";
    static constexpr const char* kScriptFunction = "PS_HideFailPanel";

    TPSPanelFail();
};
