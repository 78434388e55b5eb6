// Orders, dishes and recipes: set semantics, ordering, stage-by-stage replay and loading.
#include <gtest/gtest.h>

#include "kitchen/kitchen_helpers.h"
#include "restaurant/kitchen/recipe.h"
#include "restaurant/play/tutorialsteps.h"
#include "support/debug_capture.h"

using kitchen_test::TParsedXml;

namespace {

// Checks the value types behind the menu: an order as a set of products, a dish that also
// remembers the sequence of additions, and a recipe as a row of stages that products use up.
// Orders and recipes are loaded from small XML texts or built from product values, then compared
// or fed one product at a time. Adding to a recipe consumes its stages, so a test that needs it
// whole works on a copy. The last test pins the numbers and names of the tutorial steps.
TEST(KitchenOrder, IsASetOfProductsWithoutNone)
{
    // None is dropped, however often it is passed, and a repeated product counts once.
    EXPECT_TRUE(TLROrder(kProductNone, kProductNone, kProductNone, kProductNone, kProductNone).empty());
    EXPECT_EQ(1u, TLROrder(kProductHam, kProductHam).size());
    EXPECT_TRUE(TLROrder(kProductHam).Contain(TLROrder()));
    EXPECT_TRUE(TLROrder().Contain(TLROrder()));
    EXPECT_TRUE(TLROrder().Compare(TLROrder()));
    EXPECT_TRUE(TLROrder(kProductHam, kProductTomato).Contain(TLROrder(kProductTomato)));
    EXPECT_FALSE(TLROrder(kProductTomato).Contain(TLROrder(kProductHam, kProductTomato)));
}

TEST(KitchenOrder, OrdersBySizeThenByProducts)
{
    // Size decides first: by products alone ham, the lower value, would put the second order in
    // front.
    EXPECT_TRUE(TLROrder(kProductTomato) < TLROrder(kProductHam, kProductLettuce));
    // Equal sizes and a shared lettuce leave tomato against white bread to decide.
    EXPECT_TRUE(TLROrder(kProductLettuce, kProductTomato) < TLROrder(kProductLettuce, kProductWhiteBread));
    // An order is never less than its equal, as sorted containers require.
    EXPECT_FALSE(TLROrder(kProductHam) < TLROrder(kProductHam));
}

TEST(KitchenOrder, ReadsEveryProductAttributeAndSkipsUnknownNames)
{
    // The capture must stand before Init, which reports the unknown name as it reads.
    VT51::Testing::TDebugCapture capture;
    TParsedXml xml("<o product1='ham' x='tomato' product='lettuce' product_9='nothing' productx=''/>");
    // Any attribute whose name begins with "product" is read, whatever follows; x is not, so its
    // tomato stays out.
    TLROrder order;
    order.Init(xml.Root());
    EXPECT_TRUE(order.Compare(TLROrder(kProductHam, kProductLettuce)));
    EXPECT_TRUE(capture.Contains("nothing")) << capture.Text();
}

TEST(KitchenDish, SetOrderAddsInAscendingValueAndKeepsSpiceAndQuality)
{
    TLRDish dish;
    dish.mSpiced = true;
    dish.mQuality = 2;
    // Tomato is passed first but ham has the lower value, so ham is added first. Only the products
    // are set; spice and quality were given before and must survive.
    dish.SetOrder(TLROrder(kProductTomato, kProductHam));
    EXPECT_EQ((std::vector<eProduct>{kProductHam, kProductTomato}), dish.GetAdditionOrder());
    EXPECT_TRUE(dish.mSpiced);
    EXPECT_EQ(2, dish.mQuality);
    TLRDish copy = dish;
    EXPECT_EQ(dish.GetAdditionOrder(), copy.GetAdditionOrder());
    EXPECT_TRUE(copy.mSpiced);
}

TEST(KitchenRecipe, TakesTheStagesInOrder)
{
    TParsedXml xml("<recipe><stage product='white_bread'/><stage product1='ham' product2='lettuce'/></recipe>");
    TLRRecipe recipe;
    recipe.Init(xml.Root());
    // The conversion gathers the products of all stages, and is checked before any is used up.
    EXPECT_TRUE(TLROrder(recipe).Compare(TLROrder(kProductWhiteBread, kProductHam, kProductLettuce)));
    EXPECT_FALSE(recipe.AddProduct(kProductHam)) << "a product of a later stage waits";
    EXPECT_TRUE(recipe.AddProduct(kProductWhiteBread));
    // Within a stage the sequence is free: lettuce goes before ham though it is listed after it.
    // The stage is removed once both are in.
    EXPECT_TRUE(recipe.AddProduct(kProductLettuce));
    EXPECT_TRUE(recipe.AddProduct(kProductHam));
    EXPECT_TRUE(recipe.GetStages().empty());
    EXPECT_FALSE(recipe.AddProduct(kProductHam));
    EXPECT_EQ(3u, recipe.GetProducts().size()) << "the products stay as loaded";
}

// Asking whether a replay would take a product answers as the replay on a copy does, refused
// products skipped, with the recipe itself left as loaded.
TEST(KitchenRecipe, TakesAfterAnswersAsAReplayOnACopy)
{
    TParsedXml xml("<recipe><stage product='white_bread'/><stage product1='ham' product2='lettuce'/>"
                   "<stage product='tomato'/></recipe>");
    TLRRecipe recipe;
    recipe.Init(xml.Root());
    const struct
    {
        // The products offered first, the one asked about, and whether it should be taken.
        std::vector<eProduct> added;
        eProduct product;
        bool taken;
    } cases[] = {
        {{}, kProductWhiteBread, true},
        {{}, kProductHam, false},                                                   // a later stage waits
        {{kProductWhiteBread}, kProductLettuce, true},                              // either of the stage
        {{kProductWhiteBread, kProductHam}, kProductHam, false},                    // taken once
        {{kProductWhiteBread, kProductHam}, kProductTomato, false},                 // the stage is not done
        {{kProductWhiteBread, kProductHam, kProductLettuce}, kProductTomato, true}, // the next stage opens
        {{kProductHam, kProductWhiteBread}, kProductLettuce, true},                 // the refused ham is skipped
        {{kProductWhiteBread, kProductHam, kProductLettuce, kProductTomato}, kProductTomato, false}, // all done
    };
    for (const auto& c : cases)
    {
        // A fresh copy for each case, since AddProduct uses up stages and the next case needs them
        // all.
        TLRRecipe replay = recipe;
        // The result is ignored because a refusal leaves the copy unchanged. With ham then white
        // bread, ham is refused, the bread opens the second stage, and lettuce is still wanted
        // there.
        for (eProduct added : c.added)
            replay.AddProduct(added);
        const bool byReplay = replay.AddProduct(c.product);
        EXPECT_EQ(c.taken, byReplay) << "case " << &c - cases;
        EXPECT_EQ(c.taken, recipe.TakesAfter(c.added, c.product)) << "case " << &c - cases;
    }
    EXPECT_EQ(3u, recipe.GetStages().size()) << "asking consumes nothing";
}

TEST(KitchenRecipe, ReadsTheStagesThatStandTogetherPastComments)
{
    // Stages are read as one run of neighbours. Elements before the first stage are passed over
    // and a comment does not break the run, but another element such as note ends it, so the
    // tomato after it is lost. A stage without products is not counted, yet the run goes on past
    // it.
    struct
    {
        const char* xml;
        size_t stages;
    } cases[] = {
        {"<recipe><stage product='ham'/><!-- then --><stage product='tomato'/></recipe>", 2},
        {"<recipe><stage product='ham'/><note/><stage product='tomato'/></recipe>", 1},
        {"<recipe><other/><stage product='ham'/><stage/><stage product='tomato'/></recipe>", 2},
        {"<recipe><stage/><stage x='ham'/></recipe>", 0},
        {"<recipe/>", 0},
    };
    for (const auto& c : cases)
    {
        TParsedXml xml(c.xml);
        TLRRecipe recipe;
        recipe.Init(xml.Root());
        EXPECT_EQ(c.stages, recipe.GetStages().size()) << c.xml;
    }
}

// The misspelt name is reported but still holds its place in the stage. Ham is taken, the stage
// never empties, and the tomato behind it is refused for good.
TEST(KitchenRecipe, AnUnknownProductMakesItsStageUncompletable)
{
    VT51::Testing::TDebugCapture capture;
    TParsedXml xml("<recipe><stage product1='ham' product2='hamm'/><stage product='tomato'/></recipe>");
    TLRRecipe recipe;
    recipe.Init(xml.Root());
    EXPECT_TRUE(recipe.AddProduct(kProductHam));
    EXPECT_FALSE(recipe.AddProduct(kProductTomato));
    EXPECT_TRUE(capture.Contains("hamm")) << capture.Text();
}

TEST(KitchenRecipe, EqualStagesMakeEqualRecipes)
{
    TParsedXml a("<recipe><stage product='ham'/><stage product='tomato'/></recipe>");
    TParsedXml b("<recipe><stage product='ham'/><stage product='tomato'/></recipe>");
    TParsedXml split("<recipe><stage product1='ham' product2='tomato'/></recipe>");
    TLRRecipe first, second, other;
    first.Init(a.Root());
    second.Init(b.Root());
    other.Init(split.Root());
    // Recipes have no equality check here: neither being less than the other means equal.
    EXPECT_FALSE(first < second);
    EXPECT_FALSE(second < first);
    // Both hold ham and tomato, but one stage against two makes the split recipe the lesser.
    EXPECT_TRUE(other < first) << "fewer stages first";
}

TEST(KitchenTutorialSteps, AreNamedAsInTheTutorialFile)
{
    EXPECT_EQ(kTutorialGmTurn, TTags<eTutorial>::parse("gm_turn"));
    EXPECT_EQ(std::string("sub_take_tomato"), TTags<eTutorial>::getTag(kTutorialSubTakeTomato).get_utf8());
    // These values are pinned, so a step inserted ahead of them that shifts the numbering fails
    // here.
    EXPECT_EQ(63, kTutorialSubTakeTomato);
    EXPECT_EQ(120, kTutorialCustomerBookworm3);
    EXPECT_EQ(kTutorialNewsHint, TTags<eTutorial>::parse("news_hint")) << "the level's news hint follows them";
    EXPECT_EQ(kTutorialNone, TTags<eTutorial>::parse("no_such_step"));
    int named = 0;
    // None marks the end of the range, so it must stay above every real step. Values without a tag
    // are allowed and are not counted.
    for (int step = 0; step < kTutorialNone; ++step)
        named += TTags<eTutorial>::getTag(eTutorial(step)).empty() ? 0 : 1;
    EXPECT_EQ(122, named);
}

} // namespace
