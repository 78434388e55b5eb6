#include "progress/levelstart.h"

#include <algorithm>

#include "progress/statistics.h"
#include "progress/userdata.h"
#include "toolkit/xmlattributes.h"

namespace level_start {

void BeginRecord()
{
    TUserData* progress = TUserData::GetInstance();
    if (progress)
    {
        progress->Save();
        progress->mLevelData.mLevelScore = 0;
    }
    TStatistics* statistics = TStatistics::GetInstance();
    if (!statistics)
        return;
    statistics->ClearData();
    if (progress)
    {
        statistics->SetLevelNumber(int(progress->GetCurrLevelNum()));
        statistics->SetDishDayFromStart(progress->mLevelData.mDishDay1Count);
    }
}

void ReadApprenticeGoal(TLevelData& record, const VT51::TiXmlElement* level)
{
    record.mApprenticePoints = xmlattr::AttributeInt(level, "apprentice_points");
    if (record.mApprenticePointsCollected < record.mApprenticePoints)
        record.mApprenticePointsCollected = std::min(record.mApprenticePoints, 0);
    record.mApprenticeTime = 0.0f;
}

void RaiseEquipment(TLevelData& record, const VT51::TiXmlElement* level, const sEquipment& equipment)
{
    const unsigned value = unsigned(xmlattr::AttributeInt(level, equipment.key));
    int& upgrade = record.*equipment.upgrade;
    if (value > unsigned(upgrade) && value <= equipment.highest)
        upgrade = int(value);
}

} // namespace level_start
