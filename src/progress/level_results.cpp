// What a played level leaves behind: the level's stored record, the highest level reached, the
// mode's high score and its leaderboard row, the shop's cash, the apprentice.
#include <algorithm>
#include <climits>

#include "ox/hiscores.h"
#include "ox/oxos.h"
#include "progress/datacontainer.h"
#include "progress/metrics.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "toolkit/audiomanager.h"
#include "toolkit/flytext.h"
#include "toolkit/localstring.h"

void TUserData::UpdateLevelData(bool reset)
{
    TModeInfo& mode = Mode();
    TLevelData& record = mode.mLevels[mode.mCurrLevel];
    if (reset)
    {
        // The shop saves its purchases: the level's results stay as they were.
        if (TDataContainer* values = TDataContainer::GetInstance())
            for (const char* key : {"dd_type_1", "dd_type_2", "dd_count_1", "dd_count_2"})
                values->SetInt(key, 0);
        record = mLevelData;
    }
    else
    {
        record = mLevelData;
        record.mLevelScore = mLevelData.mLevelScore;
        record.mLevelHighScore = std::max(record.mLevelHighScore, mLevelData.mLevelScore);
        record.mCustomersLostOnQueue = mLevelData.mCustomersLostOnQueue;
        record.mCustomersLostOnTable = mLevelData.mCustomersLostOnTable;
        record.mCustomersLostOnDriveThrough = mLevelData.mCustomersLostOnDriveThrough;
        record.mCustomersTotal = mLevelData.mCustomersTotal;
        record.mCustomersServed = mLevelData.mCustomersServed;
        record.mBurnCount = mLevelData.mBurnCount;
    }
    if (mLevelData.mLevelScore >= mLevelExpert)
        record.mExpertCollected = 1;
    CheckForMedals();
    CalcHighScore();
    // Saved first: a disk that refuses the progress (a full one) must not get the high score
    // alone, or the two would disagree at the next start.
    mHighScoreWaiting = true;
    Save();
}

void TUserData::UpdateDishDay()
{
    TModeInfo& mode = Mode();
    TLevelData& record = mode.mLevels[mode.mCurrLevel];
    record.mDishDay1Type = mLevelData.mDishDay1Type;
    record.mDishDay2Type = mLevelData.mDishDay2Type;
    record.mDishDay1Count = mLevelData.mDishDay1Count;
    record.mDishDay2Count = mLevelData.mDishDay2Count;
}

void TUserData::SetHighLevelNum(unsigned level, bool force, bool both)
{
    if (both)
    {
        for (TModeInfo& mode : mModeInfo)
            mode.mHighLevel = level;
    }
    else if (level > Mode().mHighLevel || force)
    {
        Mode().mHighLevel = level;
    }
    else
    {
        return;
    }
    TMetrics::SetLatestLevelStory(int(level));
}

bool TUserData::LogHighScore()
{
    const unsigned highScore = Mode().mHighScore;
    if (highScore == 0 || !mHiscores)
        return true;
    return mHiscores->KeepScore(int(std::min<unsigned>(highScore, INT_MAX)), true, VT51::str());
}

int TUserData::GetCash() const
{
    const TModeInfo& mode = Mode();
    const unsigned firstLevel = unsigned(mWorld - 1) * 10 + 1;
    long long cash = 0;
    for (unsigned level = firstLevel; level < mode.mCurrLevel && level <= TModeInfo::kLevelCount; ++level)
        cash += mode.mLevels[level].mLevelHighScore;
    // Best scores are unsigned: a sum beyond the int range is capped rather than wrapped.
    return int(std::clamp<long long>(cash, 0, INT_MAX));
}

int TUserData::GetCashBeforeLevel() const
{
    const bool shopCameFirst =
        mShopCashLeft.level != 0 && mShopCashLeft.level == GetCurrLevelNum() && mShopCashLeft.modeIndex == mModeIndex;
    return shopCameFirst ? mShopCashLeft.cash : GetCash();
}

void TUserData::SetShopCashLeft(int cash)
{
    mShopCashLeft = {GetCurrLevelNum(), mModeIndex, cash};
}

void TUserData::CalcHighScore()
{
    TModeInfo& mode = Mode();
    mode.mHighScore = 0;
    for (unsigned level = 1; level <= TModeInfo::kLevelCount; ++level)
        mode.mHighScore += mode.mLevels[level].mLevelHighScore;
}

namespace {

// The announcement of the apprentice: centred high on the screen, above the level's sprites.
constexpr int kApprenticeTextLayer = 1000;
const VT51::TVec2 kApprenticeTextPosition(512, 334);
const VT51::TVec2 kApprenticeTextBox(300, 200);

VT51::str ApprenticeText()
{
    if (!GameStrings())
        VT51::oxWriteDbg("StartApprentice: no string table; the label is shown");
    return LocalString("apprentice_activated");
}

} // namespace

void TUserData::StartApprentice()
{
    mLevelData.mApprenticeActive = true;
    // The pool of fly texts owns it from here.
    new TVLFlyText(kApprenticeTextLayer, ApprenticeText(), kApprenticeTextPosition, "config/curves/fx_message.xml",
                   kApprenticeTextBox);
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW("audio/sfx/game_interface/prep_mode_on");
    TStatistics::GetInstance()->ApprenticeUsed();
}
