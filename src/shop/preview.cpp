#include "shop/preview.h"

#include <iterator>

#include "ox/oxos.h"
#include "pirateship/play/mainstations.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/cola.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/trashbin.h"
#include "restaurant/play/kitchenparts.h"
#include "progress/userdata.h"
#include "shop/nextlevelrecord.h"
#include "shop/purchaserecord.h"
#include "shop/room.h"
#include "toolkit/fxsupport.h"
#include "toolkit/leveleffects.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/roompieces.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

using Row = TSHKitchenRow;

// The whole preview is dimmed, except what the room keeps at full colour.
const TColor kDimmed(0.5f, 0.5f, 0.5f, 1.0f);

// Every world of the restaurant begins with these five sources.
const Row kCommonRows[] = {
    {Row::kSource, "o_ice.xml", &TLevelData::mUpgYoghurt2, true},
    {Row::kSource, "o_snack_bottom.xml", &TLevelData::mUpgDonut, true},
    {Row::kSource, "o_dessert.xml", &TLevelData::mUpgDessert, true},
    {Row::kSource, "o_souse_1.xml", &TLevelData::mUpgSouse1, true},
    {Row::kSource, "o_souse_2.xml", &TLevelData::mUpgSouse2, true},
};

const Row kLogRideRows[] = {
    {Row::kSource, "o_potato.xml", &TLevelData::mUpgGarnishProd1, true},
    {Row::kSource, "o_meat.xml", &TLevelData::mUpgMeatProd1, true},
    {Row::kSource, "o_breadbin1.xml", nullptr, false},
    {Row::kSource, "o_breadbin2.xml", nullptr, false},
};

const Row kHauntedHouseRows[] = {
    {Row::kSource, "o_spaghetti.xml", &TLevelData::mUpgGarnishProd1, true},
    {Row::kSource, "o_meatballs.xml", &TLevelData::mUpgMeatProd1, true},
    // The eye jars come with the meatballs, always from their first level; the level builds them
    // as sources (a station could not show their still pictures).
    {Row::kSource, "o_brown_eyes.xml", &TLevelData::mUpgMeatProd1, false},
    {Row::kSource, "o_pink_eyes.xml", &TLevelData::mUpgMeatProd1, false},
};

const Row kSubmarineRows[] = {
    {Row::kSource, "o_meat.xml", &TLevelData::mUpgMeatProd1, true},
    {Row::kSource, "o_ham.xml", &TLevelData::mUpgMeatProd2, true},
    {Row::kSource, "o_greenbin1.xml", &TLevelData::mUpgVegetProd1, true},
    {Row::kSource, "o_greenbin2.xml", &TLevelData::mUpgVegetProd2, true},
    {Row::kSource, "o_breadbin1.xml", &TLevelData::mUpgGarnishProd1, true},
    {Row::kSource, "o_breadbin2.xml", &TLevelData::mUpgGarnishProd2, true},
};

const Row kTreeTopsRows[] = {
    {Row::kSource, "o_rice.xml", &TLevelData::mUpgGarnishProd1, true},
    {Row::kSource, "o_meat.xml", &TLevelData::mUpgMeatProd1, true},
    // The batter bowl is a source in the level too.
    {Row::kSource, "o_batter.xml", &TLevelData::mUpgMeatProd1, true},
};

const Row kGoldMineRows[] = {
    {Row::kSource, "o_egg.xml", &TLevelData::mUpgGarnishProd1, true},
    {Row::kSource, "o_meat.xml", &TLevelData::mUpgMeatProd1, true},
    {Row::kSource, "o_breadbin.xml", nullptr, false},
};

// The holders the heater brings, on their tables; the preview builds both with the level parts.
const Row kHolderRows[] = {
    {Row::kHolder, "o_food_holder_1.xml", &TLevelData::mUpgHeater, false, 1},
    {Row::kHolder, "o_food_holder_2.xml", &TLevelData::mUpgHeater, false, 2},
};

