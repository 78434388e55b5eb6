// The pirate-ship item codes: simple items 2 to 99, the empty plate 100, and dishes, the plate
// plus any of the parts below (one per digit). A dish is taken apart by dividing by the sauce,
// centre, right and left units in that order and subtracting each part found.
#pragma once

#include <array>

namespace psitems {

constexpr int kEmpty = 0;
// What a guest ready to pay asks for: the heroine takes the money by tapping, not by serving.
constexpr int kPayment = 1;
constexpr int kDirtyGlass = 2;
constexpr int kDirtyPlate = 3;
constexpr int kSnack = 4;
constexpr int kCola = 5;
constexpr int kColaIce = 6;
constexpr int kCoffee = 7;
constexpr int kDessert = 9;
constexpr int kEmptyGlass = 10;
constexpr int kLeftRaw = 12;
constexpr int kRightRaw = 15;
constexpr int kLeftRaw2 = 16;
constexpr int kLeftBurnt = 19;
constexpr int kRightBurnt = 22;
constexpr int kLeftBurnt2 = 23;
constexpr int kPhoto = 36;
constexpr int kSalt = 50;
constexpr int kPepper = 51;
constexpr int kStrainer = 52;
constexpr int kPaddle = 53;
constexpr int kPlate = 100;

// The units of the dish digits: left part (1000), right part (10000 or 20000), centre part
// (100000 or 200000), sauce (1000000 or 2000000).
constexpr int kLeftUnit = 1000;
constexpr int kRightUnit = 10000;
constexpr int kCentreUnit = 100000;
constexpr int kSauceUnit = 1000000;

struct TItemPicture
{
    int code;
    const char* texture;
};

// Every code with a picture: the simple items, the plate and the dish parts (27).
constexpr int kPictureCount = 27;
const std::array<TItemPicture, kPictureCount>& ItemPictures();

// The item code of a guest's order number 1 to 25 of a level file; 0 (no order) for any other.
int OrderCode(int order);

} // namespace psitems
