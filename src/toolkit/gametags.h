// The enumerations that data files name by words: products, world-object kinds and directions,
// each with its process-wide tag table (TTags<eProduct>::parse("meat_bad") and back).
#pragma once

#include "toolkit/tagtable.h"

// name of the enumerator, value, name in data files
// (kept one entry a line by hand)
// clang-format off
#define TOOLKIT_PRODUCTS(X)                                                                         \
    X(PRODUCT_NONE, 0, "none") X(PRODUCT_COFFEE, 1, "coffee") X(PRODUCT_COLA, 2, "cola")                \
    X(PRODUCT_ICE, 3, "ice") X(PRODUCT_DESSERT, 4, "dessert") X(PRODUCT_SNACK, 5, "snack")              \
    X(PRODUCT_SOUSE_WHITE, 6, "souse_white") X(PRODUCT_SOUSE_RED, 7, "souse_red")                        \
    X(PRODUCT_POTATO_RAW, 8, "potato_raw") X(PRODUCT_POTATO_BAD, 9, "potato_bad")                        \
    X(PRODUCT_POTATO, 10, "potato") X(PRODUCT_MEAT_RAW, 11, "meat_raw") X(PRODUCT_MEAT_BAD, 12, "meat_bad") \
    X(PRODUCT_MEAT, 13, "meat") X(PRODUCT_CUTLET_RAW, 14, "cutlet_raw")                                  \
    X(PRODUCT_CUTLET_BAD, 15, "cutlet_bad") X(PRODUCT_CUTLET, 16, "cutlet")                              \
    X(PRODUCT_BREAD_FOR_SOUP, 17, "bread_for_soup") X(PRODUCT_BREAD_FOR_MEAT, 18, "bread_for_meat")      \
    X(PRODUCT_SOUP_CLAM_RAW, 19, "soup_clam_raw") X(PRODUCT_SOUP_CLAM, 20, "soup_clam")                  \
    X(PRODUCT_SOUP_CLAM_BAD, 21, "soup_clam_bad") X(PRODUCT_SOUP_TOMATO_RAW, 22, "soup_tomato_raw")      \
    X(PRODUCT_SOUP_TOMATO, 23, "soup_tomato") X(PRODUCT_SOUP_TOMATO_BAD, 24, "soup_tomato_bad")          \
    X(PRODUCT_SPAGHETTI_RAW, 25, "spaghetti_raw") X(PRODUCT_SPAGHETTI_BAD, 26, "spaghetti_bad")          \
    X(PRODUCT_SPAGHETTI, 27, "spaghetti") X(PRODUCT_MEATBALLS_RAW, 28, "meatballs_raw")                  \
    X(PRODUCT_MEATBALLS, 29, "meatballs") X(PRODUCT_MEATBALLS_BAD, 30, "meatballs_bad")                  \
    X(PRODUCT_BROWN_EYES, 31, "brown_eyes") X(PRODUCT_GREEN_EYES, 32, "green_eyes")                      \
    X(PRODUCT_SALAD_GREEN, 33, "salad_green") X(PRODUCT_SALAD_RED, 34, "salad_red")                      \
    X(PRODUCT_ORANGE_JUICE, 35, "orange_juice") X(PRODUCT_GREEN_JUICE, 36, "green_juice")                \
    X(PRODUCT_HAM, 37, "ham") X(PRODUCT_LETTUCE, 38, "lettuce") X(PRODUCT_TOMATO, 39, "tomato")          \
    X(PRODUCT_WHITE_BREAD, 40, "white_bread") X(PRODUCT_BROWN_BREAD, 41, "brown_bread")                  \
    X(PRODUCT_RICE, 42, "rice") X(PRODUCT_RICE_RAW, 43, "rice_raw") X(PRODUCT_RICE_BAD, 44, "rice_bad")  \
    X(PRODUCT_DICED_PORK_RAW, 45, "diced_pork_raw") X(PRODUCT_DICED_PORK_BAD, 46, "diced_pork_bad")      \
    X(PRODUCT_DICED_PORK, 47, "diced_pork") X(PRODUCT_SKEWER, 48, "skewer")                              \
    X(PRODUCT_KEBAB_RAW, 49, "kebab_raw") X(PRODUCT_KEBAB_BAD, 50, "kebab_bad") X(PRODUCT_KEBAB, 51, "kebab") \
    X(PRODUCT_EGG_RAW, 52, "egg_raw") X(PRODUCT_EGG_BAD, 53, "egg_bad") X(PRODUCT_EGG, 54, "egg")        \
    X(PRODUCT_BISCUIT, 55, "biscuit") X(PRODUCT_BEANS1_RAW, 56, "beans1_raw")                            \
    X(PRODUCT_BEANS1_BAD, 57, "beans1_bad") X(PRODUCT_BEANS1, 58, "beans1")                              \
    X(PRODUCT_BEANS2_RAW, 59, "beans2_raw") X(PRODUCT_BEANS2_BAD, 60, "beans2_bad")                      \
    X(PRODUCT_BEANS2, 61, "beans2") X(PRODUCT_DIRTY_PLATE, 62, "dirty_plate")                            \
    X(PRODUCT_DIRTY_GLASS, 63, "dirty_glass")