const Row kTrashbinRow = {Row::kTrashbin, "o_trashbin.xml", nullptr, false};

// The first world's supply stations, each shown by its availability value; the sauces follow.
struct TSupplyRow
{
    const char* element;
    int TLevelData::*availability;
};

const TSupplyRow kPirateShipSupplies[] = {
    {"snack_bottom", &TLevelData::mUpgDonut},      {"cola_ice01", &TLevelData::mUpgYoghurt2},
    {"dessert", &TLevelData::mUpgDessert},         {"raw_center_1", &TLevelData::mUpgVegetProd1},
    {"raw_center_2", &TLevelData::mUpgVegetProd2}, {"raw_left_1", &TLevelData::mUpgGarnishProd1},
    {"raw_left_2", &TLevelData::mUpgGarnishProd2}, {"raw_left_3", &TLevelData::mUpgGarnishProd3},
    {"raw_right_1", &TLevelData::mUpgMeatProd1},   {"raw_right_2", &TLevelData::mUpgMeatProd2},
    {"raw_right_3", &TLevelData::mUpgMeatProd3},
};

constexpr const char* kSupplyFile = "config/pirate_ship/o_supply_st.xml";
constexpr const char* kInteriorFile = "config/{world}/interior.xml";
constexpr const char* kHolderTableFolder = "restaurants/{world}/objects/food_holder_st/";

const TiXmlElement* NextLevelPlaces()
{
    const TiXmlElement* places = xmlattr::ChildElement(shop_next_level::Element(), "places");
    if (!places)
        oxWriteDbg("shop preview: the next level has no \"places\": no seats");
    return places;
}

int SeatColor(int type)
{
    return type >= 2 && type <= 7 ? type - 1 : 0;
}

// The seats of the level the shop leads to, in document order, numbered from 1 whatever their element
// names: each at the front of the object list and the back of the seat list; then each seat's
// Init with the count and its number.
template <class TSeat, class TObject, class TColorType>
void BuildSeats(std::list<TObject*>& objects, std::list<TSeat*>& seats)
{
    const TiXmlElement* places = NextLevelPlaces();
    int number = 0;
    for (const TiXmlElement* entry = places ? places->FirstChildElement() : nullptr; entry;
         entry = entry->NextSiblingElement())
    {
        auto* seat = new TSeat();
        objects.push_front(seat);
        seats.push_back(seat);
        seat->SetColor(TColorType(SeatColor(xmlattr::AttributeInt(entry, "type"))));
        seat->SetControlPoint(TPoint(xmlattr::AttributeInt(entry, "x"), xmlattr::AttributeInt(entry, "y")));
        seat->SetNumber(++number);
    }
    int index = 0;
    for (TSeat* seat : seats)
        seat->Init(int(seats.size()), ++index);
}

// Every picture the objects built during its life put in the overlay is dimmed when it ends: the
// level's own kitchen objects tint only some of their pictures (the cooks none), and the preview
// dims them all.
class DimmedWhileBuilt
{
public:
    DimmedWhileBuilt() : mHolder(TSpriteHolder::GetInstance()), mBefore(mHolder ? mHolder->GetSprites().size() : 0) {}
    ~DimmedWhileBuilt()
    {
        if (mHolder)
            for (size_t i = mBefore; i < mHolder->GetSprites().size(); ++i)
                mHolder->GetSprites()[i]->mDrawSpec.mTint = kDimmed;
    }
    DimmedWhileBuilt(const DimmedWhileBuilt&) = delete;
    DimmedWhileBuilt& operator=(const DimmedWhileBuilt&) = delete;

private:
    TSpriteHolder* mHolder;
    size_t mBefore;
};

// The record the restaurant level the shop leads to is built with, as that level prepares it.
TLevelData RestaurantRecord()
{
    TLevelData record = shop_next_level::Record();
    kitchen_parts::PrepareRecord(record, shop_next_level::Element());
    return record;
}

