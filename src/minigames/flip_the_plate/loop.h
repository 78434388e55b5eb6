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

#include <memory>

#include "minigames/framework/minigameloop.h"

class TVLFpLevel;
class TVLFpPanelStatus;

class TVLFpLoop : public TVLMinigameLoop
{
    OX_DYNAMIC_CLASS(TVLFpLoop, TVLMinigameLoop)

    static constexpr const char* kTypeName = "FpMinigame";

    TVLFpLoop();
    ~TVLFpLoop() override;

    TVLFpLevel* GetLevel() const { return mLevel.get(); }
    TVLFpPanelStatus* GetStatusPanel() const { return mStatusPanel; }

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
    void OnSkip() override;

    void FindStatusPanel(VT51::TWindow* child) override;
    void StatusShow() override;
    void StatusHide() override;
    void StatusReset() override;
    void StatusRegisterSprites() override;

private:
    std::unique_ptr<TVLFpLevel> mLevel;
    TVLFpPanelStatus* mStatusPanel = nullptr;
};
