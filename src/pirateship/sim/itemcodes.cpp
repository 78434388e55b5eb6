/*
 * Holds the two lookup tables behind the item codes: which texture draws a code, and which code a
 * guest's order number stands for. Both are fixed data, and neither function changes any state.
 */
#include "pirateship/sim/itemcodes.h"

namespace psitems {

const std::array<TItemPicture, kPictureCount>& ItemPictures()
{
    // Built once on the first call and then shared by reference. The entry count has to match
    // kPictureCount: more entries do not compile, and fewer would leave trailing entries with code
    // 0 and a null texture.
    static const std::array<TItemPicture, kPictureCount> kPictures{{
        {kDirtyGlass, "restaurants/pirate_ship/items/dirty_glass01"},
        {kDirtyPlate, "restaurants/pirate_ship/items/dirty_plate01"},
        {kSnack, "restaurants/pirate_ship/items/snack_bottom01"},
        {kCola, "restaurants/pirate_ship/items/cola01"},
        {kColaIce, "restaurants/pirate_ship/items/cola_ice01"},
        {kCoffee, "restaurants/pirate_ship/items/coffee01"},
        {kDessert, "restaurants/pirate_ship/items/dessert01"},
        {kEmptyGlass, "restaurants/pirate_ship/items/cola_empty"},
        {kLeftRaw, "restaurants/pirate_ship/items/ml_item_raw01"},
        {kRightRaw, "restaurants/pirate_ship/items/mr_item_raw01"},
        {kLeftRaw2, "restaurants/pirate_ship/items/mr_item_raw02"},
        {kLeftBurnt, "restaurants/pirate_ship/items/ml_item_bad01"},
        {kRightBurnt, "restaurants/pirate_ship/items/mr_item_bad01"},
        {kLeftBurnt2, "restaurants/pirate_ship/items/mr_item_bad02"},
        {kPhoto, "restaurants/common/items/photo"},
        {kSalt, "restaurants/common/salt"},
        {kPepper, "restaurants/common/pepper"},
        {kStrainer, "restaurants/common/strainer"},
        {kPaddle, "restaurants/common/paddle"},
        {kPlate, "restaurants/pirate_ship/items/empty_plate01"},
        {kLeftUnit, "restaurants/pirate_ship/items/ml_item01"},
        {kRightUnit, "restaurants/pirate_ship/items/mr_item01"},
        {2 * kRightUnit, "restaurants/pirate_ship/items/mr_item02"},
        {kCentreUnit, "restaurants/pirate_ship/items/mc_item01"},
        {2 * kCentreUnit, "restaurants/pirate_ship/items/mc_item02"},
        {kSauceUnit, "restaurants/pirate_ship/items/souse01"},
        {2 * kSauceUnit, "restaurants/pirate_ship/items/souse02"},
    }};
    return kPictures;
}

int OrderCode(int order)
{
    // The position is the order number less one, so inserting an entry renumbers all orders after
    // it. Dishes are written with their plate: order 25 is 2021100, the second sauce, the second
    // right part, the left part and the plate.
    static constexpr int kOrders[] = {
        kDessert, kCola, kColaIce, kSnack,  100100,  1100100, 2100100, 200100, 1200100,
        2200100,  1100,  1001100,  2001100, 10100,   1010100, 2010100, 20100,  1020100,
        2020100,  11100, 21100,    1011100, 2011100, 1021100, 2021100,
    };
    constexpr int kCount = int(sizeof(kOrders) / sizeof(kOrders[0]));
    // The range is checked before indexing, so 0, negative numbers and 26 give kEmpty.
    return order >= 1 && order <= kCount ? kOrders[order - 1] : kEmpty;
}

} // namespace psitems
