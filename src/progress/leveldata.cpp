/*
 * Assigns one level record to another by walking kUpgrades, so an upgrade field left out of that
 * list is not copied.
 */
#include "progress/leveldata.h"

TLevelData& TLevelData::operator=(const TLevelData& other)
{
    for (int TLevelData::*upgrade : kUpgrades)
        this->*upgrade = other.*upgrade;
    mCounters = other.mCounters;
    mBurnCount = other.mBurnCount;
    mApprenticePoints = other.mApprenticePoints;
    mApprenticePointsCollected = other.mApprenticePointsCollected;
    mApprenticeActive = false;
    return *this;
}
