#include "pirateship/play/room.h"

#include "ox/xml.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/rollercoaster.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr const char* kRoom = "TPSRoom01";
constexpr const char* kInteriorFile = "config/pirate_ship/interior.xml";
constexpr const char* kInterior = "restaurants/pirate_ship/interior/";
constexpr const char* kSignOn = "restaurants/pirate_ship/interior/dish_of_the_day_on";
constexpr const char* kSignOff = "restaurants/pirate_ship/interior/dish_of_the_day_off";
// What the counter shows once a second counter is bought: nothing.
constexpr const char* kEmptyPicture = "ui/empty1";

const TLevelData* Record()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? &progress->mLevelData : nullptr;
}

int Upgrade(int TLevelData::* upgrade)
{
    const TLevelData* record = Record();
    return record ? record->*upgrade : 0;
}

std::string Interior(const char* name)
{
    return std::string(kInterior) + name;
}

} // namespace

TPSRoom01::TPSRoom01()
{
    mBlink = room::BlinkCurve();
    Init();
    UpdateDishOfTheDay();
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
    {
        ForEachOverlaySprite([overlay](const TSpritePtr& sprite) { overlay->AddChild(sprite); });
        overlay->SetResort();
    }
}

TPSRoom01::~TPSRoom01()
{
    TStorage<TEnvObject>::DestroyAll();
    ForEachOverlaySprite([](const TSpritePtr& sprite) { fx::RemoveFromOverlay(sprite); });
}

template <class Visit>
void TPSRoom01::ForEachOverlaySprite(Visit visit)
{
    for (const TSpritePtr* sprite : {&mFloor, &mWall, &mCentreTable, &mCentreTableTop, &mRightRawTable, &mLeftRawTable,
                                     &mCounter, &mKitchenFloor, &mFloorDecor, &mDecors[0], &mDecors[1], &mDecors[2],
                                     &mClosedSign})
        visit(*sprite);
    visit(std::static_pointer_cast<TSprite>(mClosedText));
    for (const TSpritePtr* sprite : {&mFoodHolderTables[0], &mFoodHolderTables[1], &mGuestTables[0], &mGuestTables[1],
                                     &mGuestTables[2], &mGreenBin, &mDishOfTheDay, &mTrashbinFront})
        visit(*sprite);
}

void TPSRoom01::Init()
{
    const room::sInterior interior = room::Interior(kInteriorFile, kRoom, true);
    BuildFixedPieces(interior);
    BuildUpgrades(interior);
    BuildGuestTables(interior);
    mClosedText = room::ClosedText(interior);
}

void TPSRoom01::BuildFixedPieces(const room::sInterior& interior)
{
    const str wall = str::getFormatted("restaurants/pirate_ship/interior/wall0%d", Upgrade(&TLevelData::mUpgWall) + 1);
    mWall = room::PlacedPiece(interior, "wall", wall.get_utf8());
    const str floor = str::getFormatted("restaurants/pirate_ship/interior/floor0%d", Upgrade(&TLevelData::mUpgFloor) + 1);
    mFloor = room::PlacedPiece(interior, "floor", floor.get_utf8());
    mGreenBin = room::PlacedPiece(interior, "greenbin", Interior("greenbin01").c_str());
    mTrashbinFront = room::PlacedPiece(interior, "trashbin_over", Interior("trashbin_over").c_str());

    // Both sign pictures are looked up once: the sign switches between them every frame.
    mSignOn = fx::Texture(kSignOn);
    mSignOff = fx::Texture(kSignOff);
    mDishOfTheDay = room::PlacedPiece(interior, "dish_of_the_day_on", kSignOn);
    mSignGlow = room::SignGlow(*mDishOfTheDay, mSignOn);

    mCentreTable = room::PlacedPiece(interior, "center_table01", Interior("center_table01").c_str());
    const bool twoPlaces = Upgrade(&TLevelData::mUpgVegetPlace) > 0;
    mCentreTableTop = twoPlaces ? room::PlacedPiece(interior, "center_table_w2", Interior("center_table_w2").c_str())
                                : room::PlacedPiece(interior, "center_table_w1", Interior("center_table_w1").c_str());
    mRightRawTable = room::PlacedPiece(interior, "right_table_raw01", Interior("right_table_raw").c_str());
    mLeftRawTable = room::PlacedPiece(interior, "left_table_raw01", Interior("left_table_raw").c_str());
    mClosedSign = room::PlacedPiece(interior, "closed_rest", Interior("closed_rest").c_str());
    mClosedSign->SetVisible(false);
    const bool secondCounter = Upgrade(&TLevelData::mCounters) > 1;
    mCounter = room::PlacedPiece(interior, "counter1", secondCounter ? kEmptyPicture : Interior("counter1").c_str());
}

void TPSRoom01::BuildUpgrades(const room::sInterior& interior)
{
    mKitchenFloor = room::PlacedPiece(interior, "floor_kitchen",
                                      room::ImageAt(Upgrade(&TLevelData::mUpgFloorKitchen),
                                                    "restaurants/pirate_ship/interior/floor_kitchen01",
                                                    "restaurants/pirate_ship/interior/floor_kitchen02"));
    mFloorDecor = room::PlacedPiece(interior, "floor_decor",
                                    room::ImageAt(Upgrade(&TLevelData::mUpgFloorDecor),
                                                  "restaurants/pirate_ship/interior/floor_decor01",
                                                  "restaurants/pirate_ship/interior/floor_decor02"));
    static constexpr int TLevelData::* kDecorUpgrades[room::kDecors] = {
        &TLevelData::mUpgInterior01, &TLevelData::mUpgInterior02, &TLevelData::mUpgInterior03};
    for (int i = 0; i < room::kDecors; ++i)
        mDecors[i] = room::Decor(interior, kInterior, i, Upgrade(kDecorUpgrades[i]));
    const int heater = Upgrade(&TLevelData::mUpgHeater);
    for (int i = 0; i < room::kFoodHolderTables; ++i)
        mFoodHolderTables[i] =
            room::FoodHolderTable(interior, "restaurants/pirate_ship/objects/food_holder_st/", i, heater);
}

void TPSRoom01::BuildGuestTables(const room::sInterior& interior)
{
    const TUserData* progress = TUserData::GetInstance();
    const int seats = room::SeatCount(progress ? progress->mLevelElement : nullptr, kRoom);
    for (int i = 0; i < room::kGuestTables; ++i)
        mGuestTables[i] = room::GuestTable(interior, "restaurants/pirate_ship/chairs/table01", i, seats);
}

void TPSRoom01::UpdateDishOfTheDay()
{
    const TLevelData* record = Record();
    const bool portionsLeft = record && record->mDishDay1Count != 0;
    const TTexturePtr& picture = portionsLeft ? mSignOn : mSignOff;
    if (mDishOfTheDay->GetTexture() != picture)
        mDishOfTheDay->SetTexture(picture);
    if (!portionsLeft)
        mSignGlow->SetVisible(false);
}

void TPSRoom01::HighLight(bool on)
{
    mSignGlow->SetVisible(on);
    mGlowing = on;
}

void TPSRoom01::Update(float dt)
{
    const TUserData* progress = TUserData::GetInstance();
    if (progress && progress->GetLevelTime() <= 0.0f)
    {
        mClosedSign->SetVisible(true);
        mClosedText->SetVisible(true);
    }
    if (mGlowing)
        room::PulseGlow(*mBlink, *mSignGlow, dt);
    TEnvObject::Process(dt);
    UpdateDishOfTheDay();
}
