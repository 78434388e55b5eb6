// TLRPanelStatus ("LR_PanelStatus"): the status strip of the restaurant game window, found by it
// as "lr_panelstatus". The shared level status panel (levelui/statuspanel.h) with the children
// "lr_pause", "lr_level", "lr_level_shade", "lr_score", "lr_goal_expert", "lr_open" and
// "lr_closed".
#pragma once

#include "levelui/statuspanel.h"

class TLRPanelStatus : public TLevelStatusPanel
{
    OX_DYNAMIC_CLASS(TLRPanelStatus, TLevelStatusPanel)

    static constexpr const char* kTypeName = "LR_PanelStatus";

    TLRPanelStatus() : TLevelStatusPanel("lr_") {}
};
