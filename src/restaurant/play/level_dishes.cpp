// The dishes of the day of each world and the raw ingredients of the cooked products.
#include <utility>
#include <vector>

#include "progress/userdata.h"
#include "restaurant/play/level.h"

namespace {

// Type 1 is the first row.
using TDishes = std::vector<std::vector<eProduct>>;

const TDishes kLogRideDishes = {{PRODUCT_BREAD_FOR_SOUP, PRODUCT_SOUP_CLAM},
                                {PRODUCT_BREAD_FOR_SOUP, PRODUCT_SOUP_CLAM, PRODUCT_SOUSE_WHITE},
                                {PRODUCT_BREAD_FOR_SOUP, PRODUCT_SOUP_CLAM, PRODUCT_SOUSE_RED},
                                {PRODUCT_BREAD_FOR_SOUP, PRODUCT_SOUP_TOMATO},
                                {PRODUCT_BREAD_FOR_SOUP, PRODUCT_SOUP_TOMATO, PRODUCT_SOUSE_WHITE},
                                {PRODUCT_BREAD_FOR_SOUP, PRODUCT_SOUP_TOMATO, PRODUCT_SOUSE_RED},
                                {PRODUCT_BREAD_FOR_MEAT, PRODUCT_CUTLET},
                                {PRODUCT_BREAD_FOR_MEAT, PRODUCT_CUTLET, PRODUCT_SOUSE_WHITE},
                                {PRODUCT_BREAD_FOR_MEAT, PRODUCT_CUTLET, PRODUCT_SOUSE_RED}};

const TDishes kHauntedHouseDishes = {{PRODUCT_MEATBALLS, PRODUCT_GREEN_EYES},
                                     {PRODUCT_MEATBALLS, PRODUCT_BROWN_EYES},
                                     {PRODUCT_SPAGHETTI, PRODUCT_SOUSE_RED},
                                     {PRODUCT_SPAGHETTI, PRODUCT_SOUSE_WHITE},
                                     {PRODUCT_MEATBALLS, PRODUCT_GREEN_EYES, PRODUCT_SPAGHETTI},
                                     {PRODUCT_MEATBALLS, PRODUCT_BROWN_EYES, PRODUCT_SPAGHETTI},
                                     {PRODUCT_MEATBALLS, PRODUCT_GREEN_EYES, PRODUCT_SPAGHETTI, PRODUCT_SOUSE_RED},
                                     {PRODUCT_MEATBALLS, PRODUCT_GREEN_EYES, PRODUCT_SPAGHETTI, PRODUCT_SOUSE_WHITE},
                                     {PRODUCT_MEATBALLS, PRODUCT_BROWN_EYES, PRODUCT_SPAGHETTI, PRODUCT_SOUSE_RED},
                                     {PRODUCT_MEATBALLS, PRODUCT_BROWN_EYES, PRODUCT_SPAGHETTI, PRODUCT_SOUSE_WHITE}};

const TDishes kSubmarineDishes = {{PRODUCT_WHITE_BREAD, PRODUCT_MEAT},
                                  {PRODUCT_WHITE_BREAD, PRODUCT_MEAT, PRODUCT_LETTUCE},
                                  {PRODUCT_WHITE_BREAD, PRODUCT_MEAT, PRODUCT_TOMATO},
                                  {PRODUCT_BROWN_BREAD, PRODUCT_MEAT},
                                  {PRODUCT_BROWN_BREAD, PRODUCT_MEAT, PRODUCT_LETTUCE},
                                  {PRODUCT_BROWN_BREAD, PRODUCT_MEAT, PRODUCT_TOMATO}};

const TDishes kTreeTopDishes = {{PRODUCT_RICE},
                                {PRODUCT_MEAT},
                                {PRODUCT_DICED_PORK},
                                {PRODUCT_KEBAB},
                                {PRODUCT_RICE, PRODUCT_MEAT},
                                {PRODUCT_RICE, PRODUCT_MEAT, PRODUCT_SOUSE_WHITE},
                                {PRODUCT_RICE, PRODUCT_KEBAB, PRODUCT_SOUSE_RED},
                                {PRODUCT_RICE, PRODUCT_DICED_PORK, PRODUCT_SOUSE_WHITE},
                                {PRODUCT_RICE, PRODUCT_MEAT, PRODUCT_SOUSE_RED}};

const TDishes kSixthWorldDishes = {{PRODUCT_BEANS1},
                                   {PRODUCT_BEANS2},
                                   {PRODUCT_MEAT},
                                   {PRODUCT_EGG},
                                   {PRODUCT_BEANS1, PRODUCT_MEAT},
                                   {PRODUCT_BEANS1, PRODUCT_EGG, PRODUCT_BISCUIT, PRODUCT_SOUSE_WHITE},
                                   {PRODUCT_BEANS1, PRODUCT_MEAT, PRODUCT_BISCUIT, PRODUCT_SOUSE_WHITE},
                                   {PRODUCT_BEANS2, PRODUCT_EGG, PRODUCT_BISCUIT, PRODUCT_SOUSE_RED},
                                   {PRODUCT_BEANS2, PRODUCT_MEAT, PRODUCT_BISCUIT, PRODUCT_SOUSE_RED}};

// A cooked product and its raw ingredients, in the order they are added.
const std::pair<eProduct, std::vector<eProduct>> kRawIngredients[] = {
    {PRODUCT_POTATO, {PRODUCT_POTATO_RAW}},
    {PRODUCT_MEAT, {PRODUCT_MEAT_RAW}},
    {PRODUCT_CUTLET, {PRODUCT_CUTLET_RAW, PRODUCT_MEAT_RAW}},
    {PRODUCT_SOUP_CLAM, {PRODUCT_SOUP_CLAM_RAW}},
    {PRODUCT_SOUP_TOMATO, {PRODUCT_SOUP_TOMATO_RAW}},
    {PRODUCT_SPAGHETTI, {PRODUCT_SPAGHETTI_RAW}},
    {PRODUCT_MEATBALLS, {PRODUCT_MEATBALLS_RAW}},
    {PRODUCT_RICE, {PRODUCT_RICE_RAW}},
    {PRODUCT_DICED_PORK, {PRODUCT_MEAT_RAW, PRODUCT_DICED_PORK_RAW}},
    {PRODUCT_KEBAB, {PRODUCT_DICED_PORK_RAW, PRODUCT_MEAT_RAW, PRODUCT_KEBAB_RAW, PRODUCT_SKEWER}},
    {PRODUCT_EGG, {PRODUCT_EGG_RAW}},
    {PRODUCT_BEANS1, {PRODUCT_BEANS1_RAW}},
    {PRODUCT_BEANS2, {PRODUCT_BEANS2_RAW}},
};

} // namespace

