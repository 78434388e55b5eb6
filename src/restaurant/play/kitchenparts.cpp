/*
 * Turns the numbers of a level record into kitchen objects. PrepareRecord comes first and raises
 * the record in place; the builders then read its fields as upgrade levels, find the matching
 * "levelN" element through ObjectRoot and UpgradeElement, and construct, initialise and position
 * the object before appending it to the caller's list. A builder that gets no element appends
 * nothing, so the lookup comes before every construction. Apart from the record and the list, the
 * functions share no state of their own.
 */
#include "restaurant/play/kitchenparts.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/levelstart.h"
#include "restaurant/kitchen/granny.h"
#include "restaurant/kitchen/helpcaller.h"
#include "restaurant/kitchen/juicegranny.h"
#include "restaurant/kitchen/simplegranny.h"
#include "restaurant/kitchen/stove.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// The keys only these worlds' levels name; the others are the worlds' shared ones.
constexpr level_start::TEquipment kFruits[] = {
    {"is_fruit1", &TLevelData::mUpgFruit1, 1},
    {"is_fruit2", &TLevelData::mUpgFruit2, 1},
};

// The cook's element is the record's vegetable place plus one; her class takes her own level.
template <class T>
T* NewCook(const TLevelData& record, int level, eProduct first, int firstLevel, eProduct second, int secondLevel,
           std::list<TLRObject*>& objects)
{
    const TiXmlElement* root = kitchen_parts::ObjectRoot("o_granny");
    // The plus one lets a record with vegetable place 0 still find an element: 0 asks for
    // "level1", 2 asks for "level3".
    const TiXmlElement* element = kitchen_parts::UpgradeElement(root, "o_granny", str(), record.mUpgVegetPlace + 1);
    if (!element)
        return nullptr;
    T* cook = new T(unsigned(level));
    cook->Init(element, root);
    cook->SetupPos(element);
    // The two product levels only switch the triggers on or off here: 0 passes false, any other
    // level true.
    cook->ActivateProductTrigger(first, firstLevel != 0);
    cook->ActivateProductTrigger(second, secondLevel != 0);
    // The cook enters the list before her child objects, so she precedes them wherever the list
    // order counts, as in the level's updates and taps.
    objects.push_back(cook);
    cook->GetChildObjects(objects);
    return cook;
}

void NewStove(int upgrade, bool safeFlames, const char* side, std::list<TLRObject*>& objects)
{
    if (upgrade < 1)
        return;
    const TiXmlElement* root = kitchen_parts::ObjectRoot("o_stove");
    const TiXmlElement* stove = root ? root->FirstChildElement(side) : nullptr;
    // Only a file that lacks this side is reported here. When the whole file is missing, the null
    // stove goes on to UpgradeElement, which writes the warning for that case.
    if (root && !stove)
    {
        oxWriteDbg(
            str::getFormatted("Warning: level: config/{world}/o_stove.xml has no %s: that stove is not built", side));
        return;
    }
    const TiXmlElement* element = kitchen_parts::UpgradeElement(stove, "o_stove", side, upgrade);
    if (!element)
        return;
    auto* object = new TLRStove(safeFlames);
    object->Init(element, root);
    object->SetupPos(element);
    objects.push_back(object);
    objects.push_back(object->GetQualityTrigger());
}

} // namespace

namespace kitchen_parts {

void PrepareRecord(TLevelData& record, const TiXmlElement* level)
{
    level_start::ReadApprenticeGoal(record, level);
    level_start::RaiseSharedEquipment(record, level);
    for (const level_start::TEquipment& equipment : kFruits)
        level_start::RaiseEquipment(record, level, equipment);
    // Every level has the chopper and its tray; no key of the level element names them.
    if (record.mUpgMeatChopper == 0)
    {
        // Runs only for a record whose chopper is still 0; a tray level already above 0 is kept.
        record.mUpgMeatChopper = 1;
        if (record.mUpgMeatPlace == 0)
            record.mUpgMeatPlace = 1;
    }
}

const TiXmlElement* ObjectRoot(const str& name)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml("config/{world}/" + name + ".xml") : nullptr;
    return document ? document->FirstChildElement() : nullptr;
}

// A null parent is accepted, so callers pass on a failed ObjectRoot unchecked. For file "o_stove",
// child "left" and upgrade 2 the warning says "has no left/level2", or "has no file or level2"
// when the parent is null.
const TiXmlElement* UpgradeElement(const TiXmlElement* parent, const str& file, const str& child, int upgrade)
{
    const str name = str::getFormatted("level%d", upgrade);
    const TiXmlElement* element = parent ? parent->FirstChildElement(name) : nullptr;
    if (!element)
        oxWriteDbg(str::getFormatted("Warning: level: config/{world}/%s.xml has no %s%s: that object is not built",
                                     file, parent ? (child.empty() ? str() : child + "/") : str("file or "), name));
    return element;
}

void NewStoves(const TLevelData& record, std::list<TLRObject*>& objects)
{
    // The field serves twice: the value 1 sets the flag, and the number is also added to each
    // stove's own level. With 1 here and mUpgMeatSt2 at 0, the left stove's sum is 1 and it is
    // built from "level1".
    const bool safeFlames = record.mUpgStoveSafeFlames == 1;
    NewStove(record.mUpgStoveSafeFlames + record.mUpgMeatSt1, safeFlames, "center", objects);
    NewStove(record.mUpgStoveSafeFlames + record.mUpgMeatSt2, safeFlames, "left", objects);
    NewStove(record.mUpgStoveSafeFlames + record.mUpgMeatSt3, safeFlames, "right", objects);
}

// Worlds 2 and 6 add two record fields for the cook's level, the others use mUpgMorva alone. World
// 4 switches her products by the fruit levels, which PrepareRecord raises through kFruits. The
// returned pointer is a second reference to an object the list owns.
TLRGrannyCook* NewGranny(int world, const TLevelData& record, std::list<TLRObject*>& objects)
{
    const TLevelData& r = record;
    switch (world)
    {
    case 2:
        return NewCook<TLRGranny>(r, r.mUpgMcFreshBox + r.mUpgMorva, kProductSoupClamRaw, r.mUpgVegetProd1,
                                  kProductSoupTomatoRaw, r.mUpgVegetProd2, objects);
    case 3:
    case 5:
        return NewCook<TLRSimpleGranny>(r, r.mUpgMorva, kProductSaladGreen, r.mUpgVegetProd1, kProductSaladRed,
                                        r.mUpgVegetProd2, objects);
    case 4:
        return NewCook<TLRJuiceGranny>(r, r.mUpgMorva, kProductOrangeJuice, r.mUpgFruit1, kProductGreenJuice,
                                       r.mUpgFruit2, objects);
    case 6:
        return NewCook<TLRGranny>(r, r.mUpgMcFreshBox + r.mUpgMorva, kProductBeans1Raw, r.mUpgVegetProd1,
                                  kProductBeans2Raw, r.mUpgVegetProd2, objects);
    default: return nullptr;
    }
}

TLRHelpCaller* NewPhone(const TLevelData& record, std::list<TLRObject*>& objects)
{
    // The phone has a single upgrade level, so "level1" is fixed; what varies with the record is
    // handled by InitFor.
    const TiXmlElement* root = ObjectRoot("o_help_caller");
    const TiXmlElement* element = UpgradeElement(root, "o_help_caller", str(), 1);
    if (!element)
        return nullptr;
    auto* phone = new TLRHelpCaller();
    phone->InitFor(element, root, record);
    phone->SetupPos(element);
    objects.push_back(phone);
    return phone;
}

} // namespace kitchen_parts
