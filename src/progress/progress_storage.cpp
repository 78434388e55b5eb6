// Storing the player's story progress per profile in the preferences database.
//
// Keys carry the mode number 0: only the story block is ever stored. The story block's flags are
// "0_curlevel", "0_world3", "0_comics7" and the like; medals are "medal12" and "medal_s_12"; a
// level's record is stored under the level number followed by the mode-0 key name, so level 7's
// score is "70_levelscore" and level 10's "100_levelscore".
#include <climits>
#include <iterator>
#include <memory>
#include <vector>

#include "ox/oxos.h"
#include "ox/prefsdb.h"
#include "progress/userdata.h"

using VT51::str;
using VT51::oxWriteDbg;
using VT51::TPrefsDB;

namespace {

constexpr int kStoredMode = 0;
constexpr int kExpertMode = 1;

// One stored field of a level record. Fields are signed except the two scores; a stored value
// outside 0..maxValue (compared unsigned, so negative values are out of range too) is damaged.
struct TLevelKey
{
    const char* name;
    int TLevelData::*field = nullptr;
    unsigned TLevelData::*score = nullptr;
    unsigned maxValue = UINT_MAX;
    // Stored as 1 when the field is 1, else 0; any non-zero stored value reads as 1.
    bool flag = false;

    int Get(const TLevelData& record) const { return field ? record.*field : int(record.*score); }
    void Set(TLevelData& record, int value) const
    {
        if (field)
            record.*field = value;
        else
            record.*score = unsigned(value);
    }
};

TLevelKey Counter(const char* name, int TLevelData::*field)
{
    return {name, field};
}

TLevelKey Upgrade(const char* name, int TLevelData::*field, unsigned maxValue)
{
    return {name, field, nullptr, maxValue};
}

const TLevelKey kLevelKeys[] = {
    Counter("customerslostonqueue", &TLevelData::mCustomersLostOnQueue),
    Counter("customerslostontable", &TLevelData::mCustomersLostOnTable),
    Counter("customerslostondrivethrough", &TLevelData::mCustomersLostOnDriveThrough),
    Counter("customerstotal", &TLevelData::mCustomersTotal),
    Counter("burncount", &TLevelData::mBurnCount),
    Upgrade("upgketta", &TLevelData::mUpgKetta, 3),
    Upgrade("upgmorva", &TLevelData::mUpgMorva, 2),
    Upgrade("upgcoffee", &TLevelData::mUpgCoffee, 2),
    Upgrade("upgdonut", &TLevelData::mUpgDonut, 1),
    Upgrade("upgyoghurt1", &TLevelData::mUpgYoghurt1, 1),
    Upgrade("upgyoghurt2", &TLevelData::mUpgYoghurt2, 1),
    Upgrade("upgdessert", &TLevelData::mUpgDessert, 1),
    Upgrade("upggarnishst1", &TLevelData::mUpgGarnishSt1, 2),
    Upgrade("upggarnishst2", &TLevelData::mUpgGarnishSt2, 2),
    Upgrade("upgmeatst1", &TLevelData::mUpgMeatSt1, 2),
    Upgrade("upgmeatst2", &TLevelData::mUpgMeatSt2, 2),
    Upgrade("upgmeatst3", &TLevelData::mUpgMeatSt3, 2),
    Upgrade("upgvegetplace", &TLevelData::mUpgVegetPlace, 1),
    Upgrade("upgfruit1", &TLevelData::mUpgFruit1, 1),
    Upgrade("upgfruit2", &TLevelData::mUpgFruit2, 1),
    Upgrade("upgvegetprod1", &TLevelData::mUpgVegetProd1, 1),
    Upgrade("upgvegetprod2", &TLevelData::mUpgVegetProd2, 1),
    Upgrade("upggarnishprod1", &TLevelData::mUpgGarnishProd1, 1),
    Upgrade("upggarnishprod2", &TLevelData::mUpgGarnishProd2, 1),
    Upgrade("upggarnishprod3", &TLevelData::mUpgGarnishProd3, 1),
    Upgrade("upgmeatprod1", &TLevelData::mUpgMeatProd1, 1),
    Upgrade("upgmeatprod2", &TLevelData::mUpgMeatProd2, 1),
    Upgrade("upgmeatprod3", &TLevelData::mUpgMeatProd3, 1),
    Upgrade("upgsouse1", &TLevelData::mUpgSouse1, 1),
    Upgrade("upgsouse2", &TLevelData::mUpgSouse2, 1),
    Upgrade("upgchili", &TLevelData::mUpgChili, 2),
    Upgrade("upgjukebox", &TLevelData::mUpgJukebox, 2),
    Upgrade("upginterior01", &TLevelData::mUpgInterior01, 2),
    Upgrade("upginterior02", &TLevelData::mUpgInterior02, 2),
    Upgrade("upginterior03", &TLevelData::mUpgInterior03, 2),
    Upgrade("upgfloorkitchen", &TLevelData::mUpgFloorKitchen, 2),
    Upgrade("upgfloordecor", &TLevelData::mUpgFloorDecor, 2),
    Upgrade("upgfloor", &TLevelData::mUpgFloor, 2),
    Upgrade("upgwall", &TLevelData::mUpgWall, 2),
    Upgrade("upgmeatchopper", &TLevelData::mUpgMeatChopper, 2),
    Upgrade("upgmeatplace", &TLevelData::mUpgMeatPlace, 2),
    Upgrade("upgheater", &TLevelData::mUpgHeater, 2),
    Upgrade("upgapprentice", &TLevelData::mUpgApprentice, 1),
    Upgrade("upgmcfreshbox", &TLevelData::mUpgMcFreshBox, 1),
    Upgrade("upgstovesafeflames", &TLevelData::mUpgStoveSafeFlames, 1),
    Upgrade("upgmrbakeware", &TLevelData::mUpgMrBakeware, 1),
    Upgrade("upgcola", &TLevelData::mUpgCola, 2),
    Upgrade("counters", &TLevelData::mCounters, 2),
    {"levelscore", nullptr, &TLevelData::mLevelScore},
    {"levelhighscore", nullptr, &TLevelData::mLevelHighScore},
    {"expertcollected", &TLevelData::mExpertCollected, nullptr, UINT_MAX, true},
    Counter("dishday1type", &TLevelData::mDishDay1Type),
    Counter("dishday2type", &TLevelData::mDishDay2Type),
    Counter("dishday1count", &TLevelData::mDishDay1Count),
    Counter("dishday2count", &TLevelData::mDishDay2Count),
};
constexpr int kLevelKeyCount = int(std::size(kLevelKeys));

// The story block's single flags, after "curlevel" and "highlevel".
struct TModeKey
{
    const char* name;
    int TModeInfo::*field;
};

const TModeKey kModeKeys[] = {
    {"coffeetutorialshowed", &TModeInfo::mCoffeeTutorialShowed},
    {"jukeboxtutorialshowed", &TModeInfo::mJukeboxTutorialShowed},
    {"chilitutorialshowed", &TModeInfo::mChiliTutorialShowed},
    {"heatertutorialshowed", &TModeInfo::mHeaterTutorialShowed},
    {"skipminigame", &TModeInfo::mSkipMiniGame},
};

// Every key text, formatted once: a load reads about 2,800 keys.
struct TStorageKeys
{
    str curLevel = str::getFormattedUnsafe("%d_curlevel", kStoredMode);
    str highLevel = str::getFormattedUnsafe("%d_highlevel", kStoredMode);
    std::vector<str> mode;
    std::vector<str> medals;
    std::vector<str> medalsShown;
    std::vector<str> worlds;
    std::vector<str> comics;
    // levels[(L - 1) * kLevelKeyCount + i]: key i of level L.
    std::vector<str> levels;

