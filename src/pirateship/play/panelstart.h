// TPSPanelStart ("PS_PanelStart", laid out by scripts/pirate_ship/ps_panel_start.lua): opens at
// the start of every pirate-ship level with the level's introduction, the heroine winking and
// the start button. "PS_HideStartPanel()" slides it out; at the end it allows the pause menu and
// the exit confirmation again, resumes the game, closes, and switches the play-time metrics to
// the story level.
//
// The start button shows on every frame of either flight, the exit included: a press swaps in
// its disabled picture until the next frame. A second press while it leaves starts the exit
// again (the closing lines still run once). The screen starts dimmed until the first frame.
//
// Children: "ps_panel", the texts "main_text_shadow" and "main_text", the start button
// "ps_start" and its disabled picture "ps_start_dis". Style keys: the flying start panel's.
#pragma once

#include "levelui/flyingstartpanel.h"

class TPSPanelStart : public TFlyingStartPanel
{
    OX_DYNAMIC_CLASS(TPSPanelStart, TFlyingStartPanel)

    static constexpr const char* kTypeName = "PS_PanelStart";
    static constexpr const char* kScriptFunction = "PS_HideStartPanel";

    TPSPanelStart();
};
