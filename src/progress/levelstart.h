// What a level of either world does to the progress record as it is built: the progress saved,
// the level score back to 0, the level's statistics started, the apprentice's goal read, and the
// equipment the level element asks for raised in the working record.
//
//   level_start::BeginRecord();
//   level_start::ReadApprenticeGoal(record, levelElement);
//   level_start::RaiseSharedEquipment(record, levelElement);
#pragma once

#include "progress/leveldata.h"

namespace VT51 {
class TiXmlElement;
}

namespace level_start {

// An equipment key of the level element and the upgrade it may raise, up to its highest value.
struct TEquipment
{
    const char* key;
    int TLevelData::*upgrade;
    unsigned highest;
};

// Saves the progress, sets the level score to 0 and starts the statistics of the current level
// (its number, the dish of the day's portions).
void BeginRecord();
// The apprentice's points goal is the level's "apprentice_points"; points below it start over
// and his progress restarts.
void ReadApprenticeGoal(TLevelData& record, const VT51::TiXmlElement* level);
// Upgrades only rise, and only up to the key's highest value; the comparison is unsigned, so a
// negative value never applies. A missing key changes nothing.
void RaiseEquipment(TLevelData& record, const VT51::TiXmlElement* level, const TEquipment& equipment);
// The keys every world's levels share (coffee, snacks, dessert, stations, item places, raw
// supplies, sauces, chili, jukebox, phone, heater, fresh box, bakeware), each raised as above; a
// world raises its own further keys itself.
void RaiseSharedEquipment(TLevelData& record, const VT51::TiXmlElement* level);
// What the level element's shared keys raise that upgrade to by themselves (0: nothing), the
// equipment the level supplies whatever the player bought.
int SuppliedEquipment(const VT51::TiXmlElement* level, int TLevelData::*upgrade);

} // namespace level_start
