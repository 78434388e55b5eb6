// TPSPanelStatus ("PS_PanelStatus"): the status strip of the pirate-ship game window, found by it
// as "ps_panelstatus". The shared level status panel (levelui/statuspanel.h) with the children
// "ps_pause", "ps_level", "ps_level_shade", "ps_score", "ps_goal_expert", "ps_open" and
// "ps_closed".
#pragma once

#include "levelui/statuspanel.h"

class TPSPanelStatus : public TLevelStatusPanel
{
    OX_DYNAMIC_CLASS(TPSPanelStatus, TLevelStatusPanel)

    static constexpr const char* kTypeName = "PS_PanelStatus";

    TPSPanelStatus() : TLevelStatusPanel("ps_") {}
};
