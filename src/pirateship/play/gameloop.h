// TPSGameLoop: the screen on which a pirate-ship level (world 1) is played ("PS_GameLoop", laid
// out by scripts/pirate_ship/ps_game_loop.lua). It makes a new TPSLevel at every level start
// (with the level's tutorial on levels 1 to 8 of story mode), fades it in from black, advances it
// every frame, opens the start, won and failed panels by script when their time comes, and after
// the fade-out deletes the level and goes where the next-step code says: the same level again,
// the shop, minigame or level road, the second comic, the main menu, the map or the high scores.
//
// Script functions, published while the window lives: PS_NextLevel(), PS_ResetLevel(record),
// PS_ToMainMenu(), PS_ToMap(), PS_ToHighscore(), CheatKey(keyName). The panels close with them.
// What it does as every world's level screen does is levelui::TLevelGameLoop's.
#pragma once

#include "levelui/levelgameloop.h"
#include "ox/str.h"

namespace VT51 {
class TiXmlElement;
}

class TPSLevel;
class TPSScoreSys;
class TPSPanelTutorial;

using TPSGameLoopBase = levelui::TLevelGameLoop<TPSLevel, TPSScoreSys>;
extern template class levelui::TLevelGameLoop<TPSLevel, TPSScoreSys>;

class TPSGameLoop : public TPSGameLoopBase
{
    OX_DYNAMIC_CLASS(TPSGameLoop, TPSGameLoopBase)

    static constexpr const char* kTypeName = "PS_GameLoop";

    // The world's own next step, besides the shared ones: after the tenth level, while the
    // second comic is unseen.
    static constexpr int kStepComic2 = 2;

    TPSGameLoop();

    // The hint reacts to a tap before the level does (a tap may end a waiting frame).
    bool OnMouseDown(const VT51::TPoint& point) override;
    // Kind 1 (a right click) drops the heroine's queue of taps, outside the fades.
    bool OnExtendedMouseEvent(const VT51::TPoint& point, VT51::TExtendedMouseEvent event) override;
    // Tutorials count the taps let go while they ask for one thing.
    bool OnMouseUp(const VT51::TPoint& point) override;
    bool OnKeyDown(const VT51::str& key) override;
    using TPSGameLoopBase::OnKeyDown;

    // ---- script functions (gameloop_flow.cpp) ----
    void NextLevel() override;
    void ResetLevel(bool record) override;

    void LevelStart() override;

    // The tutorial of a level number in the tutorial file's "tutorials" element: levels 1 to 8
    // name theirs with the attribute "level<n>" of its "levels" child; empty for any other level
    // or a missing element or attribute.
    static VT51::str TutorialName(const VT51::TiXmlElement* tutorials, unsigned level);

private:
    void FindPanels() override;
    // Outside the tutorial hint of level 1, which keeps the shift going while it is on screen.
    bool ShiftEnds() const override;
    // The apprentice's call for help.
    void AfterLevelStep() override;
    void ResetTutorial() override;
    void HideTutorial() override;
    // The second comic, and the main menu by its own screen command.
    bool ActOnWorldStep() override;
    // The level's tutorial, when this level has one and the mode is story.
    void StartTutorial();

    TPSPanelTutorial* mTutorialPanel = nullptr;
};
