// The level's kitchen: the objects every world shares, then each world's granny cook and sources.
#include <list>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/chili.h"
#include "restaurant/kitchen/cola.h"
#include "restaurant/kitchen/granny.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/juicegranny.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/kitchen/meatchopper.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/simplegranny.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/trashbin.h"
#include "restaurant/play/apprentice.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/kitchenparts.h"
#include "restaurant/play/level.h"
#include "restaurant/play/room.h"
#include "toolkit/event.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// The instance is used without a null test, so the player's progress must exist before the level's
// kitchen is created.
TLevelData& LevelRecord()
{
    return TUserData::GetInstance()->mLevelData;
}

} // namespace

// Finds the settings for this name and upgrade, builds the object from them and hands it to
// Append. The result is null when the upgrade is below 1 or has no element, so callers must test
// it before use.
template <class T>
T* TLRLevel::NewObject(int upgrade, const str& name)
{
    // An upgrade of 0 means the kitchen lacks this object. Callers can therefore pass record
    // values straight in, and can pass 1 for objects that are always wanted.
    if (upgrade < 1)
        return nullptr;
    const TiXmlElement* root = kitchen_parts::ObjectRoot(name);
    const TiXmlElement* element = kitchen_parts::UpgradeElement(root, name, str(), upgrade);
    if (!element)
        return nullptr;
    T* object = new T();
    object->Init(element, root);
    object->SetupPos(element);
    return Append(object);
}

void TLRLevel::NewGranny()
{
    // The world and the record decide which kind of cook comes back. The casts below find out that
    // kind, because SetGranny is chosen by the pointer's static type. A null cook or another kind
    // leaves the apprentice's cook unset.
    TLRGrannyCook* cook = kitchen_parts::NewGranny(TUserData::GetInstance()->mWorld, LevelRecord(), mObjects);
    // The apprentice works with each kind of cook in her own way.
    if (auto* granny = dynamic_cast<TLRGranny*>(cook))
        mApprentice->SetGranny(granny);
    else if (auto* simple = dynamic_cast<TLRSimpleGranny*>(cook))
        mApprentice->SetGranny(simple);
    else if (auto* juice = dynamic_cast<TLRJuiceGranny*>(cook))
        mApprentice->SetGranny(juice);
}

void TLRLevel::NewSources(std::initializer_list<std::pair<const char*, int>> sources)
{
    // Sources with an upgrade below 1 are skipped by NewObject, so the lists can name everything a
    // world may have.
    for (const auto& [name, upgrade] : sources)
        NewObject<TLRSource>(upgrade, name);
}

void TLRLevel::NewMeatChopper()
{
    auto* chopper = NewObject<TLRMeatChopper>(LevelRecord().mUpgMeatChopper, "o_meat_chopper");
    // Without a chopper no tray is made either, whatever mUpgMeatPlace says.
    if (!chopper)
        return;
    // The chopper's completed event fills the tray. A chopper without a tray is still created,
    // with nothing subscribed here.
    if (auto* tray = NewObject<TLRMincedMeat>(LevelRecord().mUpgMeatPlace, "o_minced_meat"))
        chopper->CompletedEvent().Subscribe(MakeDelegate(tray, &TLRMincedMeat::FillMeat));
}

