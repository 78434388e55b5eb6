// TLRGameLoop: the screen on which a restaurant level of worlds 2 to 6 is played ("LR_GameLoop",
// laid out by scripts/log_ride/lr_game_loop.lua). It makes a new TLRLevel at every level start,
// fades it in from black, advances it every frame, opens the start, won and failed panels by
// script when their time comes, and after the fade-out deletes the level and goes where the
// step code says: the same level again, the next one, a comic, the shop and minigame road, the
// map, the main menu or the high scores.
//
// Script functions, published while the window lives: LR_NextLevel(), LR_ResetLevel(record),
// LR_ToMainMenu(), LR_ToMap(), LR_ToHighscore(), CheatKey(keyName). The panels close with them.
// What it does as every world's level screen does is levelui::TLevelGameLoop's.
#pragma once

#include "levelui/levelgameloop.h"
#include "ox/str.h"

class TLRLevel;
class TLRScoreSys;
class TUserData;

using TLRGameLoopBase = levelui::TLevelGameLoop<TLRLevel, TLRScoreSys>;
extern template class levelui::TLevelGameLoop<TLRLevel, TLRScoreSys>;

class TLRGameLoop : public TLRGameLoopBase
{
    OX_DYNAMIC_CLASS(TLRGameLoop, TLRGameLoopBase)

    static constexpr const char* kTypeName = "LR_GameLoop";

    // The world's own next steps, besides the shared ones.
    static constexpr int kStepComic3 = 3;
    static constexpr int kStepFinalComic = 6; // level 1 again, then the final comic

    TLRGameLoop();

    // Kind 1 (a right click) drops the heroine's queue of taps, during the fades too.
    bool OnExtendedMouseEvent(const VT51::TPoint& point, VT51::TExtendedMouseEvent event) override;
    bool OnKeyDown(const VT51::str& key) override;
    using TLRGameLoopBase::OnKeyDown;

    // ---- script functions (gameloop_flow.cpp) ----
    void NextLevel() override;
    void ResetLevel(bool record) override;

    void LevelStart() override;

    // The guide context of a level ("log_ride_level_07_casual"); empty outside worlds 2 to 6.
    static VT51::str GuideContext(int world, int levelInWorld, int gameMode);

    // The next step's code (GetNextStep), under the name the restaurant's tests read it by.
    int GetStepCode() const { return GetNextStep(); }

private:
    void FindPanels() override;
    // Leaving a level above the story, and the comics.
    bool ActOnWorldStep() override;
    // Leaving a level above the story: back to the highest level reached, and the final comic
    // where it ends the story (true: the comic follows, the step code is done with).
    bool LeavesLevelAboveStory(TUserData& progress);

    VT51::TWindow* mTutorialPanel = nullptr;
};
