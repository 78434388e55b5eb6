// The dishes of the day of each world and the raw ingredients of the cooked products.
#include <utility>
#include <vector>

#include "progress/userdata.h"
#include "restaurant/play/level.h"

namespace {

// Type 1 is the first row.
using TDishes = std::vector<std::vector<eProduct>>;

// World 2, types 1 to 9. A row's position is its type, so inserting or moving a row changes which
// dish a type number means. Within a row the order is the order in which the products reach the
// dish.
const TDishes kLogRideDishes = {{kProductBreadForSoup, kProductSoupClam},
                                {kProductBreadForSoup, kProductSoupClam, kProductSouseWhite},
                                {kProductBreadForSoup, kProductSoupClam, kProductSouseRed},
                                {kProductBreadForSoup, kProductSoupTomato},
                                {kProductBreadForSoup, kProductSoupTomato, kProductSouseWhite},
                                {kProductBreadForSoup, kProductSoupTomato, kProductSouseRed},
                                {kProductBreadForMeat, kProductCutlet},
                                {kProductBreadForMeat, kProductCutlet, kProductSouseWhite},
                                {kProductBreadForMeat, kProductCutlet, kProductSouseRed}};

// World 3, types 1 to 10. Type 5, for example, is the fifth row: meatballs, green eyes and
// spaghetti, without a sauce.
const TDishes kHauntedHouseDishes = {{kProductMeatballs, kProductGreenEyes},
                                     {kProductMeatballs, kProductBrownEyes},
                                     {kProductSpaghetti, kProductSouseRed},
                                     {kProductSpaghetti, kProductSouseWhite},
                                     {kProductMeatballs, kProductGreenEyes, kProductSpaghetti},
                                     {kProductMeatballs, kProductBrownEyes, kProductSpaghetti},
                                     {kProductMeatballs, kProductGreenEyes, kProductSpaghetti, kProductSouseRed},
                                     {kProductMeatballs, kProductGreenEyes, kProductSpaghetti, kProductSouseWhite},
                                     {kProductMeatballs, kProductBrownEyes, kProductSpaghetti, kProductSouseRed},
                                     {kProductMeatballs, kProductBrownEyes, kProductSpaghetti, kProductSouseWhite}};

// World 4, types 1 to 6: the first three rows use white bread, the last three repeat the same
// fillings on brown bread.
const TDishes kSubmarineDishes = {{kProductWhiteBread, kProductMeat},
                                  {kProductWhiteBread, kProductMeat, kProductLettuce},
                                  {kProductWhiteBread, kProductMeat, kProductTomato},
                                  {kProductBrownBread, kProductMeat},
                                  {kProductBrownBread, kProductMeat, kProductLettuce},
                                  {kProductBrownBread, kProductMeat, kProductTomato}};

// World 5, types 1 to 9. The first four rows are single products, the other five combine rice with
// one or two more.
const TDishes kTreeTopDishes = {{kProductRice},
                                {kProductMeat},
                                {kProductDicedPork},
                                {kProductKebab},
                                {kProductRice, kProductMeat},
                                {kProductRice, kProductMeat, kProductSouseWhite},
                                {kProductRice, kProductKebab, kProductSouseRed},
                                {kProductRice, kProductDicedPork, kProductSouseWhite},
                                {kProductRice, kProductMeat, kProductSouseRed}};

// World 6, types 1 to 9. Products such as kProductMeat and the sauces also occur in other worlds'
// tables, so the raw ingredients are kept in one table for all worlds.
const TDishes kSixthWorldDishes = {{kProductBeans1},
                                   {kProductBeans2},
                                   {kProductMeat},
                                   {kProductEgg},
                                   {kProductBeans1, kProductMeat},
                                   {kProductBeans1, kProductEgg, kProductBiscuit, kProductSouseWhite},
                                   {kProductBeans1, kProductMeat, kProductBiscuit, kProductSouseWhite},
                                   {kProductBeans2, kProductEgg, kProductBiscuit, kProductSouseRed},
                                   {kProductBeans2, kProductMeat, kProductBiscuit, kProductSouseRed}};

// A cooked product and its raw ingredients, in the order they are added.
const std::pair<eProduct, std::vector<eProduct>> kRawIngredients[] = {
    {kProductPotato, {kProductPotatoRaw}},
    {kProductMeat, {kProductMeatRaw}},
    {kProductCutlet, {kProductCutletRaw, kProductMeatRaw}},
    {kProductSoupClam, {kProductSoupClamRaw}},
    {kProductSoupTomato, {kProductSoupTomatoRaw}},
    {kProductSpaghetti, {kProductSpaghettiRaw}},
    {kProductMeatballs, {kProductMeatballsRaw}},
    {kProductRice, {kProductRiceRaw}},
    {kProductDicedPork, {kProductMeatRaw, kProductDicedPorkRaw}},
    {kProductKebab, {kProductDicedPorkRaw, kProductMeatRaw, kProductKebabRaw, kProductSkewer}},
    {kProductEgg, {kProductEggRaw}},
    {kProductBeans1, {kProductBeans1Raw}},
    {kProductBeans2, {kProductBeans2Raw}},
};

} // namespace

// Without user data the world counts as 0, which has no case, so the dish is left as it is. A new
// world needs a case both here and in DishOfTheDayProducts.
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

// The world number is fixed here, so a direct call adds this world's dish whichever world is being
// played. An unknown type yields an empty list and adds nothing.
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

// Works without a level object, since it reads only the constant tables.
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
    // Type is checked against 1 before the cast to size_t, so a negative number can't turn into a
    // huge index. In world 2, types 1 to 9 pass, while 0 and 10 give an empty list.
    if (!dishes || type < 1 || size_t(type) > dishes->size())
        return {};
    // Types count from 1 and rows from 0, so type 4 reads row 3. The row is returned as a copy,
    // which the caller may change without touching the table.
    return (*dishes)[size_t(type) - 1];
}

// Result is added to, not cleared, so it keeps what it already holds. It should be a different
// order from source: raw products added during the walk could otherwise be found again further on.
void TLRLevel::ConvertToRaw(TLROrder& result, const TLROrder& source) const
{
    // The walk goes by product number from 1, so the raws are added in the order of the enum, not
    // of the source, and each kind of product is converted once.
    for (int value = 1; value < kProductCount; ++value)
    {
        const auto product = eProduct(value);
        if (!source.FindProduct(product))
            continue;
        bool cooked = false;
        for (const auto& [dish, raws] : kRawIngredients)
            if (dish == product)
            {
                // A cutlet adds two products, kProductCutletRaw and kProductMeatRaw. Raws aren't
                // looked up again, so each table row must list everything down to the raw
                // products.
                cooked = true;
                for (eProduct raw : raws)
                    result.AddToOrder(raw);
            }
        // Products without a row, such as breads and sauces, pass through unchanged: spaghetti
        // with red sauce becomes kProductSpaghettiRaw and kProductSouseRed.
        if (!cooked)
            result.AddToOrder(product);
    }
}
