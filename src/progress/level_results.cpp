// What a played level leaves behind: the shop's cash, the mode's high score, the apprentice.
#include <algorithm>
#include <climits>

#include "progress/statistics.h"
#include "progress/userdata.h"

int TUserData::GetCash() const
{
    const sModeInfo& mode = Mode();
    const unsigned firstLevel = unsigned(mWorld - 1) * 10 + 1;
    long long cash = 0;
    for (unsigned level = firstLevel; level < mode.mCurrLevel && level <= sModeInfo::kLevelCount; ++level)
        cash += mode.mLevels[level].mLevelHighScore;
    // Best scores are unsigned: a sum beyond the int range is capped rather than wrapped.
    return int(std::clamp<long long>(cash, 0, INT_MAX));
}

void TUserData::CalcHighScore()
{
    sModeInfo& mode = Mode();
    mode.mHighScore = 0;
    for (unsigned level = 1; level <= sModeInfo::kLevelCount; ++level)
        mode.mHighScore += mode.mLevels[level].mLevelHighScore;
}

void TUserData::StartApprentice()
{
    mLevelData.mApprenticeActive = true;
    TStatistics::GetInstance()->ApprenticeUsed();
}
