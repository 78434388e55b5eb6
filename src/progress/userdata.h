// TUserData: the player's progress singleton. It holds the game mode, the current world and
// level, the two modes' level records with their flags, the medals, and the level being played:
// its element of the level pack, its walk grid, its time and goals, and the working copy of its
// record that the shop, the minigames, the kitchen and the guests read and write while it runs.
//
//   TUserData::Create(prefs, hiscores);      // the settings, once
//   TUserData* progress = TUserData::GetInstance();
//   progress->SetCurrLevelNum(14);           // world 2, level 4 of pack2
//   progress->mLevelData.mLevelScore += 50;  // the score system
//
// Its script functions are published once, as globals of the window script, and stay
// registered: after Delete they do nothing and answer 0, "" or false.
#pragma once

#include "ox/str.h"
#include "ox/xml.h"
#include "progress/leveldata.h"

struct lua_State;

namespace VT51 {
class TPrefsDB;
class TOxHiscores; // the leaderboard client (kept, not owned, for the high-score log)
} // namespace VT51

class TUserData
{
public:
    static constexpr int kMedalCount = 35;
    static constexpr int kModeCount = 2;

    // Replaces the instance by a new one over the two services (neither owned) and publishes the
    // script functions on the window script, when there is one.
    static TUserData* Create(VT51::TPrefsDB* prefs, VT51::TOxHiscores* hiscores);
    static TUserData* GetInstance() { return gUserData; }
    static void Delete();
    // Publishes the script functions as globals of the state. They reach the object through
    // GetInstance at every call.
    static void PublishScriptFunctions(lua_State* L);

    virtual ~TUserData() = default;
    TUserData(const TUserData&) = delete;
    TUserData& operator=(const TUserData&) = delete;

    // ---- reads (current mode block and working record) ----
    int GetCurrGameMode() const { return mGameMode; }
    unsigned GetCurrLevelNum() const { return Mode().mCurrLevel; }
    VT51::str GetCurrLevelNumStr() const;
    unsigned GetHighLevelNum() const { return Mode().mHighLevel; }
    unsigned GetHighScore() const { return Mode().mHighScore; }
    // The seconds left, not the limit.
    float GetLevelTime() const { return mLevelTimeLeft; }
    // The elapsed fraction of the level's time; 0 for a level without a time.
    float GetLevelTimePerc() const;
    unsigned GetLevelGoal() const { return mLevelGoal; }
    VT51::str GetLevelGoalStr() const;
    unsigned GetLevelExpert() const { return mLevelExpert; }
    VT51::str GetLevelExpertStr() const;
    unsigned GetLevelScore() const { return mLevelData.mLevelScore; }
    unsigned GetLevelWin() const { return mLevelData.mLevelScore >= mLevelGoal ? 1 : 0; }
    unsigned GetExpertAchieved() const { return mLevelData.mLevelScore >= mLevelExpert ? 1 : 0; }
    unsigned GetCustomersLost() const;
    VT51::str GetCustomersLostStr() const;
    VT51::str GetCarsLostStr() const;
    unsigned GetCustomersServed() const { return unsigned(mLevelData.mCustomersServed); }
    VT51::str GetCustomersServedStr() const;
    int GetIntroPictureOffX() const { return mIntroPictureOffX; }
    int GetIntroPictureOffY() const { return mIntroPictureOffY; }
    VT51::str GetIntroPictureName() const { return mIntroPictureName; }
    // Worlds 1..5; any other number answers false.
    bool IsWorldShowed(int world) const;
    // The world's last level has been reached (script numbers of any size compare safely).
    bool IsWorldPassed(int world) const { return 10LL * world <= (long long)(int(Mode().mHighLevel)); }
    // Comics 1..7: true while the comic has not been shown; any other number answers false.
    bool IsNeedShowComics(int comic) const;
    // The working record, whatever world is asked for.
    TLevelData* GetHighLevelDataForWorld(unsigned world);

    // ---- writes ----
    // Comics 1..7; any other number is ignored.
    void ComicsShowed(int comic);
    void StartHelpScreenTimer();
    void StartComicsTimer();
    void StartMiniGameTimer();
    void StopMetricTimers();

    // ---- level selection ----
    // Selects level 1..50 (0 or above 50 re-selects the current one): world, level within the
    // world, working and previous records, level and walk grid elements, time and goals.
    void SetCurrLevelNum(unsigned level);
    // 1 when the intro file has a picture for the current level (its offset and path are then
    // stored), else 0.
    int IsIntroPictureRequired();

