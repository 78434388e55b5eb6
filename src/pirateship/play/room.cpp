/*
 * Builds the room's sprites once, from the interior file and the working record's upgrades, and
 * then changes only what can vary during a shift. Construction runs Init, sets the sign's picture
 * and hands the sprites to the overlay; the destructor takes the same sprites out again through
 * the same walk. Update is the per-frame path: it reveals the closed sign, pulses the glow and
 * lets the sign follow the portions left. The members set by Init are used without null checks
 * afterwards, so Init must come first.
 */
#include "pirateship/play/room.h"

#include "ox/xml.h"
#include "progress/userdata.h"
#include "progress/workingrecord.h"
#include "toolkit/fxsupport.h"
#include "toolkit/rollercoaster.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr const char* kRoom = "TPSRoom01";
constexpr const char* kRoomInteriorFile = "config/pirate_ship/interior.xml";
constexpr const char* kInterior = "restaurants/pirate_ship/interior/";
// Used both to place the sign and to test whether the file has a place for it, so the two cannot
// drift apart.
constexpr const char* kSignElement = "dish_of_the_day_on";
constexpr const char* kSignOn = "restaurants/pirate_ship/interior/dish_of_the_day_on";
constexpr const char* kSignOff = "restaurants/pirate_ship/interior/dish_of_the_day_off";
// What the counter shows once a second counter is bought: nothing.
constexpr const char* kEmptyPicture = "ui/empty1";

using progress::WorkingRecord;
using progress::WorkingUpgrade;

// Joins folder and name: "greenbin01" gives "restaurants/pirate_ship/interior/greenbin01". The
// result is a temporary, so a c_str() taken from it is valid only until the end of the full
// expression that makes the call.
std::string InteriorPicture(const char* name)
{
    return std::string(kInterior) + name;
}

} // namespace

