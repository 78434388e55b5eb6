// The trash bin's first-chance rule and penalties, the food holder and the dish-of-the-day counter,
// on the log ride's own object files.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "progress/statistics.h"
#include "kitchen/kitchen_helpers.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/trashbin.h"
#include "support/restaurant_fixture.h"
#include "support/restaurant_play_doubles.h"

using restaurant_test::RestaurantTest;
using restaurant_test::TPlayDoubles;
using kitchen_test::DishOf;
using kitchen_test::Build;
using kitchen_test::TProducts;

namespace {

// The tests build a counter from its object file, pass it the dishes of one or two hands, and
// check what stays in the hands and what the counter then shows or answers to a tap. For the bin,
// the outcome is also read from the calls that the play doubles record, so a test that looks at
// penalties needs the doubles in place before it throws. The holder and the dish-of-the-day
// counter are checked through their contents, their visuals and their hit tests.
class KitchenCounters : public RestaurantTest
{
protected:
    // Filled before each test body runs; a test can call emplace for a fresh set or reset to go on
    // without one.
    std::optional<TPlayDoubles> mPlay{std::in_place};
};

struct TThrowCase
{
    const char* name;
    TProducts first, second;
    bool thrown;
    TProducts firstLeft, secondLeft;
    // The first value of the recorded penalty call. The -1 of the empty-handed row is never
    // compared, because without a throw no call is expected.
    int penalties;
};

// Food is charged by the hand, not by the product: ham and white bread in one hand cost 1, meat
// and clam soup in two hands cost 2. A dirty glass and a bad potato, thrown together from two
// hands, cost only 1.
const TThrowCase kThrowCases[] = {
    {"a dirty plate goes first, the sandwich stays",
     {kProductDirtyPlate},
     {kProductHam, kProductWhiteBread},
     true,
     {},
     {kProductHam, kProductWhiteBread},
     0},
    {"a lone sandwich goes with a penalty", {kProductHam, kProductWhiteBread}, {}, true, {}, {}, 1},
    {"two bin-only items go together", {kProductDirtyGlass}, {kProductPotatoBad}, true, {}, {}, 1},
    {"both hands of food", {kProductMeat}, {kProductSoupClam}, true, {}, {}, 2},
    {"plate and glass on one dish are not bin-only", {kProductDirtyPlate, kProductDirtyGlass}, {}, true, {}, {}, 1},
    {"a skewer is free", {}, {kProductSkewer}, true, {}, {}, 0},
    {"burnt food next to food goes first", {kProductPotato}, {kProductMeatBad}, true, {kProductPotato}, {}, 1},
    {"empty hands throw nothing", {}, {}, false, {}, {}, -1},
};

TEST_F(KitchenCounters, TheTrashBinThrowsFirstChanceItemsFirst)
{
    for (const TThrowCase& c : kThrowCases)
    {
        SCOPED_TRACE(c.name);
        // Replaces the doubles of the previous row, so the check below for exactly one penalty
        // call does not count earlier throws.
        mPlay.emplace();
        TLRTrashbin bin;
        Build(bin, "o_trashbin");
        // The count before the throw is subtracted afterwards, so sounds of earlier rows do not
        // matter.
        const int sounds = Played(TLRTrashbin::kThrowSound);
        TLRDish first = DishOf(c.first), second = DishOf(c.second);
        // Marks the first hand so that emptying it can be seen to clear the flag too; the check
        // applies only to rows where that hand held something and lost it.
        first.mSpiced = true;
        EXPECT_EQ(c.thrown, bin.PutItems(first, second));
        const auto productsOf = [](const TLRDish& dish) {
            // Compared as sets, since the order in which the remaining products are listed is of
            // no interest here.
            return std::set<eProduct>(dish.GetProducts().begin(), dish.GetProducts().end());
        };
        EXPECT_EQ(std::set<eProduct>(c.firstLeft.begin(), c.firstLeft.end()), productsOf(first));
        EXPECT_EQ(std::set<eProduct>(c.secondLeft.begin(), c.secondLeft.end()), productsOf(second));
        if (first.empty() && !c.first.empty())
        {
            EXPECT_FALSE(first.mSpiced) << "an emptied hand is a new dish";
        }
        EXPECT_EQ(c.thrown ? 1 : 0, Played(TLRTrashbin::kThrowSound) - sounds);
        // The bin is new in each row, so one throw brings its picture to frame 1 and a refusal
        // leaves it at 0.
        EXPECT_EQ(c.thrown ? 1 : 0, bin.GetPicture()->GetCurrentFrame());
        const auto penalties = mPlay->Record().Calls("AddTrashPenalty");
        // An assertion rather than an expectation, because the first record is indexed next.
        ASSERT_EQ(c.thrown ? 1u : 0u, penalties.size());
        if (c.thrown)
        {
            EXPECT_EQ(c.penalties, penalties[0].first);
            EXPECT_FLOAT_EQ(kitchen_test::FilePosition("o_trashbin").x, penalties[0].position.x);
        }
    }
}

TEST_F(KitchenCounters, TheTrashBinSendsTheRestWithTheSecondTap)
{
    TLRTrashbin bin;
    Build(bin, "o_trashbin");
    TLRDish first = DishOf({kProductDirtyPlate}), second = DishOf({kProductHam, kProductWhiteBread});
    EXPECT_TRUE(bin.PutItems(first, second));
    // The plate left for free with the first tap; now the sandwich is alone and goes with a
    // penalty of 1, which gives the records 0 and then 1.
    EXPECT_TRUE(bin.PutItems(first, second));
    EXPECT_TRUE(second.empty());
    const auto penalties = mPlay->Record().Calls("AddTrashPenalty");
    ASSERT_EQ(2u, penalties.size());
    EXPECT_EQ(0, penalties[0].first);
    EXPECT_EQ(1, penalties[1].first);
}

// Whatever the two hands hold, any product alone or beside any other (or nothing), two taps on the
// bin at most leave both empty: nothing she can carry has to stay in her hands.
TEST_F(KitchenCounters, EveryProductInEitherHandGoesWithinTwoTaps)
{
    // One bin serves all the pairs, so it has to keep accepting throws however many it has had.
    TLRTrashbin bin;
    Build(bin, "o_trashbin");
    for (int held = 1; held < kProductCount; ++held)
        for (int beside = 0; beside < kProductCount; ++beside)
        {
            TLRDish first = DishOf({eProduct(held)});
            TLRDish second = beside == kProductNone ? TLRDish() : DishOf({eProduct(beside)});
            // Stops as soon as both hands are empty, because a further tap would throw nothing,
            // return false and fail the expectation.
            for (int tap = 0; tap < 2 && !(first.empty() && second.empty()); ++tap)
                EXPECT_TRUE(bin.PutItems(first, second));
            EXPECT_TRUE(first.empty() && second.empty())
                << TTags<eProduct>::getTag(eProduct(held)).get_utf8() << " beside "
                << TTags<eProduct>::getTag(eProduct(beside)).get_utf8();
        }
}

TEST_F(KitchenCounters, AFullBinPlaysMainInsteadOfStepping)
{
    TLRTrashbin bin;
    Build(bin, "o_trashbin");
    const int frames = bin.GetPicture()->GetNumFrames();
    ASSERT_GT(frames, 1);
    // With four frames, for example, three throws lead to frames 1, 2 and 3; the fourth throw,
    // after the loop, has no frame left and starts animation 0 instead.
    for (int throwNumber = 1; throwNumber < frames; ++throwNumber)
    {
        TLRDish first = DishOf({kProductDirtyGlass}), second;
        bin.PutItems(first, second);
        EXPECT_EQ(throwNumber, bin.GetPicture()->GetCurrentFrame());
    }
    TLRDish first = DishOf({kProductDirtyGlass}), second;
    bin.PutItems(first, second);
    EXPECT_TRUE(bin.GetPicture()->IsPlaying(0));
}

TEST_F(KitchenCounters, TheTrashBinThrowsWithoutAScoreSystem)
{
    // Dropped before the bin is built, so the throw has to empty the hand with no doubles there to
    // take the penalty.
    mPlay.reset();
    TLRTrashbin bin;
    Build(bin, "o_trashbin");
    TLRDish first = DishOf({kProductMeat}), second;
    EXPECT_TRUE(bin.PutItems(first, second));
    EXPECT_TRUE(first.empty());
}

TEST_F(KitchenCounters, AnOccupiedHolderRefusesADish)
{
    TLRHolder holder;
    Build(holder, "o_food_holder_1");
    EXPECT_TRUE(holder.IsEmpty());
    TLRDish soup = DishOf({kProductBreadForSoup, kProductSoupClam});
    soup.mQuality = 1;
    holder.PutItem(soup);
    EXPECT_FALSE(holder.IsEmpty());
    holder.PutItem(DishOf({kProductCoffee}));
    EXPECT_TRUE(holder.GetDish()->Compare(soup));

    TLRDish hand = DishOf({kProductCola});
    // Taking replaces what the hand held: the cola is gone and the soup arrives with its quality.
    holder.GetItem(hand);
    EXPECT_TRUE(hand.Compare(soup));
    EXPECT_EQ(1, hand.mQuality);
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_TRUE(holder.GetVisual().GetShown().empty());
    TLRDish untouched = DishOf({kProductCola});
    // The holder is empty by now, so the take leaves the hand's cola alone.
    holder.GetItem(untouched);
    EXPECT_TRUE(untouched.Compare(TLROrder(kProductCola)));
}

TEST_F(KitchenCounters, AHolderTestsTapsAtItsHitPosition)
{
    TLRHolder holder;
    Build(holder, "o_food_holder_1"); // polygon 48 x 28 around its hit position (320, 372)
    // The point lies 10 right of and 10 below the hit position, inside the polygon; the next one
    // is 80 to the right, outside it.
    EXPECT_TRUE(holder.HitTest(VT51::TPoint(330, 382)));
    EXPECT_FALSE(holder.HitTest(VT51::TPoint(400, 382)));
    holder.SetPosition(VT51::TVec2(600, 100));
    EXPECT_TRUE(holder.HitTest(VT51::TPoint(330, 382))) << "the hit position does not move with the holder";
    holder.mLocked = true;
    EXPECT_FALSE(holder.HitTest(VT51::TPoint(330, 382)));
}

TEST_F(KitchenCounters, TheDishOfTheDayCountsItsPortions)
{
    TLRDishOfTheDay counter;
    Build(counter, "o_dish_of_the_day_1"); // its hit position (160, 400)
    EXPECT_FALSE(counter.HitTest(VT51::TPoint(160, 400))) << "an empty counter is not hit";
    counter.AddDishes(DishOf({kProductBreadForMeat, kProductCutlet}), 2);
    EXPECT_TRUE(counter.HitTest(VT51::TPoint(160, 400)));
    EXPECT_TRUE(counter.GetCountText()->IsVisible());
    EXPECT_TRUE(counter.GetBack()->IsVisible());
    EXPECT_EQ(2u, counter.GetVisual().GetShown().size()) << "bun and cutlet";

    TLRDish hand;
    counter.GetItem(hand);
    EXPECT_TRUE(hand.Compare(TLROrder(kProductBreadForMeat, kProductCutlet)));
    EXPECT_EQ(1u, counter.mStock);
    // The number and its back show for two portions but not for one, while the dish's own picture
    // stays until the last portion is taken.
    EXPECT_FALSE(counter.GetCountText()->IsVisible()) << "one portion shows no number";
    EXPECT_FALSE(counter.GetBack()->IsVisible());
    EXPECT_FALSE(counter.GetVisual().GetShown().empty());

    TLRDish second;
    counter.GetItem(second);
    EXPECT_TRUE(counter.IsEmpty());
    EXPECT_TRUE(counter.GetVisual().GetShown().empty());
    EXPECT_FALSE(counter.HitTest(VT51::TPoint(160, 400))) << "the last take stops the hits";
    TLRDish none;
    counter.GetItem(none);
    EXPECT_TRUE(none.empty());
    // Three takes were made, but the one from the empty counter is not counted.
    EXPECT_EQ(2, TStatistics::GetInstance()->mDishDayUsed);
}

TEST_F(KitchenCounters, TheDishOfTheDayLeavesItsProductsOutOfThePlanning)
{
    TLRDishOfTheDay counter;
    Build(counter, "o_dish_of_the_day_1"); // its hit position (160, 400)
    counter.AddDishes(DishOf({kProductHam, kProductWhiteBread}), 3);
    TLROrder wanted(kProductHam, kProductLettuce, kProductWhiteBread);
    counter.FilterProducts(wanted);
    // Ham and white bread are on the counter, so only the lettuce remains to be planned.
    EXPECT_TRUE(wanted.Compare(TLROrder(kProductLettuce)));
    // A count of 0 ends the filtering although three portions were put there before, so the next
    // order keeps all three products.
    counter.AddDishes(DishOf({kProductHam, kProductWhiteBread}), 0);
    TLROrder all(kProductHam, kProductLettuce, kProductWhiteBread);
    counter.FilterProducts(all);
    EXPECT_EQ(3u, all.size());
}

} // namespace
