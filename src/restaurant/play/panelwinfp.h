// TLRPanelWinFP ("LR_PanelWinFP"): a won panel for layouts that end the play there. Like the won
// panel it lights its lamp with "expert" or "goal", but it has no text and a continue button
// "lr_continue", shown only while the panel is in view. "LR_HideWinFPPanel()" slides it out; at
// the end it resumes the game, leaves for the main menu ("LR_ToMainMenu()") and closes.
#pragma once

#include "levelui/flyingpanel.h"

class TLRPanelWinFP : public TFlyingPanel
{
    OX_DYNAMIC_CLASS(TLRPanelWinFP, TFlyingPanel)

    static constexpr const char* kTypeName = "LR_PanelWinFP";
    static constexpr const char* kScriptFunction = "LR_HideWinFPPanel";

    TLRPanelWinFP();
};