TPSRoom01::TPSRoom01()
{
    mBlink = room::BlinkCurve();
    // Init is virtual, but called from a constructor it runs this class's version, not an override
    // further down.
    Init();
    UpdateDishOfTheDay();
    // Without an overlay the room is still built, only not shown. The re-sort is asked for once,
    // after the last sprite is in.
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

// Construction and destruction both walk this one list, so a sprite added to it is put in the
// overlay and also removed. A new piece that goes straight into the overlay belongs here.
template <class Visit>
void TPSRoom01::ForEachOverlaySprite(Visit visit)
{
    for (const TSpritePtr* sprite :
         {&mFloor, &mWall, &mCentreTable, &mCentreTableTop, &mRightRawTable, &mLeftRawTable, &mCounter, &mKitchenFloor,
          &mFloorDecor, &mDecors[0], &mDecors[1], &mDecors[2], &mClosedSign})
        visit(*sprite);
    // The text has a different pointer type from the other pieces. The cast gives a temporary that
    // shares ownership, so a visitor must not keep a reference to it.
    visit(std::static_pointer_cast<TSprite>(mClosedText));
    for (const TSpritePtr* sprite : {&mFoodHolderTables[0], &mFoodHolderTables[1], &mGuestTables[0], &mGuestTables[1],
                                     &mGuestTables[2], &mGreenBin, &mDishOfTheDay, &mTrashbinFront})
        visit(*sprite);
}

void TPSRoom01::Init()
{
    const room::TInterior interior = room::Interior(kRoomInteriorFile, kRoom, true, true);
    BuildFixedPieces(interior);
    BuildUpgrades(interior);
    BuildGuestTables(interior);
    mClosedText = room::ClosedText(interior);
}

void TPSRoom01::BuildFixedPieces(const room::TInterior& interior)
{
    // Upgrade levels count from 0 and pictures from 1: level 0 gives "wall01", level 2 gives
    // "wall03". The zero is a fixed character, so level 9 would ask for "wall010".
    const str wall =
        str::getFormatted("restaurants/pirate_ship/interior/wall0%d", WorkingUpgrade(&TLevelData::mUpgWall) + 1);
    mWall = room::PlacedPiece(interior, "wall", wall.get_utf8());
    const str floor =
        str::getFormatted("restaurants/pirate_ship/interior/floor0%d", WorkingUpgrade(&TLevelData::mUpgFloor) + 1);
    mFloor = room::PlacedPiece(interior, "floor", floor.get_utf8());
    mGreenBin = room::PlacedPiece(interior, "greenbin", InteriorPicture("greenbin01").c_str());
    mTrashbinFront = room::PlacedPiece(interior, "trashbin_over", InteriorPicture("trashbin_over").c_str());

    // Both sign pictures are looked up once: the sign switches between them every frame.
    mSignOn = fx::Texture(kSignOn);
    mSignOff = fx::Texture(kSignOff);
    mDishOfTheDay = room::PlacedPiece(interior, kSignElement, kSignOn);
    // The element is null-checked before the lookup. The glow below is made even when this is
    // false, because HighLight uses it without a check.
    mSignPlaced = interior.element && interior.element->FirstChildElement(kSignElement);
    mSignGlow = room::SignGlow(*mDishOfTheDay, mSignOn);

    mCentreTable = room::PlacedPiece(interior, "center_table01", InteriorPicture("center_table01").c_str());
    // Level 0 takes the "center_table_w1" top, any higher level "center_table_w2"; each has its
    // own place in the file.
    const bool twoPlaces = WorkingUpgrade(&TLevelData::mUpgVegetPlace) > 0;
    mCentreTableTop = twoPlaces
                          ? room::PlacedPiece(interior, "center_table_w2", InteriorPicture("center_table_w2").c_str())
                          : room::PlacedPiece(interior, "center_table_w1", InteriorPicture("center_table_w1").c_str());
    mRightRawTable = room::PlacedPiece(interior, "right_table_raw01", InteriorPicture("right_table_raw").c_str());
    mLeftRawTable = room::PlacedPiece(interior, "left_table_raw01", InteriorPicture("left_table_raw").c_str());
    mClosedSign = room::PlacedPiece(interior, "closed_rest", InteriorPicture("closed_rest").c_str());
    mClosedSign->SetVisible(false);
    // A count of 0 or 1 shows the counter, 2 or more the empty picture. That sprite is still
    // created and placed, so the overlay walk finds a piece in mCounter either way.
    if (WorkingUpgrade(&TLevelData::mCounters) > 1)
    {
        mCounter = room::Piece(kEmptyPicture, false);
        room::Place(interior, "counter1", *mCounter);
    }
    else
        mCounter = room::PlacedPiece(interior, "counter1", InteriorPicture("counter1").c_str());
}

void TPSRoom01::BuildUpgrades(const room::TInterior& interior)
{
    mKitchenFloor = room::PlacedPiece(interior, "floor_kitchen",
                                      room::ImageAt(WorkingUpgrade(&TLevelData::mUpgFloorKitchen),
                                                    "restaurants/pirate_ship/interior/floor_kitchen01",
                                                    "restaurants/pirate_ship/interior/floor_kitchen02"));
    mFloorDecor = room::PlacedPiece(interior, "floor_decor",
                                    room::ImageAt(WorkingUpgrade(&TLevelData::mUpgFloorDecor),
                                                  "restaurants/pirate_ship/interior/floor_decor01",
                                                  "restaurants/pirate_ship/interior/floor_decor02"));
    // The position in this table is the decoration's index: mDecors[1] follows mUpgInterior02.
    // Reordering the entries would give decorations each other's upgrade levels.
    static constexpr int TLevelData::*kDecorUpgrades[room::kDecors] = {
        &TLevelData::mUpgInterior01, &TLevelData::mUpgInterior02, &TLevelData::mUpgInterior03};
    for (int i = 0; i < room::kDecors; ++i)
        mDecors[i] = room::Decor(interior, kInterior, i, WorkingUpgrade(kDecorUpgrades[i]));
    const int heater = WorkingUpgrade(&TLevelData::mUpgHeater);
    for (int i = 0; i < room::kFoodHolderTables; ++i)
        mFoodHolderTables[i] =
            room::FoodHolderTable(interior, "restaurants/pirate_ship/objects/food_holder_st/", i, heater);
}

void TPSRoom01::BuildGuestTables(const room::TInterior& interior)
{
    const TUserData* progress = TUserData::GetInstance();
    // Without user data a null level element is passed on, so SeatCount has to cope with null.
    const int seats = room::SeatCount(progress ? progress->mLevelElement : nullptr, kRoom);
    for (int i = 0; i < room::kGuestTables; ++i)
        mGuestTables[i] = room::GuestTable(interior, "restaurants/pirate_ship/chairs/table01", i, seats);
}

void TPSRoom01::UpdateDishOfTheDay()
{
    // Without its place the sign stays out of the room, lit or not.
    if (!mSignPlaced)
        return;
    const TLevelData* record = WorkingRecord();
    // Any count other than 0 lights the sign: 3 is lit, 0 is unlit, and so would -1 be lit.
    // Without a record it is unlit.
    const bool portionsLeft = record && record->mDishDay1Count != 0;
    const TTexturePtr& picture = portionsLeft ? mSignOn : mSignOff;
    // This runs every frame, so the texture is set only when it differs from the one showing.
    if (mDishOfTheDay->GetTexture() != picture)
        mDishOfTheDay->SetTexture(picture);
    if (!portionsLeft)
        mSignGlow->SetVisible(false);
}

void TPSRoom01::HighLight(bool on)
{
    // A request for a glow is dropped when the sign has no place, which also keeps Update from
    // pulsing it.
    mGlowing = on && mSignPlaced;
    mSignGlow->SetVisible(mGlowing);
}

void TPSRoom01::Update(float dt)
{
    const TUserData* progress = TUserData::GetInstance();
    // Exactly 0 already counts as closed. Nothing here hides the sign or its text again, so once
    // shown they stay for this room's life.
    if (progress && progress->GetLevelTime() <= 0.0f)
    {
        mClosedSign->SetVisible(true);
        mClosedText->SetVisible(true);
    }
    if (mGlowing)
        room::PulseGlow(*mBlink, *mSignGlow, dt);
    TEnvObject::Process(dt);
    // Comes after the pulse, so a placed sign without portions ends the frame with its glow
    // hidden, whatever the pulse did to it.
    UpdateDishOfTheDay();
}
