// TPSPanelWin ("PS_PanelWin", laid out by scripts/pirate_ship/ps_panel_win.lua): opens when a
// pirate-ship level is won, with the level's success text; its lamps play "expert" at a score at
// or above the expert goal and "goal" below. "PS_HideWinPanel()" slides it out (a second call
// while it leaves starts the exit again); at the end it resumes the game, asks the game window
// for the next level ("PS_NextLevel()") and closes.
//
// Children: "ps_panel" and the texts "main_text_shadow" and "main_text".
#pragma once

#include "levelui/flyingpanel.h"

class TPSPanelWin : public TFlyingPanel
{
    OX_DYNAMIC_CLASS(TPSPanelWin, TFlyingPanel)

    static constexpr const char* kTypeName = "PS_PanelWin";
    static constexpr const char* kScriptFunction = "PS_HideWinPanel";

    TPSPanelWin();
};
