// The leaderboard client: per game mode a local table of the best scores played on this
// device, per player the medals earned and a remembered server account, the server's score
// categories and the last score list fetched from it. The whole local state is kept,
// encrypted, in "user:hiscore.dat"; scores, medals and list requests travel to the leaderboard
// server as form posts. The game creates one client (owned by its settings) and tells it the
// current player and game mode.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ox/str.h"

namespace VT51 {

inline constexpr const char* HISCORE_PREF_FILE = "user:hiscore.dat";
// The built-in server; a one-line "hiscoreserver.txt" in the working folder replaces it.
inline constexpr const char* HISCORE_SERVER_URL = "http://hiscores.vellop.invalid/go/hiscore";
inline constexpr const char* HISCORE_DEFAULT_LANGUAGE = "en";
inline constexpr const char* DEBUG_SERVER_FILE = "hiscoreserver.txt";

// Local tables never hold more rows than this (it is also the length of a requested list).
inline constexpr int HISCORE_MAX_ROWS = 500;

struct TOxHiscoreRow
{
    int32_t rank = 0; // shared by equal scores
    int32_t score = 0;
    str name;     // player name (local rows) or account name (server rows)
    str gameData; // free text the game attached to the score
    str version;  // game version that made the score
    bool anonymous = true;
    bool submitted = false; // local rows: sent to the server successfully
    str guid;               // the score's identifier: 32 hexadecimal digits
};

// A local table keeps its rows best first; the global list keeps the server's order.
struct TOxHiscoreTable
{
    str gameMode; // empty for the global list
    std::vector<TOxHiscoreRow> rows;

    int RowCount() const { return static_cast<int>(rows.size()); }
};

struct TOxHiscoreCategory
{
    str table; // identifier, sent back as "table" in list requests
    str name;  // display name
};

// A server account remembered for a player (profile).
struct TOxHiscoreUserInfo
{
    str player;
    str name;
    str pass;
};

struct TOxMedal
{
    str name;
    str kind; // "game" or "type"
    str mode; // the game mode current when the medal was earned
    str gameData;
    bool submitted = false;
};

// One player's medals in the order earned.
class TOxMedalsTable
{
public:
    std::vector<TOxMedal> medals;

    // Every medal as an empty "medal" element with "name" and "per" (its kind text), plus
    // "type" (its mode) for per-mode medals when withTypes; joined without separators.
    str GenerateServerString(bool withTypes) const;
    void MarkAsSubmitted();
};

class TOxHiscoresData;

class TOxHiscores
{
public:
    // A medal earned once per game ("game") or once per game mode ("type"). Stored medals keep
    // the kind as its text; MedalTypeToStr names any other value a caller passes "type".
    enum EMedalType : int
    {
        kMedalPerGame = 0,
        kMedalPerGameMode = 1
    };
    // Which best score GetUserBestScore gives.
    enum EUserScore
    {
        kUserScoreUnsubmitted = 0,
        kUserScoreGlobal = 1,
        kUserScoreLocal = 2
    };
    // Bits of SubmitData's mode: the score (carrying the medals when both are set), the medals.
    enum ESubmitMode
    {
        kSubmitScore = 1,
        kSubmitMedals = 2,
        kSubmitAll = -1
    };
    enum EProperty
    {
        kPropertyLanguage = 0,
        kPropertyPlayer = 1,
        kPropertyGameMode = 2
    };

    // Reads the data key, configuration, saved state, "settings.xml" and the server file.
    // With saveState false nothing is ever written to the saved state; all else works the same.
    explicit TOxHiscores(bool saveState);
    // Cancels a running request. Nothing is saved.
    ~TOxHiscores();
    TOxHiscores(const TOxHiscores&) = delete;
    TOxHiscores& operator=(const TOxHiscores&) = delete;

    // kPropertyPlayer sets the current player (and forgets the active account),
    // kPropertyGameMode the game mode (which selects the local table), kPropertyLanguage the
    // language unless "settings.xml" fixed it. Nothing is saved.
    void SetProperty(EProperty property, const str& value);
    // "hiscorelanguage" fixes the language, "hiscoredefaulterror" replaces the built-in
    // failure message. Called by the constructor.
    void LoadSettings();

