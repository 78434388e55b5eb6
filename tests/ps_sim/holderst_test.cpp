// The food holders on their element and the interior's table: which hand's item a holder keeps,
// what it refuses, what it shows, where it is touched and what it takes off the apprentice's list.
#include <gtest/gtest.h>

#include <vector>

#include "ox/drawspec.h"
#include "ox/xml.h"
#include "pirateship/sim/holderst.h"
#include "pirateship/sim/item.h"
#include "progress/statistics.h"
#include "sim_helpers.h"
#include "support/ps_fixture.h"

namespace {

using restaurant_test::Where;
using VT51::TPoint;
using VT51::TVec2;

using ps_test::Item;

class PSHolderSt : public ps_test::PSTest
{
protected:
    void SetUp() override
    {
        ps_test::PSTest::SetUp();
        const VT51::TiXmlElement* holders = Child(ObjectRoot("o_food_holder_st"), "food_holders");
        ASSERT_NE(nullptr, Child(holders, "food_holder_st_1"));
        ASSERT_NE(nullptr, Child(ObjectRoot("interior"), "food_holder_table01"));
        mHolder = std::make_unique<TPSHolderSt>(Child(holders, "food_holder_st_1"),
                                                Child(ObjectRoot("interior"), "food_holder_table01"));
    }
    void TearDown() override
    {
        mHolder.reset();
        ps_test::PSTest::TearDown();
    }

    static const VT51::TiXmlElement* Child(const VT51::TiXmlElement* parent, const char* name)
    {
        return parent ? parent->FirstChildElement(VT51::str(name)) : nullptr;
    }

    std::unique_ptr<TPSHolderSt> mHolder;
};

TEST_F(PSHolderSt, AnEmptyHolderKeepsTheFirstAcceptableHand)
{
    struct Case
    {
        int first, second;
        int kept; // 0: refused
        int firstAfter, secondAfter;
    };
    const Case cases[] = {
        {1100, 21100, 1100, 0, 21100}, // both acceptable: the first hand's
        {3, 1100, 1100, 3, 0},         // a dirty plate stays in hand
        {0, 100100, 100100, 0, 0},
        {2, 1000000, 0, 2, 1000000}, // a dirty glass, a pure sauce: refused
        {2000000, 1, 0, 2000000, 1},
        {0, 0, 0, 0, 0},
        {4, 9, 4, 0, 9},             // simple food is kept too
        {1100100, 0, 1100100, 0, 0}, // a dish with a sauce is no pure sauce
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.first << " + " << c.second);
        for (bool trial : {true, false})
        {
            mHolder->SetItem(TPSItemInfo{});
            TPSItemInfo first = Item(c.first, 3), second = Item(c.second, 2);
            EXPECT_EQ(c.kept != 0, mHolder->AquireKettaItem(first, second, trial)) << trial;
            EXPECT_EQ(c.firstAfter, first.code) << "the taken hand is emptied, in a trial too";
            EXPECT_EQ(c.secondAfter, second.code);
            EXPECT_EQ(trial ? 0 : c.kept, mHolder->GetItem().code) << trial;
            EXPECT_EQ(trial ? 0 : c.kept, mHolder->GetItemDisplay().GetItem().code) << trial;
        }
    }
}

TEST_F(PSHolderSt, AFullHolderRefusesASecondItemUntilItIsTakenBack)
{
    TPSItemInfo first = Item(1100, 4), second{};
    ASSERT_TRUE(mHolder->AquireKettaItem(first, second, false));
    EXPECT_EQ(4, mHolder->GetItem().quality) << "the whole item is kept";
    EXPECT_EQ(1, TStatistics::GetInstance()->mFoodWarmerUsed);

    TPSItemInfo dish = Item(21100), other = Item(4);
    EXPECT_FALSE(mHolder->AquireKettaItem(dish, other, true));
    EXPECT_FALSE(mHolder->AquireKettaItem(dish, other, false));
    EXPECT_EQ(21100, dish.code);
    EXPECT_EQ(4, other.code);
    EXPECT_EQ(1100, mHolder->GetItem().code);
    EXPECT_EQ(1, TStatistics::GetInstance()->mFoodWarmerUsed);

    // The heroine takes it back.
    EXPECT_TRUE(mHolder->SetItem(TPSItemInfo{}));
    EXPECT_EQ(0, mHolder->GetItemDisplay().GetItem().code);
    EXPECT_TRUE(mHolder->AquireKettaItem(dish, other, false));
    EXPECT_EQ(21100, mHolder->GetItem().code);
    EXPECT_EQ(2, TStatistics::GetInstance()->mFoodWarmerUsed);
}

