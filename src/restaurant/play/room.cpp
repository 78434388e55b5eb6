/*
 * Builds the room's still pieces from the interior file and the working record's upgrades, then
 * hands them to the shared overlay. The constructor fixes the order: build, set the sign's
 * picture, add the sprites, create the scenery. After that Update runs each frame to show the
 * closed sign, pulse the highlight, move the scenery and refresh the dish sign. The destructor
 * undoes the overlay part through the same sprite list that filled it.
 */
#include "restaurant/play/room.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "progress/workingrecord.h"
#include "toolkit/fxsupport.h"
#include "toolkit/rollercoaster.h"
#include "toolkit/roompieces.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr const char* kRoom = "TLRRoom01";
constexpr const char* kInteriorFile = "config/{world}/interior.xml";
constexpr const char* kFolder = "restaurants/{world}/interior/";
constexpr const char* kSignOn = "restaurants/{world}/interior/dish_of_the_day_on";
constexpr const char* kSignOff = "restaurants/{world}/interior/dish_of_the_day_off";

using progress::WorkingRecord;
using progress::WorkingUpgrade;

using room::ImageAt;
using room::Piece;

void SetParams(const room::TInterior& interior, const char* name, TSprite& sprite)
{
    room::Place(interior, name, sprite);
}

TSpriteHolder* Overlay()
{
    return TSpriteHolder::GetInstance();
}

} // namespace

TLRRoom01::TLRRoom01()
{
    mBlink = room::BlinkCurve();
    Init();
    // Needs the sign sprite and both of its textures, which Init has just made.
    UpdateDishOfTheDay();
    if (TSpriteHolder* overlay = Overlay())
    {
        ForEachOverlaySprite([overlay](const TSpritePtr& sprite) { overlay->AddChild(sprite); });
        overlay->SetResort();
    }
    new TEnvRollercoaster(); // the scenery pool owns it
}

TLRRoom01::~TLRRoom01()
{
    // Empties the whole scenery pool, which includes the rollercoaster made in the constructor.
    TStorage<TEnvObject>::DestroyAll();
    ForEachOverlaySprite([](const TSpritePtr& sprite) { fx::RemoveFromOverlay(sprite); });
}

// Adding and removing share this one list, so a new piece belongs here to be both shown and taken
// out again. The dish sign's highlight is not listed; room::SignGlow builds it from the sign
// itself.
template <class Visit>
void TLRRoom01::ForEachOverlaySprite(Visit visit)
{
    for (const TSpritePtr* sprite : {&mFloor, &mWall, &mRightKitchenTable, &mLeftKitchenTable, &mCounter,
                                     &mKitchenFloor, &mFloorDecor, &mDecors[0], &mDecors[1], &mDecors[2], &mClosedSign})
        visit(*sprite);
    visit(std::static_pointer_cast<TSprite>(mClosedText));
    for (const TSpritePtr* sprite :
         {&mFoodHolderTables[0], &mFoodHolderTables[1], &mGuestTables[0], &mGuestTables[1], &mGuestTables[2],
          &mGreenBin, &mDishOfTheDay, &mTrashbinCover, &mCentreTable, &mFreshBox})
        visit(*sprite);
}

void TLRRoom01::Init()
{
    // Read once and shared by the four builders. It is local to Init, so nothing may keep a
    // reference to it afterwards.
    const room::TInterior interior = room::Interior(kInteriorFile, kRoom, false, false);
    BuildFixedPieces(interior);
    BuildUpgrades(interior);
    BuildGuestTables(interior);
    BuildClosedText(interior);
}

void TLRRoom01::BuildFixedPieces(const room::TInterior& interior)
{
    // Upgrade levels count from 0 and picture names from 1: level 0 gives "wall01", level 2 gives
    // "wall03". The fixed "0" in the format yields two digits up to level 8.
    const str wall =
        str::getFormatted("restaurants/{world}/interior/wall0%d", WorkingUpgrade(&TLevelData::mUpgWall) + 1);
    mWall = Piece(wall.get_utf8());
    SetParams(interior, "wall", *mWall);
    const str floor =
        str::getFormatted("restaurants/{world}/interior/floor0%d", WorkingUpgrade(&TLevelData::mUpgFloor) + 1);
    mFloor = Piece(floor.get_utf8());
    SetParams(interior, "floor", *mFloor);
    mGreenBin = Piece("restaurants/{world}/interior/greenbin01");
    SetParams(interior, "greenbin", *mGreenBin);
    mTrashbinCover = Piece("restaurants/{world}/interior/trashbin_over");
    SetParams(interior, "trashbin_over", *mTrashbinCover);

    // Both pictures are looked up once: the sign switches between them every frame.
    mSignOn = fx::Texture(kSignOn);
    mSignOff = fx::Texture(kSignOff);
    mDishOfTheDay = Piece(kSignOn);
    SetParams(interior, "dish_of_the_day_on", *mDishOfTheDay);
    mDishOfTheDayHighlight = room::SignGlow(*mDishOfTheDay, mSignOn);

    mRightKitchenTable = Piece("restaurants/{world}/interior/right_table_raw");
    SetParams(interior, "right_table_raw01", *mRightKitchenTable);
    mLeftKitchenTable = Piece("restaurants/{world}/interior/left_table_raw");
    SetParams(interior, "left_table_raw01", *mLeftKitchenTable);
    mClosedSign = Piece("restaurants/{world}/interior/closed_rest");
    SetParams(interior, "closed_rest", *mClosedSign);
    // Built up front but hidden; Update shows it once the level time is used up.
    mClosedSign->SetVisible(false);
    mCounter = Piece("restaurants/{world}/interior/counter1");
    SetParams(interior, "counter1", *mCounter);
}

