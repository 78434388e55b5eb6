/*
 * Turns the numbers of a guest line into game values, with the world number choosing the table. A
 * type is answered from one array row, while an order id picks a menu line whose product texts are
 * parsed into a TLROrder. The range of second order ids points into the same menus, so it is tied
 * to the order of their lines. Numbers outside the tables give 0, an empty order or false.
 */
#include "restaurant/guests/guestlines.h"

#include <array>
#include <initializer_list>

#include "ox/str.h"
#include "toolkit/gametags.h"

namespace {

constexpr int kFirstWorld = 1;
constexpr int kLastWorld = 6;

// Kinds of types 1 to 5, then the kind of every other type, per world from 1.
constexpr std::array<std::array<int, 6>, 6> kTypeKinds = {{
    {1, 2, 7, 0, 0, 0},
    {1, 2, 7, 8, 0, 0},
    {1, 2, 7, 8, 6, 0},
    {4, 0, 7, 8, 6, 3},
    {4, 5, 1, 8, 6, 3},
    {1, 5, 7, 8, 6, 3},
}};

// One menu line: the products of an order id, at most four.
using MenuLine = std::array<const char*, 4>;

// Order ids from 1, by world from 2.
const std::initializer_list<MenuLine> kLogRideMenu = {
    {"dessert"},
    {"cola"},
    {"cola", "ice"},
    {"snack"},
    {"bread_for_soup", "soup_clam"},
    {"bread_for_soup", "soup_clam", "souse_white"},
    {"bread_for_soup", "soup_clam", "souse_red"},
    {"bread_for_soup", "soup_tomato"},
    {"bread_for_soup", "soup_tomato", "souse_white"},
    {"bread_for_soup", "soup_tomato", "souse_red"},
    {"potato"},
    {"potato", "souse_white"},
    {"potato", "souse_red"},
    {"meat"},
    {"meat", "souse_white"},
    {"meat", "souse_red"},
    {"bread_for_meat", "cutlet"},
    {"bread_for_meat", "cutlet", "souse_white"},
    {"bread_for_meat", "cutlet", "souse_red"},
    {"potato", "meat"},
    {"bread_for_meat", "cutlet", "potato"},
    {"meat", "souse_white", "potato"},
    {"meat", "souse_red", "potato"},
    {"bread_for_meat", "cutlet", "potato", "souse_white"},
    {"bread_for_meat", "cutlet", "potato", "souse_red"},
};

// The position of a line is its id: dessert is 1 and the last line is 17. Inserting a line in the
// middle would give every later id another order.
const std::initializer_list<MenuLine> kHauntedHouseMenu = {
    {"dessert"},
    {"cola"},
    {"cola", "ice"},
    {"snack"},
    {"salad_green"},
    {"salad_red"},
    {"spaghetti"},
    {"spaghetti", "souse_white"},
    {"spaghetti", "souse_red"},
    {"meatballs", "brown_eyes"},
    {"meatballs", "green_eyes"},
    {"meatballs", "brown_eyes", "spaghetti"},
    {"meatballs", "green_eyes", "spaghetti"},
    {"spaghetti", "souse_white", "meatballs", "brown_eyes"},
    {"spaghetti", "souse_white", "meatballs", "green_eyes"},
    {"spaghetti", "souse_red", "meatballs", "brown_eyes"},
    {"spaghetti", "souse_red", "meatballs", "green_eyes"},
};

// Dessert stands last here, as id 17, so the drinks begin at id 1 where the other menus begin them
// at 2; SecondOrderIds depends on this shift.
const std::initializer_list<MenuLine> kSubmarineMenu = {
    {"cola"},
    {"cola", "ice"},
    {"orange_juice"},
    {"green_juice"},
    {"white_bread", "meat"},
    {"white_bread", "meat", "lettuce"},
    {"white_bread", "meat", "tomato"},
    {"white_bread", "ham"},
    {"white_bread", "ham", "lettuce"},
    {"white_bread", "ham", "tomato"},
    {"brown_bread", "meat"},
    {"brown_bread", "meat", "lettuce"},
    {"brown_bread", "meat", "tomato"},
    {"brown_bread", "ham"},
    {"brown_bread", "ham", "lettuce"},
    {"brown_bread", "ham", "tomato"},
    {"dessert"},
};

const std::initializer_list<MenuLine> kTeaTowerMenu = {
    {"dessert"},
    {"cola"},
    {"cola", "ice"},
    {"snack"},
    {"salad_green"},
    {"salad_red"},
    {"rice"},
    {"rice", "souse_white"},
    {"rice", "souse_red"},
    {"meat"},
    {"meat", "souse_white"},
    {"meat", "souse_red"},
    {"diced_pork"},
    {"diced_pork", "souse_white"},
    {"diced_pork", "souse_red"},
    {"kebab"},
    {"kebab", "souse_white"},
    {"kebab", "souse_red"},
    {"rice", "meat"},
    {"rice", "meat", "souse_white"},
    {"rice", "meat", "souse_red"},
    {"rice", "diced_pork"},
    {"rice", "diced_pork", "souse_white"},
    {"rice", "diced_pork", "souse_red"},
    {"rice", "kebab"},
    {"rice", "kebab", "souse_white"},
    {"rice", "kebab", "souse_red"},
};

const std::initializer_list<MenuLine> kGoldMineMenu = {
    {"dessert"},
    {"cola"},
    {"cola", "ice"},
    {"snack"},
    {"biscuit", "souse_white"},
    {"biscuit", "souse_red"},
    {"beans1"},
    {"beans1", "biscuit", "souse_white"},
    {"beans1", "biscuit", "souse_red"},
    {"beans2"},
    {"beans2", "biscuit", "souse_white"},
    {"beans2", "biscuit", "souse_red"},
    {"meat"},
    {"meat", "biscuit", "souse_white"},
    {"meat", "biscuit", "souse_red"},
    {"beans1", "meat"},
    {"beans1", "meat", "biscuit", "souse_white"},
    {"beans1", "meat", "biscuit", "souse_red"},
    {"beans2", "meat"},
    {"beans2", "meat", "biscuit", "souse_white"},
    {"beans2", "meat", "biscuit", "souse_red"},
    {"egg"},
    {"egg", "biscuit", "souse_white"},
    {"egg", "biscuit", "souse_red"},
    {"beans1", "egg"},
    {"beans1", "egg", "biscuit", "souse_white"},
    {"beans1", "egg", "biscuit", "souse_red"},
    {"beans2", "egg"},
    {"beans2", "egg", "biscuit", "souse_white"},
    {"beans2", "egg", "biscuit", "souse_red"},
};

// The address stays valid after the return because the lists, and the arrays behind them, have
// static storage. World 1 has no menu and gives null like an unknown world.
const std::initializer_list<MenuLine>* MenuOf(int world)
{
    switch (world)
    {
    case 2: return &kLogRideMenu;
    case 3: return &kHauntedHouseMenu;
    case 4: return &kSubmarineMenu;
    case 5: return &kTeaTowerMenu;
    case 6: return &kGoldMineMenu;
    default: return nullptr;
    }
}

} // namespace