TEST_F(PSHolderSt, TheHeldItemShowsOnTheTrayAndIsTouchedAtTheTable)
{
    const VT51::TDrawSpec spec;
    EXPECT_EQ(27, mHolder->GetObjectID());
    EXPECT_TRUE(mHolder->IsAIReady());
    EXPECT_EQ(TVec2(300, 408), mHolder->GetTouchPosition());
    EXPECT_EQ(TVec2(300, 378), mHolder->GetPosition());
    EXPECT_EQ(TVec2(300, 386), Where(*mHolder->GetHolderSprite())) << "the tray at its offset";
    EXPECT_EQ(TPoint(19, 29), mHolder->GetControlPoint());
    EXPECT_EQ(263, mHolder->GetLayer());
    EXPECT_EQ(256, mHolder->GetHolderSprite()->GetLayer());
    EXPECT_EQ(257, mHolder->GetItemDisplay().GetLayer()) << "the item five below";
    EXPECT_TRUE(mHolder->HitTest(TPoint(300, 420), spec));
    EXPECT_FALSE(mHolder->HitTest(TPoint(300, 360), spec)) << "above the table's box";

    TPSItemInfo dish = Item(100100), none{};
    ASSERT_TRUE(mHolder->AquireKettaItem(dish, none, false));
    EXPECT_TRUE(mHolder->GetItemDisplay().GetComponent(0)->IsVisible()) << "the plate";
    EXPECT_TRUE(mHolder->GetItemDisplay().GetComponent(4)->IsVisible()) << "the centre part";

    mHolder->SetPosition(TVec2(500, 300));
    EXPECT_EQ(TVec2(500, 308), Where(*mHolder->GetHolderSprite()));
    EXPECT_TRUE(mHolder->HitTest(TPoint(300, 420), spec)) << "the touch area stays at the table";
    mHolder->mLocked = true;
    EXPECT_FALSE(mHolder->HitTest(TPoint(300, 420), spec));
}

TEST_F(PSHolderSt, AKeptDishCoversItsPartsOfTheApprenticesList)
{
    struct Case
    {
        int held;
        std::vector<int> before, after;
    };
    const Case cases[] = {
        {0, {1000, 5}, {1000, 5}},
        {1021100, {1000000, 1000, 20000, 1000, 5}, {1000, 5}}, // each part once
        {2100100, {100000, 2000000, 1000000}, {1000000}},
        {5, {5, 5, 6}, {5, 6}},
        {12, {12, 1000}, {12, 1000}}, // raw food covers nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.held);
        mHolder->SetItem(Item(c.held));
        std::vector<int> codes = c.before;
        mHolder->FilterApprenticeList(codes);
        EXPECT_EQ(c.after, codes);
    }
}

TEST_F(PSHolderSt, MissingElementsLeaveAnEmptyHolderAtTheOrigin)
{
    TPSHolderSt holder(nullptr, nullptr);
    EXPECT_EQ(TVec2(0, 0), holder.GetPosition());
    EXPECT_FALSE(holder.HitTest(TPoint(0, 0), VT51::TDrawSpec())) << "no touch area";
    TPSItemInfo dish = Item(1100), none{};
    EXPECT_TRUE(holder.AquireKettaItem(dish, none, false));
    EXPECT_EQ(1100, holder.GetItem().code);
}

} // namespace