void TLRRoom01::BuildUpgrades(const room::TInterior& interior)
{
    mKitchenFloor =
        Piece(ImageAt(WorkingUpgrade(&TLevelData::mUpgFloorKitchen), "restaurants/{world}/interior/floor_kitchen01",
                      "restaurants/{world}/interior/floor_kitchen02"));
    SetParams(interior, "floor_kitchen", *mKitchenFloor);

    for (int i = 0; i < kDecors; ++i)
    {
        // The position in this table ties a decor to its upgrade: decor 0 reads mUpgInterior01,
        // decor 2 reads mUpgInterior03. Reordering it would swap the players' purchases.
        static constexpr int TLevelData::*kDecorUpgrades[kDecors] = {
            &TLevelData::mUpgInterior01, &TLevelData::mUpgInterior02, &TLevelData::mUpgInterior03};
        mDecors[i] = room::Decor(interior, kFolder, i, WorkingUpgrade(kDecorUpgrades[i]));
    }

    mFloorDecor =
        Piece(ImageAt(WorkingUpgrade(&TLevelData::mUpgFloorDecor), "restaurants/{world}/interior/floor_decor01",
                      "restaurants/{world}/interior/floor_decor02"));
    SetParams(interior, "floor_decor", *mFloorDecor);

    // One heater level applies to all food holder tables.
    const int heater = WorkingUpgrade(&TLevelData::mUpgHeater);
    for (int i = 0; i < kFoodHolderTables; ++i)
        mFoodHolderTables[i] =
            room::FoodHolderTable(interior, "restaurants/{world}/objects/food_holder_st/", i, heater);

    // Each level other than 0 counts as wide. The same flag picks the picture and the placement
    // entry, so the two cannot disagree.
    const bool wide = WorkingUpgrade(&TLevelData::mUpgVegetPlace) != 0;
    mCentreTable =
        Piece(wide ? "restaurants/{world}/interior/center_table_w2" : "restaurants/{world}/interior/center_table_w1");
    SetParams(interior, wide ? "center_table_w2" : "center_table_w1", *mCentreTable);

    // Only level 1 shows the box; with another level Piece gets null for its picture. The sprite
    // is still placed and listed for the overlay, so the rest of the code needs no special case.
    mFreshBox =
        Piece(WorkingUpgrade(&TLevelData::mUpgMcFreshBox) == 1 ? "restaurants/{world}/interior/fresh_box" : nullptr);
    SetParams(interior, "mc_heart_keep", *mFreshBox);
}

void TLRRoom01::BuildGuestTables(const room::TInterior& interior)
{
    const TUserData* progress = TUserData::GetInstance();
    // The seat count comes from the level's own element, null without progress data, and is the
    // same for each table.
    const int seats = room::SeatCount(progress ? progress->mLevelElement : nullptr, kRoom);
    for (int i = 0; i < kGuestTables; ++i)
        mGuestTables[i] = room::GuestTable(interior, "restaurants/{world}/chairs/table01", i, seats);
}

void TLRRoom01::BuildClosedText(const room::TInterior& interior)
{
    mClosedText = room::ClosedText(interior);
}

void TLRRoom01::UpdateDishOfTheDay()
{
    const TLevelData* record = WorkingRecord();
    // Without a working record the sign counts as having no portions left and shows "off".
    const bool portionsLeft = record && record->mDishDay1Count != 0;
    const TTexturePtr& picture = portionsLeft ? mSignOn : mSignOff;
    // This runs every frame, so the texture is set only when the picture actually changes.
    if (mDishOfTheDay->GetTexture() != picture)
        mDishOfTheDay->SetTexture(picture);
}

void TLRRoom01::HighLight(bool on)
{
    const TLevelData* record = WorkingRecord();
    // The curve starts only on the change from off to on, so repeated calls with true do not
    // restart the blink. The old state must be read here, before the base class gets the new one.
    if (on && !IsHighLighted() && record && record->mDishDay1Count != 0)
        mBlink->Start(false);
    mDishOfTheDayHighlight->SetVisible(on);
    TLRObject::HighLight(on);
}

void TLRRoom01::Update(float seconds)
{
    const TUserData* progress = TUserData::GetInstance();
    // Nothing here hides the sign and text again; once shown they stay for the life of the room.
    if (progress && progress->GetLevelTime() <= 0.0f)
    {
        mClosedSign->SetVisible(true);
        mClosedText->SetVisible(true);
    }
    if (IsHighLighted())
    {
        room::PulseGlow(*mBlink, *mDishOfTheDayHighlight, seconds);
    }
    TEnvObject::Process(seconds);
    // Comes last, so a dish count changed since the previous frame shows in the sign now.
    UpdateDishOfTheDay();
}