    // --- the saved state ---
    // False when the file could not be written (with a debug line); the state then lives on in
    // memory and the next save writes it whole.
    bool SavePreferences();
    void LoadPreferences();
    // Each reads its kind of top-level element from the whole decrypted state text.
    void ParseRememberedUserPreferences(const str& stateText);
    void ParseSavedLocalScores(const str& stateText);
    void ParseSavedMedals(const str& stateText);

    // --- local scores ---
    // Records the score in the current game mode's table and saves. With onePerPlayer the
    // player keeps one row, replaced (keeping its identifier) only by a higher score. False
    // when the saved state could not be written.
    bool KeepScore(int score, bool onePerPlayer, const str& gameData);
    bool RecordScore(int score, bool onePerPlayer, const str& gameData);
    // Rows of the current table (local true) or of the last global list.
    int GetScoreCount(bool local);
    // False, with no output touched, when the index is out of range. Null outputs are skipped.
    bool GetScore(bool local, int index, int* rank, str* name, bool* anonymous, int* score, str* gameData);
    // The player's best row of the current table, skipping submitted rows when asked.
    bool GetUserScore(bool unsubmittedOnly, int* score, int* rank, str* gameData);
    // The player's row in the last global list.
    bool GetUserGlobalScore(int* score, int* rank, str* gameData);
    bool GetUserBestScore(EUserScore kind, int* score, int* rank, str* gameData);

    // --- medals ---
    // Records a medal for the current player unless it is already earned, then saves.
    void KeepMedal(const str& name, EMedalType kind, const str& gameData);
    int GetNumMedalsEarned();
    int GetNumMedalsToSubmit();
    // The index-th medal of the current player, in the order earned; false when out of range.
    bool GetEarnedMedalInfo(int index, str* name, EMedalType* kind, str* mode, str* gameData);

    // --- accounts and players ---
    bool GetRememberedUserInfo(str* name, str* password);
    // Removes the player's local rows, medals and remembered account, then saves.
    void ClearPlayerData(const str& player);

    // --- the server ---
    void RequestCategoryInformation();
    // The current mode's list, of that category when the index names a received one.
    void RequestScores(int category);
    int GetCategoryCount();
    bool GetCategoryName(int index, str* name);
    // Starts a score submission, a medal submission or a score submission carrying the
    // medals; true when a request was sent. A name that is not plain ASCII sends nothing.
    bool SubmitData(const str& name, const str& password, bool remember, ESubmitMode mode);
    // Polls the last request: 1 running, 0 done (its reply applied), 2 failed with the
    // message set. qualified tells whether a submitted score entered the server's list.
    int GetServerRequestStatus(str* message, bool* qualified);

    bool SubmitDataToServer(const char* name, const char* password, bool remember, bool withMedals);
    bool SubmitMedalsToServer(const char* medalText, const char* name, const char* password, bool remember);
    // True when the reply carries no error; otherwise the error message may be set.
    bool ParseReturnForErrors(const char* reply);
    bool ParseCategoryData(const char* reply);
    bool ParseScoreData(const char* reply);

private:
    TOxHiscoresData* mData;
};

// "game" for kMedalPerGame, "type" for any other value.
const char* MedalTypeToStr(TOxHiscores::EMedalType kind);

// The table of that game mode, or null.
TOxHiscoreTable* GetCurrentLocalTable(std::map<str, TOxHiscoreTable>& tables, const char* gameMode);

// Byte k of the result (in memory order) is the exclusive-or of the input bytes i with
// i mod 4 = k.
uint32_t ComputeChecksum(const void* bytes, unsigned count);

// The error text when set, else FillInDefaultErrorMessage.
void FillInErrorMessage(str& out, const str& defaultText, const str& errorText);
// The default text when set, else the built-in "Unable to connect ..." message.
void FillInDefaultErrorMessage(str& out, const str& defaultText);

} // namespace VT51
