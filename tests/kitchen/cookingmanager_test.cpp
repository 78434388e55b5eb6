// The cooking manager: which hand a taken product goes into (one table of cases), merging a
// held dish, and the open orders with their orders-changed event.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kitchen/kitchen_helpers.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "support/asset_names.h"

using kitchen_test::TParsedXml;
using kitchen_test::DishOf;
using kitchen_test::TProducts;

namespace {

const char* const kSandwich =
    "<recipe><stage product='white_bread'/><stage product1='ham' product2='lettuce'/></recipe>";
const char* const kCoffee = "<recipe><stage product='coffee'/></recipe>";
const char* const kToast = "<recipe><stage product='white_bread'/><stage product='ham'/></recipe>";
const char* const kTomatoSoup = "<recipe><stage product='soup_tomato'/><stage product='bread_for_soup'/></recipe>";
const char* const kSoupBread = "<recipe><stage product='bread_for_soup'/></recipe>";
const char* const kClub = "<recipe><stage product='white_bread'/><stage product1='ham' product2='lettuce'/>"
                          "<stage product='tomato'/></recipe>";
const char* const kHam = "<recipe><stage product='ham'/></recipe>";

struct TTakeCase
{
    const char* name;
    std::vector<const char*> recipes;
    std::vector<TProducts> orders;
    TProducts first, second; // the hands' addition orders before
    eProduct taken;
    bool priorityOnly;
    bool taken_ok;
    TProducts firstAfter, secondAfter;
};

const TTakeCase kTakeCases[] = {
    {"a later stage waits",
     {kSandwich},
     {{kProductWhiteBread, kProductHam, kProductLettuce}},
     {},
     {},
     kProductHam,
     false,
     false,
     {},
     {}},
    {"the first stage starts in the first hand",
     {kSandwich},
     {{kProductWhiteBread, kProductHam, kProductLettuce}},
     {},
     {},
     kProductWhiteBread,
     false,
     true,
     {kProductWhiteBread},
     {}},
    {"then the second stage in either order",
     {kSandwich},
     {{kProductWhiteBread, kProductHam, kProductLettuce}},
     {kProductWhiteBread, kProductLettuce},
     {},
     kProductHam,
     false,
     true,
     {kProductWhiteBread, kProductLettuce, kProductHam},
     {}},
    {"coffee goes to the empty second hand",
     {kToast, kCoffee},
     {{kProductWhiteBread, kProductHam}, {kProductCoffee}},
     {kProductWhiteBread},
     {},
     kProductCoffee,
     false,
     true,
     {kProductWhiteBread},
     {kProductCoffee}},
    {"a product the first hand's order needs stays there",
     {kToast, kCoffee},
     {{kProductWhiteBread, kProductHam}},
     {kProductWhiteBread},
     {},
     kProductHam,
     false,
     true,
     {kProductWhiteBread, kProductHam},
     {}},
    {"a product already held is not taken twice",
     {kCoffee},
     {},
     {kProductCoffee},
     {kProductCoffee},
     kProductCoffee,
     false,
     false,
     {kProductCoffee},
     {kProductCoffee}},
    {"skewer shortcut with raw pork",
     {},
     {},
     {kProductSkewer},
     {},
     kProductDicedPorkRaw,
     false,
     true,
     {kProductKebabRaw},
     {}},
    {"skewer shortcut in the second hand",
     {},
     {},
     {kProductHam},
     {kProductDicedPorkRaw},
     kProductSkewer,
     true,
     true,
     {kProductHam},
     {kProductKebabRaw}},
    {"no shortcut for a skewer with more on it",
     {},
     {},
     {kProductSkewer, kProductTomato},
     {},
     kProductDicedPorkRaw,
     false,
     false,
     {kProductSkewer, kProductTomato},
     {}},
    {"without recipes nothing else is taken", {}, {{kProductCoffee}}, {}, {}, kProductCoffee, false, false, {}, {}},
    {"priority only refuses what only the other recipes allow",
     {kToast, kCoffee},
     {{kProductCoffee}},
     {},
     {},
     kProductWhiteBread,
     true,
     false,
     {},
     {}},
    {"without the flag every recipe counts; unwanted, it goes to the empty second hand",
     {kToast, kCoffee},
     {{kProductCoffee}},
     {},
     {},
     kProductWhiteBread,
     false,
     true,
     {},
     {kProductWhiteBread}},
    {"a begun dish in the second hand gets what its order needs, not the empty first hand",
     {kToast, kCoffee},
     {{kProductWhiteBread, kProductHam}},
     {},
     {kProductWhiteBread},
     kProductHam,
     false,
     true,
     {},
     {kProductWhiteBread, kProductHam}},
    {"a product held before its stage counts when its stage comes: the dish still takes its last stage",
     {kClub, kHam},
     {{kProductWhiteBread, kProductHam, kProductLettuce, kProductTomato}},
     {kProductHam, kProductWhiteBread, kProductLettuce},
     {},
     kProductTomato,
     false,
     true,
     {kProductHam, kProductWhiteBread, kProductLettuce, kProductTomato},
     {}},
    {"but not before the stages ahead of it are done",
     {kClub, kHam},
     {{kProductWhiteBread, kProductHam, kProductLettuce, kProductTomato}},
     {kProductHam, kProductWhiteBread},
     {},
     kProductTomato,
     true,
     false,
     {kProductHam, kProductWhiteBread},
     {}},
    {"an order part of a larger recipe makes it priority",
     {kTomatoSoup, kSoupBread},
     {{kProductSoupTomato}},
     {},
     {},
     kProductSoupTomato,
     true,
     true,
     {kProductSoupTomato},
     {}},
};

class KitchenCookingManager : public ::testing::Test
{
protected:
    void Load(const std::vector<const char*>& recipes)
    {
        std::string xml = "<recipes>";
        for (const char* recipe : recipes)
            xml += recipe;
        TParsedXml document(xml + "</recipes>");
        mManager.Init(document.Root());
    }

