// Orders, dishes and recipes: set semantics, ordering, stage-by-stage replay and loading.
#include <gtest/gtest.h>

#include "kitchen/kitchen_helpers.h"
#include "restaurant/kitchen/recipe.h"
#include "restaurant/play/tutorialsteps.h"
#include "support/debug_capture.h"

using kitchen_test::TParsedXml;

namespace {

TEST(KitchenOrder, IsASetOfProductsWithoutNone)
{
    EXPECT_TRUE(TLROrder(PRODUCT_NONE, PRODUCT_NONE, PRODUCT_NONE, PRODUCT_NONE, PRODUCT_NONE).empty());
    EXPECT_EQ(1u, TLROrder(PRODUCT_HAM, PRODUCT_HAM).size());
    EXPECT_TRUE(TLROrder(PRODUCT_HAM).Contain(TLROrder()));
    EXPECT_TRUE(TLROrder().Contain(TLROrder()));
    EXPECT_TRUE(TLROrder().Compare(TLROrder()));
    EXPECT_TRUE(TLROrder(PRODUCT_HAM, PRODUCT_TOMATO).Contain(TLROrder(PRODUCT_TOMATO)));
    EXPECT_FALSE(TLROrder(PRODUCT_TOMATO).Contain(TLROrder(PRODUCT_HAM, PRODUCT_TOMATO)));
}

TEST(KitchenOrder, OrdersBySizeThenByProducts)
{
    EXPECT_TRUE(TLROrder(PRODUCT_TOMATO) < TLROrder(PRODUCT_HAM, PRODUCT_LETTUCE));
    EXPECT_TRUE(TLROrder(PRODUCT_LETTUCE, PRODUCT_TOMATO) < TLROrder(PRODUCT_LETTUCE, PRODUCT_WHITE_BREAD));
    EXPECT_FALSE(TLROrder(PRODUCT_HAM) < TLROrder(PRODUCT_HAM));
}

TEST(KitchenOrder, ReadsEveryProductAttributeAndSkipsUnknownNames)
{
    VT51::Testing::TDebugCapture capture;
    TParsedXml xml("<o product1='ham' x='tomato' product='lettuce' product_9='nothing' productx=''/>");
    TLROrder order;
    order.Init(xml.Root());
    EXPECT_TRUE(order.Compare(TLROrder(PRODUCT_HAM, PRODUCT_LETTUCE)));
    EXPECT_TRUE(capture.Contains("nothing")) << capture.Text();
}

TEST(KitchenDish, SetOrderAddsInAscendingValueAndKeepsSpiceAndQuality)
{
    TLRDish dish;
    dish.mSpiced = true;
    dish.mQuality = 2;
    dish.SetOrder(TLROrder(PRODUCT_TOMATO, PRODUCT_HAM));
    EXPECT_EQ((std::vector<eProduct>{PRODUCT_HAM, PRODUCT_TOMATO}), dish.GetAdditionOrder());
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
    EXPECT_TRUE(TLROrder(recipe).Compare(TLROrder(PRODUCT_WHITE_BREAD, PRODUCT_HAM, PRODUCT_LETTUCE)));
    EXPECT_FALSE(recipe.AddProduct(PRODUCT_HAM)) << "a product of a later stage waits";
    EXPECT_TRUE(recipe.AddProduct(PRODUCT_WHITE_BREAD));
    EXPECT_TRUE(recipe.AddProduct(PRODUCT_LETTUCE));
    EXPECT_TRUE(recipe.AddProduct(PRODUCT_HAM));
    EXPECT_TRUE(recipe.GetStages().empty());
    EXPECT_FALSE(recipe.AddProduct(PRODUCT_HAM));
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
        std::vector<eProduct> added;
        eProduct product;
        bool taken;
    } cases[] = {
        {{}, PRODUCT_WHITE_BREAD, true},
        {{}, PRODUCT_HAM, false},                                                    // a later stage waits
        {{PRODUCT_WHITE_BREAD}, PRODUCT_LETTUCE, true},                              // either of the stage
        {{PRODUCT_WHITE_BREAD, PRODUCT_HAM}, PRODUCT_HAM, false},                    // taken once
        {{PRODUCT_WHITE_BREAD, PRODUCT_HAM}, PRODUCT_TOMATO, false},                 // the stage is not done
        {{PRODUCT_WHITE_BREAD, PRODUCT_HAM, PRODUCT_LETTUCE}, PRODUCT_TOMATO, true}, // the next stage opens
        {{PRODUCT_HAM, PRODUCT_WHITE_BREAD}, PRODUCT_LETTUCE, true},                 // the refused ham is skipped
        {{PRODUCT_WHITE_BREAD, PRODUCT_HAM, PRODUCT_LETTUCE, PRODUCT_TOMATO}, PRODUCT_TOMATO, false}, // all done
    };
    for (const auto& c : cases)
    {
        TLRRecipe replay = recipe;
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

TEST(KitchenRecipe, AnUnknownProductMakesItsStageUncompletable)
{
    VT51::Testing::TDebugCapture capture;
    TParsedXml xml("<recipe><stage product1='ham' product2='hamm'/><stage product='tomato'/></recipe>");
    TLRRecipe recipe;
    recipe.Init(xml.Root());
    EXPECT_TRUE(recipe.AddProduct(PRODUCT_HAM));
    EXPECT_FALSE(recipe.AddProduct(PRODUCT_TOMATO));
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
    EXPECT_FALSE(first < second);
    EXPECT_FALSE(second < first);
    EXPECT_TRUE(other < first) << "fewer stages first";
}

TEST(KitchenTutorialSteps, AreNamedAsInTheTutorialFile)
{
    EXPECT_EQ(TUTORIAL_GM_TURN, TTags<eTutorial>::parse("gm_turn"));
    EXPECT_EQ(std::string("sub_take_tomato"), TTags<eTutorial>::getTag(TUTORIAL_SUB_TAKE_TOMATO).get_utf8());
    EXPECT_EQ(63, TUTORIAL_SUB_TAKE_TOMATO);
    EXPECT_EQ(120, TUTORIAL_CUSTOMER_BOOKWORM_3);
    EXPECT_EQ(TUTORIAL_NEWS_HINT, TTags<eTutorial>::parse("news_hint")) << "the level's news hint follows them";
    EXPECT_EQ(TUTORIAL_NONE, TTags<eTutorial>::parse("no_such_step"));
    int named = 0;
    for (int step = 0; step < TUTORIAL_NONE; ++step)
        named += TTags<eTutorial>::getTag(eTutorial(step)).empty() ? 0 : 1;
    EXPECT_EQ(122, named);
}

} // namespace
