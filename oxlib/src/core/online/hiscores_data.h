// The leaderboard client's private record, shared by the files that implement TOxHiscores.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ox/encrypt.h"
#include "ox/hiscores.h"
#include "ox/simplehttp.h"

namespace VT51 {

// What the poll of a request does with its reply.
enum EHiscoreRequestKind
{
    kRequestSubmission = 0,
    kRequestScoreList = 1,
    kRequestCategories = 2
};

class TOxHiscoresData
{
public:
    TOxHiscoresData(const str& key, bool saveEnabled)
        : dataKey(key), http(std::make_unique<TSimpleHttp>()), encryption(std::make_unique<TEncrypt>(key)),
          savingEnabled(saveEnabled)
    {
    }

    str gameHandle;
    str dataKey;
    str language;
    str version;
    str player;
    str gameMode;
    int requestKind = kRequestSubmission;
    std::unique_ptr<TSimpleHttp> http;          // one client for every request
    std::vector<TOxHiscoreCategory> categories; // none until received
    str serverAddress;
    str errorMessage;
    str lastReply;
    str activeAccount; // sent as "username" with list requests
    TOxHiscoreTable globalList;
    int accountRow = -1;
    std::map<str, TOxHiscoreTable> localTables;
    std::map<str, TOxMedalsTable> medals;
    std::map<str, TOxHiscoreUserInfo> accounts;
    // The pending submission. Map entries stay where they are until erased, so the pointers
    // are reset only where a medal list is erased.
    TOxHiscoreTable* submittedTable = nullptr;
    TOxMedalsTable* submittedMedals = nullptr;
    bool languageFixed = false;
    str defaultError;
    std::unique_ptr<TEncrypt> encryption;
    bool savingEnabled;

    TOxHiscoreTable* CurrentTable() { return GetCurrentLocalTable(localTables, gameMode.get_utf8()); }
    TOxMedalsTable* CurrentMedals()
    {
        auto found = medals.find(player);
        return found == medals.end() ? nullptr : &found->second;
    }
    TOxHiscoreUserInfo* RememberedAccount()
    {
        auto found = accounts.find(player);
        return found == accounts.end() ? nullptr : &found->second;
    }
};

// The player's first (best) row of the table, skipping submitted rows when asked; null
// when there is none or no table.
const TOxHiscoreRow* FindPlayerRow(const TOxHiscoreTable* table, const str& player, bool unsubmittedOnly);

// Competition ranking in table order: equal scores share a rank, the next score skips the
// places they took. The running previous score starts at -1, so a first row scoring -1
// keeps rank 0 as the saved tables have it.
void RecomputeRanks(std::vector<TOxHiscoreRow>& rows);

} // namespace VT51
