// The progress records: TLevelData is one level's upgrades, scores, dishes of the day and guest
// counts; TModeInfo is one game mode's 51 level records with its map, comic and tutorial flags.
// Both are plain records: the shop, the minigames, the guests and the levels write their fields
// directly.
#pragma once

#include <cstddef>

class TLevelData
{
public:
    TLevelData() = default;
    TLevelData(const TLevelData&) = default;
    // Copies what a level carries over to the next: every upgrade, the counters, the burn count
    // and the apprentice points. Scores, the expert flag, dishes of the day, guest counts and the
    // apprentice timer stay the target's own; the apprentice is never active in a copy.
    TLevelData& operator=(const TLevelData& other);
    virtual ~TLevelData() = default;

    int mUpgKetta = 1;
    int mUpgMorva = 1;
    int mUpgCoffee = 0;
    int mUpgDonut = 0;
    int mUpgYoghurt1 = 0;
    int mUpgYoghurt2 = 0;
    int mUpgDessert = 0;
    int mUpgGarnishSt1 = 0;
    int mUpgGarnishSt2 = 0;
    int mUpgMeatSt1 = 0;
    int mUpgMeatSt2 = 0;
    int mUpgMeatSt3 = 0;
    int mUpgVegetPlace = 0;
    int mUpgFruit1 = 0;
    int mUpgFruit2 = 0;
    int mUpgVegetProd1 = 0;
    int mUpgVegetProd2 = 0;
    int mUpgGarnishProd1 = 0;
    int mUpgGarnishProd2 = 0;
    int mUpgGarnishProd3 = 0;
    int mUpgMeatProd1 = 0;
    int mUpgMeatProd2 = 0;
    int mUpgMeatProd3 = 0;
    int mUpgSouse1 = 0;
    int mUpgSouse2 = 0;
    int mUpgChili = 0;
    int mUpgJukebox = 0;
    int mUpgPhone = 0; // never stored
    int mUpgInterior01 = 0;
    int mUpgInterior02 = 0;
    int mUpgInterior03 = 0;
    int mUpgFloorKitchen = 0;
    int mUpgFloorDecor = 0;
    int mUpgFloor = 0;
    int mUpgWall = 0;
    int mUpgHeater = 0;
    int mUpgMeatChopper = 0;
    int mUpgMeatPlace = 0;
    int mUpgApprentice = 0;
    int mUpgMcFreshBox = 0;
    int mUpgStoveSafeFlames = 0;
    int mUpgMrBakeware = 0;
    int mUpgCola = 0;
    int mCounters = 1;
    unsigned mLevelScore = 0;
    unsigned mLevelHighScore = 0;
    int mExpertCollected = 0;
    int mDishDay1Type = 0;
    int mDishDay2Type = 0;
    int mDishDay1Count = 0;
    int mDishDay2Count = 0;
    int mBurnCount = 0;
    int mCustomersTotal = 0;
    int mCustomersLostOnTable = 0;
    int mCustomersLostOnQueue = 0;
    int mCustomersLostOnDriveThrough = 0;
    int mCustomersServed = 0;
    int mApprenticePoints = 0;
    int mApprenticePointsCollected = 0;
    float mApprenticeTime = 0.0f;
    bool mApprenticeActive = false;

    // The apprentice's points are all collected: the kitchen works faster. A level that needs
    // no points has no apprentice, so its points are never full.
    bool ApprenticePointsFull() const
    {
        return mApprenticePoints > 0 && mApprenticePointsCollected >= mApprenticePoints;
    }

    // Every upgrade field, in field order (the storage and the assignment walk this list).
    static constexpr int TLevelData::*kUpgrades[] = {
        &TLevelData::mUpgKetta,
        &TLevelData::mUpgMorva,
        &TLevelData::mUpgCoffee,
        &TLevelData::mUpgDonut,
        &TLevelData::mUpgYoghurt1,
        &TLevelData::mUpgYoghurt2,
        &TLevelData::mUpgDessert,
        &TLevelData::mUpgGarnishSt1,
        &TLevelData::mUpgGarnishSt2,
        &TLevelData::mUpgMeatSt1,
        &TLevelData::mUpgMeatSt2,
        &TLevelData::mUpgMeatSt3,
        &TLevelData::mUpgVegetPlace,
        &TLevelData::mUpgFruit1,
        &TLevelData::mUpgFruit2,
        &TLevelData::mUpgVegetProd1,
        &TLevelData::mUpgVegetProd2,
        &TLevelData::mUpgGarnishProd1,
        &TLevelData::mUpgGarnishProd2,
        &TLevelData::mUpgGarnishProd3,
        &TLevelData::mUpgMeatProd1,
        &TLevelData::mUpgMeatProd2,
        &TLevelData::mUpgMeatProd3,
        &TLevelData::mUpgSouse1,
        &TLevelData::mUpgSouse2,
        &TLevelData::mUpgChili,
        &TLevelData::mUpgJukebox,
        &TLevelData::mUpgPhone,
        &TLevelData::mUpgInterior01,
        &TLevelData::mUpgInterior02,
        &TLevelData::mUpgInterior03,
        &TLevelData::mUpgFloorKitchen,
        &TLevelData::mUpgFloorDecor,
        &TLevelData::mUpgFloor,
        &TLevelData::mUpgWall,
        &TLevelData::mUpgHeater,
        &TLevelData::mUpgMeatChopper,
        &TLevelData::mUpgMeatPlace,
        &TLevelData::mUpgApprentice,
        &TLevelData::mUpgMcFreshBox,
        &TLevelData::mUpgStoveSafeFlames,
        &TLevelData::mUpgMrBakeware,
        &TLevelData::mUpgCola,
    };
};

struct TModeInfo
{
    static constexpr unsigned kLevelCount = 50;
    static constexpr int kWorldCount = 5;
    static constexpr int kComicCount = 7;

    // Record 0 stands before level 1 (never stored); records 1 to 50 are the levels.
    TLevelData mLevels[kLevelCount + 1];
    int mWorldShowed[kWorldCount] = {};
    unsigned mHighScore = 0;
    unsigned mCurrLevel = 1;
    unsigned mHighLevel = 0;
    // -1 while a level or tutorial runs, 0 or 1 as its windows decide; never stored.
    int mTutorialState = 0;
    int mCoffeeTutorialShowed = 0;
    int mJukeboxTutorialShowed = 0;
    int mChiliTutorialShowed = 0;
    int mHeaterTutorialShowed = 0;
    int mSkipMiniGame = 0;
    int mComicsShowed[kComicCount] = {};
};
