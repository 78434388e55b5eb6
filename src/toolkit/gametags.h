// The enumerations that data files name by words: products, world-object kinds and directions,
// each with its process-wide tag table (TTags<eProduct>::parse("meat_bad") and back).
#pragma once

#include "toolkit/tagtable.h"

// name of the enumerator, value, name in data files
// (kept one entry a line by hand)
// clang-format off
#define TOOLKIT_PRODUCTS(X)                                                                         \
    X(kProductNone, 0, "none") X(kProductCoffee, 1, "coffee") X(kProductCola, 2, "cola")                 \
    X(kProductIce, 3, "ice") X(kProductDessert, 4, "dessert") X(kProductSnack, 5, "snack")               \
    X(kProductSouseWhite, 6, "souse_white") X(kProductSouseRed, 7, "souse_red")                          \
    X(kProductPotatoRaw, 8, "potato_raw") X(kProductPotatoBad, 9, "potato_bad")                          \
    X(kProductPotato, 10, "potato") X(kProductMeatRaw, 11, "meat_raw") X(kProductMeatBad, 12, "meat_bad") \
    X(kProductMeat, 13, "meat") X(kProductCutletRaw, 14, "cutlet_raw")                                   \
    X(kProductCutletBad, 15, "cutlet_bad") X(kProductCutlet, 16, "cutlet")                               \
    X(kProductBreadForSoup, 17, "bread_for_soup") X(kProductBreadForMeat, 18, "bread_for_meat")          \
    X(kProductSoupClamRaw, 19, "soup_clam_raw") X(kProductSoupClam, 20, "soup_clam")                     \
    X(kProductSoupClamBad, 21, "soup_clam_bad") X(kProductSoupTomatoRaw, 22, "soup_tomato_raw")          \
    X(kProductSoupTomato, 23, "soup_tomato") X(kProductSoupTomatoBad, 24, "soup_tomato_bad")             \
    X(kProductSpaghettiRaw, 25, "spaghetti_raw") X(kProductSpaghettiBad, 26, "spaghetti_bad")            \
    X(kProductSpaghetti, 27, "spaghetti") X(kProductMeatballsRaw, 28, "meatballs_raw")                   \
    X(kProductMeatballs, 29, "meatballs") X(kProductMeatballsBad, 30, "meatballs_bad")                   \
    X(kProductBrownEyes, 31, "brown_eyes") X(kProductGreenEyes, 32, "green_eyes")                        \
    X(kProductSaladGreen, 33, "salad_green") X(kProductSaladRed, 34, "salad_red")                        \
    X(kProductOrangeJuice, 35, "orange_juice") X(kProductGreenJuice, 36, "green_juice")                  \
    X(kProductHam, 37, "ham") X(kProductLettuce, 38, "lettuce") X(kProductTomato, 39, "tomato")          \
    X(kProductWhiteBread, 40, "white_bread") X(kProductBrownBread, 41, "brown_bread")                    \
    X(kProductRice, 42, "rice") X(kProductRiceRaw, 43, "rice_raw") X(kProductRiceBad, 44, "rice_bad")    \
    X(kProductDicedPorkRaw, 45, "diced_pork_raw") X(kProductDicedPorkBad, 46, "diced_pork_bad")          \
    X(kProductDicedPork, 47, "diced_pork") X(kProductSkewer, 48, "skewer")                               \
    X(kProductKebabRaw, 49, "kebab_raw") X(kProductKebabBad, 50, "kebab_bad") X(kProductKebab, 51, "kebab") \
    X(kProductEggRaw, 52, "egg_raw") X(kProductEggBad, 53, "egg_bad") X(kProductEgg, 54, "egg")          \
    X(kProductBiscuit, 55, "biscuit") X(kProductBeans1Raw, 56, "beans1_raw")                             \
    X(kProductBeans1Bad, 57, "beans1_bad") X(kProductBeans1, 58, "beans1")                               \
    X(kProductBeans2Raw, 59, "beans2_raw") X(kProductBeans2Bad, 60, "beans2_bad")                        \
    X(kProductBeans2, 61, "beans2") X(kProductDirtyPlate, 62, "dirty_plate")                             \
    X(kProductDirtyGlass, 63, "dirty_glass")
// clang-format on

