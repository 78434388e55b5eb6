// The level's construction and destruction: the level data, the people, the seats.
#include "restaurant/play/level.h"

#include <lua.hpp>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/guests/placeholder.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "restaurant/play/apprentice.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/room.h"
#include "restaurant/play/tutorialmanager.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/cursorimage.h"
#include "toolkit/event.h"
#include "toolkit/leveleffects.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr const char* kDirectorDecreaseMood = "DirectorDecreaseMood";
constexpr const char* kArrowCursor = "cursor/arrow";

// An equipment key of the level element and the upgrade it raises, below its limit.
struct sEquipment
{
    const char* key;
    int TLevelData::* upgrade;
    unsigned limit;
};

constexpr sEquipment kEquipmentBeforeChopper[] = {
    {"is_coffee", &TLevelData::mUpgCoffee, 3},
    {"is_snack_bottom", &TLevelData::mUpgDonut, 2},
    {"is_snack_top1", &TLevelData::mUpgYoghurt1, 2},
    {"is_snack_top2", &TLevelData::mUpgYoghurt2, 2},
    {"is_dessert", &TLevelData::mUpgDessert, 2},
    {"is_main_left_st1", &TLevelData::mUpgGarnishSt1, 3},
    {"is_main_left_st2", &TLevelData::mUpgGarnishSt2, 3},
    {"is_main_right_st1", &TLevelData::mUpgMeatSt1, 3},
    {"is_main_right_st2", &TLevelData::mUpgMeatSt2, 3},
    {"is_mc_item_place", &TLevelData::mUpgVegetPlace, 2},
    {"is_fruit1", &TLevelData::mUpgFruit1, 2},
    {"is_fruit2", &TLevelData::mUpgFruit2, 2},
    {"is_mc_prod1", &TLevelData::mUpgVegetProd1, 2},
    {"is_mc_prod2", &TLevelData::mUpgVegetProd2, 2},
    {"is_ml_prod1", &TLevelData::mUpgGarnishProd1, 2},
    {"is_ml_prod2", &TLevelData::mUpgGarnishProd2, 2},
    {"is_ml_prod3", &TLevelData::mUpgGarnishProd3, 2},
    {"is_mr_prod1", &TLevelData::mUpgMeatProd1, 2},
    {"is_mr_prod2", &TLevelData::mUpgMeatProd2, 2},
    {"is_mr_prod3", &TLevelData::mUpgMeatProd3, 2},
    {"is_souse1", &TLevelData::mUpgSouse1, 2},
    {"is_souse2", &TLevelData::mUpgSouse2, 2},
    {"is_chili", &TLevelData::mUpgChili, 3},
    {"is_jukebox", &TLevelData::mUpgJukebox, 3},
    {"is_heater", &TLevelData::mUpgHeater, 3},
};

constexpr sEquipment kEquipmentAfterChopper[] = {
    {"is_phone", &TLevelData::mUpgPhone, 2},
    {"is_mc_freshbox", &TLevelData::mUpgMcFreshBox, 2},
    {"is_ml_bakeware", &TLevelData::mUpgStoveSafeFlames, 2},
    {"is_mr_bakeware", &TLevelData::mUpgMrBakeware, 2},
};

// Upgrades only rise, and only to values below the key's limit; the comparisons are unsigned,
// so a negative value never applies.
void RaiseEquipment(TLevelData& record, const TiXmlElement* level, const sEquipment& equipment)
{
    const unsigned value = unsigned(kitchen::AttributeInt(level, equipment.key));
    int& upgrade = record.*equipment.upgrade;
    if (value > unsigned(upgrade) && value < equipment.limit)
        upgrade = int(value);
}

// Seat types 2 to 7 are the colours 1 to 6; every other type is uncoloured.
eCustomerColor SeatColor(int type)
{
    return (type >= 2 && type <= 7) ? eCustomerColor(type - 1) : COLOR_GRAY;
}

} // namespace

