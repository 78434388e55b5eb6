// TVLHogLoop ("HOGMinigame"): the hidden-object screen window, laid out by
// scripts/minigame_hog/hog_loop.lua as "hogminigame" with the children "hogpanelstatus"
// (TVLHogPanelStatus), "pause" and "hog_panel_tutorial" (TVLMgTutorialPanel). It is the minigame
// screen (TVLMinigameLoop) on the hidden-object row, with a TVLHogLevel as its level; its script
// functions are HogAllowSkip, HogNextLevel, HogResetLevel, HogToMainMenu, HogToMainGame and HogSkip.
//
// What sets it apart from the other minigame screens: no backdrop (the level's objects are the
// picture), the status panel's sprites join the overlay as soon as the children are made, the
// scene utilities' hidden-object flag (script "HogActive") stays raised while the window lives,
// and each new level asks the status panel which labels may be picked (only shown orders). Its
// skip leaves at once: the level is not ended and no dish-of-the-day count is stored (the type
// the level file named when the level loaded stays).
#pragma once

#include "minigames/framework/minigamescreen.h"
#include "minigames/hog/level.h"
#include "minigames/hog/panelstatus.h"

class TVLHogLoop : public TVLMinigameScreen<TVLHogLevel, TVLHogPanelStatus>
{
    OX_DYNAMIC_CLASS(TVLHogLoop, TVLMinigameLoop)

    static constexpr const char* kTypeName = "HOGMinigame";

    TVLHogLoop();
    ~TVLHogLoop() override;

protected:
    void CreateLevel() override;
    bool LevelUnplayable() const override;
    void EndPlay(unsigned sets) override;
};