// clang-format on

// Values 21 and 22 have no name.
// (kept one entry a line by hand)
// clang-format off
#define TOOLKIT_OBJECT_IDS(X)                                                                       \
    X(OBJ_KETTA, 1, "ketta") X(OBJ_APPRENTICE, 2, "apprentice") X(OBJ_CUSTOMER, 3, "customer")         \
    X(OBJ_CAR, 4, "car") X(OBJ_CUSTOMER_GROUP, 5, "customer_group")                                    \
    X(OBJ_CUSTOMER_PLACE, 6, "customer_place") X(OBJ_CAR_PLACE, 7, "car_place")                        \
    X(OBJ_PHONE, 8, "phone") X(OBJ_JUKEBOX, 9, "jukebox") X(OBJ_SOURCE, 10, "source")                  \
    X(OBJ_STATION, 11, "station") X(OBJ_TRIGGER, 12, "trigger") X(OBJ_BUTTON, 13, "button")            \
    X(OBJ_COLA, 14, "cola") X(OBJ_CHILI, 15, "chili") X(OBJ_MEAT_CHOPPER, 16, "meat_chopper")          \
    X(OBJ_MINCED_MEAT, 17, "minced_meat") X(OBJ_STOVE, 18, "stove") X(OBJ_GRANNY, 19, "granny")        \
    X(OBJ_SIMPLE_GRANNY, 20, "simple_granny") X(OBJ_TRASHBIN, 23, "trashbin")                          \
    X(OBJ_FOOD_HOLDER, 24, "food_holder") X(OBJ_DISH_OF_THE_DAY, 25, "dish_of_the_day")                \
    X(OBJ_GRANNY_PRIMUS, 26, "granny_primus") X(OBJ_HELP_CALLER, 27, "help_caller")                    \
    X(OBJ_ROOM, 28, "room") X(OBJ_CUSTOMER_QUEUE, 29, "customer_queue") X(OBJ_CLOUD, 30, "cloud")      \
    X(OBJ_CAR_CLOUD, 31, "car_cloud") X(OBJ_QUALITY_REQUEST, 32, "quality_request")
// clang-format on

#define TOOLKIT_ENUMERATOR(identifier, value, name) identifier = value,

// A product; data files name them by their tag names. Unknown names parse as PRODUCT_NONE.
enum eProduct
{
    // clang-format off
    TOOLKIT_PRODUCTS(TOOLKIT_ENUMERATOR)
    PRODUCT_COUNT
    // clang-format on
};

// The kind of a world object. Unknown names parse as OBJ_UNKNOWN.
enum eObjectID
{
    OBJ_UNKNOWN = 0,
    TOOLKIT_OBJECT_IDS(TOOLKIT_ENUMERATOR)
};

// Unknown names parse as DIR_NONE, which is no direction.
enum eDirection
{
    DIR_LEFT = 0,
    DIR_RIGHT = 1,
    DIR_UP = 2,
    DIR_DOWN = 3,
    DIR_NONE = 4,
};

#undef TOOLKIT_ENUMERATOR

template <>
void TTags<eProduct>::init(TBasicTagTable<eProduct>& table);
template <>
eProduct TTags<eProduct>::unknown();
template <>
void TTags<eObjectID>::init(TBasicTagTable<eObjectID>& table);
template <>
eObjectID TTags<eObjectID>::unknown();
template <>
void TTags<eDirection>::init(TBasicTagTable<eDirection>& table);
template <>
eDirection TTags<eDirection>::unknown();