TLRLevel::TLRLevel() : Singleton(this)
{
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, kDirectorDecreaseMood, this, &TLRLevel::DirectorDecreaseMood);
    }
    TUserData* progress = TUserData::GetInstance();
    if (progress)
        progress->Save();
    TLRPlaceHolder::Create();
    new TLRTutorialManager();
    if (progress)
        progress->mLevelData.mLevelScore = 0;
    TStatistics* statistics = TStatistics::GetInstance();
    statistics->ClearData();
    if (progress)
    {
        statistics->SetLevelNumber(int(progress->GetCurrLevelNum()));
        statistics->SetDishDayFromStart(progress->mLevelData.mDishDay1Count);
    }
    ShowCursorImage(kArrowCursor);
    InitLevelData();

    auto* cooking = new TLRCookingManager();
    const TiXmlDocument* recipes = TResourceManager::GetInstance()->GetXml("config/{world}/recipes.xml");
    if (!recipes)
        oxWriteDbg("Warning: level: no config/{world}/recipes.xml: no recipe combines products");
    cooking->Init(recipes ? recipes->FirstChildElement() : nullptr);
    cooking->mOrdersChanged.Subscribe(MakeDelegate(this, &TLRLevel::OrdersChanged));

    Append(new TLRRoom01());
    mKetta = Append(new TLRKetta());
    mApprentice = new TLRApprentice();
    mApprentice->SetKetta(mKetta);
    switch (progress ? progress->mWorld : 0)
    {
    case 2: CreateObjectsLR(); break;
    case 3: CreateObjectsHH(); break;
    case 4: CreateObjectsSub(); break;
    case 5: CreateObjectsTT(); break;
    case 6: CreateObjectsGM(); break;
    default: break;
    }
    Append(mApprentice);
    mCustomerQueue = new TLRCustomerQueue();
    mCustomerQueue->Init();
    mCarPlace = Append(new TLRCarPlace(mCustomerQueue));
    Init();
    if (TUtils* utils = TUtils::GetInstance())
        utils->PrepareGuideContext();
    Append(mCustomerQueue);
}

TLRLevel::~TLRLevel()
{
    if (lua_State* L = GetWindowScriptState())
        WithdrawFunction(L, kDirectorDecreaseMood);
    TLRPlaceHolder::Delete();
    for (TLRObject* object : mObjects)
        delete object;
    mObjects.clear();
    mPlaces.clear();
    delete TLRCookingManager::m_this;
    delete TLRTutorialManager::m_this;
    level_effects::DestroyAll();
}

void TLRLevel::InitLevelData()
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    TLevelData& record = progress->mLevelData;
    const TiXmlElement* level = progress->mLevelElement;
    record.mApprenticePoints = kitchen::AttributeInt(level, "apprentice_points");
    if (record.mApprenticePointsCollected < record.mApprenticePoints)
        record.mApprenticePointsCollected = std::min(record.mApprenticePoints, 0);
    record.mApprenticeTime = 0.0f;

    for (const sEquipment& equipment : kEquipmentBeforeChopper)
        RaiseEquipment(record, level, equipment);
    // Every level has the chopper and its tray; no key of the level element names them.
    if (record.mUpgMeatChopper == 0)
    {
        record.mUpgMeatChopper = 1;
        if (record.mUpgMeatPlace == 0)
            record.mUpgMeatPlace = 1;
    }
    for (const sEquipment& equipment : kEquipmentAfterChopper)
        RaiseEquipment(record, level, equipment);
}

void TLRLevel::Init()
{
    mEnd = false;
    const TUserData* progress = TUserData::GetInstance();
    const TiXmlElement* places =
        progress && progress->mLevelElement ? progress->mLevelElement->FirstChildElement(str("places")) : nullptr;
    int number = 0;
    for (const TiXmlElement* entry = places ? places->FirstChildElement() : nullptr; entry;
         entry = entry->NextSiblingElement())
    {
        ++number;
        auto* place = new TLRCustomerPlace();
        mObjects.push_front(place);
        mPlaces.push_back(place);
        mKetta->AddCustomerPlace(place);
        mCustomerQueue->AddCustomerPlace(place);
        place->SetColor(SeatColor(kitchen::AttributeInt(entry, "type")));
        place->SetControlPoint(TPoint(kitchen::AttributeInt(entry, "x"), kitchen::AttributeInt(entry, "y")));
        place->SetNumber(number);
    }
    int index = 0;
    for (TLRCustomerPlace* place : mPlaces)
    {
        place->Init(int(mPlaces.size()), ++index);
        if (!TLRPlaceHolder::mInstance)
            TLRPlaceHolder::Create();
        TLRPlaceHolder::mInstance->AddPlace(place);
    }
    if (mCarPlace)
        mKetta->AddCustomerPlace(mCarPlace);
}
