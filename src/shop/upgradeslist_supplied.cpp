// The steps the levels supply by themselves: a level element may raise a line of the record (its
// "is_" keys), and the record keeps what the level raised. Such a step is the player's without a
// purchase, so the cash never pays for it, and the shop never sells a step the level it leads to
// supplies anyway.
#include "progress/levelstart.h"
#include "progress/userdata.h"
#include "shop/upgradeslist.h"

namespace {

// A shop step and the value of its line the step reaches.
struct TLineStep
{
    int id;
    int TLevelData::*value;
    int reached;
};

// The steps of the lines a level element can raise.
constexpr TLineStep kLevelLineSteps[] = {
    {3, &TLevelData::mUpgVegetPlace, 1},       {33, &TLevelData::mUpgMcFreshBox, 1},
    {11, &TLevelData::mUpgChili, 1},           {25, &TLevelData::mUpgChili, 2},
    {10, &TLevelData::mUpgJukebox, 1},         {26, &TLevelData::mUpgJukebox, 2},
    {12, &TLevelData::mUpgCoffee, 1},          {2, &TLevelData::mUpgCoffee, 2},
    {31, &TLevelData::mUpgHeater, 1},          {29, &TLevelData::mUpgHeater, 2},
    {4, &TLevelData::mUpgGarnishSt2, 1},       {5, &TLevelData::mUpgGarnishSt2, 2},
    {6, &TLevelData::mUpgMeatSt2, 1},          {8, &TLevelData::mUpgMeatSt1, 2},
    {34, &TLevelData::mUpgStoveSafeFlames, 1},
};

const TLineStep* LevelLineStep(int id)
{
    for (const TLineStep& step : kLevelLineSteps)
        if (step.id == id)
            return &step;
    return nullptr;
}

bool Supplies(const TUserData& progress, unsigned level, const TLineStep& step)
{
    return level_start::SuppliedEquipment(progress.LevelElementOf(level), step.value) >= step.reached;
}

} // namespace

bool TSHUpgradesList::SuppliedByALevel(int id) const
{
    const TUserData* progress = TUserData::GetInstance();
    const TLineStep* step = LevelLineStep(id);
    if (!progress || !step)
        return false;
    // The level whose record first holds the step either had it from the shop before it or
    // supplied it itself; the shop sells no step its level supplies, so the level's element
    // tells which.
    const unsigned firstOfWorld = unsigned(progress->mWorld - 1) * 10 + 1;
    for (unsigned level = firstOfWorld; level < progress->GetCurrLevelNum(); ++level)
        if (Record(level).*step->value >= step->reached)
            return Supplies(*progress, level, *step);
    return false;
}

bool TSHUpgradesList::SuppliedByTheNextLevel(int id) const
{
    const TUserData* progress = TUserData::GetInstance();
    const TLineStep* step = LevelLineStep(id);
    return progress && step && Supplies(*progress, progress->GetCurrLevelNum(), *step);
}
