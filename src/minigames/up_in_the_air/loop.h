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

#include <memory>

#include "minigames/framework/minigameloop.h"

class TVLUaLevel;
class TVLUaPanelStatus;

class TVLUaLoop : public TVLMinigameLoop
{
    OX_DYNAMIC_CLASS(TVLUaLoop, TVLMinigameLoop)

    static constexpr const char* kTypeName = "UaMinigame";

    TVLUaLoop();
    ~TVLUaLoop() override;

    TVLUaLevel* GetLevel() const { return mLevel.get(); }
    TVLUaPanelStatus* GetStatusPanel() const { return mStatusPanel; }

protected:
    bool HasLevel() const override { return mLevel != nullptr; }
    void CreateLevel() override;
    void DeleteLevel() override;
    bool LevelUnplayable() const override;
    bool LevelFinished() const override;
    void UpdateLevel(float dt) override;
    void LevelMouseDown(const VT51::TPoint& point) override;
    void LevelMouseMove(const VT51::TPoint& point) override;
    void LevelMouseUp(const VT51::TPoint& point) override;
    void EndPlay(unsigned sets) override;

    void FindStatusPanel(VT51::TWindow* child) override;
    void StatusShow() override;
    void StatusHide() override;
    void StatusReset() override;
    void StatusRegisterSprites() override;

private:
    std::unique_ptr<TVLUaLevel> mLevel;
    TVLUaPanelStatus* mStatusPanel = nullptr;
};
