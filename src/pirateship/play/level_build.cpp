// The level's construction and destruction: the equipment the level element asks for, the world
// objects in their fixed order, the tables, and the teardown.
#include "pirateship/play/level.h"

#include <lua.hpp>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/play/mainstations.h"
#include "pirateship/play/room.h"
#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/coffeest.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/dishdayst.h"
#include "pirateship/sim/holderst.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/tablelist.h"
#include "pirateship/sim/trashbin.h"
#include "progress/levelstart.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/cursor.h"
#include "toolkit/leveleffects.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// The constructor publishes under this name and the destructor withdraws by it, so both must use
// the same constant.
constexpr const char* kDirectorDecreaseMood = "DirectorDecreaseMood";
constexpr const char* kArrowCursor = "cursor/arrow";
constexpr const char* kSupplyFile = "config/pirate_ship/o_supply_st.xml";
constexpr const char* kHolderFile = "config/pirate_ship/o_food_holder_st.xml";
constexpr const char* kInteriorFile = "config/pirate_ship/interior.xml";
constexpr const char* kReader = "pirate-ship level";
// The level number whose drive-up window is boarded up in the story and open in later modes.
constexpr unsigned kPlankedLevel = 6;

// Place types 2 to 7 are the guest colours 1 to 6; every other type is uncoloured.
int PlaceColor(int type)
{
    return (type >= 2 && type <= 7) ? type - 1 : 0;
}

// The cola layouts by the cola upgrade: the barrel station first, then its partner, if any.
struct TColaLayout
{
    const char* left;
    // Null means the layout has no partner; CreateStations tests for that before it looks the name
    // up.
    const char* right;
};

TColaLayout ColaLayout(int upgrade)
{
    switch (upgrade)
    {
    case 1: return {"level_2_left", "level_2_right"};
    case 2: return {"level_3_left", "level_3_right"};
    // Every value other than 1 and 2 lands here, so 0 and an unexpected 3 both give the single
    // barrel.
    default: return {"level_1", nullptr};
    }
}

// Returns null when there is no resource manager, no document or no root element, and writes the
// debug line for all three. The element belongs to its document, so it is good only as long as
// that document stays loaded.
const TiXmlElement* FirstElement(const char* path)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(path) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement() : nullptr;
    if (!root)
        oxWriteDbg(str::getFormatted("Warning: %s: no %s: the objects it describes are left out", kReader, path));
    return root;
}

// The child of that name, or null with a debug line saying what is left out.
const TiXmlElement* RequiredChild(const TiXmlElement* parent, const char* name, const char* path)
{
    const TiXmlElement* child = xmlattr::ChildElement(parent, name);
    // A null parent stays quiet here: when it came from FirstElement or from an earlier call of
    // this function, its absence has already been written.
    if (!child && parent)
        oxWriteDbg(str::getFormatted("Warning: %s: no \"%s\" in %s: that object is left out", kReader, name, path));
    return child;
}

// Whether the object file describes the object: its root has the element as a child. An object
// built without its description would stand at the screen's corner, reached from cell (0, 0) and
// working in no time, so the level leaves it out, with a debug line.
bool Described(const char* path, const char* element)
{
    return RequiredChild(FirstElement(path), element, path) != nullptr;
}

// The same for a file whose root is the object's element itself.
bool DescribedByRoot(const char* path, const char* element)
{
    const TiXmlElement* root = FirstElement(path);
    const bool described = root && root->ValueStr() == str(element);
    // A missing root was reported by FirstElement, so only a root with another name gets a line
    // here.
    if (root && !described)
        oxWriteDbg(str::getFormatted("Warning: %s: no \"%s\" in %s: that object is left out", kReader, element, path));
    return described;
}

} // namespace

