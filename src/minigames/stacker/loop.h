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

#include <memory>

#include "minigames/framework/minigameloop.h"

class TVLStackerLevel;
class TVLStackerPanelStatus;

class TVLStackerLoop : public TVLMinigameLoop
{
    OX_DYNAMIC_CLASS(TVLStackerLoop, TVLMinigameLoop)

    static constexpr const char* kTypeName = "StackerMinigame";

    TVLStackerLoop();
    ~TVLStackerLoop() override;

    TVLStackerLevel* GetLevel() const { return mLevel.get(); }
    TVLStackerPanelStatus* GetStatusPanel() const { return mStatusPanel; }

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
    std::unique_ptr<TVLStackerLevel> mLevel;
    TVLStackerPanelStatus* mStatusPanel = nullptr;
};