    TLRCookingManager mManager;
};

TEST_F(KitchenCookingManager, PutsATakenProductIntoTheRightHand)
{
    for (const TTakeCase& c : kTakeCases)
    {
        SCOPED_TRACE(c.name);
        Load(c.recipes);
        for (const TProducts& order : c.orders)
        {
            TLROrder open;
            for (eProduct product : order)
                open.AddToOrder(product);
            mManager.AddOrder(open);
        }
        TLRDish first = DishOf(c.first), second = DishOf(c.second);
        EXPECT_EQ(c.taken_ok, mManager.PerformAction(first, second, c.taken, c.priorityOnly));
        EXPECT_EQ(c.firstAfter, first.GetAdditionOrder());
        EXPECT_EQ(c.secondAfter, second.GetAdditionOrder());
    }
}

const char* const kRestaurantWorlds[] = {"log_ride", "haunted_house", "submarine", "tree_top"};

// The text of the world's recipes file as the game ships it.
std::string ShippedRecipes(const char* world)
{
    const std::filesystem::path file = VT51::Testing::AssetsFolder() / "config" / world / "recipes.xml";
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each world's recipes as the game ships them, each given with its world and the parsed file (a
// case loads the manager afresh from it).
template <class TVisit>
void ForEachShippedRecipe(TLRCookingManager& manager, TVisit visit)
{
    for (const char* world : kRestaurantWorlds)
    {
        TParsedXml document(ShippedRecipes(world));
        ASSERT_NE(nullptr, document.Root()) << world;
        manager.Init(document.Root());
        const TLRCookingManager::TRecipes recipes = manager.GetRecipes();
        ASSERT_FALSE(recipes.empty()) << world;
        for (const TLRRecipe& recipe : recipes)
            visit(std::string(world), document.Root(), recipe);
    }
}

// The products' tag names, each followed by a space.
std::string Names(const TProducts& products)
{
    std::string names;
    for (eProduct product : products)
        names += std::string(TTags<eProduct>::getTag(product).get_utf8()) + " ";
    return names;
}

// Every world's recipes as the game ships them: whatever dish a hand holds on the way to a recipe
// (its products so far, in stage order), the recipe's next product joins that dish while its order
// is open, whichever hand holds it and with the other hand empty (as a stove visit leaves it once
// the raw product went in).
TEST_F(KitchenCookingManager, EveryBegunDishOfEveryWorldTakesItsNextProduct)
{
    ForEachShippedRecipe(
        mManager, [this](const std::string& world, const VT51::TiXmlElement* root, const TLRRecipe& recipe) {
            TProducts steps;
            for (const TLRRecipe::TStage& stage : recipe.GetStages())
                steps.insert(steps.end(), stage.begin(), stage.end());
            for (size_t begun = 1; begun < steps.size(); ++begun)
                for (bool inFirst : {true, false})
                {
                    const TProducts held(steps.begin(), steps.begin() + long(begun));
                    SCOPED_TRACE(world + ": " + std::to_string(begun) + " of " + std::to_string(steps.size()) +
                                 " products, next " + TTags<eProduct>::getTag(steps[begun]).get_utf8() +
                                 (inFirst ? ", in the first hand" : ", in the second hand"));
                    mManager.Init(root);
                    mManager.AddOrder(recipe);
                    TLRDish first = inFirst ? DishOf(held) : TLRDish();
                    TLRDish second = inFirst ? TLRDish() : DishOf(held);
                    ASSERT_TRUE(mManager.PerformAction(first, second, steps[begun], false));
                    TProducts grown = held;
                    grown.push_back(steps[begun]);
                    EXPECT_EQ(grown, (inFirst ? first : second).GetAdditionOrder());
                    EXPECT_TRUE((inFirst ? second : first).empty());
                }
        });
}

// Every order in which a hand can build the recipe's dish: the stages in turn, the products of a
// stage in any order.
std::vector<TProducts> BuildingOrders(const TLRRecipe& recipe)
{
    std::vector<TProducts> orders{{}};
    for (const TLRRecipe::TStage& stage : recipe.GetStages())
    {
        TProducts stageOrder(stage.begin(), stage.end());
        std::vector<TProducts> longer;
        for (const TProducts& begun : orders)
        {
            std::sort(stageOrder.begin(), stageOrder.end());
            do
            {
                TProducts grown = begun;
                grown.insert(grown.end(), stageOrder.begin(), stageOrder.end());
                longer.push_back(grown);
            } while (std::next_permutation(stageOrder.begin(), stageOrder.end()));
        }
        orders = longer;
    }
    return orders;
}

// Every world's recipes as the game ships them, every dish a hand can hold on the way to one of
// them (the products of a stage in any order): while its order is open the dish takes any next
// product of its recipe, whichever hand holds it and whatever the other hand holds (nothing, as a
// stove visit leaves it once the raw product went in; a dirty plate; or the same product alone).
TEST_F(KitchenCookingManager, EveryDishOnItsWayToAnOpenOrderTakesEachNextProduct)
{
    ForEachShippedRecipe(
        mManager, [this](const std::string& world, const VT51::TiXmlElement* root, const TLRRecipe& recipe) {
            for (const TProducts& building : BuildingOrders(recipe))
                for (size_t begun = 1; begun < building.size(); ++begun)
                {
                    const TProducts held(building.begin(), building.begin() + long(begun));
                    const eProduct next = building[begun];
                    for (const TLRDish& other : {TLRDish(), DishOf({kProductDirtyPlate}), DishOf({next})})
                        for (bool inFirst : {true, false})
                        {
                            SCOPED_TRACE(world + ": " + Names(held) + "then " +
                                         TTags<eProduct>::getTag(next).get_utf8() + (inFirst ? ", first" : ", second") +
                                         " hand, other hand holding " + std::to_string(other.size()));
                            mManager.Init(root);
                            mManager.AddOrder(recipe);
                            TLRDish first = inFirst ? DishOf(held) : other;
                            TLRDish second = inFirst ? other : DishOf(held);
                            ASSERT_TRUE(mManager.PerformAction(first, second, next, false));
                            TProducts grown = held;
                            grown.push_back(next);
                            EXPECT_EQ(grown, (inFirst ? first : second).GetAdditionOrder());
                            EXPECT_TRUE((inFirst ? second : first).Compare(other)) << "the other hand keeps its dish";
                        }
                }
        });
}

// A hand can hold every part of a recipe in turn, whatever the order she meets them in, as far as
// the kitchen lets each into her hand: a product on its own (cooked potatoes taken off the stove
// before the bun was there), a dish of another recipe, or the recipe's own stages.
std::vector<TProducts> DishesAHandCanReach(TLRCookingManager& manager, const TLRRecipe& recipe)
{
    std::vector<TProducts> reached{{}};
    for (size_t next = 0; next < reached.size(); ++next)
        for (eProduct product : recipe.GetProducts().GetProducts())
        {
            TLRDish hand = DishOf(reached[next]), other;
            if (!manager.PerformAction(hand, other, product, false))
                continue;
            for (const TLRDish* grown : {&hand, &other})
                if (!grown->empty() &&
                    std::find(reached.begin(), reached.end(), grown->GetAdditionOrder()) == reached.end())
                    reached.push_back(grown->GetAdditionOrder());
        }
    return reached;
}

// The dish can still become the recipe's, product after product, in the hand that holds it.
bool CanBeFinished(TLRCookingManager& manager, const TLRRecipe& recipe, const TProducts& held)
{
    const TLRDish dish = DishOf(held);
    if (dish.Compare(recipe))
        return true;
    for (eProduct product : recipe.GetProducts().GetProducts())
    {
        TLRDish hand = dish, other;
        if (!dish.FindProduct(product) && manager.PerformAction(hand, other, product, false) && other.empty() &&
            CanBeFinished(manager, recipe, hand.GetAdditionOrder()))
            return true;
    }
    return false;
}

// Every world's recipes as the game ships them, each the one open order: every dish a hand can
// come to hold of that order's products can still be finished into it. A dish that looks like the
// order but refuses its last step can be neither served nor finished.
TEST_F(KitchenCookingManager, EveryDishAHandCanHoldOfAnOpenOrderCanStillBeFinished)
{
    ForEachShippedRecipe(mManager,
                         [this](const std::string& world, const VT51::TiXmlElement* root, const TLRRecipe& recipe) {
                             mManager.Init(root);
                             mManager.AddOrder(recipe);
                             const TLRProducts ordered = recipe.GetProducts().GetProducts();
                             for (const TProducts& held : DishesAHandCanReach(mManager, recipe))
                                 EXPECT_TRUE(CanBeFinished(mManager, recipe, held))
                                     << world << ": a hand holding " << Names(held) << "cannot finish the order "
                                     << Names(TProducts(ordered.begin(), ordered.end()));
                         });
}

TEST_F(KitchenCookingManager, GivesTheApprenticesSingleDishTheProductOnce)
{
    Load({kCoffee});
    TLRDish dish;
    EXPECT_TRUE(mManager.PerformAction(dish, dish, kProductCoffee, false));
    EXPECT_EQ(TProducts{kProductCoffee}, dish.GetAdditionOrder());
}

TEST_F(KitchenCookingManager, KeepsAPriorityRecipeAfterItsOrderIsServed)
{
    Load({kToast, kCoffee});
    mManager.AddOrder(TLROrder(kProductCoffee));
    mManager.RemoveOrder(TLROrder(kProductCoffee));
    EXPECT_TRUE(mManager.GetOrders().empty());
    TLRDish first, second;
    EXPECT_TRUE(mManager.PerformAction(first, second, kProductCoffee, true));
    EXPECT_FALSE(mManager.PerformAction(first, second, kProductWhiteBread, true));
    mManager.Init(nullptr);
    EXPECT_TRUE(mManager.GetPriorityRecipes().empty());
}

TEST_F(KitchenCookingManager, LoadsIdenticalRecipesOnce)
{
    Load({kSandwich, kCoffee, kSandwich,
          "<recipe><stage product1='white_bread' product2='ham' product3='lettuce'/></recipe>", "<note/>",
          "<recipe/>"});
    EXPECT_EQ(4u, mManager.GetRecipes().size()) << "sandwich, coffee, one-stage sandwich, empty";
}

TEST_F(KitchenCookingManager, FiresOrdersChangedOnceForTwoEqualOrders)
{
    struct TCounter
    {
        int fired = 0;
        void OnChanged() { ++fired; }
    } counter;
    mManager.mOrdersChanged.Subscribe(MakeDelegate(&counter, &TCounter::OnChanged));
    const TLROrder soup(kProductSoupClam, kProductBreadForSoup);
    mManager.AddOrder(soup);
    mManager.AddOrder(soup);
    EXPECT_EQ(2, counter.fired);
    EXPECT_TRUE(mManager.ContainOrder(TLROrder(kProductSoupClam)));
    EXPECT_TRUE(mManager.FindInOrders(kProductBreadForSoup));
    mManager.RemoveOrder(soup);
    EXPECT_EQ(2, counter.fired) << "an equal order is still open";
    mManager.RemoveOrder(soup);
    EXPECT_EQ(3, counter.fired);
    EXPECT_FALSE(mManager.ContainOrder(TLROrder(kProductSoupClam)));
}

TEST_F(KitchenCookingManager, RemovingAnOrderThatIsNotOpenChangesNothing)
{
    struct TCounter
    {
        int fired = 0;
        void OnChanged() { ++fired; }
    } counter;
    mManager.AddOrder(TLROrder(kProductCoffee));
    mManager.mOrdersChanged.Subscribe(MakeDelegate(&counter, &TCounter::OnChanged));
    mManager.RemoveOrder(TLROrder(kProductCola));
    EXPECT_EQ(0, counter.fired);
    EXPECT_EQ(1u, mManager.GetOrders().size());
}

TEST_F(KitchenCookingManager, MergesAHeldDishIntoTheHandItFitsWhole)
{
    Load({kSandwich, kToast});
    mManager.AddOrder(TLROrder(kProductWhiteBread, kProductHam, kProductLettuce));
    TLRDish first = DishOf({kProductWhiteBread, kProductLettuce});
    TLRDish second = DishOf({kProductWhiteBread});
    const TLRDish held = DishOf({kProductLettuce, kProductHam});
    EXPECT_TRUE(mManager.PerformAction(first, second, held)) << "lettuce fits only the second hand";
    EXPECT_EQ((TProducts{kProductWhiteBread, kProductLettuce}), first.GetAdditionOrder());
    EXPECT_EQ((TProducts{kProductWhiteBread, kProductLettuce, kProductHam}), second.GetAdditionOrder());

    TLRDish busy = DishOf({kProductCoffee});
    EXPECT_FALSE(mManager.PerformAction(busy, busy, DishOf({kProductHam})));
    EXPECT_EQ(TProducts{kProductCoffee}, busy.GetAdditionOrder());
    EXPECT_TRUE(mManager.PerformAction(busy, busy, TLRDish())) << "an empty dish always merges";
}

} // namespace