    // ---- storage (the story progress of the current profile in the preferences database) ----
    // Writes the story block's flags, medals and the current level's record, then commits;
    // without a current profile it only commits (and says that nothing is saved). A level's
    // high score waiting for its progress goes to the leaderboard once the commit is on the
    // disk. False when the commit failed (the changes stay pending for the next save).
    bool Save();
    // Reads the story block's flags, medals and all fifty level records, selects the stored
    // current level and switches to the story mode. Missing or out-of-range values give the
    // field's default. The expert block (never stored) starts afresh when the profile is
    // another than the one it was played by.
    void Load();
    // A profile's progress (or the defaults without one) has been loaded; until then the story
    // block holds only defaults, which a save would write over the profile's own.
    bool IsLoaded() const { return mLoaded; }

    // The pack element of a level of the current world in the current mode; null for a level of
    // another world or one the pack lacks.
    const VT51::TiXmlElement* LevelElementOf(unsigned level) const;

    // ---- results ----
    // Stores the working record into the current level's record (its score, best score and
    // guest counts too unless reset), marks the expert goal, sums the high score and saves; the
    // high score is logged once the save is on the disk, never without it.
    void UpdateLevelData(bool reset);
    // Copies the working record's dishes of the day into the current level's record.
    void UpdateDishDay();
    // Raises the mode's highest level reached (force: sets it whatever it was; both: sets it in
    // both modes) and reports a change to the metrics.
    void SetHighLevelNum(unsigned level, bool force = false, bool both = false);
    // Hands a non-zero high score to the local leaderboard, one row per player; false when the
    // leaderboard's file could not be written.
    bool LogHighScore();
    // The shop's money: the best scores of the current world's levels before the current one.
    int GetCash() const;
    // The money the player had when the current level began: what the shop left after this
    // visit's purchases (the shop's money less every upgrade bought), or GetCash where no shop
    // has come before the level since the profile was loaded.
    int GetCashBeforeLevel() const;
    // The shop, as it stores its purchases: the money it leaves for the current level.
    void SetShopCashLeft(int cash);
    // The mode's high score: the sum of the best scores of levels 1 to 50.
    void CalcHighScore();
    // No rule of the game earns a medal: both leave every field as it is.
    void CheckForMedals() {}
    void EarnAllMedals() {}
    // Calls the apprentice into the running level.
    void StartApprentice();
    // Whether the apprentice can be called now: his points are full and he is not at work.
    bool CanCallApprentice() const { return mLevelData.ApprenticePointsFull() && !mLevelData.mApprenticeActive; }

    // ---- the mode block ----
    TModeInfo& Mode() { return mModeInfo[mModeIndex]; }
    const TModeInfo& Mode() const { return mModeInfo[mModeIndex]; }

    VT51::TPrefsDB* mPrefsDB;
    VT51::TOxHiscores* mHiscores;
    TLevelData mDefaultLevelData;
    TLevelData mLevelData;
    TLevelData mPrevLevelData;
    int mGameMode = 0;
    int mModeIndex = 0;
    int mLevelInWorld = 1;
    int mWorld = 1;
    float mLevelTime = 0.0f;
    float mLevelTimeLeft = 0.0f;
    unsigned mLevelGoal = 0;
    unsigned mLevelMinGoal = 0;
    unsigned mLevelExpert = 0;
    // Point into documents of the resource manager's cache.
    VT51::TiXmlElement* mLevelElement = nullptr;
    VT51::TiXmlElement* mPrevLevelElement = nullptr;
    VT51::TiXmlElement* mPathElement = nullptr;
    int mIntroPictureOffX = 0;
    int mIntroPictureOffY = 0;
    VT51::str mIntroPictureName;
    TModeInfo mModeInfo[kModeCount];
    int mMedals[kMedalCount] = {};
    int mMedalsShown[kMedalCount] = {};
    bool mNewMedal = false;

private:
    TUserData(VT51::TPrefsDB* prefs, VT51::TOxHiscores* hiscores);

    void ResetWorkingRecord(unsigned level);
    void FindLevelElements(const VT51::str& name, const VT51::str& previousName);
    void ReadLevelGoals();

    // The name of the profile the expert block belongs to.
    VT51::str mExpertOwner;

    // What the shop left, for the level and mode it opened before; level 0: none (a profile's
    // load forgets it).
    struct TShopCashLeft
    {
        unsigned level = 0;
        int modeIndex = 0;
        int cash = 0;
    } mShopCashLeft;

    // A level's high score not yet on the disk, with the progress that made it.
    bool mHighScoreWaiting = false;
    bool mLoaded = false;

    static TUserData* gUserData;
};