    TStorageKeys()
    {
        for (const TModeKey& key : kModeKeys)
            mode.push_back(str::getFormattedUnsafe("%d_%s", kStoredMode, key.name));
        for (int medal = 1; medal <= TUserData::kMedalCount; ++medal)
        {
            medals.push_back(str::getFormattedUnsafe("medal%d", medal));
            medalsShown.push_back(str::getFormattedUnsafe("medal_s_%d", medal));
        }
        for (int world = 1; world <= TModeInfo::kWorldCount; ++world)
            worlds.push_back(str::getFormattedUnsafe("%d_world%d", kStoredMode, world));
        for (int comic = 1; comic <= TModeInfo::kComicCount; ++comic)
            comics.push_back(str::getFormattedUnsafe("%d_comics%d", kStoredMode, comic));
        for (unsigned level = 1; level <= TModeInfo::kLevelCount; ++level)
            for (const TLevelKey& key : kLevelKeys)
                levels.push_back(str::getFormattedUnsafe("%u%d_%s", level, kStoredMode, key.name));
    }

    const str& Level(unsigned level, int index) const { return levels[(level - 1) * kLevelKeyCount + index]; }
};

const TStorageKeys& Keys()
{
    static const TStorageKeys keys;
    return keys;
}

// A level record's value as the damaged-save rules accept it: out of range gives the default.
int AcceptedValue(const TLevelKey& key, const str& keyText, int stored, int defaultValue)
{
    if (key.flag)
        return stored != 0 ? 1 : 0;
    if (unsigned(stored) <= key.maxValue)
        return stored;
    oxWriteDbg(str::getFormattedUnsafe("Saved progress: %s is %d, outside 0..%u; the default %d is used",
                                       keyText.get_utf8(), stored, key.maxValue, defaultValue));
    return defaultValue;
}

} // namespace

