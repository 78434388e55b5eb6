// The supply stations of the pirate ship's supply file: every supply the level builds is there
// with its item, the centre raw supplies feed the cook on arrival and leave the hands alone, the
// others act only through the heroine's own rules, and the highlight blinks.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "ox/drawspec.h"
#include "ox/xml.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/supplyst.h"
#include "sim_helpers.h"
#include "support/ps_fixture.h"

namespace {

using restaurant_test::Where;
using VT51::TPoint;
using VT51::TVec2;

using ps_test::Item;

// Each test builds its station from a named element of the pack's supply file. What a station
// passes on is seen through mLinked, filled with a real cook or with recording objects.
class PSSupplySt : public ps_test::PSTest
{
protected:
    static const VT51::TiXmlElement* Supply(const char* name)
    {
        const VT51::TiXmlElement* root = ObjectRoot("o_supply_st");
        // A missing file or name gives null, which the station accepts as a supply of nothing;
        // tests that need the real element must check for it.
        return root ? root->FirstChildElement(VT51::str(name)) : nullptr;
    }
};

// Records what a supply hands on, and refuses when told to.
class TRecordingObject : public TPSGameObject
{
public:
    explicit TRecordingObject(bool accepts) : mAccepts(accepts) {}
    bool SetItem(TPSItemInfo item) override
    {
        // Recorded before the answer, so an object that refuses still shows that it was asked.
        mReceived.push_back(item.code);
        return mAccepts;
    }
    std::list<int> mReceived;

private:
    bool mAccepts;
};

TEST_F(PSSupplySt, EverySupplyTheLevelBuildsHandsOutItsItem)
{
    const struct
    {
        const char* name;
        int item;
    } supplies[] = {
        {"cola_ice01", 10},   {"raw_center_1", 100000},    {"raw_center_2", 200000}, {"snack_bottom", 4},
        {"dessert", 9},       {"raw_left_1", 12},          {"raw_left_2", 12},       {"raw_left_3", 12},
        {"raw_right_1", 15},  {"raw_right_2", 15},         {"raw_right_3", 15},      {"souse_1", 1000000},
        {"souse_2", 2000000}, {"souse_1_single", 1000000}, {"batter_1", 16},
    };
    for (const auto& supply : supplies)
    {
        SCOPED_TRACE(supply.name);
        // Stops here on a wrong name, since a station made from null would only fail later with
        // code 0.
        ASSERT_NE(nullptr, Supply(supply.name));
        TPSSupplySt station(Supply(supply.name));
        EXPECT_EQ(28, station.GetObjectID());
        EXPECT_EQ(supply.item, station.GetItem().code);
        EXPECT_EQ(0, station.GetItem().quality) << "only the code is set";
        EXPECT_TRUE(station.IsAIReady());
        ASSERT_NE(nullptr, station.GetPicture()->GetTexture()) << "the supply has its picture";
        // The station's own position has to lie inside its touch area.
        EXPECT_TRUE(
            station.HitTest(TPoint(int(station.GetPosition().x), int(station.GetPosition().y)), VT51::TDrawSpec()));
        const TPoint cell = station.GetControlPoint();
        EXPECT_TRUE(cell.x >= 4 && cell.x <= 65 && cell.y >= 20 && cell.y <= 45) << "a walkable cell";
    }
}

TEST_F(PSSupplySt, ACentreRawSupplyFeedsTheCookAndLeavesTheHandsAsTheyWere)
{
    TPSCook cook;
    TPSSupplySt supply(Supply("raw_center_1"));
    // The link is a plain pointer, so the cook is declared first and outlives the supply.
    supply.mLinked.push_back(&cook);
    // Both hands are full on purpose: feeding the cook needs no free hand, and neither item may
    // change.
    TPSItemInfo right = Item(1100), left = Item(5);

    // The last argument makes it a trial: the answer is the same as for the real call, but the
    // cook gets no order.
    EXPECT_TRUE(supply.AquireKettaItem(right, left, true));
    EXPECT_TRUE(cook.GetOrders().empty()) << "a trial hands nothing on";
    EXPECT_TRUE(supply.AquireKettaItem(right, left, false));
    EXPECT_EQ((std::list<int>{100000}), cook.GetOrders());
    EXPECT_EQ(1100, right.code);
    EXPECT_EQ(5, left.code);

    TPSSupplySt second(Supply("raw_center_2"));
    second.mLinked.push_back(&cook);
    EXPECT_TRUE(second.AquireKettaItem(right, left, false));
    // The second station adds its code behind the first one's, in the order of the visits.
    EXPECT_EQ((std::list<int>{100000, 200000}), cook.GetOrders());
}

TEST_F(PSSupplySt, OtherSuppliesLeaveTheTakingToTheHeroine)
{
    for (const char* name : {"raw_left_1", "batter_1", "souse_2", "cola_ice01"})
    {
        SCOPED_TRACE(name);
        TPSSupplySt supply(Supply(name));
        TRecordingObject linked(true);
        supply.mLinked.push_back(&linked);
        // Empty hands and a linked object that would accept: nothing stands in the way, yet the
        // call returns false and touches neither.
        TPSItemInfo right{}, left{};
        EXPECT_FALSE(supply.AquireKettaItem(right, left, false));
        EXPECT_EQ(0, right.code);
        EXPECT_EQ(0, left.code);
        EXPECT_TRUE(linked.mReceived.empty());
    }
}

TEST_F(PSSupplySt, SetItemHandsTheSuppliesOwnItemToEveryLinkedObject)
{
    TPSSupplySt supply(Supply("raw_center_2"));
    // With nothing linked there is nobody to refuse, so the answer is true.
    EXPECT_TRUE(supply.SetItem(Item(77))) << "nothing linked";
    // The refusing object stands in the middle, so a loop that stopped at the first refusal would
    // leave the last one without its item.
    TRecordingObject first(true), refusing(false), last(true);
    supply.mLinked = {&first, &refusing, &last};
    EXPECT_FALSE(supply.SetItem(Item(77))) << "one of them refused";
    for (const TRecordingObject* linked : {&first, &refusing, &last})
        EXPECT_EQ((std::list<int>{200000}), linked->mReceived) << "the argument is not used; all are asked";
}

TEST_F(PSSupplySt, AHighlightBlinksUntilSwitchedOff)
{
    TPSSupplySt supply(Supply("dessert"));
    EXPECT_FALSE(supply.GetGlow()->IsVisible());
    supply.HighLight(true);
    EXPECT_TRUE(supply.IsHighlighted());
    std::list<float> alphas;
    // 90 frames of 20 ms, 1.8 s in all, with the alpha noted after each update.
    for (int frame = 0; frame < 90; ++frame)
        Frame(20, [&](float dt) {
            supply.Update(dt);
            alphas.push_back(supply.GetGlow()->mDrawSpec.mAlpha);
        });
    EXPECT_TRUE(supply.GetGlow()->IsVisible());
    // Sorted, the front is the lowest alpha and the back the highest; a glow that did not blink
    // would have them equal.
    alphas.sort();
    EXPECT_LT(alphas.front() + 0.1f, alphas.back()) << "the glow's alpha follows the curve";
    supply.HighLight(false);
    // Hidden at once, with no update in between.
    EXPECT_FALSE(supply.GetGlow()->IsVisible());
    EXPECT_FALSE(supply.IsHighlighted());
}

TEST_F(PSSupplySt, PositionLayerTintAndLock)
{
    TPSSupplySt supply(Supply("raw_left_1"));
    const VT51::TDrawSpec spec;
    EXPECT_EQ(TVec2(350, 612), Where(*supply.GetPicture())) << "where the pack puts it";
    EXPECT_EQ(30, supply.GetPicture()->GetLayer());
    // The supply reports one layer above its picture's 30.
    EXPECT_EQ(31, supply.GetLayer());
    supply.SetPosition(TVec2(100, 200));
    EXPECT_EQ(TVec2(100, 200), Where(*supply.GetPicture()));
    EXPECT_TRUE(supply.HitTest(TPoint(110, 210), spec)) << "the touch area moves along";
    // A point near the old place at (350, 612), which must no longer answer after the move.
    EXPECT_FALSE(supply.HitTest(TPoint(350, 660), spec));
    supply.SetTint(VT51::TColor(1.0f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(VT51::TColor(1.0f, 0.5f, 0.5f, 1.0f), supply.GetPicture()->mDrawSpec.mTint);
    supply.mLocked = true;
    // The same point answered above, so only the lock can turn it away.
    EXPECT_FALSE(supply.HitTest(TPoint(110, 210), spec));
}

TEST_F(PSSupplySt, AMissingElementIsASupplyOfNothing)
{
    TPSSupplySt supply(nullptr);
    EXPECT_EQ(0, supply.GetItem().code);
    // The item in hand shows that a supply without an item does not overwrite it with its code 0.
    TPSItemInfo right = Item(12), left{};
    EXPECT_FALSE(supply.AquireKettaItem(right, left, false));
    EXPECT_EQ(12, right.code);
}

} // namespace
