// The leaderboard client: per game mode a local table of the best scores played on this
// device, and per player the medals earned. The game creates one client (owned by its
// settings) and tells it the current player and game mode.
#pragma once

#include "ox/str.h"

namespace VT51 {

class TOxHiscoresData;

class TOxHiscores
{
public:
    // A medal earned once per game ("game") or once per game mode ("type").
    enum EMedalType { kMedalPerGame = 0, kMedalPerGameMode = 1 };
    enum EProperty { kPropertyLanguage = 0, kPropertyPlayer = 1, kPropertyGameMode = 2 };

    // With saveState false nothing is ever written to the saved state; all else works the same.
    explicit TOxHiscores(bool saveState);
    ~TOxHiscores();
    TOxHiscores(const TOxHiscores&) = delete;
    TOxHiscores& operator=(const TOxHiscores&) = delete;

    // kPropertyPlayer sets the current player, kPropertyGameMode the game mode (which selects
    // the local table). Nothing is saved.
    void SetProperty(EProperty property, const str& value);

    // Records the score in the current game mode's table and saves. With onePerPlayer the
    // player keeps one row, replaced only by a higher score.
    void KeepScore(int score, bool onePerPlayer, const str& gameData);
    // Rows of the current table (local true); false when the index is out of range. Outputs
    // that are null are skipped.
    int GetScoreCount(bool local);
    bool GetScore(bool local, int index, int* rank, str* name, bool* anonymous, int* score,
                  str* gameData);

    // Records a medal for the current player unless it is already earned, then saves.
    void KeepMedal(const str& name, EMedalType kind, const str& gameData);
    int GetNumMedalsEarned();
    int GetNumMedalsToSubmit();
    // The index-th medal of the current player, in the order earned; false when out of range.
    bool GetEarnedMedalInfo(int index, str* name, EMedalType* kind, str* mode, str* gameData);

    // Removes the player's local rows, medals and remembered account, then saves.
    void ClearPlayerData(const str& player);

private:
    TOxHiscoresData* mData;
};

// "game" for kMedalPerGame, "type" for any other value.
const char* MedalTypeToStr(TOxHiscores::EMedalType kind);

}  // namespace VT51