// Values 21 and 22 have no name.
// (kept one entry a line by hand)
// clang-format off
#define TOOLKIT_OBJECT_IDS(X)                                                                       \
    X(kObjKetta, 1, "ketta") X(kObjApprentice, 2, "apprentice") X(kObjCustomer, 3, "customer")         \
    X(kObjCar, 4, "car") X(kObjCustomerGroup, 5, "customer_group")                                     \
    X(kObjCustomerPlace, 6, "customer_place") X(kObjCarPlace, 7, "car_place")                          \
    X(kObjPhone, 8, "phone") X(kObjJukebox, 9, "jukebox") X(kObjSource, 10, "source")                  \
    X(kObjStation, 11, "station") X(kObjTrigger, 12, "trigger") X(kObjButton, 13, "button")            \
    X(kObjCola, 14, "cola") X(kObjChili, 15, "chili") X(kObjMeatChopper, 16, "meat_chopper")           \
    X(kObjMincedMeat, 17, "minced_meat") X(kObjStove, 18, "stove") X(kObjGranny, 19, "granny")         \
    X(kObjSimpleGranny, 20, "simple_granny") X(kObjTrashbin, 23, "trashbin")                           \
    X(kObjFoodHolder, 24, "food_holder") X(kObjDishOfTheDay, 25, "dish_of_the_day")                    \
    X(kObjGrannyPrimus, 26, "granny_primus") X(kObjHelpCaller, 27, "help_caller")                      \
    X(kObjRoom, 28, "room") X(kObjCustomerQueue, 29, "customer_queue") X(kObjCloud, 30, "cloud")       \
    X(kObjCarCloud, 31, "car_cloud") X(kObjQualityRequest, 32, "quality_request")
// clang-format on

#define TOOLKIT_ENUMERATOR(identifier, value, name) identifier = value,

// A product; data files name them by their tag names. Unknown names parse as kProductNone.
enum eProduct
{
    // clang-format off
    TOOLKIT_PRODUCTS(TOOLKIT_ENUMERATOR)
    kProductCount
    // clang-format on
};

// The kind of a world object. Unknown names parse as kObjUnknown.
enum eObjectID
{
    // Stands outside TOOLKIT_OBJECT_IDS, so it gets no tag name, unlike kProductNone, which is
    // registered as "none". As its value is 0, a zero-initialised eObjectID is unknown.
    kObjUnknown = 0,
    // Expands to "kObjKetta = 1, kObjApprentice = 2," and so on; each entry brings its own comma,
    // and an enumerator list may end in one. The values are explicit, so the gap after
    // kObjSimpleGranny = 20 does not pull kObjTrashbin down from 23. A new entry needs a value of
    // its own: the compiler accepts two enumerators with the same value without complaint.
    TOOLKIT_OBJECT_IDS(TOOLKIT_ENUMERATOR)
};

// Unknown names parse as kDirNone, which is no direction.
enum eDirection
{
    // The value 0 is a real direction here, so a zero-initialised eDirection means left, not none.
    // Code that wants no direction has to set kDirNone itself.
    kDirLeft = 0,
    kDirRight = 1,
    kDirUp = 2,
    kDirDown = 3,
    // Follows the four real directions, so 0 to 3 can index an array of four; kDirNone would run
    // one past its end and must be ruled out first.
    kDirNone = 4,
};

#undef TOOLKIT_ENUMERATOR

// These specialisations have to be declared before any use that would instantiate the template's
// own version; otherwise the program is ill-formed, and the compiler need not say so. Their
// definitions belong in a single source file, because a full specialisation is an ordinary
// function, not implicitly inline, and would be defined twice if two sources included it. The
// table gets the 64 entries with values 0 to 63; kProductCount, which is 64, is not in the list
// and so has no tag.
template <>
void TTags<eProduct>::init(TBasicTagTable<eProduct>& table);
// The fallback is also a registered product: a result of kProductNone may come from the word
// "none" or from a misspelt one, and the value alone does not tell which.
template <>
eProduct TTags<eProduct>::unknown();
// Registers 30 kinds, the values 1 to 32 without 21 and 22. A loop over the values therefore meets
// two that have no tag.
template <>
void TTags<eObjectID>::init(TBasicTagTable<eObjectID>& table);
// No word is registered for this value, so a parse that gives kObjUnknown means the word was not
// in the table.
template <>
eObjectID TTags<eObjectID>::unknown();
// The four words are written out in the definition rather than taken from a list, so a new
// direction needs both an enumerator and a registration.
template <>
void TTags<eDirection>::init(TBasicTagTable<eDirection>& table);
template <>
eDirection TTags<eDirection>::unknown();
