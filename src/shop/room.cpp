#include "shop/room.h"

#include <iterator>

using namespace VT51;

namespace {

using P = TSHRoomPieces;

// Each table is in the order the pieces join the overlay: pieces on one layer draw in it.
const P::sPiece kPirateShipPieces[] = {
    {"center_table01", "restaurants/pirate_ship/interior/center_table01", P::SHOW_ALWAYS, true},
    {"right_table_raw01", "restaurants/pirate_ship/interior/right_table_raw", P::SHOW_ALWAYS, true},
    {"right_table_raw02", "restaurants/pirate_ship/interior/right_table_raw", P::SHOW_SECOND_RIGHT_TABLE, true},
    {"customer_table01", "restaurants/pirate_ship/chairs/table01", P::SHOW_GUEST_TABLE_1, true},
    {"customer_table02", "restaurants/pirate_ship/chairs/table01", P::SHOW_GUEST_TABLE_2, true},
    {"customer_table03", "restaurants/pirate_ship/chairs/table01", P::SHOW_GUEST_TABLE_3, true},
    {"greenbin", "restaurants/pirate_ship/interior/greenbin01", P::SHOW_ALWAYS, true},
    // The sign shows its switched-off look where the lit one stands in a level.
    {"dish_of_the_day_on", "restaurants/pirate_ship/interior/dish_of_the_day_off", P::SHOW_ALWAYS, true},
    {"trashbin_over", "restaurants/pirate_ship/interior/trashbin_over", P::SHOW_ALWAYS, false},
    {"shutters", "restaurants/pirate_ship/interior/shutters", P::SHOW_SHUTTERS, false},
    {"counter1", "restaurants/pirate_ship/interior/counter1", P::SHOW_ALWAYS, true},
    {"left_table_raw01", "restaurants/pirate_ship/interior/left_table_raw", P::SHOW_ALWAYS, true},
    {"shop_border_bottom", "shop/border_bottom", P::SHOW_ALWAYS, false},
    {"shop_border_top", "shop/border_top", P::SHOW_ALWAYS, false},
    {"shop_border_left", "shop/border_left", P::SHOW_ALWAYS, false},
    {"shop_border_right", "shop/border_right", P::SHOW_ALWAYS, false},
};

const P::sPiece kWorldPieces[] = {
    {"center_table01", "restaurants/{world}/interior/center_table01", P::SHOW_ALWAYS, true},
    {"right_table_raw01", "restaurants/{world}/interior/right_table_raw", P::SHOW_ALWAYS, true},
    {"customer_table01", "restaurants/{world}/chairs/table01", P::SHOW_GUEST_TABLE_1, true},
    {"customer_table02", "restaurants/{world}/chairs/table01", P::SHOW_GUEST_TABLE_2, true},
    {"customer_table03", "restaurants/{world}/chairs/table01", P::SHOW_GUEST_TABLE_3, true},
    {"greenbin", "restaurants/{world}/interior/greenbin01", P::SHOW_ALWAYS, true},
    {"dish_of_the_day_on", "restaurants/{world}/interior/dish_of_the_day_off", P::SHOW_ALWAYS, true},
    {"counter1", "restaurants/{world}/interior/counter1", P::SHOW_ALWAYS, true},
    {"shop_border_bottom", "shop/border_bottom", P::SHOW_ALWAYS, false},
    {"shop_border_top", "shop/border_top", P::SHOW_ALWAYS, false},
    {"shop_border_left", "shop/border_left", P::SHOW_ALWAYS, false},
    {"shop_border_right", "shop/border_right", P::SHOW_ALWAYS, false},
};

// The log ride's room adds the second raw table and the grandma, who joins the overlay last.
const P::sPiece kLogRidePieces[] = {
    {"center_table01", "restaurants/{world}/interior/center_table01", P::SHOW_ALWAYS, true},
    {"right_table_raw01", "restaurants/{world}/interior/right_table_raw", P::SHOW_ALWAYS, true},
    {"right_table_raw02", "restaurants/{world}/interior/right_table_raw", P::SHOW_SECOND_RIGHT_TABLE, true},
    {"customer_table01", "restaurants/{world}/chairs/table01", P::SHOW_GUEST_TABLE_1, true},
    {"customer_table02", "restaurants/{world}/chairs/table01", P::SHOW_GUEST_TABLE_2, true},
    {"customer_table03", "restaurants/{world}/chairs/table01", P::SHOW_GUEST_TABLE_3, true},
    {"greenbin", "restaurants/{world}/interior/greenbin01", P::SHOW_ALWAYS, true},
    {"dish_of_the_day_on", "restaurants/{world}/interior/dish_of_the_day_off", P::SHOW_ALWAYS, true},
    {"counter1", "restaurants/{world}/interior/counter1", P::SHOW_ALWAYS, true},
    {"shop_border_bottom", "shop/border_bottom", P::SHOW_ALWAYS, false},
    {"shop_border_top", "shop/border_top", P::SHOW_ALWAYS, false},
    {"shop_border_left", "shop/border_left", P::SHOW_ALWAYS, false},
    {"shop_border_right", "shop/border_right", P::SHOW_ALWAYS, false},
    {"granny", "shop/{world}/objects/morva/granny", P::SHOW_ALWAYS, true},
};

constexpr const char* kPirateShipInterior = "config/pirate_ship/interior.xml";
constexpr const char* kWorldInterior = "config/{world}/interior.xml";

} // namespace

TSHRoom01::TSHRoom01()
{
    TSHRoom01::Init();
}

void TSHRoom01::Init()
{
    mPieces.Build(kPirateShipInterior, "shop room", kPirateShipPieces, int(std::size(kPirateShipPieces)));
}

TSHRestaurantRoom::TSHRestaurantRoom(const TSHRoomPieces::sPiece* pieces, int count, const char* name)
    : mTable(pieces)
    , mTableSize(count)
    , mName(name)
{
}

void TSHRestaurantRoom::Init()
{
    mPieces.Build(kWorldInterior, mName, mTable, mTableSize);
}

TSHRoom02::TSHRoom02()
    : TSHRestaurantRoom(kWorldPieces, int(std::size(kWorldPieces)), "shop room")
{
    Init();
}

TSHRoomLogRide::TSHRoomLogRide()
    : TSHRestaurantRoom(kLogRidePieces, int(std::size(kLogRidePieces)), "shop room (log ride)")
{
    Init();
}