size_t OverlaySize()
{
    const TSpriteHolder* overlay = TSpriteHolder::GetInstance();
    return overlay ? overlay->GetSprites().size() : 0;
}

int CurrentWorld()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? progress->mWorld : 0;
}

// The level parts are a run of the preview's objects, replaced in place (the first build puts them
// at the end): the objects stay deleted in building order. The replaced parts hand back their
// quality marks as they go, and the preview runs no effects that would delete those: they are
// deleted here, or every rebuild would leave its hidden marks in the overlay.
template <class TObject>
void ReplaceRun(std::list<TObject*>& objects, typename std::list<TObject*>::iterator& first, size_t& count,
                std::list<TObject*>& parts)
{
    auto at = count > 0 ? first : objects.end();
    for (size_t i = 0; i < count; ++i)
    {
        delete *at;
        at = objects.erase(at);
    }
    level_effects::RemoveLeaving();
    count = parts.size();
    first = parts.empty() ? at : parts.begin();
    objects.splice(at, parts);
}

template <class TObject>
void DeleteAll(std::list<TObject*>& objects)
{
    for (TObject* object : objects)
        delete object;
    objects.clear();
}

} // namespace

bool shop_preview::StandsLevelThingOf(int world, int id)
{
    constexpr int kCookSpeed = 1, kCookBurners = 3, kSecondStove = 6, kThirdStove = 7, kStoveSpeed = 8,
                  kSafeFlames = 34;
    constexpr int kFirstFryer = 4, kSecondFryer = 5, kHeaterTwoPlaces = 29, kHeater = 31, kFreshBox = 32,
                  kHeartKeep = 33;
    if (world == 1)
        return id == kCookSpeed || id == kFirstFryer || id == kSecondFryer || id == kSafeFlames || id == kFreshBox ||
               id == kHeartKeep;
    if (world < 2 || world > 6)
        return false;
    // The burners are the log ride's and the gold mine's cook's own.
    if (id == kCookBurners)
        return world == 2 || world == 6;
    return id == kCookSpeed || id == kSecondStove || id == kThirdStove || id == kStoveSpeed || id == kSafeFlames ||
           id == kHeaterTwoPlaces || id == kHeater;
}

std::unique_ptr<TSHLevel> TSHLevel::Create(int world)
{
    switch (world)
    {
    case 1: return std::make_unique<TPSSHLevel>();
    case 2: return std::make_unique<TLRSHLevel>();
    case 3: return std::make_unique<THHSHLevel>();
    case 4: return std::make_unique<TSUBSHLevel>();
    case 5: return std::make_unique<TTTSHLevel>();
    case 6: return std::make_unique<TGMSHLevel>();
    default: return nullptr;
    }
}

void TSHLevel::LightStep(int id, bool lit)
{
    if (id >= 0 && size_t(id) < kSteps)
        mLit.set(size_t(id), lit);
}

void TSHLevel::Update(float /*seconds*/)
{
    if (mLit == mShownLit && !mRecordRaised)
        return;
    mShownLit = mLit;
    mRecordRaised = false;
    const size_t added = ReplaceLevelParts(shop_next_level::AsTheLevelBegins(LitRecord()));
    mPictures.LightChanged(OverlaySize() - added);
}

TLevelData TSHLevel::LitRecord() const
{
    const TUserData* progress = TUserData::GetInstance();
    TLevelData record = progress ? progress->mLevelData : TLevelData();
    for (size_t id = 0; id < kSteps; ++id)
        if (mLit.test(id))
            purchase_record::Raise(record, int(id));
    return record;
}

void TSHLevel::BuildRestingLevelParts()
{
    const size_t added = ReplaceLevelParts(shop_next_level::Record());
    mPictures.KeepResting(OverlaySize() - added);
}

