#include "shop/room.h"

#include <iterator>

using namespace VT51;

namespace {

using P = TSHRoomPieces;

// The pieces, by the interior element that places them. Only the first world's own pieces spell
// its folder; "{world}" in the others names that folder too when its room is built.
constexpr P::TPiece kCentreTable = {"center_table01", "restaurants/{world}/interior/center_table01", P::kShowAlways,
                                    true};
// The centre table's top (the whole centre table of worlds 2 to 6) as the next level has it: the
// narrow one, or the wide one once its second place is there.
constexpr P::TPiece kNarrowCentreTable = {"center_table_w1", "restaurants/{world}/interior/center_table_w1",
                                          P::kShowOnePlace, true};
constexpr P::TPiece kWideCentreTable = {"center_table_w2", "restaurants/{world}/interior/center_table_w2",
                                        P::kShowTwoPlaces, true};
// The fresh box the next level has, where its room stands it.
constexpr P::TPiece kFreshBox = {"mc_heart_keep", "restaurants/{world}/interior/fresh_box", P::kShowFreshBox, true};
constexpr P::TPiece kRightTable = {"right_table_raw01", "restaurants/{world}/interior/right_table_raw", P::kShowAlways,
                                   true};
constexpr P::TPiece kGuestTable1 = {"customer_table01", "restaurants/{world}/chairs/table01", P::kShowGuestTable1,
                                    true};
constexpr P::TPiece kGuestTable2 = {"customer_table02", "restaurants/{world}/chairs/table01", P::kShowGuestTable2,
                                    true};
constexpr P::TPiece kGuestTable3 = {"customer_table03", "restaurants/{world}/chairs/table01", P::kShowGuestTable3,
                                    true};
constexpr P::TPiece kGreenBin = {"greenbin", "restaurants/{world}/interior/greenbin01", P::kShowAlways, true};
// The sign shows its switched-off look where the lit one stands in a level.
constexpr P::TPiece kSign = {"dish_of_the_day_on", "restaurants/{world}/interior/dish_of_the_day_off", P::kShowAlways,
                             true};
constexpr P::TPiece kCounter = {"counter1", "restaurants/{world}/interior/counter1", P::kShowAlways, true};
constexpr P::TPiece kTrashCover = {"trashbin_over", "restaurants/pirate_ship/interior/trashbin_over", P::kShowAlways,
                                   false};
// The restaurant's trash bin front, which its level draws over the bin.
constexpr P::TPiece kWorldTrashCover = {"trashbin_over", "restaurants/{world}/interior/trashbin_over", P::kShowAlways,
                                        true};
constexpr P::TPiece kLeftTable = {"left_table_raw01", "restaurants/pirate_ship/interior/left_table_raw", P::kShowAlways,
                                  true};
// The restaurant's kitchen work table under the sources, as its level draws it.
constexpr P::TPiece kWorldLeftTable = {"left_table_raw01", "restaurants/{world}/interior/left_table_raw",
                                       P::kShowAlways, true};
constexpr P::TPiece kBorderBottom = {"shop_border_bottom", "shop/border_bottom", P::kShowAlways, false};
constexpr P::TPiece kBorderTop = {"shop_border_top", "shop/border_top", P::kShowAlways, false};
constexpr P::TPiece kBorderLeft = {"shop_border_left", "shop/border_left", P::kShowAlways, false};
constexpr P::TPiece kBorderRight = {"shop_border_right", "shop/border_right", P::kShowAlways, false};

// Each room's pieces in the order they join the overlay: pieces on one layer draw in it. The
// rooms have what their levels' rooms have: the drive-up window's shutters come with the window
// (the preview builds it), and no level has a second right work table. The log ride's room is
// the other worlds': its cook is the preview's, as the level builds her.
constexpr P::TPiece kPirateShipPieces[] = {kCentreTable,  kNarrowCentreTable, kWideCentreTable, kRightTable,
                                           kGuestTable1,  kGuestTable2,       kGuestTable3,     kGreenBin,
                                           kSign,         kTrashCover,        kCounter,         kLeftTable,
                                           kBorderBottom, kBorderTop,         kBorderLeft,      kBorderRight};
constexpr P::TPiece kWorldPieces[] = {
    kNarrowCentreTable, kWideCentreTable, kFreshBox,   kRightTable,      kGuestTable1, kGuestTable2,
    kGuestTable3,       kGreenBin,        kSign,       kWorldTrashCover, kCounter,     kWorldLeftTable,
    kBorderBottom,      kBorderTop,       kBorderLeft, kBorderRight};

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

TSHRestaurantRoom::TSHRestaurantRoom(const TSHRoomPieces::TPiece* pieces, int count, const char* name)
    : mTable(pieces), mTableSize(count), mName(name)
{
}

void TSHRestaurantRoom::Init()
{
    mPieces.Build(kWorldInterior, mName, mTable, mTableSize);
}

TSHRoom02::TSHRoom02() : TSHRestaurantRoom(kWorldPieces, int(std::size(kWorldPieces)), "shop room")
{
    Init();
}

TSHRoomLogRide::TSHRoomLogRide() : TSHRestaurantRoom(kWorldPieces, int(std::size(kWorldPieces)), "shop room (log ride)")
{
    Init();
}
