// TLRPanelFail ("LR_PanelFail", laid out by scripts/log_ride/lr_panel_fail.lua): opens when a
// restaurant level is lost, with the level's failure text, the "fail" lamp and the try-again
// button "lr_tryagain", shown only while the panel is in view. "LR_HideFailPanel()" slides it
// out; at the end it resumes the game, asks the game window to play the level again
// ("LR_ResetLevel(true)") and closes.
//
// Children: "lr_panel", the texts "main_text_shadow" and "main_text", and "lr_tryagain".
#pragma once

#include "levelui/flyingpanel.h"

class TLRPanelFail : public TFlyingPanel
{
    OX_DYNAMIC_CLASS(TLRPanelFail, TFlyingPanel)

    static constexpr const char* kTypeName = "LR_PanelFail";
    static constexpr const char* kScriptFunction = "LR_HideFailPanel";

    TLRPanelFail();
};