TPSSHLevel::TPSSHLevel()
{
    mRoom = new TSHRoom01();
    mObjects.push_back(mRoom);
    mObjects.push_back(new TPSTrashSt());
    // The drive-up window: its bell, or the shutters that board it up in the first levels.
    mObjects.push_back(new TPSCarPlace(nullptr));
    const TLevelData start = shop_next_level::Record();
    const TiXmlElement* root = xmlattr::ConfigRoot(kSupplyFile, "supply_st", "shop preview");
    auto addSupply = [&](const char* name) {
        const TiXmlElement* element = xmlattr::ChildElement(root, name);
        if (!element)
        {
            if (root)
                oxWriteDbg(
                    str::getFormatted("shop preview: %s has no \"%s\": the station is left out", kSupplyFile, name));
            return;
        }
        mObjects.push_back(new TPSSupplySt(element));
    };
    for (const TSupplyRow& row : kPirateShipSupplies)
        if (start.*row.availability != 0)
            addSupply(row.element);
    if (start.mUpgSouse1 != 0)
    {
        if (start.mUpgSouse2 != 0)
        {
            addSupply("souse_1");
            addSupply("souse_2");
        }
        else
            addSupply("souse_1_single");
    }
    // Every level of the ship has its batter bowl.
    addSupply("batter_1");
    mFirstPart = mObjects.end();
    BuildRestingLevelParts();
    Init();
}

size_t TPSSHLevel::ReplaceLevelParts(const TLevelData& begins)
{
    TLevelData record = begins;
    ps_stations::PrepareRecord(record, shop_next_level::Element());
    const size_t before = OverlaySize();
    std::list<TPSGameObject*> parts;
    {
        DimmedWhileBuilt dimmed;
        for (TPSMainSt* station : ps_stations::NewMainStations(record).InOrder())
            parts.push_back(station);
        parts.push_back(new TPSCook());
        // The cook's places on the centre counter, with the fresh boxes under them as the level has.
        for (int number : TPSItemPlace::Numbers(record.mUpgVegetPlace > 0))
            if (number != 0)
            {
                auto* place = new TPSItemPlace(number);
                place->Upgrade(unsigned(record.mUpgMcFreshBox));
                parts.push_back(place);
            }
    }
    for (TPSGameObject* part : parts)
        part->SetTint(kDimmed);
    const size_t added = OverlaySize() - before;
    ReplaceRun(mObjects, mFirstPart, mPartCount, parts);
    return added;
}

TPSSHLevel::~TPSSHLevel()
{
    DeleteAll(mObjects);
    mTables.clear();
}

void TPSSHLevel::Init()
{
    BuildSeats<TPSCustomerPlace, TPSGameObject, int>(mObjects, mTables);
    for (TPSGameObject* object : mObjects)
        object->SetTint(kDimmed);
}

TSHKitchenPreview::TSHKitchenPreview(bool logRideRoom, const TSHKitchenRow* rows, int count)
    : mRecord(RestaurantRecord())
{
    mRoom = logRideRoom ? static_cast<TLRObject*>(new TSHRoomLogRide()) : new TSHRoom02();
    mObjects.push_back(mRoom);
    for (const Row& row : kCommonRows)
        AddKitchenObject(row);
    for (int i = 0; i < count; ++i)
        AddKitchenObject(rows[i]);
    AddColaMachines();
    AddKitchenObject(kTrashbinRow);
    mFirstPart = mObjects.end();
    BuildRestingLevelParts();
    // The drive-up window with its bell; the preview has no guests, so no car stops there.
    mObjects.push_back(new TLRCarPlace(nullptr));
    Init();
}

size_t TSHKitchenPreview::ReplaceLevelParts(const TLevelData& begins)
{
    TLevelData record = begins;
    kitchen_parts::PrepareRecord(record, shop_next_level::Element());
    for (TSpritePtr& table : mHolderTables)
        fx::ReleaseSprite(table);
    const size_t before = OverlaySize();
    std::list<TLRObject*> parts;
    {
        DimmedWhileBuilt dimmed;
        AddHolders(record, parts);
        kitchen_parts::NewPhone(record, parts);
        kitchen_parts::NewStoves(record, parts);
        kitchen_parts::NewGranny(CurrentWorld(), record, parts);
    }
    for (TLRObject* part : parts)
        part->SetTint(kDimmed);
    const size_t added = OverlaySize() - before;
    ReplaceRun(mObjects, mFirstPart, mPartCount, parts);
    return added;
}

