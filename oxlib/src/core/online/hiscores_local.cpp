// The leaderboard client's local tables and medals, kept in memory. The saved state and the
// server conversation are added by the online client; the operations here keep their rules.
#include <map>
#include <vector>

#include "ox/hiscores.h"
#include "ox/oxos.h"

namespace VT51 {

namespace {

// Limit for each game mode's table, not for all of them together.
constexpr int kMaxRows = 500;

struct TLocalRow
{
    int rank = 0;
    int score = 0;
    str name;
    str gameData;
    str guid;
};

struct TLocalMedal
{
    str name;
    str kind;
    str mode;
    str gameData;
    bool submitted = false;
};

// Competition ranking: equal scores share a rank, the next score skips the places they took.
void RecomputeRanks(std::vector<TLocalRow>& rows)
{
    // The check for i == 0 gives the first row rank 1 even if its score is -1, the starting value
    // here. Scores 50, 40, 40, 30 get ranks 1, 2, 2, 4.
    int previous = -1;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (i == 0 || rows[i].score != previous)
            rows[i].rank = static_cast<int>(i) + 1;
        else
            rows[i].rank = rows[i - 1].rank;
        previous = rows[i].score;
    }
}

}  // namespace

class TOxHiscoresData
{
public:
    str player;
    str gameMode;
    // Keyed by game mode; KeepScore holds each list at the highest score first and at most
    // kMaxRows rows.
    std::map<str, std::vector<TLocalRow>> tables;
    std::map<str, std::vector<TLocalMedal>> medals;

    // Looks up without creating, so a mode that never had a score gives null. KeepScore uses
    // operator[] instead because it needs the list to exist.
    std::vector<TLocalRow>* CurrentTable()
    {
        auto found = tables.find(gameMode);
        return found == tables.end() ? nullptr : &found->second;
    }
    std::vector<TLocalMedal>* CurrentMedals()
    {
        auto found = medals.find(player);
        return found == medals.end() ? nullptr : &found->second;
    }
};

const char* MedalTypeToStr(TOxHiscores::EMedalType kind)
{
    return kind == TOxHiscores::kMedalPerGame ? "game" : "type";
}

// The flag is ignored, since nothing is saved here.
TOxHiscores::TOxHiscores(bool) : mData(new TOxHiscoresData) {}

TOxHiscores::~TOxHiscores() { delete mData; }

void TOxHiscores::SetProperty(EProperty property, const str& value)
{
    if (property == kPropertyPlayer)
        mData->player = value;
    else if (property == kPropertyGameMode)
        mData->gameMode = value;
}

// Inserts the score in descending order and ranks the table again. With onePerPlayer, the player's
// old row is removed first, or the new score is dropped if it is no better.
void TOxHiscores::KeepScore(int score, bool onePerPlayer, const str& gameData)
{
    std::vector<TLocalRow>& rows = mData->tables[mData->gameMode];
    // The rank stays 0 until RecomputeRanks sets it at the end.
    TLocalRow row{0, score, mData->player, gameData, oxGenerateGUIDStr()};
    if (onePerPlayer)
    {
        for (auto it = rows.begin(); it != rows.end(); ++it)
        {
            if (it->name != mData->player)
                continue;
            // The first row found is the player's best, as the list is sorted. An equal score is
            // no improvement, so the old row keeps its game data and guid.
            if (score <= it->score)
                return;
            row.guid = it->guid;  // the new best keeps the score's identity
            rows.erase(it);
            break;
        }
    }
    auto insertAt = rows.begin();
    // Passes equal scores, so the earlier one stays ahead: a new 40 in 50, 40, 40, 30 goes to
    // index 3.
    while (insertAt != rows.end() && insertAt->score >= score)
        ++insertAt;
    // A full table refuses a score that would come last. A row that replaces the player's old one
    // is not refused, as the erase above left at most 499 rows.
    if (insertAt == rows.end() && static_cast<int>(rows.size()) >= kMaxRows)
        return;
    rows.insert(insertAt, row);
    // An insert into a full table makes 501 rows, and the lowest is dropped.
    if (static_cast<int>(rows.size()) > kMaxRows)
        rows.pop_back();
    RecomputeRanks(rows);
}

int TOxHiscores::GetScoreCount(bool local)
{
    if (!local)
        return 0;
    const std::vector<TLocalRow>* rows = mData->CurrentTable();
    return rows ? static_cast<int>(rows->size()) : 0;
}

// Each output pointer may be null, and none is written when the result is false. Without local
// there is no list, so the call fails.
bool TOxHiscores::GetScore(bool local, int index, int* rank, str* name, bool* anonymous,
                           int* score, str* gameData)
{
    const std::vector<TLocalRow>* rows = local ? mData->CurrentTable() : nullptr;
    if (!rows || index < 0 || index >= static_cast<int>(rows->size()))
        return false;
    const TLocalRow& row = (*rows)[index];
    if (rank) *rank = row.rank;
    if (name) *name = row.name;
    if (anonymous) *anonymous = true;
    if (score) *score = row.score;
    if (gameData) *gameData = row.gameData;
    return true;
}

// A kMedalPerGame medal is kept once per player and name, whatever the mode. A kMedalPerGameMode
// medal is kept once for each mode, so the same name earned in two modes gives two entries. A
// repeat is dropped and the first game data stays.
void TOxHiscores::KeepMedal(const str& name, EMedalType kind, const str& gameData)
{
    std::vector<TLocalMedal>& list = mData->medals[mData->player];
    const str kindText = MedalTypeToStr(kind);
    for (const TLocalMedal& medal : list)
    {
        if (medal.name != name || medal.kind != kindText)
            continue;
        if (kind != kMedalPerGameMode || medal.mode == mData->gameMode)
            return;
    }
    list.push_back(TLocalMedal{name, kindText, mData->gameMode, gameData, false});
}

int TOxHiscores::GetNumMedalsEarned()
{
    const std::vector<TLocalMedal>* list = mData->CurrentMedals();
    return list ? static_cast<int>(list->size()) : 0;
}

int TOxHiscores::GetNumMedalsToSubmit()
{
    const std::vector<TLocalMedal>* list = mData->CurrentMedals();
    int count = 0;
    if (list)
        for (const TLocalMedal& medal : *list)
            count += medal.submitted ? 0 : 1;
    return count;
}

bool TOxHiscores::GetEarnedMedalInfo(int index, str* name, EMedalType* kind, str* mode,
                                     str* gameData)
{
    const std::vector<TLocalMedal>* list = mData->CurrentMedals();
    if (!list || index < 0 || index >= static_cast<int>(list->size()))
        return false;
    const TLocalMedal& medal = (*list)[index];
    if (name) *name = medal.name;
    // Reverses MedalTypeToStr; text other than "game" reads as kMedalPerGameMode.
    if (kind) *kind = medal.kind == "game" ? kMedalPerGame : kMedalPerGameMode;
    if (mode) *mode = medal.mode;
    if (gameData) *gameData = medal.gameData;
    return true;
}

// Covers every game mode, not just the current one. Ranks are computed again to close the gaps: if
// the leader of 50, 40, 30 goes, the others become 1 and 2. A table left without rows stays in the
// map, while the player's medal list is removed whole.
void TOxHiscores::ClearPlayerData(const str& player)
{
    for (auto& [mode, rows] : mData->tables)
    {
        std::erase_if(rows, [&](const TLocalRow& row) { return row.name == player; });
        RecomputeRanks(rows);
    }
    mData->medals.erase(player);
}

}  // namespace VT51
