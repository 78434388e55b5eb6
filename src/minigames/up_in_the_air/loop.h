// TVLUaLoop ("UaMinigame"): the up-in-the-air screen window, laid out by
// scripts/minigame_up_in_the_air/ua_loop.lua as "uaminigame" with the children "uapanelstatus"
// (TVLUaPanelStatus), "pause" and "ua_panel_tutorial" (TVLMgTutorialPanel). It is the minigame
// screen (TVLMinigameLoop) on up in the air's row, with a TVLUaLevel as its level, the world's
// playfield behind it; its script functions are UaAllowSkip, UaNextLevel, UaResetLevel,
// UaToMainMenu, UaToMainGame and UaSkip.
//
// Each new level hands its recipe's product count to the status panel, which hides the ticket's
// unused slots; the panel's sprites join the overlay when each run's start panel opens.
#pragma once

#include "minigames/framework/minigamescreen.h"
#include "minigames/up_in_the_air/level.h"
#include "minigames/up_in_the_air/panelstatus.h"

class TVLUaLoop : public TVLMinigameScreen<TVLUaLevel, TVLUaPanelStatus>
{
    OX_DYNAMIC_CLASS(TVLUaLoop, TVLMinigameLoop)

    static constexpr const char* kTypeName = "UaMinigame";

    TVLUaLoop();

protected:
    void CreateLevel() override;
    bool LevelUnplayable() const override;
    void EndPlay(unsigned sets) override;
};
