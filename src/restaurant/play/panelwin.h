// TLRPanelWin ("LR_PanelWin", laid out by scripts/log_ride/lr_panel_win.lua): opens when a
// restaurant level is won, with the level's success text; its lamp plays "expert" at a score at
// or above the expert goal and "goal" below. "LR_HideWinPanel()" slides it out; at the end it
// resumes the game, asks the game window for the next level ("LR_NextLevel()") and closes.
//
// Children: "lr_panel" and the texts "main_text_shadow" and "main_text".
#pragma once

#include "levelui/flyingpanel.h"

class TLRPanelWin : public TFlyingPanel
{
    OX_DYNAMIC_CLASS(TLRPanelWin, TFlyingPanel)

    static constexpr const char* kTypeName = "LR_PanelWin";
    static constexpr const char* kScriptFunction = "LR_HideWinPanel";

    TLRPanelWin();
};
