/*
 * Prepares the progress record and the statistics for a level about to be played. BeginRecord
 * saves and then clears, ReadApprenticeGoal sets the apprentice's target, and the equipment
 * functions raise upgrades from the level element through one shared table. SuppliedEquipment
 * applies the same rule to a scratch record, so it answers without touching the player's.
 */
#include "progress/levelstart.h"

#include <algorithm>

#include "progress/statistics.h"
#include "progress/userdata.h"
#include "toolkit/xmlattributes.h"

namespace level_start {

namespace {

// RaiseSharedEquipment and SuppliedEquipment both walk this table, so a new row takes effect in
// both.
constexpr TEquipment kSharedEquipment[] = {
    {"is_coffee", &TLevelData::mUpgCoffee, 2},
    {"is_snack_bottom", &TLevelData::mUpgDonut, 1},
    {"is_snack_top1", &TLevelData::mUpgYoghurt1, 1},
    {"is_snack_top2", &TLevelData::mUpgYoghurt2, 1},
    {"is_dessert", &TLevelData::mUpgDessert, 1},
    {"is_main_left_st1", &TLevelData::mUpgGarnishSt1, 2},
    {"is_main_left_st2", &TLevelData::mUpgGarnishSt2, 2},
    {"is_main_right_st1", &TLevelData::mUpgMeatSt1, 2},
    {"is_main_right_st2", &TLevelData::mUpgMeatSt2, 2},
    {"is_mc_item_place", &TLevelData::mUpgVegetPlace, 1},
    {"is_mc_prod1", &TLevelData::mUpgVegetProd1, 1},
    {"is_mc_prod2", &TLevelData::mUpgVegetProd2, 1},
    {"is_ml_prod1", &TLevelData::mUpgGarnishProd1, 1},
    {"is_ml_prod2", &TLevelData::mUpgGarnishProd2, 1},
    {"is_ml_prod3", &TLevelData::mUpgGarnishProd3, 1},
    {"is_mr_prod1", &TLevelData::mUpgMeatProd1, 1},
    {"is_mr_prod2", &TLevelData::mUpgMeatProd2, 1},
    {"is_mr_prod3", &TLevelData::mUpgMeatProd3, 1},
    {"is_souse1", &TLevelData::mUpgSouse1, 1},
    {"is_souse2", &TLevelData::mUpgSouse2, 1},
    {"is_chili", &TLevelData::mUpgChili, 2},
    {"is_jukebox", &TLevelData::mUpgJukebox, 2},
    {"is_heater", &TLevelData::mUpgHeater, 2},
    {"is_phone", &TLevelData::mUpgPhone, 1},
    {"is_mc_freshbox", &TLevelData::mUpgMcFreshBox, 1},
    {"is_ml_bakeware", &TLevelData::mUpgStoveSafeFlames, 1},
    {"is_mr_bakeware", &TLevelData::mUpgMrBakeware, 1},
};

} // namespace

void BeginRecord()
{
    TUserData* progress = TUserData::GetInstance();
    if (progress)
    {
        // Saved before the score is zeroed, so the save runs while the record still holds the old
        // score.
        progress->Save();
        progress->mLevelData.mLevelScore = 0;
    }
    TStatistics* statistics = TStatistics::GetInstance();
    if (!statistics)
        return;
    statistics->ClearData();
    if (progress)
    {
        // Filled in after the clear, so the number and portions belong to the new try.
        statistics->SetLevelNumber(int(progress->GetCurrLevelNum()));
        statistics->SetDishDayFromStart(progress->mLevelData.mDishDay1Count);
    }
}

void ReadApprenticeGoal(TLevelData& record, const VT51::TiXmlElement* level)
{
    record.mApprenticePoints = xmlattr::AttributeInt(level, "apprentice_points");
    // With a goal of 5, 3 collected points become 0 while 7 stay 7, which already counts as full.
    // For a goal of zero or more the minimum is 0.
    if (record.mApprenticePointsCollected < record.mApprenticePoints)
        record.mApprenticePointsCollected = std::min(record.mApprenticePoints, 0);
    record.mApprenticeTime = 0.0f;
}

void RaiseEquipment(TLevelData& record, const VT51::TiXmlElement* level, const TEquipment& equipment)
{
    const unsigned value = unsigned(xmlattr::AttributeInt(level, equipment.key));
    int& upgrade = record.*equipment.upgrade;
    // A value above the highest is dropped, not capped: with highest 2 and upgrade 1, a 2 raises
    // it and a 3 leaves it at 1.
    if (value > unsigned(upgrade) && value <= equipment.highest)
        upgrade = int(value);
}

} // namespace level_start

namespace level_start {

void RaiseSharedEquipment(TLevelData& record, const VT51::TiXmlElement* level)
{
    for (const TEquipment& equipment : kSharedEquipment)
        RaiseEquipment(record, level, equipment);
}

int SuppliedEquipment(const VT51::TiXmlElement* level, int TLevelData::*upgrade)
{
    TLevelData raised;
    // A default record starts some upgrades at 1, mUpgKetta for one; zeroing makes the result
    // count only what the level gives. An upgrade without a row returns 0.
    raised.*upgrade = 0;
    for (const TEquipment& equipment : kSharedEquipment)
        if (equipment.upgrade == upgrade)
            RaiseEquipment(raised, level, equipment);
    return raised.*upgrade;
}

} // namespace level_start
