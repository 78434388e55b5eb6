// TVLFpLoop ("FpMinigame"): the flip-the-plate screen window, laid out by
// scripts/minigame_flip_the_plate/fp_loop.lua as "fpminigame" with the children "fppanelstatus"
// (TVLFpPanelStatus), "pause" and "fp_panel_tutorial" (TVLMgTutorialPanel). It is the minigame
// screen (TVLMinigameLoop) on flip the plate's row, with a TVLFpLevel as its level; its script
// functions are FpAllowSkip, FpNextLevel, FpResetLevel, FpToMainMenu, FpToMainGame and FpSkip.
//
// Its skip ends play with the sets made so far and, on the tutorial level (story level 4), gives
// the next level one dish of the day when the level stored none, so that the lesson can be
// played. A level without a level file is skipped the same way before it is shown.
#pragma once

#include "minigames/framework/minigamescreen.h"
#include "minigames/flip_the_plate/level.h"
#include "minigames/flip_the_plate/panelstatus.h"

class TVLFpLoop : public TVLMinigameScreen<TVLFpLevel, TVLFpPanelStatus>
{
    OX_DYNAMIC_CLASS(TVLFpLoop, TVLMinigameLoop)

    static constexpr const char* kTypeName = "FpMinigame";

    TVLFpLoop();

protected:
    bool LevelUnplayable() const override;
    void EndPlay(unsigned sets) override;
    void OnSkip() override;
};