// The order of the steps matters. The level data is prepared before any upgrade is read, the
// heroine, cook and apprentice exist before the Create methods link objects to them, and the queue
// and car window exist before Init registers the tables.
TPSLevel::TPSLevel() : TSingleton(this)
{
    if (lua_State* L = GetWindowScriptState())
        PublishMethod(L, kDirectorDecreaseMood, this, &TPSLevel::DirectorDecreaseMood);
    level_start::BeginRecord();
    // Without a progress record (never in the game) the level is built on no upgrades at all.
    const TUserData* progress = TUserData::GetInstance();
    const TLevelData noUpgrades;
    // A reference, not a copy: what InitLevelData changes in the record further down is seen by
    // the Create methods. The fallback has to be a named local so that it lives until the
    // constructor ends.
    const TLevelData& upgrades = progress ? progress->mLevelData : noUpgrades;

    const TiXmlElement* supplies = xmlattr::ConfigRoot(kSupplyFile, "supply_st", kReader);
    TPSKitchenProcessor::Create();
    TPSPlaceHolder::Create();

    ShowCursorImage(kArrowCursor);
    InitLevelData();

    mRoom = Append(new TPSRoom01());
    mKetta = Append(new TPSKetta());
    mCook = Append(new TPSCook());

    // He is not passed to Append as the room and the cook are, and the destructor deletes him
    // separately. The Create methods write into him without a null test, so he must be made before
    // they run.
    mApprentice = new TPSKettaApprentice();
    mApprentice->mKetta = mKetta;
    mApprentice->mCook = mCook;
    if (upgrades.mUpgApprentice == 1)
        mApprentice->UpgradeShift();

    CreateStations(upgrades, supplies);
    CreateDishDay(upgrades, supplies);
    CreateSupplies(upgrades, supplies);
    CreateHolders(upgrades);

    mTrashSt = Append(new TPSTrashSt());
    mTrashSt->SetBesidePicture(mRoom->GetGreenBin());
    mKetta->SetTrashBin(mTrashSt);
    // The lambda copies the heroine's pointer rather than capturing the level, so it may be called
    // only while she exists.
    mTrashSt->SetUnwantedSource([heroine = mKetta] { return heroine->UnwantedHeld(); });
    // Made here because the car window takes it as an argument and Init registers each table with
    // it, though it is appended only at the end.
    mQueue = new TPSCustomerQueue();
    mCarPlace = Append(new TPSCarPlace(mQueue));
    mKetta->SetCarWindow(mCarPlace);

    Init();
    if (TUtils* utils = TUtils::GetInstance())
        utils->PrepareGuideContext();
    // The waiting line gets a touch only where nothing else is hit.
    Append(mQueue);
}

void TPSLevel::CreateStations(const TLevelData& upgrades, const TiXmlElement* supplies)
{
    if (upgrades.mUpgCoffee > 0 && DescribedByRoot(TPSCoffeeSt::kFile, TPSCoffeeSt::kElement))
        mCoffeeSt = Append(new TPSCoffeeSt());

    // This upgrade decides whether there is cola at all; mUpgCola only picks the layout. With
    // mUpgYoghurt1 at 1 and mUpgCola at 2 the stations are level_3_left and level_3_right; with
    // mUpgYoghurt1 at 0 there are none, whatever mUpgCola says.
    if (upgrades.mUpgYoghurt1 > 0)
    {
        const TColaLayout layout = ColaLayout(upgrades.mUpgCola);
        if (Described(TPSColaSt::kFile, layout.left))
        {
            mColaLeft = Append(new TPSColaSt(true, layout.left));
            mApprentice->mColaLeft = mColaLeft;
        }
        // Checked separately from the left one, so a missing description on one side does not
        // remove the other.
        if (layout.right && Described(TPSColaSt::kFile, layout.right))
        {
            mColaRight = Append(new TPSColaSt(false, layout.right));
            mApprentice->mColaRight = mColaRight;
        }
    }
    if (upgrades.mUpgYoghurt2 > 0)
        mIce = NewSupply(supplies, "cola_ice01");

    const TPSMainStations stations = ps_stations::NewMainStations(upgrades);
    for (TPSMainSt* station : stations.InOrder())
        Append(station);
    // Level and apprentice share the same pointers; the level's InOrder loop has already appended
    // the stations, so these are plain references.
    mApprentice->mMainLeft1 = mLeftSt1 = stations.left[0];
    mApprentice->mMainLeft2 = mLeftSt2 = stations.left[1];
    mApprentice->mMainRight1 = mRightSt1 = stations.right[0];
    mApprentice->mMainRight2 = mRightSt2 = stations.right[1];
    mApprentice->mMainRight3 = mRightSt3 = stations.right[2];

    const std::array<int, 2> places = TPSItemPlace::Numbers(upgrades.mUpgVegetPlace > 0);
    mItemPlace1 = Append(new TPSItemPlace(places[0]));
    // A second number of 0 means there is only one counter, and mItemPlace2 is left unset, which
    // is why the loop below tests each pointer.
    if (places[1] != 0)
        mItemPlace2 = Append(new TPSItemPlace(places[1]));
    for (TPSItemPlace* place : {mItemPlace1, mItemPlace2})
        if (place)
        {
            place->Upgrade(unsigned(upgrades.mUpgMcFreshBox));
            mCook->mLinked.push_back(place);
        }
}

