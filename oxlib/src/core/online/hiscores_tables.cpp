// The leaderboard client's local score tables, medals and per-player data.
#include <algorithm>

#include "core/online/hiscores_data.h"
#include "ox/oxos.h"

namespace VT51 {

namespace {

// A null output means that the caller does not want that value, so the getters below can be asked
// for any subset of their results.
template <typename TOutput, typename TValue>
void Give(TOutput* output, const TValue& value)
{
    if (output)
        *output = value;
}

void GiveRow(const TOxHiscoreRow& row, int* score, int* rank, str* gameData)
{
    Give(score, row.score);
    Give(rank, row.rank);
    Give(gameData, row.gameData);
}

} // namespace

// Returns the first match, which is the player's best row as long as the table runs from high to
// low. The pointer refers into the table's vector and is good only until rows are added or
// removed.
const TOxHiscoreRow* FindPlayerRow(const TOxHiscoreTable* table, const str& player, bool unsubmittedOnly)
{
    if (!table)
        return nullptr;
    for (const TOxHiscoreRow& row : table->rows)
        if (row.name == player && !(unsubmittedOnly && row.submitted))
            return &row;
    return nullptr;
}

// Needs rows sorted by score, because only neighbours are compared. Equal scores share a rank and
// the next lower score skips ahead: 900, 700, 700, 500 get ranks 1, 2, 2, 4.
void RecomputeRanks(std::vector<TOxHiscoreRow>& rows)
{
    int previousScore = -1;
    int previousRank = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].score != previousScore)
            rows[i].rank = static_cast<int>(i) + 1;
        else
            rows[i].rank = previousRank;
        previousScore = rows[i].score;
        previousRank = rows[i].rank;
    }
}

bool TOxHiscores::KeepScore(int score, bool onePerPlayer, const str& gameData)
{
    return RecordScore(score, onePerPlayer, gameData);
}

bool TOxHiscores::RecordScore(int score, bool onePerPlayer, const str& gameData)
{
    TOxHiscoreRow row;
    row.score = score;
    row.name = mData->player;
    row.gameData = gameData;
    row.version = mData->version;
    // The identifier ties this score to its copy in the global list; GetUserGlobalScore matches on
    // it.
    row.guid = oxGenerateGUIDStr();

    TOxHiscoreTable* table = mData->CurrentTable();
    // The first score in a game mode creates the table. This path does not reach RecomputeRanks,
    // so the rank is set by hand.
    if (!table)
    {
        TOxHiscoreTable& created = mData->localTables[mData->gameMode];
        created.gameMode = mData->gameMode;
        row.rank = 1;
        created.rows.push_back(row);
        return SavePreferences();
    }
    std::vector<TOxHiscoreRow>& rows = table->rows;
    if (onePerPlayer)
    {
        auto best = std::find_if(rows.begin(), rows.end(),
                                 [&](const TOxHiscoreRow& each) { return each.name == mData->player; });
        if (best != rows.end())
        {
            // An equal score is no improvement: with a best of 500, another 500 leaves the table
            // as it is.
            if (score <= best->score)
                return SavePreferences();
            row.guid = best->guid; // the player's new best keeps the score's identity
            // The old row goes before the insertion point is searched, since erasing invalidates
            // iterators into the vector. It also frees a place, so a full table loses nobody
            // else's row.
            rows.erase(best);
        }
    }
    // Equal scores stay above the new row; a full table drops its last row or the new one.
    auto insertAt =
        std::find_if(rows.begin(), rows.end(), [&](const TOxHiscoreRow& each) { return each.score < score; });
    // With rows 900, 700, 700, a new 700 finds no lower score and is appended if there is room,
    // sharing rank 2. In a full table it would be dropped; a new 800 would go in second and push
    // out the last row.
    if (insertAt != rows.end() || table->RowCount() < HISCORE_MAX_ROWS)
    {
        rows.insert(insertAt, row);
        if (table->RowCount() > HISCORE_MAX_ROWS)
            rows.pop_back();
    }
    RecomputeRanks(rows);
    return SavePreferences();
}

int TOxHiscores::GetScoreCount(bool local)
{
    if (!local)
        return mData->globalList.RowCount();
    const TOxHiscoreTable* table = mData->CurrentTable();
    return table ? table->RowCount() : 0;
}

bool TOxHiscores::GetScore(bool local, int index, int* rank, str* name, bool* anonymous, int* score, str* gameData)
{
    const TOxHiscoreTable* table = local ? mData->CurrentTable() : &mData->globalList;
    // The index counts from 0 in table order and is not the rank, which tied rows share.
    if (!table || index < 0 || index >= table->RowCount())
        return false;
    const TOxHiscoreRow& row = table->rows[index];
    Give(rank, row.rank);
    Give(name, row.name);
    Give(anonymous, row.anonymous);
    Give(score, row.score);
    Give(gameData, row.gameData);
    return true;
}

bool TOxHiscores::GetUserScore(bool unsubmittedOnly, int* score, int* rank, str* gameData)
{
    const TOxHiscoreRow* row = FindPlayerRow(mData->CurrentTable(), mData->player, unsubmittedOnly);
    if (!row)
        return false;
    GiveRow(*row, score, rank, gameData);
    return true;
}