// Each world's method calls this first. mKetta and mApprentice must already exist, and the room
// must already be in mObjects for the bin to get its picture.
void TLRLevel::CreateGeneralObjects()
{
    const TLevelData& record = LevelRecord();
    // Stays null when the jukebox is not owned, which is why the input and update code test
    // mJukeBox.
    mJukeBox = NewObject<TLRJukeBox>(record.mUpgJukebox, "o_jukebox");
    NewObject<TLRStation>(record.mUpgCoffee, "o_coffee");
    NewObject<TLRChili>(record.mUpgChili, "o_chili");
    // The two upgrades are turned into a list of machines, each with its settings file and level.
    for (const TLRColaMachine& machine : ColaMachines(record.mUpgYoghurt1, record.mUpgCola))
        NewObject<TLRCola>(machine.level, machine.file);
    NewObject<TLRSource>(record.mUpgYoghurt2, "o_ice");
    // The heater's upgrade sets how many holders there are, not their level: 0 gives none, 1 gives
    // the first, 2 gives both, each built at level 1.
    NewObject<TLRHolder>(record.mUpgHeater != 0 ? 1 : 0, "o_food_holder_1");
    NewObject<TLRHolder>(record.mUpgHeater > 1 ? 1 : 0, "o_food_holder_2");
    NewSources({{"o_snack_bottom", record.mUpgDonut},
                {"o_dessert", record.mUpgDessert},
                {"o_souse_1", record.mUpgSouse1},
                {"o_souse_2", record.mUpgSouse2}});
    kitchen_parts::NewPhone(record, mObjects);
    kitchen_parts::NewStoves(record, mObjects);
    mDishOfTheDay = NewObject<TLRDishOfTheDay>(1, "o_dish_of_the_day_1");
    if (mDishOfTheDay)
    {
        // Only the first dish of the day is served; the second of the record stays unused.
        TLRDish dish;
        ConvetrDishOfTheDay(dish, record.mDishDay1Type);
        // A negative count is raised to 0 because it is cast to unsigned below, where -1 would
        // become a huge number of portions.
        int portions = std::max(record.mDishDay1Count, 0);
        if (dish.empty() && portions > 0)
        {
            // Portions of nothing would be ordered and never served.
            oxWriteDbg(str::getFormatted("Warning: no dish of the day of type %d in this world: its %d portions "
                                         "are not offered",
                                         record.mDishDay1Type, portions));
            portions = 0;
        }
        mDishOfTheDay->AddDishes(dish, unsigned(portions));
        mApprentice->SetDishOfTheDay(mDishOfTheDay);
    }
    // The bin is made at level 1 in every world. mKetta is given it, and the room's green bin
    // picture is passed to it.
    if (auto* bin = NewObject<TLRTrashbin>(1, "o_trashbin"))
    {
        mKetta->SetTrashbin(bin);
        for (TLRObject* object : mObjects)
            if (object->IsObjectID(kObjRoom))
                bin->SetBesidePicture(static_cast<TLRRoom01*>(object)->GetGreenBin());
    }
}

void TLRLevel::CreateObjectsLR()
{
    CreateGeneralObjects();
    const TLevelData& record = LevelRecord();
    NewGranny();
    // The meat and the first breadbin share one upgrade, so they come together. The second
    // breadbin is at level 1 from the start.
    NewSources({{"o_potato", record.mUpgGarnishProd1},
                {"o_meat", record.mUpgMeatProd1},
                {"o_breadbin1", record.mUpgMeatProd1},
                {"o_breadbin2", 1}});
    NewMeatChopper();
}

void TLRLevel::CreateObjectsHH()
{
    CreateGeneralObjects();
    const TLevelData& record = LevelRecord();
    NewGranny();
    // The meatballs and both kinds of eyes hang on the same upgrade: at 0 all three are absent and
    // only the spaghetti can appear.
    NewSources({{"o_spaghetti", record.mUpgGarnishProd1},
                {"o_meatballs", record.mUpgMeatProd1},
                {"o_brown_eyes", record.mUpgMeatProd1},
                {"o_pink_eyes", record.mUpgMeatProd1}});
}

void TLRLevel::CreateObjectsSub()
{
    CreateGeneralObjects();
    const TLevelData& record = LevelRecord();
    NewGranny();
    // Here every source has an upgrade of its own, so any of the six can be absent while the
    // others are there.
    NewSources({{"o_meat", record.mUpgMeatProd1},
                {"o_ham", record.mUpgMeatProd2},
                {"o_breadbin1", record.mUpgGarnishProd1},
                {"o_breadbin2", record.mUpgGarnishProd2},
                {"o_greenbin1", record.mUpgVegetProd1},
                {"o_greenbin2", record.mUpgVegetProd2}});
}

void TLRLevel::CreateObjectsTT()
{
    CreateGeneralObjects();
    const TLevelData& record = LevelRecord();
    NewGranny();
    // The batter follows the meat's upgrade, while the rice has its own.
    NewSources(
        {{"o_rice", record.mUpgGarnishProd1}, {"o_meat", record.mUpgMeatProd1}, {"o_batter", record.mUpgMeatProd1}});
    NewMeatChopper();
}

void TLRLevel::CreateObjectsGM()
{
    CreateGeneralObjects();
    const TLevelData& record = LevelRecord();
    NewGranny();
    // The breadbin does not depend on the record; the egg and the meat do.
    NewSources({{"o_egg", record.mUpgGarnishProd1}, {"o_meat", record.mUpgMeatProd1}, {"o_breadbin", 1}});
}