void TPSLevel::CreateDishDay(const TLevelData& upgrades, const TiXmlElement* supplies)
{
    if (upgrades.mDishDay1Type <= 0)
        return;
    // The type is part of the element's name: type 3 looks for dish_day_sub_3. The formatted
    // string is a temporary that lasts until the call returns, so its get_utf8 pointer must not be
    // kept.
    const TiXmlElement* supply =
        RequiredChild(supplies, str::getFormatted("dish_day_sub_%d", upgrades.mDishDay1Type).get_utf8(), kSupplyFile);
    const TiXmlElement* sign = RequiredChild(FirstElement(kInteriorFile), "dish_of_the_day_on", kInteriorFile);
    // Both lookups are made before this test, so one run can report both missing elements.
    if (!supply || !sign)
        return;
    mDishDaySt = Append(new TPSDishDaySupplySt(supply, sign));
    // This quantity is the limit for ReserveDishOfTheDay: while it stays at 3, three reservations
    // succeed and a fourth is refused.
    mDishDaySt->SetItemQuantity(upgrades.mDishDay1Count);
}

// Returns null when the element is missing, so each member filled from here may be null even if
// its upgrade was bought.
TPSSupplySt* TPSLevel::NewSupply(const TiXmlElement* supplies, const char* name)
{
    const TiXmlElement* element = RequiredChild(supplies, name, kSupplyFile);
    return element ? Append(new TPSSupplySt(element)) : nullptr;
}

void TPSLevel::CreateSupplies(const TLevelData& upgrades, const TiXmlElement* supplies)
{
    // The apprentice fetches from the first supply of each side and the batter; the others he is
    // only told about.
    auto& others = mApprentice->mOtherSupplies;
    // The assignment inside the condition links the cook only if the supply was really made. The
    // link runs from supply to cook, while the item places are linked from the cook's side.
    if (upgrades.mUpgVegetProd1 > 0 && (mRawCenter1 = NewSupply(supplies, "raw_center_1")))
        mRawCenter1->mLinked.push_back(mCook);
    if (upgrades.mUpgVegetProd2 > 0 && (mRawCenter2 = NewSupply(supplies, "raw_center_2")))
        mRawCenter2->mLinked.push_back(mCook);
    // Slots 0 and 1 are the centre supplies, 2 and 3 the left ones, 4 and 5 the right ones. The
    // pointers are copied, so each slot must be filled after its supply is created; a supply that
    // was not built leaves a null.
    others[0] = mRawCenter1;
    others[1] = mRawCenter2;

    if (upgrades.mUpgDonut > 0)
        mSnackBottom = NewSupply(supplies, "snack_bottom");
    if (upgrades.mUpgDessert > 0)
        mDessert = NewSupply(supplies, "dessert");

    if (upgrades.mUpgGarnishProd3 > 0)
        mRawLeft3 = NewSupply(supplies, "raw_left_3");
    if (upgrades.mUpgGarnishProd2 > 0)
        mRawLeft2 = NewSupply(supplies, "raw_left_2");
    if (upgrades.mUpgGarnishProd1 > 0)
        mRawLeft1 = NewSupply(supplies, "raw_left_1");
    if (upgrades.mUpgMeatProd1 > 0)
        mRawRight1 = NewSupply(supplies, "raw_right_1");
    if (upgrades.mUpgMeatProd2 > 0)
        mRawRight2 = NewSupply(supplies, "raw_right_2");
    if (upgrades.mUpgMeatProd3 > 0)
        mRawRight3 = NewSupply(supplies, "raw_right_3");
    mApprentice->mRawLeft1 = mRawLeft1;
    mApprentice->mRawRight1 = mRawRight1;
    others[2] = mRawLeft2;
    others[3] = mRawLeft3;
    others[4] = mRawRight2;
    others[5] = mRawRight3;

    // The second sauce counts only together with the first. The first alone uses its own element,
    // souse_1_single; mUpgSouse2 without mUpgSouse1 gives no sauce at all.
    if (upgrades.mUpgSouse1 > 0)
    {
        if (upgrades.mUpgSouse2 > 0)
        {
            mSauce1 = NewSupply(supplies, "souse_1");
            mSauce2 = NewSupply(supplies, "souse_2");
        }
        else
        {
            mSauce1 = NewSupply(supplies, "souse_1_single");
        }
    }

    // No upgrade guards the batter, so it is missing only when its element is.
    mBatter = NewSupply(supplies, "batter_1");
    mApprentice->mBatter = mBatter;
}

