// The level's construction and destruction: the level data, the people, the seats.
#include "restaurant/play/level.h"

#include <lua.hpp>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/levelstart.h"
#include "progress/userdata.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/guests/placeholder.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "restaurant/play/apprentice.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/kitchenparts.h"
#include "toolkit/leveleffects.h"
#include "restaurant/play/room.h"
#include "restaurant/play/tutorialmanager.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/cursor.h"
#include "toolkit/event.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr const char* kDirectorDecreaseMood = "DirectorDecreaseMood";
constexpr const char* kArrowCursor = "cursor/arrow";

// Seat types 2 to 7 are the colours 1 to 6; every other type is uncoloured.
eCustomerColor SeatColor(int type)
{
    // The cast relies on the colour numbers running from 1 to 6 in the enum: type 2 gives colour
    // 1, type 7 gives colour 6, and types 1 or 8 fall to kColorGray.
    return (type >= 2 && type <= 7) ? eCustomerColor(type - 1) : kColorGray;
}

} // namespace

// The order of the steps matters: the record is prepared before any object is built from it, and
// the heroine and the waiting line exist before Init, which uses both without a null check.
TLRLevel::TLRLevel() : TSingleton(this)
{
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, kDirectorDecreaseMood, this, &TLRLevel::DirectorDecreaseMood);
    }
    level_start::BeginRecord();
    TUserData* progress = TUserData::GetInstance();
    TLRPlaceHolder::Create();
    new TLRTutorialManager();
    ShowCursorImage(kArrowCursor);
    InitLevelData();

    auto* cooking = new TLRCookingManager();
    const TiXmlDocument* recipes = TResourceManager::GetInstance()->GetXml("config/{world}/recipes.xml");
    if (!recipes)
        oxWriteDbg("Warning: level: no config/{world}/recipes.xml: no recipe combines products");
    // Init is called even without a recipe file and then gets a null root, so the cooking manager
    // is set up either way.
    cooking->Init(recipes ? recipes->FirstChildElement() : nullptr);
    cooking->mOrdersChanged.Subscribe(MakeDelegate(this, &TLRLevel::OrdersChanged));

    Append(new TLRRoom01());
    mKetta = Append(new TLRKetta());
    // The apprentice is made before the world's objects so that the cook can be handed to him, but
    // is appended only after them, which puts him behind them in update and tap order.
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
    // The line is needed by the car place's constructor and by Init, yet is appended last, at the
    // end of the constructor. Until then the object list doesn't own it.
    mCustomerQueue = new TLRCustomerQueue();
    mCustomerQueue->Init();
    mCarPlace = Append(new TLRCarPlace(mCustomerQueue));
    Init();
    if (TUtils* utils = TUtils::GetInstance())
        utils->PrepareGuideContext();
    Append(mCustomerQueue);
}

// The script method is withdrawn first, so no script can call into a level that is being taken
// down. The list then deletes the objects; member pointers such as mKetta and the entries of
// mPlaces refer to the same objects and must not be deleted again. The two managers go after the
// objects and still exist while those are destroyed.
TLRLevel::~TLRLevel()
{
    if (lua_State* L = GetWindowScriptState())
        WithdrawMethod(L, kDirectorDecreaseMood, this);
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
    // The record inside the user data is changed itself, not a copy, so later readers of
    // mLevelData see the raised levels.
    kitchen_parts::PrepareRecord(progress->mLevelData, progress->mLevelElement);
}

void TLRLevel::Init()
{
    mEnd = false;
    const TUserData* progress = TUserData::GetInstance();
    const TiXmlElement* places =
        progress && progress->mLevelElement ? progress->mLevelElement->FirstChildElement(str("places")) : nullptr;
    int number = 0;
    // Each child element counts as one seat, whatever its name; without "places" the loop doesn't
    // run and the level has no seats.
    for (const TiXmlElement* entry = places ? places->FirstChildElement() : nullptr; entry;
         entry = entry->NextSiblingElement())
    {
        ++number;
        auto* place = new TLRCustomerPlace();
        // Seats go to the front of the object list, ahead of the room, and end up there in
        // reverse: three seats stand as 3, 2, 1, while mPlaces keeps 1, 2, 3.
        mObjects.push_front(place);
        mPlaces.push_back(place);
        mKetta->AddCustomerPlace(place);
        mCustomerQueue->AddCustomerPlace(place);
        place->SetColor(SeatColor(kitchen::AttributeInt(entry, "type")));
        place->SetControlPoint(TPoint(kitchen::AttributeInt(entry, "x"), kitchen::AttributeInt(entry, "y")));
        place->SetNumber(number);
    }
    const TLRRoom01* room = nullptr;
    for (const TLRObject* object : mObjects)
        if (object->IsObjectID(kObjRoom))
            room = static_cast<const TLRRoom01*>(object);
    int index = 0;
    // A second pass is needed because every seat's Init takes the total number of seats, known
    // only once all entries are read.
    for (TLRCustomerPlace* place : mPlaces)
    {
        // The index is counted up here, before the table is worked out from it: seat 5 gives (5 -
        // 1) / 2 = 2, the third table. Seats beyond the last guest table get none.
        place->Init(int(mPlaces.size()), ++index);
        // Seats 1 and 2 sit at the first table, 3 and 4 at the second, ...
        if (const int table = (index - 1) / 2; room && table < room::kGuestTables)
            place->SetTable(room->GetGuestTable(table));
        if (!TLRPlaceHolder::mInstance)
            TLRPlaceHolder::Create();
        TLRPlaceHolder::mInstance->AddPlace(place);
    }
    // The car place joins the heroine's places after the seats, but not mPlaces, so it is neither
    // counted nor numbered as a seat.
    if (mCarPlace)
        mKetta->AddCustomerPlace(mCarPlace);
}
