// TVLStackerLoop ("StackerMinigame"): the stacker screen window, laid out by
// scripts/minigame_stacker/stacker_loop.lua as "stackerminigame" with the children
// "stackerpanelstatus" (TVLStackerPanelStatus), "pause" and "stacker_panel_tutorial"
// (TVLMgTutorialPanel). It is the minigame screen (TVLMinigameLoop) on the stacker's row, with a
// TVLStackerLevel as its level; its script functions are StackerAllowSkip, StackerNextLevel,
// StackerResetLevel, StackerToMainMenu, StackerToMainGame and StackerSkip. The tutorial runs on
// story level 23 (world 3, level 3).
//
// A level without a level file (neither its own nor the default one) is skipped before it is
// shown. The developer key 'C' ends play with five sets.
#pragma once

#include "minigames/framework/minigamescreen.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/panelstatus.h"

class TVLStackerLoop : public TVLMinigameScreen<TVLStackerLevel, TVLStackerPanelStatus>
{
    OX_DYNAMIC_CLASS(TVLStackerLoop, TVLMinigameLoop)

    static constexpr const char* kTypeName = "StackerMinigame";

    TVLStackerLoop();

protected:
    bool LevelUnplayable() const override;
    void EndPlay(unsigned sets) override;
};