void TPSLevel::CreateHolders(const TLevelData& upgrades)
{
    // Heater 0 gives no holder, 1 gives holder 1, and 2 or more gives both.
    if (upgrades.mUpgHeater <= 0)
        return;
    const TiXmlElement* holders = RequiredChild(FirstElement(kHolderFile), "food_holders", kHolderFile);
    const TiXmlElement* interior = FirstElement(kInteriorFile);
    // Holder 2 stands behind holder 1, so it comes first in the touch order.
    if (upgrades.mUpgHeater >= 2)
    {
        const TiXmlElement* station = RequiredChild(holders, "food_holder_st_2", kHolderFile);
        const TiXmlElement* table = RequiredChild(interior, "food_holder_table02", kInteriorFile);
        if (station && table)
            mApprentice->mHolder2 = mHolder2 = Append(new TPSHolderSt(station, table));
    }
    const TiXmlElement* station = RequiredChild(holders, "food_holder_st_1", kHolderFile);
    const TiXmlElement* table = RequiredChild(interior, "food_holder_table01", kInteriorFile);
    if (station && table)
        mApprentice->mHolder1 = mHolder1 = Append(new TPSHolderSt(station, table));
}

// Needs the heroine, apprentice and queue to exist, since they are used without a test. With no
// progress record or no places element no table is made, but the car window is still registered.
void TPSLevel::Init()
{
    mForceFinish = false;
    const TUserData* progress = TUserData::GetInstance();
    const TiXmlElement* places = xmlattr::ChildElement(progress ? progress->mLevelElement : nullptr, "places");
    int number = 0;
    for (const TiXmlElement* entry = places ? places->FirstChildElement() : nullptr; entry;
         entry = entry->NextSiblingElement())
    {
        auto* table = new TPSCustomerPlace();
        // Put at the front so that ObjectUnder, which takes the first hit, asks tables before the
        // objects already in the list. Entries A, B, C end up as C, B, A here but stay A, B, C in
        // mTables.
        mObjects.push_front(table);
        mTables.push_back(table);
        mKetta->AddCustomerPlace(table);
        mApprentice->AddCustomerPlace(table);
        mQueue->AddCustomerPlace(table);
        table->SetColor(PlaceColor(xmlattr::AttributeInt(entry, "type")));
        table->SetControlPoint(TPoint(xmlattr::AttributeInt(entry, "x"), xmlattr::AttributeInt(entry, "y")));
        table->SetNumber(++number);
    }
    int index = 0;
    // A second pass, because Init takes the total, known only once all entries are read. Four
    // tables get (4, 1) to (4, 4).
    for (TPSCustomerPlace* table : mTables)
    {
        table->Init(int(mTables.size()), ++index);
        if (!TPSPlaceHolder::GetInstance())
            TPSPlaceHolder::Create();
        TPSPlaceHolder::GetInstance()->AddPlace(table);
    }
    // The car window is not put into mTables, so loops over the tables pass it by and it is
    // registered here by hand.
    if (mCarPlace)
    {
        mKetta->AddCustomerPlace(mCarPlace);
        mApprentice->AddCustomerPlace(mCarPlace);
        // On level 6, mode 0 keeps the planks and mode 1 removes them; on other levels nothing is
        // called.
        if (progress && progress->GetCurrLevelNum() == kPlankedLevel && progress->GetCurrGameMode() > 0)
            mCarPlace->RemovePlanks();
    }
}

void TPSLevel::InitLevelData()
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    ps_stations::PrepareRecord(progress->mLevelData, progress->mLevelElement);
}

// The script method is withdrawn first, because it was published with this object's address and
// must not be reachable while the level is taken apart.
TPSLevel::~TPSLevel()
{
    if (lua_State* L = GetWindowScriptState())
        WithdrawMethod(L, kDirectorDecreaseMood, this);
    TPSKitchenProcessor::Destroy();
    TPSPlaceHolder::Destroy();
    // mObjects owns the objects. mTables repeats pointers from it, so it is only cleared; deleting
    // its entries too would free the tables twice.
    for (TPSGameObject* object : mObjects)
        delete object;
    // By now the objects he points to are gone, so his destructor must not reach through those
    // pointers.
    delete mApprentice;
    mObjects.clear();
    mTables.clear();
    level_effects::DestroyAll();
}