void TSHKitchenPreview::AddHolders(const TLevelData& record, std::list<TLRObject*>& parts)
{
    const room::TInterior interior = room::Interior(kInteriorFile, "shop preview", false, false);
    for (int i = 0; i < room::kFoodHolderTables; ++i)
    {
        mHolderTables[size_t(i)] = room::FoodHolderTable(interior, kHolderTableFolder, i, record.mUpgHeater);
        if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
            overlay->AddChild(mHolderTables[size_t(i)]);
    }
    for (const Row& row : kHolderRows)
        if (record.*row.availability >= row.least)
            if (TLRObject* holder = NewObject(row.kind, str(row.file), 1))
                parts.push_back(holder);
}

TSHKitchenPreview::~TSHKitchenPreview()
{
    DeleteAll(mObjects);
    for (TSpritePtr& table : mHolderTables)
        fx::ReleaseSprite(table);
}

void TSHKitchenPreview::AddKitchenObject(const TSHKitchenRow& row)
{
    const int value = row.availability ? mRecord.*row.availability : 1;
    if (value >= row.least)
        AddObject(row.kind, str(row.file), row.levelByValue ? value : 1);
}

void TSHKitchenPreview::AddColaMachines()
{
    for (const TLRColaMachine& machine : ColaMachines(mRecord.mUpgYoghurt1, mRecord.mUpgCola))
        if (machine.level >= 1)
            AddObject(Row::kCola, str(machine.file) + ".xml", machine.level);
}

void TSHKitchenPreview::AddObject(TSHKitchenRow::eKind kind, const str& file, int levelNumber)
{
    if (TLRObject* object = NewObject(kind, file, levelNumber))
        mObjects.push_back(object);
}

TLRObject* TSHKitchenPreview::NewObject(TSHKitchenRow::eKind kind, const str& file, int levelNumber)
{
    const str path = str("config/{world}/") + file;
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(path) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement() : nullptr;
    const str levelName = str::getFormatted("level%d", levelNumber);
    const TiXmlElement* level = root ? root->FirstChildElement(levelName) : nullptr;
    if (!level)
    {
        oxWriteDbg(str::getFormatted("shop preview: no \"%s\" in %s: the object is left out", levelName.get_utf8(),
                                     path.get_utf8()));
        return nullptr;
    }
    TLRObject* object = nullptr;
    switch (kind)
    {
    case Row::kSource: object = new TLRSource(); break;
    case Row::kTrashbin: object = new TLRTrashbin(); break;
    case Row::kHolder: object = new TLRHolder(); break;
    case Row::kCola: object = new TLRCola(); break;
    }
    object->Init(level, root);
    object->SetupPos(level);
    return object;
}

void TSHKitchenPreview::Init()
{
    std::list<TLRCustomerPlace*> seats;
    BuildSeats<TLRCustomerPlace, TLRObject, eCustomerColor>(mObjects, seats);
    for (TLRObject* object : mObjects)
        object->SetTint(kDimmed);
}

TLRSHLevel::TLRSHLevel() : TSHKitchenPreview(true, kLogRideRows, int(std::size(kLogRideRows))) {}

THHSHLevel::THHSHLevel() : TSHKitchenPreview(false, kHauntedHouseRows, int(std::size(kHauntedHouseRows))) {}

TSUBSHLevel::TSUBSHLevel() : TSHKitchenPreview(false, kSubmarineRows, int(std::size(kSubmarineRows))) {}

TTTSHLevel::TTTSHLevel() : TSHKitchenPreview(false, kTreeTopsRows, int(std::size(kTreeTopsRows))) {}

TGMSHLevel::TGMSHLevel() : TSHKitchenPreview(true, kGoldMineRows, int(std::size(kGoldMineRows))) {}
