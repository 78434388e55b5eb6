// The kitchen parts a restaurant level builds from its record, as one set of functions that the
// level and the shop's picture of the level share, so that both stand the same objects at the
// same places: the record as a level begins with it, the stoves with their triggers, the world's
// granny cook with her slots and buttons, and the apprentice's phone.
//
//   TLevelData record = ...;
//   kitchen_parts::PrepareRecord(record, levelElement);   // what the level raises by itself
//   kitchen_parts::NewStoves(record, objects);             // appended in the level's order
//
// Every function appends what it builds to the list, which owns it from then on.
#pragma once

#include <list>

#include "ox/str.h"
#include "progress/leveldata.h"

namespace VT51 {
class TiXmlElement;
}

class TLRObject;
class TLRGrannyCook;
class TLRHelpCaller;

namespace kitchen_parts {

// The record the level of that element is played with: the apprentice's goal read and the
// equipment the element asks for (and every level's chopper and its tray) raised.
void PrepareRecord(TLevelData& record, const VT51::TiXmlElement* level);

// The root element of "config/{world}/<name>.xml", or null.
const VT51::TiXmlElement* ObjectRoot(const VT51::str& name);
// The parent's child "level<upgrade>", or null with a debug line naming the file and what is
// missing: an object without its element would come up without a touch area or a picture.
const VT51::TiXmlElement* UpgradeElement(const VT51::TiXmlElement* parent, const VT51::str& file,
                                         const VT51::str& child, int upgrade);

// The stoves of "o_stove.xml" the record has (centre, left, right), each followed by its quality
// trigger.
void NewStoves(const TLevelData& record, std::list<TLRObject*>& objects);
// The world's granny cook at the record's levels, then her slots and order buttons; null in a
// world without one or when her element is missing.
TLRGrannyCook* NewGranny(int world, const TLevelData& record, std::list<TLRObject*>& objects);
// The apprentice's phone, shown when the record's level has an apprentice.
TLRHelpCaller* NewPhone(const TLevelData& record, std::list<TLRObject*>& objects);

} // namespace kitchen_parts