// Uses accountRow when it is a valid index into the global list. Otherwise it looks for a global
// row that has both the player's account name and the identifier of a local score; a matching name
// alone is not enough.
bool TOxHiscores::GetUserGlobalScore(int* score, int* rank, str* gameData)
{
    const std::vector<TOxHiscoreRow>& globalRows = mData->globalList.rows;
    if (globalRows.empty())
        return false;
    if (mData->accountRow >= 0 && mData->accountRow < mData->globalList.RowCount())
    {
        GiveRow(globalRows[mData->accountRow], score, rank, gameData);
        return true;
    }
    // The name to look for is the remembered account, else the account last used for a submission,
    // else the local player's name.
    str account = mData->player;
    if (const TOxHiscoreUserInfo* remembered = mData->RememberedAccount())
        account = remembered->name;
    else if (!mData->activeAccount.empty())
        account = mData->activeAccount;

    const TOxHiscoreTable* local = mData->CurrentTable();
    if (!local)
        return false;
    // A global row is the player's when one of the local rows that could have made it (those
    // scoring at least as much) carries its identifier.
    for (const TOxHiscoreRow& global : globalRows)
    {
        if (global.name != account)
            continue;
        for (const TOxHiscoreRow& row : local->rows)
        {
            // Stopping here relies on local rows running from high to low. For a global 700 and
            // local 900, 700, 500, the search ends at 500. The 900 has to be checked because a new
            // best kept with onePerPlayer takes over the identifier of the score it replaces, so
            // it may carry that of the global 700.
            if (row.score < global.score)
                break;
            if (row.guid == global.guid)
            {
                GiveRow(global, score, rank, gameData);
                return true;
            }
        }
    }
    return false;
}

bool TOxHiscores::GetUserBestScore(EUserScore kind, int* score, int* rank, str* gameData)
{
    switch (kind)
    {
    case kUserScoreUnsubmitted: return GetUserScore(true, score, rank, gameData);
    case kUserScoreGlobal: return GetUserGlobalScore(score, rank, gameData);
    case kUserScoreLocal: return GetUserScore(false, score, rank, gameData);
    }
    return false;
}

// Records a medal once: per game mode for kMedalPerGameMode, otherwise once for the player
// whatever the mode. A repeat returns early, with neither a change nor a save.
void TOxHiscores::KeepMedal(const str& name, EMedalType kind, const str& gameData)
{
    // Indexing the map creates an empty list for a player who has no medals yet.
    std::vector<TOxMedal>& list = mData->medals[mData->player].medals;
    const str kindText = MedalTypeToStr(kind);
    for (const TOxMedal& medal : list)
    {
        if (medal.name != name || medal.kind != kindText)
            continue;
        if (kind != kMedalPerGameMode || medal.mode == mData->gameMode)
            return;
    }
    list.push_back(TOxMedal{name, kindText, mData->gameMode, gameData, false});
    SavePreferences();
}

int TOxHiscores::GetNumMedalsEarned()
{
    const TOxMedalsTable* list = mData->CurrentMedals();
    return list ? static_cast<int>(list->medals.size()) : 0;
}

int TOxHiscores::GetNumMedalsToSubmit()
{
    const TOxMedalsTable* list = mData->CurrentMedals();
    if (!list)
        return 0;
    return static_cast<int>(std::count_if(list->medals.begin(), list->medals.end(),
                                          [](const TOxMedal& medal) { return !medal.submitted; }));
}

bool TOxHiscores::GetEarnedMedalInfo(int index, str* name, EMedalType* kind, str* mode, str* gameData)
{
    const TOxMedalsTable* list = mData->CurrentMedals();
    if (!list || index < 0 || index >= static_cast<int>(list->medals.size()))
        return false;
    const TOxMedal& medal = list->medals[index];
    Give(name, medal.name);
    // Any stored kind other than "game" reads back as a medal per game mode.
    Give(kind, medal.kind == "game" ? kMedalPerGame : kMedalPerGameMode);
    Give(mode, medal.mode);
    Give(gameData, medal.gameData);
    return true;
}

bool TOxHiscores::GetRememberedUserInfo(str* name, str* password)
{
    const TOxHiscoreUserInfo* account = mData->RememberedAccount();
    if (!account)
        return false;
    Give(name, account->name);
    Give(password, account->pass);
    return true;
}

// Removes the player's rows in every game mode, not just the current one, then the medals and the
// remembered account, and saves once at the end.
void TOxHiscores::ClearPlayerData(const str& player)
{
    for (auto& [mode, table] : mData->localTables)
    {
        std::erase_if(table.rows, [&](const TOxHiscoreRow& row) { return row.name == player; });
        // Closes the gaps left by the removed rows: if the first of ranks 1, 2, 3 goes, the others
        // become 1 and 2.
        RecomputeRanks(table.rows);
    }
    auto medals = mData->medals.find(player);
    if (medals != mData->medals.end())
    {
        // submittedMedals may point at the very entry about to be erased, so it is cleared first;
        // otherwise it would dangle.
        if (mData->submittedMedals == &medals->second)
            mData->submittedMedals = nullptr;
        mData->medals.erase(medals);
    }
    // A deleted profile's account must not be offered to the next profile of that name.
    mData->accounts.erase(player);
    SavePreferences();
}

// Marks the whole table, including any medal added since the text for the server was generated.
void TOxMedalsTable::MarkAsSubmitted()
{
    for (TOxMedal& medal : medals)
        medal.submitted = true;
}

} // namespace VT51