int ConverCustomerType(int world, int type)
{
    if (world < kFirstWorld || world > kLastWorld)
        return 0;
    const auto& kinds = kTypeKinds[size_t(world - kFirstWorld)];
    // World 4 with type 3 reads index 2 and gives 7, while type 0 or 9 takes the sixth entry, 3.
    return type >= 1 && type <= 5 ? kinds[size_t(type - 1)] : kinds[5];
}

TLROrder ConverCustomerOrder(int world, int id)
{
    TLROrder order;
    const std::initializer_list<MenuLine>* menu = MenuOf(world);
    // id is tested against 1 first, so that a negative one never reaches the cast to size_t. In
    // world 3 ids 1 to 17 pass and 18 returns the empty order.
    if (!menu || id < 1 || size_t(id) > menu->size())
        return order;
    // Places a short line leaves unused are null and are skipped: id 3 in world 2 adds cola and
    // ice and passes over two nulls.
    for (const char* product : menu->begin()[id - 1])
        if (product)
            order.AddToOrder(TTags<eProduct>::parse(VT51::str(product)));
    return order;
}

bool SecondOrderIds(int world, int& low, int& high)
{
    // Worlds 2, 3, 5 and 6 give cola, cola with ice, and snack; world 4 gives cola, cola with ice,
    // and orange_juice. Moving those menu lines means changing these numbers too.
    switch (world)
    {
    case 2:
    case 3:
    case 5:
    case 6:
        low = 2;
        high = 4;
        return true;
    case 4:
        low = 1;
        high = 3;
        return true;
    // low and high keep what the caller had in them, so they may be relied on only after true.
    default: return false;
    }
}
