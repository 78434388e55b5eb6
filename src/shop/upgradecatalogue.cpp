#include "shop/upgradecatalogue.h"

#include <array>
#include <initializer_list>
#include <string>

#include "shop/roomlooks.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace shop_catalogue {

namespace {

constexpr const char* kEmpty = room_looks::kNoLook;
constexpr const char* kWorldMark = "{world}";

// A look placed by the shop file, not by the interior file.
constexpr const char* kShopFilePlace = "";

struct TRow
{
    const char* tag;
    const char* base;
    const char* upgrade; // also the blink look, unless a world says otherwise
    const char* icon;
    // The interior child that places the thing in the level, and so the look in the shop.
    const char* place = kShopFilePlace;
};

// The rows every world shares, by id.
constexpr TRow kCommon[TSHUpgrades::kCount] = {
    {"ketta_speed_up", "shop/common/objects/ketta/upg01", "shop/common/objects/ketta/upg02",
     "shop/common/icons/ketta/upg02"},
    {"morva_speed_up", "shop/{world}/objects/morva/upg01", "shop/{world}/objects/morva/upg02",
     "shop/{world}/icons/morva/upg02"},
    {"coffee_power_up", "shop/{world}/objects/coffee_st/upg02", "shop/{world}/objects/coffee_st/upg03",
     "shop/{world}/icons/coffee_st/upg02"},
    // The room draws the narrow table the level has; the look is the wide one, where the level
    // stands it.
    {"mc_two_places", kEmpty, "restaurants/{world}/interior/center_table_w2", "shop/{world}/icons/main_center/upg02",
     "center_table_w2"},
    {"ml_double", kEmpty, kEmpty, kEmpty},
    {"ml_speed_up", kEmpty, kEmpty, kEmpty},
    {"mr_double", "shop/{world}/objects/main_right/upg01", "shop/{world}/objects/main_right/upg02",
     "shop/{world}/icons/main_right/upg02"},
    {"mr_triple", "shop/{world}/objects/main_right/upg02", "shop/{world}/objects/main_right/upg03",
     "shop/{world}/icons/main_right/upg03"},
    {"mr_speed_up", "shop/{world}/objects/main_right/upg03", "shop/{world}/objects/main_right/upg04",
     "shop/{world}/icons/main_right/upg04"},
    {"counters", kEmpty, kEmpty, kEmpty},
    {"jukebox", kEmpty, "shop/{world}/objects/jukebox/jukebox01", "shop/{world}/icons/jukebox/upg01"},
    {"chili", kEmpty, "restaurants/{world}/objects/chili_st/chili_st", "shop/{world}/icons/chili_st/upg01"},
    {"coffee", kEmpty, "shop/{world}/objects/coffee_st/upg02", "shop/{world}/icons/coffee_st/upg01"},
    {"floor", "restaurants/{world}/interior/floor01", "restaurants/{world}/interior/floor01",
     "shop/{world}/icons/interior/floor"},
    {"floor1", kEmpty, "restaurants/{world}/interior/floor02", "shop/{world}/icons/interior/floor01"},
    {"floor2", kEmpty, "restaurants/{world}/interior/floor03", "shop/{world}/icons/interior/floor02"},
    {"wall", "restaurants/{world}/interior/wall01", "restaurants/{world}/interior/wall01",
     "shop/{world}/icons/interior/wall"},
    {"wall1", kEmpty, "restaurants/{world}/interior/wall02", "shop/{world}/icons/interior/wall01"},
    {"wall2", kEmpty, "restaurants/{world}/interior/wall03", "shop/{world}/icons/interior/wall02"},
    {"floor_kitchen", kEmpty, kEmpty, "shop/{world}/icons/interior/floor_kitchen"},
    {"floor_kitchen1", kEmpty, "restaurants/{world}/interior/floor_kitchen01",
     "shop/{world}/icons/interior/floor_kitchen01"},
    {"floor_kitchen2", kEmpty, "restaurants/{world}/interior/floor_kitchen02",
     "shop/{world}/icons/interior/floor_kitchen02"},
    {"floor_decor", kEmpty, kEmpty, "shop/{world}/icons/interior/floor_decor"},
    {"floor_decor1", kEmpty, "restaurants/{world}/interior/floor_decor01", "shop/{world}/icons/interior/floor_decor01"},
    {"floor_decor2", kEmpty, "restaurants/{world}/interior/floor_decor02", "shop/{world}/icons/interior/floor_decor02"},
    {"chili_power_up", "restaurants/{world}/objects/chili_st/chili_st",
     "restaurants/{world}/objects/chili_st/chili_st02", "shop/{world}/icons/chili_st/upg02"},
    {"jukebox_power_up", "shop/{world}/objects/jukebox/jukebox01", "shop/{world}/objects/jukebox/jukebox02",
     "shop/{world}/icons/jukebox/upg02"},
    {"meat_grinder_speed", kEmpty, kEmpty, kEmpty},
    {"meat_grinder_plate", kEmpty, kEmpty, kEmpty},
    {"heater_two_places", kEmpty, "shop/{world}/objects/food_holder_st/food_holder02",
     "shop/{world}/icons/food_holder_st/upg02"},
    {"apprentice_time", "shop/common/objects/apprentice/upg01", "shop/common/objects/apprentice/upg02",
     "shop/common/icons/apprentice/upg02"},
    {"heater", kEmpty, "shop/{world}/objects/food_holder_st/food_holder01", "shop/{world}/icons/food_holder_st/upg01"},
    {"mc_fresh_box", kEmpty, kEmpty, "shop/{world}/icons/main_center/upg03"},
    {"mc_heart_keep", kEmpty, "restaurants/{world}/interior/fresh_box", "shop/{world}/icons/main_center/upg04",
     "mc_heart_keep"},
    {"stove_safe_flames", "shop/{world}/objects/main_right/upg04", "shop/{world}/objects/main_right/upg05",
     "shop/{world}/icons/main_right/upg05"},
    {"mr_bakeware", "restaurants/{world}/objects/main_right/bakeware01",
     "restaurants/{world}/objects/main_right/bakeware02", "shop/{world}/icons/main_right/bakeware"},
    {"ketta_juggler", "shop/common/objects/ketta/upg01", "shop/common/objects/ketta/upg02",
     "shop/common/icons/ketta/upg01"},
    // The preview stands the cola machines the level has: the cola's looks show only the steps.
    {"cola_double", kEmpty, "shop/{world}/objects/cola_st/cola02", "shop/{world}/icons/cola_st/cola02"},
    {"interior01", kEmpty, kEmpty, "shop/{world}/icons/interior/decor100"},
    {"interior01_1", kEmpty, "restaurants/{world}/interior/decor101", "shop/{world}/icons/interior/decor101"},
    {"interior01_2", kEmpty, "restaurants/{world}/interior/decor102", "shop/{world}/icons/interior/decor102"},
    {"interior02", kEmpty, kEmpty, "shop/{world}/icons/interior/decor200"},
    {"interior02_1", kEmpty, "restaurants/{world}/interior/decor201", "shop/{world}/icons/interior/decor201"},
    {"interior02_2", kEmpty, "restaurants/{world}/interior/decor202", "shop/{world}/icons/interior/decor202"},
    {"interior03", kEmpty, kEmpty, "shop/{world}/icons/interior/decor300"},
    {"interior03_1", kEmpty, "restaurants/{world}/interior/decor301", "shop/{world}/icons/interior/decor301"},
    {"interior03_2", kEmpty, "restaurants/{world}/interior/decor302", "shop/{world}/icons/interior/decor302"},
    {"cola_speed_up", kEmpty, "shop/{world}/objects/cola_st/cola03", "shop/{world}/icons/cola_st/cola03"},
};

// One world's change to one id; a null name keeps the common one. A new upgrade look is the new
// blink look too, unless the blink is given.
struct TDifference
{
    int id;
    const char* base;
    const char* blink;
    const char* upgrade;
    const char* icon;
    const char* place = nullptr;
};

using TDifferences = std::initializer_list<TDifference>;

// The differences of the worlds that have them, in the order they apply.
const TDifferences kWorld1 = {
    {4, "shop/{world}/objects/main_left/upg01", nullptr, "shop/{world}/objects/main_left/upg02",
     "shop/{world}/icons/main_left/upg02"},
    {5, "shop/{world}/objects/main_left/upg02", nullptr, "shop/{world}/objects/main_left/upg03",
     "shop/{world}/icons/main_left/upg03"},
    {6, kEmpty, nullptr, kEmpty, nullptr},
    {7, kEmpty, nullptr, kEmpty, nullptr},
    {8, kEmpty, nullptr, kEmpty, nullptr},
    {10, nullptr, nullptr, kEmpty, kEmpty},
    {11, nullptr, nullptr, kEmpty, "shop/common/icons/chili_st/upg01"},
    {25, kEmpty, nullptr, kEmpty, "shop/common/icons/chili_st/upg02"},
    {26, kEmpty, nullptr, kEmpty, "shop/common/icons/jukebox/upg02"},
    // The boxes under the cook's places (freshboxes.h places them).
    {32, nullptr, nullptr, "restaurants/{world}/objects/main_center/fresh_box01", nullptr},
    {33, nullptr, nullptr, "restaurants/{world}/objects/main_center/fresh_box01", nullptr, kShopFilePlace},
    {34, "shop/{world}/objects/main_left/upg03", nullptr, "shop/{world}/objects/main_left/upg04",
     "shop/{world}/icons/main_left/bakeware"},
    // The ship's preview has no cola station of its own: the looks show the first and the second.
    {37, "shop/{world}/objects/cola_st/cola01", nullptr, nullptr, nullptr},
    {47, "shop/{world}/objects/cola_st/cola02", nullptr, nullptr, nullptr},
};
const TDifferences kPrimus = {
    {3, "shop/{world}/objects/primus/primus01", nullptr, "shop/{world}/objects/primus/primus02", nullptr,
     kShopFilePlace},
};
// Every level of the log ride has the chopper and its tray: the room shows them before they are
// upgraded.
const TDifferences kWorld2 = {
    {27, "shop/{world}/objects/meat_chopper/chopper_upg01", nullptr, "shop/{world}/objects/meat_chopper/chopper_upg02",
     "shop/{world}/icons/meat_chopper/chopper_upg02"},
    {28, "shop/{world}/objects/meat_chopper/place_upg01", nullptr, "shop/{world}/objects/meat_chopper/place_upg02",
     "shop/{world}/icons/meat_chopper/place_upg02"},
};
// The holders' tables, where the level stands them (the preview builds the holders on them).
const TDifferences kRestaurantFoodHolder = {
    {29, nullptr, nullptr, "restaurants/{world}/objects/food_holder_st/food_holder02", nullptr, "food_holder_table02"},
    {31, nullptr, nullptr, "restaurants/{world}/objects/food_holder_st/food_holder01", nullptr, "food_holder_table01"},
};
const TDifferences kWorld6 = {
    {29, nullptr, nullptr, "shop/{world}/objects/food_holder/food_holder02", nullptr},
    {31, nullptr, nullptr, "shop/{world}/objects/food_holder/food_holder01", nullptr},
};
const TDifferences kWorlds3And4 = {
    {4, nullptr, nullptr, "shop/{world}/objects/main_right/upg02", "shop/{world}/icons/main_right/upg02"},
    {5, nullptr, nullptr, "shop/{world}/objects/main_right/upg03", "shop/{world}/icons/main_right/upg03"},
    {34, nullptr, nullptr, nullptr, "shop/{world}/icons/main_right/bakeware"},
};
// The tree tops' walls are the common ones, the pictures its levels draw (the asset pack has no
// wall pictures of the shop's own for this world).
const TDifferences kWorld5 = {
    {4, nullptr, "shop/{world}/objects/main_left/upg02", "shop/{world}/objects/main_right/upg02",
     "shop/{world}/icons/main_right/upg02"},
    {5, nullptr, "shop/{world}/objects/main_left/upg03", "shop/{world}/objects/main_right/upg03",
     "shop/{world}/icons/main_right/upg03"},
    {27, "shop/{world}/objects/meat_chopper/chopper_upg01", nullptr, "shop/{world}/objects/meat_chopper/chopper_upg02",
     "shop/{world}/icons/meat_chopper/chopper_upg02"},
    {28, "shop/{world}/objects/meat_chopper/place_upg01", nullptr, "shop/{world}/objects/meat_chopper/place_upg02",
     "shop/{world}/icons/meat_chopper/place_upg02"},
    {35, nullptr, nullptr, nullptr, "shop/{world}/icons/main_left/bakeware"},
};

void Apply(TWorldRows& rows, const TDifferences& differences)
{
    for (const TDifference& d : differences)
    {
        if (d.base)
            rows.base[d.id] = d.base;
        if (d.upgrade)
            rows.upgrade[d.id] = rows.blink[d.id] = d.upgrade;
        if (d.blink)
            rows.blink[d.id] = d.blink;
        if (d.icon)
            rows.icon[d.id] = d.icon;
        if (d.place)
            rows.place[d.id] = d.place;
    }
}

str SpellFolder(const str& name, const std::string& folder)
{
    std::string text = name.get_utf8();
    const std::string mark = kWorldMark;
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.replace(at, mark.size(), folder);
    return str(text.c_str());
}

TWorldRows BuildWorld(int world)
{
    TWorldRows rows;
    for (int id = 0; id < TSHUpgrades::kCount; ++id)
    {
        rows.xmlTag[id] = kCommon[id].tag;
        rows.base[id] = kCommon[id].base;
        rows.blink[id] = rows.upgrade[id] = kCommon[id].upgrade;
        rows.icon[id] = kCommon[id].icon;
        rows.place[id] = kCommon[id].place;
    }
    switch (world)
    {
    case 1: Apply(rows, kWorld1); break;
    case 2:
        Apply(rows, kPrimus);
        Apply(rows, kWorld2);
        Apply(rows, kRestaurantFoodHolder);
        break;
    case 3:
    case 4: Apply(rows, kWorlds3And4); break;
    case 5:
        Apply(rows, kRestaurantFoodHolder);
        Apply(rows, kWorld5);
        break;
    case 6:
        Apply(rows, kPrimus);
        Apply(rows, kWorld6);
        break;
    default: break;
    }
    // Icons name their folder in every world, the room looks only in the first: both forms name
    // the same texture, since only the current world's shop is ever shown.
    const std::string folder = TResourceManager::WorldFolder(world).get_utf8();
    for (int id = 0; id < TSHUpgrades::kCount; ++id)
    {
        rows.icon[id] = SpellFolder(rows.icon[id], folder);
        if (world == 1)
        {
            rows.base[id] = SpellFolder(rows.base[id], folder);
            rows.blink[id] = SpellFolder(rows.blink[id], folder);
            rows.upgrade[id] = SpellFolder(rows.upgrade[id], folder);
        }
        rows.iconDis[id] = rows.icon[id] == str(kEmpty) ? rows.icon[id] : rows.icon[id] + "_d";
    }
    return rows;
}

} // namespace

const TWorldRows& WorldRows(int world)
{
    static const std::array<TWorldRows, TSHUpgrades::kWorldCount> kRows = {
        BuildWorld(1), BuildWorld(2), BuildWorld(3), BuildWorld(4), BuildWorld(5), BuildWorld(6),
    };
    return kRows[size_t(world - 1)];
}

} // namespace shop_catalogue