bool TUserData::Save()
{
    if (!mPrefsDB)
    {
        oxWriteDbg("Saved progress: no preferences database, nothing is saved");
        return false;
    }
    const TStorageKeys& keys = Keys();
    const int user = mPrefsDB->GetCurrentUser();
    if (user == TPrefsDB::kGlobal)
        oxWriteDbg("Saved progress: no profile is selected; the progress is not saved");
    else
    {
        // Every value is written uncommitted and the one commit below stores them all, so an
        // interrupted save leaves the previous complete save in the file.
        auto write = [&](const str& key, int value) { mPrefsDB->SetInt(key, value, user, false); };
        const TModeInfo& story = mModeInfo[kStoredMode];
        write(keys.curLevel, int(story.mCurrLevel));
        write(keys.highLevel, int(story.mHighLevel));
        for (size_t i = 0; i < std::size(kModeKeys); ++i)
            write(keys.mode[i], story.*kModeKeys[i].field);
        for (int i = 0; i < kMedalCount; ++i)
        {
            write(keys.medals[i], mMedals[i]);
            write(keys.medalsShown[i], mMedalsShown[i]);
        }
        for (int i = 0; i < TModeInfo::kWorldCount; ++i)
            write(keys.worlds[i], story.mWorldShowed[i]);
        for (int i = 0; i < TModeInfo::kComicCount; ++i)
            write(keys.comics[i], story.mComicsShowed[i]);

        // Only the current level's record: the others reach the file while they are current.
        const unsigned level = story.mCurrLevel;
        const TLevelData& record = story.mLevels[level];
        for (int i = 0; i < kLevelKeyCount; ++i)
        {
            const TLevelKey& key = kLevelKeys[i];
            const int value = key.Get(record);
            write(keys.Level(level, i), key.flag ? (value == 1 ? 1 : 0) : value);
        }
    }
    if (!mPrefsDB->SavePrefs())
    {
        if (mHighScoreWaiting)
            oxWriteDbg("Saved progress: the level's result is not saved; its high score waits for it.");
        return false;
    }
    // A failed write of the leaderboard's file leaves the score waiting for the next save.
    if (mHighScoreWaiting && LogHighScore())
        mHighScoreWaiting = false;
    return true;
}

void TUserData::Load()
{
    mShopCashLeft = {}; // it was another profile's, or an earlier run's
    if (!mPrefsDB)
    {
        oxWriteDbg("Saved progress: no preferences database, nothing is loaded");
        return;
    }
    mLoaded = true;
    const TStorageKeys& keys = Keys();
    // Without a profile the global values answer, as a rule the defaults.
    const int user = mPrefsDB->GetCurrentUser();
    auto read = [&](const str& key, int defaultValue) { return mPrefsDB->GetInt(key, defaultValue, user); };

    mModeIndex = kStoredMode;
    // The expert block lives in memory only, and belongs to the profile that played it: another
    // profile starts its own afresh.
    const str owner = mPrefsDB->GetStr("name", str(), user);
    if (owner != mExpertOwner)
    {
        // Made anew: a level record's assignment keeps the scores of the record assigned to.
        std::destroy_at(&mModeInfo[kExpertMode]);
        std::construct_at(&mModeInfo[kExpertMode]);
        mExpertOwner = owner;
    }
    TModeInfo& story = mModeInfo[kStoredMode];
    for (unsigned level = 1; level <= TModeInfo::kLevelCount; ++level)
    {
        TLevelData& record = story.mLevels[level];
        for (int i = 0; i < kLevelKeyCount; ++i)
        {
            const TLevelKey& key = kLevelKeys[i];
            const str& keyText = keys.Level(level, i);
            const int defaultValue = key.Get(mDefaultLevelData);
            key.Set(record, AcceptedValue(key, keyText, read(keyText, defaultValue), defaultValue));
        }
    }
    for (size_t i = 0; i < std::size(kModeKeys); ++i)
        story.*kModeKeys[i].field = read(keys.mode[i], 0);
    for (int i = 0; i < kMedalCount; ++i)
    {
        mMedals[i] = read(keys.medals[i], 0);
        mMedalsShown[i] = read(keys.medalsShown[i], 0);
    }
    for (int i = 0; i < TModeInfo::kWorldCount; ++i)
        story.mWorldShowed[i] = read(keys.worlds[i], 0);
    for (int i = 0; i < TModeInfo::kComicCount; ++i)
        story.mComicsShowed[i] = read(keys.comics[i], 0);

    SetCurrLevelNum(unsigned(read(keys.curLevel, 1)));
    SetHighLevelNum(unsigned(read(keys.highLevel, 0)), true, false);
    CalcHighScore();
    CheckForMedals();
    mGameMode = kStoredMode;
    mModeIndex = kStoredMode;
}
