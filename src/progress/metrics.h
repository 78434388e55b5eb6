// TMetrics: how the game is played, reported as named values written to the game state, whose
// metrics handler turns them into session, elapsed-time and status blocks. Screen timers run
// while their key holds 1; status records list the machine's id, then their numbers in a fixed
// order. Stateless: everything lives in the game state.
//
//   TMetrics::SwitchToUpgradeScreen();                    // the shop opens
//   TMetrics::ExitStoryLevel(TMetrics::kExitGoalReached);  // a story level ends
#pragma once

#include "ox/str.h"

class TMetrics
{
public:
    enum eExitReason
    {
        kExitGoalReached = 1,
        kExitFailed = 2,
        kExitLeft = 3,
        kExitRestarted = 4,
    };

    static const VT51::str kStoryModePlayTime;
    static const VT51::str kMainMenuScreenTime;
    static const VT51::str kComicsScreenTime;
    static const VT51::str kUpgradeScreenTime;
    static const VT51::str kLevelTime; // formatted with the current level
    static const VT51::str kHelpScreenTime;
    static const VT51::str kMiniGameTime;
    static const VT51::str kLatestLevelStory;
    static const VT51::str kMusicOff;
    static const VT51::str kNumStoryModeStart;
    static const VT51::str kDifficultyLevel;

    // The session definition and the progress blocks; once, at start-up.
    static void Initialize();

    // Stops the six screen timers and the current level's timer.
    static void StopTimers();
    static void SwitchToMainMenu();
    static void SwitchToComics();
    static void SwitchToHelpScreen();
    static void SwitchToUpgradeScreen();
    static void SwitchToMiniGame();
    // Starts the story play timer and the current level's timer.
    static void SwitchToStory();

    // 0 all on, 1 sound off, 2 music and sound at 0, 3 sound at 0, 4 music at 0.
    static void SetMusicState(int state);
    static void SetLatestLevelStory(int level);

    // A guest or car left: party size, a flag, mood, then the total, line, menu, food, dessert
    // and pay times in seconds and the mood gained.
    static void CustomerExit(int partySize, int flag, int mood, float totalTime, float lineTime, float menuTime,
                             float foodTime, float dessertTime, float payTime, int moodGained);
    static void PurchaseItem(const VT51::str& name, int level, int cash, int cost);
    static void InventoryExit(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
    // A tutorial step ended after shownMs milliseconds with that many wrong clicks.
    static void TutorialTextExit(int tutorial, int flag, int shownMs, int wrongClicks);
    // A wave of flip the plate ended: its number, its last tap result, the play time so far.
    static void MinigamePlateEnd(int a1, int a2, int a3);
    // The end records of the minigames whose game, not each wave, ends once.
    enum eMinigame
    {
        kUpInTheAir,
        kHiddenObjects,
        kStacker,
    };
    // A minigame's game ended (its time ran out): the dishes of the day it earned and the
    // milliseconds its clock ran.
    static void MinigameEnd(eMinigame minigame, int dishes, int playMilliseconds);
    // The level-complete record, with the level statistics; then the statistics are cleared.
    static void ExitStoryLevel(eExitReason reason);
    // The player leaves the level for the map or the main menu: its record, unless this try's was
    // written already (a level that ended and showed its panel).
    static void LeaveStoryLevel(eExitReason reason);
};