void TLRLevel::ConvetrDishOfTheDay(TLRDish& dish, int type) const
{
    const TUserData* progress = TUserData::GetInstance();
    switch (progress ? progress->mWorld : 0)
    {
    case 2: ConvetrDishOfTheDayLR(dish, type); break;
    case 3: ConvetrDishOfTheDayHH(dish, type); break;
    case 4: ConvetrDishOfTheDaySub(dish, type); break;
    case 5: ConvetrDishOfTheDayTT(dish, type); break;
    case 6: ConvetrDishOfTheDayGM(dish, type); break;
    default: break;
    }
}

void TLRLevel::ConvetrDishOfTheDayLR(TLRDish& dish, int type) const
{
    for (eProduct product : DishOfTheDayProducts(2, type))
        dish.AddToOrder(product);
}

void TLRLevel::ConvetrDishOfTheDayHH(TLRDish& dish, int type) const
{
    for (eProduct product : DishOfTheDayProducts(3, type))
        dish.AddToOrder(product);
}

void TLRLevel::ConvetrDishOfTheDaySub(TLRDish& dish, int type) const
{
    for (eProduct product : DishOfTheDayProducts(4, type))
        dish.AddToOrder(product);
}

void TLRLevel::ConvetrDishOfTheDayTT(TLRDish& dish, int type) const
{
    for (eProduct product : DishOfTheDayProducts(5, type))
        dish.AddToOrder(product);
}

void TLRLevel::ConvetrDishOfTheDayGM(TLRDish& dish, int type) const
{
    for (eProduct product : DishOfTheDayProducts(6, type))
        dish.AddToOrder(product);
}

std::vector<eProduct> TLRLevel::DishOfTheDayProducts(int world, int type)
{
    const TDishes* dishes = nullptr;
    switch (world)
    {
    case 2: dishes = &kLogRideDishes; break;
    case 3: dishes = &kHauntedHouseDishes; break;
    case 4: dishes = &kSubmarineDishes; break;
    case 5: dishes = &kTreeTopDishes; break;
    case 6: dishes = &kSixthWorldDishes; break;
    default: break;
    }
    if (!dishes || type < 1 || size_t(type) > dishes->size())
        return {};
    return (*dishes)[size_t(type) - 1];
}

void TLRLevel::ConvertToRaw(TLROrder& result, const TLROrder& source) const
{
    for (int value = 1; value < PRODUCT_COUNT; ++value)
    {
        const auto product = eProduct(value);
        if (!source.FindProduct(product))
            continue;
        bool cooked = false;
        for (const auto& [dish, raws] : kRawIngredients)
            if (dish == product)
            {
                cooked = true;
                for (eProduct raw : raws)
                    result.AddToOrder(raw);
            }
        if (!cooked)
            result.AddToOrder(product);
    }
}
